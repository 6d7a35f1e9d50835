/*
 * Writes sample files for the tests and returns their paths. What goes to disk passes through
 * pathIn, which also creates the folder it needs; corruptJpeg, hugePng and phoneJpeg first build
 * their bytes in memory and hand them to file. A failed write in picture or file ends the program
 * through qFatal, so callers check nothing. halves and phoneExif touch no disk, and phoneJpeg
 * joins the data of phoneExif to a turned picture.
 */
#include "SampleFiles.h"

#include "media/core/ExifData.h"
#include "media/core/HeifImage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

#include <zlib.h>

namespace {

QString pathIn(const QString& folder, const QString& name)
{
    // The name may lead through a subfolder.
    const QString path = QDir(folder).filePath(name);
    // Only the part before the last slash is created: for "sub/a.jpg" that is the folder sub, not
    // a folder called a.jpg.
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    chunk.append(char(data.size() >> 24)).append(char(data.size() >> 16));
    chunk.append(char(data.size() >> 8)).append(char(data.size()));
    // The checksum covers the type and the data but not the length, so these two are joined before
    // it is taken.
    const QByteArray body = QByteArray(type, 4) + data;
    chunk.append(body);
    const quint32 crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    chunk.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
    return chunk;
}

} // namespace

QString SampleFiles::picture(const QString& folder, const QString& name, const QSize& size,
                             const QColor& colour, const char* format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = pathIn(folder, name);
    if (qstrcmp(format, "heic") == 0) {
        const QString error = HeifImage::write(image, path, 90);
        if (!error.isNull())
            qFatal("cannot write %s: %s", qPrintable(path), qPrintable(error));
        return path;
    }
    // The format is given outright, so the suffix of the name has no say and the two may differ.
    QImageWriter writer(path, format);
    if (!writer.write(image))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
    return path;
}

QString SampleFiles::pdf(const QString& folder, const QString& name, const QSizeF& page,
                         const QColor& colour)
{
    const QString path = pathIn(folder, name);
    QPdfWriter writer(path);
    // ExactMatch keeps a page close to a standard size from being replaced by that size.
    writer.setPageSize(QPageSize(page, QPageSize::Point, {}, QPageSize::ExactMatch));
    writer.setPageMargins({});
    // At 72 dots per inch a painter unit is one point, so the page size serves directly as the
    // rectangle to fill.
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.fillRect(QRectF(QPointF(0, 0), page), colour);
    return path;
}

QString SampleFiles::file(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = pathIn(folder, name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString SampleFiles::corruptJpeg(const QString& folder, const QString& name)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg");
    return file(folder, name, jpeg.left(160));
}

QString SampleFiles::hugePng(const QString& folder, const QString& name, quint32 side)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(side, header.data());
    qToBigEndian<quint32>(side, header.data() + 4);
    header[8] = 8; // bits per sample
    header[9] = 6; // RGBA
    // qCompress puts a four-byte length before the zlib stream, which PNG does not know, hence
    // mid(4). The 4096 bytes do not fill even one row: at the default side a row takes 1 + 200000
    // * 4 = 800001.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
                           pngChunk("IDAT", qCompress(QByteArray(4096, '\0')).mid(4)) +
                           pngChunk("IEND", {});
    return file(folder, name, png);
}

QImage SampleFiles::halves(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The division rounds down, so an odd width gives blue the extra column: 5 wide is 2 red and 3
    // blue.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

QByteArray SampleFiles::phoneExif(bool bigEndian, quint16 orientation, const QSize& pixels,
                                  bool thumbnailLinked)
{
    QByteArray tiff;
    const auto u16 = [&](quint16 value) {
        char bytes[2];
        bigEndian ? qToBigEndian(value, bytes) : qToLittleEndian(value, bytes);
        tiff.append(bytes, 2);
    };
    const auto u32 = [&](quint32 value) {
        char bytes[4];
        bigEndian ? qToBigEndian(value, bytes) : qToLittleEndian(value, bytes);
        tiff.append(bytes, 4);
    };
    // An entry takes 12 bytes. A short value fills the first two of the four value bytes in either
    // byte order: orientation 6 in big endian is 00 06 00 00, where u32 would give 00 00 00 06.
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value,
                           bool shortValue) {
        u16(tag);
        u16(type);
        u32(count);
        if (shortValue) {
            u16(quint16(value));
            u16(0);
        } else {
            u32(value);
        }
    };
    // The layout: header 0, first directory 8, make 50, Exif directory 56, date 98, thumbnail
    // directory 118.
    tiff.append(bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4));
    u32(8);
    // Three entries make a directory of 2 + 3 * 12 + 4 = 42 bytes, so the make starts at 8 + 42 =
    // 50 and the date at 56 + 42 = 98. Another entry or a longer text moves every offset after it.
    u16(3);
    entry(0x010f, 2, 6, 50, false);         // Make
    entry(0x0112, 3, 1, orientation, true); // Orientation
    entry(0x8769, 4, 1, 56, false);         // the Exif directory
    // A link of 0 ends the chain; the thumbnail directory is still written below, but nothing
    // leads to it.
    u32(thumbnailLinked ? 118 : 0);
    // The length 6 takes in the closing null, as the entry's count does; the date likewise is 19
    // characters and a null.
    tiff.append("Phone", 6);
    u16(3);
    entry(0x9003, 2, 20, 98, false);                     // DateTimeOriginal
    entry(0xa002, 4, 1, quint32(pixels.width()), false); // PixelXDimension
    entry(0xa003, 3, 1, quint32(pixels.height()), true); // PixelYDimension
    u32(0);
    tiff.append(dateTaken, 20);
    u16(1);
    entry(0x0103, 3, 1, 6, true); // Compression: JPEG
    u32(0);
    return tiff;
}

QString SampleFiles::phoneJpeg(const QString& folder, const QString& name, const QImage& upright)
{
    const QImage stored = upright.transformed(QTransform().rotate(-90));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    stored.save(&buffer, "jpeg", 90);
    return file(folder, name, ExifData::insertedIntoJpeg(jpeg, phoneExif(true, 6, upright.size())));
}
