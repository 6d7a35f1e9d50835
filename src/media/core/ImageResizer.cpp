/*
 * Turns one QImage into another, or into encoded bytes. The scaling paths work out one factor from
 * the picture's device-independent size and end in imageCopyWithSize, which paints into a new
 * transparent image; cropping first fills the size, then cuts. The JPEG round trip and the PNG
 * output share one in-memory encoder, where empty bytes mean failure. Nothing is kept between
 * calls.
 */
#include "ImageResizer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// Gives the free-standing code here a tr() whose strings belong to the ImageResizer context, as
// that class is not a QObject.
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ImageResizer)
};

// Floored, but not below a whole number that the division only missed by its rounding error:
// 1500 x (100 / 1500) must give 100.
double floored(double value)
{
    return std::floor(value + 1e-9);
}

QImage scaledBy(const QImage& image, double scale)
{
    // Points, not pixels: a 200 x 100 image with a device pixel ratio of 2 counts as 100 x 50, and
    // the copy made from it has a ratio of 1.
    const QSizeF size = image.deviceIndependentSize();
    return ImageResizer::imageCopyWithSize(
        image, QSizeF(floored(size.width() * scale), floored(size.height() * scale)));
}

QByteArray encoded(const QImage& image, const char* format, int quality)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // A failed write may already have put some bytes in the buffer, so they are dropped and
    // callers need to test only for emptiness.
    if (!writer.write(image))
        return {};
    return bytes;
}

} // namespace

// All values compare equal, so they must all hash alike; the seed alone does that.
size_t qHash(NSImageExtensionError, size_t seed) noexcept
{
    return seed;
}

QImage ImageResizer::resizeMaintainingAspectRatioWithSize(const QSizeF& target, const QImage& image)
{
    if (image.isNull() || image.height() == 0)
        return {};
    return scaledBy(image, target.height() / image.deviceIndependentSize().height());
}

QImage ImageResizer::compressImage(const QImage& image, float compressionLevel)
{
    // Clamped first, so 0.8 gives quality 80 and 1.5 gives 100.
    const int quality = int(std::lround(std::clamp(compressionLevel, 0.0f, 1.0f) * 100));
    const QByteArray jpeg = encoded(image, "jpeg", quality);
    if (jpeg.isEmpty())
        return {};
    return QImage::fromData(jpeg, "jpeg");
}

QImage ImageResizer::imageCopyWithSize(const QImage& image, const QSizeF& size)
{
    const QSize pixels(int(std::floor(size.width())), int(std::floor(size.height())));
    // A size below one point in either direction floors to 0 and ends here as a null image.
    if (image.isNull() || pixels.isEmpty())
        return {};
    QImage copy(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show through the picture's transparent
    // parts.
    copy.fill(Qt::transparent);
    QPainter painter(&copy);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), image);
    return copy;
}

QImage ImageResizer::resizeFillingSize(const QImage& image, const QSizeF& size)
{
    if (image.isNull())
        return {};
    const QSizeF own = image.deviceIndependentSize();
    const double widthScale = size.width() / own.width();
    const double heightScale = size.height() / own.height();
    // The larger factor covers both directions: 400 x 200 into 100 x 100 has factors 0.25 and 0.5,
    // and 0.5 gives 200 x 100.
    return scaledBy(image, widthScale > heightScale ? widthScale : heightScale);
}

QImage ImageResizer::cropToSize(const QImage& image, const QSizeF& size)
{
    const QImage filled = resizeFillingSize(image, size);
    const QSize pixels(int(std::floor(size.width())), int(std::floor(size.height())));
    if (filled.isNull() || pixels.isEmpty())
        return {};
    // Half the surplus goes to the left: 200 wide cut to 100 starts at 50. An odd surplus of 5
    // starts at 2, leaving the extra pixel on the right.
    const int x = int(std::floor((filled.width() - pixels.width()) * 0.5));
    const int y = int(std::floor((filled.height() - pixels.height()) * 0.5));
    return filled.copy(QRect(QPoint(x, y), pixels));
}

QByteArray ImageResizer::pngRepresentation(const QImage& image)
{
    return encoded(image, "png", -1);
}

ImageResizer::SaveError ImageResizer::savePNGToURL(const QImage& image, const QUrl& url)
{
    const QByteArray png = pngRepresentation(image);
    if (png.isEmpty())
        return NSImageExtensionError{};
    if (!url.isLocalFile())
        return Messages::tr("Not a local file");
    QSaveFile file(url.toLocalFile());
    // Until commit() succeeds a file already at that path is untouched; leaving early discards the
    // temporary one.
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return file.errorString();
    return std::monostate{};
}
