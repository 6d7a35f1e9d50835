#pragma once

#include <QIcon>
#include <QPixmap>

// The application's images by the names the code gives them. An image drawn whole
// (":/images/<name>.svg") is used as it is; otherwise a name is a glyph's stem followed by its
// state letter, and the glyph (":/images/glyphs/<stem>.svg") is tinted for that state: N normal,
// H highlighted, R dark, S selected (white on the accent colour).
class AppImages {
public:
    // Null for a name that names no image.
    static QPixmap pixmap(const QString& name, const QSize& size, qreal devicePixelRatio = 1.0);
    static bool exists(const QString& name);
    static QIcon icon(const QString& name);
    // The application's icon, for the windows.
    static QIcon applicationIcon();
};
