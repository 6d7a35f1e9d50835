/*
 * Works out the three outlines in coordinates whose y grows upward and flips each point as it is
 * handed to Arrowhead; fill() then paints them in one colour.
 */
#include "ConnectorArrow.h"

#include "Arrowhead.h"
#include "NamedColors.h"
#include "util/ColorUtils.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr qreal tailWidth = 9;

} // namespace

ConnectorArrow ConnectorArrow::forView(qreal height, qreal recordPosition, qreal detailOffset)
{
    return forView(height, recordPosition, detailOffset, Geometry());
}

ConnectorArrow ConnectorArrow::forView(qreal height, qreal recordPosition, qreal detailOffset,
                                       const Geometry& geometry)
{
    ConnectorArrow connector;
    const qreal m = height - detailOffset;
    // With height 600, the default rowOffset of 115 and recordPosition 200.5, r is 284, cut from
    // 284.5.
    const qreal r = std::trunc(height - geometry.rowOffset - recordPosition);
    connector.rowLevel = r;
    connector.detailLevel = m;
    // The upright bar reaches half a bar beyond both levels, so that it covers both ends.
    const qreal half = tailWidth / 2;
    // For r = 284 and m = 500 the bar runs from 279.5 to 504.5; equal levels still give a bar 9
    // long.
    const qreal uprightFrom = r > m ? r + half : r - half;
    const qreal uprightTo = r > m ? m - half : m + half;
    const auto at = [height](qreal x, qreal y) { return QPointF(x, height - y); };
    connector.rowBar = Arrowhead::bezierPathWithArrowFromPoint(
        at(405, r), at(geometry.rowBarEnd, r), tailWidth, 0, 0);
    // In the default geometry this bar, 9 wide and centred on 440.5, fills the gap from 436 to 445
    // between the row bar and the arrow.
    connector.uprightBar = Arrowhead::bezierPathWithArrowFromPoint(
        at(geometry.uprightX, uprightFrom), at(geometry.uprightX, uprightTo), tailWidth, 0, 0);
    connector.arrow = Arrowhead::bezierPathWithArrowFromPoint(
        at(geometry.arrowFrom, m), at(geometry.arrowTo, m), tailWidth, 20, 20);
    return connector;
}

void ConnectorArrow::fill(QPainter& painter, const QPalette& palette) const
{
    QColor color = NamedColors::named(QStringLiteral("OrangeConnectArrow"), palette);
    if (!color.isValid())
        color = ColorUtils::colorFromHex(QStringLiteral("0xECB05860"));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath* outline : {&rowBar, &uprightBar, &arrow})
        painter.fillPath(*outline, color);
    painter.restore();
}
