#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

class QUrl;

// Storing pictures and thumbnails and fitting a picture into a frame. Sizes are in points
// (an image's device-independent size); new images have one pixel per point and a transparent
// background. Every operation gives a null image for a null one.
class ImageUtils {
public:
    // What the lists and the album show pictures on (the light appearance's base colour).
    static constexpr QColor viewBackdrop{255, 255, 255};

    // Writes a JPEG through a temporary file that replaces the target only once complete, so a
    // failed write leaves any old file whole. JPEG has no transparency and its encoder would
    // turn clear pixels black, so the picture is drawn on viewBackdrop first: a thumbnail's
    // margins (a fitted picture that does not fill its frame) then show as the view around them.
    // False with the reason on failure.
    static bool writeToFile(const QImage& image, const QUrl& url, QString* error = nullptr);
    static bool writeToFilePath(const QImage& image, const QString& path, QString* error = nullptr);

    // The picture drawn over the colour, opaque, as deep as it is and in its colour space; an
    // opaque picture is given back as it is. Null when there is no memory for it.
    static QImage onBackdrop(const QImage& picture, const QColor& backdrop);
    // The picture as Qt draws and scales it in its own colours. Qt 6.4 multiplies the alpha of a
    // 16-bit picture with straight alpha by itself when it premultiplies it, as a painter does to
    // draw it and a smooth reduction to scale it: the picture fades and the colours under it
    // darken. Such a picture comes back premultiplied, any other as it is; null when there is no
    // memory for it.
    static QImage drawable(const QImage& picture);

    // An image of exactly the target size with the picture fitted and centred in it.
    static QImage imageByScalingProportionallyToSize(const QImage& image, const QSize& target);
    // The picture at one pixel per point, whatever its pixel ratio.
    static QImage unscaledBitmapImageRep(const QImage& image);
    // Mode 0 stretches, 1 fits whole with transparent margins, 2 fills and cuts the overflow
    // evenly; the result has the target size.
    static QImage resizedToSizeUsingScalingMode(const QImage& image, const QSize& target,
                                                int scalingMode);
    // As above with sizing flags (see ImageGeometry::resize) that may keep the image's own size.
    static QImage resizedToSizeUsingScalingModeSizingMode(const QImage& image, const QSize& target,
                                                          int scalingMode, int sizingMode);
    // Scaled to the target height, as wide as the picture's shape makes it.
    static QImage imageByBestFitForSize(const QImage& image, const QSize& target);
    // Scaled to cover the target; not cut, so it may be larger.
    static QImage imageByScalingAndCroppingForSize(const QImage& image, const QSize& target);

    // The most memory, in megabytes, one picture may take to decode: a quarter of the machine's
    // memory, never less than Qt's own 128. Qt's default refuses a 48-megapixel photo or an A4
    // page scanned at 600 dpi; this lets every real photo or scan through, while a file that
    // claims billions of pixels is still refused. Qt's reader takes it when the application
    // object is made, before any worker decodes.
    static int decodeAllocationLimit();

    // Reads a picture upright (as its orientation tag says). With a box, a larger picture is
    // decoded straight to the largest size that fits in it, which for a JPEG costs a fraction
    // of a full decode; what it reads is then made drawable (see drawable), as it is read to be
    // shown. Null for a missing, empty or unreadable file.
    static QImage imageWithContentsOfFile(const QString& path, const QSize& fitWithin = {});
    // A palette picture (one bit, or eight) in 32-bit colour, its colours and transparency
    // kept; any other picture as it is. Thumbnails are scaled and encoded from the colours
    // themselves, never from palette indexes.
    static QImage inTrueColour(const QImage& image);
};
