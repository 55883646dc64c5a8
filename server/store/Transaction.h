#pragma once

#include "store/Database.h"

// One write transaction on this thread's connection: committed by commit(),
// rolled back when it ends without one (an exception, a refused input).
class Transaction {
public:
    explicit Transaction(Database &database)
        : m_database(database) {
        m_database.execute("BEGIN IMMEDIATE");
    }
    ~Transaction() {
        if (!m_done) {
            try {
                m_database.execute("ROLLBACK");
            } catch (...) { // nothing more can be done while unwinding
            }
        }
    }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit() {
        m_database.execute("COMMIT");
        m_done = true;
    }

private:
    Database &m_database;
    bool m_done = false;
};
