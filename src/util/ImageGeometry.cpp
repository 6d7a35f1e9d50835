/*
 * Works out sizes and rectangles for fitting, filling and covering, without touching pixels. A
 * resize takes two steps: resize chooses a canvas and the part of the image that fills it, and
 * imageRectForSource turns that part into the place where the whole image is drawn. Most of the
 * sums divide by the image's sides, so an empty image has to be turned away beforehand.
 */
#include "ImageGeometry.h"

#include <algorithm>
#include <cmath>

QRectF ImageGeometry::proportionalRect(const QSizeF& image, const QSizeF& target)
{
    if (image == target)
        return {QPointF(0, 0), target};
    const float widthFactor = float(target.width()) / float(image.width());
    const float heightFactor = float(target.height()) / float(image.height());
    const float scale = std::min(widthFactor, heightFactor);
    const float width = float(image.width()) * scale;
    const float height = float(image.height()) * scale;
    double x = 0;
    double y = 0;
    // Only the axis with room to spare gets a margin: 200x100 into 100x100 has factors 0.5 and 1,
    // so it becomes 100x50 at y 25.
    if (widthFactor < heightFactor)
        y = double(float(target.height()) - height) * 0.5;
    else if (widthFactor > heightFactor)
        x = double(float(target.width()) - width) * 0.5;
    return {x, y, width, height};
}

ImageGeometry::Resize ImageGeometry::resize(const QSizeF& image, const QSizeF& target,
                                            int scalingMode, int sizingMode)
{
    const double w = image.width();
    const double h = image.height();
    const bool targetLarger = target.height() > h || target.width() > w;
    const bool imageLarger = h > target.height() || w > target.width();
    // This source counts only when stretching, as the other modes replace it below; the canvas
    // chosen next holds for all modes.
    QSizeF source = imageLarger && !(sizingMode & 2) ? target : image;
    const QSizeF canvas = targetLarger && !(sizingMode & 1) ? image : target;
    if (scalingMode != 0) {
        const float heightRatio = float(canvas.height() / h);
        const float widthRatio = float(canvas.width() / w);
        // Fitting follows the smaller ratio, filling the larger. For 200x100 on a 100x100 canvas
        // the ratios are 1 by height and 0.5 by width: fitting takes a 200x200 source starting at
        // y -50, filling a 100x100 source starting at x 50.
        bool byHeight = heightRatio < widthRatio;
        if (scalingMode == 2)
            byHeight = !byHeight;
        source = byHeight ? QSizeF(std::floor(canvas.width() / heightRatio), h)
                          : QSizeF(w, std::floor(canvas.height() / widthRatio));
    }
    const QPointF origin(std::floor((w - source.width()) * 0.5),
                         std::floor((h - source.height()) * 0.5));
    return {canvas, QRectF(origin, source)};
}

QRectF ImageGeometry::imageRectForSource(const QSizeF& image, const QRectF& source,
                                         const QSizeF& canvas)
{
    if (source.isEmpty())
        return {};
    const double scaleX = canvas.width() / source.width();
    const double scaleY = canvas.height() / source.height();
    // The fitted source above, 200x200 from y -50, is scaled by 0.5 and puts the image at y 25,
    // 100x50 in size.
    return {-source.x() * scaleX, -source.y() * scaleY, image.width() * scaleX,
            image.height() * scaleY};
}

QSizeF ImageGeometry::bestFitTarget(const QSizeF& image, const QSizeF& target)
{
    const float aspect = float(image.width()) / float(image.height());
    return {std::min(target.width(), double(aspect) * target.height()), target.height()};
}

QSizeF ImageGeometry::coverSize(const QSizeF& image, const QSizeF& target)
{
    if (image == target)
        return target;
    const double factor =
        std::max(target.width() / image.width(), target.height() / image.height());
    // The larger factor covers both sides: 300x200 over 100x100 takes 0.5 and gives 150x100.
    return {std::ceil(image.width() * factor), std::ceil(image.height() * factor)};
}

QSize ImageGeometry::fitWithin(const QSize& image, const QSize& box)
{
    if (image.width() <= box.width() && image.height() <= box.height())
        return image;
    const double scale =
        std::min(double(box.width()) / image.width(), double(box.height()) / image.height());
    // Rounding can take a thin picture down to nothing: 1000x1 in a 100x100 box would be 100x0, so
    // each side is held at 1 or more.
    return {std::clamp(int(std::lround(image.width() * scale)), 1, box.width()),
            std::clamp(int(std::lround(image.height() * scale)), 1, box.height())};
}
