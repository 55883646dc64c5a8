/*
 * Arranges items in wrapping lines on a column grid whose spans depend on the window's width, not
 * the layout's own. Measuring and placing share one routine: heightForWidth runs arrange without
 * applying, and setGeometry runs it again to move the items, so both reach the same line breaks
 * for the same width and screen type. The setters and the window's resize event only call
 * invalidate, which leaves the work to the next layout pass.
 */
#include "ui/kit/layout/MyFlex.h"

#include "ui/kit/layout/GridMetrics.h"

#include <QEvent>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// One item's place in its line: x counts from the line's start, before alignment and mirroring,
// and width still includes the inner spacing on both sides.
struct PlacedBox {
    QLayoutItem *item;
    int x;
    int width;
    int childHeight;
};

int childHeightFor(QLayoutItem *item, int width) {
    // Items such as wrapped labels grow taller as they get narrower, so they are measured at the
    // width they will really get.
    if (item->hasHeightForWidth())
        return item->heightForWidth(width);
    return std::max(item->sizeHint().height(), item->minimumSize().height());
}

// Start of a run of length used inside length, by the alignment's flags.
int alignedOffset(int length, int used, Qt::Alignment alignment, Qt::Alignment centre, Qt::Alignment end) {
    // With length 100 and used 60, free is 40: centred starts at 20, end-aligned at 40. Content
    // longer than the space starts at 0 rather than at a negative offset.
    const int free = std::max(0, length - used);
    if (alignment & centre)
        return free / 2;
    if (alignment & end)
        return free;
    return 0;
}

} // namespace

MyFlex::MyFlex(QWidget *parent)
    : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

MyFlex::~MyFlex() {
    // The layout owns its items but not their widgets, which belong to their parent widget.
    for (auto &entry : m_items)
        delete entry.item;
}

void MyFlex::addWidget(QWidget *widget, const QString &sizes) {
    addChildWidget(widget);
    m_items.emplace_back(new QWidgetItem(widget), sizes);
    invalidate();
}

void MyFlex::setItemSpacing(std::optional<int> spacing) {
    m_spacing = spacing;
    invalidate();
}

void MyFlex::setLineSpacing(std::optional<int> spacing) {
    m_lineSpacing = spacing;
    invalidate();
}

void MyFlex::setItemAlignment(Qt::Alignment alignment) {
    m_itemAlignment = alignment;
    invalidate();
}

void MyFlex::setLineAlignment(Qt::Alignment alignment) {
    m_lineAlignment = alignment;
    invalidate();
}

MyScreenMediaType MyFlex::screenType() const {
    const auto *widget = parentWidget();
    // The width is taken from the top-level window, so a narrow panel in a wide window still uses
    // the wide screen type.
    return MyScreenMedia::getTypeFromWidth(widget ? widget->window()->width() : 0);
}

void MyFlex::addItem(QLayoutItem *item) {
    m_items.emplace_back(item, QString());
    invalidate();
}

int MyFlex::count() const {
    return static_cast<int>(m_items.size());
}

QLayoutItem *MyFlex::itemAt(int index) const {
    return index >= 0 && index < count() ? m_items[static_cast<std::size_t>(index)].item : nullptr;
}

QLayoutItem *MyFlex::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    auto *item = m_items[static_cast<std::size_t>(index)].item;
    // Ownership passes to the caller: once erased, the item is no longer deleted by the
    // destructor.
    m_items.erase(m_items.begin() + index);
    invalidate();
    return item;
}

QSize MyFlex::sizeHint() const {
    return minimumSize();
}

QSize MyFlex::minimumSize() const {
    // Every box may shrink with the width; only the margins are fixed.
    const auto margins = contentsMargins();
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

Qt::Orientations MyFlex::expandingDirections() const {
    return Qt::Horizontal;
}

bool MyFlex::hasHeightForWidth() const {
    return true;
}

int MyFlex::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void MyFlex::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    // Checked on each placement, because the parent widget may have moved to another window since
    // the last one.
    watchWindow();
    arrange(rect, true);
}

bool MyFlex::eventFilter(QObject *watched, QEvent *event) {
    // The screen size follows the window, which may resize while this layout
    // keeps its own width.
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        invalidate();
    return QLayout::eventFilter(watched, event);
}

void MyFlex::watchWindow() {
    auto *widget = parentWidget();
    auto *window = widget ? widget->window() : nullptr;
    // When the layout's widget is itself the window, its resize already reaches setGeometry and
    // needs no event filter.
    if (window == m_watchedWindow || window == widget)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = window;
    if (window)
        window->installEventFilter(this);
}

int MyFlex::innerSpacing() const {
    // Integer halves round down, so a spacing of 25 keeps 12 on each side.
    return m_spacing ? *m_spacing / 2 : GridMetrics::kContentSpacing / 2;
}

int MyFlex::arrange(const QRect &rect, bool apply) const {
    const auto margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    const int width = std::max(0, area.width());
    const int gap = m_spacing.value_or(0);
    const int lineGap = m_lineSpacing.value_or(GridMetrics::kContentSpacing);
    const int inner = innerSpacing();
    const auto type = screenType();

    std::vector<std::vector<PlacedBox>> lines(1);
    int x = 0;
    for (const auto &entry : m_items) {
        // Skipped items take neither a box nor a gap, so later ones move up into their place.
        if (entry.item->isEmpty() || entry.display.at(type) == MyDisplayType::none)
            continue;
        // Rounding down keeps a full row on one line when there is no gap: at width 500 three
        // spans of 4 get 166 each, and 498 fits.
        const int boxWidth = width * entry.flex.at(type) / GridMetrics::kColumns;
        // A box that is too wide for an empty line stays on it, so wrapping never leaves an empty
        // line behind.
        if (!lines.back().empty() && x + boxWidth > width) {
            lines.emplace_back();
            x = 0;
        }
        const int childWidth = std::max(0, boxWidth - 2 * inner);
        lines.back().push_back({entry.item, x, boxWidth, childHeightFor(entry.item, childWidth)});
        x += boxWidth + gap;
    }

    int total = 0;
    std::vector<int> lineHeights;
    for (const auto &line : lines) {
        int height = 0;
        for (const auto &box : line)
            height = std::max(height, box.childHeight);
        lineHeights.push_back(height);
        total += height;
    }
    // Spacing lies only between lines: heights 40, 60 and 20 with a gap of 24 give 120 + 48 = 168.
    total += lineGap * static_cast<int>(lines.size() - 1);
    if (lines.front().empty())
        total = 0;

    if (apply) {
        auto *widget = parentWidget();
        const auto direction = widget ? widget->layoutDirection() : Qt::LeftToRight;
        int y = area.top() +
                alignedOffset(area.height(), total, m_lineAlignment, Qt::AlignVCenter, Qt::AlignBottom);
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const auto &line = lines[index];
            if (line.empty())
                continue;
            // The end of the last box is the length used, so the gap added after it does not count
            // towards the alignment.
            const int used = line.back().x + line.back().width;
            const int shift = alignedOffset(width, used, m_itemAlignment, Qt::AlignHCenter, Qt::AlignRight);
            for (const auto &box : line) {
                const QRect child(area.left() + shift + box.x + inner, y, std::max(0, box.width - 2 * inner),
                                  box.childHeight);
                // Positions are worked out left to right and mirrored within area here, so in a
                // right-to-left layout AlignRight means the line's end, on the left.
                box.item->setGeometry(QStyle::visualRect(direction, area, child));
            }
            y += lineHeights[index] + lineGap;
        }
    }
    return total + margins.top() + margins.bottom();
}
