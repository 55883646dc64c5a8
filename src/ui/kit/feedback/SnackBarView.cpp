/*
 * Builds a message strip as a child of a window, keeps it at the window's bottom edge and removes
 * it again. The constructor only prepares: the caller then calls place(), shows the view and
 * starts the timer. Timeout, the close button and an upward swipe all end in dismiss(). An event
 * filter on the window calls place() again on each resize, and a small accessibility class hands
 * the message to screen readers.
 */
#include "ui/kit/feedback/SnackBarView.h"

#include "core/services/Translator.h"
#include "ui/kit/KitIcons.h"
#include "ui/kit/LanguageFollower.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"
#include "ui/kit/text/MyText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int swipeDistance = 20;
constexpr int closeIconSize = 16;
constexpr QMargins innerSpacing{16, 6, 6, 6};

// Screen readers announce the snack bar as an alert carrying its message.
class SnackBarAccessible : public QAccessibleWidget {
public:
    explicit SnackBarAccessible(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<SnackBarView *>(widget())->message();
        return QAccessibleWidget::text(kind);
    }
};

// Qt offers objects of many classes to an installed factory; returning nullptr leaves the rest to
// other factories. The class name check is also what makes the downcast to SnackBarView in text()
// valid.
QAccessibleInterface *snackBarFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("SnackBarView") && object && object->isWidgetType())
        return new SnackBarAccessible(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

SnackBarView::SnackBarView(QWidget *window, const QString &message, int durationMs, const QColor &background,
                           const QColor &textColor)
    : QFrame(window)
    , m_message(message)
    , m_background(background)
    , m_textColor(textColor)
    , m_timer(new QTimer(this)) {
    // A function-local static runs the lambda once, with the first snack bar, so later ones don't
    // install the factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(snackBarFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("SnackBarView"));
    setAttribute(Qt::WA_DeleteOnClose);

    MyText::Overrides overrides;
    overrides.color = textColor;
    auto *text = new MyText(message, MyTextType::bodyMedium, overrides);
    text->setWordWrap(true);
    m_close = new QToolButton;
    m_close->setIcon(KitIcons::icon(KitIcons::Kind::close, textColor, closeIconSize));
    LanguageFollower::follow(m_close, [close = m_close] {
        close->setAccessibleName(Translator::translate(QStringLiteral("close")));
    });
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 6px; }"));
    connect(m_close, &QToolButton::clicked, this, &SnackBarView::dismiss);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(innerSpacing);
    // The stretch gives the message all the spare width, while the button keeps its own size in
    // the top corner when the text wraps.
    layout->addWidget(text, 1);
    layout->addWidget(m_close, 0, Qt::AlignTop);

    // The timer is set up but not started, so the duration counts from when the caller shows the
    // strip.
    m_timer->setSingleShot(true);
    m_timer->setInterval(durationMs);
    connect(m_timer, &QTimer::timeout, this, &SnackBarView::dismiss);
    window->installEventFilter(this);
}

int SnackBarView::durationMs() const {
    return m_timer->interval();
}

// Hiding comes first so that a search for visible snack bars skips this one while its deletion
// waits for the event loop. Deletion is deferred because this runs inside signals and mouse events
// of the view and its button.
void SnackBarView::dismiss() {
    m_timer->stop();
    hide();
    Q_EMIT dismissed();
    deleteLater();
}

void SnackBarView::place() {
    const QWidget *window = parentWidget();
    const int windowWidth = window->width();
    // In a window 800 wide the right margin is 400, so the strip gets 800 - 20 - 400 = 380. Below
    // 40 the difference is negative and becomes 0.
    const int width = qMax(0, windowWidth - leftMargin - TarvexProSnackBar::rightMargin(windowWidth));
    // The message wraps, so the height can only be known once the width is.
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
    // The margins are absolute: right-to-left windows keep the strip at the left too.
    setGeometry(leftMargin, window->height() - bottomMargin - height, width, height);
    raise();
}

bool SnackBarView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, event);
}

void SnackBarView::mousePressEvent(QMouseEvent *event) {
    m_pressAt = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void SnackBarView::mouseReleaseEvent(QMouseEvent *event) {
    // Only upward movement counts: a press at y 40 released at y 15 gives 25 and dismisses,
    // exactly 20 does not, and a downward drag is negative. The view still exists for the base
    // call below, as dismiss() only schedules the deletion.
    if (m_pressAt.y() - event->position().toPoint().y() > swipeDistance)
        dismiss();
    QFrame::mouseReleaseEvent(event);
}

void SnackBarView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}
