#pragma once

#include <QString>

// Cuts a text to its first characters as a reader counts them: a letter with its combining
// marks, an emoji sequence or a flag is one character and is never split.
class GraphemeCut {
public:
    static QString left(const QString& text, int count);
};
