/*
 * Wraps a line-limited label and offers its whole text as tooltip and accessible name. A widget
 * from toolTip() has at most one width, set at creation, while one from flex() carries a map of
 * widths by screen type. showEvent() and the event filter apply that map to the top-level window's
 * current width.
 */
#include "ui/kit/feedback/ExpandableTextWidget.h"

#include "ui/kit/text/MyText.h"

#include <QEvent>
#include <QVBoxLayout>

ExpandableTextWidget::ExpandableTextWidget(const QString &text, int maxLines,
                                           const std::optional<TextStyle> &textStyle) {
    MyText::Overrides overrides;
    overrides.style = textStyle;
    overrides.maxLines = maxLines;
    m_label = new MyText(text, MyTextType::bodyMedium, overrides);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    setToolTip(text);
    setAccessibleName(text);
}

ExpandableTextWidget *ExpandableTextWidget::toolTip(const QString &text, int maxLines,
                                                    const std::optional<TextStyle> &textStyle,
                                                    std::optional<int> width) {
    auto *widget = new ExpandableTextWidget(text, maxLines, textStyle);
    if (width)
        widget->setFixedWidth(*width);
    return widget;
}

ExpandableTextWidget *ExpandableTextWidget::flex(const std::optional<QString> &spec, const QString &text) {
    auto *widget = new ExpandableTextWidget(text, 1, std::nullopt);
    // A filled map is what turns on window following; widgets from toolTip() leave it empty.
    widget->m_flex =
        spec ? MyScreenMedia::getFlexedDataFromString(*spec) : MyScreenMedia::getFilledMedia<int>({}, 1);
    return widget;
}

void ExpandableTextWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The final top-level window is known only once the widget is shown in place. Showing it again
    // in the same window changes nothing, while a new window takes over the filter from the old
    // one.
    if (!m_flex || m_watchedWindow == window())
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = window();
    m_watchedWindow->installEventFilter(this);
    followWindowWidth();
}

void ExpandableTextWidget::followWindowWidth() {
    const auto type = MyScreenMedia::getTypeFromWidth(window()->width());
    // A map value of 4 gives a width of 200 pixels.
    setFixedWidth(m_flex->at(type) * flexUnit);
}

bool ExpandableTextWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        followWindowWidth();
    return QWidget::eventFilter(watched, event);
}
