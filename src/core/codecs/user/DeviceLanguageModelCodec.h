#pragma once

#include "core/database/BoxCodec.h"
#include "records/user/DeviceLanguageModel.h"

// Stores a DeviceLanguageModel as one byte: 0 for EN, 1 for AR. Any other
// byte reads back as EN.
class DeviceLanguageModelCodec final : public BoxRecordCodec<DeviceLanguageModel> {
public:
    static constexpr int kTypeId = 2;
    DeviceLanguageModelCodec()
        : BoxRecordCodec(kTypeId) {}

protected:
    void writeRecord(BoxWriter &writer, const DeviceLanguageModel &language) const override;
    DeviceLanguageModel readRecord(BoxReader &reader) const override;
};
