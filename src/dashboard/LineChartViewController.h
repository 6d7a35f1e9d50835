#pragma once

#include "NSPLotPointAnnotationController.h"
#include "dashboard/core/LineChartModel.h"
#include "dashboard/views/QNEntryViewController.h"
#include "ui/common/ChartScreen.h"
#include "ui/common/Popover.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class LineChartHostView;
class QNP_QNLog;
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

    // ---- Mouse and popovers ----------------------------------------------------------------
    // Closes the point popover, if shown, and forgets the highlight.
    void closeChartInfoViewWithReloadData(bool reload);
    // The settings and the tag filter popover, in one slot: either button while either is open
    // only closes it.
    void chartMenuHandler();
    void tagMenuButtonClick();
    // The info button of this chart's own point popover.
    void showQNDetails(const QNDetailRecordInfo& info);
    // Opens the snapshot editor beside the tag button; nothing for no snapshot.
    void editTheQNLogRecord(const std::shared_ptr<QNP_QNLog>& log);
    // A snapshot editor saved; only this chart's own editor is closed.
    void qnrecordSave(const QObject* editor);
    void plotSpaceDragged(qreal dx, qreal dy);
    void symbolClicked(LineChartModel::Plot plot, qsizetype index);
    void barClicked(LineChartModel::Plot plot, qsizetype index);

    Popover* pointAnnotationPopover() const { return m_pointAnnotationPopover; }
    NSPLotPointAnnotationController* annotationController() const { return m_annotation; }
    Popover* menuPopover() const { return m_menuPopover; }
    Popover* editorPopover() const { return m_editorPopover; }
    QNEntryViewController* entryEditor() const { return m_entryEditor; }

    const LineChartModel& model() const { return m_model; }
    LineChartHostView* hostView() const { return m_hostView; }
    QToolButton* menuButton() const { return m_menuButton; }
    QToolButton* tagMenuBtn() const { return m_tagMenuBtn; }
    SegmentedControl* timeScaleCtl() const { return m_timeScaleCtl; }

private:
    void observe();
    QWidget* makeCommandBar();
    // Points (with reload), plots, styles, axes and window as the model now stands.
    void redraw(bool reloadData);
    void configureAxes();
    bool tagMode() const { return m_model.chartDisplayType == LineChartModel::Tags; }
    void showPointAnnotation(const LineChartModel::PointAnnotation& shown,
                             LineChartModel::Plot plot, qsizetype index);
    void toggleMenu(QWidget* content, QWidget* button);

    LineChartModel m_model;
    QVBoxLayout* m_layout = nullptr;
    LineChartHostView* m_hostView = nullptr;
    QToolButton* m_menuButton = nullptr;
    QToolButton* m_tagMenuBtn = nullptr;
    SegmentedControl* m_timeScaleCtl = nullptr;
    QPointer<Popover> m_pointAnnotationPopover;
    QPointer<NSPLotPointAnnotationController> m_annotation;
    QPointer<Popover> m_menuPopover;
    bool m_menuClosing = false; // the slot's popover closed during the current press
    QPointer<Popover> m_editorPopover;
    QPointer<QNEntryViewController> m_entryEditor;
};
