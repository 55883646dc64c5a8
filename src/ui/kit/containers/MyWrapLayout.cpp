/*
 * Breaks items into rows with one routine, arrange, that serves both measuring and placing, so the
 * height reported for a width matches the geometry later applied at that width. Positions are
 * first counted from the leading edge, and mirrored only when items are placed. The layout owns
 * its items and deletes those it still holds when destroyed.
 */
#include "ui/kit/containers/MyWrapLayout.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

MyWrapLayout::MyWrapLayout(QWidget *parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent)
    , m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

MyWrapLayout::~MyWrapLayout() {
    // takeAt returns null once the list is empty, which ends the loop.
    while (auto *item = takeAt(0))
        delete item;
}

void MyWrapLayout::setLastItemAtEnd(bool atEnd) {
    m_lastAtEnd = atEnd;
    invalidate();
}

void MyWrapLayout::addItem(QLayoutItem *item) {
    m_items.append(item);
    invalidate();
}

QLayoutItem *MyWrapLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *MyWrapLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    invalidate();
    return m_items.takeAt(index);
}

int MyWrapLayout::heightForWidth(int width) const {
    // A height of zero is enough here, as arrange uses only the position and width of the
    // rectangle.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize MyWrapLayout::minimumSize() const {
    QSize size;
    for (const auto *item : m_items) {
        // The largest width and largest height may come from different items: the minimum covers
        // one item per row, and the height of wrapped rows comes from heightForWidth.
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const auto margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize MyWrapLayout::sizeHint() const {
    // Everything on one row.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const auto *item : m_items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    // Three shown items have two gaps; the lower bound of zero keeps an empty layout from getting
    // a negative width.
    width += std::max(0, shown - 1) * m_horizontalSpacing;
    const auto margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void MyWrapLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int MyWrapLayout::arrange(const QRect &rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Stays at least 1 even when the margins take up the whole width.
    const int available = std::max(1, area.width());

    struct Placed {
        QLayoutItem *item;
        QSize size;
        int x;
    };
    QList<QList<Placed>> rows(1);
    int x = 0;
    for (auto *item : m_items) {
        if (item->isEmpty())
            continue;
        const int width = std::min(item->sizeHint().width(), available);
        const int height =
            item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        // x already includes the gap after the previous item. With 300 available and a spacing of
        // 8, a 200 wide item leaves x at 208, so a 92 wide item still fits and a 93 wide one
        // wraps. The first item of a row never wraps.
        if (!rows.last().isEmpty() && x + width > available) {
            rows.append(QList<Placed>());
            x = 0;
        }
        rows.last().append({item, QSize(width, height), x});
        x += width + m_horizontalSpacing;
    }
    // Alone on its row, the last item starts the row (under the others).
    if (m_lastAtEnd && rows.last().size() > 1) {
        auto &last = rows.last().last();
        last.x = std::max(last.x, available - last.size.width());
    }

    const bool mirrored = (parentWidget() ? parentWidget()->layoutDirection()
                                          : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    int y = area.top();
    bool first = true;
    for (const auto &row : rows) {
        if (row.isEmpty())
            continue;
        if (!first)
            y += m_verticalSpacing;
        first = false;
        int rowHeight = 0;
        for (const auto &placed : row)
            rowHeight = std::max(rowHeight, placed.size.height());
        if (apply) {
            for (const auto &placed : row) {
                // Mirroring measures from the other edge: in a 300 wide area, a 100 wide item at x
                // 0 gets its left edge at 200.
                const int left = mirrored ? area.left() + available - placed.x - placed.size.width()
                                          : area.left() + placed.x;
                const int top = y + (rowHeight - placed.size.height()) / 2;
                placed.item->setGeometry(QRect(QPoint(left, top), placed.size));
            }
        }
        y += rowHeight;
    }
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}
