/*
 * Reads orders in two shapes. The paged reader builds nested records and asks further queries for
 * the items, workspaces, branches and tests of each row; the period reader gets the names it needs
 * through joins and hands flat rows to a callback. Both read columns by position, so a select list
 * and the indexes below it must change together.
 */
#include "store/OrderQueries.h"

#include "store/OrderStage.h"
#include "store/QtText.h"

QList<TarvexOrderModel> OrderQueries::page(const std::string &workspaceId, int limit,
                                           std::int64_t offset) const {
    // The id settles ties between orders created at the same moment; without it such orders could
    // repeat or go missing between two pages.
    auto rows = m_database.prepare(
        "SELECT id, barcode, stage, patient_id, doctor_id, received_workspace, sender_branch, total,"
        " total_commission, total_fees, cost, created_at, notes, created_by, doctor_name, doctor_phone,"
        " patient_phone, patient_name, patient_gender, patient_age FROM orders"
        " WHERE sender_workspace = ?1 OR received_workspace = ?1 ORDER BY created_at DESC, id LIMIT ?2 "
        "OFFSET ?3");
    rows.bind(1, workspaceId).bind(2, limit).bind(3, offset);
    QList<TarvexOrderModel> orders;
    while (rows.step()) {
        TarvexOrderModel order;
        order.id = qtext(rows.text(0));
        order.barcode = qtext(rows.text(1));
        // The stored name becomes a stage and then the coarser status: PICKUP turns into
        // PROCESSING. A name that is no stage makes value() throw, which fails the whole page.
        order.orderStatus = OrderStage::status(OrderStage::fromName(rows.text(2)).value());
        order.patientId = qtext(rows.text(3));
        order.doctorId = qtext(rows.text(4));
        order.receivedWorkSpace = m_workspaces.workspaceSummary(rows.text(5));
        order.senderBranch = m_workspaces.branch(rows.text(6));
        order.total = rows.real(7);
        order.totalCommission = rows.real(8);
        order.totalFies = rows.real(9);
        order.cost = rows.real(10);
        // A text that is no ISO date gives an invalid QDateTime, not an error.
        order.createdAt = QDateTime::fromString(qtext(rows.text(11)), Qt::ISODateWithMs);
        order.orderNotes = qtext(rows.text(12));
        order.createdBy = qtext(rows.text(13));
        order.doctorName = qtext(rows.text(14));
        order.doctorPhone = qtext(rows.text(15));
        order.patientPhone = qtext(rows.text(16));
        order.patientName = qtext(rows.text(17));
        order.patientGender = qtext(rows.text(18));
        order.patientAge = rows.real(19);
        // This runs a select of its own for each order while the outer one still stands on its
        // row, so a page of 20 orders runs it 20 times.
        order.orderItems = items(rows.text(0));
        orders.append(order);
    }
    return orders;
}

QList<OfferItemModel> OrderQueries::items(const std::string &orderId) const {
    auto rows = m_database.prepare("SELECT analysis_id, price, commission, fixed_fees, duration,"
                                   " instructions FROM order_items WHERE order_id = ? ORDER BY rowid");
    rows.bind(1, orderId);
    QList<OfferItemModel> items;
    while (rows.step()) {
        OfferItemModel item;
        item.analysisId = qtext(rows.text(0));
        item.price = rows.real(1);
        item.commission = rows.real(2);
        item.fixedFies = rows.real(3);
        item.duration = rows.integer(4);
        item.instructions = qtext(rows.text(5));
        // The test is looked up anew for each item, even when two items name the same one.
        item.analysis = m_catalog.masterTest(rows.text(0));
        items.append(item);
    }
    return items;
}

void OrderQueries::forEachInPeriod(const std::string &workspaceId, const std::string &from,
                                   const std::string &until,
                                   const std::function<void(const OrderSheetRow &)> &visit) const {
    // The joins are inner ones, so an order whose workspaces or sender branch have no row is left
    // out. Dates are compared as text, which follows time as long as they share one ISO format:
    // with an end of 2024-02-01, 2024-01-31T23:59 is in and 2024-02-01T00:00 is out.
    auto rows = m_database.prepare(
        "SELECT o.id, o.barcode, o.stage, o.created_at, o.sender_workspace = ?1, s.name, b.name, r.name,"
        " o.patient_name, o.doctor_name, o.total, o.total_commission, o.total_fees, o.cost FROM orders o"
        " JOIN workspaces s ON s.id = o.sender_workspace JOIN branches b ON b.id = o.sender_branch"
        " JOIN workspaces r ON r.id = o.received_workspace"
        " WHERE (o.sender_workspace = ?1 OR o.received_workspace = ?1) AND o.created_at >= ?2"
        " AND o.created_at < ?3 ORDER BY o.created_at, o.id");
    rows.bind(1, workspaceId).bind(2, from).bind(3, until);
    while (rows.step()) {
        OrderSheetRow row;
        row.id = rows.text(0);
        row.barcode = rows.text(1);
        row.stage = rows.text(2);
        row.createdAt = rows.text(3);
        // The comparison in the select gives 1 or 0; an order a workspace sent to itself counts as
        // sent.
        row.sent = rows.integer(4) != 0;
        row.senderWorkspace = rows.text(5);
        row.senderBranch = rows.text(6);
        row.receivedWorkspace = rows.text(7);
        row.patientName = rows.text(8);
        row.doctorName = rows.text(9);
        row.total = rows.real(10);
        row.totalCommission = rows.real(11);
        row.totalFees = rows.real(12);
        row.cost = rows.real(13);
        visit(row);
    }
}
