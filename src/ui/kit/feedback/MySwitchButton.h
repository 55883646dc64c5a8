#pragma once

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class MyCircleLoader;
class SwitchTrack;

// An activation switch that runs an asynchronous action with the new value
// and shows a small loader while the action runs. It never keeps the new
// value itself: the owner sets the value it wants shown (setValue). A
// not-allowed switch is drawn at half opacity and only reports "Not allowed".
class MySwitchButton : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<QCoro::Task<void>(bool newValue)>;

    static constexpr int loaderSize = 15;
    static constexpr int loaderSpacing = 18;
    static inline const QString notAllowedMessage = QStringLiteral("Not allowed");

    MySwitchButton(Action action, std::optional<bool> value, qreal scale = 1, bool notAllowed = false,
                   QWidget *parent = nullptr);

    bool value() const { return m_value; }
    void setValue(std::optional<bool> value);
    bool isBusy() const { return m_busy; }
    bool isNotAllowed() const { return m_notAllowed; }
    void setNotAllowed(bool notAllowed);
    // The name a screen reader gives the switch (its visible label or purpose).
    void setSwitchName(const QString &name);
    SwitchTrack *track() const { return m_track; }

    // What a click or the space key does: turn the switch to the other value.
    void turn();

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    QCoro::Task<void> runAction(bool newValue);
    void setBusy(bool busy);

    Action m_action;
    bool m_value = false;
    bool m_notAllowed = false;
    bool m_busy = false;
    SwitchTrack *m_track = nullptr;
    MyCircleLoader *m_loader = nullptr;
};
