#pragma once

#include "workbook/WorkbookError.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small streaming XML parser for the parts of a workbook: the document is
// fed piece by piece as it is inflated, and a subclass hears elements and
// text as they come, so that memory holds one piece and the open elements,
// whatever the document's length. It reads what spreadsheet programs write
// (elements, attributes, character and entity references, CDATA sections,
// comments and processing instructions) and checks that elements nest; a
// document type declaration is refused (no workbook part has one, and it is
// how entity expansion attacks begin). Element and attribute names are given
// without their namespace prefix ("x:row" is "row").
class XmlStreamParser {
public:
    using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

    XmlStreamParser() = default;
    virtual ~XmlStreamParser() = default;
    XmlStreamParser(const XmlStreamParser &) = delete;
    XmlStreamParser &operator=(const XmlStreamParser &) = delete;

    // Parses the next piece; throws WorkbookError when the document is not
    // well-formed or a handler threw.
    void feed(const char *data, std::size_t size);
    // Ends the document; throws as feed does, or when it is cut short.
    void finish();

    static std::optional<std::string_view> attribute(const Attributes &attributes, std::string_view name);

protected:
    virtual void startElement(std::string_view name, const Attributes &attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    // Text inside an element, in one or more pieces, references decoded.
    virtual void characters(std::string_view text) = 0;

private:
    void parse(bool last);
    // Each reads the construct at `at` and gives the position after it, or
    // none when the piece ends inside it.
    std::optional<std::size_t> text(std::size_t at, bool last);
    std::optional<std::size_t> markup(std::size_t at);
    std::size_t tag(std::size_t at, std::size_t end);
    void deliverText(std::string_view raw);
    std::string_view decoded(std::string_view raw, std::string &scratch);

    std::string m_pending;
    std::vector<std::string> m_open;
    Attributes m_attributes;
    // Attribute values with references, decoded; a deque keeps them in place.
    std::deque<std::string> m_values;
    std::string m_text;
    bool m_rootSeen = false;
    // Past the place of a byte order mark.
    bool m_started = false;
};
