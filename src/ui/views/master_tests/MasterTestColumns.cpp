/*
 * Supplies the titles, widths and cells of a master test row as lists matched by position: six
 * titles, six widths and five cells, because each table appends the active cell in its own form.
 */
#include "ui/views/master_tests/MasterTestColumns.h"

#include "core/services/Translator.h"
#include "records/TextForm.h"
#include "ui/views/master_tests/MasterTestsMetrics.h"

namespace MasterTestColumns {

QStringList titles() {
    QStringList titles;
    // This order must stay in step with widths() and leadingCells(); a key moved here alone would
    // head the wrong column.
    for (const char *key : {"id", "name", "lowestPrice", "highestPrice", "count", "active"})
        titles << Translator::translate(QString::fromLatin1(key));
    return titles;
}

QList<TableColumnWidth> widths() {
    return {TableColumnWidth::fixedAt(MasterTestsMetrics::kIdWidth),
            TableColumnWidth::fixedAt(MasterTestsMetrics::kNameWidth),
            TableColumnWidth::stretching(),
            TableColumnWidth::stretching(),
            TableColumnWidth::stretching(),
            TableColumnWidth::stretching()};
}

QList<TableCell> leadingCells(const MasterTestModel &test) {
    // An id of 42 is shown as "#42".
    return {TableCell::label(QStringLiteral("#") + test.id), TableCell::label(test.name),
            TableCell::label(TextForm::real(test.lowest)), TableCell::label(TextForm::real(test.highest)),
            TableCell::label(TextForm::real(test.counter))};
}

bool isActive(const MasterTestModel &test) {
    return test.active == 1;
}

} // namespace MasterTestColumns
