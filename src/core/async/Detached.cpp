#include "core/async/Detached.h"

#include "core/config/di/ServiceLocator.h"
#include "core/failures/Result.h"

namespace {

std::shared_ptr<ConsoleLogger> registryLogger() {
    if (serviceLocator().isRegistered<ConsoleLogger>())
        return serviceLocator().get<ConsoleLogger>();
    static const auto standardError = std::make_shared<ConsoleLogger>();
    return standardError;
}

// The logger is looked up only when something failed: a task started before
// the registry is filled logs through it once it is.
QCoro::Task<void> runLogged(QCoro::Task<void> task, std::shared_ptr<ConsoleLogger> logger, QString what) {
    try {
        co_await std::move(task);
    } catch (...) {
        const QString line = what + QStringLiteral(" failed: ") + errorText(std::current_exception());
        const auto target = logger ? logger : registryLogger();
        target->log(LogType::error, line);
    }
}

} // namespace

void startDetached(QCoro::Task<void> task, QString what) {
    startDetached(std::move(task), nullptr, std::move(what));
}

void startDetached(QCoro::Task<void> task, std::shared_ptr<ConsoleLogger> logger, QString what) {
    // The returned task is dropped on purpose: the frame finishes on its own.
    [[maybe_unused]] auto running = runLogged(std::move(task), std::move(logger), std::move(what));
}
