/*
 * Turns an image name and a size into a pixmap drawn from SVG resources. The size is converted to
 * device pixels and looked up in the application-wide QPixmapCache; on a miss sourceOf() finds the
 * file and state letter, draw() paints accordingly, and the result is cached. Icons are gathered
 * from several sizes through the same path.
 */
#include "AppImages.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

const QColor kNormal(0x6b, 0x6f, 0x76);
const QColor kHighlight(0x1f, 0x6f, 0xd1);
const QColor kDark(0x2b, 0x2f, 0x36);
const QColor kOnAccent(Qt::white);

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

// A whole image wins over a glyph: for "BugN" the file BugN.svg is tried first, then the glyph
// Bug.svg with state N. A one-letter name, or one with another last letter, can only be a whole
// image.
std::optional<Source> sourceOf(const QString& name)
{
    if (QFile::exists(wholePath(name)))
        return Source{wholePath(name), QChar()};
    if (name.size() < 2 || !QStringLiteral("NHRS").contains(name.back()))
        return std::nullopt;
    const QString glyph = glyphPath(name.chopped(1));
    if (!QFile::exists(glyph))
        return std::nullopt;
    return Source{glyph, name.back()};
}

QImage rendered(const QString& path, const QSize& pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before the drawing is laid
    // over it.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QImage tinted(QImage glyph, const QColor& colour)
{
    QPainter painter(&glyph);
    // SourceIn keeps the alpha of the glyph and replaces its colour, so smooth edges survive and
    // only the opacity of the SVG matters, not its own colours.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(glyph.rect(), colour);
    return glyph;
}

// The selected state: the glyph, a little smaller, white on a rounded accent square.
QImage selected(const QString& path, const QSize& pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    // For 100 by 100 pixels the radius is 22, the glyph 72 by 72 and the offset 14 on both axes.
    const qreal radius = pixels.width() * 0.22;
    square.addRoundedRect(QRectF(image.rect()), radius, radius);
    painter.fillPath(square, kHighlight);
    const QSize inner = pixels * 0.72;
    const QPoint offset((pixels.width() - inner.width()) / 2,
                        (pixels.height() - inner.height()) / 2);
    painter.drawImage(offset, tinted(rendered(path, inner), kOnAccent));
    return image;
}

QImage draw(const Source& source, const QSize& pixels)
{
    // A null state has code 0. As sourceOf() lets only N, H, R and S through, the default case is
    // N.
    switch (source.state.unicode()) {
    case 0:
        return rendered(source.path, pixels);
    case 'S':
        return selected(source.path, pixels);
    case 'H':
        return tinted(rendered(source.path, pixels), kHighlight);
    case 'R':
        return tinted(rendered(source.path, pixels), kDark);
    default:
        return tinted(rendered(source.path, pixels), kNormal);
    }
}

} // namespace

QPixmap AppImages::pixmap(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    if (size.isEmpty())
        return {};
    const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
    // The key holds device pixels, not the ratio: 16 by 16 at ratio 2 and 32 by 32 at ratio 1
    // share one entry.
    const QString key =
        QStringLiteral("sb:%1:%2x%3").arg(name).arg(pixels.width()).arg(pixels.height());
    QPixmap pixmap;
    // Every paint of a button asks again, so the files are looked for only on a cache miss.
    if (!QPixmapCache::find(key, &pixmap)) {
        const std::optional<Source> source = sourceOf(name);
        if (!source)
            return {};
        pixmap = QPixmap::fromImage(draw(*source, pixels));
        QPixmapCache::insert(key, pixmap);
    }
    // Set on every call, since a shared entry may serve another ratio; it changes this copy and
    // not the cached one.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

bool AppImages::exists(const QString& name)
{
    return sourceOf(name).has_value();
}

QIcon AppImages::icon(const QString& name)
{
    QIcon icon;
    // An unknown name gives null pixmaps, which QIcon ignores, so the icon stays null.
    for (int side : {16, 24, 32})
        icon.addPixmap(pixmap(name, QSize(side, side)));
    return icon;
}

QIcon AppImages::applicationIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(pixmap(QStringLiteral("stowbook"), QSize(side, side)));
    return icon;
}
