/*
 * Turns a BlurHash text into RGB bytes: the first characters give the component grid, the scale
 * and the average colour, the rest are base-83 colour coefficients, and each pixel is their
 * cosine-weighted sum. Sums are made in linear light and converted to sRGB only when a byte is
 * written. A wrong length or a character outside the alphabet gives nothing, before the picture is
 * allocated.
 */
#include "core/utils/BlurHash.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr QStringView kAlphabet =
    u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz#$%*+,-.:;=?@[]^_{|}~";

// Reads the text as a base-83 number, highest digit first: "10" gives 1 * 83 + 0 = 83. The longest
// piece read here has four digits, at most 47458320, which fits an int.
std::optional<int> decode83(QStringView text) {
    int value = 0;
    for (const QChar c : text) {
        const auto digit = kAlphabet.indexOf(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 83 + int(digit);
    }
    return value;
}

double srgbToLinear(int value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

int linearToSrgb(double value) {
    // Summed waves can go below 0 or above 1; without the clamp the result would not fit a byte.
    const double v = std::clamp(value, 0.0, 1.0);
    const double srgb = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return int(srgb * 255 + 0.5);
}

double signPow(double value, double exponent) {
    return std::copysign(std::pow(std::abs(value), exponent), value);
}

struct Colour {
    double r = 0, g = 0, b = 0;
};

} // namespace

std::optional<QByteArray> BlurHash::decode(const QString &hash, int width, int height, double punch) {
    if (hash.size() < 6 || width <= 0 || height <= 0)
        return std::nullopt;
    const QStringView text(hash);
    const auto sizeFlag = decode83(text.mid(0, 1));
    if (!sizeFlag)
        return std::nullopt;
    // One digit packs both counts: 21 gives 21 % 9 + 1 = 4 across and 21 / 9 + 1 = 3 down, so the
    // text must have 4 + 2 * 12 = 28 characters.
    const int componentsX = *sizeFlag % 9 + 1;
    const int componentsY = *sizeFlag / 9 + 1;
    if (hash.size() != 4 + 2 * componentsX * componentsY)
        return std::nullopt;

    const auto quantisedMaximum = decode83(text.mid(1, 1));
    const auto dc = decode83(text.mid(2, 4));
    if (!quantisedMaximum || !dc)
        return std::nullopt;
    const double maximum = (*quantisedMaximum + 1) / 166.0 * punch;

    std::vector<Colour> colours;
    colours.reserve(std::size_t(componentsX * componentsY));
    colours.push_back({srgbToLinear(*dc >> 16), srgbToLinear((*dc >> 8) & 255), srgbToLinear(*dc & 255)});
    for (int i = 1; i < componentsX * componentsY; ++i) {
        const auto ac = decode83(text.mid(4 + i * 2, 2));
        if (!ac)
            return std::nullopt;
        // 9 stands for zero, so 0 gives -1 and 18 gives 1. Squaring keeps the sign: 6 gives
        // -(3/9)^2, about -0.11 of the maximum.
        const auto component = [&](int quantised) { return signPow((quantised - 9) / 9.0, 2) * maximum; };
        colours.push_back({component(*ac / (19 * 19)), component((*ac / 19) % 19), component(*ac % 19)});
    }

    // Widening the width first keeps the product out of int arithmetic. The bytes may start
    // uninitialised because the loops write all three of every pixel.
    QByteArray pixels(qsizetype(width) * height * 3, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(pixels.data());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Colour sum;
            for (int j = 0; j < componentsY; ++j) {
                const double basisY = std::cos(std::numbers::pi * y * j / height);
                for (int i = 0; i < componentsX; ++i) {
                    const double basis = std::cos(std::numbers::pi * x * i / width) * basisY;
                    const Colour &c = colours[std::size_t(i + j * componentsX)];
                    sum.r += c.r * basis;
                    sum.g += c.g * basis;
                    sum.b += c.b * basis;
                }
            }
            *out++ = static_cast<unsigned char>(linearToSrgb(sum.r));
            *out++ = static_cast<unsigned char>(linearToSrgb(sum.g));
            *out++ = static_cast<unsigned char>(linearToSrgb(sum.b));
        }
    }
    return pixels;
}
