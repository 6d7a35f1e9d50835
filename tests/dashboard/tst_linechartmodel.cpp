/*
 * Checks the chart's calculations without any window: which values, titles, labels and ranges come
 * from a set of snapshots and settings. LineChartModel tests write settings, call
 * loadChartTypeSettings() and then rebuild(), which fills dataArray from the shared store;
 * lineChartSettingsChanged() later does both steps for a changed setting. The ChartAxes functions
 * work on a plain list of points, so their tests use months() and need no store. Settings and the
 * chosen tags are shared between tests and are cleared by init().
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/core/LineChartModel.h"
#include "dashboard/core/LineChartSettings.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "util/QNCurrencyFormatter.h"

#include <QTest>

using Plot = LineChartModel::Plot;
using Field = LineChartModel::Field;
// Makes the enum usable as a column type in annotations_data(). The macro has to stand outside any
// namespace, hence its place above the anonymous one.
Q_DECLARE_METATYPE(LineChartModel::Plot)

namespace {

// Two snapshots a year's end apart. Drill is in the garage collection and tagged Tools; Saw is
// tagged Garage and lies in the shed; the empty collection has no items.
struct Inventory {
    TempInventory home;
    StoreFixture store;

    Inventory()
    {
        auto garage = store.add(&QNP_Model::tags, "TG", "Garage");
        auto tools = store.add(&QNP_Model::tags, "TT", "Tools");
        store.add(&QNP_Model::collections, "CG", "Garage collection");
        store.add(&QNP_Model::collections, "CE", "Empty collection");
        store.add(&QNP_Model::locationsArray, "LS", "Shed");
        auto drill = store.item("D", "Drill");
        drill->collectionID = "CG";
        drill->tags->append("TT");
        auto saw = store.item("S", "Saw");
        saw->locationID = "LS";
        saw->tags->append("TG");
        // The later month goes in first, so the tests rely on the sort below for their order. Net
        // values are 200 + 40 = 240 for December and 300 + 50 - 20 = 330 for January.
        store.snapshot(2021, 1, {{"D", 300}, {"S", 50}}, {{"D", 20}});
        store.snapshot(2020, 12, {{"D", 200}, {"S", 40}});
        QNData::shared()->sortQNArray(store.model().qnLogArray);
    }
};

// Writes the chart type and, for a mode that needs one, the id of the chosen item, collection or
// location. A null id leaves the stored id alone, while an empty but non-null string would be
// written.
void setSettings(int mode, const QString& id = {})
{
    UserDefaults::setValue(LineChartSettings::chartType, mode);
    const QLatin1String key = mode == 1   ? LineChartSettings::assetCategory
                              : mode == 3 ? LineChartSettings::collection
                                          : LineChartSettings::location;
    if (!id.isNull())
        UserDefaults::setValue(key, id);
}

// A point for which the model has no value shows up as -1, which keeps it apart from a real 0 in
// the expected lists.
QList<double> values(const LineChartModel& chart, Plot plot)
{
    QList<double> result;
    for (qsizetype i = 0; i < chart.dataArray.size(); ++i)
        result << chart.pointValue(plot, Field::Y, i).value_or(-1);
    return result;
}

// Makes consecutive months from January of firstYear on: with the default year, i = 12 gives
// January 2021. Only the date and the net value are set; a test that needs assets or liabilities
// fills them in.
QList<QNChartLog> months(int count, int firstYear = 2020, double value = 100)
{
    QList<QNChartLog> points;
    for (int i = 0; i < count; ++i) {
        QNChartLog point;
        point.year = firstYear + i / 12;
        point.month = i % 12 + 1;
        point.qn = value;
        points << point;
    }
    return points;
}

} // namespace

class TestLineChartModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. The tag selection lives in the shared QNData object
    // and not in the settings, so it needs its own reset.
    void init()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        for (QLatin1String key : {LineChartSettings::chartType, LineChartSettings::assetCategory,
                                  LineChartSettings::collection, LineChartSettings::location,
                                  LineChartSettings::stacked, LineChartSettings::tagFilter,
                                  LineChartSettings::dateRange})
            UserDefaults::removeObjectForKey(key);
        QNData::shared()->selectedTagIDs.clear();
    }

    void monthIndex()
    {
        // The index is year * 12 + month, here 2021 * 12 + 3 = 24255. Neighbouring months differ
        // by 1 even across a year's end, so it serves directly as the x coordinate.
        QCOMPARE(ChartAxes::monthIndex(2021, 3), 24255);
        QCOMPARE(ChartAxes::monthIndex(2021, 1) - ChartAxes::monthIndex(2020, 12), 1);
    }

    // The rows fix how missing data shows: an unknown item gives no values at all, while an empty
    // or unknown collection or location gives a 0 for each snapshot. The collection's January
    // value is 300, the drill's asset value without its liability of 20.
    void seriesPerMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<double>>("expected");
        QTest::addColumn<QString>("title");
        QTest::newRow("whole inventory, net")
            << 0 << QString() << QList<double>{240, 330} << "Inventory value history";
        QTest::newRow("one item") << 1 << "D" << QList<double>{200, 300}
                                  << "Item value history- Drill";
        QTest::newRow("unknown item") << 1 << "GONE" << QList<double>{} << "Item value history- ";
        QTest::newRow("collection") << 3 << "CG" << QList<double>{200, 300}
                                    << "Collection value history - Garage collection";
        QTest::newRow("collection without items")
            << 3 << "CE" << QList<double>{0, 0} << "Collection value history - Empty collection";
        QTest::newRow("stale collection")
            << 3 << "GONE" << QList<double>{0, 0} << "Collection value history - ";
        QTest::newRow("location") << 4 << "LS" << QList<double>{40, 50}
                                  << "Location value history - Shed";
        QTest::newRow("stale location")
            << 4 << "GONE" << QList<double>{0, 0} << "Location value history - ";
        QTest::newRow("empty tag filter")
            << 2 << QString() << QList<double>{0, 0} << "Tags history: ()";
    }
    void seriesPerMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, id);
        QFETCH(QList<double>, expected);
        QFETCH(QString, title);
        Inventory inventory;
        setSettings(mode, id);
        LineChartModel chart;
        chart.loadChartTypeSettings();
        QVERIFY(chart.rebuild());
        // A single item is drawn by the asset plot, the other modes in this table by the total
        // plot.
        const Plot plot = mode == 1 ? Plot::ASSETS : Plot::QNTOTAL;
        QCOMPARE(values(chart, plot), expected);
        QCOMPARE(chart.title, title);
        QVERIFY(chart.isPlotShown(plot));
    }

    void tagTitles()
    {
        Inventory inventory;
        // The selection is set both in QNData and in the settings, so the two agree when the model
        // loads them.
        QNData::shared()->selectedTagIDs = {"TG", "TT"};
        UserDefaults::setValue(LineChartSettings::tagFilter, QStringList{"TG", "TT"});
        setSettings(2);
        LineChartModel chart;
        chart.loadChartTypeSettings();
        QVERIFY(chart.rebuild());
        QCOMPARE(chart.title, "Tags history: (Garage,Tools)");
        // January is 300 + 50 = 350, not the 330 of the whole inventory, because the tagged items'
        // liabilities are not taken off.
        QCOMPARE(values(chart, Plot::QNTOTAL), (QList<double>{240, 350}));

        // Garage was added first, so its name is the one that grows. The limit of 40 counts the
        // opening bracket: 1 + 39 characters remain, then the text is closed with the dots and a
        // bracket, and Tools no longer appears.
        inventory.store.model().tags->first()->name = QString(50, u'x');
        QCOMPARE(chart.getTagListString(40), QString("(") + QString(39, u'x') + " ...)");
    }

    // After a settings change the item and tag titles are worded differently from those of
    // rebuild(), such as "Inventory item history - Drill" against "Item value history- Drill".
    // Both wordings are expected.
    void titlesAfterSettingsChange_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::newRow("item") << 1 << "D"
                              << "Inventory item history - Drill";
        QTest::newRow("tags, none chosen") << 2 << QString() << "Tags value history: ()";
        QTest::newRow("whole") << 0 << QString() << "Inventory value history";
        QTest::newRow("location") << 4 << "LS"
                                  << "Location value history - Shed";
    }
    void titlesAfterSettingsChange()
    {
        QFETCH(int, mode);
        QFETCH(QString, id);
        QFETCH(QString, title);
        Inventory inventory;
        LineChartModel chart;
        chart.loadChartTypeSettings();
        // The first build runs in the default mode, so the titles checked below can only come from
        // lineChartSettingsChanged().
        chart.rebuild();
        setSettings(mode, id);
        chart.lineChartSettingsChanged();
        QCOMPARE(chart.title, title);
        QCOMPARE(chart.chartDisplayType, mode);
    }

    void unknownModeKeepsSeries()
    {
        Inventory inventory;
        LineChartModel chart;
        chart.loadChartTypeSettings();
        chart.rebuild();
        // A mode the model doesn't know leaves the title and the two points of the earlier build
        // in place, but no plot is shown and no value is handed out, so the old data stays
        // undrawn.
        setSettings(7);
        chart.lineChartSettingsChanged();
        QCOMPARE(chart.title, "Inventory value history");
        QCOMPARE(chart.dataArray.size(), 2);
        QVERIFY(!chart.isPlotShown(Plot::QNTOTAL));
        QVERIFY(!chart.isPlotShown(Plot::ASSETS));
        QVERIFY(!chart.pointValue(Plot::QNTOTAL, Field::Y, 0));
    }

    void noSnapshot()
    {
        TempInventory home;
        StoreFixture store;
        QNData::shared()->sortQNArray(store.model().qnLogArray);
        LineChartModel chart;
        chart.title = "before";
        // Without snapshots rebuild() reports false and leaves the title as it was. A settings
        // change still sets the new mode's title, even though there are no points to draw.
        QVERIFY(!chart.rebuild());
        QCOMPARE(chart.title, "before");
        QVERIFY(chart.timeLabels().isEmpty());
        QVERIFY(chart.valueAxis().labels.isEmpty());
        setSettings(2);
        chart.lineChartSettingsChanged();
        QCOMPARE(chart.title, "Tags value history: ()");
        QVERIFY(chart.dataArray.isEmpty());
    }

    void pointValues()
    {
        Inventory inventory;
        UserDefaults::setValue(LineChartSettings::stacked, true);
        LineChartModel chart;
        chart.loadChartTypeSettings();
        chart.rebuild();
        QCOMPARE(values(chart, Plot::QNSTACKED_ASSETS), (QList<double>{240, 350}));
        // Liabilities are negated for the bars below zero: December has none, January's 20 becomes
        // -20.
        QCOMPARE(values(chart, Plot::QNSTACKED_LIAB), (QList<double>{0, -20}));
        QCOMPARE(chart.pointValue(Plot::QNTOTAL, Field::X, 1), 24253.0);
        // In the whole-inventory mode the plain asset plot yields 0 for each point, not an absent
        // value, which values() would have turned into -1.
        QCOMPARE(values(chart, Plot::ASSETS), (QList<double>{0, 0}));
        QVERIFY(chart.isPlotShown(Plot::QNSTACKED_LIAB));

        // Once one item is shown, the total and stacked plots give no value, even though the
        // stacked setting is still true.
        setSettings(1, "D");
        chart.lineChartSettingsChanged();
        QVERIFY(!chart.pointValue(Plot::QNTOTAL, Field::Y, 0));
        QVERIFY(!chart.pointValue(Plot::QNSTACKED_ASSETS, Field::Y, 0));
        QVERIFY(!chart.isPlotShown(Plot::QNSTACKED_ASSETS));
        QCOMPARE(values(chart, Plot::LIABILITIES), (QList<double>{0, 0}));
        // The value axis follows the item's values although stacking is still on.
        QCOMPARE(chart.valueAxis().range.length, 1.2 * (300 + 10));
    }

    // The label count thins out as points are added: up to 16 each point has one, at 17 every
    // second one does, and at 32 only the Januaries remain. A January shows its year in place of
    // the month.
    void timeLabels_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("16: every point")
            << 16 << QStringList{"2020", "Feb", "Mar", "Apr", "May",  "Jun", "Jul", "Aug",
                                 "Sep",  "Oct", "Nov", "Dec", "2021", "Feb", "Mar", "Apr"};
        QTest::newRow("17: even positions")
            << 17 << QStringList{"2020", "Mar", "May", "Jul", "Sep", "Nov", "2021", "Mar", "May"};
        QTest::newRow("32: years only") << 32 << QStringList{"2020", "2021", "2022"};
    }
    void timeLabels()
    {
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        const auto labels = ChartAxes::timeLabels(months(count));
        QStringList texts;
        for (const auto& label : labels)
            texts << label.text;
        QCOMPARE(texts, expected);
        QCOMPARE(labels.first().position, double(ChartAxes::monthIndex(2020, 1)));
    }

    void valueAxis()
    {
        // With values of 0 and 12345 the labels are the multiples of 4000 up to 12000, without one
        // at 0. The step is a tenth of the interval and leaves room below zero: the range starts
        // at 1.2 * -400 = -480 and is 1.2 * (12345 + 400) = 15294 long.
        auto points = months(2, 2020, 0);
        points[1].qn = 12345;
        const auto axis = ChartAxes::valueAxis(points, false);
        QCOMPARE(axis.interval, 4000);
        QCOMPARE(axis.step, 400);
        QStringList texts;
        for (const auto& label : axis.labels)
            texts << label.text;
        QCOMPARE(texts, (QStringList{"$4,000", "$8,000", "$12,000"}));
        QCOMPARE(axis.range.location, -480);
        QCOMPARE(axis.range.length, 1.2 * 12745);

        // If all values are 0 there is nothing to scale by, so the axis has neither labels nor a
        // range; a caller has to look at hasRange before using it.
        QVERIFY(ChartAxes::valueAxis(months(3, 2020, 0), false).labels.isEmpty());
        QVERIFY(!ChartAxes::valueAxis(months(3, 2020, 0), false).hasRange);

        // Labels run outwards from zero, so for negative values the first is -1000 and the last
        // -5000. The lower end is widened by a fifth, to -6000, and amounts below zero are written
        // in brackets.
        auto negative = months(2, 2020, -100);
        negative[1].qn = -5000;
        const auto below = ChartAxes::valueAxis(negative, false);
        QCOMPARE(below.labels.last().position, -5000);
        QCOMPARE(below.labels.last().text, "($5,000)");
        QCOMPARE(below.labels.first().position, -1000);
        QCOMPARE(below.range.location, 1.2 * -5000);
    }

    void window()
    {
        // ThisYear depends on the current date, so the clock is held in January, where that window
        // is one month long.
        FakeClock clock(QDateTime(QDate(2025, 1, 15), QTime(12, 0)));
        const auto points = months(12);
        const double last = double(ChartAxes::monthIndex(points.last()));
        const double first = double(ChartAxes::monthIndex(points.first()));

        const auto january = ChartAxes::timeWindow(points, ChartAxes::ThisYear, 1);
        QCOMPARE(january.start, last - 1);
        QCOMPARE(january.visible, ChartAxes::Range({last - 1, 1}).expanded(1.03));

        // The window may begin before the data: the last point is month 24252, so sixty months
        // start at 24192, although the first point is 24241. The global range stays with the data.
        const auto sixty = ChartAxes::timeWindow(points, ChartAxes::SixtyMonths, 1);
        QCOMPARE(sixty.start, last - 60);
        QCOMPARE(sixty.visible, ChartAxes::Range({last - 60, 60}).expanded(1.03));
        QCOMPARE(sixty.global, ChartAxes::Range({first, 11}).expanded(1.03));

        const auto whole = ChartAxes::timeWindow(points, ChartAxes::WholeRange, 1);
        QCOMPARE(whole.visible, whole.global);
        QVERIFY(whole.canPan);

        // One point has no span, so it gets a month centred on it, without the 3 percent margin,
        // and there is nothing to pan to.
        const auto one = ChartAxes::timeWindow(months(1), ChartAxes::WholeRange, 1);
        QCOMPARE(one.visible, ChartAxes::Range({first - 0.5, 1}));
        QCOMPARE(one.global, one.visible);
        QVERIFY(!one.canPan);

        // The model finds its window in two steps: setTimeScale() keeps and stores the choice,
        // updateWindow() then works out the start from dataArray.
        LineChartModel chart;
        chart.dataArray = points;
        chart.setTimeScale(ChartAxes::ThisYear);
        chart.updateWindow();
        QCOMPARE(chart.xStartLocation, last - 1);
        QCOMPARE(UserDefaults::integerForKey(LineChartSettings::dateRange), 3);
    }

    // Two years of months, twelve shown, over a view 600 points wide.
    void pan_data()
    {
        QTest::addColumn<double>("months"); // the drag, in months to the right
        QTest::addColumn<double>("start");  // months after the first point
        // The view's 600 points cover the whole global range, 23 months widened by 3 percent, so a
        // month is about 25.3 points wide. The undragged start is 23 - 12 = 11 months after the
        // first point.
        const double perMonth = 600 / (23 * 1.03);
        QTest::newRow("no drag") << 0.0 << 11.0;
        QTest::newRow("three months back") << 3.0 << 8.0;
        // The start is held at the ends of the data with one view point to spare. Thirty months
        // back stops about 0.04 months before the first point, and five months forward stops as
        // far past 11.
        QTest::newRow("below the first") << 30.0 << -1 / perMonth;
        QTest::newRow("past the end") << -5.0 << 11 + 1 / perMonth;
    }
    void pan()
    {
        QFETCH(double, months);
        QFETCH(double, start);
        LineChartModel chart;
        // The fetched column is also called months and hides the helper function, so the call
        // needs the leading colons.
        chart.dataArray = ::months(24);
        chart.setTimeScale(ChartAxes::TwelveMonths);
        chart.updateWindow();
        const double first = double(ChartAxes::monthIndex(chart.dataArray.first()));
        const double perMonth = 600 / chart.timeWindow().global.length;
        const auto visible = chart.pan(months * perMonth, 600);
        QVERIFY(visible);
        QCOMPARE(chart.xStartLocation, first + start);
        QCOMPARE(*visible, ChartAxes::Range({first + start, 12}).expanded(1.03));
    }
    // With no point or just one, pan() returns nothing and leaves the start where it was, so a
    // caller must test the result before moving the axis.
    void panWithoutPoints()
    {
        LineChartModel chart;
        chart.xStartLocation = 7;
        QVERIFY(!chart.pan(40, 600));
        QCOMPARE(chart.xStartLocation, 7.0);
        chart.dataArray = months(1);
        QVERIFY(!chart.pan(40, 600));
    }

    void annotations_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<Plot>("plot");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QColor>("color");
        const QColor blue = QColor::fromRgbF(0.28f, 0.66f, 0.99f);
        const QColor green = QColor::fromRgbF(0.35f, 0.75f, 0.20f);
        const QColor red = QColor::fromRgbF(1.0f, 0.15f, 0.32f);
        const QColor white(Qt::white);
        // The third point has assets 100, liabilities 30 and net 70, so the amount tells which
        // field was read. An item's asset plot reads the net 70, where the collection mode reads
        // 100. A plot that doesn't fit the mode gives 0 in white, but a bar of another plot falls
        // back to the assets in blue.
        QTest::newRow("total") << 0 << false << Plot::QNTOTAL << 70.0 << blue;
        QTest::newRow("assets") << 3 << false << Plot::ASSETS << 100.0 << green;
        QTest::newRow("liabilities") << 4 << false << Plot::LIABILITIES << 30.0 << red;
        QTest::newRow("item") << 1 << false << Plot::ASSETS << 70.0 << green;
        QTest::newRow("item's total") << 1 << false << Plot::QNTOTAL << 0.0 << white;
        QTest::newRow("unknown mode") << 7 << false << Plot::QNTOTAL << 0.0 << white;
        QTest::newRow("stacked plot") << 0 << false << Plot::QNSTACKED_ASSETS << 0.0 << white;
        QTest::newRow("asset bar") << 0 << true << Plot::QNSTACKED_ASSETS << 100.0 << green;
        QTest::newRow("liability bar") << 0 << true << Plot::QNSTACKED_LIAB << 30.0 << red;
        QTest::newRow("other bar") << 0 << true << Plot::QNTOTAL << 100.0 << blue;
    }
    void annotations()
    {
        QFETCH(int, mode);
        QFETCH(bool, bar);
        QFETCH(Plot, plot);
        QFETCH(double, amount);
        QFETCH(QColor, color);
        LineChartModel chart;
        chart.chartDisplayType = mode;
        chart.dataArray = months(3, 2021);
        chart.dataArray[2].assets = 100;
        chart.dataArray[2].liabilities = 30;
        chart.dataArray[2].qn = 70;
        // Index 2 is March 2021, the point whose amounts were set; the date is filled in even
        // where the amount is 0 and the colour white.
        const auto shown = bar ? chart.barAnnotation(plot, 2) : chart.symbolAnnotation(plot, 2);
        QCOMPARE(shown.amount, amount);
        QCOMPARE(shown.color, color);
        QCOMPARE(shown.year, 2021);
        QCOMPARE(shown.month, 3);
    }

    void amountTextEndsInOneBlank()
    {
        const QString text = LineChartModel::amountText(1234.5);
        QVERIFY(text.endsWith(QLatin1Char(' ')));
        QVERIFY(!text.endsWith(QStringLiteral("  ")));
        // Without its last character the text has to equal the shared formatter's result, so the
        // chart writes amounts as the formatter does.
        QCOMPARE(text.chopped(1), QNCurrencyFormatter::currencyFormattedString(1234.5, false));
    }

    void snapshotOfAMonth()
    {
        Inventory inventory;
        // The lookup is static and reads the snapshots of the shared store, so no chart has to be
        // built. A month without a snapshot gives an empty result, which has to be checked before
        // use.
        const auto january = LineChartModel::getSelectedQNLogItemFromYear(2021, 1);
        QVERIFY(january);
        QCOMPARE(january->month.value_or(0), 1.0);
        QCOMPARE(LineChartModel::getSelectedQNLogItemFromYear(2020, 12)->year.value_or(0), 2020.0);
        QVERIFY(!LineChartModel::getSelectedQNLogItemFromYear(2021, 2));
    }

    void symbolSize_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("expected");
        // The pairs sit on both sides of each limit: size 9 up to 30 points, 5 up to 60, 3 up to
        // 190 and none beyond. No points also give 0.
        for (auto [count, size] :
             {std::pair{1, 9}, {30, 9}, {31, 5}, {60, 5}, {61, 3}, {190, 3}, {191, 0}, {0, 0}})
            QTest::addRow("%d points", count) << count << true << size;
        QTest::newRow("symbols off") << 10 << false << 0;
    }
    void symbolSize()
    {
        QFETCH(int, count);
        QFETCH(bool, show);
        QFETCH(int, expected);
        QCOMPARE(ChartAxes::symbolSize(count, ChartAxes::WholeRange, 5, show), expected);
        // Capped at the window's months.
        if (count > 12 && show)
            QCOMPARE(ChartAxes::symbolSize(count, ChartAxes::TwelveMonths, 5, show), 9);
    }
};

// The model and axis code needs no display, so a plain core application is enough to run these
// tests.
QTEST_GUILESS_MAIN(TestLineChartModel)
#include "tst_linechartmodel.moc"
