#pragma once

#include <QByteArrayView>
#include <QString>

class CSVParseDelegate;

// Splits UTF-8 text into lines of fields as RFC 4180 has it, through libcsv, and reports them
// to a delegate. The separator is the one of comma, semicolon and tab that gives the title line
// the most fields outside quotes, as spreadsheets write CSV by language and text exports by
// tabs; it holds for the whole text. A field that begins with a double quote is quoted: it may
// hold separators, line breaks (each read as LF, whether the file writes CR LF, LF or a lone
// CR) and doubled quotes, and the quotes are taken off. A quote anywhere else is a character,
// such as the inch mark of 55". Blanks around an unquoted field are kept, and blank lines give
// no line. A quoted field that is never closed, and text after a closing quote, make the text
// unreadable.
class CsvParser {
public:
    // Null when the whole text was read; else a message in the user's language that names the
    // line and the fault, and the delegate has been told of the failure.
    static QString parse(QByteArrayView utf8, CSVParseDelegate& delegate);
    // Comma on a tie, and for a title line of one field.
    static char separatorOf(QByteArrayView utf8);
};
