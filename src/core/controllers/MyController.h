#pragma once

#include "core/config/di/ServiceLocator.h"
#include "core/network/http/RequestScope.h"

#include <QObject>
#include <QStringList>

#include <memory>

class CancelToken;
class ThemeCustomizer;

// The base of every screen controller. A view binds each section to a tag
// (or to untagged refreshes) and rebuilds only that section when the
// controller refreshes. Every controller rebuilds its untagged sections when
// the theme mode or the language changes.
//
// Every request of the repositories that a controller takes through
// ownRepository() belongs to it: when the controller is destroyed (its page
// left the stack, a replace-all, log out, the window closed) its requests
// still in flight are aborted, their retry waits dropped, and nothing new is
// sent for it. Their coroutines then finish with a Failure that nobody
// shows, since the controller's QPointers are already null by then. A save
// already on the wire is the exception: it finishes, so that the records
// the pages share hold what the server took (CancelToken).
class MyController : public QObject {
    Q_OBJECT
public:
    explicit MyController(QObject *parent = nullptr);
    ~MyController() override;

    // No tags: an untagged refresh.
    void refresh(const QStringList &tags = {});

    // What the theme listener reacts to: a different theme mode or language name.
    static bool themeOrLanguageChanged(const ThemeCustomizer &oldSettings,
                                       const ThemeCustomizer &newSettings);

Q_SIGNALS:
    void refreshed(const QStringList &tags);

protected:
    // `given` when there is one (a test's own), else a fresh repository from
    // the service registry whose requests belong to this controller.
    template <class Repository>
    std::shared_ptr<Repository> ownRepository(std::shared_ptr<Repository> given = nullptr) const {
        if (given)
            return given;
        const RequestScope::Binding owned(m_requests);
        return serviceLocator().get<Repository>();
    }

private:
    int m_themeListener = 0;
    std::shared_ptr<CancelToken> m_requests;
};
