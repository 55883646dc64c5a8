#pragma once

#include "workbook/WorkbookError.h"

#include <cstddef>
#include <optional>
#include <string_view>

// A streaming XML parser (expat) for the parts of a workbook: the document
// is fed piece by piece as it is inflated, and a subclass hears elements and
// text as they come, so that memory does not grow with the document.
// Element names are given without their namespace prefix ("x:row" is
// "row"). A document type declaration is refused: no workbook part has one,
// and it is how entity expansion attacks begin.
class XmlStreamParser {
public:
    XmlStreamParser();
    virtual ~XmlStreamParser();
    XmlStreamParser(const XmlStreamParser &) = delete;
    XmlStreamParser &operator=(const XmlStreamParser &) = delete;

    // Parses the next piece; throws WorkbookError when the document is not
    // well-formed or a handler failed.
    void feed(const char *data, std::size_t size);
    // Ends the document; throws as feed does, or when it is cut short.
    void finish();

    // The value of an attribute of the element being started, or none.
    static std::optional<std::string_view> attribute(const char **attributes, std::string_view name);

protected:
    virtual void startElement(std::string_view name, const char **attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    virtual void characters(std::string_view text) = 0;

    // Stops parsing; feed() or finish() then throws this error.
    void fail(WorkbookError error);

private:
    void parse(const char *data, std::size_t size, bool last);
    template <class Handler> static void guarded(void *self, Handler handler);
    static void onStart(void *self, const char *name, const char **attributes);
    static void onEnd(void *self, const char *name);
    static void onText(void *self, const char *text, int length);
    static void onDoctype(void *self, const char *, const char *, const char *, int);

    void *m_parser = nullptr;
    std::optional<WorkbookError> m_error;
};
