/*
 * Draws line plots, gradient areas and stacked bars on a shared pair of axes and turns mouse input
 * into signals. The constructor builds the series first, then the axes that attach to them, then
 * the bars that refer to the net line. Afterwards a caller feeds in points, visibility, style and
 * axes; visibility has to come before style, because styling derives each area's visibility from
 * its line. Presses go through hitAt, which separates clicks on symbols and bars from drags on
 * empty space. Nothing here changes the model: the signals leave that to the receiver.
 */
#include "LineChartHostView.h"

#include "StackedBarsItem.h"
#include "ui/common/FocusRingStyle.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

namespace {

QColor rgba(double r, double g, double b, double a)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

QFont lightFont(int points)
{
    return QFont(QStringLiteral("Helvetica Neue"), points, QFont::Light);
}

// Category labels must differ; equal texts are told apart by invisible marks.
constexpr QChar invisibleMark(0x200B);

// An entry without a Y value yields no point, rather than a drop to zero, while a missing X falls
// back to 0.
QList<QPointF> pointsOf(const LineChartModel& model, LineChartModel::Plot plot)
{
    QList<QPointF> points;
    for (qsizetype i = 0; i < model.dataArray.size(); ++i) {
        const auto y = model.pointValue(plot, LineChartModel::Field::Y, i);
        if (y)
            points.append({model.pointValue(plot, LineChartModel::Field::X, i).value_or(0), *y});
    }
    return points;
}

void styleAxis(QCategoryAxis* axis)
{
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(lightFont(11));
    axis->setLabelsColor(rgba(0.3, 0.3, 0.3, 1.0));
    axis->setTitleFont(lightFont(14));
    axis->setTitleBrush(rgba(0.3, 0.3, 0.3, 1.0));
    axis->setMinorGridLineVisible(false);
}

} // namespace

LineChartHostView::LineChartHostView(QWidget* parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    // A symbol on the plot area's edge reaches past it, beyond what the chart reports as
    // changed: a change of the visible window would leave the old symbols' outer halves behind.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    QChart* graph = chart();
    graph->legend()->hide();
    graph->setBackgroundRoundness(0);
    graph->setTitleFont(lightFont(16));
    // Grey that keeps 4.5:1 on the chart's white, which stays white in the dark look too.
    graph->setTitleBrush(rgba(0.4, 0.4, 0.4, 1.0));
    graph->setTitle(tr("Inventory Value History"));
    graph->setMargins(QMargins(0, 20, 20, 20));

    makeLinePlot(Plot::QNTOTAL, rgba(0.98, 0.57, 0.12, 1.0), rgba(0.98, 0.57, 0.12, 0.25),
                 rgba(0.98, 0.57, 0.12, 0.0));
    makeLinePlot(Plot::ASSETS, rgba(0.35, 0.75, 0.20, 1.0), rgba(0.62, 0.88, 0.28, 0.25),
                 rgba(0.62, 0.88, 0.28, 0.0));
    makeLinePlot(Plot::LIABILITIES, rgba(1.0, 0.15, 0.32, 1.0), rgba(1.0, 0.31, 0.49, 0.25),
                 rgba(1.0, 0.39, 0.55, 0.0));
    // The plots must exist by now, since makeAxes attaches the axes to whatever m_plots holds; the
    // bars in turn need the net line, which series() would give as null before makeLinePlot has
    // run.
    makeAxes();
    m_bars = new StackedBarsItem(graph, series(Plot::QNTOTAL));
    for (const auto& plot : std::as_const(m_plots))
        plot.line->setMarkerSize(9);
}

// Ownership is split here. The chart takes over the area and the line in addSeries, but an area
// series does not own its two edge lines, so these are parented to the view. The area is added
// before the line so that the line is painted on top of it.
void LineChartHostView::makeLinePlot(Plot plot, const QColor& line, const QColor& areaTop,
                                     const QColor& areaBottom)
{
    LinePlot made;
    made.lineColor = line;
    made.areaTop = areaTop;
    made.areaBottom = areaBottom;
    // The area has lines of its own: its top follows the plot's points, its base stays at 0.
    made.area = new QAreaSeries(new QLineSeries(this), new QLineSeries(this));
    made.area->setPen(Qt::NoPen);
    made.line = new QLineSeries(this);
    chart()->addSeries(made.area);
    chart()->addSeries(made.line);
    m_plots.insert(plot, made);
}

// An axis has to be added to the chart before a series can attach to it, hence the loop at the
// end. Lines and areas share both axes, so a single range change moves them all together.
void LineChartHostView::makeAxes()
{
    m_timeAxis = new QCategoryAxis(this);
    styleAxis(m_timeAxis);
    m_timeAxis->setLinePen(QPen(rgba(0.5, 0.5, 0.5, 0.5), 1));
    m_timeAxis->setGridLineVisible(false);
    m_valueAxis = new QCategoryAxis(this);
    styleAxis(m_valueAxis);
    m_valueAxis->setLineVisible(false);
    m_valueAxis->setGridLinePen(QPen(rgba(0.5, 0.5, 0.5, 0.2), 1));
    chart()->addAxis(m_timeAxis, Qt::AlignBottom);
    chart()->addAxis(m_valueAxis, Qt::AlignLeft);
    for (const auto& plot : std::as_const(m_plots))
        for (QAbstractSeries* shown :
             {static_cast<QAbstractSeries*>(plot.line), static_cast<QAbstractSeries*>(plot.area)}) {
            shown->attachAxis(m_timeAxis);
            shown->attachAxis(m_valueAxis);
        }
}

// Null for the stacked plots, which have no entry in m_plots; positionOf relies on this to pick a
// substitute line.
QLineSeries* LineChartHostView::series(Plot plot) const
{
    return m_plots.value(plot).line;
}

QAreaSeries* LineChartHostView::area(Plot plot) const
{
    return m_plots.value(plot).area;
}

void LineChartHostView::reloadData(const LineChartModel& model)
{
    chart()->setTitle(model.title.isEmpty() ? tr("Inventory Value History") : model.title);
    for (auto it = m_plots.cbegin(); it != m_plots.cend(); ++it)
        setPoints(it.key(), pointsOf(model, it.key()));
    // Comes after the points are replaced, because highlight checks the index against each line's
    // new count.
    highlight(model.selectedIndex);
    // The order is a contract: set 0 is assets and set 1 liabilities, and both positionOf and
    // hitAt translate between plot and set by that position.
    m_bars->setBars({
        {pointsOf(model, Plot::QNSTACKED_ASSETS), QPen(rgba(0.35, 0.75, 0.20, 0.40), 1),
         rgba(0.62, 0.88, 0.28, 0.25)},
        {pointsOf(model, Plot::QNSTACKED_LIAB), QPen(rgba(1.0, 0.15, 0.32, 0.40), 1),
         rgba(1.0, 0.31, 0.49, 0.25)},
    });
}

void LineChartHostView::setPoints(Plot plot, const QList<QPointF>& points)
{
    // The plot must be one of the three made in the constructor. For another key the map would
    // insert an entry with null series, and the calls below would dereference them.
    const LinePlot& made = m_plots[plot];
    // The base repeats each x at height 0, so a point (3, 250) gets the base point (3, 0) and the
    // area closes straight down beneath it.
    QList<QPointF> base;
    for (const QPointF& point : points)
        base.append({point.x(), 0});
    made.line->replace(points);
    made.area->upperSeries()->replace(points);
    made.area->lowerSeries()->replace(base);
}

void LineChartHostView::setPlotShown(Plot plot, bool shown, bool showArea)
{
    const LinePlot& made = m_plots[plot];
    made.line->setVisible(shown);
    // An area never shows without its line, whatever the area setting says.
    made.area->setVisible(shown && showArea);
}

void LineChartHostView::showPlots(const LineChartModel& model)
{
    for (auto it = m_plots.cbegin(); it != m_plots.cend(); ++it)
        setPlotShown(it.key(), model.isPlotShown(it.key()), model.showAreaChartSymbols);
    // Both sets of bars live in one item, so the flag of the assets plot decides for assets and
    // liabilities together.
    m_bars->setVisible(model.isPlotShown(Plot::QNSTACKED_ASSETS));
}

void LineChartHostView::applyStyle(const LineChartModel& model, bool tagMode)
{
    styleLines(model.lineWidth, model.symbolSize(), model.showAreaChartSymbols, !tagMode);
}

void LineChartHostView::styleLines(double lineWidth, int symbol, bool showArea, bool filledTotal)
{
    for (auto it = m_plots.cbegin(); it != m_plots.cend(); ++it) {
        it->line->setPen(QPen(it->lineColor, lineWidth));
        // The symbols' fill: the line's colour for the net value, white otherwise.
        const bool filled = it.key() == Plot::QNTOTAL && filledTotal;
        it->line->setBrush(filled ? it->lineColor : rgba(0.98, 0.98, 0.98, 1.0));
        it->line->setPointsVisible(symbol > 0);
        if (symbol > 0)
            it->line->setMarkerSize(symbol);
        // In object bounding mode the coordinates run from 0 to 1 over the filled shape, so the
        // fade spans the area's own height at any zoom or window size.
        QLinearGradient gradient(0, 0, 0, 1);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, it->areaTop);
        gradient.setColorAt(1, it->areaBottom);
        it->area->setBrush(gradient);
        // Reads the line's current visibility, so the plots must already be shown or hidden when
        // the style is applied; otherwise an area would follow the previous state.
        it->area->setVisible(it->line->isVisible() && showArea);
    }
}

// Undoes the marks added by setLabels, so that callers can compare the labels with the model's
// texts.
QStringList LineChartHostView::labelTexts(QCategoryAxis* axis)
{
    QStringList texts = axis->categoriesLabels();
    for (QString& text : texts)
        text.remove(invisibleMark);
    return texts;
}

void LineChartHostView::setLabels(QCategoryAxis* axis, QList<ChartAxes::Label> labels)
{
    for (const QString& old : axis->categoriesLabels())
        axis->remove(old);
    // A category axis accepts a new category only if its value lies above the last one, so
    // unsorted labels would be dropped.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.position < b.position; });
    // The axis also refuses a text it already has. With three labels "Jan", the second gets one
    // invisible mark and the third two, so all three are kept and look the same.
    QStringList used;
    for (const ChartAxes::Label& label : labels) {
        QString text = label.text;
        while (used.contains(text))
            text += invisibleMark;
        used.append(text);
        axis->append(text, label.position);
    }
}

void LineChartHostView::configureAxes(const LineChartModel& model)
{
    // Only the labels go when there is no data; the ranges stay, so the axes do not jump to an
    // arbitrary span.
    if (model.dataArray.isEmpty()) {
        clearAxes();
        return;
    }
    setAxes(model.timeLabels(), model.timeWindow().visible, model.valueAxis());
}

void LineChartHostView::clearAxes()
{
    setLabels(m_timeAxis, {});
    setLabels(m_valueAxis, {});
}

void LineChartHostView::setAxes(const QList<ChartAxes::Label>& timeLabels,
                                const ChartAxes::Range& timeRange,
                                const ChartAxes::ValueAxis& values)
{
    m_timeAxis->setStartValue(timeRange.location);
    m_timeAxis->setRange(timeRange.location, timeRange.end());
    setLabels(m_timeAxis, timeLabels);
    // Without a usable range the value axis keeps its former one, although its labels are still
    // replaced below.
    if (values.hasRange) {
        m_valueAxis->setStartValue(values.range.location);
        m_valueAxis->setRange(values.range.location, values.range.end());
    }
    setLabels(m_valueAxis, values.labels);
    // The bars are not a series attached to the axes, so they need their own repaint request after
    // a range change.
    m_bars->update();
}

// Hidden plots are skipped, so visibility must be settled before the call. Each animation is a
// child of its target and deletes itself when it ends, so nothing has to keep track of it.
void LineChartHostView::fadeIn(qreal from)
{
    QList<QObject*> shown;
    for (const auto& plot : std::as_const(m_plots))
        for (QAbstractSeries* series :
             {static_cast<QAbstractSeries*>(plot.line), static_cast<QAbstractSeries*>(plot.area)})
            if (series->isVisible())
                shown.append(series);
    if (m_bars->isVisible())
        shown.append(m_bars);
    for (QObject* target : shown) {
        auto* fade = new QPropertyAnimation(target, "opacity", target);
        fade->setStartValue(from);
        fade->setEndValue(1.0);
        fade->setDuration(fadeMilliseconds);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// The old marking is cleared on every line first, so at most one point per line stands out and an
// index of -1 just removes the highlight. A line too short for the index is left plain.
void LineChartHostView::highlight(qsizetype index)
{
    const QColor fill = rgba(1.0, 0.83, 0.37, 1.0);
    for (const auto& plot : std::as_const(m_plots)) {
        plot.line->clearPointsConfiguration();
        if (index >= 0 && index < plot.line->count())
            plot.line->setPointConfiguration(int(index),
                                             {{QXYSeries::PointConfiguration::Size, highlightSize},
                                              {QXYSeries::PointConfiguration::Color, fill}});
    }
}

void LineChartHostView::scrollTimeAxis(const ChartAxes::Range& visible)
{
    m_timeAxis->setStartValue(visible.location);
    m_timeAxis->setRange(visible.location, visible.end());
    m_bars->update();
}

QPointF LineChartHostView::positionOf(Plot plot, qsizetype index) const
{
    // Bars have no line of their own; the net line stands in because it is attached to the same
    // axes and so maps values identically. An index out of range leaves the value at (0, 0).
    QXYSeries* line = series(plot) ? series(plot) : series(Plot::QNTOTAL);
    QPointF value;
    if (plot == Plot::QNSTACKED_ASSETS || plot == Plot::QNSTACKED_LIAB) {
        const auto& sets = m_bars->bars();
        const qsizetype set = plot == Plot::QNSTACKED_ASSETS ? 0 : 1;
        if (set < sets.size() && index >= 0 && index < sets.at(set).values.size())
            value = sets.at(set).values.at(index);
    } else if (index >= 0 && index < line->count()) {
        value = line->at(int(index));
    }
    return mapFromScene(chart()->mapToPosition(value, line));
}

std::optional<LineChartHostView::Hit> LineChartHostView::hitAt(const QPointF& position) const
{
    std::optional<Hit> nearest;
    // The limit shrinks with each match: a symbol 7 pixels away is taken, one at 4 then replaces
    // it, and one at 12 is never considered. At equal distance the later plot wins.
    qreal best = hitRadius;
    for (auto it = m_plots.cbegin(); it != m_plots.cend(); ++it) {
        if (!it->line->isVisible() || !it->line->pointsVisible())
            continue;
        for (int i = 0; i < it->line->count(); ++i) {
            const QPointF at = mapFromScene(chart()->mapToPosition(it->line->at(i), it->line));
            const qreal distance = QLineF(at, position).length();
            if (distance <= best) {
                best = distance;
                nearest = Hit{it.key(), i, false};
            }
        }
    }
    // Symbols take precedence, so a symbol drawn over a bar stays clickable; bars are tried only
    // when no symbol was near enough.
    if (nearest || !m_bars->isVisible())
        return nearest;
    const QPointF scene = mapToScene(position.toPoint());
    const auto& sets = m_bars->bars();
    for (qsizetype set = 0; set < sets.size(); ++set)
        for (qsizetype i = 0; i < sets.at(set).values.size(); ++i)
            if (m_bars->barRect(sets.at(set).values.at(i)).contains(scene))
                return Hit{set == 0 ? Plot::QNSTACKED_ASSETS : Plot::QNSTACKED_LIAB, i, true};
    return std::nullopt;
}

void LineChartHostView::paintEvent(QPaintEvent* event)
{
    // The chart is painted first so that the ring ends up on top of it.
    QChartView::paintEvent(event);
    if (!FocusRingStyle::ringShown(this))
        return;
    QPainter painter(viewport());
    FocusRingStyle::drawRing(painter, viewport()->rect(), palette());
}

void LineChartHostView::focusInEvent(QFocusEvent* event)
{
    QChartView::focusInEvent(event);
    // The ring is drawn only in paintEvent, so a focus change needs a repaint to add or remove it.
    viewport()->update();
}

void LineChartHostView::focusOutEvent(QFocusEvent* event)
{
    QChartView::focusOutEvent(event);
    viewport()->update();
}

void LineChartHostView::mousePressEvent(QMouseEvent* event)
{
    // Forgets an earlier drag before anything else, so a press with another button or on a point
    // cannot continue it.
    m_dragFrom.reset();
    if (event->button() != Qt::LeftButton)
        return QChartView::mousePressEvent(event);
    if (const auto hit = hitAt(event->position())) {
        if (hit->bar)
            emit barClicked(hit->plot, hit->index);
        else
            emit symbolClicked(hit->plot, hit->index);
        return;
    }
    // Set only for a left press that hit nothing; the move and release handlers take its presence
    // as the sign of a possible drag.
    m_dragFrom = event->position();
    m_dragMoved = false;
}

void LineChartHostView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragFrom || !(event->buttons() & Qt::LeftButton))
        return QChartView::mouseMoveEvent(event);
    const QPointF delta = event->position() - *m_dragFrom;
    // Moving the start along makes each signal carry the step since the last one: a press at x 100
    // followed by moves to 104 and 110 emits 4, then 6.
    m_dragFrom = event->position();
    m_dragMoved = true;
    emit dragged(delta.x(), delta.y());
}

void LineChartHostView::mouseReleaseEvent(QMouseEvent* event)
{
    // Worked out before the reset below, which would make every release look like one without a
    // press.
    const bool click = m_dragFrom && !m_dragMoved;
    m_dragFrom.reset();
    // Releases over the title, margins or axis labels lie outside the plot area and are not
    // reported.
    if (click && chart()->plotArea().contains(mapToScene(event->position().toPoint())))
        emit plotAreaClicked();
    QChartView::mouseReleaseEvent(event);
}
