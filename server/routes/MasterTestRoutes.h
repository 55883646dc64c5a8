/*
 * Handles the HTTP side of the master test catalogue, with one query object for lists and searches
 * and one for single tests and writes. Both use the context's database, and install must run
 * before any route answers.
 */
#pragma once

#include "http/ServerContext.h"
#include "store/CatalogQueries.h"
#include "store/MasterTestQueries.h"

#include <httplib.h>

// The platform's catalogue of master tests.
class MasterTestRoutes {
public:
    explicit MasterTestRoutes(ServerContext &context)
        : m_catalog(context.database)
        , m_tests(context.database) {}

    void install(httplib::Server &server);

private:
    void list(const httplib::Request &request, httplib::Response &response);
    void search(const httplib::Request &request, httplib::Response &response);
    void create(const httplib::Request &request, httplib::Response &response);
    void update(const httplib::Request &request, httplib::Response &response);

    CatalogQueries m_catalog;
    MasterTestQueries m_tests;
};
