/*
 * Connects a switch to an asynchronous action and shows a loader in its place meanwhile. A click
 * on the track reaches turn, which ignores it when busy, reports an error when not allowed, and
 * otherwise starts runAction detached. runAction brackets the awaited action with setBusy, and
 * m_value changes only through setValue.
 */
#include "ui/kit/feedback/MySwitchButton.h"

#include "core/async/Detached.h"
#include "ui/kit/feedback/MyCircleLoader.h"
#include "ui/kit/feedback/SwitchTrack.h"
#include "ui/kit/feedback/TarvexProSnackBar.h"

#include <QHBoxLayout>
#include <QPointer>

MySwitchButton::MySwitchButton(Action action, std::optional<bool> value, qreal scale, bool notAllowed,
                               QWidget *parent)
    : QWidget(parent)
    , m_action(std::move(action))
    , m_track(new SwitchTrack(scale))
    , m_loader(new MyCircleLoader(loaderSize)) {
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_track);
    // The box carries the side margins, so hiding it frees their space too; with the loader it is
    // 18 + 15 + 18 = 51 wide.
    auto *loaderBox = new QWidget;
    auto *loaderLayout = new QHBoxLayout(loaderBox);
    loaderLayout->setContentsMargins(loaderSpacing, 0, loaderSpacing, 0);
    loaderLayout->addWidget(m_loader);
    layout->addWidget(loaderBox);
    loaderBox->hide();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_track, &QAbstractButton::clicked, this, &MySwitchButton::turn);
    setValue(value);
    setNotAllowed(notAllowed);
}

void MySwitchButton::setValue(std::optional<bool> value) {
    // An absent value counts as off.
    m_value = value.value_or(false);
    // setChecked does not emit clicked, so setting the value from code does not run the action.
    m_track->setChecked(m_value);
}

void MySwitchButton::setNotAllowed(bool notAllowed) {
    m_notAllowed = notAllowed;
    m_track->setDimmed(notAllowed);
}

void MySwitchButton::setSwitchName(const QString &name) {
    m_track->setAccessibleName(name);
}

void MySwitchButton::setBusy(bool busy) {
    if (m_busy == busy)
        return;
    m_busy = busy;
    m_track->setVisible(!busy);
    m_loader->parentWidget()->setVisible(busy);
    Q_EMIT busyChanged(busy);
}

void MySwitchButton::turn() {
    if (m_busy)
        return;
    if (m_notAllowed) {
        TarvexProSnackBar::error(this, notAllowedMessage).displaySnackBar();
        return;
    }
    startDetached(runAction(!m_value), QStringLiteral("Switching ") + accessibleName());
}

QCoro::Task<void> MySwitchButton::runAction(bool newValue) {
    // The coroutine can outlive the widget, so self is tested after the wait before any member is
    // touched.
    const QPointer<MySwitchButton> self(this);
    setBusy(true);
    // The owner may rebuild and delete the switch while the action runs.
    const Action action = m_action;
    // The local copy lives in the coroutine frame, which keeps the callable and its captures alive
    // until the action ends.
    if (action)
        co_await action(newValue);
    if (self)
        setBusy(false);
}
