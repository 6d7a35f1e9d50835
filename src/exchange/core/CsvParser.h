#pragma once

#include <QByteArrayView>
#include <QString>

class CSVParseDelegate;

// Splits UTF-8 text into lines of fields as RFC 4180 has it, through libcsv, and reports them
// to a delegate: fields separated by commas, a field enclosed in double quotes may hold commas,
// line breaks and doubled quotes; the quotes are taken off. Blanks around an unquoted field
// are kept, and blank lines give no line. A quote inside an unquoted field, text after a
// closing quote and a quote that is never closed are errors.
class CsvParser {
public:
    // Null when the whole text was read; else libcsv's message with the line of the file it
    // stopped at, and the delegate has been told of the failure.
    static QString parse(QByteArrayView utf8, CSVParseDelegate& delegate);
};
