#include "ExifData.h"

#include "HeifImage.h"

#include <QFile>
#include <QtEndian>

namespace {

const QByteArray exifHeader("Exif\0\0", 6);
// The Exif segment comes among a JPEG's first; the picture's data follows them.
constexpr qint64 jpegHeadLimit = 1024 * 1024;
// A segment's length counts its two length bytes and cannot exceed 0xffff.
constexpr qsizetype maxSegmentPayload = 0xffff - 2;

enum Tag : quint16 {
    ImageWidth = 0x0100,
    ImageLength = 0x0101,
    Orientation = 0x0112,
    ExifIfd = 0x8769,
    PixelXDimension = 0xa002,
    PixelYDimension = 0xa003,
};
enum Type : quint16 { Short = 3, Long = 4 };

constexpr qint64 entrySize = 12;

// The numbers of a TIFF block in its byte order, read and written only within its bounds.
class Tiff {
public:
    explicit Tiff(QByteArray& data)
        : m_data(data), m_big(data.startsWith(QByteArray("MM\0*", 4))),
          m_valid(m_big || data.startsWith(QByteArray("II*\0", 4)))
    {
    }

    bool valid() const { return m_valid && fits(4, 4); }
    qint64 firstIfd() const { return u32(4); }

    // Whether the offset starts a directory whose entries and next-directory link lie within.
    bool isIfd(qint64 offset) const
    {
        return fits(offset, 2) && fits(offset + 2, u16(offset) * entrySize + 4);
    }
    // Where the tag's entry lies in the directory, or -1.
    qint64 entry(qint64 ifd, quint16 tag) const
    {
        const int count = u16(ifd);
        for (int i = 0; i < count; ++i) {
            const qint64 at = ifd + 2 + i * entrySize;
            if (u16(at) == tag)
                return at;
        }
        return -1;
    }
    qint64 nextIfdLink(qint64 ifd) const { return ifd + 2 + u16(ifd) * entrySize; }

    quint16 type(qint64 entry) const { return u16(entry + 2); }
    quint32 count(qint64 entry) const { return u32(entry + 4); }
    // A single value lies in the entry itself, left-justified.
    qint64 value(qint64 entry) const { return entry + 8; }

    quint16 u16(qint64 at) const
    {
        return m_big ? qFromBigEndian<quint16>(m_data.constData() + at)
                     : qFromLittleEndian<quint16>(m_data.constData() + at);
    }
    quint32 u32(qint64 at) const
    {
        return m_big ? qFromBigEndian<quint32>(m_data.constData() + at)
                     : qFromLittleEndian<quint32>(m_data.constData() + at);
    }
    void setU16(qint64 at, quint16 value)
    {
        m_big ? qToBigEndian(value, m_data.data() + at)
              : qToLittleEndian(value, m_data.data() + at);
    }
    void setU32(qint64 at, quint32 value)
    {
        m_big ? qToBigEndian(value, m_data.data() + at)
              : qToLittleEndian(value, m_data.data() + at);
    }

private:
    bool fits(qint64 offset, qint64 size) const
    {
        return offset >= 0 && size >= 0 && offset + size <= m_data.size();
    }

    QByteArray& m_data;
    bool m_big;
    bool m_valid;
};

// A single number of the tag, where the directory has one of a type that holds it.
void setNumber(Tiff& tiff, qint64 ifd, quint16 tag, quint32 number)
{
    const qint64 entry = tiff.entry(ifd, tag);
    if (entry < 0 || tiff.count(entry) != 1)
        return;
    if (tiff.type(entry) == Long)
        tiff.setU32(tiff.value(entry), number);
    else if (tiff.type(entry) == Short && number <= 0xffff)
        tiff.setU16(tiff.value(entry), quint16(number));
}

quint16 segmentLength(const QByteArray& jpeg, qsizetype at)
{
    return qFromBigEndian<quint16>(jpeg.constData() + at);
}

bool isJpeg(const QByteArray& bytes)
{
    return bytes.startsWith("\xff\xd8");
}

} // namespace

QByteArray ExifData::ofFile(const QString& path)
{
    if (HeifImage::canRead(path))
        return HeifImage::exif(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ofJpeg(file.read(jpegHeadLimit));
}

QByteArray ExifData::ofJpeg(const QByteArray& jpeg)
{
    if (!isJpeg(jpeg))
        return {};
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        if (uchar(jpeg[at]) != 0xff)
            return {};
        const uchar marker = uchar(jpeg[at + 1]);
        // Fill bytes before a marker, and markers without a segment.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        // The picture's data or its end: no header segment follows.
        if (marker == 0xda || marker == 0xd9)
            return {};
        const int length = segmentLength(jpeg, at + 2);
        if (length < 2 || at + 2 + length > jpeg.size())
            return {};
        const qsizetype payload = at + 4;
        if (marker == 0xe1 && length - 2 > exifHeader.size() &&
            jpeg.mid(payload, exifHeader.size()) == exifHeader)
            return jpeg.mid(payload + exifHeader.size(), length - 2 - exifHeader.size());
        at += 2 + length;
    }
    return {};
}

QByteArray ExifData::forEditedPicture(const QByteArray& exif, const QSize& size)
{
    QByteArray data = exif;
    Tiff tiff(data);
    if (!tiff.valid() || !tiff.isIfd(tiff.firstIfd()))
        return {};
    const qint64 ifd0 = tiff.firstIfd();
    setNumber(tiff, ifd0, Orientation, 1);
    setNumber(tiff, ifd0, ImageWidth, quint32(size.width()));
    setNumber(tiff, ifd0, ImageLength, quint32(size.height()));
    const qint64 exifEntry = tiff.entry(ifd0, ExifIfd);
    if (exifEntry >= 0 && tiff.type(exifEntry) == Long) {
        const qint64 exifIfd = tiff.u32(tiff.value(exifEntry));
        if (tiff.isIfd(exifIfd)) {
            setNumber(tiff, exifIfd, PixelXDimension, quint32(size.width()));
            setNumber(tiff, exifIfd, PixelYDimension, quint32(size.height()));
        }
    }
    // The second directory describes the thumbnail of the picture before the edit.
    tiff.setU32(tiff.nextIfdLink(ifd0), 0);
    return data;
}

QByteArray ExifData::insertedIntoJpeg(const QByteArray& jpeg, const QByteArray& exif)
{
    if (exif.isEmpty() || !isJpeg(jpeg) || exifHeader.size() + exif.size() > maxSegmentPayload)
        return jpeg;
    // A JFIF header stays the first segment, as its readers expect.
    qsizetype at = 2;
    if (jpeg.size() >= 6 && uchar(jpeg[2]) == 0xff && uchar(jpeg[3]) == 0xe0) {
        const qsizetype end = 4 + segmentLength(jpeg, 4);
        if (end <= jpeg.size())
            at = end;
    }
    QByteArray segment("\xff\xe1", 2);
    const quint16 length = quint16(2 + exifHeader.size() + exif.size());
    segment.append(char(length >> 8)).append(char(length & 0xff));
    segment.append(exifHeader).append(exif);
    return jpeg.left(at) + segment + jpeg.mid(at);
}
