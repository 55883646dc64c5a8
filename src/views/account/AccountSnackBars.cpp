/*
 * Turns each outcome the account controller reports into a snack bar, styled by its error flag.
 */
#include "views/account/AccountSnackBars.h"

#include "controllers/account/CompleteAccDataController.h"
#include "widgets/feedback/TarvexProSnackBar.h"

#include <QPointer>
#include <QWidget>

void showAccountSnackBars(CompleteAccDataController *controller, QWidget *page) {
    // The page is the connection's context object, so destroying it ends the connection before the
    // captured pointer can dangle.
    QObject::connect(controller, &CompleteAccDataController::snackBarRequested, page,
                     [page](const QString &message, bool error) {
                         if (error)
                             TarvexProSnackBar::error(page, message).displaySnackBar();
                         else
                             TarvexProSnackBar(page, message).displaySnackBar();
                     });
}
