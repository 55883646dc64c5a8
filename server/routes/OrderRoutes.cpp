#include "routes/OrderRoutes.h"

#include "http/HttpFailure.h"
#include "http/Reply.h"
#include "http/RequestReader.h"
#include "store/OrderStage.h"
#include "store/QtText.h"
#include "workbooks/TempFile.h"
#include "workbooks/XlsxSheetWriter.h"

#include "models/JsonRead.h"
#include "models/order/TarvexOrderModel.h"

#include <QDate>

namespace {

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
    if (!m_workspaces.exists(workspaceId))
        throw HttpFailure::notFound("No workspace has the id " + workspaceId + ".");
    auto rows = m_context.database.prepare(
        "SELECT id, barcode, stage, patient_id, doctor_id, received_workspace, sender_branch, total,"
        " total_commission, total_fees, cost, created_at, notes, created_by, doctor_name, doctor_phone,"
        " patient_phone, patient_name, patient_gender, patient_age FROM orders"
        " WHERE sender_workspace = ?1 OR received_workspace = ?1 ORDER BY created_at DESC, id LIMIT ?2 "
        "OFFSET ?3");
    rows.bind(1, workspaceId).bind(2, kPageSize).bind(3, static_cast<std::int64_t>(page) * kPageSize);
    nlohmann::ordered_json orders = nlohmann::ordered_json::array();
    while (rows.step()) {
        TarvexOrderModel order;
        order.id = qtext(rows.text(0));
        order.barcode = qtext(rows.text(1));
        order.orderStatus = OrderStage::status(OrderStage::fromName(rows.text(2)).value());
        order.patientId = qtext(rows.text(3));
        order.doctorId = qtext(rows.text(4));
        order.receivedWorkSpace = m_workspaces.workspaceSummary(rows.text(5));
        order.senderBranch = m_workspaces.branch(rows.text(6));
        order.total = rows.real(7);
        order.totalCommission = rows.real(8);
        order.totalFies = rows.real(9);
        order.cost = rows.real(10);
        order.createdAt = QDateTime::fromString(qtext(rows.text(11)), Qt::ISODateWithMs);
        order.orderNotes = qtext(rows.text(12));
        order.createdBy = qtext(rows.text(13));
        order.doctorName = qtext(rows.text(14));
        order.doctorPhone = qtext(rows.text(15));
        order.patientPhone = qtext(rows.text(16));
        order.patientName = qtext(rows.text(17));
        order.patientGender = qtext(rows.text(18));
        order.patientAge = rows.real(19);
        auto items =
            m_context.database.prepare("SELECT analysis_id, price, commission, fixed_fees, duration,"
                                       " instructions FROM order_items WHERE order_id = ? ORDER BY rowid");
        items.bind(1, rows.text(0));
        while (items.step()) {
            OfferItemModel item;
            item.analysisId = qtext(items.text(0));
            item.price = items.real(1);
            item.commission = items.real(2);
            item.fixedFies = items.real(3);
            item.duration = items.integer(4);
            item.instructions = qtext(items.text(5));
            item.analysis = m_catalog.masterTest(items.text(0));
            order.orderItems.append(item);
        }
        orders.push_back(order.toJson());
    }
    Reply::json(response, orders);
}

void OrderRoutes::exportWorkbook(const httplib::Request &request, httplib::Response &response) {
    const nlohmann::json body = RequestReader::jsonObject(request);
    const JsonRead::Fields fields(body, "OrdersExportRequest");
    const QDate start = dateOf(fields, "startDate");
    const QDate end = dateOf(fields, "endDate");
    if (end < start)
        throw HttpFailure::badRequest("\"endDate\" must not be before \"startDate\".");
    const std::string workspaceId = fields.text("workspaceId").toStdString();
    if (!m_workspaces.exists(workspaceId))
        throw HttpFailure::notFound("No workspace has the id " + workspaceId + ".");

    TempFile file(m_context.filesDir / ".scratch", ".xlsx");
    {
        XlsxSheetWriter sheet(file.path(), "Orders",
                              {"id", "barcode", "status", "stage", "created_at", "direction",
                               "sender_workspace", "sender_branch", "received_workspace", "patient_name",
                               "doctor_name", "total", "total_commission", "total_fees", "cost"});
        auto rows = m_context.database.prepare(
            "SELECT o.id, o.barcode, o.stage, o.created_at, o.sender_workspace = ?1, s.name, b.name, r.name,"
            " o.patient_name, o.doctor_name, o.total, o.total_commission, o.total_fees, o.cost FROM orders o"
            " JOIN workspaces s ON s.id = o.sender_workspace JOIN branches b ON b.id = o.sender_branch"
            " JOIN workspaces r ON r.id = o.received_workspace"
            " WHERE (o.sender_workspace = ?1 OR o.received_workspace = ?1) AND o.created_at >= ?2"
            " AND o.created_at < ?3 ORDER BY o.created_at, o.id");
        rows.bind(1, workspaceId);
        rows.bind(2, start.toString(Qt::ISODate).toStdString());
        rows.bind(3, end.addDays(1).toString(Qt::ISODate).toStdString());
        while (rows.step()) {
            const auto stage = OrderStage::fromName(rows.text(2)).value();
            sheet.addRow({rows.text(0), rows.text(1), OrderStage::status(stage).name().toStdString(),
                          rows.text(2), rows.text(3), std::string(rows.integer(4) ? "sent" : "received"),
                          rows.text(5), rows.text(6), rows.text(7), rows.text(8), rows.text(9), rows.real(10),
                          rows.real(11), rows.real(12), rows.real(13)});
        }
        sheet.close();
    }
    Reply::workbook(response, file.release());
}
