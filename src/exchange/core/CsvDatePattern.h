#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The date pattern to propose for a CSV file: the one that reads its dates.
class CsvDatePattern {
public:
    // Of the candidates, the one that reads the most of the non-empty cells in the columns at
    // the positions over the first data lines (the first line holds the titles); the earlier
    // one on a tie. Null when none reads any, or there are no such cells.
    static QString propose(const QList<QStringList>& lines, const QList<qsizetype>& positions,
                           const QStringList& candidates);
    // The pattern with a two-digit year written with four ("dd.MM.yy": "dd.MM.yyyy"); the same
    // pattern when it has none.
    static QString withFourDigitYear(const QString& pattern);
};
