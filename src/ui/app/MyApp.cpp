#include "ui/app/MyApp.h"

#include "core/config/helpers/ActivitySessionHelper.h"
#include "core/controllers/ControllerRegistry.h"
#include "core/navigation/NavigationService.h"
#include "core/navigation/Routes.h"
#include "core/services/SnackBarService.h"
#include "ui/app/ReadingOrder.h"
#include "ui/frame/PageStackView.h"
#include "ui/frame/Pages.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"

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
    m_navigation->open(QString::fromLatin1(Routes::dashboard));
    m_pages = new PageStackView(m_navigation, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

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
