/*
 * Chooses between storing and deflating a file by its extension and, when that settles nothing, by
 * a trial deflate of its first block in memory.
 */
#include "EntryMethod.h"

#include <QFileInfo>

#include <zlib.h>

namespace {

constexpr int kMemoryLevel = 8;

} // namespace

int EntryMethod::forFile(const QString& name, const QByteArray& firstBlock, int level)
{
    if (isCompressedByName(name) || doesNotShrink(firstBlock, level))
        return 0;
    return Z_DEFLATED;
}

bool EntryMethod::isCompressedByName(const QString& name)
{
    static const QStringList kCompressed = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                            QStringLiteral("png"), QStringLiteral("heic"),
                                            QStringLiteral("pdf"), QStringLiteral("zip")};
    return kCompressed.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

bool EntryMethod::doesNotShrink(const QByteArray& block, int level)
{
    // An empty block proves nothing, so forFile() picks deflate unless the extension already said
    // to store.
    if (block.isEmpty())
        return false;
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return false;
    // deflateBound() gives room for the worst case, so a single call with Z_FINISH can complete
    // the stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(block.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData()));
    stream.avail_in = uInt(block.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    deflateEnd(&stream);
    // Equal size counts as not shrinking: 65536 bytes in and 65536 out means stored. A trial that
    // fails leaves the file to be deflated.
    return result == Z_STREAM_END && produced >= uLong(block.size());
}
