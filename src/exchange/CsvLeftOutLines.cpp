/*
 * Turns the counts of what an import left out into translated text: lines for a closing message,
 * and a heading and detail for each of two questions about amounts. Nothing is kept between calls;
 * the texts come from the CsvValuesLeftOut passed in and the default locale. columnLine words one
 * column and reason in full, amountColumns does so more briefly for the questions, and both name
 * the column through columnName. The two-way question also reads its example cell again through
 * CsvAmountForm, once for each decimal mark, to show both results.
 */
#include "CsvLeftOutLines.h"

#include "exchange/core/CsvAmountForm.h"
#include "exchange/core/CsvFieldNames.h"

#include <QLocale>

namespace {

using Reason = QNData::CsvColumnLeftOut::Reason;

// The cell's amount where the file writes the decimal mark, in the user's digits and without
// groups, so that it reads as one number only.
QString readingWith(const QString& cell, QChar decimalMark)
{
    // The cell is judged as a column of its own, so the mark alone picks among the forms that read
    // it: "1,234" gives 1234 for a point and 1.234 for a comma.
    const std::optional<double> amount = CsvAmountForm::of({cell}, decimalMark).read(cell);
    if (!amount)
        return QStringLiteral("?");
    // Groups would bring back the doubt the question is about, as 1234 written "1,234" looks like
    // the cell itself. The option is set on a local copy, so other texts keep their groups.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Plain notation in the fewest digits that give the same double back, so 1.234 is not rounded
    // to two places.
    return locale.toString(*amount, 'f', QLocale::FloatingPointShortest);
}

} // namespace

// Zero takes the plural text too, so a caller that wants no line for it tests first, as lines
// does. Only the plural text needs a %1.
QString CsvLeftOutLines::counted(int count, const QString& one, const QString& many)
{
    return count == 1 ? one : many.arg(QLocale().toString(count));
}

// A column by its title, with the field it feeds when that is named otherwise.
QString CsvLeftOutLines::columnName(const QNData::CsvColumnLeftOut& column)
{
    // The stored index counts from 0, so an untitled first column is called "Column 1".
    const QString title =
        column.title.isEmpty() ? tr("Column %1").arg(column.column + 1) : column.title;
    const QString field =
        column.field.isEmpty() ? QString() : CsvFieldNames::displayName(column.field);
    // Both texts go in with one arg call, which does not look for place markers in what it has
    // just inserted. Chained calls would replace a "%2" that stands in a title from the file.
    return field.isEmpty() || field == title ? title : tr("%1 (%2)").arg(title, field);
}

// The place markers differ between the two wordings: the plural has the count as %1, which moves
// the pattern and the cell up by one. A reason without a case here would leave nothing after the
// title and colon.
QString CsvLeftOutLines::columnLine(const QNData::CsvColumnLeftOut& column,
                                    const QString& datePattern)
{
    const bool one = column.count == 1;
    const QString count = QLocale().toString(column.count);
    QString line;
    switch (column.reason) {
    case Reason::NotImported:
        line = one ? tr("1 value was left out; the column is not imported.")
                   : tr("%1 values were left out; the column is not imported.").arg(count);
        break;
    case Reason::FieldFilled:
        line = one ? tr("1 value was left out; an earlier column fills its field.")
                   : tr("%1 values were left out; an earlier column fills their field.").arg(count);
        break;
    case Reason::NoImageFolder:
        line = one ? tr("1 image name was left out; no image folder was chosen.")
                   : tr("%1 image names were left out; no image folder was chosen.").arg(count);
        break;
    case Reason::UnreadNumber:
        line =
            one ? tr("1 number could not be read and was left empty (\"%1\").").arg(column.example)
                : tr("%1 numbers could not be read and were left empty (such as \"%2\").")
                      .arg(count, column.example);
        break;
    case Reason::UnreadAmount:
        line =
            one ? tr("1 amount could not be read and was left empty (\"%1\").").arg(column.example)
                : tr("%1 amounts could not be read and were left empty (such as \"%2\").")
                      .arg(count, column.example);
        break;
    case Reason::TwoWayAmount:
        line = one ? tr("1 amount reads otherwise with a decimal point than with a decimal comma "
                        "and was left empty (\"%1\").")
                         .arg(column.example)
                   : tr("%1 amounts read otherwise with a decimal point than with a decimal "
                        "comma and were left empty (such as \"%2\").")
                         .arg(count, column.example);
        break;
    case Reason::UnreadDate:
        line = one ? tr("1 date could not be read with the pattern %1 and was left empty "
                        "(\"%2\").")
                         .arg(datePattern, column.example)
                   : tr("%1 dates could not be read with the pattern %2 and were left empty "
                        "(such as \"%3\").")
                         .arg(count, datePattern, column.example);
        break;
    case Reason::DateOutOfRange:
        line = one ? tr("1 date lies outside the years 1 to 9999 and was left empty (\"%1\").")
                         .arg(column.example)
                   : tr("%1 dates lie outside the years 1 to 9999 and were left empty (such as "
                        "\"%2\").")
                         .arg(count, column.example);
        break;
    // A value was kept here, unlike in the cases above: CsvCells::wholeNumber cuts toward zero, so
    // 2.9 becomes 2 and -2.9 becomes -2.
    case Reason::FractionCut:
        line = one ? tr("1 number with a fraction was cut to its whole part (\"%1\").")
                         .arg(column.example)
                   : tr("%1 numbers with a fraction were cut to their whole part (such as "
                        "\"%2\").")
                         .arg(count, column.example);
        break;
    // The date was kept here as well. Under yyyy-MM-dd, "2021-03-01 12:00" does not read whole but
    // its first ten characters do, and " 12:00" is what was lost. CsvCells::readDate does not
    // report a rest of mere spaces.
    case Reason::DateRestCut:
        line = one ? tr("1 date was read from its first ten characters and the rest was left "
                        "out (\"%1\").")
                         .arg(column.example)
                   : tr("%1 dates were read from their first ten characters and the rest was "
                        "left out (such as \"%2\").")
                         .arg(count, column.example);
        break;
    }
    return tr("%1: %2").arg(columnName(column), line);
}

// The list is empty when there are no columns and both counts are zero.
QStringList CsvLeftOutLines::lines(const QNData::CsvValuesLeftOut& leftOut)
{
    QStringList lines;
    for (const QNData::CsvColumnLeftOut& column : leftOut.columns)
        lines << columnLine(column, leftOut.datePattern);
    if (leftOut.extraFields)
        lines << counted(leftOut.extraFields,
                         tr("1 field beyond the columns of the title line was not imported."),
                         tr("%1 fields beyond the columns of the title line were not imported."));
    if (leftOut.linesWithoutName)
        lines << counted(leftOut.linesWithoutName, tr("1 line without a name was skipped."),
                         tr("%1 lines without a name were skipped."));
    return lines;
}

// The columns left out for the reason, each with its count and a cell.
QStringList CsvLeftOutLines::amountColumns(const QNData::CsvValuesLeftOut& leftOut, Reason reason)
{
    // Keeps the order of leftOut.columns. An entry reads like: Price: 3 amounts (such as "1,234").
    QStringList columns;
    for (const QNData::CsvColumnLeftOut& column : leftOut.columns)
        if (column.reason == reason)
            columns << tr("%1: %2").arg(
                columnName(column),
                column.count == 1 ? tr("1 amount (\"%1\")").arg(column.example)
                                  : tr("%1 amounts (such as \"%2\")")
                                        .arg(QLocale().toString(column.count), column.example));
    return columns;
}

QString CsvLeftOutLines::unreadAmounts(const QNData::CsvValuesLeftOut& leftOut)
{
    return counted(leftOut.count(Reason::UnreadAmount), tr("1 amount of the file cannot be read."),
                   tr("%1 amounts of the file cannot be read."));
}

// The column list comes first, then a blank line, then what going on would mean for the items.
QString CsvLeftOutLines::unreadAmountsDetail(const QNData::CsvValuesLeftOut& leftOut)
{
    return amountColumns(leftOut, Reason::UnreadAmount).join(u'\n') + QStringLiteral("\n\n") +
           tr("Their items would be imported without them. Cancel to import nothing, for "
              "instance to save the file again with amounts as this computer writes them.");
}

QString CsvLeftOutLines::twoWayAmounts(const QNData::CsvValuesLeftOut& leftOut)
{
    return counted(leftOut.count(Reason::TwoWayAmount),
                   tr("1 amount of the file can be read two ways."),
                   tr("%1 amounts of the file can be read two ways."));
}

QString CsvLeftOutLines::twoWayAmountsDetail(const QNData::CsvValuesLeftOut& leftOut)
{
    // One worked example is enough, so the loop stops at the first two-way column. For "1,234" an
    // English locale shows 1234 and 1.234, a German one 1234 and 1,234.
    QString example;
    for (const QNData::CsvColumnLeftOut& column : leftOut.columns)
        if (column.reason == Reason::TwoWayAmount) {
            example = tr("\"%1\" is %2 where the file writes a decimal point and %3 where it "
                         "writes a decimal comma.")
                          .arg(column.example, readingWith(column.example, u'.'),
                               readingWith(column.example, u','));
            break;
        }
    return amountColumns(leftOut, Reason::TwoWayAmount).join(u'\n') + QStringLiteral("\n\n") +
           example + QStringLiteral("\n\n") +
           tr("Which does the file write? Cancel to import nothing.");
}
