#pragma once

#include <QString>

// Build-time settings. The values are compiled in obfuscated and decoded on
// first use; --base-url and --asset-url replace the two addresses for a run.
class Env {
public:
    static QString baseUrl();
    static QString assetUrl();
    static QString tokenBox();
    static QString authBox();
    static QString userBox();
    static QString downloadsBox();
    static QString tarvexUser();
    static QString tarvexUserToken();
    static QString authStatus();
    static QString adminAppId();
    static QString tarvexBucket();
    static QString pofileImagesFolder();
    static QString workspaceImagesFolder();

    static void overrideBaseUrl(const QString &url);
    static void overrideAssetUrl(const QString &url);

    // Decodes one obfuscated value: each code point is mask[i] ^ data[i].
    static QString decode(const quint32 *mask, const quint32 *data, int length);
};
