#pragma once

#include "records/branch/BranchModel.h"
#include "ui/kit/inputs/MyChipSelector.h"

#include <functional>

// The branches chooser of a workspace user: one chip per offered branch,
// multiple choice by id; each tap passes the whole selection on.
class BranchesSelector : public MyChipSelector<BranchModelPtr> {
public:
    static inline const QString emptyMessage = QStringLiteral("Must pick at least one branch");

    BranchesSelector(const QList<BranchModelPtr> &branches, const QList<BranchModelPtr> &initial,
                     std::function<void(const QList<BranchModelPtr> &)> onChanged, QWidget *parent = nullptr);
};
