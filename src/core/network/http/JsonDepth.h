#pragma once

#include <QByteArrayView>

// Answers nested deeper than any real record are refused before parsing:
// copying or printing such a document would recurse once per level.
class JsonDepth {
public:
    static constexpr int kMaxDepth = 512;

    // True when the JSON text opens more than maxDepth arrays or objects
    // inside one another (brackets inside strings do not count).
    static bool exceeds(QByteArrayView text, int maxDepth = kMaxDepth);
};
