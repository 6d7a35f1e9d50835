#include "TextFold.h"

#include <algorithm>
#include <array>

namespace {

// The highest code unit of the text, read in one vectorisable pass: below 0x80 it is ASCII,
// below 0x100 Latin-1.
char16_t highestUnit(const QString& text)
{
    const char16_t* units = QStringView(text).utf16();
    char16_t highest = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        highest = std::max(highest, units[i]);
    return highest;
}

bool isAscii(const QString& text)
{
    return highestUnit(text) < 0x80;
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
    // Case folding keeps one character for one; the sharp s is read as the two it stands for
    // (the capital sharp s folds to it first).
    return kept.toCaseFolded().replace(QChar(0x00DF), QLatin1String("ss"));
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

QString byTableInFull(const QString& text, const Latin1Table& table)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        kept.append(table[c.unicode()]);
    return kept;
}

// Written in place while every character folds to one; false at one that folds to several or
// to none, which takes the long way.
bool byTableInPlace(const QString& text, const Latin1Table& table, char16_t* out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString& fold = table[text.at(i).unicode()];
        if (fold.size() != 1)
            return false;
        out[i] = fold.front().unicode();
    }
    return true;
}

QString byTable(const QString& text, const Latin1Table& table)
{
    QString kept(text.size(), Qt::Uninitialized);
    if (!byTableInPlace(text, table, reinterpret_cast<char16_t*>(kept.data())))
        return byTableInFull(text, table);
    return kept;
}

bool isAsciiUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

// Writes the ASCII units case-folded: only A to Z change.
void asciiCaseFold(const char16_t* from, qsizetype size, char16_t* to)
{
    for (qsizetype i = 0; i < size; ++i)
        to[i] = isAsciiUpper(from[i]) ? char16_t(from[i] + (u'a' - u'A')) : from[i];
}

// An ASCII text case-folded; a text without capitals is kept as it is.
QString asciiCaseFolded(const QString& text)
{
    const char16_t* from = QStringView(text).utf16();
    const qsizetype size = text.size();
    if (std::none_of(from, from + size, isAsciiUpper))
        return text;
    QString folded(size, Qt::Uninitialized);
    asciiCaseFold(from, size, reinterpret_cast<char16_t*>(folded.data()));
    return folded;
}

} // namespace

QString TextFold::folded(const QString& text)
{
    static const Latin1Table folds = tableOf(&TextFold::foldedInFull);
    const char16_t highest = highestUnit(text);
    if (highest < 0x80)
        return asciiCaseFolded(text);
    if (highest < 0x100)
        return byTable(text, folds);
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

QString TextFold::withStraightQuotes(QString text)
{
    // Apostrophes, single quotes and the accents typed for them; then double quotes.
    static constexpr char16_t apostrophes[] = {u'\u2018', u'\u2019', u'\u201A', u'\u201B',
                                               u'\u02BC', u'\u2032', u'\u00B4', u'`'};
    static constexpr char16_t quotes[] = {u'\u201C', u'\u201D', u'\u201E', u'\u201F',
                                          u'\u2033', u'\u00AB', u'\u00BB'};
    for (QChar& c : text) {
        const char16_t unit = c.unicode();
        if (std::find(std::begin(apostrophes), std::end(apostrophes), unit) !=
            std::end(apostrophes))
            c = u'\'';
        else if (std::find(std::begin(quotes), std::end(quotes), unit) != std::end(quotes))
            c = u'"';
    }
    return text;
}
