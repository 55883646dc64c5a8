#pragma once

#include "records/branch/BranchModel.h"
#include "ui/kit/inputs/MyChipSelector.h"

#include <functional>

// Branches to pick in a grid of four columns (cells twice as wide as high,
// 10 apart), chips without a check mark, multiple choice by id. Each tap
// passes the tapped branch's id on.
class SelectableBranchGrid : public MyChipSelector<BranchModelPtr> {
public:
    SelectableBranchGrid(const QList<BranchModelPtr> &branches, const QStringList &selectedIds,
                         std::function<void(const QString &id)> onToggled, QWidget *parent = nullptr);

    // Marks the branches whose ids are listed (the owner's selection).
    void setSelectedIds(const QStringList &ids);
};
