/*
 * Turns random bytes into identifiers, hex secrets and decimal codes. The unseeded kinds draw from
 * one stream on the kernel's generator, which all threads share behind a lock, while the seeded
 * kind draws from the caller's generator and repeats with its seed. Both UUID kinds end in the
 * same formatter.
 */
#include "store/Ids.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace {

// Reads the kernel's generator; std::random_device may be a fixed sequence
// on some platforms, /dev/urandom never is.
void systemRandom(unsigned char *out, size_t length) {
    // Stream and lock are shared by all threads, since two reads at once on one stream would be a
    // data race.
    static std::mutex mutex;
    static std::ifstream source("/dev/urandom", std::ios::binary);
    const std::lock_guard lock(mutex);
    if (!source.read(reinterpret_cast<char *>(out), static_cast<std::streamsize>(length)))
        throw std::runtime_error("cannot read /dev/urandom");
}

std::string uuidText(std::array<unsigned char, 16> bytes) {
    // Byte 6 gets the version and byte 8 the variant: 0xff becomes 0x4f and 0xbf, which leaves 122
    // of the 128 bits as drawn.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    std::string text;
    char hex[3];
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

} // namespace

std::string Ids::random() {
    std::array<unsigned char, 16> bytes{};
    systemRandom(bytes.data(), bytes.size());
    return uuidText(bytes);
}

std::string Ids::secret() {
    std::array<unsigned char, 16> bytes{};
    systemRandom(bytes.data(), bytes.size());
    std::string text;
    char hex[3];
    for (unsigned char byte : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        text += hex;
    }
    return text;
}

std::string Ids::digits(int count) {
    std::string code;
    // A refused byte adds nothing and is drawn again: 137 gives '7', 253 gives another turn.
    while (static_cast<int>(code.size()) < count) {
        unsigned char byte = 0;
        systemRandom(&byte, 1);
        if (byte < 250) // 250 = 25 * 10: keeps every digit equally likely
            code += static_cast<char>('0' + byte % 10);
    }
    return code;
}

std::string Ids::seeded(std::mt19937_64 &generator) {
    std::array<unsigned char, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 8) {
        // Shifting takes the lowest byte first whatever the machine's byte order, so one seed
        // gives the same text everywhere.
        const std::uint64_t value = generator();
        for (size_t j = 0; j < 8; ++j)
            bytes[i + j] = static_cast<unsigned char>(value >> (8 * j));
    }
    return uuidText(bytes);
}
