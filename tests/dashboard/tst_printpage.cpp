/*
 * Tests the printable chart page of an inventory: what it draws, what its setters show, and what
 * printing, cancelling and closing leave behind. The tests that build a page first make a
 * temporary home and a store, because the page takes its data when it is constructed; a snapshot
 * added later counts only after a refetch. The print tests script the dialog's answer before they
 * call the print handler. They share one PrintSettings object, whose orientation outlives a test.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "dashboard/PrintPageChartView.h"
#include "dashboard/QNPrintViewController.h"
#include "dashboard/StackedBarsItem.h"
#include "dashboard/core/LineChartSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "ui/common/PrintSettings.h"

#include <QCategoryAxis>
#include <QLabel>
#include <QLineSeries>
#include <QPdfDocument>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Plot = LineChartHostView::Plot;

namespace {

// Three months of 2024: the net values 1000, 1200 and 900, and a goal of 50,000 to show.
struct Inventory {
    // Declared before store, so it is constructed first and destroyed last; the store never exists
    // without it.
    TempInventory home;
    StoreFixture store;

    // The months go in from March back to January, while the chart is expected to run from January
    // on, so the tests do not rely on the order of insertion. The goal settings are stored here
    // because they must be in place before a page is built. With goalType 1 the goal is read from
    // goalAmount.
    Inventory()
    {
        store.item("D", "Drill");
        store.snapshot(2024, 3, {{"D", 900}});
        store.snapshot(2024, 2, {{"D", 1200}});
        store.snapshot(2024, 1, {{"D", 1000}});
        QNData::shared()->sortQNArray(store.model().qnLogArray);
        UserDefaults::setValue(LineChartSettings::showGoal, true);
        UserDefaults::setValue(LineChartSettings::goalType, 1);
        UserDefaults::setValue(LineChartSettings::goalAmount, 50000.0);
    }
};

// Takes the y values in point order and drops the x values, so one comparison covers the number of
// points, their order and their heights.
QList<double> ys(const QLineSeries* series)
{
    QList<double> result;
    for (const QPointF& point : series->points())
        result << point.y();
    return result;
}

} // namespace

class TestPrintPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. Expected texts such as $50,000 depend on the
    // default locale, so it is fixed instead of being taken from the machine.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void drawsTheChart()
    {
        Inventory inventory;
        QNPrintViewController page;
        page.resize(1000, 900);
        PrintPageChartView* chart = page.hostView();
        QCOMPARE(ys(chart->series(Plot::QNTOTAL)), (QList<double>{1000, 1200, 900}));
        QVERIFY(chart->series(Plot::QNTOTAL)->isVisible());
        // The series that this chart does not use still exist and can be asked for; they are only
        // hidden.
        QVERIFY(!chart->series(Plot::ASSETS)->isVisible());
        QVERIFY(!chart->series(Plot::LIABILITIES)->isVisible());
        QVERIFY(!chart->stackedBars()->isVisible());

        const QLineSeries* goal = chart->goalLine();
        // The goal has a point for each of the three months, which makes it a level line across
        // the chart.
        QCOMPARE(ys(goal), (QList<double>{50000, 50000, 50000}));
        QVERIFY(goal->isVisible());
        QCOMPARE(goal->pen().widthF(), 1.5);
        // Qt counts dash lengths in pen widths, so 5 / 1.5 at a width of 1.5 gives dashes and gaps
        // of 5. Changing the width alone would stretch the dashes too.
        QCOMPARE(goal->pen().dashPattern(), (QList<qreal>{5 / 1.5, 5 / 1.5}));
        QCOMPARE(goal->color(), QColor::fromRgbF(1.0f, 0.645f, 0.082f, 1.0f));
        QVERIFY(!goal->pointsVisible());

        QCOMPARE(chart->titleText(), "Inventory Value History");
        QCOMPARE(chart->titlePosition().y(), 270.0);
        QCOMPARE(chart->chart()->margins(), QMargins(0, 250, 20, 100));
        // The values reach only 1,200; it is the goal that carries the labels up this far.
        QCOMPARE(LineChartHostView::labelTexts(chart->valueAxis()).last(), "$50,000");
        QVERIFY(!chart->series(Plot::QNTOTAL)->pointsVisible()); // symbols start off
        QCOMPARE(chart->series(Plot::QNTOTAL)->pen().widthF(), 3.0);
    }

    // A page builds its points once. After a new snapshot refreshView() leaves the line at 3
    // points, and only qnDataReFetchedHandler() brings the fourth month in.
    void refreshOnlyRestylesAfterTheFirstBuild()
    {
        Inventory inventory;
        QNPrintViewController page;
        inventory.store.snapshot(2024, 4, {{"D", 5}});
        QNData::shared()->sortQNArray(inventory.store.model().qnLogArray);
        page.refreshView();
        QCOMPARE(page.hostView()->series(Plot::QNTOTAL)->count(), 3);
        page.qnDataReFetchedHandler();
        QCOMPARE(page.hostView()->series(Plot::QNTOTAL)->count(), 4);
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(page.model().changesQNArray.size(), 4); // it observes nothing
    }

    void emptyInventoryLeavesTheAxesUnlabelled()
    {
        TempInventory home;
        StoreFixture store;
        QNPrintViewController page;
        QVERIFY(page.model().dataArray.isEmpty());
        QVERIFY(LineChartHostView::labelTexts(page.hostView()->valueAxis()).isEmpty());
        QVERIFY(LineChartHostView::labelTexts(page.hostView()->timeAxis()).isEmpty());
    }

    void setters()
    {
        TempInventory home;
        StoreFixture store;
        QNPrintViewController page;
        // The fifth argument, the percentage, is shown nowhere. The loop further down searches
        // every label of the page for its digits, without the sign, so that brackets instead of a
        // minus would not hide it.
        page.setQN("$900", "MAR", "2024", "($300)", "-33.33%", "$1,000", "$100");
        const QList<std::pair<const char*, QString>> expected{
            {"qnCtl", "$900"},         {"monthCtl", "MAR"},     {"yearCtl", "2024"},
            {"qnChangeCtl", "($300)"}, {"assetsCtl", "$1,000"}, {"liabilitiesCtl", "$100"}};
        for (const auto& [name, text] : expected)
            QCOMPARE(page.field(name)->text(), text);
        for (const QLabel* label : page.findChildren<QLabel*>())
            QVERIFY(!label->text().contains("33.33"));

        // isVisible() is true only when the parents are shown as well, so the page must be shown
        // before the goal fields can be checked. They stay hidden until setGoalDiff() gives them a
        // text.
        page.show();
        QVERIFY(!page.findChild<QLabel*>("goalLblCtl")->isVisible());
        QVERIFY(!page.field("goalCtl")->isVisible());
        page.setGoalDiff("$49,100");
        QVERIFY(page.findChild<QLabel*>("goalLblCtl")->isVisible());
        QVERIFY(page.field("goalCtl")->isVisible());
        QCOMPARE(page.field("goalCtl")->text(), "$49,100");
        page.setYearStartDiff("($100)");
        page.setYoYDiff("$50");
        QCOMPARE(page.field("changeYCtl")->text(), "($100)");
        QCOMPARE(page.field("changeYoYCtl")->text(), "$50");

        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        page.setPieChartImage(red, red);
        for (const char* name : {"pieChartQNImageView", "lineChartImageView"})
            QVERIFY(!page.findChild<QLabel*>(name)->pixmap().isNull());
    }

    void printButton()
    {
        TempInventory home;
        StoreFixture store;
        QNPrintViewController page;
        page.resize(800, 700);
        page.show();
        const QToolButton* button = page.lockButton();
        QCOMPARE(button->size(), QSize(23, 23));
        // The button is 23 wide and starts 43 from the right edge, which leaves a gap of 20: on a
        // page 800 wide it spans 757 to 780.
        QCOMPARE(button->pos(), QPoint(page.width() - 43, 14));
        QCOMPARE(button->toolTip(), "Print now");
        QCOMPARE(button->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
        QVERIFY(!button->icon().isNull());
    }

    void printKeepsTheOrientation_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::newRow("portrait") << QPageLayout::Portrait;
        QTest::newRow("landscape") << QPageLayout::Landscape;
    }
    void printKeepsTheOrientation()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        Inventory inventory;
        QNPrintViewController page;
        page.resize(1000, 900);
        // Stored in the shared settings before the print, so that the check at the end can tell
        // whether the handler overwrote it.
        PrintSettings::shared().setPageOrientation(orientation);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
        ScriptedDialogs dialogs;
        // The answer has to be ready before the handler runs. The output goes to a file in the
        // temporary folder, which is deleted when folder goes out of scope.
        dialogs.answerPrint(pdf);
        QVERIFY(page.printBtnHandler());

        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        const QPageLayout layout = PrintSettings::shared().pageLayout();
        QCOMPARE(layout.orientation(), orientation);
        // Left, top, right and bottom, in points.
        QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(0, 50, 20, 30));
    }

    void cancelledPrintLeavesThePage()
    {
        Inventory inventory;
        QNPrintViewController page;
        page.resize(1000, 900);
        // The landscape row of the print test leaves the shared settings in landscape, so the
        // orientation is set again here and not assumed.
        PrintSettings::shared().setPageOrientation(QPageLayout::Portrait);
        ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::Cancel);
        QVERIFY(!page.printBtnHandler());
        QCOMPARE(page.model().dataArray.size(), 3);
        QCOMPARE(page.size(), QSize(1000, 900));
        QCOMPARE(PrintSettings::shared().pageLayout().orientation(), QPageLayout::Portrait);
        QCOMPARE(PrintSettings::shared().pageLayout().margins(QPageLayout::Point),
                 QMarginsF(0, 50, 20, 30));
    }

    void closePosts()
    {
        TempInventory home;
        StoreFixture store;
        QNPrintViewController page;
        // Declared before observer, so the counter that the callback holds by reference outlives
        // it.
        int posted = 0;
        QObject observer;
        NotificationCenter::defaultCenter()->observe(NotificationNames::qnPrintClose, &observer,
                                                     [&posted](const auto&) { ++posted; });
        page.closePressed();
        QCOMPARE(posted, 1);
    }

    void printViewOfAView()
    {
        QWidget view;
        view.resize(120, 80);
        const auto label = QNPrintViewController::getPrintViewForLayerBackedView(&view);
        QVERIFY(label);
        QCOMPARE(label->geometry(), QRect(0, 0, 120, 80));
        // A pixmap counts device pixels, the geometry logical ones: at a ratio of 2 the view of
        // 120 by 80 needs 240 by 160.
        QCOMPARE(label->pixmap().size(), QSize(120, 80) * view.devicePixelRatio());

        QWidget empty;
        empty.resize(0, 0);
        // Must come before the call that causes the warning. Qt Test also fails when an announced
        // message does not arrive, so this line checks the warning as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, "Failed to create context.");
        QVERIFY(!QNPrintViewController::getPrintViewForLayerBackedView(&empty));
    }
};

// The class is declared in this source file, so its moc output has to be included below.
QTEST_MAIN(TestPrintPage)
#include "tst_printpage.moc"
