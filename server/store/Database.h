#pragma once

#include "store/Statement.h"

#include <memory>
#include <string>

// The server's SQLite database. Each worker thread gets a connection of its
// own on first use (WAL mode lets readers run beside the one writer); every
// statement is prepared and cached per connection.
class Database {
public:
    explicit Database(std::string path);
    ~Database();

    // Creates the tables when missing.
    void migrate();

    Statement prepare(const char *sql);
    // Runs statements that take no parameters (schema, pragmas).
    void execute(const char *sql);
    sqlite3 *handle();

    const std::string &path() const { return m_path; }

private:
    class Connection;
    Connection &connection();

    std::string m_path;
    // Distinguishes this database from an earlier one at the same address.
    std::uint64_t m_generation;
};
