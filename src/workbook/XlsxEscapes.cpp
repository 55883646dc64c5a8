/*
 * Recognises and decodes escaped UTF-16 units in cell text, writing the result as UTF-8. decoded()
 * scans from left to right, asks unitAt() at each position, and copies whatever is no escape.
 */
#include "workbook/XlsxEscapes.h"

#include "workbook/Utf8.h"

#include <charconv>

std::optional<char16_t> XlsxEscapes::unitAt(std::string_view text, std::size_t at) {
    if (at + 7 > text.size() || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
        return std::nullopt;
    unsigned value = 0;
    const char *first = text.data() + at + 2;
    const auto [end, error] = std::from_chars(first, first + 4, value, 16);
    // Fewer than four hex digits stop the parse early: "_x00G1_" is plain text.
    if (error != std::errc() || end != first + 4)
        return std::nullopt;
    return static_cast<char16_t>(value);
}

std::string XlsxEscapes::decoded(std::string text) {
    if (text.find("_x") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto unit = unitAt(text, at);
        if (!unit) {
            out += text[at++];
            continue;
        }
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            const auto low = unitAt(text, at + 7);
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                // D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
                Utf8::append(out, 0x10000 + ((char32_t(*unit) - 0xD800) << 10) + (char32_t(*low) - 0xDC00));
                at += 14;
                continue;
            }
        }
        if (*unit >= 0xD800 && *unit <= 0xDFFF) {
            out += text[at++];
            continue;
        }
        Utf8::append(out, *unit);
        // Output isn't scanned again, so "_x005F_x0041_" becomes "_x0041_" and not "A".
        at += 7;
    }
    return out;
}
