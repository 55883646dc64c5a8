/*
 * Puts a one-byte kind in front of each stored value and strips it again, sealing or opening the
 * rest when a sealer is given. Both directions derive the associated data from box and key, so a
 * sealed value opens only under the names it was wrapped with.
 */
#include "core/database/BoxEnvelope.h"

#include "core/database/BoxSealer.h"
#include "records/exceptions/FormatException.h"

#include <QByteArrayView>

namespace BoxEnvelope {

QByteArray wrap(const BoxSealer *sealer, const QString &box, const QString &key, const QByteArray &encoded) {
    if (!sealer)
        return char(Plain) + encoded;
    return char(Sealed) + sealer->seal(encoded, BoxSealer::associatedData(box, key));
}

std::optional<QByteArray> unwrap(const BoxSealer *sealer, const QString &box, const QString &key,
                                 const QByteArray &stored) {
    // Zero is neither kind, so an empty stored value is handled like one of the wrong kind.
    const char kind = stored.isEmpty() ? 0 : stored.front();
    const QByteArrayView body = QByteArrayView(stored).sliced(stored.isEmpty() ? 0 : 1);
    if (!sealer) {
        if (kind != Plain)
            throw FormatException(
                QStringLiteral("The value of \"%1\" in box \"%2\" is not a plain stored value.")
                    .arg(key, box));
        return body.toByteArray();
    }
    if (kind != Sealed)
        return std::nullopt;
    return sealer->open(body, BoxSealer::associatedData(box, key));
}

} // namespace BoxEnvelope
