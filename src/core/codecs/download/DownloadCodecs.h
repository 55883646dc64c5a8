#pragma once

class BoxCodecRegistry;

// Registers the DownloadItem codec (type id 3). Registering it again is
// harmless.
void registerDownloadCodecs(BoxCodecRegistry &registry);
