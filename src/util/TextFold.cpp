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

using Latin1Table = std::array<QString, 0x100>;

// What a fold makes of each Latin-1 character, made by that fold itself. No Latin-1 character
// carries a combining mark or a case rule that looks at its neighbours, so a Latin-1 text
// folds character by character to what the fold makes of it whole.
Latin1Table tableOf(QString (*fold)(const QString&))
{
    Latin1Table made;
    for (char16_t c = 0; c < 0x100; ++c)
        made[c] = fold(QString(QChar(c)));
    return made;
}

QString byTable(const QString& text, const Latin1Table& table)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        kept.append(table[c.unicode()]);
    return kept;
}

// An ASCII text case-folded: only A to Z change, and a text without them is kept as it is.
QString asciiCaseFolded(const QString& text)
{
    const auto upper = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    const auto first = std::find_if(text.cbegin(), text.cend(), upper);
    if (first == text.cend())
        return text;
    QString folded = text;
    for (auto c = folded.begin() + (first - text.cbegin()); c != folded.end(); ++c)
        if (upper(*c))
            *c = QChar(c->unicode() + (u'a' - u'A'));
    return folded;
}

QString caseFoldedByQt(const QString& text)
{
    return text.toCaseFolded();
}

} // namespace

QString TextFold::folded(const QString& text)
{
    static const Latin1Table folds = tableOf(&TextFold::foldedInFull);
    if (isAscii(text))
        return asciiCaseFolded(text);
    if (isLatin1(text))
        return byTable(text, folds);
    return foldedInFull(text);
}

QString TextFold::caseFolded(const QString& text)
{
    static const Latin1Table folds = tableOf(&caseFoldedByQt);
    if (isAscii(text))
        return asciiCaseFolded(text);
    if (isLatin1(text))
        return byTable(text, folds);
    return text.toCaseFolded();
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
