/*
 * Builds a row's child widgets once from its Look and afterwards only restyles them. The active
 * flag, set by the owner, and the hover flag, set by enter and leave events, both feed updateLook,
 * which colours icon, text and arrow and asks for a repaint. paintEvent then reads the same two
 * flags to decide on the tinted background.
 */
#include "ui/frame/MenuRow.h"

#include "ui/frame/ElidedLabel.h"
#include "ui/frame/TurningArrow.h"
#include "ui/kit/theme/AdminTheme.h"
#include "ui/kit/theme/AppFonts.h"
#include "ui/kit/theme/LineIcons.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int kIconSize = 20;
constexpr int kArrowSize = 18;
constexpr int kIconGap = 18;
constexpr int kRowHeight = 40;
constexpr int kRadius = 4;
} // namespace

MenuRow::MenuRow(const Look &look, QWidget *parent)
    : QAbstractButton(parent)
    , m_look(look) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kRowHeight);
    setAccessibleName(look.text);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(kIconGap);
    if (!look.icon.isEmpty()) {
        m_icon = new QLabel(LineIcons::glyph(look.icon), this);
        m_icon->setFont(LineIcons::font(kIconSize));
        m_icon->setFixedWidth(kIconSize + 4);
        // Mouse events pass through the icon to the row, so a press on it still clicks the button.
        m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(m_icon);
    }
    if (!look.text.isEmpty()) {
        m_text = new ElidedLabel(look.text, this);
        m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(m_text, 1);
    } else {
        // With no text to take the spare width, the stretch keeps the icon at the start and the
        // arrow at the end.
        layout->addStretch();
    }
    if (look.arrow) {
        m_arrow = new TurningArrow(kArrowSize, this);
        layout->addWidget(m_arrow);
    }
    updateLook();
}

void MenuRow::setActive(bool active) {
    m_active = active;
    updateLook();
}

void MenuRow::setArrowTurned(bool turned, bool animated) {
    if (m_arrow)
        m_arrow->setTurned(turned, animated);
}

bool MenuRow::event(QEvent *event) {
    // The text is not under the pointer (the row takes the presses), so the
    // row shows what its ellipsis hides.
    if (event->type() == QEvent::ToolTip && m_text && m_text->isElided()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_text->fullText(), this);
        return true;
    }
    return QAbstractButton::event(event);
}

void MenuRow::enterEvent(QEnterEvent *event) {
    m_hovered = true;
    updateLook();
    QAbstractButton::enterEvent(event);
}

void MenuRow::leaveEvent(QEvent *event) {
    m_hovered = false;
    updateLook();
    QAbstractButton::leaveEvent(event);
}

void MenuRow::updateLook() {
    const auto &colours = AdminTheme::leftBar();
    const bool lit = m_active || m_hovered;
    const QColor colour = lit ? colours.activeItemColor : colours.onBackground;
    const QString style =
        QStringLiteral("color: %1; background: transparent;").arg(colour.name(QColor::HexArgb));
    // Either pointer stays null when the Look left that part out. The cast gives both list
    // elements one type, which the braced list needs.
    for (QLabel *label : {m_icon, static_cast<QLabel *>(m_text)}) {
        if (label)
            label->setStyleSheet(style);
    }
    if (m_arrow)
        m_arrow->setColor(colour);
    if (m_text) {
        // Only rows with a tinted background change weight with their state; the others show it by
        // colour alone.
        const auto weight =
            m_look.highlightBackground ? (lit ? QFont::DemiBold : QFont::Medium) : QFont::Normal;
        QFont font = AppFonts::poppins(weight, m_look.fontSize);
        // Pixel sizes are whole numbers, so a size of 13.5 becomes 14.
        font.setPixelSize(qRound(m_look.fontSize));
        m_text->setFont(font);
    }
    update();
}

void MenuRow::paintEvent(QPaintEvent *) {
    // The base class paints nothing for a button, so a row at rest shows just its child widgets.
    if (!m_look.highlightBackground || !(m_active || m_hovered))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AdminTheme::leftBar().activeItemBackground);
    painter.drawRoundedRect(rect().adjusted(4, 2, -4, -2), kRadius, kRadius);
}
