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
// German rules. Where the best of those forms read a cell differently it stays unread: "€1,234"
// is 1234 where the comma groups the thousands and 1.234 where it is the decimal mark.
class CsvAmountForm {
public:
    // The user's own form.
    CsvAmountForm() = default;
    // The form that reads the column of these cells, each once.
    static CsvAmountForm of(const QList<QString>& cells);

    // None for an empty cell or one the form does not read.
    std::optional<double> read(const QString& cell) const;

private:
    explicit CsvAmountForm(QList<qsizetype> forms) : m_forms(std::move(forms)) {}

    // In the table of the locales' money forms, those that read the column best; none: the
    // user's own form.
    QList<qsizetype> m_forms;
};
