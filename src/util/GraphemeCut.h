#pragma once

#include <QString>

// Cuts of a text counted in user-perceived characters (grapheme clusters), so that a cut never
// splits a surrogate pair, a combining sequence or an emoji sequence.
class GraphemeCut {
public:
    // The number of characters of text.
    static qsizetype count(const QString& text);
    // The first count characters of text; the whole text when it has no more.
    static QString left(const QString& text, qsizetype count);
};
