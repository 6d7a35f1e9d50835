/*
 * Keeps the source and thumbnail of the file or picture handled last, and fits thumbnails to size
 * for storing.
 */
#include "DocumentFileHandler.h"

#include "DocumentImages.h"
#include "util/ImageUtils.h"

void DocumentFileHandler::cacheTheDocument(const QString& path, const QString& /*itemID*/)
{
    m_sourceFileURL = path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
    if (!path.isEmpty())
        m_thumbnail = DocumentImages::imageWithPreviewOfFileAtPath(path, thumbNailSize, false);
}

void DocumentFileHandler::createThumbnail(const QImage& picture)
{
    m_thumbnail = ImageUtils::imageByScalingProportionallyToSize(picture, thumbNailSize);
}

// One side over the limit is enough: 300x200 is refitted for its width, while 150x210 passes
// unchanged, as does a null image, whose sides are 0.
QImage DocumentFileHandler::thumbnailToStore(const QImage& thumbnail)
{
    if (thumbnail.width() > thumbNailDimension.width() ||
        thumbnail.height() > thumbNailDimension.height())
        return ImageUtils::imageByScalingProportionallyToSize(thumbnail, thumbNailDimension);
    return thumbnail;
}
