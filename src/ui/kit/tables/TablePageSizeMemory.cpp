/*
 * Reads and writes one page size per table in the preferences store, under a key made of the group
 * and the table's name. Without a store or a table name, both directions do nothing.
 */
#include "ui/kit/tables/TablePageSizeMemory.h"

#include "core/services/LocalStorage.h"

namespace {

QString keyOf(const QString &table) {
    return QStringLiteral("%1/%2").arg(QLatin1String(TablePageSizeMemory::kGroup), table);
}

} // namespace

std::optional<int> TablePageSizeMemory::recall(const QString &table, const QList<int> &choices) {
    const auto store = LocalStorage::preferences();
    if (!store || table.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const int size = store->value(keyOf(table)).toInt(&isNumber);
    // A missing or non-numeric entry fails the first test, a size no longer offered the second.
    if (!isNumber || !choices.contains(size))
        return std::nullopt;
    return size;
}

void TablePageSizeMemory::remember(const QString &table, int rowsPerPage) {
    const auto store = LocalStorage::preferences();
    if (!store || table.isEmpty())
        return;
    store->setValue(keyOf(table), rowsPerPage);
    store->sync();
}
