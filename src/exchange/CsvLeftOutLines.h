#pragma once

#include "store/data/QNData.h"

#include <QCoreApplication>
#include <QStringList>

// How the CSV import words what it did not take as it stood: a line for each column and reason
// with the count and the first such cell, for the closing message, and the questions it asks
// before an import whose amounts do not all read, or read two ways.
class CsvLeftOutLines {
    Q_DECLARE_TR_FUNCTIONS(CsvLeftOutLines)

public:
    // The columns' lines, then the fields beyond the title line and the lines without a name.
    static QStringList lines(const QNData::CsvValuesLeftOut& leftOut);
    // The count of the amounts that do not read, and their columns with a cell of each.
    static QString unreadAmounts(const QNData::CsvValuesLeftOut& leftOut);
    static QString unreadAmountsDetail(const QNData::CsvValuesLeftOut& leftOut);
    // The count of the amounts that read two ways, and their columns with a cell of each and
    // what it is with a decimal point and with a decimal comma.
    static QString twoWayAmounts(const QNData::CsvValuesLeftOut& leftOut);
    static QString twoWayAmountsDetail(const QNData::CsvValuesLeftOut& leftOut);
    // "One" for a count of one, else "many" with the count in the locale's digits.
    static QString counted(int count, const QString& one, const QString& many);

private:
    // A column by its title, with the field it feeds when that is named otherwise.
    static QString columnName(const QNData::CsvColumnLeftOut& column);
    static QString columnLine(const QNData::CsvColumnLeftOut& column, const QString& datePattern);
    // The columns with amounts left out for the reason, each with its count and a cell.
    static QStringList amountColumns(const QNData::CsvValuesLeftOut& leftOut,
                                     QNData::CsvColumnLeftOut::Reason reason);
};
