#pragma once

#include <QString>

#include <stdexcept>

// An error of the box store itself: it cannot be prepared, a box is open in
// the other mode, a record type has no codec, or SQLite reports a failure.
class BoxStoreException : public std::runtime_error {
public:
    explicit BoxStoreException(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message) {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};
