#include "TextFold.h"

#include <algorithm>

namespace {

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

QString TextFold::folded(const QString& text)
{
    if (isAscii(text))
        return text.toCaseFolded();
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

bool TextFold::containsFolded(const QString& text, const QString& foldedNeedle)
{
    if (foldedNeedle.isEmpty())
        return true;
    // An ASCII text decomposes to itself, so a case-insensitive search of it is its fold's.
    if (isAscii(text))
        return text.contains(foldedNeedle, Qt::CaseInsensitive);
    return folded(text).contains(foldedNeedle);
}
