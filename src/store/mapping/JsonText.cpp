#include "JsonText.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A small record's text fits without growing.
constexpr qsizetype kFirstRoom = 256;

// The escape of a character below U+0080 that JSON does not take as it is.
char* escaped(char* at, char16_t c)
{
    static const char hex[] = "0123456789abcdef";
    *at++ = '\\';
    switch (c) {
    case u'"':
    case u'\\':
        *at++ = char(c);
        break;
    case u'\b':
        *at++ = 'b';
        break;
    case u'\f':
        *at++ = 'f';
        break;
    case u'\n':
        *at++ = 'n';
        break;
    case u'\r':
        *at++ = 'r';
        break;
    case u'\t':
        *at++ = 't';
        break;
    default:
        *at++ = 'u';
        *at++ = '0';
        *at++ = '0';
        *at++ = hex[c >> 4];
        *at++ = hex[c & 0xf];
    }
    return at;
}

bool plainAscii(char16_t c)
{
    return (unsigned(c) - 0x20 < 0x60) & (c != u'"') & (c != u'\\');
}

// Whether every unit is plain ASCII, the common case: tested without a branch for each, so that
// the compiler can take several units at a time.
bool allPlainAscii(const char16_t* units, qsizetype count)
{
    bool plain = true;
    for (qsizetype i = 0; i < count; ++i)
        plain &= plainAscii(units[i]);
    return plain;
}

} // namespace

JsonText::JsonText(QByteArray& out) : m_out(out)
{
    const qsizetype used = m_out.size();
    m_out.resize(used + kFirstRoom);
    m_at = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
}

JsonText::~JsonText()
{
    m_out.resize(m_at - m_out.data());
}

void JsonText::grow(qsizetype bytes)
{
    const qsizetype used = m_at - m_out.data();
    m_out.resize(std::max(used + bytes, 2 * m_out.size()));
    m_at = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
}

// The UTF-8 is made here as QString::toUtf8 makes it, and escaped as before by byte: the
// characters that take an escape are all below U+0080, whose UTF-8 is the one byte.
void JsonText::appendString(QStringView text)
{
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    if (allPlainAscii(unit, text.size())) {
        makeRoom(text.size() + 2);
        *m_at++ = '"';
        std::copy(unit, end, m_at);
        m_at += text.size();
        *m_at++ = '"';
        return;
    }
    // An escaped control character takes six bytes, any other unit at most three.
    const auto roomFor = [](qsizetype units) { return 6 * units + 1; };
    makeRoom(roomFor(text.size()) + 1);
    char* at = m_at;
    *at++ = '"';
    for (; unit < end; ++unit) {
        const char16_t c = *unit;
        if (plainAscii(c)) {
            *at++ = char(c);
        } else if (c < 0x80) {
            at = escaped(at, c);
        } else if (c < 0x800) {
            *at++ = char(0xC0 | (c >> 6));
            *at++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *at++ = char(0xE0 | (c >> 12));
            *at++ = char(0x80 | ((c >> 6) & 0x3F));
            *at++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && end - unit > 1 && QChar::isLowSurrogate(unit[1])) {
            const char32_t u = QChar::surrogateToUcs4(c, unit[1]);
            ++unit;
            *at++ = char(0xF0 | (u >> 18));
            *at++ = char(0x80 | ((u >> 12) & 0x3F));
            *at++ = char(0x80 | ((u >> 6) & 0x3F));
            *at++ = char(0x80 | (u & 0x3F));
        } else {
            // A lone surrogate, as Qt's encoder replaces it.
            m_at = at;
            append(QStringView(unit, 1).toUtf8());
            makeRoom(roomFor(end - unit));
            at = m_at;
        }
    }
    *at++ = '"';
    m_at = at;
}

void JsonText::appendNumber(double value)
{
    constexpr double exactIntegers = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::fabs(value) < exactIntegers)
        appendInteger(static_cast<qint64>(value));
    else
        append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

void JsonText::appendInteger(qint64 value)
{
    // "-9223372036854775808" is the longest.
    makeRoom(20);
    m_at = std::to_chars(m_at, m_end, value).ptr;
}

// A whole number is held as an integer, whose digits past 2^53 a double would round away.
void JsonText::appendNumberOf(const QJsonValue& value)
{
    const QCborValue number = QCborValue::fromJsonValue(value);
    if (number.isInteger())
        appendInteger(number.toInteger());
    else
        appendNumber(number.toDouble());
}

void JsonText::appendValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        appendBool(value.toBool());
        break;
    case QJsonValue::Double:
        appendNumberOf(value);
        break;
    case QJsonValue::String:
        appendString(value.toString());
        break;
    case QJsonValue::Array:
        append(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        break;
    case QJsonValue::Object:
        append(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        break;
    default:
        appendNull();
    }
}
