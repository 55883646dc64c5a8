#pragma once

#include "records/master_test/MasterTestModel.h"
#include "ui/kit/tables/TableColumnWidth.h"
#include "ui/kit/tables/TableRow.h"

#include <QList>
#include <QStringList>

// The columns both master tests tables share (the paged list and the search
// results): id, name, lowest and highest price, count and active.
namespace MasterTestColumns {

// The translated column titles.
QStringList titles();
QList<TableColumnWidth> widths();
// The cells of every column but the last (active): "#id", the name and the
// text forms of the three numbers.
QList<TableCell> leadingCells(const MasterTestModel &test);
// A test counts as active only when its value is exactly 1.
bool isActive(const MasterTestModel &test);

} // namespace MasterTestColumns
