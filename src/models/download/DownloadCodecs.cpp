/*
 * Hands the registry a shared DownloadItemCodec, which carries its own type id.
 */
#include "models/download/DownloadCodecs.h"

#include "core/database/BoxCodecRegistry.h"
#include "models/download/DownloadItemCodec.h"

void registerDownloadCodecs(BoxCodecRegistry &registry) {
    registry.registerCodec(std::make_shared<DownloadItemCodec>());
}
