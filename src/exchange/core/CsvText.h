#pragma once

#include <QByteArray>

// The text of a CSV file as UTF-8 for the parser, where comma, semicolon, tab, quote, CR and LF
// stay single bytes.
class CsvText {
public:
    // UTF-16 of either byte order after its byte-order mark, as spreadsheets save "Unicode
    // text"; valid UTF-8 as it is, without a byte-order mark; anything else read as
    // Windows-1252, the encoding spreadsheets on Windows save "CSV" in (byte 0x80 is "€"
    // there, 0xFC "ü"). NUL characters, which no text holds, are dropped, and counted in
    // *droppedNuls when given.
    static QByteArray toUtf8(QByteArray bytes, qsizetype* droppedNuls = nullptr);
};
