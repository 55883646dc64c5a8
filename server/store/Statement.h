#pragma once

#include <QList>

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// One prepared SQL statement. Values only ever reach SQL through bind(), never
// through the statement text. Statements come from the connection's cache and
// are reset for the next user when this object ends.
class Statement {
public:
    Statement(sqlite3 *db, sqlite3_stmt *statement, bool *inUse);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Parameters are numbered from 1, as SQLite numbers them.
    Statement &bind(int index, std::string_view text);
    Statement &bind(int index, const char *text) { return bind(index, std::string_view(text)); }
    Statement &bind(int index, const std::string &text) { return bind(index, std::string_view(text)); }
    Statement &bind(int index, std::int64_t value);
    Statement &bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement &bind(int index, double value);
    Statement &bind(int index, const std::optional<std::string> &text);
    Statement &bindNull(int index);

    // True while a row is available.
    bool step();
    // Runs a statement that returns no rows; the number of changed rows.
    int run();
    // Steps through the remaining rows: the text of one column of each.
    std::vector<std::string> texts(int column);
    // Steps through the remaining rows: what `read` makes of each.
    template <typename Read> auto all(Read read) {
        QList<std::invoke_result_t<Read &, const Statement &>> values;
        while (step())
            values.append(read(*this));
        return values;
    }
    // The first column of a query's one row as an integer (a COUNT).
    std::int64_t count();

    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement;
    bool *m_inUse;
};
