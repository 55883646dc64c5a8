#pragma once

#include "models/branch/BranchModel.h"

#include <QList>
#include <QString>
#include <QStringList>

// Branches are chosen by id: a branch stands for the same choice as any
// other record with its id. A branch without an id counts as the id "".
inline QString branchChipId(const BranchModelPtr &branch) {
    return branch ? branch->id.value_or(QString()) : QString();
}

inline QString branchChipLabel(const BranchModelPtr &branch) {
    return branch ? branch->name : QString();
}

// The branches whose ids are listed, in the order of branches.
inline QList<BranchModelPtr> branchesWithIds(const QList<BranchModelPtr> &branches, const QStringList &ids) {
    QList<BranchModelPtr> chosen;
    for (const auto &branch : branches) {
        if (ids.contains(branchChipId(branch)))
            chosen.append(branch);
    }
    return chosen;
}
