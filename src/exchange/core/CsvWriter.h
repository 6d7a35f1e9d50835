#pragma once

#include <QByteArray>
#include <QStringView>

// Writes the lines of a CSV file into a buffer as UTF-8: fields separated by commas, every line
// ended by a line feed. Whatever a field's own form, a field that holds a comma, a double quote,
// a CR or a LF is enclosed in double quotes with its inner quotes doubled (RFC 4180), so that a
// reader finds every field where it was written. Everything else is written as it is: a leading
// "=", "+", "-" or "@" gets no guard, since a guard would change what a reader gets back.
class CsvWriter {
public:
    explicit CsvWriter(QByteArray& out) : m_out(out) {}

    // As it is, enclosed only where it must be.
    void plain(QStringView text);
    // Always enclosed, also when empty ("").
    void enclosed(QStringView text);
    // Enclosed when it is not empty; an empty text gives an empty field.
    void enclosedUnlessEmpty(QStringView text);
    void empty();
    void endLine();

    // A number as plain decimal text: whole values without a fraction part, no grouping.
    static QString numberText(double number);

private:
    void separate();
    void appendEnclosed(const QByteArray& utf8);

    QByteArray& m_out;
    bool m_lineStarted = false;
};
