#pragma once

#include <QList>

#include <algorithm>

// How wide a table column is: a share of the width left by the fixed
// columns (by its stretch factor), or a fixed width for its content.
struct TableColumnWidth {
    int stretch = 1;
    // The content's width in pixels; 0 for a stretching column.
    int fixed = 0;

    static TableColumnWidth stretching(int factor = 1) { return {std::max(1, factor), 0}; }
    static TableColumnWidth fixedAt(int width) { return {0, std::max(1, width)}; }
    bool isFixed() const { return fixed > 0; }

    // The widths of count record columns (each with its spacing) that share
    // available pixels: fixed columns take their width, stretching ones split
    // the rest by their factors but never go below minimumStretching. Columns
    // without a given width stretch by 1. When the minimums do not fit, the
    // sum exceeds available and the table scrolls sideways.
    static QList<int> sectionWidths(const QList<TableColumnWidth> &widths, int count, int available,
                                    int spacing, int minimumStretching);
};
