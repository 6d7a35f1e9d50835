/*
 * Builds the arrow as a polygon lying along the x axis, where only lengths and half widths matter,
 * and then maps it onto the line between the two points with a single transform.
 */
#include "Arrowhead.h"

#include <QTransform>

#include <cmath>

QPainterPath Arrowhead::bezierPathWithArrowFromPoint(const QPointF& start, const QPointF& end,
                                                     qreal tailWidth, qreal headWidth,
                                                     qreal headLength)
{
    const qreal dx = end.x() - start.x();
    const qreal dy = end.y() - start.y();
    const qreal length = std::hypot(float(dx), float(dy));
    if (length == 0)
        return {};
    const qreal tail = tailWidth / 2;
    const qreal head = headWidth / 2;
    // With length 100 and headLength 20 the neck stands at 80.
    const qreal neck = length - headLength;

    // Drawn along the x axis from the origin, then turned towards end and moved onto start.
    QPainterPath path(QPointF(0, tail));
    path.lineTo(neck, tail);
    path.lineTo(neck, head);
    path.lineTo(length, 0);
    path.lineTo(neck, -head);
    path.lineTo(neck, -tail);
    path.lineTo(0, -tail);
    path.closeSubpath();

    // The unit direction serves as the rotation, so no angle is computed: the tip (length, 0) maps
    // to start + (dx, dy), which is end.
    const qreal cosine = dx / length;
    const qreal sine = dy / length;
    return QTransform(cosine, sine, -sine, cosine, start.x(), start.y()).map(path);
}
