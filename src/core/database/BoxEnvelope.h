#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class BoxSealer;

// The first byte of every value in the store file says how the rest is kept:
// the encoded value as it stands, or sealed (nonce and ciphertext of the
// encoded value, with the box and key as associated data).
namespace BoxEnvelope {

enum Kind : char {
    Plain = 1,
    Sealed = 2,
};

// The stored form of an encoded value: plain when sealer is null.
QByteArray wrap(const BoxSealer *sealer, const QString &box, const QString &key, const QByteArray &encoded);

// The encoded value inside a stored one. With no sealer the value must be
// plain (FormatException otherwise). With a sealer it must be sealed and
// open with that sealer for this box and key; std::nullopt when it does not
// (a value sealed under a lost key, or altered).
std::optional<QByteArray> unwrap(const BoxSealer *sealer, const QString &box, const QString &key,
                                 const QByteArray &stored);

} // namespace BoxEnvelope
