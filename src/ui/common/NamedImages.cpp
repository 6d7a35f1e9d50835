/*
 * Turns a name, a size and a pixel ratio into an image. The cache is asked first; on a miss
 * sourceOf finds the SVG and its state, and draw renders and tints it. Pixmaps, tinted shapes and
 * icons all come through image(), so they share that cache.
 */
#include "NamedImages.h"

#include <QCache>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <optional>

namespace {

const QColor kNormal(0x6b, 0x6f, 0x76);
const QColor kHighlight(0x1f, 0x6f, 0xd1);
const QColor kDark(0x2b, 0x2f, 0x36);
const QColor kOnAccent(Qt::white);

// Drawn images by name, size and pixel ratio. Rendering an SVG costs far more than drawing the
// result, and buttons and rows ask again at every paint; a widget's own size may vary, so the
// cache is bounded.
QCache<QString, QImage>& drawn()
{
    static QCache<QString, QImage> cache(16 * 1024 * 1024); // bytes
    return cache;
}

QString wholePath(const QString& name)
{
    return QStringLiteral(":/images/%1.svg").arg(name);
}

QString glyphPath(const QString& stem)
{
    return QStringLiteral(":/images/glyphs/%1.svg").arg(stem);
}

struct Source {
    QString path;
    QChar state; // null for a whole image
};

std::optional<Source> sourceOf(const QString& name)
{
    // A slash could reach into a subfolder and pass a glyph off as a whole drawing.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return std::nullopt;
    // The whole drawing wins, even when its name ends in a state letter.
    if (QFile::exists(wholePath(name)))
        return Source{wholePath(name), QChar()};
    // Two characters at least, so that a stem remains: "AddH" gives the stem "Add" and the state
    // H.
    if (name.size() < 2 || !QStringLiteral("NHRS").contains(name.back()))
        return std::nullopt;
    const QString glyph = glyphPath(name.chopped(1));
    if (!QFile::exists(glyph))
        return std::nullopt;
    return Source{glyph, name.back()};
}

QImage rendered(QSvgRenderer& renderer, const QSize& pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QImage tintedImage(QImage image, const QColor& colour)
{
    // The image came by value, so painting detaches it and leaves the caller's copy as it was.
    QPainter painter(&image);
    // SourceIn takes the colour from the fill and the coverage from the image, which keeps
    // transparent parts and smooth edges.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

// The selected state: the glyph, a little smaller, white on a rounded accent square.
QImage selected(QSvgRenderer& renderer, const QSize& pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    const qreal radius = pixels.width() * 0.22;
    square.addRoundedRect(QRectF(image.rect()), radius, radius);
    painter.fillPath(square, kHighlight);
    // At 32 pixels the glyph gets 23 (23.04 rounded) and starts at 4, half of the 9 left over,
    // rounded down.
    const QSize inner = pixels * 0.72;
    const QPoint offset((pixels.width() - inner.width()) / 2,
                        (pixels.height() - inner.height()) / 2);
    painter.drawImage(offset, tintedImage(rendered(renderer, inner), kOnAccent));
    return image;
}

QImage draw(const Source& source, const QSize& size, qreal pixelRatio)
{
    QSvgRenderer renderer(source.path);
    if (!renderer.isValid())
        return {};
    // A size with either side zero or negative counts as empty and gives way to the drawing's own.
    // 16 at a ratio of 1.5 makes 24 device pixels.
    const QSize pixels =
        (QSizeF(size.isEmpty() ? renderer.defaultSize() : size) * pixelRatio).toSize();
    if (pixels.isEmpty())
        return {};
    switch (source.state.unicode()) {
    case 0:
        return rendered(renderer, pixels);
    case 'S':
        return selected(renderer, pixels);
    case 'H':
        return tintedImage(rendered(renderer, pixels), kHighlight);
    case 'R':
        return tintedImage(rendered(renderer, pixels), kDark);
    // Only N arrives here, since sourceOf lets no other letter through.
    default:
        return tintedImage(rendered(renderer, pixels), kNormal);
    }
}

} // namespace

QImage NamedImages::image(const QString& name, const QSize& size, qreal pixelRatio)
{
    // The ratio is part of the key because 32 at ratio 1 and 16 at ratio 2 have equal pixels but
    // differ in the ratio they carry.
    const QString key = QStringLiteral("%1|%2x%3|%4")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(pixelRatio);
    // The cache owns the object and may delete it at a later insert, so a copy is returned, not
    // the pointer.
    if (const QImage* image = drawn().object(key))
        return *image;
    // A name without an image is kept too, so that it is not looked for at every paint.
    const std::optional<Source> source = sourceOf(name);
    QImage image = source ? draw(*source, size, pixelRatio) : QImage();
    // Set only after drawing, so that the painters above work in device pixels.
    image.setDevicePixelRatio(pixelRatio);
    // The cost is the size in bytes: 32 by 32 at ratio 2 takes 16384, so 1024 of them fill the
    // cache. A null image has no bytes and is counted as 1. The cache takes ownership and drops at
    // once what exceeds its limit, hence the separate copy.
    drawn().insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
    return image;
}

QPixmap NamedImages::pixmap(const QString& name, const QSize& size, qreal pixelRatio)
{
    return QPixmap::fromImage(image(name, size, pixelRatio));
}

QPixmap NamedImages::tinted(const QString& name, const QSize& size, const QColor& colour,
                            qreal pixelRatio)
{
    // Only the untinted shape is cached; the colouring is done again at each call.
    const QImage shape = image(name, size, pixelRatio);
    return shape.isNull() ? QPixmap() : QPixmap::fromImage(tintedImage(shape, colour));
}

bool NamedImages::exists(const QString& name)
{
    return sourceOf(name).has_value();
}

QIcon NamedImages::icon(const QString& name)
{
    QIcon icon;
    // QIcon ignores a null pixmap, so an unknown name gives a null icon.
    for (int side : {16, 24, 32})
        icon.addPixmap(pixmap(name, QSize(side, side)));
    return icon;
}

QIcon NamedImages::icon(const QString& normal, QIcon::Mode mode, const QString& other,
                        const QSize& size)
{
    QIcon icon;
    icon.addPixmap(pixmap(normal, size), QIcon::Normal);
    icon.addPixmap(pixmap(other, size), mode);
    return icon;
}

QIcon NamedImages::applicationIcon()
{
    QIcon icon;
    // The name ends in no state letter, so only a whole drawing can match it.
    for (int side : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(pixmap(QStringLiteral("stowbook"), QSize(side, side)));
    return icon;
}
