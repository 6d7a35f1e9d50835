#pragma once

#include "ChartAxes.h"
#include "store/data/QNChartLog.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QNPAssetLocation;
class QNP_Collections;
class QNP_QNLog;

// The value-history chart as numbers: which mode it is in and what it charts, the series of
// points the plots read, the title, the drawing settings and the axes, window and symbol size
// they give. Reads the store and the settings; draws nothing.
class LineChartModel {
public:
    using Text = std::optional<QString>;
    using Series = QList<QNChartLog>;

    enum Mode { WholeInventory = 0, OneItem = 1, Tags = 2, OneCollection = 3, OneLocation = 4 };
    enum class Plot { QNTOTAL, ASSETS, LIABILITIES, QNSTACKED_ASSETS, QNSTACKED_LIAB };
    enum class Field { X, Y, Other };
    static constexpr int tagListLength = 40;

    // ---- Series (the data side) ------------------------------------------------------------
    // Mode 0 and no chosen records, then the stored mode, chosen records and stacking.
    void loadChartTypeSettings();
    // The series of the mode into qntotalLogArray: the group series for 2, 3 and 4, the whole
    // inventory's for any other mode.
    void requeryData(int mode);
    // The current series, the title and the points the plots read. A given series becomes
    // qntotalLogArray; none clears it when clear is set and keeps it otherwise.
    void updateChartWithLogArray(const std::optional<Series>& series, bool clearForNullData);
    // To the mode and the chosen records of the settings, with the titles of a settings change.
    void switchChartType(int mode, const Text& assetCategory, const Text& chartCollectionID,
                         const Text& chartLocationID);
    // Reads the settings and switches to them.
    void lineChartSettingsChanged();
    // Forgets every series; the chart must be built again.
    void clearSeries();
    // The series of the current mode from the store; false when the inventory has no snapshot,
    // in which case the points and the title are left as they were.
    bool rebuild();
    // One point per snapshot of the whole inventory, oldest first.
    static Series wholeInventorySeries();
    // "(Garage,Tools)" for the stored tag filter, cut to maximum characters and " ...)".
    QString getTagListString(int maximum) const;

    // The value plot reads for point i; none for a point the plot does not draw.
    std::optional<double> pointValue(Plot plot, Field field, qsizetype i) const;
    bool isPlotShown(Plot plot) const;

    // ---- Interaction -----------------------------------------------------------------------
    // What the point popover shows for a clicked point.
    struct PointAnnotation {
        double amount = 0;
        QColor color = Qt::white;
        qint32 year = 0;
        qint32 month = 0;
    };
    // A symbol of a line plot; a plot that shows no such value gives 0 in white.
    PointAnnotation symbolAnnotation(Plot plot, qsizetype i) const;
    // A bar of the stacked display.
    PointAnnotation barAnnotation(Plot plot, qsizetype i) const;
    // "%@ ": the long money amount and one blank.
    static QString amountText(double amount);
    // The window after a drag by dx screen points over a view viewWidth points wide; dy never
    // moves it. The start stays within about one screen point of the first and the last point.
    // None when there is no point.
    std::optional<ChartAxes::Range> pan(double dx, double viewWidth);
    // The first snapshot of the inventory of that year and month; none when there is none.
    static std::shared_ptr<QNP_QNLog> getSelectedQNLogItemFromYear(int year, int month);

    // ---- Drawing settings ------------------------------------------------------------------
    // Line width, area, symbols and time scale from the settings.
    void loadDrawingSettings();
    void readLineWidth();
    void readShowArea();
    void readShowSymbols();
    // Selects the time scale and stores it.
    void setTimeScale(int scale);

    // ---- Axes ------------------------------------------------------------------------------
    QList<ChartAxes::Label> timeLabels() const { return ChartAxes::timeLabels(dataArray); }
    ChartAxes::ValueAxis valueAxis() const;
    // Needs at least one point.
    ChartAxes::TimeWindow timeWindow() const;
    // The visible window's start is remembered in xStartLocation.
    void updateWindow();
    int symbolSize() const;
    // Months of this year so far, by the clock.
    static int currentMonth();

    // State of the series
    int chartDisplayType = WholeInventory;
    Text selectedAssetCategoryID;
    Text selectedCollectionID;
    Text selectedLocationID;
    std::shared_ptr<QNP_Collections> selectedCollection;
    std::shared_ptr<QNPAssetLocation> selectedLocation;
    bool displayStackChart = false;
    bool wasRefetchCalled = false;
    Series qntotalLogArray;
    Series categoryLogArray;
    Series logArray;
    Series dataArray;
    QString title;

    // State of the drawing
    double lineWidth = 3;
    bool showPlotSymbols = true;
    bool showAreaChartSymbols = true;
    int timeScale = ChartAxes::WholeRange;
    double xStartLocation = 0;
    int selectedIndex = -1; // the highlighted point

private:
    bool stackedValues() const;
    QString groupName(int mode);
    // The chosen item's name as shown; empty once it is gone.
    QString itemName() const;
};
