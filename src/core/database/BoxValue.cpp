/*
 * Checked access to the variant inside a BoxValue. Each accessor calls expect() before std::get,
 * so asking for the wrong kind raises a FormatException that names both kinds, not
 * std::bad_variant_access. The accessors for texts, bytes, lists and records return references
 * into the value, which must outlive them.
 */
#include "core/database/BoxValue.h"

#include "records/exceptions/FormatException.h"

QString BoxValue::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Bool:
        return QStringLiteral("a flag");
    case Kind::Int:
        return QStringLiteral("an integer");
    case Kind::Double:
        return QStringLiteral("a real");
    case Kind::String:
        return QStringLiteral("a text");
    case Kind::Bytes:
        return QStringLiteral("bytes");
    case Kind::List:
        return QStringLiteral("a list");
    case Kind::Record:
        return QStringLiteral("a record");
    }
    // Reached only when the number is none of the enumerators.
    return QStringLiteral("an unknown kind");
}

void BoxValue::expect(Kind wanted) const {
    // kind() is the variant's index, so the enumerators and the variant's alternatives must stay
    // in the same order: Int is 2, and so is qint64.
    if (kind() != wanted)
        throw FormatException(
            QStringLiteral("Expected %1 but found %2.").arg(kindName(wanted), kindName(kind())));
}

bool BoxValue::toBool() const {
    expect(Kind::Bool);
    return std::get<bool>(m_data);
}

qint64 BoxValue::toInt() const {
    expect(Kind::Int);
    return std::get<qint64>(m_data);
}

double BoxValue::toDouble() const {
    expect(Kind::Double);
    return std::get<double>(m_data);
}

const QString &BoxValue::toString() const {
    expect(Kind::String);
    return std::get<QString>(m_data);
}

const QByteArray &BoxValue::toBytes() const {
    expect(Kind::Bytes);
    return std::get<QByteArray>(m_data);
}

const BoxValue::List &BoxValue::toList() const {
    expect(Kind::List);
    return std::get<List>(m_data);
}

const BoxRecordValue &BoxValue::toRecord() const {
    expect(Kind::Record);
    return std::get<BoxRecordValue>(m_data);
}
