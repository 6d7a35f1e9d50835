#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The content lines of a vCard file's bytes, one at a time. A line ends at CR, LF, CR LF or
// CR CR LF; a line that starts with a blank continues the one before, without that blank
// (RFC 2425, RFC 6350); a quoted-printable value that ends in "=" goes on in the next line
// (vCard 2.1). Each line is a view into the bytes given, or into a joined copy that this
// owns: it lasts until the next call, so whoever keeps a line copies it.
class VCardLines {
public:
    explicit VCardLines(QByteArrayView bytes) : m_bytes(bytes) {}

    // The next line, none past the last.
    std::optional<QByteArrayView> next();
    // Where the bytes can be cut so that the lines on either side read as they do uncut: after
    // the last line end that neither a fold nor a soft line break goes on past. 0 for nowhere
    // at or after from: a cut before bytes that more bytes were appended to stays as it was.
    static qsizetype completeEnd(QByteArrayView bytes, qsizetype from);

private:
    QByteArrayView physicalLine();
    bool continuesAfter(QByteArrayView line) const;
    bool nextIsFolded() const;

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    QByteArray m_joined;
};
