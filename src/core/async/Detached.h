#pragma once

#include "core/failures/Result.h"
#include "core/log/ConsoleLogger.h"

#include <QCoroTask>

#include <memory>

// Lets a task run to its end without anyone awaiting it; a failure is logged
// instead of vanishing.
inline QCoro::Task<void> runLogged(QCoro::Task<void> task, std::shared_ptr<ConsoleLogger> logger, QString what) {
    try {
        co_await std::move(task);
    } catch (...) {
        if (logger)
            logger->log(LogType::error, what + QStringLiteral(" failed: ") + errorText(std::current_exception()));
    }
}

inline void startDetached(QCoro::Task<void> task, std::shared_ptr<ConsoleLogger> logger, QString what) {
    [[maybe_unused]] auto running = runLogged(std::move(task), std::move(logger), std::move(what));
}
