#pragma once

#include <QString>

#include <stdexcept>

// An answer or a stored value that does not have the expected shape.
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}

    const QString &message() const { return m_message; }
    QString toString() const { return QStringLiteral("FormatException: ") + m_message; }

private:
    QString m_message;
};
