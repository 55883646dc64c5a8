#pragma once

#include "core/database/BoxValue.h"

#include <QByteArrayView>

#include <map>
#include <optional>

class BoxCodecRegistry;
class BoxFields;

// Decodes values written by BoxWriter. Every read checks the remaining
// length first: data that ends early, unknown tags, unregistered record
// types, impossible lengths and too deep nesting throw FormatException.
class BoxReader {
public:
    explicit BoxReader(QByteArrayView data, const BoxCodecRegistry *registry = nullptr)
        : m_data(data)
        , m_registry(registry) {}

    quint8 readByte();
    BoxValue readValue();
    template <class T> T readTyped();

    // "Field count, then that many (field number, value) pairs", in any
    // order; a field number may appear once.
    BoxFields readFields();

    bool atEnd() const { return m_pos == m_data.size(); }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    // Throws when bytes are left after the value.
    void expectEnd() const;

private:
    quint64 readVarint();
    qsizetype readLength();
    QByteArrayView take(qsizetype count);
    BoxValue readRecord();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    const BoxCodecRegistry *m_registry;
    int m_depth = 0;
};

// The fields of one record by field number. The getters check each
// field's kind and name the field in their error.
class BoxFields {
public:
    bool has(quint8 number) const { return m_fields.count(number) != 0; }
    int size() const { return static_cast<int>(m_fields.size()); }
    // Throws FormatException when the field is missing.
    const BoxValue &value(quint8 number) const;

    // A required field converted through BoxTraits.
    template <class T> T get(quint8 number) const;
    // Missing or null gives std::nullopt.
    template <class T> std::optional<T> getOptional(quint8 number) const;

private:
    friend class BoxReader;
    [[noreturn]] static void rethrowForField(quint8 number);

    std::map<quint8, BoxValue> m_fields;
};
