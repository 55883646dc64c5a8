#include "core/database/BoxDatabase.h"

#include <QStringList>

#include <sqlite3.h>

namespace {

// Failures that say nothing about the file: another process holds a lock,
// the disk or memory is full, the call was interrupted.
bool isPassingCondition(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
        return true;
    default:
        return false;
    }
}

QString columnText(sqlite3_stmt *stmt, int column) {
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

QByteArray columnBlob(sqlite3_stmt *stmt, int column) {
    const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
    return QByteArray(data, sqlite3_column_bytes(stmt, column));
}

} // namespace

// A prepared statement, reset and unbound after each use.
class BoxDatabase::Statement {
public:
    Statement(BoxDatabase &owner, const char *sql)
        : m_owner(owner) {
        const int rc = sqlite3_prepare_v3(owner.m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
        if (rc != SQLITE_OK)
            owner.fail(rc, QStringLiteral("prepare a statement"));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds the parameters for one run and resets the statement afterwards.
    class Run {
    public:
        explicit Run(Statement &statement)
            : m_statement(statement) {}
        ~Run() {
            sqlite3_reset(m_statement.m_stmt);
            sqlite3_clear_bindings(m_statement.m_stmt);
        }
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

        Run &bind(int index, const QString &text) {
            const QByteArray utf8 = text.toUtf8();
            check(sqlite3_bind_text(m_statement.m_stmt, index, utf8.constData(),
                                    static_cast<int>(utf8.size()), SQLITE_TRANSIENT));
            return *this;
        }
        Run &bind(int index, const QByteArray &blob) {
            // A null pointer would bind SQL NULL; an empty blob stays a blob.
            static const char empty = 0;
            check(sqlite3_bind_blob(m_statement.m_stmt, index, blob.isEmpty() ? &empty : blob.constData(),
                                    static_cast<int>(blob.size()), SQLITE_TRANSIENT));
            return *this;
        }
        // True while a row is available.
        bool step() {
            const int rc = sqlite3_step(m_statement.m_stmt);
            if (rc == SQLITE_ROW)
                return true;
            if (rc == SQLITE_DONE)
                return false;
            m_statement.m_owner.fail(rc, QStringLiteral("run a statement"));
        }
        sqlite3_stmt *stmt() const { return m_statement.m_stmt; }

    private:
        void check(int rc) {
            if (rc != SQLITE_OK)
                m_statement.m_owner.fail(rc, QStringLiteral("bind a parameter"));
        }
        Statement &m_statement;
    };

private:
    BoxDatabase &m_owner;
    sqlite3_stmt *m_stmt = nullptr;
};

BoxDatabase::BoxDatabase(const QString &path)
    : m_path(path) {
    try {
        const QByteArray file = path.toUtf8();
        const int rc =
            sqlite3_open_v2(file.constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
            fail(rc, QStringLiteral("open the file"));
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, 2000);
        // A file we may not write to (e.g. read-only permissions) opens
        // read-only without an error; the store cannot work with it.
        if (sqlite3_db_readonly(m_db, "main") == 1)
            fail(SQLITE_READONLY, QStringLiteral("open the file for writing"));

        // Nothing is changed in the file before it has passed the checks,
        // so a file that is set aside stays exactly as it was found.
        {
            Statement check(*this, "PRAGMA quick_check");
            Statement::Run run(check);
            QStringList problems;
            while (run.step())
                problems.append(columnText(run.stmt(), 0));
            if (problems != QStringList{QStringLiteral("ok")})
                throw BoxDatabaseError(QStringLiteral("the integrity check failed: %1")
                                           .arg(problems.mid(0, 3).join(QStringLiteral("; "))),
                                       SQLITE_CORRUPT, true);
        }
        bool tableExists = false;
        {
            Statement lookup(*this, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
            Statement::Run run(lookup);
            tableExists = run.step();
        }
        // An existing table of another shape fails here.
        if (tableExists)
            prepareStatements();

        // WAL with synchronous=NORMAL: a committed write survives a crash
        // or kill of the process (it is in the WAL before the call returns);
        // only a power cut may lose the last commits, and never corrupts the
        // file. FULL would add an fsync to every write on the UI thread.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        if (!tableExists) {
            exec("CREATE TABLE IF NOT EXISTS entries(box TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT "
                 "NULL, "
                 "PRIMARY KEY(box, key)) WITHOUT ROWID");
            prepareStatements();
        }
        m_opening = false;
    } catch (...) {
        m_keys.reset();
        m_value.reset();
        m_entries.reset();
        m_put.reset();
        m_remove.reset();
        m_clear.reset();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

void BoxDatabase::prepareStatements() {
    m_keys = std::make_unique<Statement>(*this, "SELECT key FROM entries WHERE box = ?1");
    m_value = std::make_unique<Statement>(*this, "SELECT value FROM entries WHERE box = ?1 AND key = ?2");
    m_entries =
        std::make_unique<Statement>(*this, "SELECT key, value FROM entries WHERE box = ?1 ORDER BY key");
    m_put = std::make_unique<Statement>(*this, "INSERT INTO entries(box, key, value) VALUES(?1, ?2, ?3) "
                                               "ON CONFLICT(box, key) DO UPDATE SET value = excluded.value");
    m_remove = std::make_unique<Statement>(*this, "DELETE FROM entries WHERE box = ?1 AND key = ?2");
    m_clear = std::make_unique<Statement>(*this, "DELETE FROM entries WHERE box = ?1");
}

BoxDatabase::~BoxDatabase() {
    m_keys.reset();
    m_value.reset();
    m_entries.reset();
    m_put.reset();
    m_remove.reset();
    m_clear.reset();
    sqlite3_close_v2(m_db);
}

void BoxDatabase::fail(int code, const QString &action) const {
    QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    if (detail.isEmpty() || (m_db && sqlite3_errcode(m_db) == SQLITE_OK))
        detail = QString::fromUtf8(sqlite3_errstr(code));
    // While opening, everything but a passing condition means the file
    // cannot be used as it is.
    const bool broken = m_opening && !isPassingCondition(code);
    throw BoxDatabaseError(QStringLiteral("could not %1: %2 (SQLite code %3)").arg(action, detail).arg(code),
                           code, broken);
}

void BoxDatabase::exec(const char *sql) {
    Statement statement(*this, sql);
    Statement::Run run(statement);
    while (run.step()) {
    }
}

std::vector<QString> BoxDatabase::keys(const QString &box) {
    Statement::Run run(*m_keys);
    run.bind(1, box);
    std::vector<QString> result;
    while (run.step())
        result.push_back(columnText(run.stmt(), 0));
    return result;
}

std::optional<QByteArray> BoxDatabase::value(const QString &box, const QString &key) {
    Statement::Run run(*m_value);
    run.bind(1, box).bind(2, key);
    if (!run.step())
        return std::nullopt;
    return columnBlob(run.stmt(), 0);
}

std::vector<std::pair<QString, QByteArray>> BoxDatabase::entries(const QString &box) {
    Statement::Run run(*m_entries);
    run.bind(1, box);
    std::vector<std::pair<QString, QByteArray>> result;
    while (run.step())
        result.emplace_back(columnText(run.stmt(), 0), columnBlob(run.stmt(), 1));
    return result;
}

void BoxDatabase::put(const QString &box, const QString &key, const QByteArray &value) {
    Statement::Run run(*m_put);
    run.bind(1, box).bind(2, key).bind(3, value);
    run.step();
}

void BoxDatabase::remove(const QString &box, const QString &key) {
    Statement::Run run(*m_remove);
    run.bind(1, box).bind(2, key);
    run.step();
}

void BoxDatabase::clear(const QString &box) {
    Statement::Run run(*m_clear);
    run.bind(1, box);
    run.step();
}
