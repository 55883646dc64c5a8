#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

// Text forms of records for logs: the record's name, "(", each field as
// "name: value" separated by ", ", then ")". Absent values print as "null",
// lists as "[a, b]", reals always with a fraction or exponent ("1.0").
namespace TextForm {

QString record(const char *name, std::initializer_list<std::pair<const char *, QString>> fields);

inline QString text(const QString &value) {
    return value;
}
QString text(const std::optional<QString> &value);
QString flag(bool value);
QString flag(const std::optional<bool> &value);
QString integer(qint64 value);
QString real(double value);
// ISO-8601 with milliseconds.
QString dateTime(const QDateTime &value);
QString dateTime(const std::optional<QDateTime> &value);
QString list(const QStringList &values);

template <class T> QString of(const T &value) {
    return value.toString();
}
template <class T> QString of(const std::shared_ptr<T> &value) {
    return value ? value->toString() : QStringLiteral("null");
}
template <class T> QString of(const std::optional<T> &value) {
    return value ? value->toString() : QStringLiteral("null");
}

template <class T> QString list(const QList<T> &values) {
    QStringList texts;
    texts.reserve(values.size());
    for (const T &value : values)
        texts.append(of(value));
    return list(texts);
}

} // namespace TextForm
