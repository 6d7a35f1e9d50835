#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// How the CSV import reads a cell value: numbers in the form of the user's locale or in the C
// form the export writes ("1234.5"), money as the currency formatter writes it or as a number,
// dates in the pattern given. An empty cell, or one that does not read, gives none.
class CsvCells {
public:
    // Cut to its whole part, toward zero.
    static std::optional<double> wholeNumber(const std::optional<QString>& cell);
    static std::optional<double> decimalNumber(const std::optional<QString>& cell);
    // Symbol and grouping optional; parentheses mean a negative amount.
    static std::optional<double> money(const std::optional<QString>& cell);
    // The cell, or else its first ten characters (a date with a time after it), in the pattern
    // ("yyyy-MM-dd" when empty), in local time; two-digit days and months of the pattern also
    // read in one digit ("1.3.2021" in "dd.MM.yyyy"). A two-digit year lands within the 80 years
    // before and the 20 years after today. A year outside 1 to 9999 gives none: the data file
    // cannot keep it.
    static std::optional<QDateTime> date(const std::optional<QString>& cell,
                                         const QString& pattern);

    // The same with what the reading left of the cell.
    enum class DateChange {
        None,
        RestLeftOut, // read from the first ten characters; more than blanks followed
        OutOfRange,  // a date, in a year the data file cannot keep
    };
    struct DateCell {
        std::optional<QDateTime> date;
        DateChange change = DateChange::None;
    };
    static DateCell readDate(const std::optional<QString>& cell, const QString& pattern);
};
