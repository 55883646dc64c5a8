/*
 * Encrypts and authenticates byte strings with libsodium's XChaCha20-Poly1305 under the key held
 * in m_key. A sealed value is the nonce, then the ciphertext, then the tag, so open needs only the
 * key and the same associated data that seal was given. initialiseLibrary has to succeed before
 * the other libsodium calls are used.
 */
#include "core/database/BoxSealer.h"

#include "core/database/BoxStoreException.h"

#include <QString>

#include <sodium.h>

// The cipher takes the key as a bare pointer without a length, so the sizes are matched at compile
// time.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == BoxSealer::kKeySize);

namespace {
constexpr qsizetype kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

const unsigned char *bytes(QByteArrayView view) {
    return reinterpret_cast<const unsigned char *>(view.data());
}
} // namespace

bool BoxSealer::initialiseLibrary() {
    // sodium_init returns 1 when it has already run, so repeated calls also give true.
    return sodium_init() >= 0;
}

QByteArray BoxSealer::generateKey() {
    QByteArray key(kKeySize, Qt::Uninitialized);
    crypto_aead_xchacha20poly1305_ietf_keygen(reinterpret_cast<unsigned char *>(key.data()));
    return key;
}

QByteArray BoxSealer::associatedData(const QString &box, const QString &key) {
    // The box name's length comes first, so no two (box, key) pairs give the
    // same bytes.
    const QByteArray boxBytes = box.toUtf8();
    // Box "a" with key "bc" gives "1:abc" and box "ab" with key "c" gives "2:abc"; without the
    // length both would be "abc".
    return QByteArray::number(boxBytes.size()) + ':' + boxBytes + key.toUtf8();
}

BoxSealer::BoxSealer(QByteArrayView key) {
    if (key.size() != kKeySize)
        throw BoxStoreException(QStringLiteral("A sealing key must be %1 bytes long.").arg(kKeySize));
    std::copy(key.begin(), key.end(), reinterpret_cast<char *>(m_key.data()));
}

BoxSealer::~BoxSealer() {
    // Unlike a plain memset, sodium_memzero is not optimised away for memory about to be released.
    sodium_memzero(m_key.data(), m_key.size());
}

void BoxSealer::wipe(QByteArray &bytes) {
    if (!bytes.isEmpty())
        sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    bytes.clear();
}

QByteArray BoxSealer::seal(QByteArrayView plain, QByteArrayView associated) const {
    QByteArray sealed(kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // Each call draws a new nonce, so sealing the same value twice gives different bytes.
    randombytes_buf(nonce, kNonceSize);
    unsigned long long sealedLength = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        nonce + kNonceSize, &sealedLength, bytes(plain), static_cast<unsigned long long>(plain.size()),
        bytes(associated), static_cast<unsigned long long>(associated.size()), nullptr, nonce, m_key.data());
    sealed.truncate(kNonceSize + static_cast<qsizetype>(sealedLength));
    return sealed;
}

std::optional<QByteArray> BoxSealer::open(QByteArrayView sealed, QByteArrayView associated) const {
    // Keeps the size below from going negative; a sealed empty value is exactly this long and
    // passes.
    if (sealed.size() < kNonceSize + kTagSize)
        return std::nullopt;
    QByteArray plain(sealed.size() - kNonceSize - kTagSize, Qt::Uninitialized);
    unsigned long long plainLength = 0;
    const int result = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char *>(plain.data()), &plainLength, nullptr, bytes(sealed) + kNonceSize,
        static_cast<unsigned long long>(sealed.size() - kNonceSize), bytes(associated),
        static_cast<unsigned long long>(associated.size()), bytes(sealed), m_key.data());
    // A wrong key, other associated data and altered bytes all end here and cannot be told apart.
    if (result != 0)
        return std::nullopt;
    plain.truncate(static_cast<qsizetype>(plainLength));
    return plain;
}
