/*
 * Forwards messages to a shared ConsoleLogger at debug level unless told otherwise; the logger
 * must not be null, since console() dereferences it.
 */
#pragma once

#include "core/log/ConsoleLogger.h"

#include <memory>

// The log module: writes messages through the console logger.
class Log {
public:
    explicit Log(std::shared_ptr<ConsoleLogger> logger)
        : m_logger(std::move(logger)) {}
    virtual ~Log() = default;

    void console(const QString &message, LogType type = LogType::debug) const {
        m_logger->log(type, message);
    }
    const std::shared_ptr<ConsoleLogger> &logger() const { return m_logger; }

private:
    std::shared_ptr<ConsoleLogger> m_logger;
};
