#include "CsvParser.h"

#include "CSVParseDelegate.h"

#include <QCoreApplication>

#include <algorithm>

#include <csv.h>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(CsvParser)
};

constexpr qsizetype kBlockSize = 64 * 1024;

// What the callbacks share during one parse.
struct Reading {
    CSVParseDelegate& delegate;
    qsizetype line = 0;  // lines ended so far
    qsizetype field = 0; // fields of the current line so far
};

void fieldRead(void* data, size_t size, void* context)
{
    Reading& reading = *static_cast<Reading*>(context);
    if (reading.field == 0)
        reading.delegate.parserDidBeginLine(reading.line);
    reading.delegate.parserDidReadField(
        QString::fromUtf8(static_cast<const char*>(data), qsizetype(size)), reading.field++);
}

void lineEnded(int /*terminator*/, void* context)
{
    Reading& reading = *static_cast<Reading*>(context);
    reading.delegate.parserDidEndLine(reading.line++);
    reading.field = 0;
}

// No byte counts as a blank, so that unquoted fields keep their spaces and tabs.
int noBlank(unsigned char /*c*/)
{
    return 0;
}

// The line of the text, counted from 1, that holds the byte at the offset.
qsizetype lineAt(QByteArrayView text, qsizetype offset)
{
    return text.first(offset).count('\n') + 1;
}

// The line on which the quoted field that is never closed begins. Up to the end the text passed
// the strict checks, so every quote opens or closes a field, or stands doubled inside one.
qsizetype lineOfOpenQuote(QByteArrayView text)
{
    qsizetype line = 1;
    qsizetype openedOn = 1;
    bool inside = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\n') {
            ++line;
        } else if (c == '"' && inside && i + 1 < text.size() && text.at(i + 1) == '"') {
            ++i;
        } else if (c == '"') {
            if (!inside)
                openedOn = line;
            inside = !inside;
        }
    }
    return openedOn;
}

} // namespace

QString CsvParser::parse(QByteArrayView utf8, CSVParseDelegate& delegate)
{
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_space_func(&parser, noBlank);
    Reading reading{delegate};
    delegate.parserDidBeginDocument();
    qsizetype failedAt = -1;
    for (qsizetype at = 0; at < utf8.size() && failedAt < 0; at += kBlockSize) {
        const qsizetype size = std::min(kBlockSize, utf8.size() - at);
        const size_t parsed =
            csv_parse(&parser, utf8.data() + at, size_t(size), fieldRead, lineEnded, &reading);
        if (parsed != size_t(size))
            failedAt = at + qsizetype(parsed);
    }
    if (failedAt < 0 && csv_fini(&parser, fieldRead, lineEnded, &reading) != 0)
        failedAt = utf8.size();
    const int error = csv_error(&parser);
    csv_free(&parser);
    if (failedAt < 0) {
        delegate.parserDidEndDocument();
        return {};
    }
    const qsizetype line = failedAt < utf8.size() ? lineAt(utf8, failedAt) : lineOfOpenQuote(utf8);
    const QString message =
        Messages::tr("%1 (line %2)").arg(QString::fromLatin1(csv_strerror(error))).arg(line);
    delegate.parserDidFailWithError(message);
    return message;
}
