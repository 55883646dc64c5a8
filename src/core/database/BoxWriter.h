#pragma once

#include "core/database/BoxValue.h"

#include <QByteArray>
#include <QString>

#include <any>

class BoxCodecRegistry;
template <class T, class Enable> struct BoxTraits;

// Encodes values. Records are written by the codec registered for their
// C++ type; without one, writing a record fails.
class BoxWriter {
public:
    explicit BoxWriter(const BoxCodecRegistry *registry = nullptr)
        : m_registry(registry) {}

    // A raw byte without tag: field counts, field numbers, enum indexes.
    void writeByte(quint8 byte);

    void writeNull();
    void writeBool(bool value);
    void writeInt(qint64 value);
    void writeDouble(double value);
    void writeString(const QString &value);
    void writeBytes(const QByteArray &value);
    void writeList(const BoxValue::List &values);
    // Any container of values BoxTraits knows (QList, std::vector, ...).
    template <class Container> void writeList(const Container &values) {
        writeListHeader(static_cast<quint64>(values.size()));
        for (const auto &value : values)
            writeTyped(value);
    }
    // The tag and count of a list; the caller then writes count values.
    void writeListHeader(quint64 count);
    // Tag, type id and payload of a record of a registered type.
    void writeRecord(const std::any &record);
    void writeValue(const BoxValue &value);

    template <class T> void writeTyped(const T &value) { BoxTraits<T, void>::write(*this, value); }

    // Records with fields: the field count, then per field its number and
    // value.
    void writeFieldCount(int count);
    template <class T> void writeField(quint8 number, const T &value) {
        writeByte(number);
        writeTyped(value);
    }

    const QByteArray &data() const { return m_data; }

private:
    void writeVarint(quint64 value);

    const BoxCodecRegistry *m_registry;
    QByteArray m_data;
};
