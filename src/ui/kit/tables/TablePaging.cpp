/*
 * Derives the shown records, the fetch trigger and the footer texts from the four counters,
 * keeping no state of its own.
 */
#include "ui/kit/tables/TablePaging.h"

#include <algorithm>
#include <cmath>

int TablePaging::shownCount() const {
    const int end = std::min(loaded, (currentPage + 1) * rowsPerPage);
    return std::max(0, end - firstShown());
}

bool TablePaging::onCallPageNum() const {
    if (rowsPerPage <= 0)
        return false;
    // With 25 loaded at 10 a page, pages is 2.5, so the zero-based pages 1 and 2 match.
    const double pages = double(loaded) / rowsPerPage;
    return currentPage == int(std::ceil(pages - 2)) || currentPage == int(std::floor(pages));
}

QString TablePaging::pageText() const {
    return QStringLiteral("Page %1 of %2").arg(currentPage + 1).arg(allNeededPagesCount());
}

QString TablePaging::rangeText() const {
    return QStringLiteral(" ( %1 - %2 of %3 )").arg(firstShown() + 1).arg(numOfShownItems()).arg(total);
}
