#pragma once

#include "core/log/ConsoleLogger.h"

#include <QStringList>

#include <memory>

// Collects the lines of a console logger for the lifetime of the capture.
class LogCapture {
public:
    explicit LogCapture(std::shared_ptr<ConsoleLogger> logger)
        : m_logger(std::move(logger)) {
        m_logger->setSink([this](const QString &line) { m_lines.append(line); });
    }
    ~LogCapture() {
        m_logger->setSink([](const QString &) {});
    }

    const QStringList &lines() const { return m_lines; }
    QString all() const { return m_lines.join(u'\n'); }
    bool contains(const QString &text) const { return all().contains(text); }

private:
    std::shared_ptr<ConsoleLogger> m_logger;
    QStringList m_lines;
};
