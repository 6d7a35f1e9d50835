/*
 * Encodes a contact's photo as text for storage and brings pictures from files and address books
 * to the photo's square size.
 */
#include "ContactPhoto.h"

#include "media/core/ImageFileReader.h"
#include "util/ImageUtils.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace {

constexpr QSize square(ContactPhoto::side, ContactPhoto::side);

} // namespace

// Nullopt means that writing failed, while the empty text is a valid value meaning no photo, so
// callers must keep the two apart.
std::optional<QString> ContactPhoto::text(const QImage& picture)
{
    if (picture.isNull())
        return QString();
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    if (!writer.write(picture))
        return std::nullopt;
    return QString::fromLatin1(tiff.toBase64());
}

QString ContactPhoto::missingWriterMessage()
{
    return tr("The photo cannot be stored: TIFF image support is not installed "
              "(qt6-image-formats-plugins).");
}

QImage ContactPhoto::fromFile(const QString& path, QString* error)
{
    const QFileInfo file(path);
    // Tested before the file is read, so an oversized one is never decoded. Exactly 16,777,216
    // bytes still pass, and a missing file, whose size is 0, goes on to the reader.
    if (file.size() > maximumFileSize) {
        if (error)
            *error = tr("\"%1\" is larger than 16 MB and cannot be a contact's photo.")
                         .arg(file.fileName());
        return {};
    }
    return ImageUtils::resizedToSizeUsingScalingMode(ImageFileReader::read(path), square, 2);
}

QImage ContactPhoto::fromAddressBook(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    return ImageUtils::resizedToSizeUsingScalingMode(ImageFileReader::fromData(data), square, 1);
}
