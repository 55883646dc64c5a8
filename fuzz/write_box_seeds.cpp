// Writes seed inputs for the box store targets: the values the console
// keeps in its store (the signed-in user as the sign-in answer gives it, the
// session token, the signed-in flag, the download history), encoded by the
// store's own writer. Usage: fuzz_write_box_seeds <user.json> <out-dir>
// Each file is the target's selector byte, then the value (for the envelope
// target: the plain envelope byte, then the value).

#include "core/codecs/download/DownloadCodecs.h"
#include "core/codecs/user/UserCodecs.h"
#include "core/database/BoxEnvelope.h"
#include "core/database/BoxTraits.h"
#include "core/database/BoxWriter.h"
#include "records/download/DownloadItem.h"
#include "records/user/UserModel.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

BoxCodecRegistry &registry() {
    static BoxCodecRegistry instance;
    static const bool registered = [] {
        registerUserCodecs(instance);
        registerDownloadCodecs(instance);
        return true;
    }();
    (void)registered;
    return instance;
}

template <class T> QByteArray encoded(const T &value) {
    BoxWriter writer(&registry());
    writer.writeTyped(value);
    return writer.data();
}

void save(const QString &folder, const QString &name, const QByteArray &bytes) {
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// Selector bytes as the targets read them (see BoxDecoding::decode).
void saveBoth(const QString &out, const QString &name, char selector, const QByteArray &value) {
    save(out + QStringLiteral("/fuzz_box_codecs"), name, selector + value);
    // The envelope target: selector % 3 == 0 is a plain box, and the decoder
    // gets selector / 3.
    const char envelopeSelector = char(selector * 3);
    save(out + QStringLiteral("/fuzz_box_envelope"), name,
         envelopeSelector + BoxEnvelope::wrap(nullptr, QString(), QString(), value));
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <user.json> <out-dir>\n", argv[0]);
        return 2;
    }
    QFile userFile(QString::fromLocal8Bit(argv[1]));
    if (!userFile.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray userJson = userFile.readAll();
    const UserModel user = UserModel::fromJson(nlohmann::json::parse(userJson.cbegin(), userJson.cend()));
    const QString out = QString::fromLocal8Bit(argv[2]);

    saveBoth(out, QStringLiteral("signed_in_user"), 0, encoded(user));
    QList<DownloadItem> downloads;
    downloads.append(DownloadItem{QStringLiteral("Master tests 2026-12-15"), QStringLiteral("dl-1"),
                                  std::nullopt, QStringLiteral("/tmp/Master tests 2026-12-15.xlsx")});
    downloads.append(DownloadItem{QStringLiteral("Price list"), QStringLiteral("dl-2"),
                                  QStringLiteral("The download was cancelled."), std::nullopt});
    saveBoth(out, QStringLiteral("download_history"), 1, encoded(downloads));
    saveBoth(out, QStringLiteral("download_item"), 2, encoded(downloads.front()));
    saveBoth(out, QStringLiteral("session_token"), 3,
             encoded(QStringLiteral("3f9a0c1e5b7d4a2f8e6c0b1a9d7f5e3c")));
    saveBoth(out, QStringLiteral("signed_in_flag"), 4, encoded(true));
    return 0;
}
