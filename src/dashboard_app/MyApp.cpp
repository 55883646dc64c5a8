/*
 * Builds the main window: it registers the pages, publishes the navigator, opens the dashboard
 * route and lays the page stack over the whole window. It also hands the session helper two
 * callbacks, one that opens the login route and one that shows a message. The destructor takes
 * these back along with the snack bar sink, then clears the controllers.
 */
#include "dashboard_app/MyApp.h"

#include "config/helpers/ActivitySessionHelper.h"
#include "controllers/ControllerRegistry.h"
#include "core/routes/Routes.h"
#include "dashboard_app/PageStackView.h"
#include "dashboard_app/Pages.h"
#include "dashboard_app/ReadingOrder.h"
#include "helpers/services/NavigationService.h"
#include "helpers/services/SnackBarService.h"
#include "widgets/feedback/TarvexProSnackBar.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr QSize kStartSize(1280, 800);
}

MyApp::MyApp(QWidget *parent)
    : QWidget(parent)
    , m_navigation(new NavigationService(this)) {
    setWindowTitle(QString());
    new ReadingOrder(this);
    resize(kStartSize);
    registerPages();
    NavigationService::setNavigatorKey(m_navigation);
    TarvexProSnackBar::installAsSink(this);
    // Opened after the pages are registered and before the stack view is built on the same
    // navigator.
    m_navigation->open(QString::fromLatin1(Routes::dashboard));
    m_pages = new PageStackView(m_navigation, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    // The callbacks are kept outside the window, so they hold a guarded pointer, which turns null
    // once the window is destroyed.
    const QPointer<MyApp> window(this);
    ActivitySessionHelper::setScreen({
        [window] {
            if (window)
                window->m_navigation->open(QString::fromLatin1(Routes::login));
        },
        [](const QString &message) { SnackBarService::showInformation(message); },
    });
}

MyApp::~MyApp() {
    ActivitySessionHelper::setScreen({});
    SnackBarService::setSink({});
    // Every controller serves a page of this window; the window-wide ones (the
    // downloads) would otherwise outlive it, holding the store open to the end.
    ControllerRegistry::instance().clear();
}
