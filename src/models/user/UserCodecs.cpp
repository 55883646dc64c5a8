/*
 * Hands the registry one shared codec for each kind of user record, the two nested kinds ahead of
 * UserModel, whose stored fields contain them.
 */
#include "models/user/UserCodecs.h"

#include "core/database/BoxCodecRegistry.h"
#include "models/user/DeviceLanguageModelCodec.h"
#include "models/user/UserModelCodec.h"
#include "models/user/UserTypeModelCodec.h"

void registerUserCodecs(BoxCodecRegistry &registry) {
    registry.registerCodec(std::make_shared<DeviceLanguageModelCodec>());
    registry.registerCodec(std::make_shared<UserTypeModelCodec>());
    registry.registerCodec(std::make_shared<UserModelCodec>());
}
