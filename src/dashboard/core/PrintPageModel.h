#pragma once

#include "ChartAxes.h"
#include "store/data/QNChartLog.h"

#include <QList>
#include <QString>

#include <optional>

// The printable value-history page as numbers: its chart type and settings, the points, the
// month-to-month changes, the title and what its four lines, axes and symbols show. Reads the
// store and the settings; draws nothing.
class PrintPageModel {
public:
    using Series = QList<QNChartLog>;

    // How one point's totals changed against the point before it. A percentage is of this
    // point's own value, and 0 when that value is below 1.
    struct ChangesItem {
        double valueQN = 0;
        double valueA = 0;
        double valueL = 0;
        double pQN = 0;
        double pA = 0;
        double pL = 0;
        friend bool operator==(const ChangesItem&, const ChangesItem&) = default;
    };

    enum ChartType { NetValue = 0, AssetsLiabilities = 1, AssetItem = 2, LiabilityItem = 3 };
    enum class Plot { QNTOTAL, GOAL, ASSETS, LIABILITIES };
    enum class Field { X, Y };
    static constexpr int plotCountLow = 30;
    static constexpr int plotCountMedium = 50;
    static constexpr int plotCountHigh = 190;

    // Line width, area, symbols (off), goal, chart type, chosen items and change display.
    void loadSettings();
    // The points, changes, title and plotted points of the chart type from the store.
    void rebuild();
    // One record per point, the first all zeros.
    static QList<ChangesItem> changesOf(const Series& points);

    // What plot draws for point i of dataArray; none for a plot the chart type leaves out.
    std::optional<double> pointValue(Plot plot, Field field, qsizetype i) const;
    bool isPlotShown(Plot plot) const;
    // The values the y axis spans, with a goal above them raising the top.
    ChartAxes::Extent yExtent() const;
    ChartAxes::ValueAxis valueAxis() const;
    QList<ChartAxes::Label> timeLabels() const { return ChartAxes::timeLabels(dataArray); }
    // The months of the points, widened a little. Needs at least one point.
    ChartAxes::Range timeRange() const;
    int symbolSize() const;
    bool percentLabels() const { return displayChanges && displayPercent; }

    int chartType = NetValue;
    std::optional<QString> selectedAssetCategoryID;
    std::optional<QString> selectedLiabilityCategoryID;
    bool displayChanges = false;
    bool displayPercent = false;
    bool ShowAssets = false;
    bool ShowQNGoal = false;
    double goalAmount = 0;
    double lineWidth = 3;
    bool showPlotSymbols = false;
    bool showAreaChartSymbols = true;
    bool fetched = false;

    Series qntotalLogArray;
    Series categoryLogArray;
    Series logArray;
    QList<ChangesItem> changesQNArray;
    Series dataArray;
    QString title;

private:
    bool goalDrawn() const;
};
