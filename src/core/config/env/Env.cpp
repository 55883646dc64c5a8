#include "core/config/env/Env.h"

#include "EnvValues.h"

#include <QHash>
#include <QMutex>

#include <cstring>
#include <optional>

namespace {

struct EnvCache {
    QMutex mutex;
    QHash<QString, QString> decoded;
    std::optional<QString> baseUrlOverride;
    std::optional<QString> assetUrlOverride;
};

EnvCache &cache() {
    static EnvCache instance;
    return instance;
}

QString value(const char *name) {
    auto &c = cache();
    QMutexLocker lock(&c.mutex);
    const QString key = QString::fromLatin1(name);
    if (c.decoded.contains(key))
        return c.decoded.value(key);
    for (const auto &entry : kEnvEntries) {
        if (std::strcmp(entry.name, name) == 0) {
            const QString decoded = Env::decode(entry.mask, entry.data, entry.length);
            c.decoded.insert(key, decoded);
            return decoded;
        }
    }
    qFatal("Env: no build-time value named %s", name);
}

} // namespace

QString Env::decode(const quint32 *mask, const quint32 *data, int length) {
    std::u32string codes(static_cast<std::size_t>(length), U'\0');
    for (int i = 0; i < length; ++i)
        codes[static_cast<std::size_t>(i)] = static_cast<char32_t>(mask[i] ^ data[i]);
    return QString::fromStdU32String(codes);
}

QString Env::baseUrl() {
    {
        QMutexLocker lock(&cache().mutex);
        if (cache().baseUrlOverride)
            return *cache().baseUrlOverride;
    }
    return value("baseUrl");
}

QString Env::assetUrl() {
    {
        QMutexLocker lock(&cache().mutex);
        if (cache().assetUrlOverride)
            return *cache().assetUrlOverride;
    }
    return value("assetUrl");
}

void Env::overrideBaseUrl(const QString &url) {
    QMutexLocker lock(&cache().mutex);
    cache().baseUrlOverride = url;
}

void Env::overrideAssetUrl(const QString &url) {
    QMutexLocker lock(&cache().mutex);
    cache().assetUrlOverride = url;
}

QString Env::tokenBox() {
    return value("tokenBox");
}
QString Env::authBox() {
    return value("authBox");
}
QString Env::userBox() {
    return value("userBox");
}
QString Env::downloadsBox() {
    return value("downloadsBox");
}
QString Env::tarvexUser() {
    return value("tarvexUser");
}
QString Env::tarvexUserToken() {
    return value("tarvexUserToken");
}
QString Env::authStatus() {
    return value("authStatus");
}
QString Env::adminAppId() {
    return value("adminAppId");
}
QString Env::tarvexBucket() {
    return value("tarvexBucket");
}
QString Env::pofileImagesFolder() {
    return value("pofileImagesFolder");
}
QString Env::workspaceImagesFolder() {
    return value("workspaceImagesFolder");
}
