#pragma once

#include <QPainterPath>

class QPainter;
class QPalette;

// The connector from the selected row of a list to the detail area at its right: a bar out of
// the row, an upright bar, and an arrow at the detail level. Worked out for a view of height H
// with the position of the row (RecordPosition, from the view's top) and the distance of the
// detail level above the view's bottom, the numbers being those of a view whose y grows
// upward; the outlines are given in the widget's coordinates, y = H - y.
struct ConnectorArrow {
    // The levels in the upward coordinates: the row's, cut toward zero, and the detail's.
    qreal rowLevel = 0;
    qreal detailLevel = 0;
    QPainterPath rowBar;
    QPainterPath uprightBar;
    QPainterPath arrow;

    // Where the pieces stand across the view, and how far below the view's top the row's level
    // lies before RecordPosition is taken off. The tag, place and packing backgrounds differ
    // only in these.
    struct Geometry {
        qreal rowOffset = 115;
        qreal rowBarEnd = 436;
        qreal uprightX = 440.5;
        qreal arrowFrom = 445;
        qreal arrowTo = 485;
    };

    static ConnectorArrow forView(qreal height, qreal recordPosition, qreal detailOffset);
    static ConnectorArrow forView(qreal height, qreal recordPosition, qreal detailOffset,
                                  const Geometry& geometry);

    // Fills the three outlines in "OrangeConnectArrow", or its fallback "0xECB05860" where the
    // palette's appearance has no such colour.
    void fill(QPainter& painter, const QPalette& palette) const;
};
