#include "TextFold.h"

#include <algorithm>
#include <array>

namespace {

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isLatin1(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
}

} // namespace

QString TextFold::foldedInFull(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        const QChar c = decomposed.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < decomposed.size() &&
                          decomposed.at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, decomposed.at(i + 1)) : c.unicode();
        if (QChar::category(code) != QChar::Mark_NonSpacing)
            kept.append(QStringView(decomposed).mid(i, pair ? 2 : 1));
        i += pair ? 1 : 0;
    }
    return kept.toCaseFolded();
}

namespace {

// The fold of each Latin-1 character, made by the general fold itself. No Latin-1 character
// carries a combining mark or a case rule that looks at its neighbours, so a Latin-1 text
// folds character by character to what the general fold makes of it whole.
const std::array<QString, 0x100>& latin1Folds()
{
    static const std::array<QString, 0x100> folds = [] {
        std::array<QString, 0x100> made;
        for (char16_t c = 0; c < 0x100; ++c)
            made[c] = TextFold::foldedInFull(QString(QChar(c)));
        return made;
    }();
    return folds;
}

QString foldedLatin1(const QString& text)
{
    const auto& folds = latin1Folds();
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        kept.append(folds[c.unicode()]);
    return kept;
}

} // namespace

QString TextFold::folded(const QString& text)
{
    if (isAscii(text))
        return text.toCaseFolded();
    if (isLatin1(text))
        return foldedLatin1(text);
    return foldedInFull(text);
}

bool TextFold::containsFolded(const QString& text, const QString& foldedNeedle)
{
    if (foldedNeedle.isEmpty())
        return true;
    // An ASCII text decomposes to itself, so a case-insensitive search of it is its fold's.
    if (isAscii(text))
        return text.contains(foldedNeedle, Qt::CaseInsensitive);
    return folded(text).contains(foldedNeedle);
}
