/*
 * Appends values to one growing byte buffer, as a tag byte followed by whatever payload that tag
 * needs. writeByte and writeVarint are the primitives beneath the typed writers. writeValue picks
 * the writer for a dynamic value and recurses through writeList, so nested lists come out depth
 * first. For a record it writes the tag and type id, then hands this same writer to the codec,
 * which appends the payload in place.
 */
#include "core/database/BoxWriter.h"

#include "core/database/BoxCodecRegistry.h"
#include "core/database/BoxFormat.h"
#include "core/database/BoxStoreException.h"

#include <QtEndian>

#include <cstring>

using namespace BoxFormat;

void BoxWriter::writeByte(quint8 byte) {
    m_data.append(static_cast<char>(byte));
}

// Stores seven bits per byte, lowest group first, with the high bit set on each byte that has a
// successor. 300 becomes AC 02: the low byte of 300 | 0x80 is AC, then 300 >> 7 leaves 2. Zero
// still takes one byte, and a full 64-bit value takes ten.
void BoxWriter::writeVarint(quint64 value) {
    while (value >= 0x80) {
        writeByte(static_cast<quint8>(value | 0x80));
        value >>= 7;
    }
    writeByte(static_cast<quint8>(value));
}

void BoxWriter::writeNull() {
    writeByte(NullTag);
}

void BoxWriter::writeBool(bool value) {
    writeByte(value ? TrueTag : FalseTag);
}

void BoxWriter::writeInt(qint64 value) {
    writeByte(IntTag);
    // Zigzag: small negative numbers stay short.
    const quint64 bits = static_cast<quint64>(value);
    // The shift frees bit 0 for the sign, and the XOR flips the bits of negatives: 1 gives 2, -1
    // gives 1, -2 gives 3. Working on the unsigned copy keeps the shift defined for the whole
    // range.
    writeVarint((bits << 1) ^ (value < 0 ? ~quint64{0} : quint64{0}));
}

void BoxWriter::writeDouble(double value) {
    writeByte(DoubleTag);
    quint64 bits = 0;
    // Copies the bit pattern, so -0.0 and NaN survive unchanged; the fixed little-endian order
    // below makes the bytes independent of the host.
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    m_data.append(bytes, 8);
}

void BoxWriter::writeString(const QString &value) {
    writeByte(StringTag);
    const QByteArray utf8 = value.toUtf8();
    // The length counts UTF-8 bytes, not QString characters: "é" has size 1 but is written with
    // length 2.
    writeVarint(static_cast<quint64>(utf8.size()));
    m_data.append(utf8);
}

void BoxWriter::writeBytes(const QByteArray &value) {
    writeByte(BytesTag);
    writeVarint(static_cast<quint64>(value.size()));
    m_data.append(value);
}

void BoxWriter::writeListHeader(quint64 count) {
    writeByte(ListTag);
    writeVarint(count);
}

void BoxWriter::writeList(const BoxValue::List &values) {
    writeListHeader(values.size());
    for (const BoxValue &value : values)
        writeValue(value);
}

void BoxWriter::writeRecord(const std::any &record) {
    // The codec is looked up before the tag is written, so an unregistered type throws without
    // leaving a half-started record in the buffer. A null registry counts as having no codec.
    const BoxCodec *codec = m_registry ? m_registry->codecForType(record.type()) : nullptr;
    if (!codec)
        throw BoxStoreException(QStringLiteral("No codec is registered for the record type %1.")
                                    .arg(BoxCodecRegistry::typeName(record.type())));
    writeByte(RecordTag);
    writeVarint(static_cast<quint64>(codec->typeId()));
    codec->write(*this, record);
}

void BoxWriter::writeValue(const BoxValue &value) {
    switch (value.kind()) {
    case BoxValue::Kind::Null:
        writeNull();
        return;
    case BoxValue::Kind::Bool:
        writeBool(value.toBool());
        return;
    case BoxValue::Kind::Int:
        writeInt(value.toInt());
        return;
    case BoxValue::Kind::Double:
        writeDouble(value.toDouble());
        return;
    case BoxValue::Kind::String:
        writeString(value.toString());
        return;
    case BoxValue::Kind::Bytes:
        writeBytes(value.toBytes());
        return;
    case BoxValue::Kind::List:
        writeList(value.toList());
        return;
    case BoxValue::Kind::Record: {
        const BoxRecordValue &record = value.toRecord();
        // Here the stored type id selects the codec, not the C++ type inside the std::any as in
        // writeRecord.
        const BoxCodec *codec = m_registry ? m_registry->codecForTypeId(record.typeId) : nullptr;
        if (!codec)
            throw BoxStoreException(
                QStringLiteral("No codec is registered for record type id %1.").arg(record.typeId));
        writeByte(RecordTag);
        writeVarint(static_cast<quint64>(record.typeId));
        codec->write(*this, record.record);
        return;
    }
    }
}

void BoxWriter::writeFieldCount(int count) {
    // Checked before narrowing to one byte, where 256 would turn into 0.
    if (count < 0 || count > 255)
        throw BoxStoreException(QStringLiteral("A record cannot have %1 fields (at most 255).").arg(count));
    writeByte(static_cast<quint8>(count));
}
