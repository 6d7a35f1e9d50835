/*
 * Checks how a pie chart's model turns the items of a store and the entries of a value snapshot
 * into slices with values, labels and colours. A typical test fills a StoreFixture, gets a chart
 * from chartOf, which sets the mode and takes the snapshot, and compares what values() or labels()
 * read from it. A change to a chart's filter is followed by ApplyFilter before the next read,
 * while a change of mode, palette or store items shows without such a call. Stored settings live
 * outside the fixtures, so init() clears them before each test.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/core/PieChartModel.h"
#include "platform/UserDefaults.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

using Entries = StoreFixture::Entries;

// A chart without slices still counts one record, so its result is a list holding one nullopt, not
// an empty list.
QList<std::optional<double>> values(PieChartModel& chart)
{
    QList<std::optional<double>> result;
    const int count = chart.numberOfRecords();
    for (int i = 0; i < count; ++i)
        result << chart.valueOfRecord(i);
    return result;
}

// The count is asked before the records, as in the tests that go on to read plotObjectsArray or
// sliceAnnotation.
QStringList labels(PieChartModel& chart)
{
    QStringList result;
    const int count = chart.numberOfRecords();
    for (int i = 0; i < count; ++i)
        result << chart.labelOfRecord(i).value_or(QStringLiteral("<none>"));
    return result;
}

// Mode, label style and the archived switch are set before chooseSnapshot, which already applies
// the filter: with hideArchived on, archived items are left out without a call to ApplyFilter.
// Stored settings are not read here, so a test that needs them builds its own chart.
PieChartModel chartOf(int grouping, int labelStyle = PieChartModel::Percentage,
                      bool hideArchived = true)
{
    PieChartModel chart;
    chart.pieChartType = grouping;
    chart.pieChartLabelStyle = labelStyle;
    chart.hideArchivedItems = hideArchived;
    chart.chooseSnapshot();
    return chart;
}

// Two rooms: the living room holds the sofa and the lamp, the attic only an archived chest;
// the box lies in a deleted room.
struct Rooms {
    // Declared before the store, so it is constructed first and destroyed last. Tests that make
    // both by hand keep the same order.
    TempInventory home;
    StoreFixture store;

    Rooms()
    {
        store.add(&QNP_Model::rooms, "RL", "Living room");
        store.add(&QNP_Model::rooms, "RA", "Attic");
        store.item("SOFA", "Sofa")->roomID = "RL";
        store.item("LAMP", "Lamp")->roomID = "RL";
        auto chest = store.item("CHEST", "Chest");
        chest->roomID = "RA";
        chest->archived = true;
        // No room RGONE is ever added, so the box has a room ID that leads nowhere.
        store.item("BOX", "Box")->roomID = "RGONE";
        // The lamp has two entries, 300 and 5. With the archived chest left out, the entries add
        // up to 900 + 300 + 70 + 5 = 1275, the total behind the percentages by item.
        store.snapshot(2024, 5,
                       {{"SOFA", 900}, {"LAMP", 300}, {"CHEST", 50}, {"BOX", 70}, {"LAMP", 5}});
    }
};

// Every slice's value, label and fill, as a screen asks for them.
QStringList slicesOf(PieChartModel& chart)
{
    // A missing value is written as -1, which keeps it apart from a slice of 0. The label and
    // colour go in through one arg() call, so a percent sign inside a label is not taken for a
    // placeholder.
    QStringList slices;
    const int count = chart.numberOfRecords();
    for (int i = 0; i < count; ++i)
        slices << QStringLiteral("%1 %2 %3")
                      .arg(chart.valueOfRecord(i).value_or(-1))
                      .arg(chart.labelOfRecord(i).value_or(QStringLiteral("<none>")),
                           chart.fillOfRecord(i).value_or(QColor()).name(QColor::HexArgb));
    return slices;
}

} // namespace

// Qt Test runs each private slot as a test, except init() and the slots ending in _data. Those
// fill the rows that the slot of the same name reads with QFETCH, and init() runs again before
// each row.
class TestPieChartModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The expected texts hold dollar signs and a comma between thousands, so the locale is
        // fixed whatever the machine is set to.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Some tests write these keys. Clearing them before a test rather than after it also
        // covers one that stopped halfway at a failed check.
        for (QLatin1String key : {PieChartModel::typeModeKey, PieChartModel::labelTypeKey,
                                  PieChartModel::nameInLabelKey, PieChartModel::colorSchemeKey,
                                  PieChartModel::showArchivedKey, PieChartModel::filterLocationKey,
                                  PieChartModel::filterRoomKey, PieChartModel::filterCollectionKey,
                                  PieChartModel::filterTagKey})
            UserDefaults::removeObjectForKey(key);
    }

    void purchasePricesWithoutSnapshot()
    {
        TempInventory home;
        StoreFixture store;
        for (auto [id, price] : {std::pair{"A", 0.0}, {"B", 0.01}, {"C", 0.02}}) {
            auto item = store.item(id);
            item->purchasePrice = price;
            item->quantity = 3;
        }
        auto chart = chartOf(PieChartModel::ByItem);
        // With no snapshot the purchase prices stand in as values. The prices 0 and 0.01 give no
        // slice, and the quantity of 3 does not multiply the price, or the slice would be 0.06.
        QCOMPARE(values(chart), (QList<std::optional<double>>{0.02}));
        QCOMPARE(chart.OriginalLogItem->assets.value_or(0), 0.02);
    }

    void itemModeSkipsZeroAndNegativeEntries()
    {
        TempInventory home;
        StoreFixture store;
        for (const char* id : {"A", "B", "C"})
            store.item(id, id)->locationID = "L";
        store.snapshot(2024, 1, {{"A", 100}, {"B", 0}, {"C", -5}});

        auto unfiltered = chartOf(PieChartModel::ByItem, PieChartModel::Percentage, false);
        // With nothing to filter out, the current log is the same object as the original one, so
        // no filtered copy is involved in this half of the test.
        QCOMPARE(unfiltered.CurrentLogItem, unfiltered.OriginalLogItem);
        QCOMPARE(values(unfiltered), (QList<std::optional<double>>{100}));

        // The filtered total counts them too: 100 of 95.
        auto filtered = chartOf(PieChartModel::ByItem);
        filtered.filterLocationID = "L";
        filtered.ApplyFilter();
        // The slice is measured against this total, so its share can pass 100%: 100 / 95 is 1.053,
        // shown as 105%.
        QCOMPARE(filtered.CurrentLogItem->assets.value_or(0), 95.0);
        QCOMPARE(labels(filtered), (QStringList{"105%-A"}));
    }

    void roomMode()
    {
        Rooms rooms;
        auto chart = chartOf(PieChartModel::ByRoom);
        // The attic's only item is archived and hidden: a slice of 0, first; the box's value
        // is in no slice; the lamp counts once.
        QCOMPARE(values(chart), (QList<std::optional<double>>{0, 1200}));
        // Shares by room are measured against what the slices hold: 1200 of 1200 is 100%. Against
        // the 1275 of the visible entries the living room would show 94%.
        QCOMPARE(labels(chart), (QStringList{"0%-Attic", "100%-Living room"}));
        // The filtered log was made while archived items were hidden, so the switch alone is not
        // enough and ApplyFilter has to make it anew. The chest then brings its 50 to the attic.
        chart.hideArchivedItems = false;
        chart.ApplyFilter();
        QCOMPARE(values(chart), (QList<std::optional<double>>{50, 1200}));
    }

    // A room or an item without a name, as a data file can hold one, labels its slice
    // "(unnamed)"; the room still takes its own slice.
    void namelessRecordsLabelTheirSlicesUnnamed()
    {
        Rooms rooms;
        // The two records lack a name in different ways: the room's optional is empty, while the
        // item holds a null string. Both have to end in the same label.
        rooms.store.model().rooms->first()->name.reset(); // the living room
        for (const auto& item : *rooms.store.model().assetscat)
            if (item->ID == QStringLiteral("LAMP"))
                item->Name = QString();
        auto byRoom = chartOf(PieChartModel::ByRoom);
        QCOMPARE(labels(byRoom), (QStringList{"0%-Attic", "100%-(unnamed)"}));
        // Slices by item keep the snapshot's order instead of rising by value. Of 1275, the
        // entries 900, 300, 70 and 5 are 70.6%, 23.5%, 5.5% (5.49) and 0.4%.
        auto byItem = chartOf(PieChartModel::ByItem);
        // The lamp's second snapshot value is a slice of its own, as before.
        QCOMPARE(labels(byItem),
                 (QStringList{"71%-Sofa", "24%-(unnamed)", "5%-Box", "0%-(unnamed)"}));
    }

    void noSlices_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::newRow("items") << int(PieChartModel::ByItem);
        QTest::newRow("rooms") << int(PieChartModel::ByRoom);
        QTest::newRow("heirs") << int(PieChartModel::ByHeir);
    }
    void noSlices()
    {
        QFETCH(int, grouping);
        TempInventory home;
        StoreFixture store;
        auto chart = chartOf(grouping);
        // The count is 1 even with nothing to show. Callers learn that the chart is empty from the
        // missing value of record 0, not from the count.
        QCOMPARE(chart.numberOfRecords(), 1);
        QVERIFY(!chart.valueOfRecord(0));
        QVERIFY(!chart.labelOfRecord(0));
        QVERIFY(!chart.fillOfRecord(0));
    }

    void staleFilterLeavesNothing()
    {
        Rooms rooms;
        UserDefaults::setValue(PieChartModel::filterRoomKey, "RDELETED");
        PieChartModel chart;
        // The stored filter has to be read before chooseSnapshot, which applies it. The room it
        // names is not in the store, so no item passes, yet the filter still counts as on.
        chart.readFilter();
        chart.chooseSnapshot();
        QVERIFY(chart.filterIsOn());
        QCOMPARE(chart.numberOfRecords(), 1);
        QVERIFY(!chart.valueOfRecord(0));
    }

    void storedFilterRemovesClearedKeys()
    {
        TempInventory home;
        PieChartModel chart;
        chart.filterRoomID = "R";
        chart.filterTagID = "T";
        chart.storeFilter();
        // The second storeFilter must delete the tag's key, not just skip it, or the next
        // readFilter would bring back the tag that was cleared.
        chart.filterTagID.reset();
        chart.storeFilter();
        QCOMPARE(UserDefaults::stringForKey(PieChartModel::filterRoomKey), "R");
        QVERIFY(!UserDefaults::contains(PieChartModel::filterTagKey));
    }

    void coloursOfItemModeFollowStoreOrderAmongFiltered()
    {
        TempInventory home;
        StoreFixture store;
        Entries entries;
        // 31 items in the garage, with an item elsewhere before the last one.
        for (int i = 0; i < 32; ++i) {
            const QString id = QStringLiteral("I%1").arg(i);
            store.item(id)->locationID = i == 30 ? "ELSEWHERE" : "GARAGE";
            // Prepending makes the snapshot run from I31 down to I0, against the store's order.
            // With both in the same order the test could not tell which of them hands out the
            // colours.
            entries.prepend({id, 10});
        }
        store.snapshot(2024, 1, entries);
        auto chart = chartOf(PieChartModel::ByItem);
        chart.filterLocationID = "GARAGE";
        chart.ApplyFilter();
        QCOMPARE(chart.numberOfRecords(), 31);
        // Places go by store order among the items that pass: I0 takes 0, I29 takes 29 and I31
        // takes 30, which wraps round to the first colour.
        const auto& palette = PieChartModel::colorArrayA();
        // Slices in snapshot order: the first slice is the last item, I31, whose colour is the
        // 31st handed out, since I30 takes no palette place.
        QCOMPARE(chart.fillOfRecord(0), palette.at(0));
        QCOMPARE(chart.fillOfRecord(1), palette.at(29)); // I29
        QCOMPARE(chart.fillOfRecord(30), palette.at(0)); // I0
    }

    void itemsSharingAnIDEachStandForIt()
    {
        TempInventory home;
        StoreFixture store;
        store.add(&QNP_Model::rooms, "RL", "Living room");
        store.add(&QNP_Model::rooms, "RA", "Attic");
        store.item("LAMP", "Lamp")->roomID = "RL";
        store.item("SOFA", "Sofa")->roomID = "RL";
        store.item("LAMP", "Lamp twin")->roomID = "RA";
        store.snapshot(2024, 1, {{"LAMP", 100}, {"SOFA", 300}});
        // Each room counts the entry of its item's ID.
        auto rooms = chartOf(PieChartModel::ByRoom);
        // The lamp's single entry counts in both rooms: 100 in the attic and 100 + 300 in the
        // living room. The slices add up to 500 although the snapshot holds 400.
        QCOMPARE(values(rooms), (QList<std::optional<double>>{100, 400}));
        // By item: the first twin's name and the colour handed out last under the ID.
        auto items = chartOf(PieChartModel::ByItem);
        QCOMPARE(labels(items), (QStringList{"25%-Lamp", "75%-Sofa"}));
        // In store order the first lamp takes place 0, the sofa 1 and the twin 2. The twin's
        // colour replaces the first one's under the shared ID, while the name stays that of the
        // first.
        const auto& palette = PieChartModel::colorArrayA();
        QCOMPARE(items.fillOfRecord(0), palette.at(2));
        QCOMPARE(items.fillOfRecord(1), palette.at(1));
    }

    void aRebuildFollowsTheStoresItems_data()
    {
        QTest::addColumn<bool>("hideArchived");
        QTest::newRow("unfiltered") << false;
        QTest::newRow("filtered") << true;
    }
    void aRebuildFollowsTheStoresItems()
    {
        QFETCH(bool, hideArchived);
        TempInventory home;
        StoreFixture store;
        store.item("A", "Anchor");
        store.snapshot(2024, 1, {{"A", 100}});
        auto chart = chartOf(PieChartModel::ByItem, PieChartModel::Percentage, hideArchived);
        QCOMPARE(labels(chart), QStringList{"100%-Anchor"});
        // A screen takes the item out of the list, then puts another under its ID.
        store.model().assetscat->clear();
        // The entry is still in the log, so its slice stays at 100% while the name is empty and
        // the colour falls back. No ApplyFilter comes between, so names and colours must be looked
        // up afresh even when the log is a filtered one.
        QCOMPARE(labels(chart), QStringList{"100%-"});
        QCOMPARE(chart.fillOfRecord(0), PieChartModel::missingColor);
        store.item("A", "Another");
        QCOMPARE(labels(chart), QStringList{"100%-Another"});
    }

    // A chart kept over a seeded run of changes to the items, the snapshot's entries, the
    // filter, the palette and the mode gives what a chart that kept nothing gives.
    void aKeptChartFollowsEveryChange()
    {
        TempInventory home;
        StoreFixture store;
        // The seed is fixed, so a failing step comes back at the same place on the next run.
        QRandomGenerator random(20240611);
        for (int i = 0; i < 40; ++i)
            store.item(QStringLiteral("I%1").arg(i), QStringLiteral("Item %1").arg(i))->locationID =
                i % 3 ? "L1" : "L2";
        Entries values;
        // IDs run to I44 but items only to I39, so some entries may belong to no item. IDs can
        // also repeat, and a value of 0 is possible, which gives no slice by item.
        for (int i = 0; i < 40; ++i)
            values << QPair<QString, double>(QStringLiteral("I%1").arg(random.bounded(45)),
                                             random.bounded(5) * 10.0);
        const auto log = store.snapshot(2024, 1, values);
        PieChartModel kept = chartOf(PieChartModel::ByItem, PieChartModel::Percentage, false);
        // These are references to the live lists, so the cases below change the store and the log
        // behind the chart's back, with no call to tell it.
        auto& items = *store.model().assetscat;
        auto& entries = *log->assetLogs;
        for (int step = 0; step < 400; ++step) {
            switch (random.bounded(10)) {
            case 0:
                // The new item may repeat an ID already in the store, which also tests twins
                // during the run.
                store.item(QStringLiteral("I%1").arg(random.bounded(45)), "New");
                break;
            case 1:
                // One item is always left, so the random index drawn in the case that moves an
                // item has a range to fall in. Entries need no such guard, since no case shortens
                // their list.
                if (items.size() > 1)
                    items.removeAt(random.bounded(items.size()));
                break;
            case 2:
                // Changed inside the same entry object: neither the list's length nor its pointers
                // show that anything happened.
                entries.at(random.bounded(entries.size()))->value = random.bounded(4) * 10.0;
                break;
            case 3: {
                auto entry = std::make_shared<QNP_CategoryLog>();
                entry->categoryID = QStringLiteral("I%1").arg(random.bounded(45));
                entry->value = 25;
                entries.append(entry);
                break;
            }
            case 4:
                // ApplyFilter follows at once, because the filtered log is only as new as the last
                // call that made it.
                kept.filterLocationID =
                    random.bounded(2) ? std::optional<QString>("L1") : std::nullopt;
                kept.ApplyFilter();
                break;
            case 5:
                kept.greenOrRedShadeColorScheme = !kept.greenOrRedShadeColorScheme;
                break;
            case 6:
                // Two draws in three choose the mode by item, the one whose slices follow the
                // entries one by one.
                kept.pieChartType =
                    random.bounded(3) ? PieChartModel::ByItem : PieChartModel::ByLocation;
                break;
            case 7:
                items.at(random.bounded(items.size()))->locationID = "L2";
                break;
            case 8: {
                // An entry taken by another item's.
                auto entry = std::make_shared<QNP_CategoryLog>();
                entry->categoryID = QStringLiteral("I%1").arg(random.bounded(45));
                entry->value = 15;
                entries[random.bounded(entries.size())] = entry;
                break;
            }
            default:
                kept.chooseSnapshot();
                break;
            }
            // The fresh chart takes over both logs instead of calling chooseSnapshot. Filtering
            // again would use the items as they are now, while the kept chart's filtered log dates
            // from its last ApplyFilter, and the two could rightly differ.
            PieChartModel fresh;
            fresh.pieChartType = kept.pieChartType;
            fresh.pieChartLabelStyle = kept.pieChartLabelStyle;
            fresh.greenOrRedShadeColorScheme = kept.greenOrRedShadeColorScheme;
            fresh.hideArchivedItems = kept.hideArchivedItems;
            fresh.filterLocationID = kept.filterLocationID;
            fresh.OriginalLogItem = kept.OriginalLogItem;
            fresh.CurrentLogItem = kept.CurrentLogItem;
            const QStringList shown = slicesOf(kept);
            // A mismatch leaves the slot at once, so the step that fails is the first one at which
            // the charts differ.
            QCOMPARE(shown, slicesOf(fresh));
        }
    }

    void percentagesRoundHalvesToEven_data()
    {
        // The part of 1,000 that item A holds; item B holds the rest.
        QTest::addColumn<double>("part");
        // The total is 1,000, so a part of 25 is 2.5% and one of 15 is 1.5%. Both are halves and
        // both go to the even 2; rounding halves up would make the first 3.
        QTest::addColumn<QString>("label");
        QTest::newRow("0.5") << 5.0 << "0%-A";
        QTest::newRow("1.5") << 15.0 << "2%-A";
        QTest::newRow("2.5") << 25.0 << "2%-A";
        QTest::newRow("12.5") << 125.0 << "12%-A";
        QTest::newRow("13.5") << 135.0 << "14%-A";
        QTest::newRow("12.6") << 126.0 << "13%-A";
        QTest::newRow("13.4") << 134.0 << "13%-A";
        QTest::newRow("87.5") << 875.0 << "88%-A";
        QTest::newRow("99.5") << 995.0 << "100%-A";
        QTest::newRow("99.4") << 994.0 << "99%-A";
        // 12.50001% is no longer a half, so it goes up to 13 where exactly 12.5 goes down to 12.
        QTest::newRow("just past a half") << 125.0001 << "13%-A";
    }
    void percentagesRoundHalvesToEven()
    {
        QFETCH(double, part);
        QFETCH(QString, label);
        TempInventory home;
        StoreFixture store;
        store.add(&QNP_Model::collections, "CA", "A");
        store.add(&QNP_Model::collections, "CB", "B");
        store.item("A", "A")->collectionID = "CA";
        store.item("B", "B")->collectionID = "CB";
        store.snapshot(2024, 1, {{"A", part}, {"B", 1000 - part}});
        auto items = chartOf(PieChartModel::ByItem);
        QCOMPARE(labels(items).first(), label);
        // The popover of a slice writes its share the same way.
        auto groups = chartOf(PieChartModel::ByCollection);
        // Called for its effect, not its result: the slices have to be built before
        // sliceAnnotation can describe them.
        groups.numberOfRecords();
        // Grouped slices rise by value, so A comes first while it holds less than B. No row splits
        // the total evenly, which would leave the order open.
        const qsizetype a = part < 500 ? 0 : 1;
        // Chopping two characters takes the "-A" off the label, so "12%-A" has to match an amount
        // ending in "(12%)".
        QVERIFY(groups.sliceAnnotation(a).amount.endsWith(
            QStringLiteral("(%1)").arg(label.chopped(2))));
    }

    void coloursOfGroupedModesFollowSliceOrder()
    {
        TempInventory home;
        StoreFixture store;
        Entries entries;
        for (int i = 0; i < 17; ++i) {
            const QString id = QStringLiteral("C%1").arg(i);
            store.add(&QNP_Model::collections, id, id);
            store.item("I" + id)->collectionID = id;
            // Values fall from 100 for C0 to 84 for C16, so the slices, smallest first, run
            // against the order in which the collections were added.
            entries << QPair<QString, double>("I" + id, 100 - i);
        }
        store.snapshot(2024, 1, entries);
        auto chart = chartOf(PieChartModel::ByCollection);
        chart.greenOrRedShadeColorScheme = true;
        chart.numberOfRecords();
        const auto& green = PieChartModel::colorArrayGreen();
        QCOMPARE(chart.plotObjectsArray.first().objectID, "C16"); // the smallest
        QCOMPARE(chart.fillOfRecord(0), green.at(0));
        // Slice 15 takes the sixteenth green and slice 16 starts again at the first, so this
        // palette wraps after 16 colours.
        QCOMPARE(chart.fillOfRecord(15), green.at(15));
        QCOMPARE(chart.fillOfRecord(16), green.at(0));
        // The colour is taken out after the slices were built, and fillOfRecord is asked without a
        // new count, so the fallback is what shows.
        chart.colorDictionaryA.remove("C16");
        QCOMPARE(chart.fillOfRecord(0), PieChartModel::missingColor);
        QCOMPARE(PieChartModel::missingColor.redF(), PieChartModel::missingColor.greenF());
        // The fallback is a middle grey. The tolerance lets through a half that is not exact, such
        // as 128 of 255, which is 0.502.
        QVERIFY(qAbs(PieChartModel::missingColor.redF() - 0.5) < 0.01);
    }

    void labelTexts_data()
    {
        QTest::addColumn<int>("labelStyle");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        const int none = PieChartModel::NoAmount;
        const int amount = PieChartModel::MoneyAmount;
        const int percent = PieChartModel::Percentage;
        QTest::newRow("percentage") << percent << true << "Living room"
                                    << "12%-Living room";
        QTest::newRow("amount") << amount << true << "Living room"
                                << "$120-Living room";
        QTest::newRow("name alone") << none << true << "Living room"
                                    << "Living room";
        QTest::newRow("no names") << percent << false << "Living room"
                                  << "12%";
        // Beside an amount or a percentage a name may have 17 characters. One of 18 keeps 14 and
        // gets three dots, which brings it back to 17.
        QTest::newRow("17 with amount")
            << amount << true << QString(17, 'x') << "$120-" + QString(17, 'x');
        QTest::newRow("18 with amount")
            << percent << true << QString(18, 'x') << "12%-" + QString(14, 'x') + "...";
        // A name standing alone may have 22 characters, and one of 23 is cut to 19 and three dots.
        QTest::newRow("22 without amount") << none << true << QString(22, 'x') << QString(22, 'x');
        QTest::newRow("23 without amount")
            << none << true << QString(23, 'x') << QString(19, 'x') + "...";
    }
    void labelTexts()
    {
        QFETCH(int, labelStyle);
        QFETCH(bool, names);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        TempInventory home;
        StoreFixture store;
        store.add(&QNP_Model::rooms, "RB", "Bedroom");
        store.add(&QNP_Model::rooms, "RL", name);
        store.item("A")->roomID = "RL";
        store.item("B")->roomID = "RB";
        // Room RL holds 120 of 1,000, which gives the 12%, and being the smaller slice it comes
        // first, where the check looks for it.
        store.snapshot(2024, 1, {{"A", 120}, {"B", 880}});
        auto chart = chartOf(PieChartModel::ByRoom, labelStyle);
        chart.displayCategoryNameInLabel = names;
        QCOMPARE(labels(chart).first(), expected);
    }

    void labelsAndPopoverOfZeroSlices()
    {
        Rooms rooms;
        auto chart = chartOf(PieChartModel::ByRoom);
        chart.filterTagID = "NO TAG";
        chart.ApplyFilter();
        // No item passes: every slice at 0.
        QStringList shown = labels(chart);
        // Slices of equal value have no order the test may count on, so the labels are sorted
        // before they are compared.
        shown.sort();
        QCOMPARE(shown, (QStringList{"-Attic", "-Living room"}));
        // With a total of 0 there is no share to work out: the popover gives the amount alone, and
        // the labels above have nothing before the dash.
        QCOMPARE(chart.sliceAnnotation(0).amount, "$0");
    }

    void popoverTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "Living room"
                               << "Living room";
        QTest::newRow("30 stay") << QString(30, 'y') << QString(30, 'y');
        // Unlike in the labels, the cut text is longer than the limit: 30 characters stay and "
        // ..." is added after them.
        QTest::newRow("31 cut") << QString(31, 'y') << QString(30, 'y') + " ...";
    }
    void popoverTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        TempInventory home;
        StoreFixture store;
        store.add(&QNP_Model::collections, "CA", name);
        store.add(&QNP_Model::collections, "CB", "Other");
        store.item("A")->collectionID = "CA";
        store.item("B")->collectionID = "CB";
        store.snapshot(2024, 1, {{"A", 1200}, {"B", 800}});
        auto chart = chartOf(PieChartModel::ByCollection);
        chart.numberOfRecords();
        // A's 1,200 is the larger value and so the second slice, and 1,200 of 2,000 is the 60%.
        const auto annotation = chart.sliceAnnotation(1);
        QCOMPARE(annotation.name, shown);
        QCOMPARE(annotation.amount, "$1,200 (60%)");
        // There are only two slices, so index 2 is past the end and has to give an empty amount.
        QCOMPARE(chart.sliceAnnotation(2).amount, QString());
    }

    void settings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("labelStyle");
        QTest::addColumn<int>("grouping");
        QTest::newRow("absent") << QString() << 0 << 1 << 0;
        // A stored label type of 3 loads as 1, the same as when nothing is stored, while 2 is kept
        // as it is.
        QTest::newRow("amount") << QString(PieChartModel::labelTypeKey) << 3 << 1 << 0;
        QTest::newRow("percentage") << QString(PieChartModel::labelTypeKey) << 2 << 2 << 0;
        QTest::newRow("heir") << QString(PieChartModel::typeModeKey) << 4 << 1 << 4;
        // A grouping beyond the last one falls back to 0; it is not held at 4.
        QTest::newRow("above heir") << QString(PieChartModel::typeModeKey) << 7 << 1 << 0;
    }
    void settings()
    {
        QFETCH(QString, key);
        QFETCH(int, stored);
        QFETCH(int, labelStyle);
        QFETCH(int, grouping);
        TempInventory home;
        if (!key.isEmpty())
            UserDefaults::setValue(key, stored);
        PieChartModel chart;
        chart.loadPieChartSettings();
        chart.loadColorAndArchivedSettings();
        QCOMPARE(chart.pieChartLabelStyle, labelStyle);
        QCOMPARE(chart.pieChartType, grouping);
        // No row writes the keys behind these three, so they show what a chart uses when nothing
        // is stored: names in the labels, archived items hidden and the first palette.
        QVERIFY(chart.displayCategoryNameInLabel);
        QVERIFY(chart.hideArchivedItems);
        QVERIFY(!chart.greenOrRedShadeColorScheme);
    }
};

// The test runs without a window system. The moc output is included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPieChartModel)
#include "tst_piechartmodel.moc"
