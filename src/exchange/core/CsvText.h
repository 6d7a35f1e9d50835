#pragma once

#include <QByteArray>

// The text of a CSV file as UTF-8 for the parser, where comma, semicolon, tab, quote, CR and LF
// stay single bytes.
class CsvText {
public:
    // Valid UTF-8 as it is, without a byte-order mark; anything else read as Windows-1252, the
    // encoding spreadsheets on Windows save "CSV" in (byte 0x80 is "€" there, 0xFC "ü").
    static QByteArray toUtf8(QByteArray bytes);
};
