#pragma once

#include <QList>
#include <QString>

#include <optional>

// How the amounts of one column of a CSV file are read. A file keeps the money form of the
// computer that wrote it: "$1,234.56" from an English one, "1.234,56 €" from a German one. Read
// in the user's own form alone, a file from the other language's computer loses its amounts.
// A column is read in the user's own form (CsvCells::money) unless the money forms of other
// locales read more of its cells: a decimal mark, digits grouped as such a locale groups them,
// a currency symbol it writes where it writes it. "$1,234.56" then reads as 1234.56 under
// German rules. Where the forms that read the column best read a cell as two amounts, the
// column does not tell its form: "1,234" and "€1,234" are 1234 where the comma groups the
// thousands and 1.234 where it is the decimal mark, under the user's rules too. Such a cell
// stays unread until the decimal mark of the file is known.
class CsvAmountForm {
public:
    // The user's own form.
    CsvAmountForm() = default;
    // The form that reads the column of these cells, each once. A decimal mark ('.' or ',')
    // tells the form of a column whose cells read two ways; null leaves them unread.
    static CsvAmountForm of(const QList<QString>& cells, QChar decimalMark = {});

    // None for an empty cell or one the form does not read.
    std::optional<double> read(const QString& cell) const;
    // Whether the form left the cell unread as it reads as two amounts, one for each decimal
    // mark.
    bool readsTwoWays(const QString& cell) const;

private:
    explicit CsvAmountForm(QList<qsizetype> forms, QList<qsizetype> twoWayForms = {})
        : m_forms(std::move(forms)), m_twoWayForms(std::move(twoWayForms))
    {
    }

    // In the table of the locales' money forms, those that read the column best; none: the
    // user's own form.
    QList<qsizetype> m_forms;
    // The forms that read the column best when they read some of its cells as two amounts and
    // no decimal mark told them apart: those cells stay unread.
    QList<qsizetype> m_twoWayForms;
};
