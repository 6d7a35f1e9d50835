#include "ImageFileReader.h"

#include "HeifImage.h"
#include "util/ImageUtils.h"

#include <QBuffer>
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
    const QImage image = ImageUtils::imageWithContentsOfFile(path, fitWithin);
    if (!image.isNull())
        return image;
    return HeifImage::read(path, fitWithin);
}

QImage ImageFileReader::fromData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (!image.isNull())
        return image;
    return HeifImage::fromData(data);
}
