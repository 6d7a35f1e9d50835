#pragma once

#include <QBrush>
#include <QGraphicsObject>
#include <QList>
#include <QPen>
#include <QPointF>

class QChart;
class QXYSeries;

// The stacked display's bars, drawn over the chart's plot area: the chart's own bar series
// place bars at category positions, these stand at month indices. Each bar is 0.75 of a month
// wide, with rounded corners, from 0 to its value; placed through a series of the chart that
// shares its axes.
class StackedBarsItem : public QGraphicsObject {
    Q_OBJECT

public:
    static constexpr double barWidth = 0.75;
    static constexpr double cornerRadius = 1.5;

    StackedBarsItem(QChart* chart, QXYSeries* reference);

    // One bar set of (month index, value) with its outline and fill.
    struct Bars {
        QList<QPointF> values;
        QPen pen;
        QBrush brush;
    };
    void setBars(QList<Bars> bars);
    const QList<Bars>& bars() const { return m_bars; }
    // The bar of a value in the chart's coordinates.
    QRectF barRect(const QPointF& value) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void plotAreaMoved();

    QChart* m_chart;
    QXYSeries* m_reference;
    QList<Bars> m_bars;
};
