/*
 * Turns encoded bytes back into values by moving one offset forward through a view of the data. A
 * tag byte selects the decoding, and lists call back into the same routine for their items.
 * Records are handed to the codec registered for their type id, which continues on this same
 * reader, so the offset and the nesting depth are shared between the reader and its codecs. A
 * caller that expects a single value checks for leftover bytes afterwards with expectEnd().
 */
#include "core/database/BoxReader.h"

#include "core/database/BoxCodecRegistry.h"
#include "core/database/BoxFormat.h"
#include "records/exceptions/FormatException.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace BoxFormat;

namespace {

// Counts one level of list or record nesting for the lifetime of a scope.
class DepthGuard {
public:
    explicit DepthGuard(int &depth)
        : m_depth(depth) {
        if (++m_depth > kMaxDepth) {
            // The destructor does not run when the constructor throws, so the level is given back
            // here.
            --m_depth;
            throw FormatException(
                QStringLiteral("The stored value is nested more than %1 levels deep.").arg(kMaxDepth));
        }
    }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;

private:
    int &m_depth;
};

} // namespace

// Bytes are consumed here and nowhere else, so this check bounds every read. The result is a view
// into the caller's data, not a copy. Comparing with remaining() avoids adding count to the
// offset, which could overflow.
QByteArrayView BoxReader::take(qsizetype count) {
    if (count < 0 || count > remaining())
        throw FormatException(
            QStringLiteral("The stored value ends early: %1 bytes needed at offset %2, %3 left.")
                .arg(count)
                .arg(m_pos)
                .arg(remaining()));
    QByteArrayView bytes = m_data.sliced(m_pos, count);
    m_pos += count;
    return bytes;
}

quint8 BoxReader::readByte() {
    return static_cast<quint8>(take(1)[0]);
}

// Seven bits per byte, lowest group first, with the high bit set while more follow: 0xAC 0x02
// gives 44 + (2 << 7) = 300.
quint64 BoxReader::readVarint() {
    quint64 value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const quint8 byte = readByte();
        // The tenth byte may only carry the top bit of a 64-bit number.
        if (shift == 63 && byte > 1)
            break;
        value |= quint64{byte & 0x7fu} << shift;
        if (!(byte & 0x80))
            return value;
    }
    throw FormatException(QStringLiteral("A stored number at offset %1 is longer than 64 bits.").arg(m_pos));
}

qsizetype BoxReader::readLength() {
    const quint64 length = readVarint();
    // Checked before anything is allocated: a hostile length fails here.
    if (length > static_cast<quint64>(remaining()))
        throw FormatException(
            QStringLiteral("A stored length of %1 bytes at offset %2 is past the end of the data "
                           "(%3 bytes left).")
                .arg(length)
                .arg(m_pos)
                .arg(remaining()));
    // The length is at most remaining(), so the cast cannot overflow and a take() of it right
    // afterwards succeeds.
    return static_cast<qsizetype>(length);
}

BoxValue BoxReader::readValue() {
    const qsizetype tagOffset = m_pos;
    const quint8 tag = readByte();
    switch (tag) {
    case NullTag:
        return BoxValue();
    case FalseTag:
        return BoxValue(false);
    case TrueTag:
        return BoxValue(true);
    case IntTag: {
        const quint64 zigzag = readVarint();
        // The lowest bit is the sign: ~(bit) + 1 is zero for 0 and all ones for 1. So 4 gives 2,
        // and 3 gives 1 ^ -1 = -2.
        return BoxValue(static_cast<qint64>((zigzag >> 1) ^ (~(zigzag & 1) + 1)));
    }
    case DoubleTag: {
        const QByteArrayView bytes = take(8);
        const quint64 bits = qFromLittleEndian<quint64>(bytes.data());
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return BoxValue(value);
    }
    case StringTag: {
        const qsizetype length = readLength();
        return BoxValue(QString::fromUtf8(take(length)));
    }
    case BytesTag: {
        const qsizetype length = readLength();
        return BoxValue(take(length).toByteArray());
    }
    case ListTag: {
        DepthGuard depth(m_depth);
        const quint64 count = readVarint();
        // Every value takes at least its tag byte.
        if (count > static_cast<quint64>(remaining()))
            throw FormatException(
                QStringLiteral("A stored list of %1 values at offset %2 is longer than the data "
                               "(%3 bytes left).")
                    .arg(count)
                    .arg(tagOffset)
                    .arg(remaining()));
        BoxValue::List items;
        // One byte of data can stand for a whole BoxValue in memory, so the reservation is capped;
        // longer lists grow as their items are actually read.
        items.reserve(static_cast<std::size_t>(std::min<quint64>(count, 1024)));
        for (quint64 i = 0; i < count; ++i)
            items.push_back(readValue());
        return BoxValue(std::move(items));
    }
    case RecordTag:
        return readRecord();
    default:
        throw FormatException(QStringLiteral("Unknown value tag %1 at offset %2.").arg(tag).arg(tagOffset));
    }
}

BoxValue BoxReader::readRecord() {
    DepthGuard depth(m_depth);
    const quint64 id = readVarint();
    if (id > static_cast<quint64>(std::numeric_limits<int>::max()))
        throw FormatException(QStringLiteral("The record type id %1 is out of range.").arg(id));
    // The range check above keeps this narrowing from turning a large id into another codec's
    // number.
    const int typeId = static_cast<int>(id);
    const BoxCodec *codec = m_registry ? m_registry->codecForTypeId(typeId) : nullptr;
    if (!codec)
        throw FormatException(QStringLiteral("No codec is registered for record type id %1.").arg(typeId));
    std::any record = codec->read(*this);
    // Holds the codec to its declared type, so the record kept under this id has the C++ type
    // registered for it.
    if (record.type() != codec->type())
        throw FormatException(
            QStringLiteral("The codec of record type id %1 returned a %2 instead of a %3.")
                .arg(typeId)
                .arg(BoxCodecRegistry::typeName(record.type()), BoxCodecRegistry::typeName(codec->type())));
    return BoxValue(BoxRecordValue{typeId, std::move(record)});
}

// The count is a single byte, so a record has at most 255 fields. Their values may themselves be
// lists or records.
BoxFields BoxReader::readFields() {
    BoxFields fields;
    const int count = readByte();
    for (int i = 0; i < count; ++i) {
        const quint8 number = readByte();
        if (fields.has(number))
            throw FormatException(QStringLiteral("Field %1 appears twice in a stored record.").arg(number));
        fields.m_fields.emplace(number, readValue());
    }
    return fields;
}

void BoxReader::expectEnd() const {
    if (!atEnd())
        throw FormatException(
            QStringLiteral("%1 unexpected bytes follow the stored value.").arg(remaining()));
}

const BoxValue &BoxFields::value(quint8 number) const {
    auto it = m_fields.find(number);
    if (it == m_fields.end())
        throw FormatException(QStringLiteral("Field %1 is missing from a stored record.").arg(number));
    return it->second;
}

// Call this from inside a catch block: the bare throw needs a current exception, and without one
// the program terminates. A FormatException gets the field number put in front of its message, so
// nested records build up a path such as "Field 2: Field 5: ...". Other exceptions pass through
// unchanged.
void BoxFields::rethrowForField(quint8 number) {
    try {
        throw;
    } catch (const FormatException &e) {
        throw FormatException(QStringLiteral("Field %1: %2").arg(number).arg(e.message()));
    }
}
