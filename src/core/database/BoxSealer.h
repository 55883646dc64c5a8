#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <optional>

// Seals values of sealed boxes with XChaCha20-Poly1305 (libsodium's IETF
// AEAD): a random nonce per value, the box and key as associated data, so a
// sealed value copied under another key or box does not open.
class BoxSealer {
public:
    static constexpr qsizetype kKeySize = 32;

    // Prepares libsodium; false when it cannot be used.
    static bool initialiseLibrary();
    static QByteArray generateKey();
    static QByteArray associatedData(const QString &box, const QString &key);

    // key must be kKeySize bytes.
    explicit BoxSealer(QByteArrayView key);
    ~BoxSealer();
    BoxSealer(const BoxSealer &) = delete;
    BoxSealer &operator=(const BoxSealer &) = delete;

    // nonce followed by the ciphertext and its tag.
    QByteArray seal(QByteArrayView plain, QByteArrayView associated) const;
    // std::nullopt when the value was sealed with another key, for another
    // box or key, or was altered.
    std::optional<QByteArray> open(QByteArrayView sealed, QByteArrayView associated) const;

    // Overwrites bytes that held key material.
    static void wipe(QByteArray &bytes);

private:
    std::array<unsigned char, kKeySize> m_key{};
};
