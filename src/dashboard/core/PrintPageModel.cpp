/*
 * Turns the saved line chart settings and the inventory's value history into what a printed chart
 * needs: a title, a data series, axis ranges and point values. loadSettings fills the fields that
 * rebuild works from, and rebuild picks a series by chart type, derives its point-to-point changes
 * and leaves the values to plot in dataArray. The query methods read dataArray together with the
 * current chartType and display flags, so after a change to either of these rebuild has to run
 * again before the answers agree with each other.
 */
#include "PrintPageModel.h"

#include "LineChartModel.h"
#include "LineChartSettings.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(PrintPageModel)
};

std::optional<QString> textSetting(QLatin1String key)
{
    // Keeps a setting that was never stored (none) apart from one stored as an empty text.
    if (!UserDefaults::contains(key))
        return std::nullopt;
    return UserDefaults::stringForKey(key);
}

// The goal value of the goal type the settings hold; 0 when it is absent.
double goalSetting()
{
    // A goal type that is absent or anything but 1 falls through to the goalAgeAmount key.
    const bool amountGoal = UserDefaults::contains(LineChartSettings::goalType) &&
                            UserDefaults::integerForKey(LineChartSettings::goalType) == 1;
    const QLatin1String key =
        amountGoal ? LineChartSettings::goalAmount : LineChartSettings::goalAgeAmount;
    return UserDefaults::contains(key) ? UserDefaults::value(key).toDouble() : 0.0;
}

// A base below 1, zero and negative ones included, gives 0, which avoids dividing by nothing or by
// a tiny amount. A change of 25 on a base of 125 gives 20.
double percentOf(double change, double base)
{
    return base >= 1 ? change * 100 / base : 0.0;
}

// Negative values are put in parentheses instead of carrying a minus sign, hence the absolute
// value: in an English locale -12.5 becomes "(12.50)%" and 12.5 becomes "12.50%".
QString percentText(double value)
{
    const QString digits = QLocale().toString(std::abs(value), 'f', 2);
    return (value < 0 ? QStringLiteral("(%1)%") : QStringLiteral("%1%")).arg(digits);
}

} // namespace

void PrintPageModel::loadSettings()
{
    lineWidth = UserDefaults::contains(LineChartSettings::lineWidth)
                    ? double(UserDefaults::integerForKey(LineChartSettings::lineWidth) + 1)
                    : 3.0;
    // The area is on unless switched off, whereas the goal below is off unless switched on.
    showAreaChartSymbols = !UserDefaults::contains(LineChartSettings::showArea) ||
                           UserDefaults::boolForKey(LineChartSettings::showArea);
    showPlotSymbols = false;
    ShowQNGoal = UserDefaults::contains(LineChartSettings::showGoal) &&
                 UserDefaults::boolForKey(LineChartSettings::showGoal);
    goalAmount = goalSetting();
    chartType = int(UserDefaults::integerForKey(LineChartSettings::chartType));
    selectedAssetCategoryID = textSetting(LineChartSettings::assetCategory);
    selectedLiabilityCategoryID = textSetting(LineChartSettings::liabilityCategory);
    displayChanges = UserDefaults::boolForKey(LineChartSettings::displayChanges);
    displayPercent = UserDefaults::boolForKey(LineChartSettings::displayPercent);
}

void PrintPageModel::rebuild()
{
    // The steps build on each other: the series first, then its changes, then dataArray from one
    // or the other.
    fetched = true;
    qntotalLogArray = LineChartModel::wholeInventorySeries();
    QNData* store = QNData::shared();
    switch (chartType) {
    case NetValue:
    case AssetsLiabilities:
        ShowAssets = chartType == AssetsLiabilities;
        logArray = qntotalLogArray;
        break;
    case AssetItem:
    case LiabilityItem:
        // A category's series carries its values in qn, so yExtent must not look at the assets and
        // liabilities fields here.
        ShowAssets = false;
        categoryLogArray = chartType == AssetItem
                               ? store->arrayOfAssetLogsFor(selectedAssetCategoryID)
                               : store->arrayOfLiabilityLogsFor(selectedLiabilityCategoryID);
        logArray = categoryLogArray;
        break;
    default:
        break; // a type the settings never write: the chart stays as it was
    }
    changesQNArray = changesOf(logArray);

    // Only the two category titles use this ID; with no category selected their title ends after
    // the dash.
    const QString itemID =
        (chartType == AssetItem ? selectedAssetCategoryID : selectedLiabilityCategoryID)
            .value_or(QString());
    switch (chartType) {
    case NetValue:
        title = Messages::tr("Inventory Value History");
        break;
    case AssetsLiabilities:
        title = Messages::tr("Assets/Liabilities History");
        break;
    case AssetItem:
        title = Messages::tr("Asset Category History - %1").arg(itemID);
        break;
    case LiabilityItem:
        title = Messages::tr("Liability Category History - %1").arg(itemID);
        break;
    default:
        break;
    }

    // Without changes the series is plotted as it is, and displayPercent has no effect on the
    // data.
    if (!displayChanges) {
        dataArray = logArray;
        return;
    }
    // changesQNArray holds exactly one entry for each point of logArray, so the same index is
    // valid in both.
    dataArray.clear();
    for (qsizetype i = 0; i < changesQNArray.size(); ++i) {
        const ChangesItem& change = changesQNArray.at(i);
        QNChartLog point;
        point.year = logArray.at(i).year;
        point.month = logArray.at(i).month;
        point.qn = displayPercent ? change.pQN : change.valueQN;
        point.assets = displayPercent ? change.pA : change.valueA;
        point.liabilities = displayPercent ? change.pL : change.valueL;
        dataArray.append(point);
    }
}

// The first point has no predecessor and gets a default ChangesItem instead of being skipped,
// which keeps the result as long as the input. An empty series gives an empty list.
QList<PrintPageModel::ChangesItem> PrintPageModel::changesOf(const Series& points)
{
    QList<ChangesItem> changes;
    for (qsizetype i = 0; i < points.size(); ++i) {
        ChangesItem change;
        if (i > 0) {
            const QNChartLog& now = points.at(i);
            const QNChartLog& before = points.at(i - 1);
            change.valueQN = now.qn - before.qn;
            change.valueA = now.assets - before.assets;
            change.valueL = now.liabilities - before.liabilities;
            change.pQN = percentOf(change.valueQN, now.qn);
            change.pA = percentOf(change.valueA, now.assets);
            change.pL = percentOf(change.valueL, now.liabilities);
        }
        changes.append(change);
    }
    return changes;
}

// The goal is an absolute value, so it is left out when the points are changes, which lie on
// another scale.
bool PrintPageModel::goalDrawn() const
{
    return chartType == NetValue && ShowQNGoal && !displayChanges;
}

// An index outside dataArray gives 0, not none. None is kept for the net value and goal plots when
// they have nothing to draw; the assets and liabilities plots answer 0 under a chart type that is
// not theirs. The X value is the same for every plot.
std::optional<double> PrintPageModel::pointValue(Plot plot, Field field, qsizetype i) const
{
    if (i < 0 || i >= dataArray.size())
        return 0.0;
    const QNChartLog& point = dataArray.at(i);
    if (field == Field::X)
        return double(ChartAxes::monthIndex(point));
    switch (plot) {
    case Plot::QNTOTAL:
        return chartType == NetValue ? std::optional(point.qn) : std::nullopt;
    case Plot::GOAL:
        return goalDrawn() ? std::optional(goalAmount) : std::nullopt;
    case Plot::ASSETS:
        // A single category's value is in qn, while the combined chart takes the field of its own
        // side.
        return chartType == AssetsLiabilities ? point.assets
               : chartType == AssetItem       ? point.qn
                                              : 0.0;
    case Plot::LIABILITIES:
        return chartType == AssetsLiabilities ? point.liabilities
               : chartType == LiabilityItem   ? point.qn
                                              : 0.0;
    }
    return 0.0;
}

// Goes by chart type alone: the goal plot counts as shown for the net value chart even when
// pointValue has no goal to give.
bool PrintPageModel::isPlotShown(Plot plot) const
{
    switch (plot) {
    case Plot::QNTOTAL:
    case Plot::GOAL:
        return chartType == NetValue;
    case Plot::ASSETS:
        return chartType == AssetsLiabilities || chartType == AssetItem;
    case Plot::LIABILITIES:
        return chartType == AssetsLiabilities || chartType == LiabilityItem;
    }
    return false;
}

ChartAxes::Extent PrintPageModel::yExtent() const
{
    ChartAxes::Extent extent;
    for (const QNChartLog& point : dataArray) {
        // ShowAssets is set by rebuild, so the extent follows the series built last.
        if (ShowAssets) {
            extent.max = std::max({extent.max, point.assets, point.liabilities});
            extent.min = std::min({extent.min, point.assets, point.liabilities});
        } else {
            extent.max = std::max(extent.max, point.qn);
            extent.min = std::min(extent.min, point.qn);
        }
    }
    // Leaves 5% of room above a goal higher than every point: with a highest point of 800 and a
    // goal of 1000 the maximum becomes 1050. A goal at or below the maximum changes nothing.
    if (goalDrawn() && goalAmount > extent.max)
        extent.max = 1.05 * goalAmount;
    return extent;
}

ChartAxes::ValueAxis PrintPageModel::valueAxis() const
{
    return ChartAxes::valueAxis(yExtent(), percentLabels() ? percentText : ChartAxes::moneyLabel);
}

ChartAxes::Range PrintPageModel::timeRange() const
{
    return ChartAxes::timeWindow(dataArray, ChartAxes::WholeRange, 1).visible;
}

int PrintPageModel::symbolSize() const
{
    // loadSettings switches the symbols off, so the size is 0 unless showPlotSymbols is set after
    // it; then the number of points decides.
    if (!showPlotSymbols)
        return 0;
    return ChartAxes::symbolSize(int(dataArray.size()), plotCountLow, plotCountMedium,
                                 plotCountHigh);
}
