#pragma once

#include "records/workspace/WorkspaceModel.h"
#include "ui/kit/tables/TableColumnWidth.h"
#include "ui/kit/tables/TableRow.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class MySearchField;
class QWidget;
class WorkspaceSearch;

// How a workspace is shown in a table, the same way on every screen that
// lists workspaces (the workspaces list, the responsibilities picker): its
// cells, the widths of their columns, and the search field wired to a
// WorkspaceSearch. Headings are translated by the caller with heading().
namespace WorkspaceColumns {

// The heading of a column: the translation of its key ("id", "name",
// "created_at", "active", "verified", "action", ...), words capitalised.
QString heading(const QString &key);

// "#" and the id on one line; the whole text in the tooltip.
TableCell id(const WorkspaceModel &workspace);
TableColumnWidth idWidth();
// The round picture of imageUrl (the workspace placeholder when it is empty
// or fails), then the name on at most two lines; the name in the tooltip.
TableCell name(const WorkspaceModel &workspace);
TableColumnWidth nameWidth();
// A date above its time ("05 Mar 2024" / "2:05 PM"), or "----" when there
// is no date: a missing date is never shown as today.
TableCell dateTime(const std::optional<QDateTime> &value);
TableColumnWidth dateTimeWidth();
// "✅" when on, "🚫" otherwise (active, verified in tables without switches).
TableCell mark(bool on);
TableColumnWidth markWidth();
// The row's action: a small tinted button with an arrow that opens the
// workspace.
TableCell open(std::function<void()> onPressed);
TableColumnWidth openWidth();

// Only exactly 1 counts: any other number (0.5, 2) is "no".
bool isActive(const WorkspaceModel &workspace);
bool isVerified(const WorkspaceModel &workspace);

// A search field (250 wide) that runs search->search(text) when typing
// stops, waiting longer while search has results on screen (see
// MySearchField); clearing it asks for the empty text (searching off, no
// request). The field does not own the search; it stops calling it once the
// search is gone. An owner that must forget the results on clearing
// connects to the field's clearAction() itself.
MySearchField *searchField(WorkspaceSearch *search, QWidget *parent = nullptr);

} // namespace WorkspaceColumns
