#include "ui/kit/chips/BranchesSelector.h"

#include "ui/kit/chips/BranchChipIds.h"

namespace {
BranchesSelector::Settings settingsFor(const QList<BranchModelPtr> &branches,
                                       const QList<BranchModelPtr> &initial,
                                       std::function<void(const QList<BranchModelPtr> &)> onChanged) {
    BranchesSelector::Settings settings;
    settings.options = branches;
    settings.label = branchChipLabel;
    settings.id = branchChipId;
    settings.choice = BranchesSelector::Choice::multiple;
    settings.initial = initial;
    settings.emptyMessage = BranchesSelector::emptyMessage;
    settings.onChanged = std::move(onChanged);
    return settings;
}
} // namespace

BranchesSelector::BranchesSelector(const QList<BranchModelPtr> &branches,
                                   const QList<BranchModelPtr> &initial,
                                   std::function<void(const QList<BranchModelPtr> &)> onChanged,
                                   QWidget *parent)
    : MyChipSelector<BranchModelPtr>(settingsFor(branches, initial, std::move(onChanged)), parent) {}
