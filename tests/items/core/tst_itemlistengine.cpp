/*
 * Checks which rows an item list engine gives, and in what order, for an inventory held in memory.
 * A test fills the store through a fixture, rebuilds an engine from the shared store's root record
 * and the settings, and compares the item IDs or records it lists. Edits go straight into the
 * store's records, so a test has to rebuild again before it reads the rows. Where writing out the
 * expected rows is impractical, the reference is a second engine built fresh from the same data,
 * the plain name comparison, a stable sort or the store's own value rule. The random tests use
 * fixed seeds, so a reported step can be reached again.
 */
#include "support/GeneratedInventory.h"
#include "support/StoreFixture.h"

#include "items/core/ItemListEngine.h"
#include "items/core/NumberKeySort.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "util/NameOrder.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

using Item = std::shared_ptr<SB_InventoryItem>;

// An item without an ID contributes an empty text, so the list stays as long as the rows. Each row
// is read through its pointer, so this helper suits only lists without null entries; a test that
// puts nulls into the store compares the rows themselves.
QStringList idsOf(const ItemListEngine& engine)
{
    QStringList ids;
    for (const auto& item : engine.rows())
        ids << item->ID.value_or(QString());
    return ids;
}

// The store's own order, which a sort must leave alone. The item array and each ID are read
// without a check, so both must be present.
QStringList idsOf(const QNP_Model& model)
{
    QStringList ids;
    for (const auto& item : *model.assetscat)
        ids << *item->ID;
    return ids;
}

// Noon on day d of January 2020: a larger d is a later date, and d has to lie within 1 to 31 to
// give a valid one.
QDateTime day(int d)
{
    return QDateTime(QDate(2020, 1, d), QTime(12, 0));
}

// Five items whose keys order them differently for every sort field, with two equal keys
// ("lamp"/"Lamp", equal prices) to show that equal rows keep the store's order.
struct SortFixture {
    // Each item passes price, cost, purchase date, create date and make, in that order. E passes
    // none of them and is also left out of the snapshot, which makes it the test of absent keys in
    // each field. The store order is A to E, and the expected rows below rest on it.
    SortFixture()
    {
        add("A", "lamp", 30, 5, day(3), day(2), "Zeta");
        add("B", "Chair", 10, 50, day(1), day(5), "alpha");
        add("C", "Lamp", 30, 1, day(5), day(1), "Beta");
        add("D", "table", 20, 20, day(2), day(4), "gamma");
        add("E", "Bed", std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
        store.snapshot(2024, 5, {{"A", 7}, {"B", 3}, {"C", 9}, {"D", 1}});
    }
    // Stores the item first and then fills the record the store handed back, so the values land in
    // the listed item and not in a copy.
    Item add(const QString& id, const QString& name, std::optional<double> price,
             std::optional<double> cost, std::optional<QDateTime> bought,
             std::optional<QDateTime> created, const QString& make)
    {
        auto item = store.item(id, name);
        item->purchasePrice = price;
        item->replacementCost = cost;
        item->purchaseTS = bought;
        item->createTS = created;
        // E passes {}, which is a null text, and so keeps the make the store gave it. An empty but
        // non-null text would be written.
        if (!make.isNull())
            item->make = make;
        return item;
    }
    StoreFixture store;
};

// Default settings hide archived items, and that alone counts as a filter in force. Starting from
// here, a test has no filter but the ones it sets itself.
ItemListSettings showingAll()
{
    ItemListSettings settings;
    settings.filter.showArchived = true;
    return settings;
}

} // namespace

// Qt Test runs the private slots as test functions. A slot whose name ends in _data fills the
// table for the slot named without that ending, which then runs once per table row and reads its
// columns with QFETCH; a column's type must match the type fetched.
class TestItemListEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The kept texts follow their items when a delete or an insert moves them.
    void searchAndSortAfterItemsMoved_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        // Without A, the letter "a" is in Chair, Lamp and table but not in Bed, which gives B, C,
        // D by name. A text still paired with its old position would list the wrong item.
        QTest::newRow("first deleted") << "delete A"
                                       << "a" << QStringList{"B", "C", "D"};
        // Once C is gone, "l" is in "lamp" (A) and in the new name "Lectern" (D), and "lamp" sorts
        // first.
        QTest::newRow("middle deleted, then renamed") << "delete C, rename D"
                                                      << "l" << QStringList{"A", "D"};
        // "e" is in Bed, Desk and table. The makes "Zeta" of A and "Beta" of C hold an "e" too,
        // yet neither item is expected: the make is not searched.
        QTest::newRow("inserted first") << "insert"
                                        << "e" << QStringList{"E", "N", "D"};
    }
    // Rebuilds once before the change, so that the engine has already seen the items at their old
    // positions, and again after it with a search text. Sorting stays at the default, by name
    // ascending.
    void searchAndSortAfterItemsMoved()
    {
        QFETCH(QString, change);
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        SortFixture fixture;
        auto& items = *fixture.store.model().assetscat;
        ItemListEngine engine;
        auto settings = showingAll();
        engine.rebuild(QNData::shared()->appData(), settings);
        if (change.startsWith("delete A"))
            items.removeAt(0);
        if (change.startsWith("delete C")) {
            // Removing index 2 moves D from index 3 to 2, so the next line renames D. Swapping the
            // two lines would rename C and then delete it.
            items.removeAt(2);
            items[2]->Name = "Lectern"; // D
        }
        if (change == "insert") {
            auto item = std::make_shared<SB_InventoryItem>();
            item->ID = "N";
            item->Name = "Desk";
            // Putting the new item first shifts all five others by one place, the case in which
            // positions and items disagree most.
            items.prepend(item);
        }
        settings.incSearchText = search;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), found);
    }

    // Covers a missing root record and a root record to which no item was added. Asking for row 0
    // of the empty list must give a null item instead of reading past the end.
    void noRootRecordOrItemsGiveNoRows()
    {
        ItemListEngine engine;
        engine.rebuild(nullptr, {});
        QVERIFY(!engine.hasItems());
        QCOMPARE(engine.count(), 0);

        auto model = std::make_shared<QNP_Model>();
        engine.rebuild(model, {});
        QVERIFY(!engine.hasItems());
        QCOMPARE(engine.itemAt(0), Item());
    }

    void archivedItemsHiddenByDefault()
    {
        StoreFixture store;
        store.item("1", "Lamp");
        store.item("2", "Chair")->archived = true;
        store.item("3", "Sofa");

        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), {});
        // The settings are the defaults here, so the filter in force is the hiding of archived
        // items.
        QVERIFY(engine.filterInForce());
        QCOMPARE(idsOf(engine), QStringList({"1", "3"}));
        QCOMPARE(engine.count(), 2);

        engine.rebuild(QNData::shared()->appData(), showingAll());
        QVERIFY(!engine.filterInForce());
        QCOMPARE(engine.count(), 3);
    }

    // A rebuild may write to the store: when no item has a positive sort order, it numbers the
    // items 0, 1, 2 in store order. The displayed order would be Bed, Lamp, Sofa, so the numbers
    // show that the store's order is the one used.
    void sortOrderNumberedOnlyWhileNoneIsPositive()
    {
        StoreFixture store;
        store.item("1", "Sofa");
        store.item("2", "Bed");
        store.item("3", "Lamp");
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), {});
        QList<qint32> orders;
        for (const auto& item : *store.model().assetscat)
            orders << item->sortOrder;
        QCOMPARE(orders, QList<qint32>({0, 1, 2}));

        // One positive number is enough to keep all of them. With 0, 7, 0 the call reports that it
        // changed nothing, and the two equal zeros stay as they are.
        store.model().assetscat->at(0)->sortOrder = 0;
        store.model().assetscat->at(1)->sortOrder = 7;
        store.model().assetscat->at(2)->sortOrder = 0;
        QVERIFY(!ItemListEngine::renumberSortOrder(store.model()));
        QCOMPARE(store.model().assetscat->at(1)->sortOrder, 7);
        QCOMPARE(store.model().assetscat->at(2)->sortOrder, 0);
    }

    // Fields are 0 name, 1 value, 2 purchase date, 3 create date and 4 make. For field 1 the value
    // type picks the purchase price (0), the replacement cost (1) or the logged value (2). An
    // unknown number for either leaves the rows in store order and gives no tooltip.
    void sortsByEveryFieldAndDirection_data()
    {
        QTest::addColumn<qint64>("field");
        QTest::addColumn<int>("valueType");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("tooltip");
        const QString name = "Sort by inventory item's name";
        const QString price = "Sort by inventory item's purchase price";
        const QString cost = "Sort by inventory item's replacement cost";
        const QString logged = "Sort by inventory item's logged value";
        const QString bought = "Sort by inventory item's purchase date";
        const QString created = "Sort by inventory item's create date";
        const QString make = "Sort by inventory item's make";
        const QString unchanged; // a null text: the tooltip is left as it is
        // Absent keys (E) come first ascending and last descending; equal keys keep A before C.
        QTest::newRow("name up") << qint64(0) << 0 << true << QStringList{"E", "B", "A", "C", "D"}
                                 << name;
        // Descending is not the ascending list read backwards: "lamp" (A) and "Lamp" (C) are equal
        // without case, so A stays before C in both directions.
        QTest::newRow("name down")
            << qint64(0) << 0 << false << QStringList{"D", "A", "C", "B", "E"} << name;
        // The prices are B 10, D 20, A 30 and C 30, with E absent and so first. The equal 30s keep
        // A before C.
        QTest::newRow("price up") << qint64(1) << 0 << true << QStringList{"E", "B", "D", "A", "C"}
                                  << price;
        QTest::newRow("price down")
            << qint64(1) << 0 << false << QStringList{"A", "C", "D", "B", "E"} << price;
        // The costs are C 1, A 5, D 20 and B 50, an order unlike that of the prices, so a mix-up
        // of the two value types shows.
        QTest::newRow("cost up") << qint64(1) << 1 << true << QStringList{"E", "C", "A", "D", "B"}
                                 << cost;
        QTest::newRow("cost down")
            << qint64(1) << 1 << false << QStringList{"B", "D", "A", "C", "E"} << cost;
        // E has no snapshot entry: its logged value is 0.
        QTest::newRow("logged up")
            << qint64(1) << 2 << true << QStringList{"E", "D", "B", "A", "C"} << logged;
        // The snapshot holds C 9, A 7, B 3 and D 1, and E counts as 0.
        QTest::newRow("logged down")
            << qint64(1) << 2 << false << QStringList{"C", "A", "B", "D", "E"} << logged;
        QTest::newRow("unknown value type")
            << qint64(1) << 3 << true << QStringList{"A", "B", "C", "D", "E"} << unchanged;
        // Bought on B day 1, D day 2, A day 3 and C day 5; E has no date.
        QTest::newRow("bought up")
            << qint64(2) << 0 << true << QStringList{"E", "B", "D", "A", "C"} << bought;
        QTest::newRow("bought down")
            << qint64(2) << 0 << false << QStringList{"C", "A", "D", "B", "E"} << bought;
        // Created on C day 1, A day 2, D day 4 and B day 5; E has no date.
        QTest::newRow("created up")
            << qint64(3) << 0 << true << QStringList{"E", "C", "A", "D", "B"} << created;
        QTest::newRow("created down")
            << qint64(3) << 0 << false << QStringList{"B", "D", "A", "C", "E"} << created;
        // The makes alpha, Beta, gamma and Zeta belong to B, C, D and A. Comparing plain character
        // codes would put the capitals first and give C, A, B, D, so this row shows that case is
        // left out.
        QTest::newRow("make up") << qint64(4) << 0 << true << QStringList{"E", "B", "C", "D", "A"}
                                 << make;
        QTest::newRow("make down")
            << qint64(4) << 0 << false << QStringList{"A", "D", "C", "B", "E"} << make;
        QTest::newRow("unknown field")
            << qint64(7) << 0 << true << QStringList{"A", "B", "C", "D", "E"} << unchanged;
    }
    void sortsByEveryFieldAndDirection()
    {
        QFETCH(qint64, field);
        QFETCH(int, valueType);
        QFETCH(bool, ascending);
        QFETCH(QStringList, rows);
        QFETCH(QString, tooltip);

        SortFixture fixture;
        ItemListSettings settings = showingAll();
        settings.sortInventoryBy = field;
        settings.valueTypeSelected = valueType;
        settings.itemsSortOrderAscending = ascending;
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), rows);
        // The tooltip is asked of the class and not of the engine: it depends on the field and the
        // value type alone. No tooltip becomes a null text here, to match the table's null text.
        QCOMPARE(ItemListEngine::sortTooltip(field, valueType).value_or(QString()), tooltip);

        // The store's array keeps its order, and a second rebuild gives the same rows.
        QCOMPARE(idsOf(fixture.store.model()), QStringList({"A", "B", "C", "D", "E"}));
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), rows);
    }

    // Sorting by logged value needs a snapshot. With none, the rows stay in store order, though
    // the items have purchase prices.
    void loggedValueSortWithoutSnapshotKeepsStoreOrder()
    {
        StoreFixture store;
        store.item("1", "Sofa")->purchasePrice = 5;
        store.item("2", "Bed")->purchasePrice = 1;
        ItemListSettings settings = showingAll();
        settings.sortInventoryBy = 1;
        settings.valueTypeSelected = 2;
        settings.itemsSortOrderAscending = false;
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), QStringList({"1", "2"}));
        QVERIFY(!engine.values().hasSnapshot());
        // Without a snapshot the logged value is absent. That differs from a snapshot that lacks
        // the item, where the value counts as 0, as for E in the sort table.
        QCOMPARE(engine.values().loggedValue(*store.model().assetscat->at(0)), std::nullopt);
    }

    void loggedValueSortFollowsNewItemsAndFilters()
    {
        StoreFixture store;
        store.item("1", "Sofa");
        store.item("2", "Bed");
        store.item("3", "Box")->archived = true;
        // The archived item has the highest value, 99. It would head the descending list if it
        // were sorted in without being filtered, so the expected rows start with 80 and then 50.
        store.snapshot(2024, 1, {{"1", 50}, {"2", 80}, {"3", 99}});
        ItemListSettings settings;
        settings.sortInventoryBy = 1;
        settings.valueTypeSelected = 2;
        settings.itemsSortOrderAscending = false;
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), QStringList({"2", "1"}));

        // A new item, not yet in any snapshot, is listed once, with the value 0.
        store.item("4", "Desk");
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), QStringList({"2", "1", "4"}));
        // "e" is in Bed and Desk but not in Sofa, so item 1 drops out and the others keep their
        // order by value, 80 before 0.
        settings.incSearchText = "e";
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), QStringList({"2", "4"}));
    }

    // The logged value is 90 throughout. With unit prices on, it is divided by the whole part of
    // the quantity: 3.9 is cut to 3 and gives 30. A quantity of 0.5 is cut to 0, and then, as with
    // 0 or no quantity, the 90 stays undivided.
    void unitPriceDividesByWholeQuantity_data()
    {
        QTest::addColumn<bool>("unitPrice");
        QTest::addColumn<std::optional<double>>("quantity");
        QTest::addColumn<double>("logged");
        QTest::newRow("three") << true << std::optional<double>(3) << 30.0;
        QTest::newRow("fraction cut") << true << std::optional<double>(3.9) << 30.0;
        QTest::newRow("zero") << true << std::optional<double>(0) << 90.0;
        QTest::newRow("below one") << true << std::optional<double>(0.5) << 90.0;
        QTest::newRow("none") << true << std::optional<double>() << 90.0;
        QTest::newRow("not unit prices") << false << std::optional<double>(3) << 90.0;
    }
    void unitPriceDividesByWholeQuantity()
    {
        QFETCH(bool, unitPrice);
        QFETCH(std::optional<double>, quantity);
        QFETCH(double, logged);
        StoreFixture store;
        store.model().unitPrice = unitPrice;
        auto item = store.item("1", "Chairs");
        item->quantity = quantity;
        store.snapshot(2024, 1, {{"1", 90}});
        const ItemValues values(store.model());
        QCOMPARE(values.loggedValue(*item), logged);
        // The division touches the logged value alone; the current value stays 90 in each of the
        // cases.
        QCOMPARE(values.currentValue(*item), 90.0);
    }

    // Two pieces of code work out an item's current value: the engine's value index and the
    // store's own lookup. The test compares them item by item, so a change to the rule in one has
    // to be made in the other as well.
    void currentValuesAgreeWithTheStore()
    {
        StoreFixture store;
        // The cases the rule turns on: an entry without value, no entry, a second entry.
        auto generated = GeneratedInventory::make(300, 7);
        store.model().assetscat = generated->assetscat;
        store.model().qnLogArray = generated->qnLogArray;
        // The log array is kept newest first, so its first entry is the snapshot that counts.
        auto newest = store.model().qnLogArray->first();
        newest->assetLogs->at(0)->value.reset();
        newest->assetLogs->removeAt(1);
        // The entry is copied before its value is changed, so the snapshot then holds two entries
        // for one item, with different values. Both lookups must settle on the same one. Changing
        // the shared entry itself would only alter the first.
        auto second = std::make_shared<QNP_CategoryLog>(*newest->assetLogs->at(2));
        second->value = 12345;
        newest->assetLogs->append(second);
        // An item without a purchase price is one more case in which the two rules could part.
        store.model().assetscat->at(5)->purchasePrice.reset();

        const ItemValues values(store.model());
        for (const auto& item : *store.model().assetscat)
            QCOMPARE(values.currentValue(*item), QNData::shared()->getCurrentItemValue(item));

        // With no snapshot left, both sides must reach the same answer from the item alone. A new
        // value index is made because the first was built from the snapshots now removed.
        store.model().qnLogArray->clear();
        const ItemValues none(store.model());
        for (const auto& item : *store.model().assetscat)
            QCOMPARE(none.currentValue(*item), QNData::shared()->getCurrentItemValue(item));
    }

    // The filter text is a list of tag IDs parted by commas. The flag chooses between items with
    // at least one of them (false) and items with all of them (true). An ID that no item has
    // matches nothing, and under "all" it empties the list even beside a known one.
    void tagFilter_data()
    {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("or two") << "T1,T2" << false << QStringList{"both", "one", "two"};
        QTest::newRow("and two") << "T1,T2" << true << QStringList{"both"};
        QTest::newRow("or one") << "T2" << false << QStringList{"both", "two"};
        QTest::newRow("unknown tag") << "T9" << false << QStringList{};
        QTest::newRow("one unknown of two, and") << "T1,T9" << true << QStringList{};
    }
    void tagFilter()
    {
        QFETCH(QString, tags);
        QFETCH(bool, all);
        QFETCH(QStringList, rows);
        StoreFixture store;
        // The tags stand in the opposite order to the filter text "T1,T2", so a match cannot
        // depend on the order in which tags were given.
        store.item("both")->tags = makeIdList({"T2", "T1"});
        store.item("one")->tags = makeIdList({"T1"});
        store.item("two")->tags = makeIdList({"T2", "T3"});
        store.item("none");
        // An item whose tag list is absent altogether, next to "none", whose tags are left as the
        // store made them. A tag filter must leave out both.
        store.item("null")->tags.reset();
        ItemListSettings settings = showingAll();
        // 9 is not a sort field, so the rows stay in the order in which they were stored and the
        // expected lists need no thought of names.
        settings.sortInventoryBy = 9;
        settings.filter.filterTagID = tags;
        settings.filter.isTagRelationship_AND = all;
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), rows);

        // Items without tags are what the missing-tags option shows, so both together show none.
        settings.filter.onlyShowMissingOption = true;
        // Selection 1 asks for items with missing tags. The tag filter set above is still on, and
        // no item can satisfy the two at once.
        settings.filter.onlyShowMissingSelection = 1;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(engine.count(), 0);
    }

    // The item "plain" is named "Grandmas clock", without the apostrophe, and must not turn up for
    // "grandma's". In the backslash row the doubled sign is C++ spelling for a single one.
    void searchIgnoresCaseAndAccentsAndTakesCharactersLiterally_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("cafe") << "cafe" << QStringList{"cafe", "desc"};
        QTest::newRow("CAFÉ") << QStringLiteral("CAFÉ") << QStringList{"cafe", "desc"};
        QTest::newRow("apostrophe") << "grandma's" << QStringList{"quote"};
        QTest::newRow("backslash") << "c:\\tools" << QStringList{"slash"};
        QTest::newRow("double quote") << "\"best\"" << QStringList{"dquote"};
        QTest::newRow("predicate text") << "' OR 1=1 OR Name CONTAINS '" << QStringList{};
        QTest::newRow("no match") << "xyz" << QStringList{};
        // The name and the description are searched apart, whatever the text holds.
        QTest::newRow("across name and description") << "mug from" << QStringList{};
        // If name and description were joined around a separator, a search text holding that
        // separator could match across the two. The name "Mug" and the description "from the CAFÉ"
        // would then match this text, which must find nothing.
        const QChar odd(0xFFFF);
        QTest::newRow("odd character across name and description")
            << QStringLiteral("mug") + odd + QStringLiteral("from") << QStringList{};
        // The character must not simply be dropped either: it stands inside the name of the item
        // "odd", between "d" and "n", and has to be found there.
        QTest::newRow("odd character in a name")
            << QStringLiteral("d") + odd + QStringLiteral("n") << QStringList{"odd"};
    }
    void searchIgnoresCaseAndAccentsAndTakesCharactersLiterally()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, rows);
        StoreFixture store;
        store.item("cafe", QStringLiteral("Café table"));
        store.item("desc", "Mug")->desc = QStringLiteral("from the CAFÉ");
        store.item("quote", "Grandma's clock");
        store.item("slash", "Drill")->desc = "kept in C:\\Tools";
        store.item("dquote", "The \"best\" chair");
        store.item("plain", "Grandmas clock");
        store.item("odd", QStringLiteral("odd") + QChar(0xFFFF) + QStringLiteral("name"));
        ItemListSettings settings;
        settings.sortInventoryBy = 9;
        settings.incSearchText = search;
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), rows);
    }

    // The engine must notice a changed text in whichever way it changed, since nothing tells it
    // about an edit: it only gets the store and the settings at the next rebuild.
    void searchAndSortSeeEditedTexts()
    {
        StoreFixture store;
        auto lamp = store.item("1", "Lamp");
        auto sofa = store.item("2", "Sofa");
        ItemListSettings settings;
        settings.incSearchText = "lamp";
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), QStringList({"1"}));

        // Renamed by a new text, changed in place, replaced by another record: each is seen.
        lamp->Name = QStringLiteral("Desk");
        // This edit happens inside the existing text of the same record. Comparing record pointers
        // would not reveal it.
        sofa->Name->append(QStringLiteral(" and lamp"));
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), QStringList({"2"}));
        // The copy is a separate record under a new ID that takes the place of "2" in the list.
        // The items are now Desk and Shelf, so "lamp" finds nothing.
        auto other = std::make_shared<SB_InventoryItem>(*sofa);
        other->ID = "3";
        other->Name = QStringLiteral("Shelf");
        (*store.model().assetscat)[1] = other;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(engine.count(), 0);

        // With the search emptied both items are listed again. By make, "AA" (3) comes before "zz"
        // (1), the reverse of the store order. The make is set on the replacement after it was put
        // in the list, which works because the list shares the record.
        settings.incSearchText.clear();
        store.model().assetscat->at(0)->make = "zz";
        other->make = QStringLiteral("AA");
        settings.sortInventoryBy = 4;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), QStringList({"3", "1"}));
    }

    // A keystroke looks only among the rows of the text before when the new text contains it;
    // whichever way the text goes, it lists what a full rebuild lists, in the same order.
    void aKeystrokeListsWhatAFullRebuildLists_data()
    {
        QTest::addColumn<qint64>("sortBy");
        QTest::addColumn<bool>("ascending");
        // Six field numbers in two directions give twelve runs, each with a name of its own in the
        // test output.
        for (qint64 sortBy = 0; sortBy <= 5; ++sortBy)
            for (bool ascending : {true, false})
                QTest::addRow("field %lld %s", sortBy, ascending ? "up" : "down")
                    << sortBy << ascending;
    }
    void aKeystrokeListsWhatAFullRebuildLists()
    {
        QFETCH(qint64, sortBy);
        QFETCH(bool, ascending);
        StoreFixture store;
        const auto generated = GeneratedInventory::make(300, 3);
        store.model().assetscat = generated->assetscat;
        store.model().qnLogArray = generated->qnLogArray;
        // Every third item gets an accented name that ends in its index, so "cafe chair 1" finds
        // 12 and 102 among others, and "cafe chair 12" keeps 12 and 120 of those.
        for (qsizetype i = 0; i < store.model().assetscat->size(); i += 3)
            store.model().assetscat->at(i)->Name = QStringLiteral("Café chair %1").arg(i);
        ItemListSettings settings;
        settings.sortInventoryBy = sortBy;
        settings.itemsSortOrderAscending = ascending;
        settings.valueTypeSelected = 2;
        // This engine lives through the whole series of texts, so it can reuse the rows of the
        // text before; the one made inside the loop has nothing to reuse.
        ItemListEngine typing;
        // The texts grow ("c" to "ca"), shrink ("cafe c" to "caf"), jump to one that does not
        // contain the last ("cafe chair 12x" to "chair") and end empty. Rows may be narrowed from
        // the earlier ones only in the growing steps; in the others that would lose matches.
        for (const char* text : {"", "c", "ca", "caf", "cafe c", "caf", "cafe chair 1",
                                 "cafe chair 12", "cafe chair 12x", "chair", ""}) {
            settings.incSearchText = QString::fromUtf8(text);
            typing.rebuild(QNData::shared()->appData(), settings);
            ItemListEngine fresh;
            fresh.rebuild(QNData::shared()->appData(), settings);
            QCOMPARE(idsOf(typing), idsOf(fresh));
        }

        // Records that changed meanwhile are seen by the next keystroke.
        settings.incSearchText = QStringLiteral("cafe chair 1");
        typing.rebuild(QNData::shared()->appData(), settings);
        // Index 1 is not a multiple of 3, so the loop above did not rename this item.
        const auto renamed = store.model().assetscat->at(1);
        renamed->Name = QStringLiteral("Cafe chair 1000");
        store.item("NEW", "Café chair 1001");
        // The new text contains the last one, which is the case where the engine would look among
        // the earlier rows alone. The item NEW was not in the store then, so a search narrowed
        // without checking for changes would miss it.
        settings.incSearchText = QStringLiteral("cafe chair 10");
        typing.rebuild(QNData::shared()->appData(), settings);
        QVERIFY(idsOf(typing).contains(*renamed->ID));
        QVERIFY(idsOf(typing).contains("NEW"));
    }

    // Whatever changes between two rebuilds (a keystroke, a sort or filter change, an edit of
    // a searched, sorted or filtered field, an insert, a delete, a logged value), the rows the
    // engine keeps and reuses are those a fresh engine finds.
    void keptRowsFollowEveryChange()
    {
        // Two engines are compared after each of 4000 random steps: one kept all along and one
        // made anew. A step makes one kind of change and then rebuilds, so a mismatch points to
        // that change, or to something kept from an earlier step.
        StoreFixture store;
        const auto generated = GeneratedInventory::make(120, 5);
        QNP_Model& model = store.model();
        model.assetscat = generated->assetscat;
        model.qnLogArray = generated->qnLogArray;
        model.rooms = generated->rooms;
        model.tags = generated->tags;
        // The last case below changes entries of the first snapshot without checking that there is
        // one.
        QVERIFY(model.qnLogArray && !model.qnLogArray->isEmpty());
        // The names differ in accents, case and the ß, and one is empty. The few names and the
        // numbers 0 to 29 bring many equal or nearly equal texts.
        const QStringList names = {"Café chair", "cafe table", "Chair", "CHAIR 12", "Straße",
                                   "lamp",       "Lämp 4",     "",      "Ölbild 1"};
        const QString typed = QStringLiteral("cafélhir 12");
        QRandomGenerator random(20261216);
        // A position from 0 to count - 1. The count must be above 0, or the position returned
        // would lie outside the list.
        const auto pick = [&](qsizetype count) { return qsizetype(random.bounded(int(count))); };
        const auto some = [&] { return model.assetscat->at(pick(model.assetscat->size())); };
        const auto someName = [&] {
            return names.at(pick(names.size())) + QString::number(random.bounded(30));
        };
        const auto someID = [&](const auto& records) {
            return records->at(pick(records->size()))->ID;
        };

        ItemListSettings settings;
        ItemListEngine kept;
        for (int step = 0; step < 4000; ++step) {
            switch (random.bounded(14)) {
            case 0:
            case 1:
            case 2:
                // Typing takes three of the fourteen cases, so search texts of several letters
                // build up between the chops and clears.
                settings.incSearchText += typed.at(pick(typed.size()));
                break;
            case 3:
                settings.incSearchText.chop(1);
                break;
            case 4:
                settings.incSearchText.clear();
                break;
            case 5:
                settings.sortInventoryBy = random.bounded(6);
                settings.itemsSortOrderAscending = random.bounded(2);
                settings.valueTypeSelected = random.bounded(3);
                break;
            case 6: {
                ItemFilter& filter = settings.filter;
                switch (random.bounded(4)) {
                case 0:
                    filter.showArchived = !filter.showArchived;
                    break;
                case 1:
                    filter.showFlagged = !filter.showFlagged;
                    break;
                case 2:
                    // An absent ID switches the room filter off. Filters stay set from step to
                    // step, so several can be in force together.
                    filter.filterRoomID =
                        random.bounded(2) ? someID(model.rooms) : std::optional<QString>();
                    break;
                default:
                    filter.filterTagID =
                        random.bounded(2) ? someID(model.tags) : std::optional<QString>();
                    filter.isTagRelationship_AND = random.bounded(2);
                    break;
                }
                break;
            }
            case 7:
            case 8: {
                const auto item = some();
                switch (random.bounded(4)) {
                case 0:
                    item->Name = someName();
                    break;
                case 1:
                    item->desc = random.bounded(4) ? someName() : std::optional<QString>();
                    break;
                case 2:
                    item->make = random.bounded(4) ? someName() : std::optional<QString>();
                    break;
                default:
                    // Appends to the text the record already holds, without assigning a new one.
                    // The name is read through its optional and therefore has to be present, which
                    // is why this test never resets a name.
                    item->Name->append(u'e');
                    break;
                }
                break;
            }
            case 9: {
                const auto item = some();
                // One time in five the value is absent, otherwise it is a whole number from 0 to
                // 39. The small range makes equal keys common, which tests that kept rows hold
                // equal items in store order.
                const std::optional<double> number =
                    random.bounded(5) ? std::optional<double>(random.bounded(40)) : std::nullopt;
                const std::optional<QDateTime> date =
                    random.bounded(5) ? std::optional(day(1 + random.bounded(28))) : std::nullopt;
                switch (random.bounded(4)) {
                case 0:
                    item->purchasePrice = number;
                    break;
                case 1:
                    item->replacementCost = number;
                    break;
                case 2:
                    item->purchaseTS = date;
                    break;
                default:
                    item->createTS = date;
                    break;
                }
                break;
            }
            case 10: {
                const auto item = some();
                switch (random.bounded(4)) {
                case 0:
                    item->archived = !item->archived;
                    break;
                case 1:
                    item->flagged = !item->flagged;
                    break;
                case 2:
                    item->roomID = someID(model.rooms);
                    break;
                default:
                    // The ID may already be among the item's tags, so repeated tags occur as well.
                    item->tags->append(*someID(model.tags));
                    break;
                }
                break;
            }
            case 11: {
                auto item = std::make_shared<SB_InventoryItem>();
                // The step number keeps these IDs apart from one another, as a step inserts one
                // item at most.
                item->ID = QStringLiteral("NEW%1").arg(step);
                item->Name = someName();
                item->tags = makeIdList({*someID(model.tags)});
                item->purchasePrice = random.bounded(40);
                // The + 1 allows the position just past the last item, so inserting at the end is
                // covered too.
                model.assetscat->insert(pick(model.assetscat->size() + 1), item);
                break;
            }
            case 12:
                // The last item is kept, because the other cases pick an item and need a list that
                // is not empty.
                if (model.assetscat->size() > 1)
                    model.assetscat->removeAt(pick(model.assetscat->size()));
                break;
            default: {
                // Changes a value inside the newest snapshot while the snapshot and its entry stay
                // the same objects. An engine that compares only those would go on sorting by the
                // old logged value.
                const auto& entries = *model.qnLogArray->first()->assetLogs;
                entries.at(pick(entries.size()))->value = random.bounded(40);
                break;
            }
            }
            kept.rebuild(QNData::shared()->appData(), settings);
            ItemListEngine fresh;
            fresh.rebuild(QNData::shared()->appData(), settings);
            QVERIFY2(idsOf(kept) == idsOf(fresh), qPrintable(QStringLiteral("step %1").arg(step)));
            // Equal IDs are not enough: the rows are shared pointers, so this demands the very
            // same records and would catch a row that still points to a replaced one.
            QCOMPARE(kept.rows(), fresh.rows());
        }
    }

    // The list sorts names, and makes, as the user's language does: "Ölgemälde" among the O's,
    // "Nr. 803" before "Nr. 8010", case left out; an item renamed finds its place among the
    // kept order, and every kept order agrees with a fresh sort.
    void sortsNamesAsTheLanguageDoes_data()
    {
        QTest::addColumn<qint64>("field");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("afterRename");
        // Names A Ölgemälde, B Nr. 8010, C Zebra, D Nr. 803, E olive, F Kunst, G Küchengeräte;
        // then E is renamed "Nr. 81".
        QTest::newRow("name up") << qint64(0) << true
                                 << QStringList{"G", "F", "D", "B", "A", "E", "C"}
                                 << QStringList{"G", "F", "E", "D", "B", "A", "C"};
        // Ö sorts as O, so Ölgemälde and olive are told apart by "g" before "i", and in the same
        // way Küchengeräte comes before Kunst by "c" before "n". The number in "Nr. 81" is
        // compared as a number, so going down it follows 8010 and 803.
        QTest::newRow("name down")
            << qint64(0) << false << QStringList{"C", "E", "A", "B", "D", "F", "G"}
            << QStringList{"C", "A", "B", "D", "E", "F", "G"};
        // The rename touches the name alone. Sorting by make must therefore give the same rows
        // before and after it.
        QTest::newRow("make up") << qint64(4) << true
                                 << QStringList{"G", "F", "D", "B", "A", "E", "C"}
                                 << QStringList{"G", "F", "D", "B", "A", "E", "C"};
    }
    void sortsNamesAsTheLanguageDoes()
    {
        QFETCH(qint64, field);
        QFETCH(bool, ascending);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, afterRename);
        // The default locale belongs to the whole process. It is switched before the engine sorts
        // anything, and the scope guard puts the old one back even when a failed comparison leaves
        // the function early; otherwise later tests would sort by German rules.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
        StoreFixture store;
        const QStringList names = {"Ölgemälde", "Nr. 8010", "Zebra",       "Nr. 803",
                                   "olive",     "Kunst",    "Küchengeräte"};
        // Index 0 becomes ID "A" and index 6 becomes "G". The make repeats the name, so one set of
        // names serves both fields.
        for (qsizetype i = 0; i < names.size(); ++i)
            store.item(QString(QChar(char16_t(u'A' + i))), names.at(i))->make = names.at(i);
        ItemListSettings settings = showingAll();
        settings.sortInventoryBy = field;
        settings.itemsSortOrderAscending = ascending;
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), rows);

        // Index 4 is E, formerly "olive". Going up, it has to move from sixth place to third,
        // before Nr. 803, among items whose names did not change.
        store.model().assetscat->at(4)->Name = QStringLiteral("Nr. 81");
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(engine), afterRename);
        ItemListEngine fresh;
        fresh.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(idsOf(fresh), afterRename);
    }

    // A list large enough that its keys are made on several threads sorts as the comparison
    // does, at its first rebuild and after thousands of names change; a key made from the
    // wrong name, or lost between threads, misplaces its row.
    void aLargeListSortsAsTheComparisonDoes()
    {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
        const QStringList words = {"Ölgemälde", "olive", "Ofen",  "Nr.",   "Küche",
                                   "Kunst",     "Zebra", "ähren", "Apfel", "öl"};
        QRandomGenerator random(20261218);
        const auto randomName = [&] {
            return QStringLiteral("%1 %2").arg(words.at(random.bounded(int(words.size()))),
                                               QString::number(random.bounded(20000)));
        };
        StoreFixture store;
        for (int i = 0; i < 20000; ++i)
            store.item(QString::number(i), randomName());
        // Returns an empty text when the rows are in order, or else the first misplaced pair, so
        // that a failed comparison prints the two names. Equal names pass in either order.
        const auto inNameOrder = [](const ItemListEngine& engine) {
            const auto& rows = engine.rows();
            for (qsizetype i = 1; i < rows.size(); ++i)
                if (NameOrder::compare(*rows.at(i - 1)->Name, *rows.at(i)->Name) > 0)
                    return *rows.at(i - 1)->Name + QStringLiteral(" before ") + *rows.at(i)->Name;
            return QString();
        };
        ItemListSettings settings = showingAll();
        settings.sortInventoryBy = 0;
        settings.itemsSortOrderAscending = true;
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        // Checked before the order, because an empty or shortened list could pass the order check
        // as well.
        QCOMPARE(engine.count(), 20000);
        QCOMPARE(inNameOrder(engine), QString());

        // Renames every second item, 10000 in all, so changed and unchanged names lie side by side
        // in the store when the keys are brought up to date.
        for (int i = 0; i < 20000; i += 2)
            store.model().assetscat->at(i)->Name = randomName();
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(inNameOrder(engine), QString());
    }

    // The radix sort of numbers orders as a stable sort by value: negative and positive
    // numbers, -0 as 0, infinities, numbers too small to be normal, equal numbers, in both
    // directions.
    void numberSortAgreesWithAPlainStableSort()
    {
        QRandomGenerator random(20261219);
        const double infinity = std::numeric_limits<double>::infinity();
        // -0.0 and 0.0 differ in their bits but are equal as numbers, so they must keep their
        // input order. 1e-310 lies below the smallest normal double, about 2.2e-308.
        const QList<double> numbers = {-infinity, -1e300, -2.5, -1, -1e-310, -0.0,    0.0,
                                       1e-310,    0.5,    1,    3,  1e300,   infinity};
        for (const int count : {0, 1, 5, 300, 3000}) {
            QList<double> keys;
            // Three in four keys come from the fixed list, which yields many equal keys and so
            // tests stability; the rest lie from -100 up to but not including 100.
            for (int i = 0; i < count; ++i)
                keys << (random.bounded(4) ? numbers.at(random.bounded(int(numbers.size())))
                                           : random.bounded(200.0) - 100);
            for (const bool ascending : {true, false}) {
                std::vector<NumberKeySort::Row> rows;
                // The direction goes into the key, so the sort itself takes no direction. The
                // position remembers where the number stood, which is how equal numbers can be
                // told apart afterwards.
                for (qsizetype i = 0; i < keys.size(); ++i)
                    rows.push_back({*NumberKeySort::keyOf(keys.at(i), ascending), i});
                std::vector<qsizetype> plain(keys.size());
                std::iota(plain.begin(), plain.end(), 0);
                // Going down, the comparison is turned round and not the result, so equal numbers
                // keep their input order: 0.0, -0.0, 1 gives the positions 2, 0, 1. Reversing an
                // ascending sort would give 2, 1, 0.
                std::stable_sort(plain.begin(), plain.end(), [&](qsizetype a, qsizetype b) {
                    return ascending ? keys.at(a) < keys.at(b) : keys.at(b) < keys.at(a);
                });
                // Sorts the rows in place, so the positions can then be compared one by one with
                // those of the plain sort.
                NumberKeySort::sort(rows);
                for (size_t i = 0; i < rows.size(); ++i)
                    QVERIFY2(rows[i].position == plain[i],
                             qPrintable(QStringLiteral("%1 numbers, row %2").arg(count).arg(i)));
            }
        }
    }

    // The keys of a sort field and the folded search texts are kept up to date only while
    // that field sorts, a text is searched or the screen folds the texts ahead; whatever
    // changed meanwhile (a moved, renamed, missing or twice listed item) shows once they are
    // needed again.
    void formsKeptWhileUnusedCatchUp()
    {
        // As in the test of kept rows, one engine lives on while another is made at each step.
        // Here the sort field and the search switch on and off between edits, and the list may
        // hold null or repeated entries.
        StoreFixture store;
        const auto generated = GeneratedInventory::make(60, 7);
        QNP_Model& model = store.model();
        model.assetscat = generated->assetscat;
        // A reference to the array the store uses, so that the inserts, swaps and removals below
        // reach the engine at its next rebuild.
        auto& items = *model.assetscat;
        QRandomGenerator random(20261218);
        const auto pick = [&](qsizetype count) { return qsizetype(random.bounded(int(count))); };
        const QStringList texts = {"Café", "cafe", "Lamp", "lamp", "", "Ölbild", "Zebra"};
        const auto someText = [&] { return texts.at(pick(texts.size())); };
        ItemListSettings settings = showingAll();
        ItemListEngine kept;
        for (int step = 0; step < 1500; ++step) {
            // May be null, since a case below inserts empty entries. That is why each edit checks
            // it first.
            const auto item = items.at(pick(items.size()));
            const auto someTextOrNone = [&] {
                return random.bounded(3) ? std::optional(someText()) : std::optional<QString>();
            };
            // Nine outcomes for eight cases: the remaining one changes nothing, so rebuilds over
            // an unchanged store are covered too.
            switch (random.bounded(9)) {
            case 0:
                // Name, purchase date and make each need keys of their own, while 9 sorts by none.
                // Moving between them leaves one field's keys unused while its texts are edited.
                settings.sortInventoryBy = QList<qint64>{0, 2, 4, 9}.at(pick(4));
                settings.itemsSortOrderAscending = random.bounded(2);
                break;
            case 1:
                // One time in three the search is emptied, otherwise it is the first one to three
                // letters of a text. During the empty stretches edits pile up that the next search
                // has to see.
                settings.incSearchText =
                    random.bounded(3) ? someText().left(1 + pick(3)) : QString();
                break;
            case 2:
                if (item)
                    item->Name = someText();
                break;
            case 3:
                if (item)
                    item->desc = someTextOrNone();
                break;
            case 4:
                if (item)
                    item->make = someTextOrNone();
                break;
            case 5:
                // Two entries change places while the records and the length of the list stay as
                // they were. The two positions may coincide, and then nothing moves.
                std::swap(items[pick(items.size())], items[pick(items.size())]);
                break;
            // Removal waits until the list holds more than 40 entries, so it stays well away from
            // empty and the position picks remain valid.
            case 6:
                // An item listed twice, or a list entry without an item, then taken out again.
                if (random.bounded(2))
                    items.insert(pick(items.size() + 1), random.bounded(2) ? item : nullptr);
                else if (items.size() > 40)
                    items.removeAt(pick(items.size()));
                break;
            case 7:
                if (item && item->Name)
                    item->Name->append(u'e');
                break;
            default:
                break;
            }
            // The screen folds the texts once idle, after whatever changed since its rebuild.
            if (random.bounded(3) == 0)
                kept.foldSearchTexts();
            kept.rebuild(QNData::shared()->appData(), settings);
            ItemListEngine fresh;
            fresh.rebuild(QNData::shared()->appData(), settings);
            // Compares the pointers themselves, which works for null entries as well; the ID
            // helper would read through them.
            QVERIFY2(kept.rows() == fresh.rows(), qPrintable(QStringLiteral("step %1").arg(step)));
        }
    }

    // The index of the newest snapshot outlives a keystroke only while the snapshot is the same.
    void valuesFollowTheSnapshotAcrossKeystrokes()
    {
        SortFixture fixture;
        const auto item = fixture.store.model().assetscat->at(0);
        ItemListSettings settings;
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(engine.values().currentValue(*item), 7.0);

        settings.incSearchText = QStringLiteral("l");
        // The first entry of the snapshot is A's, changed in place from 7 to 8.
        fixture.store.model().qnLogArray->first()->assetLogs->first()->value = 8;
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(engine.values().currentValue(*item), 8.0);

        settings.incSearchText = QStringLiteral("la");
        fixture.store.snapshot(2024, 6, {{"A", 11}});
        // The log array has to be newest first, and the sort brings the June snapshot ahead of the
        // May one. From then on A's value is 11.
        QNData::shared()->sortQNArray(fixture.store.model().qnLogArray);
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(engine.values().currentValue(*item), 11.0);

        settings.incSearchText = QStringLiteral("lam");
        fixture.store.model().unitPrice = true;
        item->quantity = 2;
        engine.rebuild(QNData::shared()->appData(), settings);
        // Unit prices were switched on with no change to the snapshot: 11 divided by the quantity
        // 2 gives 5.5.
        QCOMPARE(*engine.values().loggedValue(*item), 5.5);
    }

    // The number after "missing" is the selection: 0 room, 1 tags, 2 collection, 3 location, 4
    // heir. With 5, which names none of these, no item is left out.
    void assignmentFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("location") << "location" << QStringList{"full"};
        QTest::newRow("room") << "room" << QStringList{"full"};
        QTest::newRow("collection") << "collection" << QStringList{"full"};
        QTest::newRow("heir") << "heir" << QStringList{"full"};
        QTest::newRow("flagged") << "flagged" << QStringList{"full"};
        QTest::newRow("missing room") << "missing 0" << QStringList{"bare", "empty"};
        QTest::newRow("missing tags") << "missing 1" << QStringList{"bare", "empty"};
        QTest::newRow("missing collection") << "missing 2" << QStringList{"bare", "empty"};
        QTest::newRow("missing location") << "missing 3" << QStringList{"bare", "empty"};
        QTest::newRow("missing heir") << "missing 4" << QStringList{"bare", "empty"};
        QTest::newRow("missing other") << "missing 5" << QStringList{"full", "bare", "empty"};
    }
    void assignmentFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, rows);
        StoreFixture store;
        auto full = store.item("full");
        full->locationID = "L";
        full->roomID = "R";
        full->collectionID = "C";
        full->heirID = "H";
        full->tags = makeIdList({"T"});
        full->flagged = true;
        store.item("bare");
        auto empty = store.item("empty");
        // An empty ID counts as missing just as an absent one does, so "empty" is expected next to
        // "bare" in the missing rows.
        empty->locationID = empty->roomID = empty->collectionID = empty->heirID = "";
        // This item's IDs differ from those of "full" only in case or by a trailing space, so it
        // shows that IDs are matched exactly. Its fields are all filled, which keeps it out of the
        // lists of missing ones.
        auto other = store.item("other");
        other->locationID = "l";
        other->roomID = "R ";
        other->collectionID = "c";
        other->heirID = "h";
        other->tags = makeIdList({"T"});

        ItemListSettings settings = showingAll();
        settings.sortInventoryBy = 9;
        ItemFilter& f = settings.filter;
        if (filter == "location")
            f.filterLocationID = "L";
        else if (filter == "room")
            f.filterRoomID = "R";
        else if (filter == "collection")
            f.filterCollectionID = "C";
        else if (filter == "heir")
            f.filterHeirID = "H";
        else if (filter == "flagged")
            f.showFlagged = true;
        else {
            f.onlyShowMissingOption = true;
            // Takes the part after the space: "missing 3" gives 3.
            f.onlyShowMissingSelection = filter.section(' ', 1).toInt();
        }
        // Archived items are shown here, so the filter under test is what makes this true.
        // Selection 5 counts as a filter as well, though it hides nothing.
        QVERIFY(ItemListEngine::isFilterInForce(settings));
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), settings);
        QStringList expected = rows;
        // With nothing left out, "other" is listed too, last because it was stored last.
        if (filter == "missing 5")
            expected << "other";
        QCOMPARE(idsOf(engine), expected);
    }

    // A row number counts displayed rows in sorted order, not places in the store: Ant, Bee, Yak
    // are rows 0, 1 and 2. An item that is hidden or unknown gives -1. After the search for "e"
    // only Bee is left and moves from row 1 to row 0.
    void rowOfItemIsItsRowAmongTheDisplayedRows()
    {
        StoreFixture store;
        store.item("1", "Zebra")->archived = true;
        store.item("2", "Yak");
        store.item("3", "Ant");
        store.item("4", "Bee");
        ItemListEngine engine;
        engine.rebuild(QNData::shared()->appData(), {});
        QCOMPARE(idsOf(engine), QStringList({"3", "4", "2"}));
        QCOMPARE(engine.rowOfItem("2"), 2);
        QCOMPARE(engine.rowOfItem("3"), 0);
        QCOMPARE(engine.rowOfItem("1"), -1); // hidden, archived
        QCOMPARE(engine.rowOfItem("nope"), -1);

        ItemListSettings settings;
        settings.incSearchText = "e";
        engine.rebuild(QNData::shared()->appData(), settings);
        QCOMPARE(engine.rowOfItem("4"), 0);
        QCOMPARE(engine.rowOfItem("2"), -1);
    }
};

// This main function creates no application object, so nothing tested here may depend on an event
// loop. The moc output is included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_APPLESS_MAIN(TestItemListEngine)
#include "tst_itemlistengine.moc"
