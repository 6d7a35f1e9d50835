/*
 * Builds CSV text by appending to a buffer that the caller owns and must keep alive. A field first
 * passes through separate, which puts the comma between fields, and then adds its text, if it has
 * one; endLine resets the flag, so the next line starts without a comma.
 */
#include "CsvWriter.h"

#include <QLocale>
#include <QString>

#include <cmath>

namespace {

bool needsQuotes(const QByteArray& utf8)
{
    for (const char c : utf8)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

} // namespace

void CsvWriter::plain(QStringView text)
{
    separate();
    const QByteArray utf8 = text.toUtf8();
    if (needsQuotes(utf8))
        appendEnclosed(utf8);
    else
        m_out += utf8;
}

void CsvWriter::enclosed(QStringView text)
{
    separate();
    appendEnclosed(text.toUtf8());
}

void CsvWriter::enclosedUnlessEmpty(QStringView text)
{
    if (text.isEmpty())
        empty();
    else
        enclosed(text);
}

void CsvWriter::empty()
{
    separate();
}

void CsvWriter::endLine()
{
    m_out += '\n';
    m_lineStarted = false;
}

QString CsvWriter::numberText(double number)
{
    // Below this bound a double holds whole numbers exactly and the cast to qint64 cannot
    // overflow: 1234.0 gives "1234". Other values get the fewest digits that read back as the same
    // double, so 0.1 gives "0.1".
    constexpr double exactIntegers = 9007199254740992.0; // 2^53
    if (number == std::trunc(number) && std::fabs(number) < exactIntegers)
        return QString::number(static_cast<qint64>(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

void CsvWriter::separate()
{
    if (m_lineStarted)
        m_out += ',';
    // Set by an empty field too: empty() and then plain("a") give ",a".
    m_lineStarted = true;
}

void CsvWriter::appendEnclosed(const QByteArray& utf8)
{
    m_out += '"';
    // A quote is one byte in UTF-8 and never part of another character.
    for (const char c : utf8) {
        if (c == '"')
            m_out += '"';
        m_out += c;
    }
    m_out += '"';
}
