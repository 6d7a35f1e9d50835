#include "TextBuffers.h"

#include <QList>
#include <QMutex>

#include <algorithm>

namespace {

// Enough for the parts of the longest list and the text they are joined into.
constexpr qsizetype kMostKept = 40;

QMutex keptMutex;
QList<QByteArray>& kept()
{
    static QList<QByteArray> buffers;
    return buffers;
}

} // namespace

QByteArray TextBuffers::take()
{
    const QMutexLocker lock(&keptMutex);
    QList<QByteArray>& buffers = kept();
    if (buffers.isEmpty())
        return {};
    const auto roomiest = std::max_element(
        buffers.begin(), buffers.end(),
        [](const QByteArray& a, const QByteArray& b) { return a.capacity() < b.capacity(); });
    QByteArray buffer = std::move(*roomiest);
    buffers.erase(roomiest);
    return buffer;
}

void TextBuffers::giveBack(QByteArray buffer)
{
    if (buffer.capacity() == 0)
        return;
    // Emptied without giving up the room; a shared buffer is copied by the next writer.
    buffer.truncate(0);
    const QMutexLocker lock(&keptMutex);
    QList<QByteArray>& buffers = kept();
    if (buffers.size() < kMostKept) {
        buffers.append(std::move(buffer));
        return;
    }
    const auto smallest = std::min_element(
        buffers.begin(), buffers.end(),
        [](const QByteArray& a, const QByteArray& b) { return a.capacity() < b.capacity(); });
    if (smallest->capacity() < buffer.capacity())
        *smallest = std::move(buffer);
}
