/*
 * Hands the registry a shared DownloadItemCodec, the codec for stored download records.
 */
#include "core/codecs/download/DownloadCodecs.h"

#include "core/codecs/download/DownloadItemCodec.h"
#include "core/database/BoxCodecRegistry.h"

void registerDownloadCodecs(BoxCodecRegistry &registry) {
    registry.registerCodec(std::make_shared<DownloadItemCodec>());
}
