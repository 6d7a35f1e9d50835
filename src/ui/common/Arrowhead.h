#pragma once

#include <QPainterPath>

// The outline of an arrow, for the connector arrows of the list backgrounds.
class Arrowhead {
public:
    // A closed path of seven points from start to end: a tail of tailWidth, then a head of
    // headWidth and headLength ending on end. Start and end at the same point give an empty
    // path, since such an arrow has no direction.
    static QPainterPath bezierPathWithArrowFromPoint(const QPointF& start, const QPointF& end,
                                                     qreal tailWidth, qreal headWidth,
                                                     qreal headLength);
};
