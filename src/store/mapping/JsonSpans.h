#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// Finds where values lie in the text of a JSON document that a JSON reader has taken, so that a
// value can be kept as the very text the document had. Reads nothing into values; stops, with
// false, at anything that is not JSON, never reading past the text's end.
namespace JsonSpans {

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0; // one past the value's last byte
    QByteArrayView of(QByteArrayView text) const { return text.sliced(begin, end - begin); }
};

// Where the document's value begins: after a byte order mark and white space; -1 at the end.
qsizetype documentStart(QByteArrayView text);
// One past the end of the value that begins at the position; -1 when there is none.
qsizetype valueEnd(QByteArrayView text, qsizetype at);
// Calls f(key, value) for each member of the object that begins at the position, the key with
// its quotes; false when there is no object there.
bool forEachMember(QByteArrayView text, qsizetype at,
                   const std::function<void(Span key, Span value)>& f);
// Calls f(index, value) for each element of the array that begins at the position; false when
// there is no array there.
bool forEachElement(QByteArrayView text, qsizetype at,
                    const std::function<void(qsizetype index, Span value)>& f);
// A key's text without its quotes and escapes, as UTF-8.
QByteArray keyOf(QByteArrayView quoted);

} // namespace JsonSpans
