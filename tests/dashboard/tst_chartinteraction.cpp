/*
 * Drives the line chart by mouse presses, emitted signals and direct calls, and checks which
 * popover is open, what it says and which point is highlighted. Tests that need data build an
 * Inventory first and then a ShownChart over it, whose press turns a plot and month index into a
 * click. Popovers belong to the chart screen, so the checks ask the screen for the current one.
 * Notifications reach the whole process, which is why one test keeps a second chart alive and
 * posts in another object's name.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/DashboardController2.h"
#include "dashboard/LineChartHostView.h"
#include "dashboard/LineChartViewController.h"
#include "dashboard/LnChartMenuViewController.h"
#include "dashboard/NSPLotPointAnnotationController.h"
#include "dashboard/TagsFilterController.h"
#include "dashboard/core/LineChartSettings.h"
#include "dashboard/views/QNEntryViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "ui/common/Popover.h"
#include "ui/common/SegmentedControl.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QLabel>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using Plot = LineChartModel::Plot;

namespace {

// Twelve monthly snapshots of 2023; the net value rises by 100 a month, 50 of liabilities.
struct Inventory {
    TempInventory home;
    StoreFixture store;

    Inventory()
    {
        store.item("D", "Drill");
        // March, for example, holds 300 and 1000 of assets against 50 of liabilities, a net of
        // 1250. In the charts built on this, index 0 is January and index 2 March.
        for (int month = 12; month >= 1; --month)
            store.snapshot(2023, month, {{"D", 100.0 * month}, {"X", 1000}}, {{"X", 50}});
        QNData::shared()->sortQNArray(store.model().qnLogArray);
    }
};

// A chart on screen with its series built.
struct ShownChart {
    LineChartViewController screen;

    ShownChart()
    {
        screen.resize(900, 600);
        screen.show();
        // Waits for the window to be on screen before the series are built and clicks are aimed at
        // it.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.refreshView();
    }
    LineChartHostView* host() const { return screen.hostView(); }
    void press(Plot plot, int index) const
    {
        // Press and release share one rounded pixel, so the pair counts as a click and not a drag.
        const QPoint at = host()->positionOf(plot, index).toPoint();
        QTest::mousePress(host()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(host()->viewport(), Qt::LeftButton, {}, at);
    }
};

// Looks through all widgets of the application, so an editor opened by another chart counts too.
// One without a popover, or whose popover has closed but is not yet deleted, does not.
int openEditors()
{
    int shown = 0;
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<QNEntryViewController*>(widget)) {
            const Popover* popover = Popover::enclosing(widget);
            shown += popover && popover->isShown() ? 1 : 0;
        }
    return shown;
}

bool highlighted(QLineSeries* series, int index)
{
    return series->pointConfiguration(index).contains(QXYSeries::PointConfiguration::Color);
}

} // namespace

class TestChartInteraction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Popover::setAnimationDuration(0); }
    void init()
    {
        // The month names checked below, such as "Mar 2021", depend on the locale.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Runs before each test, so that no setting, such as the stacked chart
        // barClickReloadsNoPlot stores, decides the next one.
        for (QLatin1String key : {LineChartSettings::chartType, LineChartSettings::stacked,
                                  LineChartSettings::dateRange, LineChartSettings::showSymbols})
            UserDefaults::removeObjectForKey(key);
    }

    void annotationTexts()
    {
        NSPLotPointAnnotationController annotation;
        // The info button is there only for an annotation with this flag; `plain` below leaves it
        // unset and has none.
        annotation.setInfoFlag(true);
        annotation.setValuesWithIntAmount(QStringLiteral("$1.00 "), 2021, 3, Qt::red);
        QCOMPARE(annotation.monthCtl()->text(), "Mar 2021");
        QCOMPARE(annotation.amountCtl()->text(), "$1.00 ");
        QCOMPARE(annotation.amountCtl()->palette().color(QPalette::WindowText), QColor(Qt::red));
        QToolButton* info = annotation.infoABoutButton();
        QVERIFY(info);
        QCOMPARE(info->geometry(), QRect(205, 35, 14, 14));
        QCOMPARE(info->toolTip(), "Show record details");

        // The distribution chart's texts stand as given; the month stays.
        annotation.setValuesWithAmount(QStringLiteral("12 %"), {}, QStringLiteral("Garage"),
                                       Qt::blue);
        QCOMPARE(annotation.monthCtl()->text(), "Garage ");
        QCOMPARE(annotation.month(), 3);

        NSPLotPointAnnotationController plain;
        // Asks for the view first, so that the missing button is not merely one not built yet.
        plain.view();
        QVERIFY(!plain.infoABoutButton());
    }

    void infoButtonPostsTheMonth()
    {
        NSPLotPointAnnotationController annotation;
        annotation.setInfoFlag(true);
        annotation.setValuesWithIntAmount(QStringLiteral("1 "), 2021, 3, Qt::red);
        QObject context;
        QVariant posted;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::QN_SHOW_DETAILS, &context,
            [&posted](const NotificationCenter::Notification& n) { posted = n.object; });
        // One click has to do both: emit the signal for the owner and post the year and month for
        // any observer.
        QSignalSpy told(&annotation, &NSPLotPointAnnotationController::infoRequested);
        annotation.infoABoutButton()->click();
        QCOMPARE(told.size(), 1);
        QCOMPARE(posted.value<QNDetailRecordInfo>(), (QNDetailRecordInfo{2021, 3}));
    }

    void pointClickShowsAndHighlights()
    {
        Inventory inventory;
        ShownChart chart;
        QLineSeries* net = chart.host()->series(Plot::QNTOTAL);
        chart.press(Plot::QNTOTAL, 2);
        Popover* popover = chart.screen.pointAnnotationPopover();
        QVERIFY(popover && popover->isShown());
        NSPLotPointAnnotationController* shown = chart.screen.annotationController();
        QCOMPARE(shown->monthCtl()->text(), "Mar 2023");
        QVERIFY(shown->amountCtl()->text().endsWith(QLatin1Char(' ')));
        QCOMPARE(shown->amountCtl()->palette().color(QPalette::WindowText),
                 QColor::fromRgbF(0.28f, 0.66f, 0.99f));
        QCOMPARE(chart.screen.model().selectedIndex, 2);
        QVERIFY(highlighted(net, 2));

        // A second point: the first popover goes, only the second point is highlighted.
        QSignalSpy closed(popover, &Popover::popoverWillClose);
        chart.press(Plot::QNTOTAL, 5);
        // The spy watches the first popover. From here on the screen is asked again, since
        // `popover` still points at the one that has closed.
        QCOMPARE(closed.size(), 1);
        QVERIFY(chart.screen.pointAnnotationPopover()->isShown());
        QCOMPARE(chart.screen.annotationController()->monthCtl()->text(), "Jun 2023");
        QVERIFY(highlighted(net, 5));
        QVERIFY(!highlighted(net, 2));

        // The empty plot area closes it and drops the highlight.
        chart.screen.closeChartInfoViewWithReloadData(true);
        QCOMPARE(chart.screen.model().selectedIndex, -1);
        QVERIFY(!highlighted(net, 5));
    }

    void barClickReloadsNoPlot()
    {
        Inventory inventory;
        UserDefaults::setValue(LineChartSettings::stacked, true);
        ShownChart chart;
        QSignalSpy reloads(chart.host()->series(Plot::QNTOTAL), &QXYSeries::pointsReplaced);
        chart.screen.barClicked(Plot::QNSTACKED_LIAB, 4);
        QVERIFY(chart.screen.pointAnnotationPopover()->isShown());
        QCOMPARE(chart.screen.annotationController()->monthCtl()->text(), "May 2023");
        QCOMPARE(
            chart.screen.annotationController()->amountCtl()->palette().color(QPalette::WindowText),
            QColor::fromRgbF(1.0f, 0.15f, 0.32f));
        QCOMPARE(reloads.size(), 0);
        // A bar is hit where no symbol is near.
        const auto hit = chart.host()->hitAt(chart.host()->positionOf(Plot::QNSTACKED_ASSETS, 6) +
                                             QPointF(0, 40));
        // 40 pixels below the July point, as y grows downwards, is out of the symbol's reach but
        // still inside the bar. The result is empty on a miss, so it is tested before use.
        QVERIFY(hit && hit->bar);
        QCOMPARE(hit->index, 6);
    }

    void dragsMoveOnlyAlongTime()
    {
        Inventory inventory;
        ShownChart chart;
        emit chart.screen.timeScaleCtl()->segmentClicked(ChartAxes::SixtyMonths);
        const QCategoryAxis* time = chart.host()->timeAxis();
        const QCategoryAxis* values = chart.host()->valueAxis();
        const std::pair valueRange{values->min(), values->max()};
        // Opens an annotation for the vertical drag that follows, which has to close it though it
        // runs across the time axis.
        chart.press(Plot::QNTOTAL, 3);
        emit chart.host()->dragged(0, 80);
        QVERIFY(!chart.screen.pointAnnotationPopover());
        const double min = time->min();
        emit chart.host()->dragged(0, -200);
        QCOMPARE(time->min(), min);
        QCOMPARE((std::pair{values->min(), values->max()}), valueRange);
        emit chart.host()->dragged(-40, 0);
        // The view spans 60 months from the start s, so its ends add up to s + (s + 60) = 2 * (s +
        // 30). Comparing the sum tests the centre and leaves the exact ends open.
        QCOMPARE(time->min() + time->max(), 2 * (chart.screen.model().xStartLocation + 30));

        TempInventory empty;
        StoreFixture none;
        LineChartViewController bare;
        bare.plotSpaceDragged(30, 0);
        QVERIFY(bare.model().dataArray.isEmpty());
    }

    void infoOpensOnlyItsOwnChartsEditor()
    {
        Inventory inventory;
        // Its line chart hears the same notifications as the one clicked, and must open nothing.
        DashboardController2 dashboard;
        ShownChart chart;
        chart.press(Plot::QNTOTAL, 2);
        chart.screen.annotationController()->infoABoutButton()->click();
        QVERIFY(!chart.screen.pointAnnotationPopover());
        QCOMPARE(openEditors(), 1);
        QVERIFY(chart.screen.editorPopover()->isShown());
        QVERIFY(!dashboard.lineChartVC()->editorPopover());
        // Index 2 is March, month 3: the chart's index starts at 0, the record's month at 1.
        QCOMPARE(chart.screen.entryEditor()->qnLogRecord(),
                 LineChartModel::getSelectedQNLogItemFromYear(2023, 3));

        // Another editor's save leaves this one open; its own closes it.
        NotificationCenter::defaultCenter()->post(NotificationNames::qnRecordSave,
                                                  QVariant::fromValue<QObject*>(&dashboard));
        QVERIFY(chart.screen.editorPopover()->isShown());
        NotificationCenter::defaultCenter()->post(
            NotificationNames::qnRecordSave,
            QVariant::fromValue<QObject*>(chart.screen.entryEditor()));
        QVERIFY(!chart.screen.editorPopover() || !chart.screen.editorPopover()->isShown());
    }

    // A snapshot whose year and month no date has opens its editor with neither chosen.
    void aSnapshotOutOfRangeOpensItsEditorUnchosen()
    {
        Inventory inventory;
        ShownChart chart;
        const auto odd = inventory.store.model().qnLogArray->first();
        // 1e300 fits in no integer, and converting such a double to int is undefined in C++, so
        // the range has to be checked before any conversion.
        odd->year = 1e300;
        odd->month = 1e300;
        chart.screen.editTheQNLogRecord(odd);
        QVERIFY(chart.screen.entryEditor());
        QCOMPARE(chart.screen.entryEditor()->qnLogRecord(), odd);
        QVERIFY(!chart.screen.entryEditor()->selectedYear());
        QVERIFY(!chart.screen.entryEditor()->selectedMonth());
    }

    void monthWithoutSnapshotOpensNothing()
    {
        Inventory inventory;
        ShownChart chart;
        chart.screen.showQNDetails({2019, 5});
        QVERIFY(!chart.screen.editorPopover());
        QCOMPARE(openEditors(), 0);
    }

    void menusShareOneSlot()
    {
        Inventory inventory;
        ShownChart chart;
        QToolButton* tags = chart.screen.tagMenuBtn();
        QTest::mouseClick(chart.screen.menuButton(), Qt::LeftButton);
        Popover* settings = chart.screen.menuPopover();
        QVERIFY(settings && settings->isShown());
        QVERIFY(qobject_cast<LnChartMenuViewController*>(settings->contentWidget()));

        // The tag button only closes the settings...
        QTest::mouseClick(tags, Qt::LeftButton);
        // Read before the wait below, which lets the event loop run and with it any deletion put
        // off by the close.
        QVERIFY(!settings->isShown());
        QVERIFY(!chart.screen.menuPopover());
        QTest::qWait(1);
        // ...and pressed again opens the tag filter.
        QTest::mouseClick(tags, Qt::LeftButton);
        QVERIFY(chart.screen.menuPopover() && chart.screen.menuPopover()->isShown());
        QVERIFY(qobject_cast<TagsFilterController*>(chart.screen.menuPopover()->contentWidget()));
    }
};

// Makes the QApplication that widgets need and runs the private slots. The moc file has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestChartInteraction)
#include "tst_chartinteraction.moc"
