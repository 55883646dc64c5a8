#include "routes/ExcelRoutes.h"

#include "http/HttpFailure.h"
#include "http/InputRules.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/Ids.h"
#include "store/Transaction.h"
#include "workbook/PriceListSheet.h"
#include "workbook/WorkbookError.h"
#include "workbooks/TempFile.h"
#include "workbooks/XlsxSheetWriter.h"

#include <malloc.h>

#include <fstream>

namespace {

const std::vector<std::string> kMasterTestColumns{"id", "name", "lowest", "highest", "counter", "active"};
const std::vector<std::string> &kPriceListColumns = PriceListSheet::kColumns;

std::string typeOf(const httplib::Request &request) {
    const std::string type = RequestReader::formField(request, "type");
    if (type != "MasterTest" && type != "PriceList")
        throw HttpFailure::badRequest("\"type\" must be MasterTest or PriceList.");
    return type;
}

using SheetRow = WorkbookTable::Row;

// Applies an input rule to a cell; a refusal names the row and column and
// leaves the data unchanged.
template <class Rule> auto cellRule(const SheetRow &row, const std::string &column, Rule rule) {
    try {
        return rule();
    } catch (const HttpFailure &refusal) {
        std::string why = refusal.what();
        if (!why.empty() && why.back() == '.')
            why.pop_back();
        row.refuse(column, why);
    }
}

// 0 or 1 from a cell (blank means 1); refuses anything else.
int flagOf(const SheetRow &row, const std::string &column) {
    const double value = row.number(column).value_or(1);
    return cellRule(row, column, [&] { return InputRules::flag(value, column.c_str()); });
}

// An id as the sheet holds it, without edge blanks.
std::string idOf(const SheetRow &row, const std::string &column) {
    return WorkbookTable::withoutEdgeBlanks(row.text(column));
}

// Gives the memory of an import back to the system: its pieces are freed
// by then, but glibc keeps the pages of each worker thread's arena, so a
// run of imports on many threads would keep many imports' worth.
struct TrimAfterImport {
    ~TrimAfterImport() { malloc_trim(0); }
};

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
        m_catalog.requirePriceList(listId);
        writePriceList(file.path(), listId);
    }
    Reply::workbook(response, file.release());
}

void ExcelRoutes::writeMasterTests(const std::filesystem::path &file) {
    XlsxSheetWriter sheet(file, "MasterTest", kMasterTestColumns);
    m_tests.forEach([&sheet](const MasterTestModel &test) {
        sheet.addRow({test.id.toStdString(), test.name.toStdString(), test.lowest, test.highest, test.counter,
                      test.active});
    });
    sheet.close();
}

void ExcelRoutes::writePriceList(const std::filesystem::path &file, const std::string &listId) {
    XlsxSheetWriter sheet(file, "PriceList", kPriceListColumns);
    m_lists.forEachPrice(listId, [&sheet](const TestPricingDataModel &pricing) {
        sheet.addRow({pricing.id.testId.toStdString(), pricing.id.priceListId.toStdString(),
                      pricing.name.toStdString(), pricing.price, static_cast<double>(pricing.duration),
                      pricing.commissionFies, pricing.fixedFies, pricing.instructions.toStdString(),
                      pricing.active});
    });
    sheet.close();
}

void ExcelRoutes::importWorkbook(const httplib::Request &request, httplib::Response &response) {
    const TrimAfterImport trim;
    const std::string type = typeOf(request);
    if (!request.has_file("file"))
        throw HttpFailure::badRequest("The form field \"file\" is missing.");
    const auto upload = request.get_file_value("file");
    if (upload.content.size() > kMaxWorkbookBytes)
        throw HttpFailure(413, "The workbook is larger than 20 MB.");
    std::string listId;
    if (type == "PriceList") {
        listId = RequestReader::formField(request, "productId");
        m_catalog.requirePriceList(listId);
    }
    TempFile file(m_context.filesDir / ".scratch", ".xlsx");
    {
        std::ofstream out(file.path(), std::ios::binary);
        out.write(upload.content.data(), static_cast<std::streamsize>(upload.content.size()));
        if (!out)
            throw std::runtime_error("cannot write the uploaded workbook");
    }
    try {
        if (type == "MasterTest")
            applyMasterTests(file.path());
        else
            applyPriceList(file.path(), listId);
    } catch (const WorkbookError &error) {
        throw HttpFailure::badRequest(error.what());
    }
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["code"] = 200;
    body["message"] = "Imported Successfully";
    Reply::json(response, body);
}

void ExcelRoutes::applyMasterTests(const std::filesystem::path &file) {
    Transaction transaction(m_context.database);
    WorkbookTable::read(file, {"id", "name", "active"}, [&](const SheetRow &row) {
        const std::string id = idOf(row, "id");
        const QString cell = QString::fromStdString(row.text("name"));
        const std::string name = cellRule(row, "name", [&] { return InputRules::name(cell, "name"); });
        const int active = flagOf(row, "active");
        if (id.empty())
            m_catalog.addMasterTest(Ids::random(), name, active);
        else if (!m_catalog.updateMasterTest(id, name, active))
            row.refuse("id", "no master test has the id " + id);
    });
    transaction.commit();
}

void ExcelRoutes::applyPriceList(const std::filesystem::path &file, const std::string &listId) {
    Transaction transaction(m_context.database);
    WorkbookTable::read(file, PriceListSheet::kRequiredColumns, [&](const SheetRow &row) {
        const std::string testId = idOf(row, "test_id");
        if (idOf(row, "list_id") != listId)
            row.refuse("list_id", "\"list_id\" must be the id of this price list; do not edit it");
        if (!m_catalog.masterTestExists(testId))
            row.refuse("test_id", "no master test has the id \"" + testId + "\"; do not edit test_id");
        // Blank cells keep what the list holds (or the defaults of a new price).
        TestPriceValues values;
        if (const auto price = row.number("price"))
            values.price = cellRule(row, "price", [&] { return InputRules::amount(*price, "price"); });
        if (const auto duration = row.number("duration"))
            values.duration =
                cellRule(row, "duration", [&] { return InputRules::days(*duration, "duration"); });
        if (const auto commission = row.number("commission_fies"))
            values.commission = cellRule(
                row, "commission_fies", [&] { return InputRules::fraction(*commission, "commission_fies"); });
        if (const auto fixed = row.number("fixed_fies"))
            values.fixedFees =
                cellRule(row, "fixed_fies", [&] { return InputRules::amount(*fixed, "fixed_fies"); });
        if (row.hasColumn("instructions")) {
            const QString cell = QString::fromStdString(row.text("instructions"));
            values.instructions =
                cellRule(row, "instructions", [&] { return InputRules::text(cell, "instructions"); });
        }
        values.active = flagOf(row, "active");
        m_catalog.writeTestPrice(listId, testId, values);
    });
    transaction.commit();
}
