#include "ui/kit/text/MyText.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

TextStyle MyText::resolveStyle(MyTextType type, const Overrides &overrides) {
    if (overrides.style)
        return *overrides.style;
    const auto metrics = myTextTypeMetrics(type);
    MyTextStyle::Options options;
    options.color = overrides.themeColor ? std::optional<QColor>(overrides.themeColor()) : overrides.color;
    options.fontSize = overrides.fontSize.value_or(metrics.fontSize);
    options.fontWeight = overrides.fontWeight.value_or(metrics.fontWeight);
    options.letterSpacing = overrides.letterSpacing.value_or(metrics.letterSpacing);
    options.muted = overrides.muted;
    return MyTextStyle::getStyle(options);
}

MyText::MyText(const QString &text, MyTextType type, const Overrides &overrides, QWidget *parent)
    : QLabel(text, parent)
    , m_type(type)
    , m_overrides(overrides)
    , m_style(resolveStyle(type, overrides))
    , m_maxLines(overrides.maxLines)
    , m_ellipsis(overrides.ellipsis)
    , m_alignment(overrides.alignment) {
    applyAlignment();
    setWordWrap(m_maxLines != 1);
    setTextFormat(Qt::PlainText);
    // Inside a button the inherited role would be ButtonText; the style's
    // colour must win wherever the text stands.
    setForegroundRole(QPalette::WindowText);
    applyStyle();
}

void MyText::applyStyle() {
    setFont(m_style.font);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, m_style.color);
    pal.setColor(QPalette::Text, m_style.color);
    setPalette(pal);
}

// A label aligns by the direction of its own text; the console aligns every
// text to the start of the layout direction instead, as its pages do.
void MyText::applyAlignment() {
    setAlignment(QStyle::visualAlignment(layoutDirection(), m_alignment) | Qt::AlignAbsolute);
}

void MyText::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LayoutDirectionChange)
        applyAlignment();
    QLabel::changeEvent(event);
}

bool MyText::event(QEvent *event) {
    // A new theme arrives as a new application style sheet, which restyles
    // every shown widget; a text shown for the first time is polished.
    // Restyling may also put back a palette saved at an earlier polish, so
    // the colour is set again whenever the palette differs from it. Texts
    // with a colour of their own keep it.
    const bool restyled = event->type() == QEvent::StyleChange || event->type() == QEvent::Polish;
    const bool handled = QLabel::event(event);
    if (restyled) {
        if (!m_overrides.style && (!m_overrides.color || m_overrides.themeColor))
            m_style.color = resolveStyle(m_type, m_overrides).color;
        if (palette().color(QPalette::WindowText) != m_style.color)
            applyStyle();
    }
    return handled;
}

void MyText::setTextColor(const QColor &color) {
    m_overrides.color = color;
    m_overrides.themeColor = {};
    m_style.color = color;
    applyStyle();
}

QStringList MyText::layoutLines(int width) const {
    QStringList lines;
    QList<int> starts;
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(m_maxLines == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        starts << line.textStart();
        lines << text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (m_maxLines == 0 || lines.size() < m_maxLines)
        return lines;
    // The last allowed line takes the rest of the text and is cut to fit.
    const QString rest = text().mid(starts.at(m_maxLines - 1)).simplified();
    lines = lines.mid(0, m_maxLines);
    lines.last() = m_ellipsis ? fontMetrics().elidedText(rest, Qt::ElideRight, width) : rest;
    return lines;
}

QStringList MyText::visibleLines() const {
    return layoutLines(contentsRect().width());
}

QSize MyText::sizeHint() const {
    if (m_maxLines == 0)
        return QLabel::sizeHint();
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text()) + 1;
    const int lines = m_maxLines == 1 ? 1 : qMin(m_maxLines, layoutLines(width).size());
    return QSize(width, lines * metrics.lineSpacing()).grownBy(contentsMargins());
}

QSize MyText::minimumSizeHint() const {
    if (m_maxLines == 0)
        return QLabel::minimumSizeHint();
    return QSize(0, QFontMetrics(font()).lineSpacing()).grownBy(contentsMargins());
}

int MyText::heightForWidth(int width) const {
    if (m_maxLines == 0)
        return QLabel::heightForWidth(width);
    const auto margins = contentsMargins();
    const int lines = layoutLines(width - margins.left() - margins.right()).size();
    return qMax(1, lines) * QFontMetrics(font()).lineSpacing() + margins.top() + margins.bottom();
}

void MyText::paintEvent(QPaintEvent *event) {
    if (m_maxLines == 0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(m_style.color);
    painter.setFont(font());
    const QRect area = contentsRect();
    const int lineHeight = fontMetrics().lineSpacing();
    const auto lines = layoutLines(area.width());
    const int horizontal =
        int(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
    int top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - lines.size() * lineHeight) / 2;
    for (const auto &line : lines) {
        painter.drawText(QRect(area.left(), top, area.width(), lineHeight), horizontal | Qt::AlignVCenter,
                         line);
        top += lineHeight;
    }
}

#define TXP_MY_TEXT_FACTORY(name)                                                                            \
    MyText *MyText::name(const QString &text, const Overrides &overrides) {                                  \
        return new MyText(text, MyTextType::name, overrides);                                                \
    }
TXP_MY_TEXT_FACTORY(displayLarge)
TXP_MY_TEXT_FACTORY(displayMedium)
TXP_MY_TEXT_FACTORY(displaySmall)
TXP_MY_TEXT_FACTORY(headlineLarge)
TXP_MY_TEXT_FACTORY(headlineMedium)
TXP_MY_TEXT_FACTORY(headlineSmall)
TXP_MY_TEXT_FACTORY(titleLarge)
TXP_MY_TEXT_FACTORY(titleMedium)
TXP_MY_TEXT_FACTORY(titleSmall)
TXP_MY_TEXT_FACTORY(labelLarge)
TXP_MY_TEXT_FACTORY(labelMedium)
TXP_MY_TEXT_FACTORY(labelSmall)
TXP_MY_TEXT_FACTORY(bodyLarge)
TXP_MY_TEXT_FACTORY(bodyMedium)
TXP_MY_TEXT_FACTORY(bodySmall)
#undef TXP_MY_TEXT_FACTORY
