#pragma once

#include "core/database/BoxStoreException.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;

// A failure of the database; brokenFile says whether the file itself is
// unusable (not a database, corrupt, unreadable, wrong schema), as opposed
// to a passing condition such as a lock held by another process or a full
// disk.
class BoxDatabaseError : public BoxStoreException {
public:
    BoxDatabaseError(const QString &message, int code, bool brokenFile)
        : BoxStoreException(message)
        , m_code(code)
        , m_brokenFile(brokenFile) {}

    int code() const { return m_code; }
    bool brokenFile() const { return m_brokenFile; }

private:
    int m_code;
    bool m_brokenFile;
};

// The SQLite file of the box store: one table entries(box, key, value)
// keyed by (box, key), in WAL mode. Every call is one statement in its own
// committed transaction, through prepared statements with bound parameters.
// One connection, used from one thread.
class BoxDatabase {
public:
    // Opens or creates the file, sets the journal and sync modes, creates
    // the table and runs a quick integrity check. Throws BoxDatabaseError.
    explicit BoxDatabase(const QString &path);
    ~BoxDatabase();
    BoxDatabase(const BoxDatabase &) = delete;
    BoxDatabase &operator=(const BoxDatabase &) = delete;

    std::vector<QString> keys(const QString &box);
    std::optional<QByteArray> value(const QString &box, const QString &key);
    // All entries of the box ordered by key.
    std::vector<std::pair<QString, QByteArray>> entries(const QString &box);
    void put(const QString &box, const QString &key, const QByteArray &value);
    void remove(const QString &box, const QString &key);
    void clear(const QString &box);

private:
    class Statement;

    [[noreturn]] void fail(int code, const QString &action) const;
    void exec(const char *sql);
    void prepareStatements();

    QString m_path;
    sqlite3 *m_db = nullptr;
    bool m_opening = true;
    std::unique_ptr<Statement> m_keys;
    std::unique_ptr<Statement> m_value;
    std::unique_ptr<Statement> m_entries;
    std::unique_ptr<Statement> m_put;
    std::unique_ptr<Statement> m_remove;
    std::unique_ptr<Statement> m_clear;
};
