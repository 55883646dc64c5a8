#pragma once

#include <QString>

#include <stdexcept>

// The one error of the HTTP layer: a message fit to show to the administrator.
class AppException : public std::runtime_error {
public:
    explicit AppException(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}

    const QString &message() const { return m_message; }
    QString toString() const { return m_message; }

private:
    QString m_message;
};
