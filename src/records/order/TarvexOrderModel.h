#pragma once

#include "records/branch/BranchModel.h"
#include "records/order/OfferItemModel.h"
#include "records/order/OrderStatus.h"
#include "records/workspace/WorkspaceModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <functional>

// An order: a batch of tests that one workspace sends to another. A value:
// equal when every field is equal, where the workspace and the branch compare
// by identity and the lists element by element.
struct TarvexOrderModel {
    QString id;
    QString barcode;
    OrderStatus orderStatus;
    QString patientId;
    QString doctorId;
    WorkspaceModelPtr receivedWorkSpace;
    BranchModelPtr senderBranch;
    double total = 0;
    double totalCommission = 0;
    double totalFies = 0;
    double cost = 0;
    QDateTime createdAt;
    QString orderNotes;
    QString tarvexAgentId;
    QString sortingMemberId;
    QList<OfferItemModel> orderItems;
    QStringList resultPaths;
    QString doctorName;
    QString doctorPhone;
    QString patientPhone;
    QString patientName;
    QString patientGender = QStringLiteral("M");
    double patientAge = 0;
    QString createdBy;

    // Required: the ids, "barcode", "orderStatus" (one of the four names),
    // "receivedWorkSpace", "senderBranch", the four amounts and "createdAt".
    // The rest default to "", empty lists, "M" for the gender and 0 for the
    // age.
    static TarvexOrderModel fromJson(const nlohmann::json &json);
    // Every key in field order; amounts and age as reals.
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    bool operator==(const TarvexOrderModel &) const = default;
};

size_t qHash(const TarvexOrderModel &order, size_t seed = 0);

template <> struct std::hash<TarvexOrderModel> {
    size_t operator()(const TarvexOrderModel &order) const noexcept { return qHash(order); }
};
