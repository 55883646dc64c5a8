#pragma once

#include "core/services/SnackBarService.h"

#include <QColor>
#include <QString>

class QWidget;
class SnackBarView;

// The one way to report an outcome: a message floating at the bottom of the
// window. Showing one removes whatever snack bar the window shows.
class TarvexProSnackBar {
public:
    static constexpr int defaultDurationInSec = SnackBarService::defaultDurationInSec;

    // A success message: green, black text, 4 seconds.
    TarvexProSnackBar(QWidget *context, const QString &message);
    // An error message in the theme's error colour with white text.
    static TarvexProSnackBar error(QWidget *context, const QString &message,
                                   int durationInSec = defaultDurationInSec);
    // "session_expiry" in the primary colour with black text.
    static TarvexProSnackBar info(QWidget *context);
    // The snack bar of a message that a controller sent through the service.
    static TarvexProSnackBar fromMessage(QWidget *context, const SnackBarService::Message &message);
    // Makes the service show its messages in the window of the given widget
    // (nothing once that window is gone).
    static void installAsSink(QWidget *window);

    QWidget *context = nullptr;
    QString message;
    int durationInSec = defaultDurationInSec;
    QColor snackBarBgColor;
    QColor textColor;

    // Shows it in the window of the given context and returns the shown view.
    SnackBarView *displaySnackBar(QWidget *context) const;
    SnackBarView *displaySnackBar() const { return displaySnackBar(context); }

    // The snack bar the window shows, if any.
    static SnackBarView *current(QWidget *context);
    // The right margin for a window of this width: 20 below 600; else 0.7 W
    // when 0.3 W is at least 300, otherwise 0.5 W.
    static int rightMargin(int windowWidth);

private:
    TarvexProSnackBar(QWidget *context, const QString &message, int durationInSec, const QColor &background,
                      const QColor &text);
};
