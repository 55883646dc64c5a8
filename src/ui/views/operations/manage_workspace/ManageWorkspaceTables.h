#pragma once

#include <QIcon>
#include <QStringList>

#include <functional>

class CustomPaginatedTable;

// What the orders and price lists tables share: the paged table with ten
// rows a page and the tinted heading, and the view box of a row.
namespace ManageWorkspaceTables {

// Headings by key, in the page's capitalisation.
QStringList headings(const QStringList &keys);
CustomPaginatedTable *pagedTable(const QStringList &keys, const QString &name,
                                 std::function<void(int firstRow)> pageChanged = {});
// The eye mark of a view cell, on the primary colour's tint.
QIcon viewIcon();

} // namespace ManageWorkspaceTables
