#pragma once

#include <QString>

#include <stdexcept>

// A request that ran out of one of its time-outs. Its text form is
// "TimeoutException: " followed by the client's message.
class TimeoutException : public std::runtime_error {
public:
    explicit TimeoutException(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}

    const QString &message() const { return m_message; }
    QString toString() const { return QStringLiteral("TimeoutException: ") + m_message; }

private:
    QString m_message;
};
