/*
 * Picks a date pattern by trial: sample cells are collected once, then read with each candidate
 * through CsvCells::date, and the counts of cells read are compared. Widening a two-digit year is
 * a separate step that works on the pattern text alone.
 */
#include "CsvDatePattern.h"

#include "CsvCells.h"

namespace {

// Enough to tell the patterns apart, few enough to look at while the file is being chosen.
constexpr qsizetype kSampledLines = 100;

} // namespace

QString CsvDatePattern::propose(const QList<QStringList>& lines, const QList<qsizetype>& positions,
                                const QStringList& candidates)
{
    QStringList cells;
    for (qsizetype i = 1; i < lines.size() && i <= kSampledLines; ++i) {
        for (const qsizetype position : positions) {
            if (position >= lines.at(i).size())
                continue;
            const QString& cell = lines.at(i).at(position);
            if (!cell.trimmed().isEmpty())
                cells << cell;
        }
    }
    QString best;
    qsizetype bestRead = 0;
    for (const QString& candidate : candidates) {
        qsizetype read = 0;
        for (const QString& cell : std::as_const(cells))
            read += CsvCells::date(cell, candidate) ? 1 : 0;
        if (read > bestRead) {
            best = candidate;
            bestRead = read;
        }
    }
    return best;
}

QString CsvDatePattern::withFourDigitYear(const QString& pattern)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\'')
            quoted = !quoted;
        // The whole run of y is measured before anything is decided: in "dd.MM.yyyy" it is 4 and
        // is copied unchanged, where pairs taken one by one would grow to eight letters. Text
        // between single quotes is literal, so a "yy" there stays.
        qsizetype run = 1;
        while (!quoted && c == u'y' && i + run < pattern.size() && pattern.at(i + run) == u'y')
            ++run;
        if (!quoted && c == u'y' && run == 2) {
            result += QStringLiteral("yyyy");
            // This step and the loop's own pass over the two letters.
            ++i;
            continue;
        }
        result += pattern.mid(i, run);
        i += run - 1;
    }
    return result;
}
