#pragma once

#include <QString>

// The client-side paging of a table over the records loaded so far, while
// the page count follows the total on the server.
struct TablePaging {
    int loaded = 0;
    int total = 0;
    int rowsPerPage = 10;
    int currentPage = 0;

    static int ceilDiv(int value, int divisor) { return divisor > 0 ? (value + divisor - 1) / divisor : 0; }

    int allNeededPagesCount() const { return ceilDiv(total, rowsPerPage); }
    int loadedPagesCount() const { return ceilDiv(loaded, rowsPerPage); }
    // First loaded record of the current page and how many it shows.
    int firstShown() const { return currentPage * rowsPerPage; }
    int shownCount() const;
    int numOfShownItems() const { return firstShown() + shownCount(); }
    bool paginationUnReachedLimit() const { return loaded < total; }
    // Moving onto this page should fetch the next server page.
    bool onCallPageNum() const;
    bool canGoBack() const { return currentPage >= 1; }
    bool canGoForward() const { return currentPage < allNeededPagesCount() - 1; }

    // "Page 3 of 3"
    QString pageText() const;
    // " ( 21 - 25 of 25 )"
    QString rangeText() const;
};
