#pragma once

#include "ImageAdjustments.h"

#include <QImage>
#include <QSize>
#include <QTransform>

// A picture as the image editor shows it: turned about its centre (counter-clockwise for a
// positive angle), then adjusted. Cheap to copy, the picture being shared, so that a worker can
// render a copy while the editor goes on.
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
    // a turn uncovers are transparent; the alpha is straight, not premultiplied.
    QImage turned() const;
    // The picture as shown: turned and adjusted, at full size.
    QImage rendered() const;

private:
    QTransform turn() const;

    QImage m_picture;
    double m_angle = 0;
    ImageAdjustments m_adjustments;
};
