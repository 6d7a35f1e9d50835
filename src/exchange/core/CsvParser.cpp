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

enum class Fault { NotClosed, TextAfterQuote };

// What the callbacks share during one parse.
struct Reading {
    CSVParseDelegate& delegate;
    qsizetype line = 0;  // lines ended so far
    qsizetype field = 0; // fields of the current line so far
};

// A line break inside a quoted field comes as LF, whether the file writes CR LF or a lone CR,
// as the item editor and the export write one.
QString withLineFeeds(QString field)
{
    if (!field.contains(u'\r'))
        return field;
    return field.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

void fieldRead(void* data, size_t size, void* context)
{
    Reading& reading = *static_cast<Reading*>(context);
    if (reading.field == 0)
        reading.delegate.parserDidBeginLine(reading.line);
    reading.delegate.parserDidReadField(
        withLineFeeds(QString::fromUtf8(static_cast<const char*>(data), qsizetype(size))),
        reading.field++);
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

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// CR LF ends a line once, at its LF; a CR alone ends one too.
bool endsLine(QByteArrayView text, qsizetype i)
{
    const char c = text.at(i);
    return c == '\n' || (c == '\r' && (i + 1 == text.size() || text.at(i + 1) != '\n'));
}

// The line of the text, counted from 1, that holds the byte at the offset.
qsizetype lineAt(QByteArrayView text, qsizetype offset)
{
    qsizetype line = 1;
    for (qsizetype i = 0; i < offset; ++i)
        if (endsLine(text, i))
            ++line;
    return line;
}

// The quote that closes the quoted field opened at the offset, or -1; doubled quotes stand
// inside it.
qsizetype closingQuote(QByteArrayView text, qsizetype opening)
{
    for (qsizetype i = text.indexOf('"', opening + 1); i >= 0; i = text.indexOf('"', i + 2)) {
        if (i + 1 == text.size() || text.at(i + 1) != '"')
            return i;
    }
    return -1;
}

// Whether what follows a closing quote lets its field end there.
bool endsAfterQuote(QByteArrayView text, qsizetype closing, char separator)
{
    return closing + 1 == text.size() || text.at(closing + 1) == separator ||
           isLineEnd(text.at(closing + 1));
}

// Where the text first breaks the rules of quoted fields, or -1. Only quotes matter, and quoted
// fields are passed over whole, so a quote found after a separator, a line end or nothing
// opens a field; any other stands inside an unquoted one.
qsizetype firstFault(QByteArrayView text, char separator, Fault* fault)
{
    for (qsizetype i = text.indexOf('"'); i >= 0; i = text.indexOf('"', i + 1)) {
        if (i > 0 && text.at(i - 1) != separator && !isLineEnd(text.at(i - 1)))
            continue;
        const qsizetype closing = closingQuote(text, i);
        if (closing < 0) {
            *fault = Fault::NotClosed;
            return i;
        }
        if (!endsAfterQuote(text, closing, separator)) {
            *fault = Fault::TextAfterQuote;
            return closing;
        }
        i = closing;
    }
    return -1;
}

// The fields of the first line that holds any; none when a quoted field in it breaks the rules.
qsizetype titleFields(QByteArrayView text, char separator)
{
    qsizetype fields = 0;
    bool fieldStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (isLineEnd(c)) {
            if (fields > 0)
                break;
            continue;
        }
        fields = std::max<qsizetype>(fields, 1);
        if (c == '"' && fieldStart) {
            const qsizetype closing = closingQuote(text, i);
            if (closing < 0 || !endsAfterQuote(text, closing, separator))
                return 0;
            i = closing;
            fieldStart = false;
        } else {
            fields += c == separator ? 1 : 0;
            fieldStart = c == separator;
        }
    }
    return fields;
}

QString faultMessage(Fault fault, qsizetype line)
{
    if (fault == Fault::NotClosed)
        return Messages::tr("Line %1: a value opens with a double quote that is never closed.")
            .arg(line);
    return Messages::tr("Line %1: text follows the closing double quote of a value. Inside a "
                        "value in double quotes, a double quote is written twice.")
        .arg(line);
}

QString failed(CSVParseDelegate& delegate, const QString& message)
{
    delegate.parserDidFailWithError(message);
    return message;
}

} // namespace

char CsvParser::separatorOf(QByteArrayView utf8)
{
    char best = ',';
    qsizetype most = 0;
    for (const char separator : {',', ';', '\t'}) {
        const qsizetype fields = titleFields(utf8, separator);
        if (fields > most) {
            best = separator;
            most = fields;
        }
    }
    return best;
}

QString CsvParser::parse(QByteArrayView utf8, CSVParseDelegate& delegate)
{
    const char separator = separatorOf(utf8);
    delegate.parserDidBeginDocument();
    Fault fault{};
    if (const qsizetype at = firstFault(utf8, separator, &fault); at >= 0)
        return failed(delegate, faultMessage(fault, lineAt(utf8, at)));

    // Not strict: the quoted fields passed the checks above, and libcsv's strict mode would
    // refuse a quote inside an unquoted field.
    csv_parser parser;
    csv_init(&parser, 0);
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser, noBlank);
    Reading reading{delegate};
    qsizetype failedAt = -1;
    for (qsizetype at = 0; at < utf8.size() && failedAt < 0; at += kBlockSize) {
        const qsizetype size = std::min(kBlockSize, utf8.size() - at);
        const size_t parsed =
            csv_parse(&parser, utf8.data() + at, size_t(size), fieldRead, lineEnded, &reading);
        if (parsed != size_t(size))
            failedAt = at + qsizetype(parsed);
    }
    if (failedAt < 0)
        csv_fini(&parser, fieldRead, lineEnded, &reading);
    csv_free(&parser);
    // Only memory runs out once the checks have passed.
    if (failedAt >= 0)
        return failed(delegate,
                      Messages::tr("Line %1: there is not enough memory to read the file.")
                          .arg(lineAt(utf8, failedAt)));
    delegate.parserDidEndDocument();
    return {};
}
