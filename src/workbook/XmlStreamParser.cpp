/*
 * Splits XML that arrives in arbitrary pieces into start, end and text events for a subclass. feed
 * appends to m_pending and parse consumes as many whole constructs as it holds, sending those that
 * start with "<" to markup and the rest to text; an unfinished one stays for the next piece.
 * m_open holds the names of the open elements, which is how nesting, a single root and stray text
 * are checked. Callers feed the pieces in order and then call finish, which refuses a document
 * that is incomplete. Views passed to the handlers are good only during the call.
 */
#include "workbook/XmlStreamParser.h"

#include "workbook/Utf8.h"

#include <charconv>
#include <cstring>

namespace {

// The longest tag, comment or CDATA section kept while waiting for its end;
// a cell's text, streamed outside them, is bounded by the sheet reader.
constexpr std::size_t kMaxMarkupBytes = std::size_t(4) << 20;

[[noreturn]] void malformed() {
    throw WorkbookError::unreadableSheet();
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Ends the name scans in tag(). A stray character from this set also ends the name, and the check
// after the scan then refuses it.
bool endsName(char c) {
    return isBlank(c) || c == '/' || c == '>' || c == '=' || c == '"' || c == '\'' || c == '<' || c == '&';
}

std::string_view localName(std::string_view name) {
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// "&lt;" and the other four, "&#65;", "&#x41;": the text they stand for.
void appendReference(std::string &out, std::string_view name) {
    if (name == "lt")
        out += '<';
    else if (name == "gt")
        out += '>';
    else if (name == "amp")
        out += '&';
    else if (name == "quot")
        out += '"';
    else if (name == "apos")
        out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
        // "#x41" has the digits "41" in base 16, which is 65 or "A"; "#65" gives the same in base
        // 10. Only a small x marks hex, so "#X41" fails as a decimal number.
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        std::uint32_t code = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // XML 1.0 allows no NUL, no surrogate and nothing past Unicode.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code == 0 ||
            (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            malformed();
        Utf8::append(out, code);
    } else {
        malformed();
    }
}

} // namespace

// Names are compared without their prefix, and the first match wins. The view returned lasts no
// longer than the attributes themselves.
std::optional<std::string_view> XmlStreamParser::attribute(const Attributes &attributes,
                                                           std::string_view name) {
    for (const auto &[key, value] : attributes) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

void XmlStreamParser::feed(const char *data, std::size_t size) {
    m_pending.append(data, size);
    // Some writers start a part with a UTF-8 byte order mark; a piece may
    // end inside it.
    if (!m_started) {
        static constexpr std::string_view kMark = "\xEF\xBB\xBF";
        // Fewer than three bytes that match the mark so far may still become one, so nothing is
        // parsed yet. Any other start falls through at once.
        if (m_pending.size() < kMark.size() && kMark.substr(0, m_pending.size()) == m_pending)
            return;
        m_started = true;
        if (std::string_view(m_pending).substr(0, kMark.size()) == kMark)
            m_pending.erase(0, kMark.size());
    }
    parse(false);
}

void XmlStreamParser::finish() {
    // With no more pieces to come, text that was held back for the end of a reference is now
    // delivered or refused.
    parse(true);
    // An empty document has no root, and one that is cut short leaves open elements or unread
    // bytes.
    if (!m_rootSeen || !m_open.empty() || !m_pending.empty())
        malformed();
}

void XmlStreamParser::parse(bool last) {
    std::size_t at = 0;
    while (at < m_pending.size()) {
        const std::optional<std::size_t> next = m_pending[at] == '<' ? markup(at) : text(at, last);
        if (!next)
            break;
        at = *next;
    }
    // Erased once after the loop, as the handlers' views point into this buffer. A throw skips
    // this step and leaves what was already delivered in place, so a parser that has thrown must
    // not be fed again.
    m_pending.erase(0, at);
    // What remains is one unfinished construct, so the limit applies to that and not to the size
    // of a piece.
    if (m_pending.size() > kMaxMarkupBytes)
        throw WorkbookError::tooLarge();
    if (last && !m_pending.empty())
        malformed();
}

std::optional<std::size_t> XmlStreamParser::text(std::size_t at, bool last) {
    std::size_t end = m_pending.find('<', at);
    if (end == std::string::npos) {
        end = m_pending.size();
        // A reference cut by the piece's end waits for the next piece.
        const std::size_t amp = m_pending.rfind('&');
        // For "a &am" the text up to the "&" is delivered and "&am" stays until its ";" arrives.
        // The test against `at` ignores an "&" in markup that was already read.
        if (!last && amp != std::string::npos && amp >= at && m_pending.find(';', amp) == std::string::npos)
            end = amp;
        if (end == at)
            return std::nullopt;
    }
    deliverText(std::string_view(m_pending).substr(at, end - at));
    return end;
}

// The blank test sees the raw text, so even a reference to a blank, such as "&#32;", is refused
// outside the root.
void XmlStreamParser::deliverText(std::string_view raw) {
    if (m_open.empty()) {
        // Outside the root element only blanks may stand.
        for (const char c : raw) {
            if (!isBlank(c))
                malformed();
        }
        return;
    }
    characters(decoded(raw, m_text));
}

// Returns `raw` itself when it holds no reference, which saves a copy, and otherwise a view of
// `scratch`, valid until that string changes.
std::string_view XmlStreamParser::decoded(std::string_view raw, std::string &scratch) {
    std::size_t amp = raw.find('&');
    if (amp == std::string_view::npos)
        return raw;
    scratch.assign(raw.substr(0, amp));
    while (amp != std::string_view::npos) {
        const std::size_t semicolon = raw.find(';', amp);
        if (semicolon == std::string_view::npos)
            malformed();
        // Output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<". For "a&lt;b" the
        // steps append "a", then "<", then the "b" up to the next "&" or the end.
        appendReference(scratch, raw.substr(amp + 1, semicolon - amp - 1));
        amp = raw.find('&', semicolon);
        scratch.append(
            raw.substr(semicolon + 1, (amp == std::string_view::npos ? raw.size() : amp) - semicolon - 1));
    }
    return scratch;
}

std::optional<std::size_t> XmlStreamParser::markup(std::size_t at) {
    const std::string_view rest = std::string_view(m_pending).substr(at);
    const auto through = [&](std::string_view open, std::string_view close) -> std::optional<std::size_t> {
        // The search starts after the opener, so that "<!-->" does not count as a finished
        // comment. The result is relative to `rest`, hence the `at` added below.
        const std::size_t end = rest.find(close, open.size());
        if (end == std::string_view::npos)
            return std::nullopt;
        return end;
    };
    // The piece may end inside the opening of a comment or CDATA section.
    const auto opening = [&rest](std::string_view opener) {
        return rest.size() < opener.size() && opener.substr(0, rest.size()) == rest;
    };
    // "<", "<!" and "<!-" all wait here, since the next bytes decide what they are; "<!D" fits
    // neither opener and is refused below.
    if (opening("<![CDATA[") || opening("<!--"))
        return std::nullopt;
    if (rest.substr(0, 4) == "<!--") {
        const auto end = through("<!--", "-->");
        return end ? std::optional<std::size_t>(at + *end + 3) : std::nullopt;
    }
    if (rest.substr(0, 9) == "<![CDATA[") {
        const auto end = through("<![CDATA[", "]]>");
        if (!end)
            return std::nullopt;
        if (m_open.empty())
            malformed();
        // CDATA goes out as it stands: an "&" in it is plain text and must not be decoded.
        characters(rest.substr(9, *end - 9));
        return at + *end + 3;
    }
    if (rest.substr(0, 2) == "<?") {
        const auto end = through("<?", "?>");
        return end ? std::optional<std::size_t>(at + *end + 2) : std::nullopt;
    }
    // A document type, or anything else that starts with "<!".
    if (rest.substr(0, 2) == "<!")
        malformed();
    // A tag ends at the first ">" outside quotes (a value may hold ">").
    char quote = 0;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            malformed();
        } else if (c == '>') {
            return tag(at, at + i);
        }
    }
    return std::nullopt;
}

std::size_t XmlStreamParser::tag(std::size_t at, std::size_t end) {
    const std::string_view body = std::string_view(m_pending).substr(at + 1, end - at - 1);
    if (!body.empty() && body.front() == '/') {
        std::size_t nameEnd = 1;
        while (nameEnd < body.size() && !endsName(body[nameEnd]))
            ++nameEnd;
        for (std::size_t i = nameEnd; i < body.size(); ++i) {
            if (!isBlank(body[i]))
                malformed();
        }
        const std::string_view name = body.substr(1, nameEnd - 1);
        // The full name with its prefix must match, so "<x:row>" cannot be closed by "</row>"; the
        // prefix is dropped only for the handler.
        if (m_open.empty() || m_open.back() != name)
            malformed();
        m_open.pop_back();
        endElement(localName(name));
        return end + 1;
    }
    const bool empty = !body.empty() && body.back() == '/';
    const std::string_view inside = empty ? body.substr(0, body.size() - 1) : body;
    std::size_t i = 0;
    while (i < inside.size() && !endsName(inside[i]))
        ++i;
    const std::string_view name = inside.substr(0, i);
    // An element that starts with nothing open, after a root was seen, would be a second root.
    if (name.empty() || (m_open.empty() && m_rootSeen))
        malformed();
    m_attributes.clear();
    m_values.clear();
    while (true) {
        const std::size_t before = i;
        while (i < inside.size() && isBlank(inside[i]))
            ++i;
        if (i == inside.size())
            break;
        // No blank was skipped, so two attributes touch, as in a="1"b="2", or a stray character
        // follows the name.
        if (i == before)
            malformed();
        const std::size_t keyStart = i;
        while (i < inside.size() && !endsName(inside[i]))
            ++i;
        const std::string_view key = inside.substr(keyStart, i - keyStart);
        while (i < inside.size() && isBlank(inside[i]))
            ++i;
        if (key.empty() || i == inside.size() || inside[i] != '=')
            malformed();
        ++i;
        while (i < inside.size() && isBlank(inside[i]))
            ++i;
        if (i == inside.size() || (inside[i] != '"' && inside[i] != '\''))
            malformed();
        const std::size_t close = inside.find(inside[i], i + 1);
        if (close == std::string_view::npos)
            malformed();
        const std::string_view raw = inside.substr(i + 1, close - i - 1);
        if (raw.find('<') != std::string_view::npos)
            malformed();
        std::string_view value = raw;
        if (raw.find('&') != std::string_view::npos) {
            // Views into earlier values must survive this. A vector would move its strings as it
            // grew, and short texts stored inside the string objects would move with them.
            m_values.emplace_back();
            value = decoded(raw, m_values.back());
        }
        m_attributes.emplace_back(localName(key), value);
        i = close + 1;
    }
    m_rootSeen = true;
    const std::string_view local = localName(name);
    startElement(local, m_attributes);
    // A self-closing tag gives both events and does not enter m_open, as no end tag will follow.
    if (empty)
        endElement(local);
    else
        m_open.emplace_back(name);
    return end + 1;
}
