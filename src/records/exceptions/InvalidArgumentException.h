#pragma once

#include <QString>

#include <stdexcept>

// A value outside the ones an operation accepts, such as an unknown name of
// an enumeration in an answer. Its text form is "Invalid argument: " followed
// by the message; what() gives the text form.
class InvalidArgumentException : public std::invalid_argument {
public:
    explicit InvalidArgumentException(const QString &message)
        : std::invalid_argument((QStringLiteral("Invalid argument: ") + message).toStdString())
        , m_message(message) {}

    const QString &message() const { return m_message; }
    QString toString() const { return QStringLiteral("Invalid argument: ") + m_message; }

private:
    QString m_message;
};
