/*
 * Drives the line chart screen through its controls, notifications and stored settings, and checks
 * what the chart then shows, prints or copies. A typical test fills a temporary store with
 * snapshots, sorts them, builds a LineChartViewController and calls refreshView(), which brings
 * the model's points into the series of the LineChartHostView. Later changes arrive by a click on
 * the time scale, or by writing a setting or snapshot and posting the matching notification.
 * Settings and the dialog answerer outlive a single test, so init() and cleanup() reset them.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/LineChartHostView.h"
#include "dashboard/LineChartViewController.h"
#include "dashboard/QNPrintViewController.h"
#include "dashboard/StackedBarsItem.h"
#include "dashboard/core/LineChartSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Dialogs.h"
#include "ui/common/PrintSettings.h"
#include "ui/common/SegmentedControl.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineSeries>
#include <QPdfDocument>
#include <QPrinter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Twelve monthly snapshots of 2023, the net value rising by 100 a month; Drill is in each.
struct Inventory {
    // Members are built in this order and destroyed in reverse, so home is there before store and
    // outlasts it. Tests that declare the two as locals keep the same order.
    TempInventory home;
    StoreFixture store;

    Inventory()
    {
        store.item("D", "Drill");
        // The snapshots go in from December back to January, so the rising order of the chart's
        // points has to come from sort(). January holds 100 + 1000 in assets and 50 in
        // liabilities, a net value of 1050.
        for (int month = 12; month >= 1; --month)
            store.snapshot(2023, month, {{"D", 100.0 * month}, {"X", 1000}}, {{"X", 50}});
        sort();
    }
    // A test that adds a snapshot later calls this again before it posts dataReFetched, so that
    // the screen reloads a sorted array.
    void sort() { QNData::shared()->sortQNArray(store.model().qnLogArray); }
};

// Keeps the order of the labels, so a comparison with an axis checks their sequence as well as
// their wording.
QStringList texts(const QList<ChartAxes::Label>& labels)
{
    QStringList result;
    for (const auto& label : labels)
        result << label.text;
    return result;
}

// Lets a print dialog end with the given button without a user. With the default empty path the
// answer carries no file, which is enough for a cancelled print.
void answerPrint(QMessageBox::StandardButton button, const QString& path = {})
{
    // The function object is kept after this call returns, so it captures copies of button and
    // path. Requests of another kind than Print get a default-built answer.
    Dialogs::setAnswerer([button, path](const Dialogs::Request& request) {
        Dialogs::Answer answer;
        if (request.kind == Dialogs::Kind::Print) {
            answer.button = button;
            if (!path.isEmpty())
                answer.paths << path;
        }
        return answer;
    });
}

} // namespace

class TestLineChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row. The fixed locale
    // makes amounts and month names independent of the machine, and removing the keys stops one
    // test's chart type or time scale from reaching the next.
    void init()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        for (QLatin1String key : {LineChartSettings::chartType, LineChartSettings::assetCategory,
                                  LineChartSettings::stacked, LineChartSettings::dateRange,
                                  LineChartSettings::showSymbols, LineChartSettings::lineWidth})
            UserDefaults::removeObjectForKey(key);
    }
    // An empty answerer replaces the one from answerPrint(), also after a test that failed
    // halfway.
    void cleanup() { Dialogs::setAnswerer({}); }

    void showsAtFirstShowAndAfterASave()
    {
        Inventory inventory;
        LineChartViewController screen;
        // Building the screen draws nothing yet; the series is filled by refreshView().
        QCOMPARE(screen.hostView()->series(LineChartHostView::Plot::QNTOTAL)->count(), 0);
        screen.refreshView();
        auto* net = screen.hostView()->series(LineChartHostView::Plot::QNTOTAL);
        QCOMPARE(net->count(), 12);
        QCOMPARE(net->at(0), QPointF(ChartAxes::monthIndex(2023, 1), 1050));
        QVERIFY(net->isVisible());
        QVERIFY(!screen.hostView()->series(LineChartHostView::Plot::ASSETS)->isVisible());
        QCOMPARE(screen.hostView()->chart()->title(), "Inventory value history");
        QCOMPARE(LineChartHostView::labelTexts(screen.hostView()->timeAxis()),
                 texts(screen.model().timeLabels()));
        QCOMPARE(LineChartHostView::labelTexts(screen.hostView()->valueAxis()),
                 texts(screen.model().valueAxis().labels));
        QCOMPARE(net->pen().widthF(), 3.0);
        QCOMPARE(net->markerSize(), 9.0);

        // The new month holds only the drill at 5, so the thirteenth point is 5. The pointer net
        // was fetched before this save, so the check also demands that the screen refills the same
        // series object instead of replacing it.
        inventory.store.snapshot(2024, 1, {{"D", 5}});
        inventory.sort();
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(net->count(), 13);
        QCOMPARE(net->at(12).y(), 5.0);
    }

    void timeScaleSetsTheWindow()
    {
        Inventory inventory;
        LineChartViewController screen;
        screen.refreshView();
        // Emitting the control's signal tests the screen's reaction without a mouse; a real click
        // is made in timeScaleChangeLeavesNothingBehind().
        emit screen.timeScaleCtl()->segmentClicked(ChartAxes::SixtyMonths);
        QCOMPARE(UserDefaults::integerForKey(LineChartSettings::dateRange), 1);
        const QCategoryAxis* time = screen.hostView()->timeAxis();
        // The axis spans 60 months widened by 3 percent, 61.8 in all, while xStartLocation is kept
        // without that margin: December 2023 is month 2023 * 12 + 12 = 24288, so the window starts
        // at 24228. That lies before the first snapshot, yet the global range still covers just
        // the 11 months between the first and last points.
        QCOMPARE(time->max() - time->min(), 60 * 1.03);
        QCOMPARE(screen.model().xStartLocation, ChartAxes::monthIndex(2023, 12) - 60.0);
        QCOMPARE(screen.model().timeWindow().global,
                 ChartAxes::Range({double(ChartAxes::monthIndex(2023, 1)), 11}).expanded(1.03));
    }

    // What the screen shows after a change of the time scale is what a fresh drawing of the
    // chart shows: no symbol of the old window is left behind.
    void timeScaleChangeLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("all to twelve months")
            << int(ChartAxes::WholeRange) << int(ChartAxes::TwelveMonths);
        QTest::newRow("twelve months to all")
            << int(ChartAxes::TwelveMonths) << int(ChartAxes::WholeRange);
        QTest::newRow("all to five years")
            << int(ChartAxes::WholeRange) << int(ChartAxes::SixtyMonths);
    }
    void timeScaleChangeLeavesNothingBehind()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        TempInventory home;
        StoreFixture store;
        store.item("D", "Drill");
        // Thirty months of a value that rises and falls, so that symbols lie on every edge.
        for (int i = 0; i < 30; ++i)
            store.snapshot(2021 + i / 12, 1 + i % 12, {{"D", 1000.0 + (i % 7) * 300}});
        QNData::shared()->sortQNArray(store.model().qnLogArray);
        // Written before the screen is built, so that its first drawing already has the old
        // window.
        UserDefaults::setValue(LineChartSettings::dateRange, from);
        LineChartViewController screen;
        screen.resize(900, 500);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.refreshView();
        LineChartHostView* host = screen.hostView();
        // The plots' fade-in, ended.
        QList<QObject*> faded{host->stackedBars()};
        // The animations are children of the plots they fade. Moving them to their full duration
        // gives the plots their final opacity at once; otherwise two pictures taken at different
        // moments of the fade would differ.
        for (QAbstractSeries* series : host->chart()->series())
            faded.append(series);
        for (QObject* plot : faded)
            for (auto* fade : plot->findChildren<QPropertyAnimation*>())
                fade->setCurrentTime(fade->duration());
        // Reads back the pixels that are really on the screen, cut to the host's place in its
        // window. Pending paint events run first, and RGB32 puts both pictures in one format for
        // the comparison.
        const auto shown = [&] {
            QCoreApplication::processEvents();
            const QRect inWindow(host->mapTo(host->window(), QPoint(0, 0)), host->size());
            return QGuiApplication::primaryScreen()
                ->grabWindow(screen.winId())
                .toImage()
                .copy(inWindow)
                .convertToFormat(QImage::Format_RGB32);
        };
        // host->grab() paints the widget anew into an image. Waiting until the screen agrees with
        // it makes sure that a later difference stems from the change of the time scale.
        QTRY_COMPARE(shown(), host->grab().toImage().convertToFormat(QImage::Format_RGB32));

        // The enum value serves as the button's position, so the buttons have to stand in the
        // order of the enum; the check of timeScale after the click confirms it.
        const auto segments = screen.timeScaleCtl()->findChildren<QToolButton*>();
        QTest::mouseClick(segments.at(to), Qt::LeftButton);
        QCOMPARE(screen.model().timeScale, to);
        QTest::qWait(50);
        const QImage fresh = host->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown(), fresh);
    }

    // A single point has no span of its own, so the axis gets one month centred on it: June 2022
    // is month 24270, and the axis runs from 24269.5 to 24270.5.
    void oneSnapshot()
    {
        TempInventory home;
        StoreFixture store;
        store.snapshot(2022, 6, {{"D", 10}});
        QNData::shared()->sortQNArray(store.model().qnLogArray);
        LineChartViewController screen;
        screen.refreshView();
        const QCategoryAxis* time = screen.hostView()->timeAxis();
        QCOMPARE(time->min(), ChartAxes::monthIndex(2022, 6) - 0.5);
        QCOMPARE(time->max() - time->min(), 1.0);
    }

    void settingsChange()
    {
        Inventory inventory;
        LineChartViewController screen;
        screen.refreshView();
        // Writing the settings alone doesn't redraw the chart; the notification makes the screen
        // read them.
        UserDefaults::setValue(LineChartSettings::chartType, 1);
        UserDefaults::setValue(LineChartSettings::assetCategory, QStringLiteral("D"));
        NotificationCenter::defaultCenter()->post(NotificationNames::LineChartSettingsChange);
        LineChartHostView* host = screen.hostView();
        QCOMPARE(host->chart()->title(), "Inventory item history - Drill");
        QVERIFY(host->series(LineChartHostView::Plot::ASSETS)->isVisible());
        QVERIFY(!host->series(LineChartHostView::Plot::QNTOTAL)->isVisible());
        QCOMPARE(host->series(LineChartHostView::Plot::ASSETS)->count(), 12);
        // The shown plot fades in from half its opacity.
        QVERIFY(host->series(LineChartHostView::Plot::ASSETS)->opacity() < 1.0);
        // Waiting runs the event loop and with it the fade, which is why the opacity below 1 is
        // checked before this line.
        QTRY_COMPARE_WITH_TIMEOUT(host->series(LineChartHostView::Plot::ASSETS)->opacity(), 1.0,
                                  LineChartHostView::fadeMilliseconds + 1000);

        // Each of these notifications updates one trait of the plot already shown. The stored
        // width 0 is a choice, not a pen width: it gives a pen 1 wide, as the default gives 3.
        UserDefaults::setValue(LineChartSettings::lineWidth, 0);
        NotificationCenter::defaultCenter()->post(NotificationNames::LineWidth);
        QCOMPARE(host->series(LineChartHostView::Plot::ASSETS)->pen().widthF(), 1.0);
        UserDefaults::setValue(LineChartSettings::showSymbols, false);
        NotificationCenter::defaultCenter()->post(NotificationNames::PlotSymbol);
        QVERIFY(!host->series(LineChartHostView::Plot::ASSETS)->pointsVisible());
        UserDefaults::setValue(LineChartSettings::showArea, false);
        NotificationCenter::defaultCenter()->post(NotificationNames::AreaChart);
        QVERIFY(!host->area(LineChartHostView::Plot::ASSETS)->isVisible());
        // init() doesn't cover this key, so the test removes it itself.
        UserDefaults::removeObjectForKey(LineChartSettings::showArea);
    }

    void stackedBars()
    {
        Inventory inventory;
        UserDefaults::setValue(LineChartSettings::stacked, true);
        LineChartViewController screen;
        screen.resize(900, 600);
        screen.refreshView();
        StackedBarsItem* bars = screen.hostView()->stackedBars();
        QVERIFY(bars->isVisible());
        QCOMPARE(bars->bars().size(), 2);
        QCOMPARE(bars->bars().at(0).values.size(), 12);
        // Liabilities are stacked downwards, so January's 50 is stored as -50.
        QCOMPARE(bars->bars().at(1).values.at(0).y(), -50.0);
        // 0.75 of a month wide, from 0 up to the value.
        QChart* chart = screen.hostView()->chart();
        // The net series is passed to mapToPosition() so that the chart converts with that series'
        // axes. March's assets are 300 + 1000 = 1300, the height of the bar under test.
        auto* net = screen.hostView()->series(LineChartHostView::Plot::QNTOTAL);
        const QPointF value(ChartAxes::monthIndex(2023, 3), 1300);
        const QRectF bar = bars->barRect(value);
        const double month = chart->mapToPosition(value + QPointF(1, 0), net).x() -
                             chart->mapToPosition(value, net).x();
        // Rounding to hundredths of a pixel absorbs the floating-point noise of the two
        // conversions.
        QCOMPARE(qRound(bar.width() * 100), qRound(0.75 * month * 100));
        QCOMPARE(bar.bottom(), chart->mapToPosition({value.x(), 0}, net).y());
    }

    void printRect_data()
    {
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<QSizeF>("expected");
        QTest::newRow("landscape") << QSizeF(792, 612) << QSizeF(772, 372);
        QTest::newRow("portrait") << QSizeF(612, 792) << QSizeF(592, 552);
    }
    void printRect()
    {
        QFETCH(QSizeF, paper);
        QFETCH(QSizeF, expected);
        // The margins are left, top, right and bottom, so landscape leaves 792 - 20 = 772 by 612 -
        // 240 = 372. The result starts at the origin, not at the margins' corner.
        const QRectF rect =
            QNPrintViewController::printRect(paper, QMarginsF(10, 40, 10, 200), 1.0);
        QCOMPARE(rect, QRectF(QPointF(0, 0), expected));
    }

    void printsOneLandscapePage()
    {
        Inventory inventory;
        LineChartViewController screen;
        screen.resize(900, 600);
        screen.refreshView();
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
        answerPrint(QMessageBox::Ok, pdf);
        // With a path in the answer, the page goes to a PDF file that can be loaded and measured.
        QVERIFY(screen.printChart());

        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        const QSizeF page = document.pagePointSize(0);
        QVERIFY2(page.width() > page.height(), qPrintable(QString::number(page.width())));

        const QPageLayout layout = PrintSettings::shared().pageLayout();
        QCOMPARE(layout.orientation(), QPageLayout::Landscape);
        QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(10, 40, 10, 200));
        // Printing must leave the screen at the size it had before.
        QCOMPARE(screen.size(), QSize(900, 600));
    }

    void cancelledPrintChangesNothing()
    {
        Inventory inventory;
        LineChartViewController screen;
        screen.resize(900, 600);
        screen.refreshView();
        // Taken before the print, so that the checks below show the data and title untouched.
        const auto points = screen.model().dataArray.size();
        const QString title = screen.hostView()->chart()->title();
        answerPrint(QMessageBox::Cancel);
        QVERIFY(!screen.printChart());
        QCOMPARE(screen.model().dataArray.size(), points);
        QCOMPARE(screen.hostView()->chart()->title(), title);
        QCOMPARE(screen.size(), QSize(900, 600));
    }

    void copyGivesTheHostsImage()
    {
        Inventory inventory;
        LineChartViewController screen;
        screen.resize(800, 500);
        screen.refreshView();
        QVERIFY(screen.copyChartToClipboard());
        const QImage copied = QGuiApplication::clipboard()->image();
        // The copy is in device pixels: on a display with ratio 2, a host of 800 by 400 gives an
        // image of 1600 by 800.
        QCOMPARE(copied.size(), screen.hostView()->size() * screen.devicePixelRatio());
    }

    // Runs on an empty store and without refreshView(), so the controls have to be complete once
    // the screen is built.
    void buttons()
    {
        TempInventory home;
        StoreFixture store;
        LineChartViewController screen;
        QCOMPARE(screen.menuButton()->toolTip(), "Show chart types & settings menu");
        QCOMPARE(screen.tagMenuBtn()->toolTip(), "Tag filtering");
        QVERIFY(!screen.tagMenuBtn()->icon().isNull());
        QCOMPARE(screen.timeScaleCtl()->segmentCount(), 4);
    }
};

// Creates the application object that the widgets need before the tests run.
QTEST_MAIN(TestLineChart)
#include "tst_linechart.moc"
