#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The icon of a file's type, centred on a canvas of exactly the size asked for: the icon
// theme's icon for the file's MIME type, else a page drawn here with the file's extension on it.
// A picture file has none: when it cannot be shown, showing the picture icon would hide that.
// GUI thread only, as the icon theme is.
class TypeIcon {
public:
    // Null for a missing file, a folder, or a picture file.
    static QImage of(const QString& path, const QSize& size);
};
