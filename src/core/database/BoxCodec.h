#pragma once

#include "core/database/BoxStoreException.h"

#include <QHashFunctions>

#include <any>
#include <cstddef>
#include <functional>
#include <typeindex>
#include <typeinfo>

class BoxWriter;
class BoxReader;

// Writes and reads one record type. Each codec has a type id, written
// before the record in the data, and the C++ type it handles. Two codecs are
// equal when they are of the same kind and have the same type id.
class BoxCodec {
public:
    virtual ~BoxCodec() = default;

    virtual int typeId() const = 0;
    virtual std::type_index type() const = 0;
    // Writes the record's payload (the tag and type id are already written).
    virtual void write(BoxWriter &writer, const std::any &record) const = 0;
    // Reads the payload written by write(); returns a std::any of type().
    virtual std::any read(BoxReader &reader) const = 0;

    bool operator==(const BoxCodec &other) const {
        return typeid(*this) == typeid(other) && typeId() == other.typeId();
    }
};

inline size_t qHash(const BoxCodec &codec, size_t seed = 0) {
    return ::qHash(codec.typeId(), seed);
}

template <> struct std::hash<BoxCodec> {
    size_t operator()(const BoxCodec &codec) const noexcept { return std::hash<int>{}(codec.typeId()); }
};

// Base of the codec of one record type T: implement writeRecord and
// readRecord on T itself.
template <class T> class BoxRecordCodec : public BoxCodec {
public:
    explicit BoxRecordCodec(int typeId)
        : m_typeId(typeId) {}

    int typeId() const final { return m_typeId; }
    std::type_index type() const final { return typeid(T); }

    void write(BoxWriter &writer, const std::any &record) const final;
    std::any read(BoxReader &reader) const final { return std::any(readRecord(reader)); }

protected:
    virtual void writeRecord(BoxWriter &writer, const T &record) const = 0;
    virtual T readRecord(BoxReader &reader) const = 0;

private:
    int m_typeId;
};

template <class T> void BoxRecordCodec<T>::write(BoxWriter &writer, const std::any &record) const {
    const T *typed = std::any_cast<T>(&record);
    if (!typed)
        throw BoxStoreException(
            QStringLiteral("The codec of record type id %1 was given a value of another type.")
                .arg(m_typeId));
    writeRecord(writer, *typed);
}
