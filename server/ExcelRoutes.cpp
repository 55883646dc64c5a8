#include "ExcelRoutes.h"

#include "HttpFailure.h"
#include "Ids.h"
#include "Reply.h"
#include "RequestReader.h"
#include "TempFile.h"
#include "Transaction.h"
#include "WorkbookError.h"
#include "XlsxSheetWriter.h"

#include <fstream>

namespace {

const std::vector<std::string> kMasterTestColumns{"id", "name", "lowest", "highest", "counter", "active"};
const std::vector<std::string> kPriceListColumns{"test_id",    "list_id",      "name",
                                                 "price",      "duration",     "commission_fies",
                                                 "fixed_fies", "instructions", "active"};

std::string typeOf(const httplib::Request &request) {
    const std::string type = RequestReader::formField(request, "type");
    if (type != "MasterTest" && type != "PriceList")
        throw HttpFailure::badRequest("\"type\" must be MasterTest or PriceList.");
    return type;
}

// 0 or 1 from a cell; refuses anything else.
double flagOf(const WorkbookTable &table, size_t row, const std::string &column, double fallback) {
    const auto value = table.number(row, column).value_or(fallback);
    if (value != 0 && value != 1)
        table.refuse(row, "\"" + column + "\" must be 0 or 1");
    return value;
}

} // namespace

void ExcelRoutes::install(httplib::Server &server) {
    server.Post("/excel/export", [this](const auto &q, auto &r) { exportWorkbook(q, r); });
    server.Post("/excel/import", [this](const auto &q, auto &r) { importWorkbook(q, r); });
}

void ExcelRoutes::exportWorkbook(const httplib::Request &request, httplib::Response &response) {
    const std::string type = typeOf(request);
    TempFile file(m_context.filesDir / ".scratch", ".xlsx");
    if (type == "MasterTest") {
        writeMasterTests(file.path());
    } else {
        const std::string listId = RequestReader::formField(request, "productId");
        if (!m_catalog.priceListExists(listId))
            throw HttpFailure::notFound("No price list has the id " + listId + ".");
        writePriceList(file.path(), listId);
    }
    Reply::workbook(response, file.release());
}

void ExcelRoutes::writeMasterTests(const std::filesystem::path &file) {
    XlsxSheetWriter sheet(file, "MasterTest", kMasterTestColumns);
    auto rows =
        m_context.database.prepare("SELECT " TXP_MASTER_TEST_COLUMNS " FROM analyses a ORDER BY a.rowid");
    while (rows.step())
        sheet.addRow({rows.text(0), rows.text(1), rows.real(2), rows.real(3), rows.real(4), rows.real(5)});
    sheet.close();
}

void ExcelRoutes::writePriceList(const std::filesystem::path &file, const std::string &listId) {
    XlsxSheetWriter sheet(file, "PriceList", kPriceListColumns);
    auto rows = m_context.database.prepare(
        "SELECT t.analysis_id, t.price_list_id, a.name, t.price, t.duration, t.commission, t.fixed_fees,"
        " t.instructions, t.active FROM test_prices t JOIN analyses a ON a.id = t.analysis_id"
        " WHERE t.price_list_id = ? ORDER BY t.rowid");
    rows.bind(1, listId);
    while (rows.step())
        sheet.addRow({rows.text(0), rows.text(1), rows.text(2), rows.real(3),
                      static_cast<double>(rows.integer(4)), rows.real(5), rows.real(6), rows.text(7),
                      rows.real(8)});
    sheet.close();
}

void ExcelRoutes::importWorkbook(const httplib::Request &request, httplib::Response &response) {
    const std::string type = typeOf(request);
    if (!request.has_file("file"))
        throw HttpFailure::badRequest("The form field \"file\" is missing.");
    const auto upload = request.get_file_value("file");
    if (upload.content.size() > kMaxWorkbookBytes)
        throw HttpFailure(413, "The workbook is larger than 20 MB.");
    std::string listId;
    if (type == "PriceList") {
        listId = RequestReader::formField(request, "productId");
        if (!m_catalog.priceListExists(listId))
            throw HttpFailure::notFound("No price list has the id " + listId + ".");
    }
    TempFile file(m_context.filesDir / ".scratch", ".xlsx");
    {
        std::ofstream out(file.path(), std::ios::binary);
        out.write(upload.content.data(), static_cast<std::streamsize>(upload.content.size()));
        if (!out)
            throw std::runtime_error("cannot write the uploaded workbook");
    }
    try {
        auto rows = XlsxSheetReader::read(file.path());
        if (type == "MasterTest") {
            const WorkbookTable table(std::move(rows), {"id", "name", "active"});
            applyMasterTests(table);
        } else {
            const WorkbookTable table(std::move(rows), {"test_id", "list_id", "active"});
            applyPriceList(table, listId);
        }
    } catch (const WorkbookError &error) {
        throw HttpFailure::badRequest(error.what());
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["code"] = 200;
    body["message"] = "Imported Successfully";
    Reply::json(response, body);
}

void ExcelRoutes::applyMasterTests(const WorkbookTable &table) {
    Transaction transaction(m_context.database);
    for (size_t row = 0; row < table.size(); ++row) {
        const std::string id = table.text(row, "id");
        const std::string name = table.text(row, "name");
        if (name.empty() || name.size() > 200)
            table.refuse(row, "\"name\" must hold 1 to 200 characters");
        const double active = flagOf(table, row, "active", 1);
        if (id.empty()) {
            auto add = m_context.database.prepare("INSERT INTO analyses(id, name, active) VALUES(?, ?, ?)");
            add.bind(1, Ids::random()).bind(2, name).bind(3, active);
            add.run();
            continue;
        }
        auto change = m_context.database.prepare("UPDATE analyses SET name = ?, active = ? WHERE id = ?");
        change.bind(1, name).bind(2, active).bind(3, id);
        if (change.run() == 0)
            table.refuse(row, "no master test has the id " + id);
    }
    transaction.commit();
}

void ExcelRoutes::applyPriceList(const WorkbookTable &table, const std::string &listId) {
    Transaction transaction(m_context.database);
    for (size_t row = 0; row < table.size(); ++row) {
        const std::string testId = table.text(row, "test_id");
        if (table.text(row, "list_id") != listId)
            table.refuse(row, "\"list_id\" must be the id of this price list; do not edit it");
        auto known = m_context.database.prepare("SELECT 1 FROM analyses WHERE id = ?");
        known.bind(1, testId);
        if (!known.step())
            table.refuse(row, "no master test has the id \"" + testId + "\"; do not edit test_id");
        const auto price = table.number(row, "price");
        const auto duration = table.number(row, "duration");
        const auto commission = table.number(row, "commission_fies");
        const auto fixed = table.number(row, "fixed_fies");
        if ((price && *price < 0) || (fixed && *fixed < 0))
            table.refuse(row, "prices and fees must not be negative");
        if (duration &&
            (*duration < 0 || *duration > 3650 || *duration != static_cast<std::int64_t>(*duration)))
            table.refuse(row, "\"duration\" must be a whole number of days from 0 to 3650");
        if (commission && (*commission < 0 || *commission > 1))
            table.refuse(row, "\"commission_fies\" must be a fraction from 0 to 1");
        const std::string instructions = table.text(row, "instructions");
        if (instructions.size() > 2000)
            table.refuse(row, "\"instructions\" must be at most 2000 characters long");
        // Blank cells keep what the list holds (or the defaults of a new price).
        auto write = m_context.database.prepare(
            "INSERT INTO test_prices(price_list_id, analysis_id, instructions, duration, price, active, "
            "commission,"
            " fixed_fees) VALUES(?1, ?2, COALESCE(?3, ''), COALESCE(?4, 1), COALESCE(?5, 0), ?6, "
            "COALESCE(?7, 1),"
            " COALESCE(?8, 0)) ON CONFLICT(price_list_id, analysis_id) DO UPDATE SET"
            " instructions = COALESCE(?3, instructions), duration = COALESCE(?4, duration),"
            " price = COALESCE(?5, price), active = ?6, commission = COALESCE(?7, commission),"
            " fixed_fees = COALESCE(?8, fixed_fees)");
        write.bind(1, listId).bind(2, testId);
        if (table.hasColumn("instructions"))
            write.bind(3, instructions);
        if (duration)
            write.bind(4, static_cast<std::int64_t>(*duration));
        if (price)
            write.bind(5, *price);
        write.bind(6, flagOf(table, row, "active", 1));
        if (commission)
            write.bind(7, *commission);
        if (fixed)
            write.bind(8, *fixed);
        write.run();
    }
    transaction.commit();
}
