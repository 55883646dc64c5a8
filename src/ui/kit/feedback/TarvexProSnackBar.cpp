/*
 * Turns a message with its colours and duration into a SnackBarView on the context's top-level
 * window. The factories differ only in the colours, text and duration they fill in;
 * displaySnackBar() then dismisses earlier views, creates the new one, places it, shows it and
 * starts its timer. Messages from SnackBarService take the same path once installAsSink() has
 * registered a window.
 */
#include "ui/kit/feedback/TarvexProSnackBar.h"

#include "ui/kit/feedback/SnackBarView.h"
#include "ui/kit/theme/AdminTheme.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {
const QColor successGreen = QColor::fromRgba(0xFF4CAF50);
constexpr int narrowWindow = 600;
constexpr int narrowRightMargin = 20;
constexpr int wideStripMinimum = 300;
} // namespace

TarvexProSnackBar::TarvexProSnackBar(QWidget *context_, const QString &message_, int durationInSec_,
                                     const QColor &background, const QColor &text)
    : context(context_)
    , message(message_)
    , durationInSec(durationInSec_)
    , snackBarBgColor(background)
    , textColor(text) {}

TarvexProSnackBar::TarvexProSnackBar(QWidget *context_, const QString &message_)
    : TarvexProSnackBar(context_, message_, defaultDurationInSec, successGreen, Qt::black) {}

TarvexProSnackBar TarvexProSnackBar::error(QWidget *context, const QString &message, int durationInSec) {
    return TarvexProSnackBar(context, message, durationInSec, AdminTheme::content().danger, Qt::white);
}

TarvexProSnackBar TarvexProSnackBar::info(QWidget *context) {
    return TarvexProSnackBar(context, SnackBarService::sessionExpiry, defaultDurationInSec,
                             AdminTheme::content().primary, Qt::black);
}

TarvexProSnackBar TarvexProSnackBar::fromMessage(QWidget *context, const SnackBarService::Message &message) {
    switch (message.kind) {
    case SnackBarService::Kind::error:
        return error(context, message.text, message.durationInSec);
    case SnackBarService::Kind::information: {
        // info() supplies the colours; its fixed session text and default duration are replaced by
        // those of the message.
        auto bar = info(context);
        bar.message = message.text;
        bar.durationInSec = message.durationInSec;
        return bar;
    }
    case SnackBarService::Kind::success:
        break;
    }
    auto bar = TarvexProSnackBar(context, message.text);
    bar.durationInSec = message.durationInSec;
    return bar;
}

void TarvexProSnackBar::installAsSink(QWidget *window) {
    // The sink can outlive the window, so it holds a QPointer, which turns null when the window is
    // destroyed; messages are then dropped.
    SnackBarService::setSink([window = QPointer<QWidget>(window)](const SnackBarService::Message &message) {
        if (window)
            fromMessage(window, message).displaySnackBar();
    });
}

// Examples: 599 gives 20, 800 gives 400 because 0.3 * 800 = 240 is under 300, and 1200 gives 840
// because 360 is not.
int TarvexProSnackBar::rightMargin(int windowWidth) {
    if (windowWidth < narrowWindow)
        return narrowRightMargin;
    if (0.3 * windowWidth >= wideStripMinimum)
        return int(0.7 * windowWidth);
    return int(0.5 * windowWidth);
}

SnackBarView *TarvexProSnackBar::current(QWidget *context) {
    if (!context)
        return nullptr;
    // Views are created with the window as their parent, so direct children are enough. A
    // dismissed view remains a child until the event loop deletes it, hence the visibility check.
    for (auto *view : context->window()->findChildren<SnackBarView *>(Qt::FindDirectChildrenOnly)) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

SnackBarView *TarvexProSnackBar::displaySnackBar(QWidget *context_) const {
    if (!context_)
        return nullptr;
    QWidget *window = context_->window();
    for (auto *shown : window->findChildren<SnackBarView *>(Qt::FindDirectChildrenOnly))
        shown->dismiss();

    // A focused text input loses the keyboard focus when a message appears; other focused widgets
    // keep it.
    if (QWidget *focused = QApplication::focusWidget();
        focused && (qobject_cast<QLineEdit *>(focused) || qobject_cast<QTextEdit *>(focused) ||
                    qobject_cast<QPlainTextEdit *>(focused)))
        focused->clearFocus();

    // The view counts in milliseconds: 4 seconds become 4000.
    auto *view = new SnackBarView(window, message, durationInSec * 1000, snackBarBgColor, textColor);
    // Placing before showing gives the strip its final geometry from the first frame. The timer
    // has to be started here, as the view never does it.
    view->place();
    view->show();
    view->dismissTimer()->start();
    // Sent after the view is shown; screen readers get the message as the accessible name of the
    // view.
    QAccessibleEvent alert(view, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    return view;
}
