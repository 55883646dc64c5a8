#include "core/notifications/FreedesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

FreedesktopNotifier::FreedesktopNotifier(QString appName, QString desktopEntry, QDBusConnection connection,
                                         QObject *parent)
    : QObject(parent)
    , m_appName(std::move(appName))
    , m_desktopEntry(std::move(desktopEntry))
    , m_connection(std::move(connection)) {
    if (!m_connection.isConnected())
        return;
    // No sender named: naming the service would make Qt look its owner up
    // with a blocking call, and a service started later would be missed.
    // The ids of our own notifications tell ours apart.
    m_connection.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                         SLOT(onActionInvoked(uint, QString)));
    m_connection.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                         SLOT(onClosed(uint, uint)));
}

void FreedesktopNotifier::notify(DesktopNotification notification) {
    if (!m_connection.isConnected())
        return;
    QStringList actions;
    for (const auto &[key, label] : std::as_const(notification.actions))
        actions << key << label;
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), m_desktopEntry);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout (-1: the server's)
    call << m_appName << uint(0) << m_desktopEntry << notification.summary << notification.body << actions
         << hints << int(-1);
    // Not auto-starting a service: a desktop without one must not wait for
    // an activation that never comes.
    call.setAutoStartService(false);
    auto *watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, onAction = std::move(notification.onAction)](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (!reply.isError() && onAction)
                    m_open.insert(reply.value(), onAction);
                Q_EMIT answered(!reply.isError());
            });
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString &actionKey) {
    const auto it = m_open.constFind(id);
    if (it == m_open.constEnd())
        return;
    // A copy: the action may close the notification, which erases the entry.
    const auto onAction = *it;
    onAction(actionKey);
}

void FreedesktopNotifier::onClosed(uint id, uint reason) {
    Q_UNUSED(reason);
    m_open.remove(id);
}
