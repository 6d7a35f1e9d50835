#include "VCardLines.h"

#include "ByteSearch.h"
#include "VCardProperty.h"

#include <algorithm>

std::optional<QByteArrayView> VCardLines::next()
{
    if (m_position >= m_bytes.size())
        return std::nullopt;
    QByteArrayView line = physicalLine();
    for (bool joined = false;; joined = true) {
        QByteArrayView more;
        // A soft line break goes first: the line after it is the value's own text, a blank at
        // its start included.
        if (continuesAfter(line)) {
            line.chop(1);
            more = physicalLine();
        } else if (nextIsFolded()) {
            more = physicalLine().sliced(1);
        } else {
            return line;
        }
        // Truncating keeps the room of the lines joined before.
        m_joined.truncate(joined ? line.size() : 0);
        if (!joined)
            m_joined.append(line);
        m_joined.append(more);
        line = m_joined;
    }
}

// The line from the current position, which moves past the line's end: CRs, and an LF after
// them. A CR with no LF after it ends a line as well (the files of old Macs).
QByteArrayView VCardLines::physicalLine()
{
    const qsizetype start = m_position;
    const qsizetype end = ByteSearch::indexOfAny<'\n', '\r'>(m_bytes, start);
    qsizetype after = end;
    while (after < m_bytes.size() && m_bytes.at(after) == '\r')
        ++after;
    if (after < m_bytes.size() && m_bytes.at(after) == '\n')
        ++after;
    m_position = after;
    return m_bytes.sliced(start, end - start);
}

// Whether the line ends in a soft line break, "=" at the end of a quoted-printable value. The
// last line of the bytes has nothing to go on with.
bool VCardLines::continuesAfter(QByteArrayView line) const
{
    if (!line.endsWith('=') || m_position >= m_bytes.size())
        return false;
    const auto property = VCardProperty::of(line);
    return property && property->isQuotedPrintable();
}

bool VCardLines::nextIsFolded() const
{
    if (m_position >= m_bytes.size())
        return false;
    const char c = m_bytes.at(m_position);
    return c == ' ' || c == '\t';
}

qsizetype VCardLines::completeEnd(QByteArrayView bytes, qsizetype from)
{
    const auto isLineEnd = [](char c) { return c == '\n' || c == '\r'; };
    for (qsizetype next = bytes.size() - 1; next >= std::max<qsizetype>(from, 1); --next) {
        const char c = bytes.at(next);
        if (!isLineEnd(bytes.at(next - 1)) || isLineEnd(c) || c == ' ' || c == '\t')
            continue;
        // The line before ends where its CRs and its LF begin; one that ends in "=" may be a
        // quoted-printable value going on, and it is cheaper to look for a cut before it than to
        // read its property.
        qsizetype end = bytes.at(next - 1) == '\n' ? next - 1 : next;
        while (end > 0 && bytes.at(end - 1) == '\r')
            --end;
        if (end == 0 || bytes.at(end - 1) != '=')
            return next;
    }
    return 0;
}
