#include "ui/kit/chips/BranchToggleButtons.h"

#include "ui/kit/chips/BranchChipIds.h"
#include "ui/kit/chips/ChipMetrics.h"

namespace {
BranchToggleButtons::Settings settingsFor(const QList<BranchModelPtr> &branches, const QStringList &pickedIds,
                                          std::function<void(const QString &)> onToggled) {
    auto settings = branchToggleSettings(branches, pickedIds, std::move(onToggled));
    settings.look.chip.look = MyChipLook::tile;
    MyCardGridOptions grid;
    grid.maxItemWidth = ChipMetrics::kTileMaxWidth;
    grid.itemHeight = ChipMetrics::kTileHeight;
    settings.look.grid = grid;
    return settings;
}
} // namespace

BranchToggleButtons::BranchToggleButtons(const QList<BranchModelPtr> &branches, const QStringList &pickedIds,
                                         std::function<void(const QString &)> onToggled, QWidget *parent)
    : MyChipSelector<BranchModelPtr>(settingsFor(branches, pickedIds, std::move(onToggled)), parent) {}

void BranchToggleButtons::setPickedIds(const QStringList &ids) {
    setSelection(branchesWithIds(options(), ids));
}
