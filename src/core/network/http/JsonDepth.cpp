/*
 * Scans the raw JSON bytes once, without recursion, and stops at the first bracket that goes too
 * deep.
 */
#include "core/network/http/JsonDepth.h"

bool JsonDepth::exceeds(QByteArrayView text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    const char *p = text.data();
    const char *end = p + text.size();
    for (; p != end; ++p) {
        const char c = *p;
        if (inString) {
            // Skips the escaped byte, so the quote in \" does not end the string; a backslash as
            // the last byte ends the scan.
            if (c == '\\') {
                if (++p == end)
                    break;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > maxDepth)
                return true;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}
