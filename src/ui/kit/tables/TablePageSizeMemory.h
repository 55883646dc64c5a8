#pragma once

#include <QList>
#include <QString>

#include <optional>

// The page size each paged table was last set to by the user, kept per
// table (by a stable name its owner gives) in the preferences store, so that
// it holds across runs. Without an open store nothing is kept.
class TablePageSizeMemory {
public:
    static constexpr auto kGroup = "table_rows_per_page";

    // The remembered size, only when it is still one of the table's choices.
    static std::optional<int> recall(const QString &table, const QList<int> &choices);
    static void remember(const QString &table, int rowsPerPage);
};
