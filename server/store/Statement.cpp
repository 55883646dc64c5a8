/*
 * Wraps one SQLite statement through its life: bind the parameters, step through the rows, read
 * columns of the current row. SQLite failures become DatabaseError. The destructor gives a cached
 * statement back by clearing its in-use flag, or finalizes one that has no flag.
 */
#include "store/Statement.h"

#include "store/DatabaseError.h"

Statement::Statement(sqlite3 *db, sqlite3_stmt *statement, bool *inUse)
    : m_db(db)
    , m_statement(statement)
    , m_inUse(inUse) {}

Statement::~Statement() {
    // The reset ends any open read, and clearing the bindings keeps old values from reaching the
    // next user. Its return value repeats the last step's error, which step() has already thrown.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    if (m_inUse)
        *m_inUse = false;
    else
        sqlite3_finalize(m_statement);
}

namespace {
void check(sqlite3 *db, int rc) {
    if (rc != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db));
}
} // namespace

Statement &Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may end before the
    // statement runs.
    check(m_db, sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bind(int index, std::int64_t value) {
    check(m_db, sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

Statement &Statement::bind(int index, double value) {
    check(m_db, sqlite3_bind_double(m_statement, index, value));
    return *this;
}

Statement &Statement::bind(int index, const std::optional<std::string> &text) {
    return text ? bind(index, std::string_view(*text)) : bindNull(index);
}

Statement &Statement::bindNull(int index) {
    check(m_db, sqlite3_bind_null(m_statement, index));
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The extended code goes along so that callers can tell one kind of constraint failure from
    // another.
    throw DatabaseError(sqlite3_errmsg(m_db), sqlite3_extended_errcode(m_db));
}

int Statement::run() {
    while (step()) {
    }
    // SQLite counts the latest INSERT, UPDATE or DELETE on the connection, so the number means
    // something only after one of these.
    return sqlite3_changes(m_db);
}

std::vector<std::string> Statement::texts(int column) {
    std::vector<std::string> values;
    while (step())
        values.push_back(text(column));
    return values;
}

std::int64_t Statement::count() {
    if (!step())
        throw DatabaseError("the query gave no row");
    return integer(0);
}

std::string Statement::text(int column) const {
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // The length is asked after the text, so it counts UTF-8 bytes. NULL becomes an empty string;
    // optionalText() tells the two apart.
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(m_statement, column)))
                : std::string();
}

std::optional<std::string> Statement::optionalText(int column) const {
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}
