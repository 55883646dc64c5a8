#pragma once

#include "store/CatalogQueries.h"
#include "store/Database.h"
#include "store/WorkspaceQueries.h"

#include "records/order/TarvexOrderModel.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <string>

// One order as the orders workbook lists it.
struct OrderSheetRow {
    std::string id;
    std::string barcode;
    std::string stage;
    std::string createdAt;
    // Sent by the workspace asked about, not received by it.
    bool sent = false;
    std::string senderWorkspace;
    std::string senderBranch;
    std::string receivedWorkspace;
    std::string patientName;
    std::string doctorName;
    double total = 0;
    double totalCommission = 0;
    double totalFees = 0;
    double cost = 0;
};

// Reads the orders a workspace sent or received, newest first for the
// console's pages and oldest first for the workbook.
class OrderQueries {
public:
    explicit OrderQueries(Database &database)
        : m_database(database)
        , m_workspaces(database)
        , m_catalog(database) {}

    // With their items and the tests of the items.
    QList<TarvexOrderModel> page(const std::string &workspaceId, int limit, std::int64_t offset) const;
    // The orders created from `from` up to, not including, `until` (both
    // ISO dates), one after the other, without holding them all.
    void forEachInPeriod(const std::string &workspaceId, const std::string &from, const std::string &until,
                         const std::function<void(const OrderSheetRow &)> &visit) const;

private:
    QList<OfferItemModel> items(const std::string &orderId) const;

    Database &m_database;
    WorkspaceQueries m_workspaces;
    CatalogQueries m_catalog;
};
