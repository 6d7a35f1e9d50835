/*
 * Tries Qt's readers first and falls back to HeifImage when they do not know the format or, for a
 * picture, when their decode fails. Pictures to be shown then pass through inScreenColours.
 * readOriginal leaves that step out, so its picture keeps the file's colour space.
 */
#include "ImageFileReader.h"

#include "HeifImage.h"
#include "util/ImageUtils.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

bool ImageFileReader::canRead(const QString& path)
{
    return QImageReader(path).canRead() || HeifImage::canRead(path);
}

QSize ImageFileReader::size(const QString& path)
{
    QImageReader reader(path);
    if (reader.canRead())
        return reader.size();
    return HeifImage::size(path);
}

QImage ImageFileReader::read(const QString& path, const QSize& fitWithin)
{
    QImage image = ImageUtils::imageWithContentsOfFile(path, fitWithin);
    if (image.isNull())
        image = HeifImage::read(path, fitWithin);
    return inScreenColours(image);
}

QImage ImageFileReader::readOriginal(const QString& path)
{
    const QImage image = ImageUtils::imageWithContentsOfFile(path);
    if (!image.isNull())
        return image;
    return HeifImage::readOriginal(path);
}

QImage ImageFileReader::fromData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // QImageReader ignores the orientation stored in the file unless told to apply it.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (!image.isNull())
        return inScreenColours(image);
    return inScreenColours(HeifImage::fromData(data));
}

QImage ImageFileReader::inScreenColours(const QImage& image)
{
    const QColorSpace space = image.colorSpace();
    // A null image is handed back too, so the callers pass on a failed read without checking it.
    if (image.isNull() || !space.isValid() || space == QColorSpace::SRgb)
        return image;
    return image.convertedToColorSpace(QColorSpace::SRgb);
}
