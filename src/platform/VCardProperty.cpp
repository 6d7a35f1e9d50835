/*
 * Splits one content line into name, parameters and value without copying, so a property's views
 * last only as long as the line's bytes. The separators are found first, then the parameters are
 * scanned for encoding and charset. Nothing is decoded until text() is called: it undoes
 * quoted-printable before it applies the charset, which describes the bytes behind the escapes.
 */
#include "VCardProperty.h"

#include "ByteSearch.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {

bool isWord(QByteArrayView text, QByteArrayView upperWord)
{
    return text.size() == upperWord.size() && text.compare(upperWord, Qt::CaseInsensitive) == 0;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Quoted-printable undone: "=" and two hex digits are that byte; a "=" before anything else
// stays, and one at the end, a soft line break with nothing after it, goes.
QByteArray quotedPrintable(QByteArrayView value)
{
    QByteArray bytes;
    bytes.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c != '=') {
            bytes.append(c);
            continue;
        }
        if (i + 1 == value.size())
            break;
        // Both digits must be there before either is read: in "=4" at the value's end the "="
        // stays, and the 4 follows as an ordinary byte.
        const int high = i + 2 < value.size() ? hexDigit(value.at(i + 1)) : -1;
        const int low = high < 0 ? -1 : hexDigit(value.at(i + 2));
        if (low < 0) {
            bytes.append(c);
            continue;
        }
        // "=C3" gives 12 * 16 + 3 = 195, a byte that may be only part of a character, so the
        // result stays bytes here.
        bytes.append(char(high * 16 + low));
        i += 2;
    }
    return bytes;
}

bool isUtf8Charset(QByteArrayView charset)
{
    return charset.isEmpty() || isWord(charset, "UTF-8") || isWord(charset, "US-ASCII");
}

QString decoded(QByteArrayView bytes, QByteArrayView charset)
{
    if (isUtf8Charset(charset))
        return QString::fromUtf8(bytes);
    if (isWord(charset, "ISO-8859-1"))
        return QString::fromLatin1(bytes);
    // Windows-1252 of Outlook and the rest that the system's converters know.
    QStringDecoder decoder(charset.toByteArray().constData());
    return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromUtf8(bytes);
}

QByteArrayView unquoted(QByteArrayView text)
{
    // A lone quote both starts and ends the text; without the size check the slice would get a
    // length of -1.
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        return text.sliced(1, text.size() - 2);
    return text;
}

// The name without the blanks around it; most names have none, which a look at their ends
// shows sooner than a trim.
QByteArrayView trimmedName(QByteArrayView name)
{
    const auto plain = [](char c) { return c > ' '; };
    if (!name.isEmpty() && plain(name.front()) && plain(name.back()))
        return name;
    return name.trimmed();
}

} // namespace

std::optional<VCardProperty> VCardProperty::of(QByteArrayView line)
{
    bool quoted = false;
    qsizetype colon = -1;
    qsizetype semicolon = -1; // the first, which ends the name
    qsizetype dot = -1;       // the last before the name's end, which ends a group
    // In item1.TEL;TYPE="a:b":123 the dot is at 5, the first semicolon at 9 and the colon at 20,
    // as the one at 17 is quoted. Dots after that semicolon belong to parameters and are passed
    // over.
    for (qsizetype i = ByteSearch::indexOfAny<'"', ':', ';', '.'>(line, 0); i < line.size();
         i = ByteSearch::indexOfAny<'"', ':', ';', '.'>(line, i + 1)) {
        const char c = line.at(i);
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ':' && !quoted) {
            colon = i;
            break;
        } else if (semicolon < 0) {
            if (c == ';')
                semicolon = i;
            else if (c == '.')
                dot = i;
        }
    }
    if (colon <= 0)
        return std::nullopt;
    VCardProperty property;
    const qsizetype nameEnd = semicolon < 0 ? colon : semicolon;
    // Without a group dot is -1, so the slice starts at 0: "TEL:1" gives 3 + 1 - 1 = 3 characters.
    property.m_name = trimmedName(line.sliced(dot + 1, nameEnd - dot - 1));
    property.m_value = line.sliced(colon + 1);
    if (semicolon >= 0) {
        property.m_parameters = line.sliced(semicolon + 1, colon - semicolon - 1);
        property.readParameters();
    }
    return property;
}

bool VCardProperty::isUtf8() const
{
    // Base64 is not ruled out, as text() leaves it undecoded too.
    return m_encoding != Encoding::QuotedPrintable && isUtf8Charset(m_charset);
}

QString VCardProperty::text() const
{
    if (m_encoding != Encoding::QuotedPrintable)
        return decoded(m_value, m_charset);
    QString text = decoded(quotedPrintable(m_value), m_charset);
    // The pair goes first; replacing each CR before it would turn a CR LF into two LFs.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// The ENCODING and CHARSET parameters, named or, in vCard 2.1, as bare words.
void VCardProperty::readParameters()
{
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_parameters.size(); ++i) {
        const char c = m_parameters.at(i);
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            readParameter(m_parameters.sliced(start, i - start));
            start = i + 1;
        }
    }
    // The loop reads a parameter only at the semicolon after it, so the last is left for here. An
    // empty one matches no word and changes nothing.
    readParameter(m_parameters.sliced(start));
}

void VCardProperty::readParameter(QByteArrayView parameter)
{
    const qsizetype equals = parameter.indexOf('=');
    const QByteArrayView key = equals < 0 ? QByteArrayView() : parameter.first(equals).trimmed();
    const QByteArrayView value =
        equals < 0 ? parameter.trimmed() : unquoted(parameter.sliced(equals + 1).trimmed());
    if (isWord(key, "CHARSET")) {
        m_charset = value;
    } else if (equals < 0 || isWord(key, "ENCODING")) {
        // A bare word is tried as an encoding, so "CELL" lands here and changes nothing; a bare
        // "B" does not count as Base64.
        if (isWord(value, "QUOTED-PRINTABLE"))
            m_encoding = Encoding::QuotedPrintable;
        else if (isWord(value, "BASE64") || (equals >= 0 && isWord(value, "B")))
            m_encoding = Encoding::Base64;
    }
}
