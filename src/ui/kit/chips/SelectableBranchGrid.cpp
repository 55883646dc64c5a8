/*
 * Lays branch chips out in a fixed-column grid. The shared branch toggle settings supply the
 * choice and the callback, and only the look is changed here before they go to the generic
 * selector. Later selections come in as ids and are turned back into branches.
 */
#include "ui/kit/chips/SelectableBranchGrid.h"

#include "ui/kit/chips/BranchChipIds.h"
#include "ui/kit/chips/ChipMetrics.h"

namespace {
SelectableBranchGrid::Settings settingsFor(const QList<BranchModelPtr> &branches,
                                           const QStringList &selectedIds,
                                           std::function<void(const QString &)> onToggled) {
    auto settings = branchToggleSettings(branches, selectedIds, std::move(onToggled));
    settings.look.chip.checkMark = false;
    MyCardGridOptions grid;
    grid.columns = ChipMetrics::kGridColumns;
    // itemHeight stays unset, as the grid layout would prefer it to this ratio.
    grid.aspectRatio = ChipMetrics::kGridAspectRatio;
    settings.look.grid = grid;
    return settings;
}
} // namespace

SelectableBranchGrid::SelectableBranchGrid(const QList<BranchModelPtr> &branches,
                                           const QStringList &selectedIds,
                                           std::function<void(const QString &)> onToggled, QWidget *parent)
    : MyChipSelector<BranchModelPtr>(settingsFor(branches, selectedIds, std::move(onToggled)), parent) {}

void SelectableBranchGrid::setSelectedIds(const QStringList &ids) {
    // The ids are looked up among the selector's own options.
    setSelection(branchesWithIds(options(), ids));
}
