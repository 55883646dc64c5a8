#pragma once

class BoxCodecRegistry;

// Registers the codecs of the user records in the order the store needs
// them: DeviceLanguageModel (type id 2), UserTypeModel (1), UserModel (0).
// Registering them again is harmless.
void registerUserCodecs(BoxCodecRegistry &registry);
