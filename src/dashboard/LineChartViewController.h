#pragma once

#include "app/ChartScreen.h"
#include "dashboard/core/LineChartModel.h"

#include <QWidget>

class LineChartHostView;
class QToolButton;
class QVBoxLayout;
class SegmentedControl;

// The value-history screen: how the value of the inventory, or of an item, a tag filter, a
// collection or a location, moved from snapshot to snapshot, over a chosen time scale. Can stand
// in any container; the shell shows it as the charts section.
class LineChartViewController : public QWidget, public ChartScreen {
    Q_OBJECT

public:
    explicit LineChartViewController(QWidget* parent = nullptr);

    void setTopConstraint(int constant) override;
    // Builds the series the first time, afterwards only the symbols and the axes.
    void refreshView() override;

    // Reactions to the notifications and controls.
    void refreshAllData();
    void qnDataReFetchedHandler();
    void lineChartSettingsChanged();
    void qnTagChanged() { lineChartSettingsChanged(); }
    void timeScaleChanged(int segment);
    void areaChartSettingChanged();
    void lineWidthSettingChanged();
    void plotSymbolSettingChanged();
    bool printChart();
    bool copyChartToClipboard();

    const LineChartModel& model() const { return m_model; }
    LineChartHostView* hostView() const { return m_hostView; }
    QToolButton* menuButton() const { return m_menuButton; }
    QToolButton* tagMenuBtn() const { return m_tagMenuBtn; }
    SegmentedControl* timeScaleCtl() const { return m_timeScaleCtl; }

    static constexpr int printTopMargin = 40;
    static constexpr int printBottomMargin = 200;
    static constexpr int printSideMargin = 10;

private:
    void observe();
    QWidget* makeCommandBar();
    // Points (with reload), plots, styles, axes and window as the model now stands.
    void redraw(bool reloadData);
    void configureAxes();
    bool tagMode() const { return m_model.chartDisplayType == LineChartModel::Tags; }

    LineChartModel m_model;
    QVBoxLayout* m_layout = nullptr;
    LineChartHostView* m_hostView = nullptr;
    QToolButton* m_menuButton = nullptr;
    QToolButton* m_tagMenuBtn = nullptr;
    SegmentedControl* m_timeScaleCtl = nullptr;
};
