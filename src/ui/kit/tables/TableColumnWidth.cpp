/*
 * Splits a table's width into column sections in two passes: the first totals the fixed widths and
 * the stretch factors, the second hands out the sections in column order.
 */
#include "ui/kit/tables/TableColumnWidth.h"

#include <algorithm>

QList<int> TableColumnWidth::sectionWidths(const QList<TableColumnWidth> &widths, int count, int available,
                                           int spacing, int minimumStretching) {
    const auto widthOf = [&widths](int column) {
        return column < widths.size() ? widths[column] : TableColumnWidth{};
    };
    int fixedTotal = 0;
    int stretchTotal = 0;
    for (int column = 0; column < count; ++column) {
        const auto width = widthOf(column);
        if (width.isFixed())
            fixedTotal += width.fixed + spacing;
        else
            stretchTotal += width.stretch;
    }
    // Fixed columns wider than available leave 0 here, so stretching ones fall back to their
    // minimum.
    const int shared = std::max(0, available - fixedTotal);
    QList<int> sections;
    sections.reserve(count);
    int given = 0;
    int lastStretching = -1;
    for (int column = 0; column < count; ++column) {
        const auto width = widthOf(column);
        if (width.isFixed()) {
            sections << width.fixed + spacing;
            continue;
        }
        // With 500 available, spacing 20, one column fixed at 80 and stretches 1 and 2, shared is
        // 400 and the shares are 133 and 266; the spare pixel makes the last 267. The 64-bit
        // product cannot overflow.
        const int share = stretchTotal > 0 ? int(qint64(shared) * width.stretch / stretchTotal) : 0;
        sections << std::max(share, minimumStretching + spacing);
        given += sections.last();
        lastStretching = column;
    }
    // Rounding leaves a few pixels over: the last stretching column takes them.
    if (lastStretching >= 0 && given < shared)
        sections[lastStretching] += shared - given;
    return sections;
}
