/*
 * Converts a UserTypeModel to two numbered text fields and back.
 */
#include "core/codecs/user/UserTypeModelCodec.h"

#include "core/database/BoxTraits.h"

void UserTypeModelCodec::writeRecord(BoxWriter &writer, const UserTypeModel &userType) const {
    writer.writeFieldCount(2);
    writer.writeField(0, userType.id);
    writer.writeField(1, userType.type);
}

UserTypeModel UserTypeModelCodec::readRecord(BoxReader &reader) const {
    const BoxFields fields = reader.readFields();
    try {
        // Filled by position, id first: both are texts, so swapping them would still compile and
        // silently exchange the values.
        return {fields.get<QString>(0), fields.get<QString>(1)};
    } catch (const FormatException &e) {
        throw FormatException(QStringLiteral("A stored UserTypeModel is unreadable: ") + e.message());
    }
}
