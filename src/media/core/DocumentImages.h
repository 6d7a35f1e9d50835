#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The pictures shown for attached files: the file's own image, else the preview the desktop
// keeps for it (the freedesktop thumbnail cache), else, when asked, the icon of its file type.
class DocumentImages {
public:
    // The picture fitted within size (in pixels), never enlarged. A file that is no image gives
    // its cached preview, or with asIcon its type's icon; a null image when there is none.
    static QImage imageAtPath(const QString& path, const QSize& size, bool asIcon);
    // Whether the file's extension names an image type. With an extension, the file's own
    // extension in lower case must also contain it: "JPG" therefore never matches, "jpg" matches
    // "photo.JPG".
    static bool isAnImageAtPath(const QString& path, const std::optional<QString>& extension);
};
