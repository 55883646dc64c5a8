/*
 * Turns a DownloadItem into numbered fields and back; both methods must use the same numbers.
 */
#include "core/codecs/download/DownloadItemCodec.h"

#include "core/database/BoxTraits.h"

void DownloadItemCodec::writeRecord(BoxWriter &writer, const DownloadItem &item) const {
    // Must grow together with the writeField calls below.
    writer.writeFieldCount(4);
    writer.writeField(0, item.fileName);
    writer.writeField(1, item.id);
    writer.writeField(2, item.failedMsg);
    writer.writeField(3, item.path);
}

DownloadItem DownloadItemCodec::readRecord(BoxReader &reader) const {
    const BoxFields fields = reader.readFields();
    try {
        DownloadItem item;
        item.fileName = fields.get<QString>(0);
        item.id = fields.get<QString>(1);
        item.failedMsg = fields.getOptional<QString>(2);
        item.path = fields.getOptional<QString>(3);
        return item;
    } catch (const FormatException &e) {
        // Puts the record's name before the reason, so the message tells which kind of stored
        // record failed.
        throw FormatException(QStringLiteral("A stored DownloadItem is unreadable: ") + e.message());
    }
}
