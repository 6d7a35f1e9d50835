#pragma once

#include "LineChartHostView.h"
#include "dashboard/core/PrintPageModel.h"

class QGraphicsSimpleTextItem;

// The chart of the printable value-history page: the value-history chart's lines and axes with
// a dashed goal line, no bars, and its title low inside a plot area padded for the page.
class PrintPageChartView : public LineChartHostView {
    Q_OBJECT

public:
    explicit PrintPageChartView(QWidget* parent = nullptr);

    // The points, the lines shown and the title of the page's chart.
    void reloadPage(const PrintPageModel& page);
    // Line width, areas and symbol size.
    void stylePage(const PrintPageModel& page);
    // Labels and ranges; they stay as they were when the page has no point.
    void configurePageAxes(const PrintPageModel& page);

    QLineSeries* goalLine() const { return m_goal; }
    QString titleText() const;
    QPointF titlePosition() const;

    static constexpr int titleDrop = 270;
    static constexpr QMargins padding{0, 250, 20, 100};

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTitle();

    QLineSeries* m_goal = nullptr;
    QGraphicsSimpleTextItem* m_title = nullptr;
};
