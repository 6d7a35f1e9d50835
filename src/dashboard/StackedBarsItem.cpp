/*
 * Keeps the bars as chart values and maps them to positions only when painting, so new bars or a
 * moved plot area need just a repaint. The reference series picks the axes for the mapping and has
 * to stay alive as long as the item paints.
 */
#include "StackedBarsItem.h"

#include <QChart>
#include <QPainter>
#include <QValueAxis>
#include <QXYSeries>

StackedBarsItem::StackedBarsItem(QChart* chart, QXYSeries* reference)
    : QGraphicsObject(chart), m_chart(chart), m_reference(reference)
{
    // Above the grid lines, below the lines and areas of the series.
    setZValue(3.5);
    connect(chart, &QChart::plotAreaChanged, this, &StackedBarsItem::plotAreaMoved);
}

void StackedBarsItem::setBars(QList<Bars> bars)
{
    m_bars = std::move(bars);
    update();
}

void StackedBarsItem::plotAreaMoved()
{
    // boundingRect() is the plot area, so the scene must be told that the item's bounds change.
    prepareGeometryChange();
    update();
}

QRectF StackedBarsItem::barRect(const QPointF& value) const
{
    const QPointF top = m_chart->mapToPosition({value.x() - barWidth / 2, value.y()}, m_reference);
    const QPointF base = m_chart->mapToPosition({value.x() + barWidth / 2, 0}, m_reference);
    // A negative value maps below the zero line, which gives a negative height until the rectangle
    // is normalized.
    return QRectF(top, base).normalized();
}

QRectF StackedBarsItem::boundingRect() const
{
    return m_chart->plotArea();
}

void StackedBarsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    // Bars that reach past the visible axis range would otherwise be drawn over the labels and
    // margins.
    painter->setClipRect(m_chart->plotArea());
    painter->setRenderHint(QPainter::Antialiasing);
    for (const Bars& set : std::as_const(m_bars)) {
        painter->setPen(set.pen);
        painter->setBrush(set.brush);
        for (const QPointF& value : set.values)
            painter->drawRoundedRect(barRect(value), cornerRadius, cornerRadius);
    }
    painter->restore();
}
