#pragma once

#include "records/branch/BranchModel.h"
#include "ui/kit/inputs/MyChipSelector.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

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

// A multiple choice of branches by id whose taps report the tapped branch's
// id; the caller adds its look.
inline MyChipSelector<BranchModelPtr>::Settings
branchToggleSettings(const QList<BranchModelPtr> &branches, const QStringList &chosenIds,
                     std::function<void(const QString &)> onToggled) {
    MyChipSelector<BranchModelPtr>::Settings settings;
    settings.options = branches;
    settings.label = branchChipLabel;
    settings.id = branchChipId;
    settings.choice = MyChipSelector<BranchModelPtr>::Choice::multiple;
    settings.initial = branchesWithIds(branches, chosenIds);
    // The owner keeps the picked ids and shows them with setSelection (or
    // builds the chips anew); a tap following itself as well would undo
    // the owner's change to the very chip tapped.
    settings.followsTap = !onToggled;
    if (onToggled) {
        settings.onTapped = [onToggled = std::move(onToggled)](const BranchModelPtr &branch) {
            onToggled(branchChipId(branch));
        };
    }
    return settings;
}
