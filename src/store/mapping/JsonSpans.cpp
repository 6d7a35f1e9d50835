#include "JsonSpans.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipSpace(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isSpace(text.at(at)))
        ++at;
    return at;
}

// One past the closing quote of the text whose opening quote is at the position; -1 without
// one. An escape's digits are never a quote or a backslash, so only the byte after a backslash
// needs passing over.
qsizetype stringEnd(QByteArrayView text, qsizetype at)
{
    const char* data = text.data();
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        if (data[i] == '\\')
            ++i;
        else if (data[i] == '"')
            return i + 1;
    }
    return -1;
}

// One past the bracket that closes the array or object opening at the position; -1 without one.
qsizetype nestedEnd(QByteArrayView text, qsizetype at)
{
    const char* data = text.data();
    qsizetype depth = 0;
    for (qsizetype i = at; i < text.size(); ++i) {
        switch (data[i]) {
        case '"':
            i = stringEnd(text, i);
            if (i < 0)
                return -1;
            --i;
            break;
        case '{':
        case '[':
            ++depth;
            break;
        case '}':
        case ']':
            if (--depth == 0)
                return i + 1;
            break;
        default:
            break;
        }
    }
    return -1;
}

// Where the members of an object, or the elements of an array, opening at the position go on
// after the value that ends at end: the next one's start, or -1 after the last one (*closed)
// or at anything else.
qsizetype nextAfter(QByteArrayView text, qsizetype end, char closing, bool* closed)
{
    const qsizetype at = skipSpace(text, end);
    if (at < text.size() && text.at(at) == closing) {
        *closed = true;
        return -1;
    }
    if (at >= text.size() || text.at(at) != ',')
        return -1;
    return skipSpace(text, at + 1);
}

} // namespace

namespace JsonSpans {

qsizetype documentStart(QByteArrayView text)
{
    qsizetype at = text.startsWith("\xef\xbb\xbf") ? 3 : 0;
    at = skipSpace(text, at);
    return at < text.size() ? at : -1;
}

qsizetype valueEnd(QByteArrayView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return -1;
    switch (text.at(at)) {
    case '"':
        return stringEnd(text, at);
    case '{':
    case '[':
        return nestedEnd(text, at);
    default:
        break;
    }
    // A number, true, false or null runs to the next delimiter.
    qsizetype i = at;
    while (i < text.size() && !isSpace(text.at(i)) && !std::strchr(",:]}[{\"", text.at(i)))
        ++i;
    return i > at ? i : -1;
}

bool forEachMember(QByteArrayView text, qsizetype at,
                   const std::function<void(Span key, Span value)>& f)
{
    if (at < 0 || at >= text.size() || text.at(at) != '{')
        return false;
    qsizetype next = skipSpace(text, at + 1);
    if (next < text.size() && text.at(next) == '}')
        return true;
    bool closed = false;
    while (next >= 0 && next < text.size() && text.at(next) == '"') {
        const qsizetype keyEnd = stringEnd(text, next);
        const qsizetype colon = keyEnd < 0 ? text.size() : skipSpace(text, keyEnd);
        if (colon >= text.size() || text.at(colon) != ':')
            return false;
        const qsizetype value = skipSpace(text, colon + 1);
        const qsizetype end = valueEnd(text, value);
        if (end < 0)
            return false;
        f({next, keyEnd}, {value, end});
        next = nextAfter(text, end, '}', &closed);
    }
    return closed;
}

bool forEachElement(QByteArrayView text, qsizetype at,
                    const std::function<void(qsizetype index, Span value)>& f)
{
    if (at < 0 || at >= text.size() || text.at(at) != '[')
        return false;
    qsizetype next = skipSpace(text, at + 1);
    if (next < text.size() && text.at(next) == ']')
        return true;
    bool closed = false;
    for (qsizetype index = 0; next >= 0; ++index) {
        const qsizetype end = valueEnd(text, next);
        if (end < 0)
            return false;
        f(index, {next, end});
        next = nextAfter(text, end, ']', &closed);
    }
    return closed;
}

QByteArray keyOf(QByteArrayView quoted)
{
    if (quoted.size() < 2)
        return {};
    const QByteArrayView inner = quoted.sliced(1, quoted.size() - 2);
    if (!inner.contains('\\'))
        return inner.toByteArray();
    QByteArray document;
    document.append('[').append(quoted).append(']');
    return QJsonDocument::fromJson(document).array().at(0).toString().toUtf8();
}

} // namespace JsonSpans
