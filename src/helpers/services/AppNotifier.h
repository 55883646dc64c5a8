#pragma once

#include <QObject>

// Created once at start-up; when it notifies, the application frame rebuilds
// with the current theme and language.
class AppNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void notifyListeners() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};
