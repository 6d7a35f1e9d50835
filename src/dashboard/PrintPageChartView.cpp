/*
 * Adapts the inherited history chart to a printed page: it hides the bars, adds a dashed goal
 * series on the same axes and places a title item by hand. reloadPage brings in the points, the
 * visible lines and the title, stylePage the look of the lines, configurePageAxes the labels and
 * ranges. Each reads the page model it is given and keeps no reference to it.
 */
#include "PrintPageChartView.h"

#include "StackedBarsItem.h"

#include <QCategoryAxis>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>

namespace {

using PagePlot = PrintPageModel::Plot;

// Records without a y value are left out, so the line joins their neighbours directly: values 5,
// none, 7 give two points. A missing x counts as 0.
QList<QPointF> pointsOf(const PrintPageModel& page, PagePlot plot)
{
    QList<QPointF> points;
    for (qsizetype i = 0; i < page.dataArray.size(); ++i) {
        const auto y = page.pointValue(plot, PrintPageModel::Field::Y, i);
        if (y)
            points.append({page.pointValue(plot, PrintPageModel::Field::X, i).value_or(0), *y});
    }
    return points;
}

// The page's plots drawn by the value-history chart's lines.
constexpr std::pair<PagePlot, LineChartHostView::Plot> sharedLines[] = {
    {PagePlot::QNTOTAL, LineChartHostView::Plot::QNTOTAL},
    {PagePlot::ASSETS, LineChartHostView::Plot::ASSETS},
    {PagePlot::LIABILITIES, LineChartHostView::Plot::LIABILITIES},
};

} // namespace

PrintPageChartView::PrintPageChartView(QWidget* parent) : LineChartHostView(parent)
{
    // The chart's own title stays empty; m_title, which the chart's layout does not manage, takes
    // its place.
    chart()->setTitle(QString());
    chart()->setMargins(padding);
    stackedBars()->setVisible(false);

    m_goal = new QLineSeries(this);
    QPen dashed(QColor::fromRgbF(1.0f, 0.645f, 0.082f, 1.0f), 1.5);
    // Dashes are counted in pen widths: 5 points on, 5 off.
    dashed.setDashPattern({5 / 1.5, 5 / 1.5});
    m_goal->setPen(dashed);
    m_goal->setPointsVisible(false);
    // A series has to be in the chart before it can be attached to the chart's axes.
    chart()->addSeries(m_goal);
    m_goal->attachAxis(timeAxis());
    m_goal->attachAxis(valueAxis());

    m_title = new QGraphicsSimpleTextItem(chart());
    QFont font(QStringLiteral("Helvetica Neue"));
    font.setPointSizeF(13.5);
    font.setWeight(QFont::Light);
    m_title->setFont(font);
    m_title->setBrush(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f));
}

void PrintPageChartView::reloadPage(const PrintPageModel& page)
{
    for (const auto& [pagePlot, line] : sharedLines) {
        setPoints(line, pointsOf(page, pagePlot));
        setPlotShown(line, page.isPlotShown(pagePlot), page.showAreaChartSymbols);
    }
    // The goal series belongs to this class and not to the base's plots, so it is filled and shown
    // directly.
    m_goal->replace(pointsOf(page, PagePlot::GOAL));
    m_goal->setVisible(page.isPlotShown(PagePlot::GOAL));
    m_title->setText(page.title);
    placeTitle();
}

void PrintPageChartView::stylePage(const PrintPageModel& page)
{
    styleLines(page.lineWidth, page.symbolSize(), page.showAreaChartSymbols, true);
}

void PrintPageChartView::configurePageAxes(const PrintPageModel& page)
{
    // An empty page returns before the model is asked for labels or ranges.
    if (page.dataArray.isEmpty()) {
        clearAxes();
        return;
    }
    setAxes(page.timeLabels(), page.timeRange(), page.valueAxis());
}

QString PrintPageChartView::titleText() const
{
    return m_title->text();
}

QPointF PrintPageChartView::titlePosition() const
{
    return m_title->pos();
}

void PrintPageChartView::resizeEvent(QResizeEvent* event)
{
    // The base goes first because the title is centred on the chart's current size.
    LineChartHostView::resizeEvent(event);
    placeTitle();
}

void PrintPageChartView::placeTitle()
{
    // Centred, its top the drop below the top of the chart's frame.
    const double width = m_title->boundingRect().width();
    // A title 100 wide on a chart 600 wide starts at x = 250. The drop of 270 is 20 more than the
    // top padding.
    m_title->setPos((chart()->size().width() - width) / 2, titleDrop);
}
