/*
 * Checks the chart's settings menu and its tag filter through what they leave behind: the stored
 * keys, the shared tag selection and the notifications posted. A typical test fills an Inventory,
 * stores settings and then builds the controller, since the stored values are taken up on
 * construction. Where a Posts is made matters: before the controller it also records what opening
 * posts, after it only what the test's own steps cause. Keys and shared selection are cleared
 * before each test, so it sees defaults for what it does not store.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/LnChartMenuViewController.h"
#include "dashboard/LnChartSettCellView.h"
#include "dashboard/TagsFilterController.h"
#include "dashboard/core/LineChartSettings.h"
#include "lists/editors/QNTagSelectionCellView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using List = LnChartMenuViewController::List;

namespace {

// Two items named alike, two collections named alike, a location, and three tags of which
// the last has a colour outside the eight.
struct Inventory {
    TempInventory home;
    StoreFixture store;

    Inventory()
    {
        // Same name on purpose: only the ID can tell the two apart, which the checks on marks and
        // stored IDs rely on.
        store.item("D1", "Drill");
        store.item("D2", "Drill");
        store.add(&QNP_Model::collections, "C1", "Tools");
        store.add(&QNP_Model::collections, "C2", "Tools");
        store.add(&QNP_Model::locationsArray, "L1", "Home");
        store.add(&QNP_Model::tags, "TG", "Garage")->hexColorString = QStringLiteral("RED");
        store.add(&QNP_Model::tags, "TT", "Tools")->hexColorString = QStringLiteral("GREEN");
        store.add(&QNP_Model::tags, "TX", "Odd")->hexColorString = QStringLiteral("#123456");
    }
};

// The names of the chart's notifications posted while it lives, in order.
struct Posts {
    // The observers are tied to this object. Their lambda holds `this`, so a Posts has to stay
    // where it was made; the QObject member already rules out copying.
    QObject context;
    QStringList names;

    Posts()
    {
        for (QLatin1String name :
             {NotificationNames::LineChartSettingsChange, NotificationNames::PlotSymbol,
              NotificationNames::AreaChart, NotificationNames::LineWidth,
              NotificationNames::TagFilterChanged})
            NotificationCenter::defaultCenter()->observe(
                name, &context,
                [this](const NotificationCenter::Notification& n) { names << n.name; });
    }
};

// A widget with no opacity effect counts as fully opaque, so a list never dimmed and one set back
// to 1.0 read the same.
qreal alpha(QWidget* widget)
{
    const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

QString mark(LnChartMenuViewController& menu, List list, int row)
{
    return LnChartSettCellView::categorySelected(menu.tableView(list)->model()->index(row, 0));
}

} // namespace

class TestChartSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        for (QLatin1String key :
             {LineChartSettings::chartType, LineChartSettings::assetCategory,
              LineChartSettings::collection, LineChartSettings::location,
              LineChartSettings::lineWidth, LineChartSettings::showSymbols,
              LineChartSettings::showArea, LineChartSettings::stacked,
              LineChartSettings::displayChanges, LineChartSettings::displayPercent,
              LineChartSettings::tagFilter, TagsFilterController::filterOnKey})
            UserDefaults::removeObjectForKey(key);
        // The shared data outlives each test: settingsTagList, for one, ends with TG still chosen.
        QNData::shared()->selectedTagIDs.clear();
    }

    // A negative stored type falls back to tab 0. The items list is at full strength only on tab 1
    // and faded to 0.2 on the other two tried.
    void opening_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("tab");
        QTest::addColumn<qreal>("itemAlpha");
        QTest::newRow("negative") << -3 << 0 << 0.2;
        QTest::newRow("item") << 1 << 1 << 1.0;
        QTest::newRow("location") << 4 << 4 << 0.2;
    }
    void opening()
    {
        QFETCH(int, stored);
        QFETCH(int, tab);
        QFETCH(qreal, itemAlpha);
        Inventory inventory;
        UserDefaults::setValue(LineChartSettings::chartType, stored);
        Posts posts;
        LnChartMenuViewController menu;
        QCOMPARE(menu.chartDisplayType(), tab);
        QCOMPARE(menu.tabView()->currentIndex(), tab);
        // The tab's data counts from 1, the index from 0: tab 4 carries "5".
        QCOMPARE(menu.tabView()->tabBar()->tabData(tab).toString(), QString::number(tab + 1));
        QCOMPARE(alpha(menu.tableView(List::Items)), itemAlpha);
        QCOMPARE(alpha(menu.assetLabel()), itemAlpha);
        QCOMPARE(menu.tableView(List::Items)->isEnabled(), tab == 1);
        // Asks whether the box would show if the menu did; isVisible() would be false here, as the
        // menu itself is never shown.
        QCOMPARE(menu.stackedChartCtl()->isVisibleTo(&menu), tab == 0);
        // No stored line width: segment 1, stored quietly.
        QCOMPARE(menu.lineWidth()->selectedSegment(), 1);
        QCOMPARE(UserDefaults::integerForKey(LineChartSettings::lineWidth), 1);
        // The defaults with no stored value: symbols and area on, stacking off.
        QVERIFY(menu.showPlotSymbols()->isChecked());
        QVERIFY(menu.showAreaChart()->isChecked());
        QVERIFY(!menu.stackedChartCtl()->isChecked());
        // The first item and collection become the charted ones; the location does not.
        QCOMPARE(UserDefaults::stringForKey(LineChartSettings::assetCategory), "D1");
        QCOMPARE(UserDefaults::stringForKey(LineChartSettings::collection), "C1");
        QVERIFY(!UserDefaults::contains(LineChartSettings::location));
        // Both rows read "Drill"; the mark goes by the stored D1, so only the first has it.
        QCOMPARE(mark(menu, List::Items, 0), QString(QChar(0x2713)));
        QCOMPARE(mark(menu, List::Items, 1), QString());
        QCOMPARE(menu.indexOfSelected(List::Locations), -1);
        // Posts was made before the menu, so this covers the defaults written while it opened.
        QVERIFY(posts.names.isEmpty());
    }

    void storedSettingsOutsideTheirRange()
    {
        Inventory inventory;
        UserDefaults::setValue(LineChartSettings::chartType, 9);
        UserDefaults::setValue(LineChartSettings::lineWidth, 3);
        UserDefaults::setValue(LineChartSettings::collection, QStringLiteral("gone"));
        LnChartMenuViewController menu;
        QCOMPARE(menu.chartDisplayType(), 9);
        QCOMPARE(menu.lineWidth()->selectedSegment(), 3);
        // A stored ID that matches nothing is not replaced by the first row, as a missing one is.
        QCOMPARE(menu.indexOfSelected(List::Collections), -1);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(mark(menu, List::Collections, row), QString());
        // A stale ID: any row is a change.
        Posts posts;
        menu.tableViewSelectionDidChange(List::Collections, 1);
        QCOMPARE(UserDefaults::stringForKey(LineChartSettings::collection), "C2");
        QCOMPARE(posts.names, QStringList{"LineChartSettingsChange"});
    }

    void noItems()
    {
        TempInventory home;
        StoreFixture store;
        LnChartMenuViewController menu;
        // With no first item there is nothing to chart by default, so the key stays absent.
        QVERIFY(!UserDefaults::contains(LineChartSettings::assetCategory));
        QCOMPARE(menu.tableView(List::Items)->model()->rowCount(), 0);
        menu.tabView()->setCurrentIndex(1);
        QCOMPARE(menu.chartDisplayType(), 1);
    }

    void tabChange()
    {
        Inventory inventory;
        LnChartMenuViewController menu;
        Posts posts;
        menu.tabView()->setCurrentIndex(3);
        QCOMPARE(UserDefaults::integerForKey(LineChartSettings::chartType), 3);
        QCOMPARE(posts.names, QStringList{"LineChartSettingsChange"});
        QVERIFY(!menu.tableView(List::Items)->isEnabled());
    }

    // Each row names a control, the key it writes and the notification it posts.
    void controlsPostAfterTheirKey_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("posted");
        QTest::newRow("symbols") << "showPlotSymbols"
                                 << "qnShowSymbols"
                                 << "PlotSymbol";
        QTest::newRow("area") << "showAreaChart"
                              << "qnShowArea"
                              << "AreaChart";
        QTest::newRow("stacked") << "stackedChartCtl"
                                 << "qnStackedChart"
                                 << "LineChartSettingsChange";
        QTest::newRow("changes") << "displayChanges"
                                 << "LnDisplayChanges"
                                 << "LineChartSettingsChange";
        QTest::newRow("percent") << "displayPercent"
                                 << "LnDisplayPercent"
                                 << "LineChartSettingsChange";
        QTest::newRow("line width") << "lineWidth"
                                    << "qnLineWidth"
                                    << "LineWidth";
    }
    void controlsPostAfterTheirKey()
    {
        QFETCH(QString, control);
        QFETCH(QString, key);
        QFETCH(QString, posted);
        Inventory inventory;
        LnChartMenuViewController menu;
        QVariant seen;
        QObject context;
        // Reads the key at the moment of the post. With stacking, off before the click, a post
        // ahead of the write would find no true value here and fail the check.
        NotificationCenter::defaultCenter()->observe(
            posted, &context, [&seen, key](const NotificationCenter::Notification&) {
                seen = UserDefaults::value(key);
            });
        Posts posts;
        // The line width is no QCheckBox, so the lookup gives null for it and the other branch
        // runs.
        if (auto* box = menu.findChild<QCheckBox*>(control)) {
            const bool was = box->isChecked();
            box->click();
            QCOMPARE(seen.toBool(), !was);
        } else {
            // Segment 1 is the default, so 2 is a real change. The signal is emitted by hand in
            // place of a click.
            menu.lineWidth()->setSelectedSegment(2);
            emit menu.lineWidth()->segmentClicked(2);
            QCOMPARE(seen.toInt(), 2);
        }
        QCOMPARE(posts.names, QStringList{posted});
        if (control == "displayChanges")
            QVERIFY(!menu.stackedChartCtl()->isEnabled());
    }

    void rowsAreChosenByID()
    {
        Inventory inventory;
        // Opens on the items tab, where that list is enabled, as selectRow goes through the table
        // itself. The later calls go straight to the handler.
        UserDefaults::setValue(LineChartSettings::chartType, 1);
        LnChartMenuViewController menu;
        Posts posts;
        // The second of two items named alike is charted.
        menu.tableView(List::Items)->selectRow(1);
        QCOMPARE(UserDefaults::stringForKey(LineChartSettings::assetCategory), "D2");
        QCOMPARE(mark(menu, List::Items, 1), QString(QChar(0x2713)));
        QCOMPARE(mark(menu, List::Items, 0), QString());
        QCOMPARE(posts.names, QStringList{"LineChartSettingsChange"});
        // The charted row again: the mark stays, nothing is stored or posted.
        menu.tableViewSelectionDidChange(List::Items, 1);
        QCOMPARE(posts.names.size(), 1);
        // A collection named like the charted one.
        menu.tableViewSelectionDidChange(List::Collections, 1);
        QCOMPARE(UserDefaults::stringForKey(LineChartSettings::collection), "C2");
        // No location is chosen by default, so even row 0 is a change.
        menu.tableViewSelectionDidChange(List::Locations, 0);
        QCOMPARE(UserDefaults::stringForKey(LineChartSettings::location), "L1");
        QCOMPARE(posts.names.size(), 3);
        // There is one location, so row 5 names none and is passed over. The count stays at one
        // post each for item, collection and location.
        menu.tableViewSelectionDidChange(List::Locations, 5);
        QCOMPARE(posts.names.size(), 3);
    }

    void settingsTagList()
    {
        Inventory inventory;
        LnChartMenuViewController menu;
        QCOMPARE(menu.tagTableView()->model()->rowCount(), 3);
        Posts posts;
        menu.tagRowCheckHandler(1, true);
        // The repeated check adds no second TT but still posts: four calls in range make the four
        // posts counted below, and the IDs keep the order of checking, TT before TG.
        menu.tagRowCheckHandler(1, true);
        menu.tagRowCheckHandler(0, true);
        QCOMPARE(QNData::shared()->selectedTagIDs, (QStringList{"TT", "TG"}));
        QCOMPARE(UserDefaults::stringListForKey(LineChartSettings::tagFilter),
                 (QStringList{"TT", "TG"}));
        menu.tagRowCheckHandler(1, false);
        QCOMPARE(UserDefaults::stringListForKey(LineChartSettings::tagFilter), QStringList{"TG"});
        QCOMPARE(posts.names, QStringList(4, "TagFilterChanged"));
        // Row 3 is one past the last tag and -1 is before the first; both change nothing.
        menu.tagRowCheckHandler(3, true);
        menu.tagRowCheckHandler(-1, true);
        QCOMPARE(posts.names.size(), 4);
        QCOMPARE(QNData::shared()->selectedTagIDs, QStringList{"TG"});
        // The colour #123456 has no tag picture, so the name is empty.
        QCOMPARE(QNTagSelectionCellView::rowFor(2)->tagImage, QString());
        QCOMPARE(QNTagSelectionCellView::rowFor(0)->tagImage, "redTag");
    }

    void tagFilter()
    {
        Inventory inventory;
        UserDefaults::setValue(TagsFilterController::filterOnKey, true);
        TagsFilterController filter;
        // Opens off, whatever was stored.
        QVERIFY(!filter.filterAllCtl()->isChecked());
        QVERIFY(!filter.tableView()->isEnabled());
        QCOMPARE(filter.tableView()->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(filter.tableView()->model()->rowCount(), 3);

        Posts posts;
        // While the filter is off, a check is stored but not posted.
        filter.tagRowCheckHandler(0, true);
        QCOMPARE(UserDefaults::stringListForKey(LineChartSettings::tagFilter), QStringList{"TG"});
        QVERIFY(posts.names.isEmpty());

        filter.filterAllCtl()->click();
        QVERIFY(UserDefaults::boolForKey(TagsFilterController::filterOnKey));
        QVERIFY(filter.tableView()->isEnabled());
        QCOMPARE(filter.tableView()->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(posts.names, QStringList{"TagFilterChanged"});
        // TG is already chosen, so this adds nothing yet posts. With the switch and the check of
        // TT that makes three.
        filter.tagRowCheckHandler(0, true);
        filter.tagRowCheckHandler(1, true);
        QCOMPARE(QNData::shared()->selectedTagIDs, (QStringList{"TG", "TT"}));
        QCOMPARE(posts.names.size(), 3);
        // Row 7 is past the three tags and posts nothing; switching off afterwards brings the
        // fourth post.
        filter.tagRowCheckHandler(7, false);
        QCOMPARE(posts.names.size(), 3);

        filter.filterAllCtl()->click();
        QVERIFY(!UserDefaults::boolForKey(TagsFilterController::filterOnKey));
        QCOMPARE(posts.names.size(), 4);
    }
};

// QtTest calls a slot ending in _data first and then runs the test it is named for once per row.
QTEST_MAIN(TestChartSettings)
#include "tst_chartsettings.moc"
