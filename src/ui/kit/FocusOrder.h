#pragma once

class QWidget;

// The Tab order of a part of a page that is built again. Qt puts a widget
// added to a window at the end of the window's Tab order, after everything
// already there: a rebuilt list, table or button would be reached only after
// the whole frame. Called once the new part is in its place in the page's
// layouts, this moves the part's focusable widgets, in their own order, to
// right after the last focusable widget before the part on the page (in the
// order of the layouts that hold it, item by item; parts hidden for now
// count, as they keep their place for when they show).
class FocusOrder {
public:
    static void placeInPageOrder(QWidget *part);
    // The part's focusable widgets, in their own order, right after before
    // (a pop-up's entries after the button that opened it).
    static void placeAfter(QWidget *before, QWidget *part);
};
