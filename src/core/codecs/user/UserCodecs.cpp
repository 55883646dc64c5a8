/*
 * Registers the codecs for the parts of a user before the codec of the user, whose fields hold a
 * language and a list of types.
 */
#include "core/codecs/user/UserCodecs.h"

#include "core/codecs/user/DeviceLanguageModelCodec.h"
#include "core/codecs/user/UserModelCodec.h"
#include "core/codecs/user/UserTypeModelCodec.h"
#include "core/database/BoxCodecRegistry.h"

void registerUserCodecs(BoxCodecRegistry &registry) {
    registry.registerCodec(std::make_shared<DeviceLanguageModelCodec>());
    registry.registerCodec(std::make_shared<UserTypeModelCodec>());
    registry.registerCodec(std::make_shared<UserModelCodec>());
}
