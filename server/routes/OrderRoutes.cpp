/*
 * Lists a workspace's orders in pages and exports those of a date range as an xlsx workbook. Both
 * handlers make sure the workspace exists before they query its orders. The export streams rows
 * from the query straight into a sheet writer on a temporary file, closes the sheet, and then
 * hands the file to the response.
 */
#include "routes/OrderRoutes.h"

#include "http/HttpFailure.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/OrderStage.h"
#include "workbooks/TempFile.h"
#include "workbooks/XlsxSheetWriter.h"

#include "records/JsonRead.h"

#include <QDate>

namespace {

// Refuses text in another format as well as impossible days: "2024-02-30" has the right shape but
// gives an invalid QDate, hence a 400 that names the key.
QDate dateOf(const JsonRead::Fields &fields, const char *key) {
    const QDate date = QDate::fromString(fields.text(key), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw HttpFailure::badRequest(std::string("\"") + key + "\" must be a date written as yyyy-MM-dd.");
    return date;
}
} // namespace

void OrderRoutes::install(httplib::Server &server) {
    server.Get("/api/orders", [this](const auto &q, auto &r) { list(q, r); });
    server.Post("/api/admin/orders/export", [this](const auto &q, auto &r) { exportWorkbook(q, r); });
}

void OrderRoutes::list(const httplib::Request &request, httplib::Response &response) {
    const std::string workspaceId = RequestReader::header(request, "WorkSpaceID");
    const int page = RequestReader::page(request);
    m_workspaces.requireExists(workspaceId);
    nlohmann::ordered_json orders = nlohmann::ordered_json::array();
    for (const TarvexOrderModel &order :
         m_orders.page(workspaceId, kPageSize, static_cast<std::int64_t>(page) * kPageSize))
        orders.push_back(order.toJson());
    Reply::json(response, orders);
}

void OrderRoutes::exportWorkbook(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "OrdersExportRequest");
    const QDate start = dateOf(fields, "startDate");
    const QDate end = dateOf(fields, "endDate");
    // Equal dates pass and select a single day.
    if (end < start)
        throw HttpFailure::badRequest("\"endDate\" must not be before \"startDate\".");
    const std::string workspaceId = fields.text("workspaceId").toStdString();
    m_workspaces.requireExists(workspaceId);

    TempFile file(m_context.filesDir / ".scratch", ".xlsx");
    {
        // These fifteen headings and the values given to addRow below must stay in the same order,
        // since cells are matched to columns by position only.
        XlsxSheetWriter sheet(file.path(), "Orders",
                              {"id", "barcode", "status", "stage", "created_at", "direction",
                               "sender_workspace", "sender_branch", "received_workspace", "patient_name",
                               "doctor_name", "total", "total_commission", "total_fees", "cost"});
        const std::string from = start.toString(Qt::ISODate).toStdString();
        // The bound is the day after the end date, so the last day counts in full: an end of
        // 2024-01-31 gives 2024-02-01, and a time late on the 31st still sorts before it.
        const std::string until = end.addDays(1).toString(Qt::ISODate).toStdString();
        m_orders.forEachInPeriod(workspaceId, from, until, [&sheet](const OrderSheetRow &row) {
            // The status column is derived from the stored stage. A stage name that OrderStage
            // does not know makes value() throw, which ends the export instead of writing a row
            // without a status.
            const auto stage = OrderStage::fromName(row.stage).value();
            sheet.addRow({row.id, row.barcode, OrderStage::status(stage).name().toStdString(), row.stage,
                          row.createdAt, std::string(row.sent ? "sent" : "received"), row.senderWorkspace,
                          row.senderBranch, row.receivedWorkspace, row.patientName, row.doctorName, row.total,
                          row.totalCommission, row.totalFees, row.cost});
        });
        // The sheet must be closed, and the writer gone at the end of this block, before release()
        // gives the finished file to the response.
        sheet.close();
    }
    Reply::workbook(response, file.release());
}
