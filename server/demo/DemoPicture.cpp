/*
 * Draws a fixed picture from simple geometry and encodes it as a PNG in memory, with Qt used only
 * for the compression. png() asks pixelAt() for the colour of each pixel, gathers the rows,
 * compresses them and wraps the result in chunks that each carry a length and a checksum. Nothing
 * is read from outside, so each call draws the same pixels.
 */
#include "demo/DemoPicture.h"

#include <QByteArray>

#include <array>
#include <cstdint>

namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kPaper{0xF5, 0xF5, 0xF5};
constexpr Rgb kGround{0x1E, 0x6B, 0x86};
constexpr Rgb kPerson{0xE3, 0xEE, 0xF2};

// The table is built once, on the first call, and holds the remainder of each byte value, so an
// input byte costs one lookup instead of eight shifts.
std::uint32_t crc32(const std::string &bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes)
        c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendBigEndian(std::string &out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the checksum covers type and data: IEND has length 0 but
// still a checksum over its four letters.
void appendChunk(std::string &out, const char *type, const std::string &data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out, crc32(typed));
}

bool inside(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// The 0.5 samples the middle of the pixel. The ground is tested first, so the shoulders, whose
// ellipse reaches below the picture, are cut off at its edge.
Rgb pixelAt(int px, int py) {
    const double s = DemoPicture::kSize;
    const double x = px + 0.5;
    const double y = py + 0.5;
    if (!inside(x, y, s / 2, s / 2, s / 2, s / 2))
        return kPaper;
    const bool head = inside(x, y, s / 2, s * 0.40, s * 0.17, s * 0.17);
    const bool shoulders = y > s * 0.62 && inside(x, y, s / 2, s * 0.95, s * 0.34, s * 0.33);
    return head || shoulders ? kPerson : kGround;
}

} // namespace

std::string DemoPicture::png() {
    // Rows of RGB pixels, each led by filter type 0 (none).
    QByteArray rows;
    rows.reserve(kSize * (1 + 3 * kSize));
    for (int y = 0; y < kSize; ++y) {
        rows.append('\0');
        for (int x = 0; x < kSize; ++x) {
            const Rgb colour = pixelAt(x, y);
            rows.append(static_cast<char>(colour.r));
            rows.append(static_cast<char>(colour.g));
            rows.append(static_cast<char>(colour.b));
        }
    }
    // qCompress gives a zlib stream after a four-byte length: PNG wants the stream.
    const QByteArray zlib = qCompress(rows, 9).mid(4);

    std::string header;
    appendBigEndian(header, kSize);
    appendBigEndian(header, kSize);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace

    std::string out("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", zlib.toStdString());
    appendChunk(out, "IEND", {});
    return out;
}
