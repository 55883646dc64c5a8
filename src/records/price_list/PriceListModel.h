#pragma once

#include "records/branch/BranchModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

struct PriceListModel;
// How a price list travels between pages and sits in their lists: one
// object that the details page, the manage workspace list and the branches
// picker all change and show (see CODING_GUIDELINES.md).
using PriceListModelPtr = std::shared_ptr<PriceListModel>;

// A price list of one workspace. Fields are assignable: controllers write
// confirmed changes back into the record a screen shows.
struct PriceListModel {
    // Absent until the list is created on the server.
    std::optional<QString> id;
    QString name;
    QString workspaceId;
    bool mainPriceList = false;
    // 1 active, 0 inactive.
    double active = 1;
    // A fraction between 0 and 1.
    double serviceFeesPercent = 1;
    double minimumFees = 0;
    // Only read from the server.
    QList<BranchModelPtr> branches;
    // Only written to the server: the ids of the same branches.
    QStringList branchesIds;

    // Every field of a copy keeps the old value when its change is absent.
    struct Changes {
        std::optional<QString> id;
        std::optional<QString> name;
        std::optional<QString> workspaceId;
        std::optional<bool> mainPriceList;
        std::optional<double> active;
        std::optional<double> serviceFeesPercent;
        std::optional<double> minimumFees;
        std::optional<QList<BranchModelPtr>> branches;
        std::optional<QStringList> branchesIds;
    };

    // "name" and "workspaceId" are required; "branchesIds" is never read, so a
    // read list has none until fillBranchesIds().
    static PriceListModel fromJson(const nlohmann::json &json);
    // "id", "name", "workspaceId", "mainPriceList", "active",
    // "serviceFeesPercent", "minimumFees", "branchesIds"; never "branches".
    nlohmann::ordered_json toJson() const;
    PriceListModel copyWith(const Changes &changes) const;
    // A copy whose branchesIds are ids, everything else unchanged.
    PriceListModel withBranchesIds(const QStringList &ids) const;

    // Sets branchesIds to the id of each branch, in order; a branch without
    // an id gives an empty text.
    void fillBranchesIds();
};
