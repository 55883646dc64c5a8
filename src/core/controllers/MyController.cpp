#include "core/controllers/MyController.h"

#include "core/network/http/CancelToken.h"
#include "core/settings/ThemeCustomizer.h"

MyController::MyController(QObject *parent)
    : QObject(parent)
    , m_requests(std::make_shared<CancelToken>()) {
    // Removed in the destructor, so the listener never outlives `this`.
    m_themeListener = ThemeCustomizer::addListener(
        [this](const ThemeCustomizer &oldSettings, const ThemeCustomizer &newSettings) {
            if (themeOrLanguageChanged(oldSettings, newSettings))
                refresh();
        });
    // Cancelled from QObject's destructor, once every QPointer to this
    // controller reads null: an aborted request resumes its coroutines at
    // once, and each of them must see the controller gone. (From this
    // class's own destructor they would still see it, half destroyed.) A
    // token that no request holds any more is gone by then, and with it
    // this connection: there is nothing left to cancel. Otherwise it is held
    // while it cancels, since the requests that end drop their hold on it.
    const std::weak_ptr<CancelToken> token = m_requests;
    connect(this, &QObject::destroyed, m_requests.get(), [token] {
        if (const auto held = token.lock())
            held->cancelSparingSentWrites();
    });
}

MyController::~MyController() {
    ThemeCustomizer::removeListener(m_themeListener);
    // Its parts (a search it owns) go before its requests are cancelled, so
    // that no part resumes to a failed request and reports it to a
    // controller that is half destroyed.
    qDeleteAll(findChildren<QObject *>(Qt::FindDirectChildrenOnly));
}

void MyController::refresh(const QStringList &tags) {
    Q_EMIT refreshed(tags);
}

bool MyController::themeOrLanguageChanged(const ThemeCustomizer &oldSettings,
                                          const ThemeCustomizer &newSettings) {
    return oldSettings.theme != newSettings.theme ||
           oldSettings.currentLanguage.languageName != newSettings.currentLanguage.languageName;
}
