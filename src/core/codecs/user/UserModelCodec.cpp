/*
 * Converts a UserModel to numbered fields and back, leaving the nested types and language to their
 * own codecs. Reading asks for fields by number, so the two methods must agree on the numbers but
 * not on the order of their lines.
 */
#include "core/codecs/user/UserModelCodec.h"

#include "core/database/BoxTraits.h"

void UserModelCodec::writeRecord(BoxWriter &writer, const UserModel &user) const {
    writer.writeFieldCount(11);
    writer.writeField(0, user.id);
    writer.writeField(1, user.userName);
    writer.writeField(2, user.phoneNumber);
    // Field 4 goes out before field 3. Swapping the lines would change the stored order, though
    // readRecord would still ask for each by its number.
    writer.writeField(4, user.enabled);
    writer.writeField(3, user.countryCode);
    writer.writeField(5, user.types);
    writer.writeField(6, user.deviceToken);
    writer.writeField(7, user.imageUrl);
    writer.writeField(8, user.lang);
    writer.writeField(9, user.gender);
    writer.writeField(10, user.isUserActivePlatformUser);
}

UserModel UserModelCodec::readRecord(BoxReader &reader) const {
    const BoxFields fields = reader.readFields();
    try {
        UserModel user;
        user.id = fields.get<QString>(0);
        // Fields 1, 6, 7 and 9 may be absent; the others are read as required.
        user.userName = fields.getOptional<QString>(1);
        user.phoneNumber = fields.get<QString>(2);
        user.countryCode = fields.get<QString>(3);
        user.enabled = fields.get<bool>(4);
        user.types = fields.get<QList<UserTypeModel>>(5);
        user.deviceToken = fields.getOptional<QString>(6);
        user.imageUrl = fields.getOptional<QString>(7);
        user.lang = fields.get<DeviceLanguageModel>(8);
        user.gender = fields.getOptional<QString>(9);
        user.isUserActivePlatformUser = fields.get<qint64>(10);
        return user;
    } catch (const FormatException &e) {
        throw FormatException(QStringLiteral("A stored UserModel is unreadable: ") + e.message());
    }
}
