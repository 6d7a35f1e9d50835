/*
 * Reads one zip entry straight from the archive, given the position of its central directory
 * record. locate fills a Location from that record and its Zip64 extra field; read then finds the
 * data behind the local header and passes it to copyStored or inflate. Both give the sink blocks
 * of at most 64 KiB and compare size and CRC as they go, the CRC after the last block. Errors come
 * back as texts, and a null text means success. The sink may thus have received data of an entry
 * that fails in the end.
 */
#include "ZipEntryReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QScopeGuard>

#include <zlib.h>

namespace {

constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr qint64 kCentralRecordSize = 46;
constexpr qint64 kLocalHeaderSize = qint64(ZipEntryReader::LocalHeaderSize);
constexpr quint16 kZip64Extra = 0x0001;
// A 32-bit field with this value says that the real one is in the Zip64 extra field.
constexpr quint32 kZip64Marker = 0xFFFFFFFF;
constexpr qint64 kChunk = 65536;

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ZipBackups)
};

QString damaged()
{
    return Messages::tr("The archive is damaged or incomplete.");
}

quint16 u16(const char* p)
{
    // The bytes are made unsigned first, as a plain char of 0x80 or more could be negative and
    // spoil the upper bits. Zip numbers are little-endian: 34 12 gives 0x1234.
    return quint16(uchar(p[0]) | uchar(p[1]) << 8);
}

quint32 u32(const char* p)
{
    // The bytes 50 4B 01 02 give 0x4B50 and 0x0201, together 0x02014B50, the central signature.
    return quint32(u16(p)) | quint32(u16(p + 2)) << 16;
}

quint64 u64(const char* p)
{
    return quint64(u32(p)) | quint64(u32(p + 4)) << 32;
}

// The Zip64 extra field holds, in this order, the values whose 32-bit fields are full.
bool applyZip64(const QByteArray& extra, quint32 size, quint32 compressed, quint32 offset,
                ZipEntryReader::Location* location)
{
    qsizetype at = 0;
    // The extra data is a row of blocks, each with a 2-byte id, a 2-byte length and its content.
    // Blocks with other ids are stepped over.
    while (at + 4 <= extra.size()) {
        const quint16 id = u16(extra.constData() + at);
        const quint16 length = u16(extra.constData() + at + 2);
        at += 4;
        // A block that claims to reach past the extra data makes the whole record invalid.
        if (at + length > extra.size())
            return false;
        if (id == kZip64Extra) {
            const char* field = extra.constData() + at;
            const char* end = field + length;
            // Only full fields take up space in the block. If size and offset are full but the
            // compressed size is not, size is in bytes 0 to 7 and offset in bytes 8 to 15.
            for (auto [value, target] : {std::pair{size, &location->size},
                                         std::pair{compressed, &location->compressedSize},
                                         std::pair{offset, &location->headerOffset}}) {
                if (value != kZip64Marker)
                    continue;
                if (field + 8 > end)
                    return false;
                *target = u64(field);
                field += 8;
            }
            return true;
        }
        at += length;
    }
    // Without a Zip64 block the 32-bit values must stand for themselves, so one that is full has
    // no real value and the record is refused.
    return size != kZip64Marker && compressed != kZip64Marker && offset != kZip64Marker;
}

} // namespace

bool ZipEntryReader::readAt(quint64 offset, char* buffer, qint64 size)
{
    // A short read counts as a failure, so the buffer is complete whenever this returns true.
    return m_archive.seek(qint64(offset)) && m_archive.read(buffer, size) == size;
}

QString ZipEntryReader::locate(quint64 centralRecordOffset, Location* location)
{
    char record[kCentralRecordSize];
    if (!readAt(centralRecordOffset, record, kCentralRecordSize) ||
        u32(record) != kCentralSignature)
        return damaged();
    location->flags = u16(record + 8);
    location->method = u16(record + 10);
    location->crc = u32(record + 16);
    const quint32 compressed = u32(record + 20);
    const quint32 size = u32(record + 24);
    const quint32 offset = u32(record + 42);
    // The 32-bit values are stored first; applyZip64 overwrites just those that are full.
    location->compressedSize = compressed;
    location->size = size;
    location->headerOffset = offset;
    // The extra data follows the fixed record and the name. For a record at 1000 with a 10-byte
    // name it begins at 1000 + 46 + 10 = 1056.
    QByteArray extra(u16(record + 30), Qt::Uninitialized);
    if (!readAt(centralRecordOffset + kCentralRecordSize + u16(record + 28), extra.data(),
                extra.size()) ||
        !applyZip64(extra, size, compressed, offset, location))
        return damaged();
    return {};
}

QString ZipEntryReader::read(const Location& location, const QString& name, const Sink& sink)
{
    // Bit 0 of the flags marks an encrypted entry.
    if (location.flags & 1)
        return Messages::tr("The entry \"%1\" is encrypted.").arg(name);
    char header[kLocalHeaderSize];
    if (!readAt(location.headerOffset, header, kLocalHeaderSize) || u32(header) != kLocalSignature)
        return damaged();
    // The name and extra lengths are taken from the local header, whose extra field may differ in
    // length from the central one. Sizes and CRC still come from the central record, since a
    // streamed entry may have zeros for them here.
    const quint64 start =
        location.headerOffset + kLocalHeaderSize + u16(header + 26) + u16(header + 28);
    if (location.method == 0)
        return copyStored(location, start, name, sink);
    if (location.method == Z_DEFLATED)
        return inflate(location, start, name, sink);
    return Messages::tr(
               "The entry \"%1\" is compressed in a way this application cannot read (method "
               "%2).")
        .arg(name)
        .arg(location.method);
}

QString ZipEntryReader::copyStored(const Location& location, quint64 start, const QString& name,
                                   const Sink& sink)
{
    // Stored data is not compressed, so both sizes must agree.
    if (location.compressedSize != location.size)
        return Messages::tr("The entry \"%1\" holds more data than it declares.").arg(name);
    if (!m_archive.seek(qint64(start)))
        return damaged();
    QByteArray buffer(kChunk, Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    // An entry of 150000 bytes is read as 65536, 65536 and 18928. An empty one skips the loop and
    // the sink, and its CRC must be 0.
    for (quint64 left = location.size; left > 0;) {
        const qint64 chunk = qint64(qMin(left, quint64(kChunk)));
        if (m_archive.read(buffer.data(), chunk) != chunk)
            return damaged();
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.constData()), uInt(chunk));
        // The sink stops the reading with any text that is not null, even an empty one.
        const QString error = sink(buffer.constData(), chunk);
        if (!error.isNull())
            return error;
        left -= quint64(chunk);
    }
    if (crc != location.crc)
        return Messages::tr("The entry \"%1\" fails its CRC check.").arg(name);
    return {};
}

QString ZipEntryReader::inflate(const Location& location, quint64 start, const QString& name,
                                const Sink& sink)
{
    z_stream stream{};
    // Negative window bits select raw deflate data, as zip entries carry no zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return damaged();
    // Set up only after the initialization succeeded; it frees zlib's state on every return below.
    const auto end = qScopeGuard([&stream] { inflateEnd(&stream); });
    if (!m_archive.seek(qint64(start)))
        return damaged();
    QByteArray in(kChunk, Qt::Uninitialized);
    QByteArray out(kChunk, Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    quint64 compressedLeft = location.compressedSize;
    quint64 written = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0) {
            if (compressedLeft == 0)
                return Messages::tr("The entry \"%1\" is shorter than it declares.").arg(name);
            const qint64 chunk = qint64(qMin(compressedLeft, quint64(kChunk)));
            if (m_archive.read(in.data(), chunk) != chunk)
                return damaged();
            compressedLeft -= quint64(chunk);
            stream.next_in = reinterpret_cast<Bytef*>(in.data());
            stream.avail_in = uInt(chunk);
        }
        // The whole output buffer is offered on each pass, so what is missing from avail_out
        // afterwards is exactly what this pass produced.
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = uInt(out.size());
        result = ::inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            return Messages::tr("The entry \"%1\" is damaged (error %2).").arg(name).arg(result);
        // Checked before the sink sees the block. With 100000 bytes declared, a first block of
        // 65536 passes, but a second of 40000 would make 105536 and is withheld.
        const qint64 produced = out.size() - qint64(stream.avail_out);
        // Stops a zip bomb as soon as it passes what it declared.
        if (written + quint64(produced) > location.size)
            return Messages::tr("The entry \"%1\" holds more data than it declares.").arg(name);
        written += quint64(produced);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(out.constData()), uInt(produced));
        // A pass may use up input without producing output; the sink is then not called.
        const QString error = produced > 0 ? sink(out.constData(), produced) : QString();
        if (!error.isNull())
            return error;
    }
    // The stream can end properly and still give less than declared.
    if (written != location.size)
        return Messages::tr("The entry \"%1\" is shorter than it declares.").arg(name);
    if (crc != location.crc)
        return Messages::tr("The entry \"%1\" fails its CRC check.").arg(name);
    return {};
}
