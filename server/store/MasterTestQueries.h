#pragma once

#include "store/Database.h"

#include "records/master_test/MasterTestModel.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <string>

// Lists of master tests, in the order they were added; a single master test
// and its writers are CatalogQueries'.
class MasterTestQueries {
public:
    explicit MasterTestQueries(Database &database)
        : m_database(database) {}

    QList<MasterTestModelPtr> page(int limit, std::int64_t offset) const;
    std::int64_t count() const;
    // Master tests whose name holds `text` (ASCII letters in any case), at most 50.
    QList<MasterTestModelPtr> named(const std::string &text) const;
    // Every master test, one after the other, without holding them all.
    void forEach(const std::function<void(const MasterTestModel &)> &visit) const;

private:
    Database &m_database;
};
