#pragma once

#include "dashboard/core/LineChartModel.h"

#include <QChartView>
#include <QMap>

#include <optional>

class QAreaSeries;
class QCategoryAxis;
class QLineSeries;
class StackedBarsItem;

// Hosts the value-history chart: the net, item and liability lines, each over a gradient area,
// the stacked bars, and the time and money axes, all drawn from the chart model's numbers.
class LineChartHostView : public QChartView {
    Q_OBJECT

public:
    using Plot = LineChartModel::Plot;

    explicit LineChartHostView(QWidget* parent = nullptr);

    // The points of every plot from the model; a point a plot does not draw is left out.
    void reloadData(const LineChartModel& model);
    // Which plots show.
    void showPlots(const LineChartModel& model);
    // Line width, areas, symbols, and the net line's symbols white in tag mode.
    void applyStyle(const LineChartModel& model, bool tagMode);
    // The axes' labels and ranges and the visible window; labels and ranges stay as they were
    // when the model has no point.
    void configureAxes(const LineChartModel& model);
    // Each shown plot fades in from the opacity.
    void fadeIn(qreal from);
    // The visible months after a drag.
    void scrollTimeAxis(const ChartAxes::Range& visible);

    // What a press at a point of the view hits: the nearest symbol of a shown line within
    // hitRadius, else a shown bar.
    struct Hit {
        Plot plot;
        qsizetype index;
        bool bar;
    };
    std::optional<Hit> hitAt(const QPointF& position) const;
    // Where a point of a plot lies in the view.
    QPointF positionOf(Plot plot, qsizetype index) const;

    static constexpr qreal hitRadius = 10;
    static constexpr qreal highlightSize = 9;

    // The same steps for one plot or from given numbers, for charts with a model of their own.
    void setPoints(Plot plot, const QList<QPointF>& points);
    void setPlotShown(Plot plot, bool shown, bool showArea);
    // symbol 0 hides the symbols; filledTotal: the net line's symbols take the line's colour.
    void styleLines(double lineWidth, int symbol, bool showArea, bool filledTotal);
    void setAxes(const QList<ChartAxes::Label>& timeLabels, const ChartAxes::Range& timeRange,
                 const ChartAxes::ValueAxis& values);
    void clearAxes();

    QLineSeries* series(Plot plot) const;
    QAreaSeries* area(Plot plot) const;
    StackedBarsItem* stackedBars() const { return m_bars; }
    QCategoryAxis* timeAxis() const { return m_timeAxis; }
    QCategoryAxis* valueAxis() const { return m_valueAxis; }
    // The axis labels as the model gave them.
    static QStringList labelTexts(QCategoryAxis* axis);

    static constexpr int fadeMilliseconds = 1500;

signals:
    void symbolClicked(LineChartModel::Plot plot, qsizetype index);
    void barClicked(LineChartModel::Plot plot, qsizetype index);
    // A press and release on the plot area that hit nothing and moved nothing.
    void plotAreaClicked();
    // The pointer moved by (dx, dy) while pressed away from any point.
    void dragged(qreal dx, qreal dy);

protected:
    // With the keys from the keyboard, the chart is ringed.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct LinePlot {
        QLineSeries* line = nullptr;
        QAreaSeries* area = nullptr;
        QColor lineColor;
        QColor areaTop;
        QColor areaBottom;
    };
    void makeLinePlot(Plot plot, const QColor& line, const QColor& areaTop,
                      const QColor& areaBottom);
    void makeAxes();
    void setLabels(QCategoryAxis* axis, QList<ChartAxes::Label> labels);
    void highlight(qsizetype index);

    QMap<Plot, LinePlot> m_plots;
    StackedBarsItem* m_bars = nullptr;
    QCategoryAxis* m_timeAxis = nullptr;
    QCategoryAxis* m_valueAxis = nullptr;
    std::optional<QPointF> m_dragFrom;
    bool m_dragMoved = false;
};
