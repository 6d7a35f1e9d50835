#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// A plain RFC 4180 reader of the tests, independent of the application's: records of fields,
// a field enclosed in double quotes may hold commas, line breaks and doubled quotes; a record
// ends at a line feed, or a CR and a line feed, outside quotes.
namespace CsvFields {

inline QList<QStringList> parse(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"')
                field += text.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            continue; // the CR of a CRLF line end
        } else if (c == u'\n') {
            records << (record << field);
            record.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

} // namespace CsvFields
