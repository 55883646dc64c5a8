#pragma once

#include "http/ServerContext.h"
#include "store/CatalogQueries.h"
#include "store/MasterTestQueries.h"
#include "store/PriceListQueries.h"
#include "workbook/WorkbookTable.h"

#include <httplib.h>

// Workbooks of the master tests catalogue and of one price list's test
// prices: export, and import of an edited copy in one transaction.
class ExcelRoutes {
public:
    explicit ExcelRoutes(ServerContext &context)
        : m_context(context)
        , m_catalog(context.database)
        , m_tests(context.database)
        , m_lists(context.database) {}

    void install(httplib::Server &server);

    // Largest workbook accepted for import.
    static constexpr size_t kMaxWorkbookBytes = 20u << 20;

private:
    void exportWorkbook(const httplib::Request &request, httplib::Response &response);
    void importWorkbook(const httplib::Request &request, httplib::Response &response);

    void writeMasterTests(const std::filesystem::path &file);
    void writePriceList(const std::filesystem::path &file, const std::string &listId);
    // Each applies the sheet row by row as it is read, in one transaction.
    void applyMasterTests(const std::filesystem::path &file);
    void applyPriceList(const std::filesystem::path &file, const std::string &listId);

    ServerContext &m_context;
    CatalogQueries m_catalog;
    MasterTestQueries m_tests;
    PriceListQueries m_lists;
};
