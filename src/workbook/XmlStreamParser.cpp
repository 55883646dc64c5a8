#include "workbook/XmlStreamParser.h"

#include <expat.h>

#include <new>

namespace {

const char *const kUnreadablePart = "The workbook's first sheet cannot be read.";

std::string_view localName(const char *name) {
    std::string_view view(name);
    const auto colon = view.rfind(':');
    return colon == std::string_view::npos ? view : view.substr(colon + 1);
}

} // namespace

XmlStreamParser::XmlStreamParser() {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser)
        throw std::bad_alloc();
    m_parser = parser;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &XmlStreamParser::onStart, &XmlStreamParser::onEnd);
    XML_SetCharacterDataHandler(parser, &XmlStreamParser::onText);
    XML_SetStartDoctypeDeclHandler(parser, &XmlStreamParser::onDoctype);
}

XmlStreamParser::~XmlStreamParser() {
    XML_ParserFree(static_cast<XML_Parser>(m_parser));
}

std::optional<std::string_view> XmlStreamParser::attribute(const char **attributes, std::string_view name) {
    for (; attributes[0]; attributes += 2) {
        if (localName(attributes[0]) == name)
            return std::string_view(attributes[1]);
    }
    return std::nullopt;
}

void XmlStreamParser::feed(const char *data, std::size_t size) {
    // expat takes an int length: large pieces go in parts.
    constexpr std::size_t kPart = std::size_t(1) << 30;
    while (size > kPart) {
        parse(data, kPart, false);
        data += kPart;
        size -= kPart;
    }
    parse(data, size, false);
}

void XmlStreamParser::finish() {
    parse(nullptr, 0, true);
}

void XmlStreamParser::parse(const char *data, std::size_t size, bool last) {
    auto *parser = static_cast<XML_Parser>(m_parser);
    const XML_Status status = XML_Parse(parser, data, static_cast<int>(size), last ? 1 : 0);
    if (m_error)
        throw *m_error;
    if (status != XML_STATUS_OK)
        throw WorkbookError(WorkbookError::Kind::unreadable, kUnreadablePart);
}

void XmlStreamParser::fail(WorkbookError error) {
    if (!m_error)
        m_error = std::move(error);
    XML_StopParser(static_cast<XML_Parser>(m_parser), XML_FALSE);
}

// The handlers run inside expat's C frames: nothing may be thrown through
// them, so a failure is kept and the parser stopped.
template <class Handler> void XmlStreamParser::guarded(void *self, Handler handler) {
    auto *parser = static_cast<XmlStreamParser *>(self);
    try {
        handler(*parser);
    } catch (const WorkbookError &error) {
        parser->fail(error);
    } catch (const std::bad_alloc &) {
        parser->fail(WorkbookError(WorkbookError::Kind::tooLarge,
                                   "The workbook is too large or too densely packed to be read."));
    }
}

void XmlStreamParser::onStart(void *self, const char *name, const char **attributes) {
    guarded(self, [&](XmlStreamParser &parser) { parser.startElement(localName(name), attributes); });
}

void XmlStreamParser::onEnd(void *self, const char *name) {
    guarded(self, [&](XmlStreamParser &parser) { parser.endElement(localName(name)); });
}

void XmlStreamParser::onText(void *self, const char *text, int length) {
    guarded(self, [&](XmlStreamParser &parser) {
        parser.characters(std::string_view(text, static_cast<std::size_t>(length)));
    });
}

void XmlStreamParser::onDoctype(void *self, const char *, const char *, const char *, int) {
    static_cast<XmlStreamParser *>(self)->fail(
        WorkbookError(WorkbookError::Kind::unreadable, kUnreadablePart));
}
