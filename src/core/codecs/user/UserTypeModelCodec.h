#pragma once

#include "core/database/BoxCodec.h"
#include "records/user/UserTypeModel.h"

// Stores a UserTypeModel as two fields: 0 id, 1 type, both texts.
class UserTypeModelCodec final : public BoxRecordCodec<UserTypeModel> {
public:
    static constexpr int kTypeId = 1;
    UserTypeModelCodec()
        : BoxRecordCodec(kTypeId) {}

protected:
    void writeRecord(BoxWriter &writer, const UserTypeModel &userType) const override;
    UserTypeModel readRecord(BoxReader &reader) const override;
};
