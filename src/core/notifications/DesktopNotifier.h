#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

// One message for the desktop's notification area.
struct DesktopNotification {
    QString summary;
    QString body;
    // (key, label) pairs, shown as buttons; the key "default" is the click on
    // the notification itself and has no button.
    QList<std::pair<QString, QString>> actions;
    // Told the key of the action the user chose.
    std::function<void(const QString &actionKey)> onAction;
};

// Sends notifications to the desktop. Sending never blocks and never fails
// for the caller: a desktop without a notification service shows nothing.
class DesktopNotifier {
public:
    static inline const QString kDefaultAction = QStringLiteral("default");

    virtual ~DesktopNotifier() = default;
    virtual void notify(DesktopNotification notification) = 0;
};
