/*
 * Maps C++ types to and from box values at compile time. BoxWriter::writeTyped picks a BoxTraits
 * specialisation by static type and calls its write; on the way back boxValueAs,
 * BoxReader::readTyped and the BoxFields getters hand a decoded BoxValue to fromValue of the same
 * specialisation. Containers and optionals recurse into the traits of their element type, so
 * nested types need no code of their own. A value of the wrong kind ends in a FormatException and
 * is not converted.
 */
#pragma once

#include "core/database/BoxCodecRegistry.h"
#include "core/database/BoxReader.h"
#include "core/database/BoxValue.h"
#include "core/database/BoxWriter.h"
#include "records/exceptions/FormatException.h"

#include <QList>

#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

// How a C++ type is written as a box value and taken back from a decoded
// BoxValue. Class types without a specialisation are records: they are
// written by their registered codec and read back from a record value;
// enums are records too (a codec writing one byte, say).
template <class T, class Enable = void> struct BoxTraits {
    // Unsigned integers also end up here, because the integer specialisation below takes signed
    // types only; they fail to compile instead of being stored with a changed sign.
    static_assert(std::is_class_v<T> || std::is_enum_v<T>,
                  "Only class and enum types can be box records; this type has no box encoding.");

    // The std::any holds exactly T, which is what lets the writer find the codec by C++ type.
    static void write(BoxWriter &writer, const T &value) { writer.writeRecord(std::any(value)); }
    static T fromValue(const BoxValue &value) {
        const BoxRecordValue &record = value.toRecord();
        // The pointer form of any_cast gives null on another type instead of throwing
        // std::bad_any_cast, so a mismatch is reported as a FormatException like every other
        // decoding error here.
        if (const T *typed = std::any_cast<T>(&record.record))
            return *typed;
        throw FormatException(QStringLiteral("Expected a record of type %1 but found record type id %2.")
                                  .arg(BoxCodecRegistry::typeName(typeid(T)))
                                  .arg(record.typeId));
    }
};

// Passes the value through unchanged, so a QList<BoxValue> can hold elements of different kinds.
template <> struct BoxTraits<BoxValue, void> {
    static void write(BoxWriter &writer, const BoxValue &value) { writer.writeValue(value); }
    static BoxValue fromValue(const BoxValue &value) { return value; }
};

// bool is an integral type but not a signed one, so without this specialisation it would fall to
// the record template and be refused there.
template <> struct BoxTraits<bool, void> {
    static void write(BoxWriter &writer, bool value) { writer.writeBool(value); }
    static bool fromValue(const BoxValue &value) { return value.toBool(); }
};

template <class T> struct BoxTraits<T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>>> {
    static void write(BoxWriter &writer, T value) { writer.writeInt(static_cast<qint64>(value)); }
    static T fromValue(const BoxValue &value) {
        const qint64 number = value.toInt();
        // Integers are stored as 64 bits whatever their C++ width, so the range is checked before
        // narrowing: a stored 200 read as qint8 (-128 to 127) throws instead of becoming -56.
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
            throw FormatException(
                QStringLiteral("The integer %1 does not fit in %2 bytes.").arg(number).arg(sizeof(T)));
        return static_cast<T>(number);
    }
};

template <class T> struct BoxTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void write(BoxWriter &writer, T value) { writer.writeDouble(static_cast<double>(value)); }
    // Only the Double kind is accepted; a stored integer throws instead of being widened.
    static T fromValue(const BoxValue &value) { return static_cast<T>(value.toDouble()); }
};

template <> struct BoxTraits<QString, void> {
    static void write(BoxWriter &writer, const QString &value) { writer.writeString(value); }
    static QString fromValue(const BoxValue &value) { return value.toString(); }
};

template <> struct BoxTraits<QByteArray, void> {
    static void write(BoxWriter &writer, const QByteArray &value) { writer.writeBytes(value); }
    static QByteArray fromValue(const BoxValue &value) { return value.toBytes(); }
};

template <class U> struct BoxTraits<QList<U>, void> {
    static void write(BoxWriter &writer, const QList<U> &values) { writer.writeList(values); }
    // One element that doesn't convert makes the whole list throw, so a caller never gets a
    // shortened list. A null value throws too, while an empty list gives an empty result.
    static QList<U> fromValue(const BoxValue &value) {
        const BoxValue::List &items = value.toList();
        QList<U> result;
        result.reserve(static_cast<qsizetype>(items.size()));
        for (const BoxValue &item : items)
            result.append(BoxTraits<U>::fromValue(item));
        return result;
    }
};

template <class U> struct BoxTraits<std::vector<U>, void> {
    static void write(BoxWriter &writer, const std::vector<U> &values) { writer.writeList(values); }
    static std::vector<U> fromValue(const BoxValue &value) {
        const BoxValue::List &items = value.toList();
        std::vector<U> result;
        result.reserve(items.size());
        for (const BoxValue &item : items)
            result.push_back(BoxTraits<U>::fromValue(item));
        return result;
    }
};

template <class U> struct BoxTraits<std::optional<U>, void> {
    static void write(BoxWriter &writer, const std::optional<U> &value) {
        if (value)
            BoxTraits<U>::write(writer, *value);
        else
            writer.writeNull();
    }
    // Null is tested first because the traits of most element types would throw on it; a value of
    // another wrong kind still throws.
    static std::optional<U> fromValue(const BoxValue &value) {
        if (value.isNull())
            return std::nullopt;
        return BoxTraits<U>::fromValue(value);
    }
};

// Converts a decoded value to T; throws FormatException on another kind.
template <class T> T boxValueAs(const BoxValue &value) {
    return BoxTraits<T>::fromValue(value);
}

// The body needs the complete BoxTraits, so code that calls readTyped has to include this header.
template <class T> T BoxReader::readTyped() {
    return BoxTraits<T>::fromValue(readValue());
}

template <class T> T BoxFields::get(quint8 number) const {
    // The lookup stands outside the try block, so only conversion errors pass through
    // rethrowForField, which must not return because nothing follows it.
    const BoxValue &field = value(number);
    try {
        return BoxTraits<T>::fromValue(field);
    } catch (const FormatException &) {
        rethrowForField(number);
    }
}

template <class T> std::optional<T> BoxFields::getOptional(quint8 number) const {
    auto it = m_fields.find(number);
    // A field that is missing and one stored as null give the same answer. A field present with
    // the wrong kind is still an error.
    if (it == m_fields.end() || it->second.isNull())
        return std::nullopt;
    try {
        return BoxTraits<T>::fromValue(it->second);
    } catch (const FormatException &) {
        rethrowForField(number);
    }
}
