#pragma once

#include <QByteArray>

// The text of a CSV file as UTF-8 for the parser, where comma, quote, CR and LF stay single
// bytes.
class CsvText {
public:
    // Valid UTF-8 as it is, without a byte-order mark; anything else read as Mac OS Roman, the
    // encoding of older spreadsheets (byte 0x8E is "é" there).
    static QByteArray toUtf8(QByteArray bytes);
};
