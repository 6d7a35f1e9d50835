/*
 * Works out labels, ranges and symbol sizes from the points, keeping no state between calls. For
 * the value axis, extentOf() finds the extremes and valueAxis() derives interval, labels and range
 * from them. For the time axis, timeWindow() and symbolSize() both take the scale's length from
 * windowMonths(), where 0 means no limit. Points must be in month order, since the first and last
 * are taken as the ends.
 */
#include "ChartAxes.h"

#include "util/QNCurrencyFormatter.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ChartAxes {

namespace {

// The first digit of the whole number kept, every other digit 0: 4115 gives 4000.
double leadingDigitOnly(double value)
{
    // A value below 1 is cut to 0 and gives 0, which valueAxis() has to catch.
    const qint64 whole = qint64(value);
    qint64 scale = 1;
    while (whole / scale >= 10)
        scale *= 10;
    return double(whole / scale * scale);
}

// Compares whole numbers only; the interval must be at least 1, or the remainder would divide by
// zero.
bool isMultiple(double amount, double interval)
{
    return std::llabs(qint64(amount)) % qint64(interval) == 0;
}

} // namespace

Extent extentOf(const QList<QNChartLog>& points, bool stacked)
{
    Extent extent;
    for (const QNChartLog& point : points) {
        if (stacked) {
            // Liabilities count downwards, so assets of 500 and liabilities of 200 span -200 to
            // 500.
            extent.max = std::max({extent.max, point.assets, -point.liabilities});
            extent.min = std::min({extent.min, point.assets, -point.liabilities});
        } else {
            extent.max = std::max(extent.max, point.qn);
            extent.min = std::min(extent.min, point.qn);
        }
    }
    return extent;
}

Range Range::expanded(double factor) const
{
    // {10, 4} times 1.5 keeps the middle at 12 and gives {9, 6}.
    const double middle = location + length / 2;
    const double wider = length * factor;
    return {middle - wider / 2, wider};
}

QList<Label> timeLabels(const QList<QNChartLog>& points)
{
    QList<Label> labels;
    const qsizetype count = points.size();
    qint32 year = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QNChartLog& point = points.at(i);
        const double position = double(monthIndex(point));
        // The year takes the place of the month's name on its point, and starting from 0 gives the
        // first point its year.
        if (point.year != year) {
            labels.append({position, QString::number(point.year)});
            year = point.year;
        } else if (count <= 16 || (count <= 31 && i % 2 == 0)) {
            const QDate month(point.year, point.month, 1);
            labels.append({position, QLocale().toString(month, QStringLiteral("MMM"))});
        }
    }
    return labels;
}

QString moneyLabel(double amount)
{
    return QNCurrencyFormatter(0, QNCurrencyFormatter::parenthesesFormat.toString())
        .stringFromNumber(amount);
}

ValueAxis valueAxis(const QList<QNChartLog>& points, bool stacked)
{
    return valueAxis(extentOf(points, stacked), moneyLabel);
}

ValueAxis valueAxis(Extent extent, const std::function<QString(double)>& format)
{
    ValueAxis axis;
    double largest = std::abs(extent.max);
    if (largest <= std::abs(extent.min)) {
        largest = std::abs(extent.min);
        // When the negative side sets the scale, some room is kept above zero: a minimum of -3000
        // with a maximum of 0 lifts the maximum to 150.
        extent.max = std::max({20.0, std::abs(extent.min) / 20, extent.max});
    }
    // A largest value of 10000 gives 3333, cut to an interval of 3000 and a step of 300, with
    // labels at 3000, 6000 and 9000.
    axis.interval = leadingDigitOnly(std::floor(largest / 3));
    axis.step = axis.interval / 10;
    // A largest value under 3 gives a step of 0, with which the loops below would never advance.
    if (axis.step < 0.01)
        return axis;

    const auto label = [&](double y) {
        axis.labels.append({std::trunc(y), format(std::trunc(y))});
    };
    // The ceiling as the single-precision factor gives it, so that the last label is the same.
    const double ceiling = double(1.1f) * extent.max;
    double previous = 0;
    for (double y = axis.step; y <= ceiling; y += axis.step) {
        // Small steps meet the same whole number repeatedly: with an interval of 3 the step is
        // 0.3, and 3.3, 3.6 and 3.9 all cut to 3, which must be labelled once.
        const bool sameWhole = axis.step <= 1 && y > axis.step && qint64(y) == qint64(previous);
        previous = y;
        if (!sameWhole && isMultiple(y, axis.interval))
            label(y);
    }
    for (double y = -axis.step; y >= extent.min; y -= axis.step)
        if (isMultiple(y, axis.interval))
            label(y);

    // With nothing negative the axis still starts below zero: for 10000 and a step of 300, the
    // range runs from -360 to 12000.
    const double low = extent.min < 0 ? extent.min : -axis.step;
    axis.hasRange = true;
    axis.range = {1.2 * low, 1.2 * (extent.max - low)};
    return axis;
}

int windowMonths(int timeScale, int currentMonth)
{
    switch (timeScale) {
    case ThisYear:
        return currentMonth;
    case TwelveMonths:
        return 12;
    case SixtyMonths:
        return 60;
    default:
        return 0;
    }
}

TimeWindow timeWindow(const QList<QNChartLog>& points, int timeScale, int currentMonth)
{
    constexpr double widening = 1.03;
    const double first = double(monthIndex(points.first()));
    const double last = double(monthIndex(points.last()));
    const double span = last - first;
    TimeWindow window;
    // A single month has no span, and a range of no length could not be shown.
    if (span <= 0) {
        window.start = last - 0.5;
        window.visible = window.global = {last - 0.5, 1};
        window.canPan = false;
        return window;
    }
    const bool whole = windowMonths(timeScale, currentMonth) == 0;
    const double months = whole ? span : windowMonths(timeScale, currentMonth);
    const double earliest = std::max(first, whole ? 0.0 : last - months);
    // With points from 100 to 130, twelve months start at 118. Sixty months reach back before the
    // first point and start at 70, so the window still ends at the last point.
    window.start = earliest + months > last ? last - months : earliest;
    window.visible = Range{window.start, months}.expanded(widening);
    window.global = Range{first, span}.expanded(widening);
    return window;
}

int symbolSize(int pointCount, int timeScale, int currentMonth, bool showSymbols)
{
    if (!showSymbols)
        return 0;
    const int months = windowMonths(timeScale, currentMonth);
    // 200 points on the twelve-month scale count as 12 and get size 9; on the whole range they
    // exceed the high threshold and get none.
    const int shown = months > 0 ? std::min(pointCount, months) : pointCount;
    return symbolSize(shown, plotCountLow, plotCountMedium, plotCountHigh);
}

int symbolSize(int shown, int low, int medium, int high)
{
    if (shown >= 1 && shown <= low)
        return 9;
    if (shown > low && shown <= medium)
        return 5;
    if (shown > medium && shown <= high)
        return 3;
    return 0;
}

} // namespace ChartAxes
