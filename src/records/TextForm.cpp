#include "records/TextForm.h"

#include <QLocale>

#include <cmath>

namespace TextForm {

QString record(const char *name, std::initializer_list<std::pair<const char *, QString>> fields) {
    QString result = QString::fromUtf8(name) + QLatin1Char('(');
    bool first = true;
    for (const auto &[field, value] : fields) {
        if (!first)
            result += QLatin1String(", ");
        first = false;
        result += QString::fromUtf8(field) + QLatin1String(": ") + value;
    }
    return result + QLatin1Char(')');
}

QString text(const std::optional<QString> &value) {
    return value ? *value : QStringLiteral("null");
}

QString flag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString flag(const std::optional<bool> &value) {
    return value ? flag(*value) : QStringLiteral("null");
}

QString integer(qint64 value) {
    return QString::number(value);
}

QString real(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Whole numbers below 1e21 are written out in full with ".0", so a real
    // never reads like an integer.
    if (value == std::trunc(value) && std::fabs(value) < 1e21)
        return QString::number(value, 'f', 0) + QLatin1String(".0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString dateTime(const QDateTime &value) {
    return value.toString(Qt::ISODateWithMs);
}

QString dateTime(const std::optional<QDateTime> &value) {
    return value ? dateTime(*value) : QStringLiteral("null");
}

QString list(const QStringList &values) {
    return QLatin1Char('[') + values.join(QLatin1String(", ")) + QLatin1Char(']');
}

} // namespace TextForm
