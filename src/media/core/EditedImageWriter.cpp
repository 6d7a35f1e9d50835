#include "EditedImageWriter.h"

#include "DocumentFileHandler.h"
#include "ExifData.h"
#include "HeifImage.h"
#include "ImageFileReader.h"
#include "platform/SafePath.h"
#include "util/ImageUtils.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// Every save re-encodes the user's photo; a high quality keeps the loss of each one small.
constexpr int pictureQuality = 90;

// Lists show thumbnails as they are, so a thumbnail is written in the screen's colours.
QImage thumbnailOf(const QImage& opaque)
{
    QImage thumbnail = DocumentFileHandler::thumbnailToStore(opaque);
    // A refitted thumbnail is drawn on a new canvas, which knows no colour space.
    thumbnail.setColorSpace(opaque.colorSpace());
    return ImageFileReader::inScreenColours(thumbnail);
}

} // namespace

EditedImageWriter::Format EditedImageWriter::formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg")
        return Format::Jpeg;
    if (suffix == u"png")
        return Format::Png;
    if (suffix == u"heic" || suffix == u"heif")
        return Format::Heic;
    return Format::Unsupported;
}

QString EditedImageWriter::save(const EditedPicture& picture, const QString& path,
                                const std::optional<QString>& thumbnailPath, const QString& folder,
                                const QColor& backdrop)
{
    const QString refused = refusal(path, thumbnailPath, folder);
    if (!refused.isNull())
        return refused;
    if (picture.picture().isNull())
        return QStringLiteral("there is no picture to write");
    const Format format = formatOf(path);
    // JPEG has no transparency (its encoder would turn every clear pixel black), and most
    // viewers show a HEIC's as holes: only a PNG keeps the corners a turn uncovers clear.
    const QImage written =
        format == Format::Png ? picture.rendered() : picture.renderedOn(backdrop);
    const QImage opaque =
        format == Format::Png ? ImageUtils::onBackdrop(written, backdrop) : written;
    if (written.isNull() || opaque.isNull())
        return QStringLiteral("there is not enough memory for the picture");
    QSaveFile file(SafePath::regularFileInside(path, folder));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Date taken, camera and place stay with the photo; it is written upright, perhaps cut. A
    // PNG is written without them, so its original is not read for them.
    const QByteArray exif =
        format == Format::Png ? QByteArray()
                              : ExifData::forEditedPicture(ExifData::ofFile(path), written.size());
    const QString error = encode(written, format, exif, file);
    if (!error.isNull())
        return error;
    // The thumbnail takes its place before the picture does: should the picture's rename then
    // fail, only a thumbnail runs ahead of its file, never a changed file behind an error.
    QString reason;
    if (thumbnailPath && !ImageUtils::writeToFilePath(thumbnailOf(opaque), *thumbnailPath, &reason))
        return reason;
    if (!file.commit())
        return file.errorString();
    return {};
}

QString EditedImageWriter::refusal(const QString& path, const std::optional<QString>& thumbnailPath,
                                   const QString& folder)
{
    if (SafePath::regularFileInside(path, folder).isEmpty())
        return QStringLiteral("the picture is not a file inside the inventory folder");
    if (formatOf(path) == Format::Unsupported)
        return QStringLiteral("pictures of this kind cannot be written");
    if (thumbnailPath && !SafePath::isInside(*thumbnailPath, folder))
        return QStringLiteral("the thumbnail lies outside the inventory folder");
    return {};
}

QString EditedImageWriter::encode(const QImage& picture, Format format, const QByteArray& exif,
                                  QIODevice& device)
{
    if (format == Format::Heic)
        return HeifImage::write(picture, device, pictureQuality, {exif});
    if (format == Format::Png) {
        QImageWriter writer(&device, "png");
        return writer.write(picture) ? QString() : writer.errorString();
    }
    // Qt's encoder writes no Exif data: it goes in after the JPEG is made.
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter writer(&jpeg, "jpeg");
    writer.setQuality(pictureQuality);
    if (!writer.write(picture))
        return writer.errorString();
    const QByteArray bytes = ExifData::insertedIntoJpeg(jpeg.data(), exif);
    if (device.write(bytes) != bytes.size())
        return device.errorString();
    return {};
}
