#pragma once

#include "store/data/QNChartLog.h"

#include <QList>
#include <QString>

#include <functional>

// The numbers of the value-history chart's axes, worked out from its points alone.
namespace ChartAxes {

// A point's place on the time axis: consecutive months differ by 1, also across a year's end.
inline qint64 monthIndex(qint32 year, qint32 month)
{
    return qint64(month) + 12 * qint64(year);
}
inline qint64 monthIndex(const QNChartLog& point)
{
    return monthIndex(point.year, point.month);
}

struct Label {
    double position = 0; // month index, or amount
    QString text;
    friend bool operator==(const Label&, const Label&) = default;
};

// A stretch of an axis.
struct Range {
    double location = 0;
    double length = 0;
    double end() const { return location + length; }
    // The same middle, the length times factor.
    Range expanded(double factor) const;
    friend bool operator==(const Range&, const Range&) = default;
};

// The year at each change of year; otherwise the month's short name on every point up to 16
// points, on the even positions from 17 to 31, and on none from 32.
QList<Label> timeLabels(const QList<QNChartLog>& points);

struct ValueAxis {
    QList<Label> labels;
    double interval = 0; // between labelled amounts
    double step = 0;     // a tenth of the interval
    bool hasRange = false;
    Range range; // also the limit of panning
};
// The largest and smallest value an axis spans; the smallest is never above 0.
struct Extent {
    double max = -99999999;
    double min = 0;
};
// The net values, or with stacked the assets and minus the liabilities.
Extent extentOf(const QList<QNChartLog>& points, bool stacked);

// Labels every interval up to a little above the largest value and down to the smallest,
// formatted as whole money amounts. stacked: the assets and minus the liabilities count, in
// place of the net values. No labels and no range when the values are all about 0.
ValueAxis valueAxis(const QList<QNChartLog>& points, bool stacked);
// A whole money amount as the value axis writes it, negatives in parentheses.
QString moneyLabel(double amount);
// The same over a given extent, each label's text from format.
ValueAxis valueAxis(Extent extent, const std::function<QString(double)>& format);

// Time scales: the whole range, sixty months, twelve months, the months of this year so far.
enum TimeScale { WholeRange = 0, SixtyMonths = 1, TwelveMonths = 2, ThisYear = 3 };

struct TimeWindow {
    double start = 0;   // month index where the visible window starts
    Range visible;      // expanded a little about its middle
    Range global;       // the limit of panning, expanded alike
    bool canPan = true; // false while the points span no time
};
// The window of the scale that ends at the last point; currentMonth (1-12) is this year's
// number of months for ThisYear. A single month is shown one month wide, centred on its point.
// Needs at least one point.
TimeWindow timeWindow(const QList<QNChartLog>& points, int timeScale, int currentMonth);

// Months the scale shows at most; 0 for the whole range.
int windowMonths(int timeScale, int currentMonth);

inline constexpr int plotCountLow = 30;
inline constexpr int plotCountMedium = 60;
inline constexpr int plotCountHigh = 190;
// Side of the point symbols for that many points, capped at the scale's months: the more
// points the smaller, none above plotCountHigh or when symbols are off.
int symbolSize(int pointCount, int timeScale, int currentMonth, bool showSymbols);
// The same for that many points shown, with the three thresholds given.
int symbolSize(int shown, int low, int medium, int high);

} // namespace ChartAxes
