/*
 * Checks how the shared store answers questions about its records: by ID, by name, by policy
 * number, for packing lists and for loans. In the two large tables a row carries the question
 * itself as a function, and the test body builds a new inventory, puts the question to the store
 * and compares the answer. The fixture fills the model the store reads, so records are added first
 * and questions asked afterwards. Names and IDs match exactly in these rows: case, accents and
 * blanks count. Where two records fit, a lookup gives the first, while the check for tags
 * considers both.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QTest>

#include <functional>

namespace {

// A query's answer as text: the record's ID, a text result, or "none".
using Query = std::function<QString(const QNData&)>;

const QString kNone = QStringLiteral("none");

// Keeps three outcomes apart in one text: the record's ID, "no ID" for a record that was found but
// has none, and "none" for a null pointer. A record without an ID therefore cannot pass for a
// failed lookup.
template <class T> QString idOf(const std::shared_ptr<T>& record)
{
    return record ? record->ID.value_or(QStringLiteral("no ID")) : kNone;
}

// For the lookups that answer with a text instead of a record. An unset optional becomes "none",
// whereas a text that is set but empty stays empty.
QString textOf(const std::optional<QString>& text)
{
    return text.value_or(kNone);
}

// Joins the names in the order given, so one comparison covers order, repeats and gaps. An item
// without a name still takes a place, as in "lamp,,lamp", and no items give an empty text.
QString namesOf(const QList<std::shared_ptr<SB_InventoryItem>>& items)
{
    QStringList names;
    for (const auto& item : items)
        names << item->Name.value_or(QString());
    return names.join(QLatin1Char(','));
}

// The two constants look alike on screen but differ in content: the first ends in the single
// character U+00E9 and has four characters, the second ends in "e" plus the combining accent
// U+0301 and has five. QString's comparison does not normalise, so they are unequal.
const QString kCafe = QStringLiteral("Caf\u00e9");
const QString kCafeDecomposed = QStringLiteral("Cafe\u0301");

// Names that differ only in case, accents or a trailing blank, and records that share an ID, a
// name or a policy number.
void buildInventory(StoreFixture& f)
{
    // The order of these calls is part of the test data, because several rows expect the first of
    // two matches. The items take positions 0 to 4 in their list, and nameChecks() tags positions
    // 0 and 2, the two that share the ID "I1"; an item added in between would move the tags to
    // other records.
    f.item("I1", "Lamp");
    f.item("I2", "lamp");
    f.item("I1", "Lamp twin");
    f.item("I3", "Lamp ");
    f.item("I4", kCafe);
    // Liabilities have a list of their own. Rows that ask for the item "L1" or the item name
    // "Mortgage" rely on that and expect nothing.
    f.liability("L1", "Mortgage");
    f.add(&QNP_Model::locationsArray, "LOC1", "Home");
    f.add(&QNP_Model::locationsArray, "LOC2", "Home");
    f.add(&QNP_Model::rooms, "R1", "Kitchen");
    f.add(&QNP_Model::rooms, "R2", "Kitchen");
    f.add(&QNP_Model::rooms, "R3", "kitchen");
    f.add(&QNP_Model::collections, "CO1", "Stamps");
    f.add(&QNP_Model::collections, "CO2", kCafe);
    f.add(&QNP_Model::contacts, "C1", "Ann");
    f.add(&QNP_Model::contacts, "C2", "Ann ");
    f.add(&QNP_Model::tags, "T1", "Garage");
    f.add(&QNP_Model::tags, "T2", "Tools");
    f.add(&QNP_Model::packing, "PK1", "Camping");
    // Both policies carry the same number, so a search by number has to settle on P1, the one
    // added first. The claim below has the number too and must not affect that answer.
    f.add(&QNP_Model::insurance, "P1")->policyNo = QStringLiteral("NO-7");
    f.add(&QNP_Model::insurance, "P2")->policyNo = QStringLiteral("NO-7");
    f.add(&QNP_Model::claims, "CL1")->policyNo = QStringLiteral("NO-7");
    // I1 owns two documents and I2 one. The location document names I2 as its owner as well, which
    // exposes a search that looks beyond the list of item documents.
    f.document("D1", "I1");
    f.document("D2", "I1");
    f.document("D3", "I2");
    f.locationDocument("LD1", "I2");
    auto journal = f.add(&QNP_Model::journal, "J1", "Service");
    journal->itemID = QStringLiteral("I1");
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row it made. Since the rows share nothing but the table, a row can be added or removed without
// touching the others.
class TestLookups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row per rule of the lookups. The functions run later, inside lookups(), so building the
    // table needs no inventory. Calls that return a record are read through idOf(), those that
    // return a text through textOf().
    void lookups_data()
    {
        QTest::addColumn<Query>("query");
        QTest::addColumn<QString>("expected");
        using D = const QNData&;
        // Reads the name instead of the ID, because two items share the ID "I1" and only the name
        // tells which of them was returned: "Lamp" or "Lamp twin".
        const auto itemName = [](const std::shared_ptr<SB_InventoryItem>& item) {
            return item ? item->Name.value_or(QString()) : kNone;
        };

        QTest::newRow("item: first of two with one ID")
            << Query([=](D s) { return itemName(s.getInventoryFromID("I1")); }) << "Lamp";
        QTest::newRow("item: ID in other case")
            << Query([](D s) { return idOf(s.getInventoryFromID("i1")); }) << kNone;
        QTest::newRow("item: ID with a leading blank")
            << Query([](D s) { return idOf(s.getInventoryFromID(" I1")); }) << kNone;
        QTest::newRow("item: a liability is not an item")
            << Query([](D s) { return idOf(s.getInventoryFromID("L1")); }) << kNone;
        // An unset ID is a valid question and finds nothing, so callers may pass on an optional
        // field without testing it first.
        QTest::newRow("item: absent ID")
            << Query([](D s) { return idOf(s.getInventoryFromID(std::nullopt)); }) << kNone;
        QTest::newRow("item name by ID")
            << Query([](D s) { return textOf(s.getInventoryItemNameFromID("I2")); }) << "lamp";
        QTest::newRow("item ID by name: case counts")
            << Query([](D s) { return textOf(s.getAssetCategoryIdFromCategoryName("lamp")); })
            << "I2";
        QTest::newRow("item ID by name: trailing blank counts")
            << Query([](D s) { return textOf(s.getAssetCategoryIdFromCategoryName("Lamp ")); })
            << "I3";
        QTest::newRow("item ID by name: accent as typed")
            << Query([](D s) { return textOf(s.getAssetCategoryIdFromCategoryName(kCafe)); })
            << "I4";
        // The stored name of I4 uses the single accented character, so this spelling finds
        // nothing, although the row above finds I4 with the stored one.
        QTest::newRow("item ID by name: decomposed accent differs") << Query([](D s) {
            return textOf(s.getAssetCategoryIdFromCategoryName(kCafeDecomposed));
        }) << kNone;
        QTest::newRow("liability ID by name") << Query([](D s) {
            return textOf(s.getLiabilityCategoryIdFromCategoryName("Mortgage"));
        }) << "L1";
        QTest::newRow("liability name by ID")
            << Query([](D s) { return textOf(s.getLiabilityCategoryNameFromCategoryId("L1")); })
            << "Mortgage";
        QTest::newRow("liability name: an item is not a liability")
            << Query([](D s) { return textOf(s.getLiabilityCategoryNameFromCategoryId("I1")); })
            << kNone;
        QTest::newRow("location by ID")
            << Query([](D s) { return idOf(s.getLocationFromID("LOC2")); }) << "LOC2";
        QTest::newRow("location by name: first of two")
            << Query([](D s) { return idOf(s.getLocationFromName("Home")); }) << "LOC1";
        QTest::newRow("room by ID")
            << Query([](D s) { return idOf(s.getRoomFromID("R2")); }) << "R2";
        QTest::newRow("room by name: first of two")
            << Query([](D s) { return idOf(s.getRoomFromName("Kitchen")); }) << "R1";
        QTest::newRow("room by name: case counts")
            << Query([](D s) { return idOf(s.getRoomFromName("kitchen")); }) << "R3";
        QTest::newRow("room by name: nothing trimmed")
            << Query([](D s) { return idOf(s.getRoomFromName("Kitchen ")); }) << kNone;
        QTest::newRow("collection by ID")
            << Query([](D s) { return idOf(s.getCollectionFromID("CO1")); }) << "CO1";
        QTest::newRow("collection by name: accent")
            << Query([](D s) { return idOf(s.getCollectionFromName(kCafe)); }) << "CO2";
        QTest::newRow("heir by ID")
            << Query([](D s) { return idOf(s.getHeirFromID("C2")); }) << "C2";
        QTest::newRow("contact by ID is the heir lookup")
            << Query([](D s) { return idOf(s.getContactFromID("C1")); }) << "C1";
        QTest::newRow("heir by name: trailing blank counts")
            << Query([](D s) { return idOf(s.getHeirFromName("Ann ")); }) << "C2";
        QTest::newRow("tag by ID") << Query([](D s) { return idOf(s.getTagFromID("T2")); }) << "T2";
        QTest::newRow("tag by name")
            << Query([](D s) { return idOf(s.getTagFromName("Garage")); }) << "T1";
        QTest::newRow("item document by ID")
            << Query([](D s) { return idOf(s.getDocumentfromID("D2")); }) << "D2";
        QTest::newRow("item document: location documents are not searched")
            << Query([](D s) { return idOf(s.getDocumentfromID("LD1")); }) << kNone;
        QTest::newRow("policy by ID")
            << Query([](D s) { return idOf(s.getInsuranceFromID("P2")); }) << "P2";
        QTest::newRow("policy by number: first of two")
            << Query([](D s) { return idOf(s.findInsurance("NO-7")); }) << "P1";
        QTest::newRow("claim by ID")
            << Query([](D s) { return idOf(s.getClaimFromID("CL1")); }) << "CL1";
        QTest::newRow("packing list by ID")
            << Query([](D s) { return idOf(s.getPackingListInfo("PK1")); }) << "PK1";
        // The document asked for by ID wins even if it belongs to another item: D2 is owned by I1,
        // yet it is the answer for I2. The item's own documents matter only when that ID leads
        // nowhere.
        QTest::newRow("main document of another item")
            << Query([](D s) { return idOf(s.getAnyOrMainDocumentForItemID("I2", "D2")); }) << "D2";
        // "GONE" matches no document, so the answer falls back to the first document of I1 in
        // store order, D1 and not D2.
        QTest::newRow("no main document: the item's first")
            << Query([](D s) { return idOf(s.getAnyOrMainDocumentForItemID("I1", "GONE")); })
            << "D1";
        QTest::newRow("no main document ID: the item's first")
            << Query([](D s) { return idOf(s.getAnyOrMainDocumentForItemID("I2", std::nullopt)); })
            << "D3";
        // Both ways fail here: LD1 is in the list of location documents, which is not searched,
        // and I9 owns no document to fall back on.
        QTest::newRow("a location document is no main document")
            << Query([](D s) { return idOf(s.getAnyOrMainDocumentForItemID("I9", "LD1")); })
            << kNone;
    }
    // Builds the whole inventory anew for the row, so no row can see what another one did. The
    // question gets the store as a const reference and can therefore call nothing but const
    // methods.
    void lookups()
    {
        QFETCH(Query, query);
        QFETCH(QString, expected);
        TempInventory home;
        StoreFixture f;
        buildInventory(f);
        QCOMPARE(query(*QNData::shared()), expected);
    }

    // Compares addresses, not contents: the lookup must hand out the very object that is in the
    // list. With a copy, a change made through the returned record would not reach the inventory.
    void lookupsReturnTheLiveRecord()
    {
        TempInventory home;
        StoreFixture f;
        const auto room = f.add(&QNP_Model::rooms, "R1", "Kitchen");
        QCOMPARE(QNData::shared()->getRoomFromID("R1").get(), room.get());
    }

    // Covers two stages of emptiness: first no model at all, then a model to which nothing was
    // added. In both the lookups answer null, false or an empty list.
    void withoutInventoryOrListsNothingIsFound()
    {
        TempInventory home;
        const QNData& store = *QNData::shared();
        // Makes sure of the starting point. There is no StoreFixture in this test, as the checks
        // that follow need a store without a model.
        QVERIFY(!store.appData());
        QVERIFY(!store.getInventoryFromID("I1"));
        QVERIFY(!store.getInventoryItemDocuments("I1"));
        QVERIFY(store.itemsInPackingList("PK1").isEmpty());
        QVERIFY(!store.haveTagWithName("Garage"));
        QVERIFY(!store.openLoanOf("I1"));
        QVERIFY(!store.getAllLoanedItems(false));

        // From here on there is a model but no records, so the lookups get past the missing model
        // and have to cope with the lists as a new model has them.
        QNData::shared()->setAppData(std::make_shared<QNP_Model>());
        QVERIFY(!store.getRoomFromName("Kitchen"));
        QVERIFY(!store.getAnyOrMainDocumentForItemID("I1", "D1"));
        QVERIFY(!store.haveJournalWithName("Service", "I1"));
        QVERIFY(!store.isCategoryTagged("I1", {"T1"}));
        QVERIFY(!store.getAllLoanedItems(true));
    }

    // An empty list of expected IDs stands for a null answer, not for an empty list of documents.
    void itemDocumentsInStoreOrderOrNone_data()
    {
        QTest::addColumn<QString>("itemID");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two documents") << "I1" << QStringList{"D1", "D2"};
        QTest::newRow("location documents do not count") << "I2" << QStringList{"D3"};
        QTest::newRow("no documents: none") << "I3" << QStringList();
    }
    void itemDocumentsInStoreOrderOrNone()
    {
        QFETCH(QString, itemID);
        QFETCH(QStringList, expected);
        TempInventory home;
        StoreFixture f;
        buildInventory(f);
        const auto documents = QNData::shared()->getInventoryItemDocuments(itemID);
        // Checks null against non-null before the IDs are compared. Without this line an empty
        // list and a null answer would both give no IDs and look the same.
        QCOMPARE(bool(documents), !expected.isEmpty());
        QStringList ids;
        if (documents)
            for (const auto& document : *documents)
                ids << *document->ID;
        QCOMPARE(ids, expected);
    }

    // The expected names follow from the IDs that packingListContents() puts into PK1: I2, GONE,
    // I4, I2 gives "lamp", nothing, the accented name, and "lamp" again. An empty list, an unknown
    // list and an unset ID all come out as the empty text.
    void packingListContents_data()
    {
        QTest::addColumn<std::optional<QString>>("listID");
        QTest::addColumn<QString>("expected");
        QTest::newRow("deleted items skipped, order and repeats kept")
            << std::optional<QString>("PK1") << QStringLiteral("lamp,%1,lamp").arg(kCafe);
        QTest::newRow("empty list") << std::optional<QString>("PK2") << QString("");
        QTest::newRow("no such list") << std::optional<QString>("PK9") << QString("");
        QTest::newRow("no ID") << std::optional<QString>() << QString("");
    }
    void packingListContents()
    {
        QFETCH(std::optional<QString>, listID);
        QFETCH(QString, expected);
        TempInventory home;
        StoreFixture f;
        buildInventory(f);
        // PK1 is the only packing list the inventory has at this point, so first() is that record.
        // PK2 is added afterwards and gets a list of IDs that is present but empty.
        f.model().packing->first()->itemList = makeIdList({"I2", "GONE", "I4", "I2"});
        f.add(&QNP_Model::packing, "PK2", "Empty")->itemList = makeIdList();
        QCOMPARE(namesOf(QNData::shared()->itemsInPackingList(listID)), expected);
    }

    // The yes-or-no questions. The loans and tags they rely on are not in buildInventory();
    // nameChecks() adds them before it asks.
    void nameChecks_data()
    {
        QTest::addColumn<std::function<bool(const QNData&)>>("check");
        QTest::addColumn<bool>("expected");
        using C = std::function<bool(const QNData&)>;
        using D = const QNData&;
        QTest::newRow("tag") << C([](D s) { return s.haveTagWithName("Tools"); }) << true;
        QTest::newRow("tag in other case")
            << C([](D s) { return s.haveTagWithName("tools"); }) << false;
        QTest::newRow("location shared by two")
            << C([](D s) { return s.haveLocationWithName("Home"); }) << true;
        QTest::newRow("room shared by two")
            << C([](D s) { return s.haveRoomWithName("Kitchen"); }) << true;
        QTest::newRow("room with a trailing blank")
            << C([](D s) { return s.haveRoomWithName("Kitchen "); }) << false;
        QTest::newRow("contact with a trailing blank")
            << C([](D s) { return s.haveContactWithName("Ann "); }) << true;
        QTest::newRow("collection decomposed accent")
            << C([](D s) { return s.haveCollectionWithName(kCafeDecomposed); }) << false;
        QTest::newRow("packing list")
            << C([](D s) { return s.havePackingListWithName("Camping"); }) << true;
        QTest::newRow("item") << C([](D s) { return s.haveAssetCategoryWithName("Lamp"); }) << true;
        QTest::newRow("item: a liability's name")
            << C([](D s) { return s.haveAssetCategoryWithName("Mortgage"); }) << false;
        QTest::newRow("liability")
            << C([](D s) { return s.haveLiabilityCategoryWithName("Mortgage"); }) << true;
        QTest::newRow("journal of the item")
            << C([](D s) { return s.haveJournalWithName("Service", "I1"); }) << true;
        QTest::newRow("journal of another item")
            << C([](D s) { return s.haveJournalWithName("Service", "I2"); }) << false;
        QTest::newRow("loan to the contact of the item")
            << C([](D s) { return s.haveLoanWithUser("C1", "I1"); }) << true;
        QTest::newRow("loan to another contact")
            << C([](D s) { return s.haveLoanWithUser("C2", "I1"); }) << false;
        // One shared tag is enough: no item carries T9, but the first I1 carries T2.
        QTest::newRow("tagged item") << C([](D s) {
            return s.isCategoryTagged("I1", {"T9", "T2"});
        }) << true;
        QTest::newRow("untagged item")
            << C([](D s) { return s.isCategoryTagged("I2", {"T2"}); }) << false;
        // T1 is on the second item with the ID "I1", not on the first. A check built on
        // getInventoryFromID() would see only the first one and answer false.
        QTest::newRow("the second item with an ID counts")
            << C([](D s) { return s.isCategoryTagged("I1", {"T1"}); }) << true;
        QTest::newRow("tagged liability")
            << C([](D s) { return s.isCategoryTagged("L1", {"T1"}); }) << true;
        // Asking for no tags gives false, even for an item that has some.
        QTest::newRow("no tags asked")
            << C([](D s) { return s.isCategoryTagged("I1", {}); }) << false;
    }
    void nameChecks()
    {
        QFETCH(std::function<bool(const QNData&)>, check);
        QFETCH(bool, expected);
        TempInventory home;
        StoreFixture f;
        buildInventory(f);
        // Positions follow the order in buildInventory(): 0 is "Lamp" and 2 is "Lamp twin", both
        // with the ID "I1". They get different tags so that the rows can tell which of them was
        // considered.
        f.model().assetscat->at(0)->tags = makeIdList({"T2"});
        f.model().assetscat->at(2)->tags = makeIdList({"T1"});
        f.model().liabilitycat->at(0)->tags = makeIdList({"T1"});
        auto loan = f.add(&QNP_Model::loans, "LN1");
        loan->itemID = QStringLiteral("I1");
        loan->loanedToID = QStringLiteral("C1");
        QCOMPARE(check(*QNData::shared()), expected);
    }

    // The flags say which loans of I1 have been returned. The body numbers them from 1, so {true,
    // false} means LN1 to B1 is closed and LN2 to B2 is open, and B2 is expected.
    void loanedToCountsOnlyOpenLoans_data()
    {
        QTest::addColumn<QList<bool>>("returned"); // one loan of the item per entry
        QTest::addColumn<QString>("expected");
        QTest::newRow("only loan returned") << QList<bool>{true} << kNone;
        QTest::newRow("returned, then open") << QList<bool>{true, false} << "B2";
        QTest::newRow("two open: the first") << QList<bool>{false, false} << "B1";
        QTest::newRow("no loan") << QList<bool>{} << kNone;
    }
    void loanedToCountsOnlyOpenLoans()
    {
        QFETCH(QList<bool>, returned);
        QFETCH(QString, expected);
        TempInventory home;
        StoreFixture f;
        // An open loan of a different item, placed first in the list. A search that ignored the
        // item would answer B0 in every row, also in those that expect none.
        auto other = f.add(&QNP_Model::loans, "LN0");
        other->itemID = QStringLiteral("OTHER");
        other->loanedToID = QStringLiteral("B0");
        for (qsizetype i = 0; i < returned.size(); ++i) {
            auto loan = f.add(&QNP_Model::loans, QStringLiteral("LN%1").arg(i + 1));
            loan->itemID = QStringLiteral("I1");
            loan->loanedToID = QStringLiteral("B%1").arg(i + 1);
            loan->returned = returned.at(i);
        }
        const auto loan = QNData::shared()->openLoanOf("I1");
        // openLoanOf() gives null when the item has no open loan; that becomes an unset text here
        // and so "none".
        QCOMPARE(textOf(loan ? loan->loanedToID : std::nullopt), expected);
    }

    // Tells open loans, which are those not returned, from overdue ones, which also need a return
    // date that is set and has been reached.
    void openAndOverdueLoans()
    {
        TempInventory home;
        const QDateTime now(QDate(2024, 6, 1), QTime(12, 0), Qt::LocalTime);
        // Holds the store's idea of the present at noon of the chosen day. The rows at the edge,
        // due now and due one second later, depend on it.
        FakeClock clock(now);
        StoreFixture f;
        // Sets the date and the flag that says it counts together, from one argument; no argument
        // value means neither.
        const auto loan = [&](const QString& id, bool returned, std::optional<QDateTime> due) {
            auto l = f.add(&QNP_Model::loans, id);
            l->returned = returned;
            l->returnDateSet = due.has_value();
            l->returnDate = due;
        };
        // The first loan is due at the present moment and counts as overdue, while NOT-YET is due
        // one second later and does not. RETURNED is three days late but closed, so it appears in
        // neither answer.
        loan("DUE-NOW", false, now);
        loan("NO-DATE", false, std::nullopt);
        loan("RETURNED", true, now.addDays(-3));
        loan("LATE", false, now.addDays(-3));
        loan("NOT-YET", false, now.addSecs(1));
        f.model().loans->last()->returnDateSet = true;
        // Has a date in the past but not the flag that makes it count. The loan is open, yet it
        // must stay out of the overdue list.
        auto dateNotSet = f.add(&QNP_Model::loans, "DATE-NOT-SET");
        dateNotSet->returnDate = now.addDays(-1);

        // Expects a list that exists and records that have IDs, as both are dereferenced
        // unchecked. The order is kept, so the comparisons below also verify store order.
        const auto ids = [](const RecordList<QNP_Loan>& loans) {
            QStringList out;
            for (const auto& l : *loans)
                out << *l->ID;
            return out;
        };
        QCOMPARE(ids(QNData::shared()->getAllLoanedItems(false)),
                 (QStringList{"DUE-NOW", "NO-DATE", "LATE", "NOT-YET", "DATE-NOT-SET"}));
        QCOMPARE(ids(QNData::shared()->getAllLoanedItems(true)), (QStringList{"DUE-NOW", "LATE"}));
    }
};

// Makes a main function with a QCoreApplication, so the tests run without a display. The include
// after it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLookups)
#include "tst_lookups.moc"
