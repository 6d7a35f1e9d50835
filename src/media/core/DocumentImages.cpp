/*
 * Chooses the picture shown for a file and tells picture files from others by name. Both lookups
 * ask FilePreview first; when it gives a null image, only the icon route goes on to TypeIcon. The
 * type test matches a suffix against the MIME database without opening the file.
 */
#include "DocumentImages.h"

#include "FilePreview.h"
#include "TypeIcon.h"

#include <QFileInfo>
#include <QMimeDatabase>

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

} // namespace

QImage DocumentImages::imageWithPreviewOfFileAtPath(const QString& path, const QSize& size,
                                                    bool /*asIcon*/)
{
    const QImage preview = FilePreview::of(path, size);
    return preview.isNull() ? TypeIcon::of(path, size) : preview;
}

QImage DocumentImages::imageAtPath(const QString& path, const QSize& size, bool asIcon)
{
    if (asIcon)
        return imageWithPreviewOfFileAtPath(path, size, asIcon);
    return FilePreview::of(path, size);
}

bool DocumentImages::isAnImageAtPath(const QString& path, const std::optional<QString>& extension)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A substring test: "jp" passes for "jpg" and for "jp2".
    if (extension && !suffix.contains(*extension))
        return false;
    if (suffix.isEmpty())
        return false;
    // Only the last suffix counts: "scan.tar.JPG" is looked up as "x.jpg". Several types may claim
    // one suffix; a single image type among them is enough.
    const QList<QMimeType> types =
        QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.") + suffix);
    return std::any_of(types.cbegin(), types.cend(), isImageType);
}
