#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The escapes "_xHHHH_" (four hex digits, a UTF-16 unit) with which the
// file format writes characters that XML cannot hold; a text that only
// looks like one has its "_" written as "_x005F_". The sheet reader decodes
// them and the server's sheet writer guards texts that look like one, so
// both read the form here.
namespace XlsxEscapes {

// The UTF-16 unit of an escape that starts at `at`, or none.
std::optional<char16_t> unitAt(std::string_view text, std::size_t at);

// The text with its escapes decoded; a surrogate pair comes as two escapes,
// and an escape of half a pair alone is left as it stands.
std::string decoded(std::string text);

} // namespace XlsxEscapes
