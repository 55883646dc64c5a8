#pragma once

#include "core/log/ConsoleLogger.h"

#include <QCoroTask>
#include <QString>

#include <memory>

// The one way to start a task that nobody awaits (a button's action, a box
// emptied at sign-out). The task runs to its end on its own; whatever it
// throws is logged as an error line "<what> failed: <reason>" instead of
// vanishing with the dropped task. Without a logger, the registry's logger
// takes the line (standard error while the registry has none).
//
// A task that touches an object after an await must still check that the
// object lives (a QPointer) itself: starting it detached keeps nothing alive.
void startDetached(QCoro::Task<void> task, QString what);
void startDetached(QCoro::Task<void> task, std::shared_ptr<ConsoleLogger> logger, QString what);

namespace detached_detail {
template <class T> QCoro::Task<void> dropValue(QCoro::Task<T> task) {
    co_await std::move(task);
}
} // namespace detached_detail

// A task with a value nobody reads.
template <class T> void startDetached(QCoro::Task<T> task, QString what) {
    startDetached(detached_detail::dropValue(std::move(task)), std::move(what));
}
