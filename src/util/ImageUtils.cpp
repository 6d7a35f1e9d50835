/*
 * Reads pictures, fits them into frames and writes them as JPEG. The fitting functions share one
 * path: ImageGeometry plans the rectangle, newCanvas makes a clear canvas and drawImage paints the
 * picture into it, after turning palette pixels into true colour and premultiplying 16-bit ones.
 * Writing flattens the picture onto a backdrop first, and reading lets the decoder do the scaling
 * where the pixel format allows it. Running out of memory shows as a null image, which is checked
 * before anything is painted.
 */
#include "ImageUtils.h"

#include "ImageGeometry.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRgba64>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include <unistd.h>

namespace {

constexpr int qtDefaultAllocationLimit = 128; // megabytes

// On the main thread as the application object is made: every later read, on any thread,
// then sees the raised limit.
void raiseDecodeAllocationLimit()
{
    QImageReader::setAllocationLimit(ImageUtils::decodeAllocationLimit());
}

// Compression factor 0.5.
constexpr int jpegQuality = 50;

QImage newCanvas(const QSizeF& size)
{
    const QSize pixels(int(std::lround(size.width())), int(std::lround(size.height())));
    // A size that rounds to no pixels gives a null canvas, as a failed allocation does; callers
    // test for null before they paint, and return it as their result.
    if (pixels.isEmpty())
        return {};
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

// Draws the whole image into the rectangle. A large reduction is averaged down first: the
// painter samples bilinearly and would alias a photo taken down to a thumbnail.
void drawImage(QImage& canvas, const QRectF& rect, const QImage& image,
               QPainter::CompositionMode mode)
{
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(mode);
    const QSize pixels(int(std::ceil(rect.width())), int(std::ceil(rect.height())));
    // The palette goes first, so that what is scaled or painted below is made of colours, not
    // indexes.
    const QImage picture = ImageUtils::drawable(ImageUtils::inTrueColour(image));
    // Averaging is used only when both sides shrink. The reduced copy is rounded up to whole
    // pixels, and the painter then fits it to the exact rectangle.
    if (!pixels.isEmpty() && pixels.width() < picture.width() && pixels.height() < picture.height())
        painter.drawImage(rect,
                          picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        painter.drawImage(rect, picture);
}

bool isPalette(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB ||
           format == QImage::Format_Indexed8;
}

// The size the reader decodes to, for a picture to fit within fitWithin; invalid for the size
// as stored.
QSize decodedSize(const QImageReader& reader, const QSize& fitWithin)
{
    const QSize stored = reader.size();
    if (fitWithin.isEmpty() || !stored.isValid())
        return {};
    // The decoder scales the picture as stored, before it is turned upright.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    // The box is meant for the upright picture, so for a turned one it is swapped to match the
    // stored sides. A 4000x3000 picture turned by 90 degrees with a 300x400 box is decoded at
    // 400x300 and comes out upright as 300x400.
    const QSize decoded =
        ImageGeometry::fitWithin(stored, turned ? fitWithin.transposed() : fitWithin);
    // A picture that already fits gives an invalid size, which tells the caller to leave scaling
    // alone.
    return decoded != stored ? decoded : QSize();
}

QImage coverImage(const QImage& image, const QSizeF& target)
{
    if (image.isNull() || target.isEmpty())
        return {};
    // The canvas has the size of the covering picture, not of the target, so nothing is cut off.
    QImage canvas = newCanvas(ImageGeometry::coverSize(image.deviceIndependentSize(), target));
    if (!canvas.isNull())
        drawImage(canvas, canvas.rect(), image, QPainter::CompositionMode_SourceOver);
    return canvas;
}

// Returns the reason for a failure, or an empty text on success, which is what reportWrite tests.
QString writeJpeg(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(jpegQuality);
    // A picture that is null, or that could not be flattened for want of memory, is refused by the
    // writer and so ends as an ordinary write error.
    if (!writer.write(ImageUtils::onBackdrop(image, ImageUtils::viewBackdrop)))
        return writer.errorString();
    // Only commit puts the new file in place; each return before it leaves the file unfinished,
    // and QSaveFile then discards it.
    if (!file.commit())
        return file.errorString();
    return {};
}

bool reportWrite(const QString& path, const QString& reason, QString* error)
{
    if (reason.isEmpty())
        return true;
    // The reason is logged even when the caller passed no place for it.
    qWarning(" error => %s: %s ", qUtf8Printable(path), qUtf8Printable(reason));
    if (error)
        *error = reason;
    return false;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(raiseDecodeAllocationLimit)

bool ImageUtils::writeToFile(const QImage& image, const QUrl& url, QString* error)
{
    if (!url.isLocalFile())
        return reportWrite(url.toString(),
                           QCoreApplication::translate("ImageUtils", "Not a local file"), error);
    return writeToFilePath(image, url.toLocalFile(), error);
}

bool ImageUtils::writeToFilePath(const QImage& image, const QString& path, QString* error)
{
    return reportWrite(path, writeJpeg(image, path), error);
}

QImage ImageUtils::drawable(const QImage& picture)
{
    if (picture.format() != QImage::Format_RGBA64)
        return picture;
    QImage premultiplied(picture.size(), QImage::Format_RGBA64_Premultiplied);
    if (premultiplied.isNull())
        return {};
    // A new image starts with a pixel ratio of 1 and no colour space; without these two copies the
    // result would be drawn at another size or with its colours read differently.
    premultiplied.setDevicePixelRatio(picture.devicePixelRatio());
    premultiplied.setColorSpace(picture.colorSpace());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgba64*>(picture.constScanLine(y));
        auto* to = reinterpret_cast<QRgba64*>(premultiplied.scanLine(y));
        // Each colour is multiplied by its own alpha once, in 16 bits: full red at half alpha
        // becomes half red at half alpha. The result's format says so, which keeps Qt from
        // multiplying again.
        std::transform(from, from + picture.width(), to,
                       [](QRgba64 pixel) { return pixel.premultiplied(); });
    }
    return premultiplied;
}

QImage ImageUtils::onBackdrop(const QImage& picture, const QColor& backdrop)
{
    if (!picture.hasAlphaChannel())
        return picture;
    // As deep as the picture, in its colour space.
    QImage opaque(picture.size(),
                  picture.depth() == 64 ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    const QImage drawn = drawable(picture);
    if (opaque.isNull() || drawn.isNull())
        return {};
    // The ratio has to equal the picture's, or the painter would scale it and it would no longer
    // match the opaque image pixel for pixel.
    opaque.setDevicePixelRatio(picture.devicePixelRatio());
    opaque.setColorSpace(picture.colorSpace());
    // Only the red, green and blue of the backdrop are used; its alpha is dropped, so the ground
    // is solid.
    opaque.fill(QColor(backdrop.red(), backdrop.green(), backdrop.blue()));
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is returned.
    QPainter(&opaque).drawImage(0, 0, drawn);
    return opaque;
}

QImage ImageUtils::imageByScalingProportionallyToSize(const QImage& image, const QSize& target)
{
    if (image.isNull())
        return {};
    QImage canvas = newCanvas(target);
    if (!canvas.isNull())
        drawImage(canvas, ImageGeometry::proportionalRect(image.deviceIndependentSize(), target),
                  image, QPainter::CompositionMode_SourceOver);
    return canvas;
}

QImage ImageUtils::unscaledBitmapImageRep(const QImage& image)
{
    if (image.isNull())
        return {};
    const QSizeF points = image.deviceIndependentSize();
    // Cut to whole points here because newCanvas rounds: 201 pixels at a ratio of 2 are 100.5
    // points, which would otherwise give 101 pixels, the last only partly covered.
    QImage bitmap = newCanvas(QSizeF(std::trunc(points.width()), std::trunc(points.height())));
    if (!bitmap.isNull()) {
        QPainter painter(&bitmap);
        painter.drawImage(QPointF(0, 0), image);
    }
    return bitmap;
}

QImage ImageUtils::resizedToSizeUsingScalingMode(const QImage& image, const QSize& target,
                                                 int scalingMode)
{
    // 3 sets both sizing flags, so the canvas has the target size whether the picture is smaller
    // or larger.
    return resizedToSizeUsingScalingModeSizingMode(image, target, scalingMode, 3);
}

QImage ImageUtils::resizedToSizeUsingScalingModeSizingMode(const QImage& image, const QSize& target,
                                                           int scalingMode, int sizingMode)
{
    if (image.isNull() || target.isEmpty())
        return {};
    const QSizeF size = image.deviceIndependentSize();
    const auto plan = ImageGeometry::resize(size, target, scalingMode, sizingMode);
    QImage canvas = newCanvas(plan.canvas);
    // The rectangle is worked out for the canvas as made, whose sides newCanvas rounded to whole
    // pixels, so the source fills it to the edge.
    if (!canvas.isNull())
        drawImage(canvas, ImageGeometry::imageRectForSource(size, plan.source, canvas.size()),
                  image, QPainter::CompositionMode_Source);
    return canvas;
}

QImage ImageUtils::imageByBestFitForSize(const QImage& image, const QSize& target)
{
    if (image.isNull())
        return {};
    // The target is narrowed to the picture's shape before covering: a 100x200 picture for 100x100
    // gets the target 50x100. A picture wider than the target's shape keeps the full target and
    // overhangs it sideways.
    return coverImage(image, ImageGeometry::bestFitTarget(image.deviceIndependentSize(), target));
}

QImage ImageUtils::imageByScalingAndCroppingForSize(const QImage& image, const QSize& target)
{
    return coverImage(image, target);
}

int ImageUtils::decodeAllocationLimit()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return qtDefaultAllocationLimit;
    // With 8192 megabytes of memory this gives 2048; with 256 it gives 64, which is raised to 128.
    // The upper bound keeps the number well within an int.
    const qint64 quarter = qint64(pages) * pageSize / 4 / (1024 * 1024);
    return int(std::clamp<qint64>(quarter, qtDefaultAllocationLimit, 1024 * 1024));
}

QImage ImageUtils::imageWithContentsOfFile(const QString& path, const QSize& fitWithin)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Asked before the read, since the decoder must know its size by then.
    const QSize decoded = decodedSize(reader, fitWithin);
    // A palette picture is scaled in true colour here, never in its palette by the decoder, and
    // a 16-bit picture with straight alpha premultiplied first (see drawable). A reader that
    // cannot read the file may answer any number for the format.
    const QImage::Format format = reader.canRead() ? reader.imageFormat() : QImage::Format_Invalid;
    const bool scaledHere = isPalette(format) || format == QImage::Format_RGBA64;
    if (decoded.isValid() && !scaledHere)
        reader.setScaledSize(decoded);
    const QImage image = inTrueColour(reader.read());
    // Without a box the picture may still have straight alpha; onBackdrop and the drawImage helper
    // premultiply it themselves when they need to.
    if (fitWithin.isEmpty() || image.isNull())
        return image;
    const QImage shown = drawable(image);
    // Either the decoder has already scaled the picture or it fits as stored; only the formats
    // held back above go on to be scaled here.
    if (!scaledHere || !decoded.isValid())
        return shown;
    // The reader has turned the picture upright by now, while the decoded size still has the
    // stored sides, so it is swapped for a quarter turn. Otherwise the picture would be squeezed
    // into the wrong shape.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    return shown.scaled(turned ? decoded.transposed() : decoded, Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

QImage ImageUtils::inTrueColour(const QImage& image)
{
    if (!isPalette(image.format()))
        return image;
    // Alpha is kept only when the palette has it, so an opaque palette picture stays opaque and
    // onBackdrop can hand it back undrawn.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}
