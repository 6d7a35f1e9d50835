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
    // The icon of a picture file too, for the lists that offer a file whose picture does not
    // read (a camera's raw file) and must show something for it. Null for a missing file or a
    // folder.
    static QImage ofAnyFile(const QString& path, const QSize& size);
};
