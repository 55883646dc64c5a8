/*
 * Builds the manager on the first call as a child of the application object; the QPointer becomes
 * null when that parent deletes it, so no dangling pointer stays behind.
 */
#include "core/network/http/NetworkAccess.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

QNetworkAccessManager &NetworkAccess::manager() {
    static QPointer<QNetworkAccessManager> instance;
    if (!instance) {
        instance = new QNetworkAccessManager(QCoreApplication::instance());
        instance->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        instance->setStrictTransportSecurityEnabled(true);
    }
    return *instance;
}
