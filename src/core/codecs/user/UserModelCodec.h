#pragma once

#include "core/database/BoxCodec.h"
#include "records/user/UserModel.h"

// Stores a UserModel as eleven fields, in this order: 0 id, 1 userName,
// 2 phoneNumber, 4 enabled, 3 countryCode, 5 types (UserTypeModel records),
// 6 deviceToken, 7 imageUrl, 8 lang (a DeviceLanguageModel record), 9 gender,
// 10 isUserActivePlatformUser. The responsibilities are not stored: a user
// read back has none. Needs the UserTypeModel and DeviceLanguageModel codecs.
class UserModelCodec final : public BoxRecordCodec<UserModel> {
public:
    static constexpr int kTypeId = 0;
    UserModelCodec()
        : BoxRecordCodec(kTypeId) {}

protected:
    void writeRecord(BoxWriter &writer, const UserModel &user) const override;
    UserModel readRecord(BoxReader &reader) const override;
};
