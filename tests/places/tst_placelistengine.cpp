/*
 * Checks the engine behind the room and collection lists without any widgets: order, renumbering,
 * search, counts and totals, and also the drag arithmetic and the stored list settings. A test
 * fills a store, calls rebuild() with the model and the settings, and then reads rows() and
 * tally(). A rebuild also reorders the model's own array and may renumber positions, so several
 * tests look at the store as well as at the rows. Results belong to the last rebuild, which is why
 * each change to the data is followed by another one.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "places/core/ManualOrder.h"
#include "places/core/PlaceItems.h"
#include "places/core/PlaceListEngine.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/ListScreenSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Rooms = PlaceListEngine<QNP_Rooms>;
using Collections = PlaceListEngine<QNP_Collections>;

// The two member pointers are what tells the engines apart: the model's list to show, and the item
// field that holds the ID of the item's place.
Rooms roomsEngine()
{
    return Rooms(&QNP_Model::rooms, &SB_InventoryItem::roomID);
}

Collections collectionsEngine()
{
    return Collections(&QNP_Model::collections, &SB_InventoryItem::collectionID);
}

struct Inventory {
    TempInventory home;
    StoreFixture store;

    // The record is returned so that a test can go on using it. A null description leaves the
    // record's own unset, which is different from an empty one.
    std::shared_ptr<QNP_Rooms> room(const QString& id, const QString& name, qint32 position = 0,
                                    const QString& desc = {})
    {
        auto room = store.add(&QNP_Model::rooms, id, name);
        room->sortOrder = position;
        if (!desc.isNull())
            room->desc = desc;
        return room;
    }
    // Reads the store's array, which a search does not narrow, while names() below is given the
    // engine's filtered rows.
    QStringList roomNames() const
    {
        QStringList names;
        for (const auto& room : *store.model().rooms)
            names.append(room->name.value_or(QString()));
        return names;
    }
};

template <class T> QStringList names(const QList<std::shared_ptr<T>>& rows)
{
    QStringList names;
    for (const auto& row : rows)
        names.append(row->name.value_or(QString()));
    return names;
}

// The values go by place: name order, direction, search text, and whether the search looks beyond
// the name. Default settings, written {} in the tests, mean manual order.
PlaceListSettings byName(bool ascending = true, const QString& search = {}, bool all = false)
{
    return {true, ascending, search, all};
}

} // namespace

class TestPlaceListEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Renumbering happens only if no position is above 0. The numbers then follow the array, so
    // -4, 0, -1 become 0, 1, 2.
    void positionsAtOrBelowZeroAreRenumberedInArrayOrder_data()
    {
        QTest::addColumn<QList<qint32>>("before");
        QTest::addColumn<QList<qint32>>("after");
        QTest::newRow("all 0") << QList<qint32>{0, 0, 0} << QList<qint32>{0, 1, 2};
        // A single position above 0 counts as an order already chosen, so even the two equal zeros
        // stay.
        QTest::newRow("one at 3 keeps them all")
            << QList<qint32>{0, 3, 0} << QList<qint32>{0, 3, 0};
        QTest::newRow("negatives are not above 0")
            << QList<qint32>{-4, 0, -1} << QList<qint32>{0, 1, 2};
        QTest::newRow("empty") << QList<qint32>{} << QList<qint32>{};
    }
    void positionsAtOrBelowZeroAreRenumberedInArrayOrder()
    {
        QFETCH(QList<qint32>, before);
        QFETCH(QList<qint32>, after);
        Inventory inventory;
        // IDs and names are just the index; the records enter the array in the order of the table.
        for (qsizetype i = 0; i < before.size(); ++i)
            inventory.room(QString::number(i), QString::number(i), before.at(i));
        auto engine = roomsEngine();
        // Manual order, so that the positions decide and the array order shows them.
        engine.rebuild(&inventory.store.model(), {});
        QList<qint32> positions;
        for (const auto& room : *inventory.store.model().rooms)
            positions.append(room->sortOrder);
        // The rebuild has sorted the array by position, so 0, 3, 0 is read back as 0, 0, 3. The
        // expected list is sorted to match, and the check covers which positions exist, not which
        // record holds which.
        std::sort(after.begin(), after.end());
        QCOMPARE(positions, after);
    }

    void theNameOrderIgnoresCaseAndIsTheStoresOwnOrder_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("expected");
        // Comparing by character code would put the capitals first, "Bathroom" and "Den" before
        // "attic".
        QTest::newRow("ascending") << true << QStringList{"attic", "Bathroom", "cellar", "Den"};
        QTest::newRow("descending") << false << QStringList{"Den", "cellar", "Bathroom", "attic"};
    }
    void theNameOrderIgnoresCaseAndIsTheStoresOwnOrder()
    {
        QFETCH(bool, ascending);
        QFETCH(QStringList, expected);
        Inventory inventory;
        // Added in neither of the expected orders, so an engine that left the array alone would
        // fail both rows.
        for (const char* name : {"cellar", "Den", "attic", "Bathroom"})
            inventory.room(QLatin1String(name), QLatin1String(name));
        auto engine = roomsEngine();
        engine.rebuild(&inventory.store.model(), byName(ascending));
        QCOMPARE(names(engine.rows()), expected);
        // The sort reaches the store's array, not just the rows handed out.
        QCOMPARE(inventory.roomNames(), expected);

        // The data file keeps the order shown.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        QFile file(inventory.home.dataFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList saved;
        for (const QJsonValue room : QJsonDocument::fromJson(file.readAll())["rooms"].toArray())
            saved.append(room["name"].toString());
        QCOMPARE(saved, expected);
    }

    void theManualOrderFollowsThePositions()
    {
        Inventory inventory;
        // Array order A, B, C with positions 2, 0, 1 must come out as B, C, A.
        inventory.room("A", "A", 2);
        inventory.room("B", "B", 0);
        inventory.room("C", "C", 1);
        auto engine = roomsEngine();
        engine.rebuild(&inventory.store.model(), {});
        QCOMPARE(names(engine.rows()), QStringList({"B", "C", "A"}));
    }

    // Rows W, X, Y, Z; "none" when nothing moves.
    void aDragGivesThePositionsAnew_data()
    {
        // "from" is the dragged row and "to" the row it is dropped before, both counted before the
        // move. With four rows, "to" may be 4, meaning the end, while "from" may be 3 at most. An
        // empty expected list stands for no result.
        QTest::addColumn<QList<qint32>>("positions");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<qint32>>("expected");
        const QList<qint32> plain{0, 1, 2, 3};
        // W X Y Z at 0..3 in array order; the result is each record's new position.
        QTest::newRow("W before Y") << plain << 0 << 2 << QList<qint32>{1, 0, 2, 3};
        // The new order is W, Z, X, Y, so X gets 2, Y gets 3 and Z gets 1; W stays at 0.
        QTest::newRow("Z before X") << plain << 3 << 1 << QList<qint32>{0, 2, 3, 1};
        // The order becomes W, Y, Z, X. Taking X out moves the rows below it up, so X ends at 3
        // and not at 4.
        QTest::newRow("X to the end") << plain << 1 << 4 << QList<qint32>{0, 3, 1, 2};
        // W already stands directly before X, so there is nothing to store.
        QTest::newRow("W before X") << plain << 0 << 1 << QList<qint32>();
        // Moving down numbers the whole list afresh: X, W, Y, Z become 0 to 3 and the gap between
        // 1 and 3 closes.
        QTest::newRow("gaps, W before Y")
            << QList<qint32>{0, 1, 3, 4} << 0 << 2 << QList<qint32>{1, 0, 2, 3};
        // Moving up keeps the records above the drop row where they are, gaps and all.
        QTest::newRow("gaps, Z before Y")
            << QList<qint32>{0, 1, 3, 4} << 3 << 2 << QList<qint32>{0, 1, 3, 2};
        // Unlike a drop before the next row, this does give a result, with the positions
        // unchanged.
        QTest::newRow("onto itself") << plain << 2 << 2 << QList<qint32>{0, 1, 2, 3};
        // Row 4 is a valid place to drop at but not a row that can be dragged.
        QTest::newRow("row past the end") << plain << 4 << 0 << QList<qint32>();
        QTest::newRow("drop past the end") << plain << 0 << 5 << QList<qint32>();
        QTest::newRow("negative") << plain << -1 << 0 << QList<qint32>();
    }
    void aDragGivesThePositionsAnew()
    {
        QFETCH(QList<qint32>, positions);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<qint32>, expected);
        const auto moved = ManualOrder::positionsAfterMove(positions, from, to);
        // No case expects a move to give an empty list, so emptiness can safely stand for a
        // missing result.
        QCOMPARE(moved.has_value(), !expected.isEmpty());
        if (moved)
            QCOMPARE(*moved, expected);
    }

    // At most one room matches in each case, so the expected lists do not depend on the sort
    // order.
    void theSearchMatchesLiterallyWithoutCaseOrAccents_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("searchAll");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("apostrophe") << "kid's" << false << QStringList{"Kid's room"};
        QTest::newRow("double quote") << "\"den\"" << false << QStringList{"The \"Den\""};
        // No name contains a percent sign, so nothing is found; a pattern search would return all
        // five rooms.
        QTest::newRow("percent is no wildcard") << "%" << false << QStringList{};
        // Finds "Café" although both the letter case and the accent differ.
        QTest::newRow("accents and case") << "CAFE" << false << QStringList{"Café"};
        QTest::newRow("description, search-all off") << "workbench" << false << QStringList{};
        // The word stands only in the description of "Garage", which is searched when search-all
        // is on.
        QTest::newRow("description, search-all on") << "workbench" << true << QStringList{"Garage"};
        // The field names of the record's debug text are no values.
        QTest::newRow("desc finds values only") << "desc" << true << QStringList{"Office"};
        // Three rooms have no description, and that absence must not be searchable as a word.
        QTest::newRow("null finds nothing") << "null" << true << QStringList{};
        // Search-all covers the ID too, again without regard to case: "r-gar" finds "R-GAR".
        QTest::newRow("an ID's text") << "r-gar" << true << QStringList{"Garage"};
    }
    void theSearchMatchesLiterallyWithoutCaseOrAccents()
    {
        QFETCH(QString, search);
        QFETCH(bool, searchAll);
        QFETCH(QStringList, expected);
        Inventory inventory;
        inventory.room("R-KID", "Kid's room");
        inventory.room("R-DEN", "The \"Den\"");
        inventory.room("R-CAFE", "Café");
        inventory.room("R-GAR", "Garage", 0, "The workbench and the bikes");
        inventory.room("R-OFF", "Office", 0, "Descending shelves");
        auto engine = roomsEngine();
        engine.rebuild(&inventory.store.model(), byName(true, search, searchAll));
        QCOMPARE(names(engine.rows()), expected);
        // The search narrows the rows, never the store's array.
        QCOMPARE(inventory.store.model().rooms->size(), 5);
    }

    void countsAndTotalsTakeTheNewestSnapshotElseThePurchasePrice()
    {
        Inventory inventory;
        auto kitchen = inventory.room("R1", "Kitchen");
        auto empty = inventory.room("R2", "Empty");
        // With no snapshot yet, the purchase prices count: 100 + 50 + 7 = 157.
        for (const auto& [id, price] : {std::pair{"I1", 100.0}, {"I2", 50.0}, {"I3", 7.0}}) {
            auto item = inventory.store.item(QLatin1String(id));
            item->purchasePrice = price;
            item->roomID = QStringLiteral("R1");
        }
        // Large enough to stand out at once if an item without a room were added to a total.
        inventory.store.item("I4")->purchasePrice = 1000; // in no room
        auto engine = roomsEngine();
        engine.rebuild(&inventory.store.model(), byName());
        QCOMPARE(engine.tally(*kitchen).count, 3);
        QCOMPARE(engine.tally(*kitchen).total, 157.0);
        // A room without items still gives a tally, with zeros.
        QCOMPARE(engine.tally(*empty).count, 0);
        QCOMPARE(engine.tally(*empty).total, 0.0);

        // The newest snapshot's entry wins over the price; an item without one keeps its price.
        inventory.store.snapshot(2024, 5, {{"I1", 300}, {"I2", 20}});
        engine.rebuild(&inventory.store.model(), byName());
        QCOMPARE(engine.tally(*kitchen).total, 327.0);

        // The engine keeps its index of the snapshot; a value changed in place and an entry
        // added count at the next rebuild all the same.
        const auto& entries = *inventory.store.model().qnLogArray->first()->assetLogs;
        // The record is changed behind the engine's back, in the same list and with the same
        // number of entries: 400 + 20 + 7 = 427.
        entries.first()->value = 400;
        engine.rebuild(&inventory.store.model(), byName());
        QCOMPARE(engine.tally(*kitchen).total, 427.0);
        auto added = std::make_shared<QNP_CategoryLog>();
        added->categoryID = QStringLiteral("I3");
        added->value = 3;
        // I3 now has an entry, so its 3 replaces the price of 7 and the total drops to 423.
        inventory.store.model().qnLogArray->first()->assetLogs->append(added);
        engine.rebuild(&inventory.store.model(), byName());
        QCOMPARE(engine.tally(*kitchen).total, 423.0);
        // A newer snapshot takes over.
        inventory.store.model().qnLogArray->prepend(
            inventory.store.snapshot(2024, 6, {{"I1", 1}, {"I2", 1}, {"I3", 1}}));
        // The June snapshot stays at the front of the array after this, and its entries give 1 + 1
        // + 1 = 3 below.
        inventory.store.model().qnLogArray->removeLast();
        engine.rebuild(&inventory.store.model(), byName());
        QCOMPARE(engine.tally(*kitchen).total, 3.0);
    }

    void collectionTotalsStayTheSameDuringASearch()
    {
        Inventory inventory;
        auto tools = inventory.store.add(&QNP_Model::collections, "C1", "Tools");
        inventory.store.add(&QNP_Model::collections, "C2", "Stamps");
        for (const auto& [id, collection, price] :
             {std::tuple{"I1", "C1", 10.0}, {"I2", "C1", 15.0}, {"I3", "C2", 99.0}}) {
            auto item = inventory.store.item(QLatin1String(id));
            item->purchasePrice = price;
            item->collectionID = QLatin1String(collection);
        }
        auto engine = collectionsEngine();
        engine.rebuild(&inventory.store.model(), byName());
        // Taken without a search, as the measure for the rebuild that follows: 10 + 15 = 25 for
        // "Tools".
        const PlaceTally whole = engine.tally(*tools);
        // "too" matches "Tools" and leaves "Stamps" out of the rows.
        engine.rebuild(&inventory.store.model(), byName(true, "too"));
        QCOMPARE(names(engine.rows()), QStringList({"Tools"}));
        QCOMPARE(engine.tally(*tools).total, whole.total);
        QCOMPARE(engine.tally(*tools).count, 2);
        // The same total is added up item by item from the store's own valuation, so the engine's
        // figure has to agree with what a single item is said to be worth.
        double expected = 0;
        for (const auto& item : *inventory.store.model().assetscat)
            if (item->collectionID == QStringLiteral("C1"))
                expected += QNData::shared()->getCurrentItemValue(item);
        QCOMPARE(engine.tally(*tools).total, expected);
    }

    // Covers both ways of having no list: no model at all, and a model whose list pointer is null.
    void withoutARootRecordOrListNothingIsListed()
    {
        auto engine = roomsEngine();
        engine.rebuild(nullptr, byName());
        QVERIFY(!engine.listed());
        QVERIFY(engine.rows().isEmpty());
        QNP_Model model;
        model.rooms = nullptr;
        engine.rebuild(&model, byName());
        QVERIFY(!engine.listed());
        // Asking for a row that does not exist gives null.
        QCOMPARE(engine.recordAt(0), nullptr);
    }

    void theDirectionAndSearchAllKeysAreWrittenWhenAbsentAndKept()
    {
        TempInventory home;
        const QString direction = QStringLiteral("RoomsVC_vcSortOrderKey");
        const QString searchAll = QStringLiteral("RoomsVC_vcSearchAllKey");
        {
            // The block ends this object's life, so the second one below can know the choices only
            // from the stored keys.
            ListScreenSettings settings(QStringLiteral("RoomsVC"));
            QCOMPARE(settings.vcSortOrderKey, direction);
            QCOMPARE(settings.vcSearchAllKey, searchAll);
            // The argument says that the list is in name order. Loading writes the keys that are
            // absent, with search-all off.
            settings.load(true);
            QVERIFY(UserDefaults::contains(direction));
            QCOMPARE(UserDefaults::value(searchAll).toBool(), false);
            settings.setAscending(!settings.sortOrderAscending);
            settings.setAscending(!settings.sortOrderAscending);
            // Two flips lead back to the starting value, so this also shows that ascending is the
            // default.
            QCOMPARE(settings.sortOrderAscending, true);
            // Both final values are the opposite of the defaults, so a second object that loaded
            // nothing would fail the checks below.
            settings.setAscending(false);
            settings.setSearchAll(true);
        }
        // As after a restart.
        ListScreenSettings again(QStringLiteral("RoomsVC"));
        again.load(true);
        QCOMPARE(again.sortOrderAscending, false);
        QCOMPARE(again.searchAllIsON, true);

        // Outside name order the direction's key is neither read nor written.
        ListScreenSettings manual(QStringLiteral("CollectionsVC"));
        // Another screen name gives other keys, so the values written above do not disturb this
        // check. Search-all is stored in either order.
        manual.load(false);
        QVERIFY(!UserDefaults::contains(QStringLiteral("CollectionsVC_vcSortOrderKey")));
        QVERIFY(UserDefaults::contains(QStringLiteral("CollectionsVC_vcSearchAllKey")));
    }

    void twoFlipsGiveTheFirstOrderBack()
    {
        Inventory inventory;
        // Mixed case, so the reversed order "C", "b", "a" also depends on case being ignored.
        for (const char* name : {"b", "C", "a"})
            inventory.room(QLatin1String(name), QLatin1String(name));
        auto engine = roomsEngine();
        engine.rebuild(&inventory.store.model(), byName(true));
        const QStringList first = names(engine.rows());
        // This reverses the store's array itself, so the last rebuild starts from "C", "b", "a"
        // and not from the order in which the rooms were added.
        engine.rebuild(&inventory.store.model(), byName(false));
        QCOMPARE(names(engine.rows()), QStringList({"C", "b", "a"}));
        engine.rebuild(&inventory.store.model(), byName(true));
        QCOMPARE(names(engine.rows()), first);
    }
};

// Runs with a core application only, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestPlaceListEngine)
#include "tst_placelistengine.moc"
