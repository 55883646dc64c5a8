/*
 * Paints a count on a rounded pill and keeps the widget's visibility, size and accessible name in
 * step with it. setCount is the centre: it hides or shows the badge, then refreshes the name, the
 * geometry and the picture. The drawn text, the measured width and the spoken name all come from
 * shownText, so they agree on where the count is cut off.
 */
#include "ui/kit/feedback/MyCountBadge.h"

#include "ui/kit/feedback/FeedbackMetrics.h"
#include "ui/kit/text/MyTextStyle.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QPainter>

#include <algorithm>

namespace {
// Used for both measuring and painting, so the pill fits the text it shows.
QFont badgeFont() {
    MyTextStyle::Options options;
    options.fontSize = FeedbackMetrics::kBadgeTextPixelSize;
    options.fontWeight = FeedbackMetrics::kBadgeTextWeight;
    options.letterSpacing = 0;
    return MyTextStyle::getStyle(options).font;
}
} // namespace

MyCountBadge::MyCountBadge(int count, QWidget *parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCount(count);
}

void MyCountBadge::setCount(int count) {
    // Negative counts are treated as 0 and so hide the badge.
    m_count = std::max(0, count);
    // Shown again only when the count hid it: a badge made before its
    // parent must not open as a window of its own.
    if (m_count == 0) {
        hide();
        m_hiddenByCount = true;
    } else if (m_hiddenByCount) {
        // The flag is set only by a count of 0, so a badge its owner hid at a positive count stays
        // hidden here.
        m_hiddenByCount = false;
        show();
    }
    describe();
    // The size policy is fixed, so the layout must ask for sizeHint again when the text gets wider
    // or narrower.
    updateGeometry();
    update();
}

void MyCountBadge::setLabel(const QString &label) {
    m_label = label;
    describe();
}

void MyCountBadge::setColor(std::optional<QColor> color) {
    m_color = color;
    update();
}

QString MyCountBadge::shownText() const {
    return m_count > FeedbackMetrics::kBadgeMaxCount
               ? QStringLiteral("%1+").arg(FeedbackMetrics::kBadgeMaxCount)
               : QString::number(m_count);
}

void MyCountBadge::describe() {
    setAccessibleName(m_label.isEmpty() ? shownText() : m_label + QStringLiteral(": ") + shownText());
}

QSize MyCountBadge::sizeHint() const {
    const int textWidth = QFontMetrics(badgeFont()).horizontalAdvance(shownText());
    // With a height of 16 and padding of 4, text 6 wide needs 14 and is raised to 16, which makes
    // a disc; text 20 wide gives 28.
    return {std::max(FeedbackMetrics::kBadgeHeight, textWidth + 2 * FeedbackMetrics::kBadgePaddingX),
            FeedbackMetrics::kBadgeHeight};
}

void MyCountBadge::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect());
    const qreal radius = pill.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color.value_or(AdminTheme::content().danger));
    painter.drawRoundedRect(pill, radius, radius);
    painter.setPen(Qt::white);
    painter.setFont(badgeFont());
    // "99+" reads the same way in a right-to-left layout.
    painter.drawText(pill, Qt::AlignCenter | Qt::TextForceLeftToRight, shownText());
}
