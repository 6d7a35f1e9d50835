#pragma once

#include <QRectF>
#include <QSize>
#include <QSizeF>

// The rectangle arithmetic behind the image operations, in points. The single-precision steps
// are deliberate: they decide the exact margins and sizes the stored thumbnails have always had.
class ImageGeometry {
public:
    struct Resize {
        QSizeF canvas;
        // The part of the image drawn onto the whole canvas; it reaches past the image to fit
        // it whole, and lies inside it to fill the canvas.
        QRectF source;
    };

    // Where an image lands when fitted, centred, into a canvas of the target size.
    static QRectF proportionalRect(const QSizeF& image, const QSizeF& target);
    // Scaling mode 0 stretches, 1 fits, 2 fills. Sizing flag 1 keeps a canvas of the target
    // size when the target is larger than the image, flag 2 keeps the whole image as the source
    // when the image is larger than the target.
    static Resize resize(const QSizeF& image, const QSizeF& target, int scalingMode,
                         int sizingMode);
    // Where the whole image lands when its source rectangle is drawn onto the canvas.
    static QRectF imageRectForSource(const QSizeF& image, const QRectF& source,
                                     const QSizeF& canvas);
    // The target the best fit covers: the target height, the width the image's shape gives it.
    static QSizeF bestFitTarget(const QSizeF& image, const QSizeF& target);
    // The size, rounded up, at which the image covers the target; it may overhang it.
    static QSizeF coverSize(const QSizeF& image, const QSizeF& target);
    // The largest size of the image's shape inside the box; never larger than the image.
    static QSize fitWithin(const QSize& image, const QSize& box);
};
