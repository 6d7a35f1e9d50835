#include "EditedPicture.h"

#include <QPolygonF>
#include <QtMath>

#include <cmath>
#include <numbers>

bool EditedPicture::isTurned() const
{
    // Sums of slider steps leave rounding dust that must not blur the picture.
    const double turns = m_angle / (2 * std::numbers::pi);
    return std::abs(turns - std::round(turns)) > 1e-9;
}

QTransform EditedPicture::turn() const
{
    // In whole degrees where the angle is one, which QTransform turns exactly: a quarter turn
    // must not grow the picture by a pixel of rounding. Qt's y axis points down, so a
    // counter-clockwise turn is a negative one.
    double degrees = qRadiansToDegrees(m_angle);
    if (std::abs(degrees - std::round(degrees)) < 1e-9)
        degrees = std::round(degrees);
    return QTransform().rotate(-degrees);
}

QSize EditedPicture::turnedSize() const
{
    if (!isTurned())
        return m_picture.size();
    // As QImage::transformed() sizes its result.
    const QTransform matrix = QImage::trueMatrix(turn(), m_picture.width(), m_picture.height());
    return matrix.map(QPolygonF(QRectF(QPointF(0, 0), m_picture.size())))
        .boundingRect()
        .toAlignedRect()
        .size();
}

QImage EditedPicture::turned() const
{
    if (m_picture.isNull() || !isTurned())
        return m_picture;
    // As deep as the picture, so that a 10-bit photo stays one, and with straight alpha, as a
    // file keeps it: Qt turns such a picture without rounding its colours through their opacity,
    // so a picture's own transparency comes back as it was (and Qt 6.4 would square a 16-bit
    // picture's alpha on the way to premultiplied).
    const QImage withAlpha = m_picture.convertToFormat(
        m_picture.depth() == 64 ? QImage::Format_RGBA64 : QImage::Format_ARGB32);
    return withAlpha.transformed(turn(), Qt::SmoothTransformation);
}

QImage EditedPicture::rendered() const
{
    return m_adjustments.applied(turned());
}
