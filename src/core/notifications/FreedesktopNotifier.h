#pragma once

#include "core/notifications/DesktopNotifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

// Notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus). Every call is
// asynchronous with a short time-out, so a missing or hung service costs
// the interface thread nothing; its error answer is dropped.
class FreedesktopNotifier : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
    static constexpr int kCallTimeoutMs = 2000;

    // appName and desktopEntry name the program to the notification area
    // (the desktop entry gives it the program's icon).
    FreedesktopNotifier(QString appName, QString desktopEntry,
                        QDBusConnection connection = QDBusConnection::sessionBus(),
                        QObject *parent = nullptr);

    void notify(DesktopNotification notification) override;

    // Notifications sent and not yet closed; those a service never answered
    // are not counted.
    int openCount() const { return int(m_open.size()); }

Q_SIGNALS:
    // The service's answer to one notification arrived: shown, or refused
    // (no service, an error, the time-out). Nothing is sent without a bus.
    void answered(bool shown);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onClosed(uint id, uint reason);

private:
    QString m_appName;
    QString m_desktopEntry;
    QDBusConnection m_connection;
    QHash<uint, std::function<void(const QString &)>> m_open;
};
