/*
 * Tests the data side of the print page without widgets: month-to-month changes, titles, points,
 * axis ranges and labels, symbol sizes and stored settings. The usual path is the one in built():
 * settings go into UserDefaults, loadSettings() copies them into the model, and rebuild() turns
 * the log in the store into logArray, changesQNArray, dataArray and the title. Extents and labels
 * are worked out on request from the members, which is why some tests set those directly. The
 * stored settings are shared by all tests, so the page's keys are removed before each one.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/core/LineChartSettings.h"
#include "dashboard/core/PrintPageModel.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"

#include <QTest>

using Plot = PrintPageModel::Plot;
using Field = PrintPageModel::Field;
using Changes = PrintPageModel::ChangesItem;

namespace {

// Every key that a test here stores must be in this list, because init() removes just these. A key
// left out would carry its value into the tests that follow.
constexpr QLatin1String pageKeys[] = {
    LineChartSettings::chartType,         LineChartSettings::assetCategory,
    LineChartSettings::liabilityCategory, LineChartSettings::displayChanges,
    LineChartSettings::displayPercent,    LineChartSettings::showGoal,
    LineChartSettings::goalType,          LineChartSettings::goalAmount,
    LineChartSettings::goalAgeAmount,     LineChartSettings::lineWidth,
    LineChartSettings::showArea};

// Three months of 2024: the net values 1000, 1200 and 900. Drill is an asset in each; the loan
// a liability in each.
struct Inventory {
    TempInventory home;
    StoreFixture store;

    Inventory()
    {
        store.item("D", "Drill");
        store.liability("L", "Loan");
        // The loan of 100 is in each month, so the net value is the asset less 100: 1100, 1300 and
        // 1000 become 1000, 1200 and 900.
        store.snapshot(2024, 3, {{"D", 1000}}, {{"L", 100}});
        store.snapshot(2024, 2, {{"D", 1300}}, {{"L", 100}});
        store.snapshot(2024, 1, {{"D", 1100}}, {{"L", 100}});
        QNData::shared()->sortQNArray(store.model().qnLogArray);
    }
};

// Stores the chart type and the two IDs before loadSettings() reads them, and rebuilds last, since
// the rebuild works with the loaded settings. Other settings, such as the goal, must be stored by
// the test before it calls this. Both IDs are written on each call, so a test of an absent ID
// cannot use it.
PrintPageModel built(int chartType, const QString& assetID = QStringLiteral("D"),
                     const QString& liabilityID = QStringLiteral("L"))
{
    UserDefaults::setValue(LineChartSettings::chartType, chartType);
    UserDefaults::setValue(LineChartSettings::assetCategory, assetID);
    UserDefaults::setValue(LineChartSettings::liabilityCategory, liabilityID);
    PrintPageModel page;
    page.loadSettings();
    page.rebuild();
    return page;
}

// Asks for one y value per entry of dataArray. Where the plot has no value the result is -1, which
// keeps a missing point apart from a point at 0.
QList<double> values(const PrintPageModel& page, Plot plot)
{
    QList<double> result;
    for (qsizetype i = 0; i < page.dataArray.size(); ++i)
        result << page.pointValue(plot, Field::Y, i).value_or(-1);
    return result;
}

// Makes consecutive months from January 2000. Index 13, for instance, gives 2000 + 13 / 12 = 2001
// and 13 % 12 + 1 = 2, so February 2001.
QList<QNChartLog> points(int count, double value = 100)
{
    QList<QNChartLog> result;
    for (int i = 0; i < count; ++i)
        result.append({2000 + i / 12, i % 12 + 1, value, 0, value});
    return result;
}

QStringList texts(const QList<ChartAxes::Label>& labels)
{
    QStringList result;
    for (const auto& label : labels)
        result << label.text;
    return result;
}

} // namespace

class TestPrintPageModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Removing the keys makes each test and each data row start from the defaults. The locale is
    // fixed because titles and labels are compared as text.
    void init()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        for (QLatin1String key : pageKeys)
            UserDefaults::removeObjectForKey(key);
    }

    void changes()
    {
        QList<QNChartLog> net{{2024, 1, 1000, 0, 1000},
                              {2024, 2, 1200, 0, 1200},
                              {2024, 3, 900, 0, 900},
                              {2024, 4, 0.5, 0, 0.5}};
        // Each entry is compared with the one before it, so the first has nothing to compare with
        // and stays empty. The percentage is taken of the newer value: 200 * 100 / 1200 = 16.67
        // for February and -300 * 100 / 900 = -33.33 for March. April's newer value, 0.5, is below
        // 1, so its percentage is 0 although the value falls by 899.5.
        const auto changes = PrintPageModel::changesOf(net);
        QCOMPARE(changes.size(), 4);
        QCOMPARE(changes.at(0), Changes{});
        QCOMPARE(changes.at(1).valueQN, 200.0);
        QCOMPARE(changes.at(2).valueQN, -300.0);
        QCOMPARE(changes.at(1).valueA, 200.0);
        QCOMPARE(changes.at(1).pQN, 200.0 * 100 / 1200); // of the newer value
        // Compares to two decimals: 16.6667 * 100 rounds to 1667.
        QCOMPARE(qRound(changes.at(1).pQN * 100), 1667);
        QCOMPARE(qRound(changes.at(2).pQN * 100), -3333);
        QCOMPARE(changes.at(3).pQN, 0.0); // a base below 1
        // The liabilities are 0 throughout, and the same rule keeps that from becoming a division
        // by zero.
        QCOMPARE(changes.at(3).pL, 0.0);
        QVERIFY(PrintPageModel::changesOf({}).isEmpty());
    }

    void changesFromTheStore()
    {
        Inventory inventory;
        const PrintPageModel page = built(PrintPageModel::NetValue);
        QCOMPARE(page.logArray.size(), 3);
        QCOMPARE(page.changesQNArray.size(), 3);
        QCOMPARE(page.changesQNArray.at(0), Changes{});
        QCOMPARE(page.changesQNArray.at(1).valueQN, 200.0);
        QCOMPARE(page.changesQNArray.at(2).valueQN, -300.0);
        // The loan is 100 in both months.
        QCOMPARE(page.changesQNArray.at(2).valueL, 0.0);
    }

    void titles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("net value") << 0 << "Inventory Value History";
        QTest::newRow("assets and liabilities") << 1 << "Assets/Liabilities History";
        // The titles of the two item charts end in the selected ID, D or L, and not in Drill or
        // Loan.
        QTest::newRow("asset item") << 2 << "Asset Category History - D";
        QTest::newRow("liability item") << 3 << "Liability Category History - L";
    }
    void titles()
    {
        Inventory inventory;
        QFETCH(int, type);
        QTEST(built(type).title, "title");
    }

    void values_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("goal");
        QTest::addColumn<QList<double>>("total");
        QTest::addColumn<QList<double>>("goalLine");
        QTest::addColumn<QList<double>>("assets");
        QTest::addColumn<QList<double>>("liabilities");
        // A -1 marks a plot without a point, a 0 a point at zero. The net value chart thus still
        // has asset and liability points, all at 0, although those plots are not shown. The goal
        // line belongs to the net value chart alone: the last three rows store a goal too and must
        // not get a line.
        const QList<double> none{-1, -1, -1};
        const QList<double> zeros{0, 0, 0};
        const QList<double> net{1000, 1200, 900};
        QTest::newRow("net value") << 0 << false << net << none << zeros << zeros;
        QTest::newRow("net value, goal")
            << 0 << true << net << QList<double>{5e4, 5e4, 5e4} << zeros << zeros;
        QTest::newRow("assets and liabilities")
            << 1 << true << none << none << QList<double>{1100, 1300, 1000}
            << QList<double>{100, 100, 100};
        QTest::newRow("asset item")
            << 2 << true << none << none << QList<double>{1100, 1300, 1000} << zeros;
        QTest::newRow("liability item")
            << 3 << true << none << none << zeros << QList<double>{100, 100, 100};
    }
    void values()
    {
        Inventory inventory;
        QFETCH(int, type);
        QFETCH(bool, goal);
        UserDefaults::setValue(LineChartSettings::showGoal, goal);
        UserDefaults::setValue(LineChartSettings::goalType, 1);
        UserDefaults::setValue(LineChartSettings::goalAmount, 50000.0);
        const PrintPageModel page = built(type);
        // The leading :: is needed because this test slot has the same name as the helper and
        // hides it.
        QTEST(::values(page, Plot::QNTOTAL), "total");
        QTEST(::values(page, Plot::GOAL), "goalLine");
        QTEST(::values(page, Plot::ASSETS), "assets");
        QTEST(::values(page, Plot::LIABILITIES), "liabilities");
        // X comes from the year and month, through ChartAxes::monthIndex(), and not from the
        // position in the list.
        QCOMPARE(page.pointValue(Plot::ASSETS, Field::X, 0),
                 double(ChartAxes::monthIndex(2024, 1)));
        QCOMPARE(page.isPlotShown(Plot::QNTOTAL), type == 0);
        QCOMPARE(page.isPlotShown(Plot::ASSETS), type == 1 || type == 2);
        QCOMPARE(page.isPlotShown(Plot::LIABILITIES), type == 1 || type == 3);
        // ShowAssets does not mean that the asset plot is shown: for type 2 the plot is shown and
        // the flag is off.
        QCOMPARE(page.ShowAssets, type == 1);
    }

    // With no goalType stored the goal comes from goalAgeAmount, so a goal does exist here, yet
    // displayChanges must drop its line. The net line then holds the changes, 1200 - 1000 = 200
    // and 900 - 1200 = -300, with 0 for the first month.
    void goalOnlyWithoutChanges()
    {
        Inventory inventory;
        UserDefaults::setValue(LineChartSettings::showGoal, true);
        UserDefaults::setValue(LineChartSettings::goalAgeAmount, 50000.0);
        UserDefaults::setValue(LineChartSettings::displayChanges, true);
        const PrintPageModel page = built(PrintPageModel::NetValue);
        QCOMPARE(::values(page, Plot::GOAL), (QList<double>{-1, -1, -1}));
        QCOMPARE(::values(page, Plot::QNTOTAL), (QList<double>{0, 200, -300}));
    }

    void changesAsPoints()
    {
        Inventory inventory;
        UserDefaults::setValue(LineChartSettings::displayChanges, true);
        UserDefaults::setValue(LineChartSettings::displayPercent, true);
        const PrintPageModel page = built(PrintPageModel::NetValue);
        QCOMPARE(page.dataArray.size(), 3);
        QCOMPARE(page.dataArray.at(2).month, 3);
        // With both settings on, the points hold percentages: 200 * 100 / 1200 = 16.67 for the net
        // value of February, and (1000 - 1300) * 100 / 1000 = -30 for the assets of March.
        QCOMPARE(qRound(page.dataArray.at(1).qn * 100), 1667);
        QCOMPARE(qRound(page.dataArray.at(2).assets * 100), -3000);
        QCOMPARE(page.logArray.at(1).qn, 1200.0); // the values themselves stay
    }

    void goalRaisesTheTop()
    {
        Inventory inventory;
        UserDefaults::setValue(LineChartSettings::showGoal, true);
        UserDefaults::setValue(LineChartSettings::goalType, 1);
        UserDefaults::setValue(LineChartSettings::goalAmount, 50000.0);
        PrintPageModel page = built(PrintPageModel::NetValue);
        // A goal above the values sets the top, with 5 percent added: 50,000 * 1.05 = 52,500. In
        // steps of 10,000 the last label that fits below it is $50,000.
        QCOMPARE(page.yExtent().max, 52500.0);
        QCOMPARE(page.valueAxis().interval, 10000.0);
        QCOMPARE(texts(page.valueAxis().labels).last(), "$50,000");
        // The extent is worked out again on each call, so changing the member is enough and no
        // rebuild is needed.
        page.goalAmount = 500; // below the values: no raise
        QCOMPARE(page.yExtent().max, 1200.0);
    }

    void extentOverAssetsAndLiabilities()
    {
        Inventory inventory;
        const PrintPageModel page = built(PrintPageModel::AssetsLiabilities);
        // The range covers both plots and begins at 0, although the smallest value is the loan's
        // 100.
        QCOMPARE(page.yExtent().max, 1300.0);
        QCOMPARE(page.yExtent().min, 0.0);
    }

    void percentLabels()
    {
        PrintPageModel page;
        page.displayChanges = page.displayPercent = true;
        // Filled by hand, so neither the stored settings nor a store takes part.
        page.dataArray = {{2024, 1, 0, 0, 0}, {2024, 2, 0, 0, 16.67}, {2024, 3, 0, 0, -33.33}};
        const QStringList labels = texts(page.valueAxis().labels);
        // The labels first run up from zero and then down from it; zero itself has none. In steps
        // of 10 the upper side goes past 16.67 to 20, while the lower side stops at -30, short of
        // -33.33. Negative numbers stand in brackets, with the percent sign outside.
        QCOMPARE(labels, (QStringList{"10.00%", "20.00%", "(10.00)%", "(20.00)%", "(30.00)%"}));
        page.displayPercent = false;
        QCOMPARE(texts(page.valueAxis().labels).first(), "$10");
    }

    void symbolSizes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        // The counts lie on both sides of each limit: size 9 holds up to 30 points, 5 up to 50 and
        // 3 up to 190. Beyond that, and with no points, the size is 0.
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("30") << 30 << 9;
        QTest::newRow("31") << 31 << 5;
        QTest::newRow("50") << 50 << 5;
        QTest::newRow("51") << 51 << 3;
        QTest::newRow("190") << 190 << 3;
        QTest::newRow("191") << 191 << 0;
    }
    void symbolSizes()
    {
        QFETCH(int, count);
        PrintPageModel page;
        page.dataArray = points(count);
        QCOMPARE(page.symbolSize(), 0); // symbols start off
        page.showPlotSymbols = true;
        QTEST(page.symbolSize(), "size");
    }

    void goalSettings_data()
    {
        // An invalid QVariant stands for a key that is not stored. Type 1 takes the goal from
        // goalAmount; type 2 and an absent type take it from goalAgeAmount. If the chosen amount
        // is absent the goal is 0, even when the other one is stored: the fourth row does not fall
        // back on the 900.
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QVariant>("ageAmount");
        QTest::addColumn<double>("goal");
        QTest::newRow("amount goal") << QVariant(1) << QVariant(700.0) << QVariant(900.0) << 700.0;
        QTest::newRow("age goal") << QVariant(2) << QVariant(700.0) << QVariant(900.0) << 900.0;
        QTest::newRow("no type") << QVariant() << QVariant(700.0) << QVariant(900.0) << 900.0;
        QTest::newRow("amount goal absent") << QVariant(1) << QVariant() << QVariant(900.0) << 0.0;
        QTest::newRow("age goal absent") << QVariant() << QVariant(700.0) << QVariant() << 0.0;
    }
    void goalSettings()
    {
        QFETCH(QVariant, type);
        QFETCH(QVariant, amount);
        QFETCH(QVariant, ageAmount);
        // Skips invalid values, so that the key is really absent and not stored as an empty value.
        // init() has removed it before the row runs.
        const auto store = [](QLatin1String key, const QVariant& value) {
            if (value.isValid())
                UserDefaults::setValue(key, value);
        };
        store(LineChartSettings::goalType, type);
        store(LineChartSettings::goalAmount, amount);
        store(LineChartSettings::goalAgeAmount, ageAmount);
        PrintPageModel page;
        page.loadSettings();
        QTEST(page.goalAmount, "goal");
        QVERIFY(!page.ShowQNGoal); // off while qnShowGoal is absent
        QVERIFY(!page.showPlotSymbols);
        QCOMPARE(page.lineWidth, 3.0);
        QVERIFY(page.showAreaChartSymbols);
    }

    void storedSettings()
    {
        UserDefaults::setValue(LineChartSettings::showGoal, true);
        // A stored width of 1 is loaded as 2.0; for an absent key goalSettings() expects 3.0.
        UserDefaults::setValue(LineChartSettings::lineWidth, 1);
        UserDefaults::setValue(LineChartSettings::showArea, false);
        UserDefaults::setValue(LineChartSettings::displayChanges, true);
        PrintPageModel page;
        page.loadSettings();
        QVERIFY(page.ShowQNGoal);
        QCOMPARE(page.lineWidth, 2.0);
        QVERIFY(!page.showAreaChartSymbols);
        QVERIFY(page.displayChanges);
        QVERIFY(!page.displayPercent);
        QVERIFY(!page.selectedLiabilityCategoryID);
    }

    void unknownTypeChangesNothing()
    {
        Inventory inventory;
        PrintPageModel page = built(PrintPageModel::NetValue);
        // No chart has type 9. The rebuild leaves the log, the points and the title of the last
        // valid chart in place, but pointValue() no longer gives a value for them. That is why
        // three entries yield three times -1 below.
        UserDefaults::setValue(LineChartSettings::chartType, 9);
        page.loadSettings();
        page.rebuild();
        QCOMPARE(page.logArray.size(), 3);
        QCOMPARE(page.title, "Inventory Value History");
        QCOMPARE(::values(page, Plot::QNTOTAL), (QList<double>{-1, -1, -1}));
    }

    void staleItemGivesNoPoints()
    {
        Inventory inventory;
        // No item has this ID, as happens when an item is deleted after it was chosen for the
        // chart. The chart must then come out empty.
        const PrintPageModel page = built(PrintPageModel::AssetItem, QStringLiteral("GONE"));
        QVERIFY(page.dataArray.isEmpty());
        QVERIFY(page.changesQNArray.isEmpty());
        UserDefaults::setValue(LineChartSettings::chartType, PrintPageModel::LiabilityItem);
        UserDefaults::removeObjectForKey(LineChartSettings::liabilityCategory);
        // Loaded and rebuilt by hand, because built() would store a liability ID again. The title
        // keeps its prefix and has nothing after it.
        PrintPageModel absent;
        absent.loadSettings();
        absent.rebuild();
        QVERIFY(absent.dataArray.isEmpty());
        QCOMPARE(absent.title, "Liability Category History - ");
    }
};

// Runs with a QCoreApplication only, so the model and these tests must do without widgets.
QTEST_GUILESS_MAIN(TestPrintPageModel)
#include "tst_printpagemodel.moc"
