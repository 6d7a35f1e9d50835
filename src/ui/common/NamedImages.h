#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QColor;

// The application's images by the names the code gives them, drawn from the SVGs of
// resources/images and kept once drawn. A drawing whole (":/images/<name>.svg") is used as it
// is; otherwise a name is a glyph's stem followed by its state letter, and the glyph
// (":/images/glyphs/<stem>.svg") is tinted for that state: N normal, H highlighted, R dark, S
// selected (white on the accent colour). For the GUI thread.
class NamedImages {
public:
    // Null for a name that names no image. Drawn at size, or at the drawing's own size when size
    // is empty, with pixelRatio device pixels to each of its pixels.
    static QImage image(const QString& name, const QSize& size = {}, qreal pixelRatio = 1.0);
    static QPixmap pixmap(const QString& name, const QSize& size, qreal pixelRatio = 1.0);
    // The image in one colour, its shape kept.
    static QPixmap tinted(const QString& name, const QSize& size, const QColor& colour,
                          qreal pixelRatio = 1.0);
    static bool exists(const QString& name);
    // The image at 16, 24 and 32 pixels.
    static QIcon icon(const QString& name);
    // One size, the second image shown in the given mode (under the pointer, inactive).
    static QIcon icon(const QString& normal, QIcon::Mode mode, const QString& other,
                      const QSize& size);
    // The application's icon, for the windows.
    static QIcon applicationIcon();
};
