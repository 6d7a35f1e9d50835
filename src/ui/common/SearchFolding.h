#pragma once

#include <QString>

// Text compared the way a search box compares it: case and accents do not count ("ab" finds
// "xÄbx"). Everything else, quotes and operators included, is matched as it stands.
class SearchFolding {
public:
    // Decomposed, without its non-spacing marks, case-folded.
    static QString folded(const QString& text);
    // Whether text holds search once both are folded; an empty search is in every text.
    static bool containsFolded(const QString& text, const QString& search);
};
