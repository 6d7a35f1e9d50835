#include "DocumentImages.h"

#include "util/ImageUtils.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace {

bool isImageType(const QMimeType& type)
{
    if (type.name().startsWith(QLatin1String("image/")))
        return true;
    const QStringList ancestors = type.allAncestors();
    return std::any_of(ancestors.cbegin(), ancestors.cend(), [](const QString& name) {
        return name.startsWith(QLatin1String("image/"));
    });
}

// A thumbnail the desktop made for the file, as long as the file has not changed since.
QImage cachedPreview(const QFileInfo& file)
{
    const QByteArray uri = QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded();
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
        QStringLiteral(".png");
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                     QStringLiteral("/thumbnails"));
    const QString modified = QString::number(file.lastModified().toSecsSinceEpoch());
    for (const char* size : {"xx-large", "x-large", "large", "normal"}) {
        QImage preview(cache.filePath(QLatin1String(size) + QLatin1Char('/') + name));
        if (!preview.isNull() && preview.text(QStringLiteral("Thumb::MTime")) == modified)
            return preview;
    }
    return {};
}

QImage fitted(const QImage& image, const QSize& size)
{
    if (image.isNull() || size.isEmpty() ||
        (image.width() <= size.width() && image.height() <= size.height()))
        return image;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage typeIcon(const QFileInfo& file, const QSize& size)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon.isNull() ? QImage() : icon.pixmap(size).toImage();
}

} // namespace

QImage DocumentImages::imageAtPath(const QString& path, const QSize& size, bool asIcon)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return {};
    QImage image = ImageUtils::imageWithContentsOfFile(path, size);
    if (!image.isNull())
        return image;
    image = fitted(cachedPreview(file), size);
    if (image.isNull() && asIcon)
        image = typeIcon(file, size);
    return image;
}

bool DocumentImages::isAnImageAtPath(const QString& path, const std::optional<QString>& extension)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (extension && !suffix.contains(*extension))
        return false;
    if (suffix.isEmpty())
        return false;
    const QList<QMimeType> types =
        QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.") + suffix);
    return std::any_of(types.cbegin(), types.cend(), isImageType);
}
