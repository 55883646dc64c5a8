#pragma once

#include "records/branch/BranchModel.h"
#include "ui/kit/inputs/MyChipSelector.h"

#include <functional>

// The branches of one workspace as big toggle buttons (corner radius 15,
// picked ones filled with the primary colour and a white check mark, the
// name on at most two lines) in a grid of cells at most 250 wide and 150
// high, 10 apart. Multiple choice by id; each press passes the pressed
// branch's id on.
class BranchToggleButtons : public MyChipSelector<BranchModelPtr> {
public:
    BranchToggleButtons(const QList<BranchModelPtr> &branches, const QStringList &pickedIds,
                        std::function<void(const QString &id)> onToggled, QWidget *parent = nullptr);

    void setPickedIds(const QStringList &ids);
};
