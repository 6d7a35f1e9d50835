/*
 * Connects the chart model to the chart view, the command bar and the popovers. Notifications,
 * time scale clicks and mouse signals arrive here, change the model, and are then passed to the
 * host view by redraw or by a narrower update. The model's selectedIndex and the annotation
 * popover belong together: closing the popover through closeChartInfoViewWithReloadData also
 * clears the selection. The two menus share one popover slot, while the record editor has its own.
 */
#include "LineChartViewController.h"

#include "ChartImageButton.h"
#include "ChartOutput.h"
#include "LineChartHostView.h"
#include "LnChartMenuViewController.h"
#include "NSPLotPointAnnotationController.h"
#include "TagsFilterController.h"
#include "dashboard/views/QNEntryViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_QNLog.h"
#include "ui/common/Popover.h"
#include "ui/common/ScreenRefresh.h"
#include "ui/common/SegmentedControl.h"
#include "util/QNCurrencyFormatter.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize buttonImageSize(23, 23);

} // namespace

LineChartViewController::LineChartViewController(QWidget* parent) : QWidget(parent)
{
    // The settings are loaded in two steps around the building of the widgets: the time scale
    // control exists only after makeCommandBar, so its segment is set further down.
    m_model.loadChartTypeSettings();
    observe();

    m_hostView = new LineChartHostView;
    m_hostView->setObjectName(QStringLiteral("hostView"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(makeCommandBar());
    m_layout->addWidget(m_hostView, 1);
    connect(m_hostView, &LineChartHostView::dragged, this,
            &LineChartViewController::plotSpaceDragged);
    connect(m_hostView, &LineChartHostView::symbolClicked, this,
            &LineChartViewController::symbolClicked);
    connect(m_hostView, &LineChartHostView::barClicked, this, &LineChartViewController::barClicked);
    connect(m_hostView, &LineChartHostView::plotAreaClicked, this,
            [this] { closeChartInfoViewWithReloadData(true); });

    m_model.loadDrawingSettings();
    m_timeScaleCtl->setSelectedSegment(m_model.timeScale);
    // The plots must be filled and shown before fadeIn, which animates only what is visible.
    redraw(true);
    m_hostView->fadeIn(0);
}

void LineChartViewController::observe()
{
    auto* center = NotificationCenter::defaultCenter();
    // Adapts handlers without parameters to the centre's callback by dropping the notification;
    // the record-save observer below is registered separately because it needs the sending object.
    const auto on = [this, center](QLatin1String name, void (LineChartViewController::*handler)()) {
        center->observe(name, this, [this, handler](const auto&) { (this->*handler)(); });
    };
    // Swapped out, the chart catches up at its next show (ScreenRefresh).
    ScreenRefresh::follow(this, NotificationNames::dataReFetched, [this] { refreshAllData(); });
    on(NotificationNames::LineChartSettingsChange,
       &LineChartViewController::lineChartSettingsChanged);
    on(NotificationNames::TagFilterChanged, &LineChartViewController::qnTagChanged);
    on(NotificationNames::AreaChart, &LineChartViewController::areaChartSettingChanged);
    on(NotificationNames::LineWidth, &LineChartViewController::lineWidthSettingChanged);
    on(NotificationNames::PlotSymbol, &LineChartViewController::plotSymbolSettingChanged);
    center->observe(NotificationNames::qnRecordSave, this,
                    [this](const NotificationCenter::Notification& notification) {
                        qnrecordSave(notification.object.value<QObject*>());
                    });
}

QWidget* LineChartViewController::makeCommandBar()
{
    m_menuButton = chartImageButton(QStringLiteral("menuButton"), QStringLiteral("MenuN"),
                                    QStringLiteral("MenuH"), QStringLiteral("MenuN"),
                                    tr("Show chart types & settings menu"), buttonImageSize);
    m_tagMenuBtn = chartImageButton(QStringLiteral("tagMenuBtn"), QStringLiteral("tagsMenuN"),
                                    QStringLiteral("tagsMenuH"), QStringLiteral("tagsMenuP"),
                                    tr("Tag filtering"), buttonImageSize);
    // On the press, so that a press that closed the other popover is known as such.
    connect(m_menuButton, &QToolButton::pressed, this, &LineChartViewController::chartMenuHandler);
    connect(m_tagMenuBtn, &QToolButton::pressed, this,
            &LineChartViewController::tagMenuButtonClick);

    m_timeScaleCtl = new SegmentedControl;
    m_timeScaleCtl->setObjectName(QStringLiteral("timeScaleCtl"));
    // The position in this list is the number handed to the model as time scale: "All" is 0 and
    // "This Year" is 3. Reordering the texts would change what each segment selects.
    const QStringList scales{tr("All"), tr("5 Years"), tr("12 Months"), tr("This Year")};
    m_timeScaleCtl->setSegmentCount(int(scales.size()));
    for (int segment = 0; segment < scales.size(); ++segment)
        m_timeScaleCtl->setLabel(scales.at(segment), segment);
    connect(m_timeScaleCtl, &SegmentedControl::segmentClicked, this,
            &LineChartViewController::timeScaleChanged);

    const ChartOutput::Buttons output = ChartOutput::makeButtons(
        this, [this] { printChart(); }, [this] { copyChartToClipboard(); });

    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    row->addWidget(m_menuButton);
    row->addWidget(m_tagMenuBtn);
    row->addStretch(1);
    row->addWidget(m_timeScaleCtl);
    row->addStretch(1);
    row->addWidget(output.print);
    row->addWidget(output.copy);
    return bar;
}

void LineChartViewController::setTopConstraint(int constant)
{
    m_layout->setContentsMargins(0, constant, 0, 0);
}

// Takes one of two ways: while wasRefetchCalled is unset it goes through a rebuild and a full
// redraw, otherwise it renews only style and axes and keeps the points already in the chart.
void LineChartViewController::refreshView()
{
    if (!m_model.wasRefetchCalled) {
        qnDataReFetchedHandler();
        return;
    }
    m_hostView->applyStyle(m_model, tagMode());
    configureAxes();
}

void LineChartViewController::refreshAllData()
{
    m_model.clearSeries();
    // Passes the current scale back in, which changes no choice but closes the annotation and
    // redraws from the cleared series.
    timeScaleChanged(m_model.timeScale);
    refreshView();
}

void LineChartViewController::qnDataReFetchedHandler()
{
    // When rebuild returns false, the chart keeps what it shows.
    if (m_model.rebuild())
        redraw(true);
}

void LineChartViewController::lineChartSettingsChanged()
{
    // No reload is asked for here, since the redraw below loads the points anyway.
    closeChartInfoViewWithReloadData(false);
    m_model.lineChartSettingsChanged();
    redraw(true);
    m_hostView->fadeIn(0.5);
}

void LineChartViewController::timeScaleChanged(int segment)
{
    closeChartInfoViewWithReloadData(false);
    m_model.setTimeScale(segment);
    m_timeScaleCtl->setSelectedSegment(segment);
    redraw(true);
}

void LineChartViewController::areaChartSettingChanged()
{
    // Area and line width touch only the styling, so these two handlers re-read one setting and
    // leave points and axes alone.
    m_model.readShowArea();
    m_hostView->applyStyle(m_model, tagMode());
}

void LineChartViewController::lineWidthSettingChanged()
{
    m_model.readLineWidth();
    m_hostView->applyStyle(m_model, tagMode());
}

void LineChartViewController::plotSymbolSettingChanged()
{
    m_model.readShowSymbols();
    redraw(true);
}

// The order matters: showPlots sets each line's visibility, and applyStyle then reads it to decide
// on the areas. Callers pass true whenever the points or the selection may have changed.
void LineChartViewController::redraw(bool reloadData)
{
    if (reloadData)
        m_hostView->reloadData(m_model);
    m_hostView->showPlots(m_model);
    m_hostView->applyStyle(m_model, tagMode());
    configureAxes();
}

// Axis set-up goes through here rather than straight to the host view, so that the model's window
// is updated along with it.
void LineChartViewController::configureAxes()
{
    m_hostView->configureAxes(m_model);
    m_model.updateWindow();
}

bool LineChartViewController::printChart()
{
    return ChartOutput::print(m_hostView, true);
}

bool LineChartViewController::copyChartToClipboard()
{
    return ChartOutput::copy(m_hostView);
}

// ---- Mouse and popovers --------------------------------------------------------------------

void LineChartViewController::closeChartInfoViewWithReloadData(bool reload)
{
    // A popover that exists but is not shown is left in place, together with the selection, and
    // showPointAnnotation can use it again.
    if (!m_pointAnnotationPopover || !m_pointAnnotationPopover->isShown())
        return;
    m_pointAnnotationPopover->close();
    // Deletion is deferred because this can run inside a signal of the popover's own content:
    // infoRequested leads to showQNDetails, which calls this method.
    m_pointAnnotationPopover->deleteLater();
    m_pointAnnotationPopover = nullptr;
    // No point has the index -1, so the next reload removes the highlight.
    m_model.selectedIndex = -1;
    if (reload)
        m_hostView->reloadData(m_model);
}

void LineChartViewController::plotSpaceDragged(qreal dx, qreal)
{
    closeChartInfoViewWithReloadData(true);
    // Only the horizontal step counts. The model works out the new window from the step and the
    // widget's width, and without a result the axis stays put.
    if (const auto visible = m_model.pan(dx, width()))
        m_hostView->scrollTimeAxis(*visible);
}

void LineChartViewController::symbolClicked(LineChartModel::Plot plot, qsizetype index)
{
    closeChartInfoViewWithReloadData(true);
    // Has to follow the close above, which resets the selection to -1. The reload at the end then
    // draws the highlight for the new index.
    m_model.selectedIndex = int(index);
    showPointAnnotation(m_model.symbolAnnotation(plot, index), plot, index);
    m_hostView->reloadData(m_model);
}

void LineChartViewController::barClicked(LineChartModel::Plot plot, qsizetype index)
{
    // Clears the previous point's highlight through the reload; as no second reload follows, the
    // click on a bar does not itself mark a symbol on the lines.
    closeChartInfoViewWithReloadData(true);
    m_model.selectedIndex = int(index);
    showPointAnnotation(m_model.barAnnotation(plot, index), plot, index);
}

void LineChartViewController::showPointAnnotation(const LineChartModel::PointAnnotation& shown,
                                                  LineChartModel::Plot plot, qsizetype index)
{
    // Popover and content are built once and then refilled for each point, until a close through
    // closeChartInfoViewWithReloadData discards them.
    if (!m_pointAnnotationPopover) {
        m_annotation = new NSPLotPointAnnotationController;
        m_annotation->setInfoFlag(true);
        m_annotation->view();
        connect(m_annotation, &NSPLotPointAnnotationController::infoRequested, this,
                &LineChartViewController::showQNDetails);
        m_pointAnnotationPopover = new Popover(this);
        m_pointAnnotationPopover->setContentWidget(m_annotation);
        m_pointAnnotationPopover->setBehavior(Popover::Transient);
        m_pointAnnotationPopover->setCanBecomeKey(true);
        // A press on the chart, its anchor, is the next point's click.
        m_pointAnnotationPopover->setClosesOnAnchorPress(false);
    }
    m_annotation->setValuesWithIntAmount(LineChartModel::amountText(shown.amount), shown.year,
                                         shown.month, shown.color);
    // positionOf answers in the host view's coordinates, while the popover is anchored to this
    // widget, where the command bar and top margin push the chart down.
    const QPointF at = m_hostView->mapTo(this, m_hostView->positionOf(plot, index).toPoint());
    // The ten-point square just above the point.
    const QRect anchor(int(at.x()) - 5, int(at.y()) - 15, 10, 10);
    // For a point at (200, 120) the anchor covers x 195 to 205 and y 105 to 115, which leaves five
    // pixels between the popover's anchor and the symbol.
    m_pointAnnotationPopover->showRelativeTo(anchor, this, Qt::TopEdge);
}

void LineChartViewController::chartMenuHandler()
{
    // The press that closes a transient popover may also reach the button. By then the popover may
    // no longer be shown, so m_menuClosing tells this press apart from a fresh one, and the menu
    // stays closed instead of opening again at once.
    if (m_menuPopover && (m_menuPopover->isShown() || m_menuClosing)) {
        toggleMenu(nullptr, m_menuButton);
        return;
    }
    toggleMenu(new LnChartMenuViewController, m_menuButton);
}

void LineChartViewController::tagMenuButtonClick()
{
    // The slot is shared, so pressing this button while the chart menu is open only closes that
    // menu; a second press opens the tag filter.
    if (m_menuPopover && (m_menuPopover->isShown() || m_menuClosing)) {
        toggleMenu(nullptr, m_tagMenuBtn);
        return;
    }
    toggleMenu(new TagsFilterController, m_tagMenuBtn);
}

// Without content: closes the slot's popover and empties the slot.
void LineChartViewController::toggleMenu(QWidget* content, QWidget* button)
{
    if (!content) {
        // Relies on the callers having checked that the slot is filled, as both button handlers do
        // before passing no content.
        if (m_menuPopover->isShown())
            m_menuPopover->close();
        m_menuPopover = nullptr;
        return;
    }
    auto* popover = new Popover(this);
    popover->setContentWidget(content);
    popover->setBehavior(Popover::Transient);
    popover->setCanBecomeKey(true);
    connect(popover, &Popover::popoverWillClose, this, [this] {
        m_menuClosing = true;
        // A zero timer fires once control returns to the event loop, so the flag outlasts the
        // press being handled but not the next one.
        QTimer::singleShot(0, this, [this] { m_menuClosing = false; });
    });
    // Each menu popover is used once; the next opening builds a new one with fresh content.
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_menuPopover = popover;
    popover->showRelativeTo(button->rect(), button, Qt::TopEdge);
}

void LineChartViewController::showQNDetails(const QNDetailRecordInfo& info)
{
    closeChartInfoViewWithReloadData(true);
    editTheQNLogRecord(LineChartModel::getSelectedQNLogItemFromYear(info.year, info.month));
}

void LineChartViewController::editTheQNLogRecord(const std::shared_ptr<QNP_QNLog>& log)
{
    // A month without a stored record gives no log, and the request then ends without an editor.
    if (!log)
        return;
    // Asking for details while the editor is open closes it and opens no second one.
    if (Popover::closeIfShown(m_editorPopover))
        return;
    if (m_editorPopover)
        m_editorPopover->deleteLater();
    auto* editor = new QNEntryViewController;
    auto* popover = new Popover(this);
    popover->setContentWidget(editor);
    popover->setBehavior(Popover::Transient);
    popover->setCanBecomeKey(true);
    // Connected before the popover is shown, so the fields are filled by the time it appears. The
    // lambda holds its own shared pointer, which keeps the record alive as long as the connection.
    connect(popover, &Popover::popoverWillShow, editor, [editor, log] {
        editor->setValuesForQNLog(log, RecordScan::wholeNumber(log->year),
                                  RecordScan::wholeNumber(log->month));
    });
    // Deletion comes only later, after the popover has closed; removing the observers now keeps
    // the editor from reacting to notifications in between.
    connect(popover, &Popover::popoverWillClose, editor,
            [editor] { NotificationCenter::defaultCenter()->removeObservers(editor); });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_editorPopover = popover;
    m_entryEditor = editor;
    popover->showRelativeTo(m_tagMenuBtn->rect(), m_tagMenuBtn, Qt::RightEdge);
}

void LineChartViewController::qnrecordSave(const QObject* editor)
{
    // The notification can come from another editor as well, so the sender is compared with the
    // one opened here before anything is closed.
    if (editor && editor == m_entryEditor && m_editorPopover && m_editorPopover->isShown())
        m_editorPopover->close();
}
