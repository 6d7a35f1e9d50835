#pragma once

#include "NSPLotPointAnnotationController.h"
#include "PieChartItemFilterVC.h"
#include "dashboard/core/PieChartModel.h"
#include "dashboard/core/PieRingSegments.h"
#include "ui/common/Popover.h"

#include <QPointer>
#include <QWidget>

class BigPieChartView;
class QCheckBox;
class QChart;
class QGraphicsEllipseItem;
class QLabel;
class QNColoredRotationView_A;
class QPainter;
class QPieSeries;
class QPieSlice;
class QSlider;
class QToolButton;
class RizedurGraphHost;
class SegmentedControl;

// The value-distribution screen: a ring of the inventory's value by item, collection,
// location, room or heir, with its label and grouping modes, palette and archived switches, an
// item filter in a popover, turning by a slider, a drag on a slice or a rotate gesture, the
// amount and share of a clicked slice in a popover, and print and copy of the chart.
class BigPieChartViewController : public QWidget {
    Q_OBJECT

public:
    explicit BigPieChartViewController(QWidget* parent = nullptr);

    // ---- Controls ----------------------------------------------------------------------------
    void categoryDisplayModeChanged(int segment);
    void categoryDisplayTypeChanged(int segment);
    void multiColorChanged(bool on);
    void showArchivedChanged(bool on);
    void rotationChanged(int degrees);
    // One page: a heading that names the grouping and the filter, under it the ring as large as
    // the page holds it.
    bool printChartA();
    // The heading's title and its line naming the grouping and the filter.
    QStringList printHeading() const;
    bool copyChartToClipboardA();
    void filterButtonAction();

    // ---- Notifications -----------------------------------------------------------------------
    void darkModeChanged();
    void qnDataReFetchedHandler();
    void pieChartRotated_A(const QVariant& degrees);
    void viewHasResized();
    void filterChangeHandler();

    // ---- The chart ---------------------------------------------------------------------------
    // The slices, values, labels and fills asked of the model again.
    void reloadAndFilterData();
    void pieChartSettingsChange();
    // Pointer tracking and drag turning, in plot-area coordinates.
    void mouseHit(const QString& type, const QPointF& at, const QPoint& inHost);
    void sliceWasSelected(int index);
    // The gathered slice "Other" was clicked.
    void otherWasSelected();
    void closeChartInfoView();

    static void setFilterButtonStatus(QToolButton* button, bool filterIsOn);
    static constexpr QColor filterOnColor{237, 176, 89}; // RGB 0.93, 0.69, 0.35
    static constexpr QColor sliceAnnotationColor{71, 186, 61};

    // The start angle in radians, counted counter-clockwise from three o'clock.
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double radians);

    PieChartModel& model() { return m_model; }
    QPieSeries* pieChartA() const { return m_pie; }
    RizedurGraphHost* hostViewA() const { return m_hostView; }
    BigPieChartView* chartView() const { return m_chartView; }
    QNColoredRotationView_A* rotationView() const { return m_rotationView; }
    SegmentedControl* amountDisplayMOdeCtl() const { return m_amountDisplayMOdeCtl; }
    SegmentedControl* amountTypeModeCtl() const { return m_amountTypeModeCtl; }
    QCheckBox* multiColorCheck() const { return m_multiColorCheck; }
    QCheckBox* showArchivedCheck() const { return m_showArchivedCheck; }
    QSlider* rotationSliderCtl() const { return m_rotationSliderCtl; }
    QToolButton* filterButton() const { return m_filterButton; }
    // Says how many slices "Other" gathers; hidden when it gathers none.
    QLabel* otherNote() const { return m_otherNote; }
    const PieRingSegments::Ring& ring() const { return m_ring; }
    Popover* filterPopover() const { return m_filterPopover; }
    PieChartItemFilterVC* filterContent() const { return m_filterContent; }
    Popover* pointAnnotationPopover() const { return m_pointAnnotationPopover; }
    NSPLotPointAnnotationController* annotationController() const { return m_annotation; }
    bool holdsPie() const { return m_currentPlot; }

private:
    void observe();
    QWidget* makeCommandBar();
    void initPlot();
    // The segmented controls to the modes in force.
    void showModes();
    void placeRim();
    // The ring's slices anew: the slices drawn on their own with the parts of "Other" that
    // keep their labels apart, then the rest of "Other", labelled, with the note on it.
    void fillRing(const PieRingSegments::Ring& ring);
    // A labelled slice that holds the pie on a press.
    QPieSlice* newSlice(const std::optional<QString>& label, double value, const QFont& font,
                        const QColor& colour);
    QPieSlice* sliceOf(int i, const QFont& font, const QColor& colour);
    // A part of "Other"; a click on any part tells what all of it makes.
    QPieSlice* otherSlice(const std::optional<QString>& label, double value, const QFont& font,
                          const QColor& colour);
    void showOtherNote();
    // The ring filled again when its size gathers other slices.
    void refitRing();
    void showSliceAnnotation(const PieChartModel::SliceAnnotation& shown);
    // The ring's outer radius in pixels at the host's size.
    void drawPrintedPage(QPainter& painter, const QRectF& page);
    double ringRadius() const;
    // The slices drawn and gathered on a ring of that radius, with the labels they carry.
    PieRingSegments::Ring ringOfSize(double radius) const;
    QFont labelFont() const;
    void showAppearance();
    // The labels' colour in the light look, and on paper in either.
    static inline const QColor paperLabelColor = QColor::fromRgbF(0.1f, 0.1f, 0.1f);
    QColor labelColor() const;
    void labelForPaper(bool onPaper);

    PieChartModel m_model;
    BigPieChartView* m_chartView = nullptr;
    QNColoredRotationView_A* m_rotationView = nullptr;
    RizedurGraphHost* m_hostView = nullptr;
    QChart* m_chart = nullptr;
    QPieSeries* m_pie = nullptr;
    QGraphicsEllipseItem* m_rim = nullptr;
    SegmentedControl* m_amountDisplayMOdeCtl = nullptr;
    SegmentedControl* m_amountTypeModeCtl = nullptr;
    QCheckBox* m_multiColorCheck = nullptr;
    QCheckBox* m_showArchivedCheck = nullptr;
    QSlider* m_rotationSliderCtl = nullptr;
    QToolButton* m_filterButton = nullptr;
    QLabel* m_otherNote = nullptr;
    QPointer<Popover> m_filterPopover;
    QPointer<PieChartItemFilterVC> m_filterContent;
    bool m_filterClosing = false; // the filter popover closed during the current press
    QPointer<Popover> m_pointAnnotationPopover;
    QPointer<NSPLotPointAnnotationController> m_annotation;
    double m_startAngle = 0;
    double m_pieSize = 0.75;
    // The model's slice values and the ring they are drawn as.
    QList<double> m_values;
    PieRingSegments::Ring m_ring;
    QPoint m_lastHostPosition;
    double m_lastAngle = 0;
    bool m_currentPlot = false;
};
