#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The pictures shown for attached files. GUI thread only (the type icon comes from the icon
// theme); FilePreview is the part that runs anywhere.
class DocumentImages {
public:
    // The file's preview no larger than the size (in pixels, never enlarged): a picture file
    // decoded to that size, a PDF's first page or the desktop's cached preview (FilePreview),
    // else the icon of its type centred on a canvas of the size (TypeIcon). A picture file that
    // does not decode gets neither. Null for a missing file or a folder. Icon mode draws the
    // same: the preview is already the icon the desktop would show.
    static QImage imageWithPreviewOfFileAtPath(const QString& path, const QSize& size, bool asIcon);
    // The picture of the file fitted within the size, else the preview of its content; the type
    // icon only with asIcon, so that a screen can say it has no preview instead.
    static QImage imageAtPath(const QString& path, const QSize& size, bool asIcon);
    // Whether the file's extension names an image type. With an extension, the file's own
    // extension in lower case must also contain it: "JPG" therefore never matches, "jpg" matches
    // "photo.JPG".
    static bool isAnImageAtPath(const QString& path, const std::optional<QString>& extension);
};
