#pragma once

#include "ImageAdjustments.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QTransform>

// A picture as the image editor shows it: adjusted, then turned about its centre
// (counter-clockwise for a positive angle). Cheap to copy, the picture being shared, so that a
// worker can render a copy while the editor goes on.
class EditedPicture {
public:
    EditedPicture() = default;
    explicit EditedPicture(QImage picture) : m_picture(std::move(picture)) {}

    const QImage& picture() const { return m_picture; }
    // Radians.
    double angle() const { return m_angle; }
    void setAngle(double radians) { m_angle = radians; }
    const ImageAdjustments& adjustments() const { return m_adjustments; }
    void setAdjustments(const ImageAdjustments& adjustments) { m_adjustments = adjustments; }

    // Whether the angle turns the picture at all (a whole number of turns does not).
    bool isTurned() const;
    // The size of the turned picture: the bounding box of the picture turned.
    QSize turnedSize() const;
    // The picture turned, not adjusted: what a crop or a confirmed rotation keeps. The corners
    // a turn uncovers are transparent; a picture with transparency of its own keeps it with
    // straight alpha.
    QImage turned() const;
    // The picture as shown: adjusted and turned, at full size.
    QImage rendered() const;
    // The picture as shown over the backdrop, opaque: what a format without transparency keeps.
    // Null when there is no memory for it.
    QImage renderedOn(const QColor& backdrop) const;

private:
    static bool onlyMovesPixels(const QTransform& turn);
    QTransform turn() const;
    QImage turnedPicture(const QImage& picture) const;

    QImage m_picture;
    double m_angle = 0;
    ImageAdjustments m_adjustments;
};
