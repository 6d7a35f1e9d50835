#pragma once

#include <QString>

// Search texts compared the way a reader sees them: case and accents do not count, so "cafe"
// finds "Café", and "ß" reads as "ss", so "strasse" finds "Straße". Every other character,
// quotes and backslashes included, is matched as it is.
class TextFold {
public:
    // The text decomposed (NFD), without its non-spacing marks, case-folded, with "ss" for "ß".
    // ASCII and Latin-1 texts take shorter roads to the same result.
    static QString folded(const QString& text);
    // The fold taken the long way for any text: what folded() gives.
    static QString foldedInFull(const QString& text);
    // Whether the text contains a needle that folded() has already made; an empty needle is
    // contained in every text.
    static bool containsFolded(const QString& text, const QString& foldedNeedle);
    // The text with its typographic apostrophes and quotes as the straight ones a keyboard
    // types ("O’Brien": "O'Brien", „Haus“: "Haus"), for a search where both count as one.
    static QString withStraightQuotes(QString text);
};
