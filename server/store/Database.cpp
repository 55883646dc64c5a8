/*
 * Gives each thread its own SQLite connection and keeps that connection's compiled statements for
 * reuse. Calls on Database first go through connection(), which finds or opens the calling
 * thread's connection, and then run the SQL there. A generation number, unique to each Database in
 * the process, ties connections to the object they were opened for. On a new file migrate() has to
 * come before any statement that names its tables, because preparing one fails while the table
 * does not exist.
 */
#include "store/Database.h"

#include "store/DatabaseError.h"

#include <atomic>
#include <list>
#include <unordered_map>

namespace {

// Atomic so that databases created at the same time on different threads still get different
// numbers.
std::atomic<std::uint64_t> nextGeneration{1};

// Referenced tables come before the tables that point to them. IF NOT EXISTS makes the script
// repeatable, but it also leaves an existing table as it is: a column added here does not reach a
// database that already has the table. The key of test_prices is what the upsert in CatalogQueries
// conflicts on, and the index on analysis and price serves the lowest and highest price of a test.
const char *const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS user_types(
  id TEXT PRIMARY KEY, type TEXT NOT NULL UNIQUE, rank INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS users(
  id TEXT PRIMARY KEY, username TEXT, phone TEXT NOT NULL UNIQUE, country_code TEXT NOT NULL,
  enabled INTEGER NOT NULL DEFAULT 1, image_url TEXT NOT NULL DEFAULT '', gender TEXT NOT NULL DEFAULT '',
  lang TEXT NOT NULL DEFAULT 'EN', platform_active INTEGER NOT NULL DEFAULT 1,
  type_id TEXT REFERENCES user_types(id));
CREATE TABLE IF NOT EXISTS workspaces(
  id TEXT PRIMARY KEY, name TEXT NOT NULL, image_url TEXT NOT NULL DEFAULT '',
  active INTEGER NOT NULL DEFAULT 1, verified REAL NOT NULL DEFAULT 0, created_by TEXT,
  created_at TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS branches(
  id TEXT PRIMARY KEY, workspace_id TEXT NOT NULL REFERENCES workspaces(id), name TEXT NOT NULL,
  address TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '', location TEXT NOT NULL DEFAULT '',
  active REAL NOT NULL DEFAULT 1);
CREATE INDEX IF NOT EXISTS branches_workspace ON branches(workspace_id);
CREATE TABLE IF NOT EXISTS roles(id TEXT PRIMARY KEY, name TEXT NOT NULL, active INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS memberships(
  user_id TEXT NOT NULL REFERENCES users(id), workspace_id TEXT NOT NULL REFERENCES workspaces(id),
  role_id TEXT NOT NULL REFERENCES roles(id), active REAL NOT NULL DEFAULT 1,
  PRIMARY KEY(user_id, workspace_id));
CREATE INDEX IF NOT EXISTS memberships_workspace ON memberships(workspace_id);
CREATE TABLE IF NOT EXISTS membership_branches(
  user_id TEXT NOT NULL, workspace_id TEXT NOT NULL, branch_id TEXT NOT NULL REFERENCES branches(id),
  PRIMARY KEY(user_id, workspace_id, branch_id));
CREATE TABLE IF NOT EXISTS duty_workspaces(
  user_id TEXT NOT NULL REFERENCES users(id), workspace_id TEXT NOT NULL REFERENCES workspaces(id),
  PRIMARY KEY(user_id, workspace_id));
CREATE TABLE IF NOT EXISTS duty_branches(
  user_id TEXT NOT NULL REFERENCES users(id), branch_id TEXT NOT NULL REFERENCES branches(id),
  PRIMARY KEY(user_id, branch_id));
CREATE TABLE IF NOT EXISTS analyses(
  id TEXT PRIMARY KEY, name TEXT NOT NULL, active REAL NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS price_lists(
  id TEXT PRIMARY KEY, workspace_id TEXT NOT NULL REFERENCES workspaces(id), name TEXT NOT NULL,
  main INTEGER NOT NULL DEFAULT 0, active REAL NOT NULL DEFAULT 1, service_fees REAL NOT NULL DEFAULT 1,
  minimum_fees REAL NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS price_lists_workspace ON price_lists(workspace_id);
CREATE TABLE IF NOT EXISTS price_list_branches(
  price_list_id TEXT NOT NULL REFERENCES price_lists(id), branch_id TEXT NOT NULL REFERENCES branches(id),
  PRIMARY KEY(price_list_id, branch_id));
CREATE TABLE IF NOT EXISTS test_prices(
  price_list_id TEXT NOT NULL REFERENCES price_lists(id), analysis_id TEXT NOT NULL REFERENCES analyses(id),
  instructions TEXT NOT NULL DEFAULT '', duration INTEGER NOT NULL DEFAULT 1, price REAL NOT NULL DEFAULT 0,
  active REAL NOT NULL DEFAULT 1, commission REAL NOT NULL DEFAULT 1, fixed_fees REAL NOT NULL DEFAULT 0,
  PRIMARY KEY(price_list_id, analysis_id));
CREATE INDEX IF NOT EXISTS test_prices_analysis ON test_prices(analysis_id, price);
CREATE TABLE IF NOT EXISTS orders(
  id TEXT PRIMARY KEY, barcode TEXT NOT NULL, stage TEXT NOT NULL,
  sender_workspace TEXT NOT NULL REFERENCES workspaces(id), sender_branch TEXT NOT NULL REFERENCES branches(id),
  received_workspace TEXT NOT NULL REFERENCES workspaces(id),
  patient_id TEXT NOT NULL, patient_name TEXT NOT NULL, patient_phone TEXT NOT NULL,
  patient_gender TEXT NOT NULL, patient_age REAL NOT NULL,
  doctor_id TEXT NOT NULL, doctor_name TEXT NOT NULL, doctor_phone TEXT NOT NULL,
  total REAL NOT NULL, total_commission REAL NOT NULL, total_fees REAL NOT NULL, cost REAL NOT NULL,
  created_at TEXT NOT NULL, notes TEXT NOT NULL DEFAULT '', created_by TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS orders_sender ON orders(sender_workspace, stage, created_at);
CREATE INDEX IF NOT EXISTS orders_received ON orders(received_workspace, stage, created_at);
CREATE TABLE IF NOT EXISTS order_items(
  order_id TEXT NOT NULL REFERENCES orders(id), analysis_id TEXT NOT NULL REFERENCES analyses(id),
  price REAL NOT NULL, commission REAL NOT NULL, fixed_fees REAL NOT NULL, duration INTEGER NOT NULL,
  instructions TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS order_items_order ON order_items(order_id);
)sql";

} // namespace

// One thread's connection, with its cache of prepared statements.
class Database::Connection {
public:
    Connection(const std::string &path, std::uint64_t generation)
        : m_generation(generation) {
        // NOMUTEX drops SQLite's own locking of the connection, which is allowed only because no
        // two threads use the same one at once.
        if (sqlite3_open_v2(path.c_str(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // The message belongs to the handle, so it is copied before the close. SQLite usually
            // supplies a handle even when opening fails, and it has to be closed too; closing a
            // null one does nothing.
            const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw DatabaseError("cannot open the database " + path + ": " + message);
        }
        // Waits up to 10 seconds for another connection's lock before reporting the database as
        // busy.
        sqlite3_busy_timeout(m_db, 10000);
        // A small page cache per connection: the operating system caches the
        // file for all of them, and a long export then needs no more memory
        // than a short answer.
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA "
             "cache_size=-512;");
    }
    ~Connection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalised ones.
        for (auto &[sql, cached] : m_cache)
            sqlite3_finalize(cached.statement);
        sqlite3_close(m_db);
    }

    void exec(const char *sql) {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            // SQLite allocated this text, so it is released here once the message has been copied.
            sqlite3_free(error);
            throw DatabaseError(message);
        }
    }

    Statement prepare(const char *sql) {
        // The key is the pointer, not the text, so pass string literals: a buffer reused for other
        // SQL at the same address would get the old statement. If compiling throws, the entry
        // stays empty and the next call tries again.
        auto &cached = m_cache[sql];
        if (!cached.statement)
            cached.statement = compile(sql);
        if (!cached.inUse) {
            cached.inUse = true;
            // The statement gets the address of the flag that marks it as taken. Entries of an
            // unordered_map do not move when it grows, so that address stays valid.
            return Statement(m_db, cached.statement, &cached.inUse);
        }
        // The same statement is already stepping on this thread: use a
        // one-off copy that is finalised when done.
        return Statement(m_db, compile(sql), nullptr);
    }

    sqlite3 *db() const { return m_db; }
    std::uint64_t generation() const { return m_generation; }

private:
    sqlite3_stmt *compile(const char *sql) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw DatabaseError(std::string("cannot prepare: ") + sqlite3_errmsg(m_db));
        return statement;
    }

    struct Cached {
        sqlite3_stmt *statement = nullptr;
        bool inUse = false;
    };
    sqlite3 *m_db = nullptr;
    std::uint64_t m_generation;
    // Holds one entry per SQL literal used on this thread and is not trimmed, so SQL built at run
    // time does not belong here.
    std::unordered_map<const char *, Cached> m_cache;
};

// Opens nothing yet: a bad path shows only when a thread first uses the database.
Database::Database(std::string path)
    : m_path(std::move(path))
    , m_generation(nextGeneration++) {}

Database::~Database() = default;

Database::Connection &Database::connection() {
    // One connection per thread and database; a server has one database, a
    // test or benchmark may open several in turn.
    thread_local std::list<Connection> connections;
    // Compares generations instead of paths, so a second Database on the same path gets a fresh
    // connection. The list is short, which keeps the linear search cheap.
    for (auto &candidate : connections) {
        if (candidate.generation() == m_generation)
            return candidate;
    }
    // A list keeps its elements in place, so references handed out earlier survive later
    // additions. The connection closes when its thread ends, not when the Database is destroyed.
    return connections.emplace_back(m_path, m_generation);
}

void Database::migrate() {
    connection().exec(kSchema);
}

Statement Database::prepare(const char *sql) {
    return connection().prepare(sql);
}

void Database::execute(const char *sql) {
    connection().exec(sql);
}

// The handle belongs to the calling thread's connection: use it on this thread and do not close
// it.
sqlite3 *Database::handle() {
    return connection().db();
}
