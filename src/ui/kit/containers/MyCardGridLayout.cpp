/*
 * Arranges items in rows of equal-width cells. One routine, arrange, does both the measuring and
 * the placing: heightForWidth runs it without touching the items and setGeometry runs it to move
 * them, so the reported height and the real rows cannot drift apart. Empty items, such as hidden
 * widgets, are left out before rows are formed, so later cards close the gap.
 */
#include "ui/kit/containers/MyCardGridLayout.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>

MyCardGridLayout::MyCardGridLayout(const Options &options, QWidget *parent)
    : QLayout(parent)
    , m_options(options) {
    setContentsMargins(0, 0, 0, 0);
}

MyCardGridLayout::~MyCardGridLayout() {
    // The layout owns its items; takeAt returns null once the list is empty, which ends the loop.
    while (auto *item = takeAt(0))
        delete item;
}

void MyCardGridLayout::addItem(QLayoutItem *item) {
    m_items.append(item);
    invalidate();
}

QLayoutItem *MyCardGridLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *MyCardGridLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    invalidate();
    return m_items.takeAt(index);
}

QList<QLayoutItem *> MyCardGridLayout::shownItems() const {
    QList<QLayoutItem *> shown;
    for (auto *item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    return shown;
}

int MyCardGridLayout::columnsFor(int width) const {
    if (m_options.columns > 0)
        return m_options.columns;
    if (!m_options.maxItemWidth)
        return 1;
    const auto margins = contentsMargins();
    const int inner = std::max(1, width - margins.left() - margins.right());
    // n cards and their n - 1 gaps fill n * (card + spacing) - spacing, hence the added spacing on
    // both sides of the division. With a maximum of 200 and spacing 10, an inner width of 620
    // gives 630 / 210 = 3 columns, and 621 gives 4.
    const int spacing = m_options.horizontalSpacing;
    // The fewest columns that keep every card within the maximum width.
    return std::max(1, int(std::ceil(double(inner + spacing) / double(*m_options.maxItemWidth + spacing))));
}

int MyCardGridLayout::heightForWidth(int width) const {
    // The zero height does no harm, as arrange reads only the width and the top of the rectangle.
    return arrange(QRect(0, 0, width, 0), false);
}

// Wide enough for the widest single card. The height holds just the margins, since the real one
// depends on the width.
QSize MyCardGridLayout::minimumSize() const {
    int width = 0;
    for (const auto *item : shownItems())
        width = std::max(width, item->minimumSize().width());
    const auto margins = contentsMargins();
    return {width + margins.left() + margins.right(), margins.top() + margins.bottom()};
}

QSize MyCardGridLayout::sizeHint() const {
    // One row of the cards at their widest.
    const auto items = shownItems();
    int cardWidth = m_options.maxItemWidth.value_or(0);
    if (!m_options.maxItemWidth) {
        for (const auto *item : items)
            cardWidth = std::max(cardWidth, item->sizeHint().width());
    }
    const int columns = m_options.columns > 0 ? m_options.columns : std::max<int>(1, int(items.size()));
    const auto margins = contentsMargins();
    const int width =
        columns * cardWidth + (columns - 1) * m_options.horizontalSpacing + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void MyCardGridLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int MyCardGridLayout::arrange(const QRect &rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int columns = columnsFor(rect.width());
    const int hSpacing = m_options.horizontalSpacing;
    // The fraction is kept for the offsets and the aspect ratio, while the cards take the whole
    // pixels. Where the gaps alone exceed the area, the width stops at zero instead of going
    // negative.
    const double cellWidth = std::max(0.0, double(area.width() - (columns - 1) * hSpacing) / columns);
    const int cardWidth = int(std::floor(cellWidth));
    const bool mirrored = (parentWidget() ? parentWidget()->layoutDirection()
                                          : QGuiApplication::layoutDirection()) == Qt::RightToLeft;

    const auto items = shownItems();
    int y = area.top();
    for (int start = 0; start < items.size(); start += columns) {
        // The last row may be shorter; its cards keep the normal cell width.
        const int end = std::min<int>(int(items.size()), start + columns);
        int rowHeight = 0;
        if (m_options.itemHeight) {
            rowHeight = *m_options.itemHeight;
        } else if (m_options.aspectRatio) {
            rowHeight = qRound(cellWidth / *m_options.aspectRatio);
        } else {
            for (int index = start; index < end; ++index) {
                const auto *item = items.at(index);
                rowHeight = std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(cardWidth)
                                                                          : item->sizeHint().height());
            }
        }
        if (start > 0)
            y += m_options.verticalSpacing;
        if (apply) {
            for (int index = start; index < end; ++index) {
                const int column = index - start;
                // Rounding each offset from the exact cell width stops errors adding up. For an
                // area 100 wide, 3 columns and spacing 10, cells are 26.67 wide, cards 26, and the
                // offsets 0, 37 and 73.
                const int offset = qRound(column * (cellWidth + hSpacing));
                // QRect::right() is the last pixel inside, so 1 is added to get the edge. In the
                // same area starting at 0, the first mirrored card starts at 100 - 0 - 26 = 74.
                const int left = mirrored ? area.right() + 1 - offset - cardWidth : area.left() + offset;
                items.at(index)->setGeometry(QRect(left, y, cardWidth, rowHeight));
            }
        }
        y += rowHeight;
    }
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}
