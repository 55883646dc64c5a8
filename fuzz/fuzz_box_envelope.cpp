// The envelope of the values in the store file: a plain value, or a sealed
// one opened with the store's key for its box and key. The first byte
// chooses a plain box, a sealed box (the rest is a stored value as found in
// the file), or a sealed box whose value this run seals first, so that the
// decoding behind a successful opening is reached too.

#include "BoxDecoding.h"
#include "FuzzInput.h"

#include "core/database/BoxEnvelope.h"
#include "core/database/BoxSealer.h"

#include <cstdio>
#include <cstdlib>

namespace {

const QString kBox = QStringLiteral("tarvex_user_box");
const QString kKey = QStringLiteral("tarvex_user");

const BoxSealer &sealer() {
    static const bool ready = BoxSealer::initialiseLibrary();
    static const BoxSealer instance(QByteArray(BoxSealer::kKeySize, '\x5a'));
    (void)ready;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const BoxDecoding decoding;
    const FuzzInput input(data, size);
    const QByteArray bytes = input.bytes();
    std::optional<QByteArray> encoded;
    switch (input.selector % 3) {
    case 0:
        try {
            encoded = BoxEnvelope::unwrap(nullptr, kBox, kKey, bytes);
        } catch (const FormatException &) {
            return 0;
        }
        break;
    case 1:
        encoded = BoxEnvelope::unwrap(&sealer(), kBox, kKey, bytes);
        break;
    case 2: {
        const QByteArray stored = BoxEnvelope::wrap(&sealer(), kBox, kKey, bytes);
        encoded = BoxEnvelope::unwrap(&sealer(), kBox, kKey, stored);
        if (encoded != bytes) {
            std::fprintf(stderr, "a sealed value does not open to what was sealed\n");
            std::abort();
        }
        // Under another key name the same stored value must not open.
        if (BoxEnvelope::unwrap(&sealer(), kBox, kKey + QLatin1Char('x'), stored)) {
            std::fprintf(stderr, "a sealed value opens under another key\n");
            std::abort();
        }
        break;
    }
    }
    if (encoded)
        decoding.decode(static_cast<quint8>(input.selector / 3), *encoded);
    return 0;
}
