/*
 * Checks what the store's deletes remove, what they leave, and when attached files really go from
 * the disk. A typical test sets up a temporary inventory, fills a model through the fixture, calls
 * a delete on the shared QNData store, then compares lists, fields, snapshot totals, reminders and
 * files with written-out expectations. The later tests also drive saves, failed saves, take-backs
 * and reloads, because a deleted file is first set aside and goes for good with a save. Two tests
 * use random data from a fixed seed and compare the store with a second way of reaching the same
 * result. The temporary inventory is declared before the fixture, so it outlives it.
 */
#include "support/DanglingReferences.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/DeletionCounts.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFilesModel.h"
#include "store/data/SnapshotIndex.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/QNP_Trip.h"
#include "store/records/SB_InventoryItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <tuple>

namespace {

// The shared store is one object for the whole test run, so a test starts from the state its own
// TempInventory and StoreFixture give it, not from an empty process.
QNData* store()
{
    return QNData::shared();
}

// A missing list gives an empty result, and a record without an ID shows as "?" instead of
// dropping out, so a count or order that is off still shows in the comparison.
template <class T> QStringList idsOf(const RecordList<T>& list)
{
    QStringList ids;
    if (list)
        for (const auto& r : *list)
            ids << r->ID.value_or(QStringLiteral("?"));
    return ids;
}

// The reminder's identifier is the event's own ID. That link is what lets a test ask for
// find("E1") after the event is gone and learn whether its reminder went too.
void scheduleReminder(TempInventory& home, const QString& eventID)
{
    UserNotification reminder;
    reminder.identifier = eventID;
    reminder.deliveryDate = QDateTime(QDate(2030, 1, 1), QTime(9, 0));
    home.reminders().scheduleNotification(reminder);
}

// Adds the event and its reminder together, since a deleted event has to take both away. The
// reminder goes to the inventory's own scheduler, so home must be the one the test is running in.
std::shared_ptr<QNP_Event> addEvent(StoreFixture& f, TempInventory& home, const QString& id,
                                    const QString& itemID)
{
    auto event = f.add(&QNP_Model::events, id, "Service");
    event->itemID = itemID;
    scheduleReminder(home, id);
    return event;
}

// The member pointer picks the list, so one helper serves journal entries, loans, policies and
// claims. The owner may be an item or a location: household() passes "LOC1" for a policy and "I1"
// for another, both through itemID.
template <class T>
std::shared_ptr<T> addOwned(StoreFixture& f, RecordList<T> QNP_Model::*list, const QString& id,
                            const QString& ownerID)
{
    auto record = f.add(list, id);
    record->itemID = ownerID;
    return record;
}

// ---- The snapshots as a plain scan of every entry leaves them after an item's delete ----------

using Entry = std::shared_ptr<QNP_CategoryLog>;

// Two states are equal when they hold the same entry objects in the same order, because the shared
// pointers are compared and not what they point to. The totals must match exactly, with no
// tolerance, and a missing total differs from a total of 0.
struct SnapshotState {
    QList<Entry> entries;
    std::optional<double> assets, qn;
    bool operator==(const SnapshotState&) const = default;
};

// Needs a model whose snapshot list and asset entry lists exist, as both are dereferenced
// unchecked. The entries themselves stay shared with the model; what is copied is the list of
// pointers, so a later delete in the model leaves this state as it was.
QList<SnapshotState> snapshotsOf(const QNP_Model& model)
{
    QList<SnapshotState> state;
    for (const auto& log : std::as_const(*model.qnLogArray)) {
        SnapshotState one{{}, log->assets, log->qn};
        for (const auto& entry : std::as_const(*log->assetLogs))
            one.entries.append(entry); // a list of its own, not sharing the snapshot's
        state.append(one);
    }
    return state;
}

// The reference for what an item's delete does to snapshots: in each one, the first entry with the
// item's ID and a value above 0 goes, and that value comes off both totals. With entries -5, 10
// and 20 for the item, -5 and 20 stay and the totals drop by 10.
void removePlainly(QList<SnapshotState>& state, const std::optional<QString>& itemID)
{
    for (SnapshotState& one : state)
        for (qsizetype i = 0; i < one.entries.size(); ++i) {
            // This is a reference into the list, so the value has to be taken off the totals
            // before removeAt shifts the elements under it.
            const Entry& entry = one.entries.at(i);
            // A missing ID on either side matches nothing, so an item without an ID removes no
            // entry, not even one that also lacks its ID. A missing value counts as 0, and entries
            // of 0 or less are passed over while the search goes on.
            if (!entry || !entry->categoryID || !itemID || *entry->categoryID != *itemID ||
                !(entry->value.value_or(0) > 0))
                continue;
            // A snapshot without a total is treated as having 0, so taking off 10 would leave it
            // at -10 and no longer missing.
            one.assets = one.assets.value_or(0) - *entry->value;
            one.qn = one.qn.value_or(0) - *entry->value;
            one.entries.removeAt(i);
            // Stops at the first match, so a second positive entry of the same item stays in the
            // snapshot. The outer loop then goes on with the next snapshot.
            break;
        }
}

// Entries of a few items, with twins and values of 0 or less. An entry's ID is its item's very
// text or one that only reads the same.
StoreFixture::Entries someEntries(QRandomGenerator& random, const QStringList& pool)
{
    const double values[] = {-5, 0, 10, 20, 35};
    StoreFixture::Entries entries;
    // bounded(12) yields 0 to 11, so a snapshot may be empty. With five values to draw from and
    // few IDs in the pool, repeated IDs and entries that must be skipped come up often.
    const int count = random.bounded(12);
    for (int i = 0; i < count; ++i) {
        const QString& id = pool.at(random.bounded(pool.size()));
        // Building a QString from the characters makes a buffer of its own with equal text. A
        // lookup that relied on two IDs sharing one buffer would miss these entries. The braces
        // fix the order of the random calls, so a seed gives the same entries on each run.
        entries.append({random.bounded(2) ? id : QString(id.constData(), id.size()),
                        values[random.bounded(5)]});
    }
    return entries;
}

// Matches anywhere in the warning, so the path the message names may vary. The folder test uses it
// to demand a refusal for the file and another for the thumbnail.
const QRegularExpression kRefused(QStringLiteral("not a regular file inside the inventory"));

// Two locations and two contacts with what refers to them: items, a liability, documents,
// policies covering items, claims, heirs and loans, open and returned.
void household(StoreFixture& f)
{
    f.add(&QNP_Model::locationsArray, "LOC1", "Home");
    f.add(&QNP_Model::locationsArray, "LOC2", "Cabin");
    f.add(&QNP_Model::rooms, "R1", "Kitchen");
    f.add(&QNP_Model::contacts, "P1", "Ann");
    f.add(&QNP_Model::contacts, "P2", "Ben");
    // The lamp names a location, a room, an heir and a policy at once, so deleting the location or
    // the contact must clear some of its fields and leave the rest.
    auto lamp = f.item("I1", "Lamp");
    lamp->locationID = QStringLiteral("LOC1");
    lamp->roomID = QStringLiteral("R1");
    lamp->heirID = QStringLiteral("P1");
    lamp->propertyInsurance = QStringLiteral("PO1");
    // The boat mirrors the lamp with the other location, contact and policy. It is the control: a
    // delete that clears too much shows up here.
    auto boat = f.item("I2", "Boat");
    boat->locationID = QStringLiteral("LOC2");
    boat->heirID = QStringLiteral("P2");
    boat->propertyInsurance = QStringLiteral("PO2");
    auto loan = f.liability("L1", "Loan");
    loan->locationID = QStringLiteral("LOC1");
    loan->heirID = QStringLiteral("P1");
    // PO1 and PO2 belong to locations and cover an item through its propertyInsurance, while PO3
    // belongs to the lamp itself. Deleting LOC1 must therefore take PO1 but leave PO3, although
    // the lamp stands in LOC1.
    addOwned(f, &QNP_Model::insurance, "PO1", "LOC1");
    addOwned(f, &QNP_Model::insurance, "PO2", "LOC2");
    addOwned(f, &QNP_Model::insurance, "PO3", "I1");
    addOwned(f, &QNP_Model::claims, "CL1", "LOC1");
    addOwned(f, &QNP_Model::claims, "CL2", "I2");
    f.locationDocument("LD1", "LOC1");
    f.locationDocument("LD2", "LOC2");
    f.document("D1", "I1");
    // P1 has borrowed twice, but LN2 is returned, so P1 has one open loan. LN3 belongs to P2 and
    // must come through P1's delete unchanged.
    for (const auto& [id, item, borrower, returned] :
         {std::tuple("LN1", "I1", "P1", false), std::tuple("LN2", "I2", "P1", true),
          std::tuple("LN3", "I2", "P2", false)}) {
        auto lent = addOwned(f, &QNP_Model::loans, id, item);
        lent->loanedToID = QLatin1String(borrower);
        lent->returned = returned;
    }
    // Just LN1 carries a borrower's name, and it differs from the contact's "Ann". That way the
    // contact test can tell a name that was kept from one filled in from the contact.
    f.model().loans->at(0)->name = QStringLiteral("Ann Smith");
    // The household starts with no reference to a missing record, so one reported after a delete
    // was left by that delete. On failure the macro marks the test as failed but returns from this
    // helper alone, and the caller carries on.
    QCOMPARE(danglingReferences(f.model()), QStringList());
}

// Every policy, claim and loan left belongs to an item or location that is there, whose tabs
// list it, and its own delete takes it away.
void everyRecordLeftCanBeReachedAndDeleted(StoreFixture& f)
{
    // Run this last in a test, because it empties the policies, claims and loans as it checks
    // them.
    QNData* store = QNData::shared();
    const auto owned = [store](const std::optional<QString>& owner) {
        return store->getInventoryFromID(owner) || store->getLocationFromID(owner);
    };
    // Takes a pointer to a model list and a pointer to the store's matching delete, and works
    // through the list from the front. A failed check returns from this lambda, so the remaining
    // kinds are still checked.
    const auto each = [&](auto list, auto remove) {
        while ((f.model().*list) && !(f.model().*list)->isEmpty()) {
            // The copied pointer keeps the record alive after the list lets go of it.
            const auto record = (f.model().*list)->first();
            QVERIFY2(owned(record->itemID), qPrintable(record->ID.value_or("?")));
            const qsizetype before = (f.model().*list)->size();
            (store->*remove)(record);
            // Demands that exactly one record went. It also ends the loop: if a delete removed
            // nothing, the check fails and returns instead of meeting the same first record
            // forever.
            QCOMPARE((f.model().*list)->size(), before - 1);
        }
    };
    each(&QNP_Model::insurance, &QNData::deleteInsurance);
    each(&QNP_Model::claims, &QNData::deleteClaim);
    each(&QNP_Model::loans, &QNData::deleteLoan);
}

// Deletes one kind of record and describes what is left, as "<list IDs> | <references>".
using Deletion = std::function<QString(StoreFixture&)>;

} // namespace

// Qt Test calls the private slots by name, and a slot ending in _data supplies the rows for the
// slot without that ending. Renaming one of such a pair means renaming both.
class TestDeletes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row holds a function instead of data, since the records can be made only once the
    // inventory and fixture exist. It runs later, in plainDeletesLeaveReferences, and the text it
    // returns shows both the list and the reference left behind.
    void plainDeletesLeaveReferences_data()
    {
        QTest::addColumn<Deletion>("deletion");
        QTest::addColumn<QString>("expected");
        using F = StoreFixture&;
        // The item goes on naming R1 after the room is gone, which gives "R2 | R1". Unlike a
        // location or a tag, a deleted room is not cleaned out of the items.
        QTest::newRow("room: items keep its ID") << Deletion([](F f) {
            auto room = f.add(&QNP_Model::rooms, "R1", "Kitchen");
            f.add(&QNP_Model::rooms, "R2", "Hall");
            f.item("I1")->roomID = QStringLiteral("R1");
            store()->deleteRoom(room);
            return idsOf(f.model().rooms).join(',') + " | " + *f.model().assetscat->at(0)->roomID;
        }) << "R2 | R1";
        QTest::newRow("rooms: each of the list") << Deletion([](F f) {
            auto r1 = f.add(&QNP_Model::rooms, "R1"), r2 = f.add(&QNP_Model::rooms, "R2");
            f.add(&QNP_Model::rooms, "R3");
            store()->deleteRooms({r1, r2});
            return idsOf(f.model().rooms).join(',') + " | ";
        }) << "R3 | ";
        // Rooms go by equality of the whole record, not by ID. The original and its copy are equal
        // and both leave; the third has the same ID but another name, so it stays and gives "R1 |
        // Kitchen, renamed".
        QTest::newRow("room: every equal record goes") << Deletion([](F f) {
            auto room = f.add(&QNP_Model::rooms, "R1", "Kitchen");
            f.model().rooms->append(room->copy());
            f.add(&QNP_Model::rooms, "R1", "Kitchen, renamed");
            store()->deleteRoom(room);
            return idsOf(f.model().rooms).join(',') + " | " + *f.model().rooms->at(0)->name;
        }) << "R1 | Kitchen, renamed";
        // Deleting a record the list does not hold has to leave the list unchanged.
        QTest::newRow("room not in the list") << Deletion([](F f) {
            f.add(&QNP_Model::rooms, "R1", "Kitchen");
            auto stranger = std::make_shared<QNP_Rooms>();
            stranger->ID = QStringLiteral("R9");
            store()->deleteRoom(stranger);
            return idsOf(f.model().rooms).join(',') + " | ";
        }) << "R1 | ";
        // Covers the list form and the single form together. The single delete gets a null pointer
        // and must do nothing, so C2 is still there at the end.
        QTest::newRow("collections: items keep the ID") << Deletion([](F f) {
            auto c1 = f.add(&QNP_Model::collections, "C1");
            f.add(&QNP_Model::collections, "C2");
            f.item("I1")->collectionID = QStringLiteral("C1");
            store()->deleteCollections({c1});
            store()->deleteCollection(nullptr);
            return idsOf(f.model().collections).join(',') + " | " +
                   *f.model().assetscat->at(0)->collectionID;
        }) << "C2 | C1";
        // A claim names its policy by number and an item names it by ID. Neither is cleaned by the
        // policy's delete, so the result is an empty policy list, then CL1 and the item's PO1.
        QTest::newRow("policy: its claims and items stay") << Deletion([](F f) {
            auto policy = f.add(&QNP_Model::insurance, "PO1");
            policy->policyNo = QStringLiteral("NO-1");
            f.add(&QNP_Model::claims, "CL1")->policyNo = QStringLiteral("NO-1");
            f.item("I1")->propertyInsurance = QStringLiteral("PO1");
            store()->deleteInsurance(policy);
            return idsOf(f.model().insurance).join(',') + " | " +
                   idsOf(f.model().claims).join(',') + "," +
                   *f.model().assetscat->at(0)->propertyInsurance;
        }) << " | CL1,PO1";
        // Claims and journal share the part before the bar, so that part is empty only when both
        // lists are. LN2 shows that the loan's delete took one loan and not the whole list.
        QTest::newRow("claim, journal entry and loan") << Deletion([](F f) {
            auto claim = f.add(&QNP_Model::claims, "CL1");
            auto journal = f.add(&QNP_Model::journal, "J1");
            auto loan = f.add(&QNP_Model::loans, "LN1");
            f.add(&QNP_Model::loans, "LN2");
            store()->deleteClaim(claim);
            store()->deleteJournal(journal);
            store()->deleteLoan(loan);
            return idsOf(f.model().claims).join(',') + idsOf(f.model().journal).join(',') + " | " +
                   idsOf(f.model().loans).join(',');
        }) << " | LN2";
    }
    void plainDeletesLeaveReferences()
    {
        QFETCH(Deletion, deletion);
        QFETCH(QString, expected);
        TempInventory home;
        StoreFixture f;
        // The row's function works on the shared store, so it must run while home and f are alive.
        QCOMPARE(deletion(f), expected);
    }

    // The arguments are the store's own record and lists, the very things the delete shrinks. A
    // delete that merely referred to its argument while removing from the same list would skip
    // records or read one already released.
    void deletesTakeTheStoresOwnRecordsAndLists()
    {
        TempInventory home;
        StoreFixture f;
        for (const char* id : {"R1", "R2", "R3"})
            f.add(&QNP_Model::rooms, id);
        for (const char* id : {"A", "B", "C"})
            f.item(id);
        for (const char* id : {"T1", "T2"})
            f.add(&QNP_Model::tags, id);
        // The list holds the only reference to each record.
        store()->deleteRoom(f.model().rooms->first());
        QCOMPARE(idsOf(f.model().rooms), (QStringList{"R2", "R3"}));
        store()->deleteRooms(*f.model().rooms);
        store()->deleteInventoryItems(*f.model().assetscat);
        store()->deleteTagRecords(*f.model().tags);
        QVERIFY(f.model().rooms->isEmpty());
        QVERIFY(f.model().assetscat->isEmpty());
        QVERIFY(f.model().tags->isEmpty());
    }

    // Both events belong to I1, so finding E2's reminder afterwards shows that reminders are
    // withdrawn by event and not by item.
    void deletingAnEventWithdrawsItsReminder()
    {
        TempInventory home;
        StoreFixture f;
        auto event = addEvent(f, home, "E1", "I1");
        addEvent(f, home, "E2", "I1");
        store()->deleteEvent(event);
        QCOMPARE(idsOf(f.model().events), QStringList{"E2"});
        QVERIFY(!home.reminders().find("E1"));
        QVERIFY(home.reminders().find("E2"));
    }

    void deletingTagsCleansEveryItem()
    {
        TempInventory home;
        StoreFixture f;
        auto garage = f.add(&QNP_Model::tags, "T1", "Garage");
        auto tools = f.add(&QNP_Model::tags, "T2", "Tools");
        f.add(&QNP_Model::tags, "T3", "Attic");
        // T1 stands twice in this list, so a removal that stopped at the first match would leave
        // one behind. The expected result is T3 alone.
        f.item("I1")->tags = makeIdList({"T1", "T3", "T1"});
        // An item with no tag list must come through without one; the delete may neither trip over
        // the missing list nor create it.
        f.item("I2")->tags.reset();
        f.liability("L1")->tags = makeIdList({"T2", "T1"});
        store()->deleteTagRecord(garage);
        QCOMPARE(*f.model().assetscat->at(0)->tags, QStringList{"T3"});
        QVERIFY(!f.model().assetscat->at(1)->tags);
        QCOMPARE(*f.model().liabilitycat->at(0)->tags, QStringList{"T2"});
        store()->deleteTagRecords({tools});
        // Once its last tag goes, the list stays as an empty list and does not become a missing
        // one. L1 went from T2, T1 to T2 in the first delete and to nothing in the second.
        QVERIFY(f.model().liabilitycat->at(0)->tags->isEmpty());
        QCOMPARE(idsOf(f.model().tags), QStringList{"T3"});
    }

    void deletingAPackingListCleansTrips()
    {
        TempInventory home;
        StoreFixture f;
        auto list = f.add(&QNP_Model::packing, "PK1", "Camping");
        list->itemList = makeIdList({"I1"});
        f.add(&QNP_Model::packing, "PK2", "Beach");
        // PK1 appears on both sides of PK2, so each occurrence has to go and PK2 has to stay. The
        // trip TR2 has no packing list at all and must keep it that way.
        f.add(&QNP_Model::trips, "TR1")->packingList = makeIdList({"PK1", "PK2", "PK1"});
        f.add(&QNP_Model::trips, "TR2");
        const auto item = f.item("I1");
        store()->deletePackingRecord(list);
        QCOMPARE(idsOf(f.model().packing), QStringList{"PK2"});
        QCOMPARE(*f.model().trips->at(0)->packingList, QStringList{"PK2"});
        QVERIFY(!f.model().trips->at(1)->packingList);
        // Compares pointers: the packed item is still the same record in the inventory. A packing
        // list refers to its items but does not own them.
        QCOMPARE(f.model().assetscat->first(), item);
    }

    // The location owns its policies and claims: they go with it, and the items it held and
    // those its policy covered lose the location and the cover. Nothing is left naming it.
    void deletingALocationTakesItsPoliciesAndClaims()
    {
        TempInventory home;
        StoreFixture f;
        household(f);
        const QString deed = StoreFixture::writeFile("LD1.pdf");
        const QString deedThumb = StoreFixture::writeFile("LD1_t.jpg");
        // LD1 was the first location document household() added, so index 0 is the one that
        // belongs to LOC1.
        f.model().locdocs->at(0)->path = deed;
        f.model().locdocs->at(0)->thumbnail = deedThumb;
        // Counted before the delete, while the references still stand: the lamp, the loan L1, the
        // document LD1, the policy PO1 and the claim CL1, one of each kind.
        const auto counts =
            DeletionCounts::ofLocation(f.model(), *f.model().locationsArray->first());
        QCOMPARE((QList<qsizetype>{counts.items, counts.liabilities, counts.documents,
                                   counts.policies, counts.claims}),
                 (QList<qsizetype>{1, 1, 1, 1, 1}));

        store()->deleteLocationRecord(f.model().locationsArray->first());
        QCOMPARE(danglingReferences(f.model()), QStringList());
        QCOMPARE(idsOf(f.model().locationsArray), QStringList{"LOC2"});
        // PO2 belongs to the other location and PO3 to the lamp. A policy goes with its owner, so
        // PO3 stays even though the lamp was in the deleted location.
        QCOMPARE(idsOf(f.model().insurance), (QStringList{"PO2", "PO3"}));
        QCOMPARE(idsOf(f.model().claims), QStringList{"CL2"});
        QCOMPARE(idsOf(f.model().locdocs), QStringList{"LD2"});
        const auto lamp = f.model().assetscat->at(0);
        // The lamp loses the location and also PO1, its cover, because that policy went with the
        // location. Its room is a separate reference and stays.
        QVERIFY(!lamp->locationID && !lamp->propertyInsurance);
        QCOMPARE(lamp->roomID, "R1");
        QCOMPARE(f.model().assetscat->at(1)->propertyInsurance, "PO2");
        QVERIFY(!f.model().liabilitycat->at(0)->locationID);
        QVERIFY(!QFileInfo::exists(deed) && !QFileInfo::exists(deedThumb));
        everyRecordLeftCanBeReachedAndDeleted(f);
    }

    // Heirs go, loans keep the borrower's name (the contact's, where the loan had none) and
    // no longer name the contact; returned loans are counted as nothing.
    void deletingAContactKeepsItsLoansUnderItsName()
    {
        TempInventory home;
        StoreFixture f;
        household(f);
        // A copy of the pointer, since the delete takes the contact out of the list it was read
        // from.
        const auto ann = f.model().contacts->first();
        const auto counts = DeletionCounts::ofContact(f.model(), *ann);
        // The two heir entries are the lamp and the liability L1, so liabilities count along with
        // items. Of the two loans to P1, LN2 is returned, which leaves one open.
        QCOMPARE((QList<qsizetype>{counts.heirItems, counts.openLoans}), (QList<qsizetype>{2, 1}));

        store()->deleteContact(ann);
        QCOMPARE(danglingReferences(f.model()), QStringList());
        QCOMPARE(idsOf(f.model().contacts), QStringList{"P2"});
        QVERIFY(!f.model().assetscat->at(0)->heirID);
        QVERIFY(!f.model().liabilitycat->at(0)->heirID);
        QCOMPARE(f.model().assetscat->at(1)->heirID, "P2");
        QStringList borrowers;
        for (const auto& loan : std::as_const(*f.model().loans))
            borrowers << loan->name.value_or("-") + "/" + loan->loanedToID.value_or("-");
        // LN1 keeps the name it had, LN2 had none and takes "Ann" from the contact, and both drop
        // the contact's ID. The returned loan is rewritten too, though the count leaves it out.
        // LN3 still names P2 and gets no stored name.
        QCOMPARE(borrowers, (QStringList{"Ann Smith/-", "Ann/-", "-/P2"}));
        QCOMPARE(store()->borrowerName(*f.model().loans->at(0)), "Ann Smith");
        // This loan has no name of its own, so the store finds "Ben" through the contact it still
        // names. LN1 above no longer has a contact and falls back on its stored name.
        QCOMPARE(store()->borrowerName(*f.model().loans->at(2)), "Ben");
        QCOMPARE(idsOf(f.model().loans), (QStringList{"LN1", "LN2", "LN3"}));
        everyRecordLeftCanBeReachedAndDeleted(f);
    }

    void deletingAnItemCascades()
    {
        TempInventory home;
        StoreFixture f;
        auto lamp = f.item("LAMP", "Lamp");
        f.item("CHAIR", "Chair");
        // Newest first: 250 in March, two positive entries in February, 0 and -5 in January.
        const auto march = f.snapshot(2024, 3, {{"CHAIR", 100}, {"LAMP", 250}}, {{"LAMP", 40}});
        // Assets start at 30 + 90 + 20 = 140. The delete takes the first lamp entry, 30, which
        // leaves 110 and the lamp's second entry of 20.
        const auto february = f.snapshot(2024, 2, {{"LAMP", 30}, {"CHAIR", 90}, {"LAMP", 20}});
        // Neither lamp entry is above 0, so this snapshot must not change: 0 - 5 + 80 = 75 before
        // and after.
        const auto january = f.snapshot(2024, 1, {{"LAMP", 0}, {"LAMP", -5}, {"CHAIR", 80}});
        for (const auto& id : {"E1", "E2"})
            addEvent(f, home, id, "LAMP");
        addEvent(f, home, "E3", "CHAIR");
        addOwned(f, &QNP_Model::journal, "J1", "LAMP");
        addOwned(f, &QNP_Model::journal, "J2", "CHAIR");
        addOwned(f, &QNP_Model::loans, "LN1", "LAMP");
        addOwned(f, &QNP_Model::insurance, "PO1", "LAMP");
        addOwned(f, &QNP_Model::insurance, "PO2", "CHAIR");
        addOwned(f, &QNP_Model::claims, "CL1", "LAMP");
        const QStringList lampFiles{StoreFixture::writeFile("D1.jpg"),
                                    StoreFixture::writeFile("D1_t.jpg"),
                                    StoreFixture::writeFile("D2.pdf")};
        const QString chairFile = StoreFixture::writeFile("D3.jpg");
        f.document("D1", "LAMP", "D1.jpg", "D1_t.jpg");
        f.document("D3", "CHAIR", "D3.jpg");
        f.document("D2", "LAMP", "D2.pdf", "");
        // D4 names two files that were never written. Its record must go like the others, and the
        // absent files must not cause a warning, which the check set up before the delete would
        // turn into a failure.
        f.document("D4", "LAMP", "gone.jpg", "gone_t.jpg");
        f.add(&QNP_Model::packing, "PK1")->itemList = makeIdList({"LAMP", "CHAIR"});

        // The three documents are D1, D2 and D4, as a document counts whether or not its file
        // exists. The two snapshot values are March's 250 and February's 30; February's 20 and
        // January's entries are not taken, so they are not counted.
        const auto counts = DeletionCounts::ofItems(f.model(), {lamp});
        QCOMPARE((QList<qsizetype>{counts.documents, counts.events, counts.journal, counts.loans,
                                   counts.policies, counts.claims, counts.snapshotValues}),
                 (QList<qsizetype>{3, 2, 1, 1, 1, 1, 2}));

        // From here on a warning fails the test, so it has to stand before the delete.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        store()->deleteInventoryItem(lamp);

        QCOMPARE(idsOf(f.model().assetscat), QStringList{"CHAIR"});
        // March began with 100 + 250 = 350 in assets and 40 in liabilities, so 310 in all. Taking
        // off 250 leaves 100 and 60.
        QCOMPARE(march->assets, 100.0);
        QCOMPARE(march->qn, 60.0);
        QCOMPARE(march->assetLogs->size(), 1);
        QCOMPARE(march->liabilityLogs->size(), 1); // liability entries are not touched
        QCOMPARE(february->assets, 110.0);
        QCOMPARE(february->qn, 110.0);
        QCOMPARE(february->assetLogs->size(), 2);
        // The entry that stayed is the later one, with 20, which shows that the first match was
        // taken and not the last.
        QCOMPARE(february->assetLogs->last()->value, 20.0);
        QCOMPARE(january->assets, 75.0); // entries of 0 or less stay, and so do the totals
        QCOMPARE(january->assetLogs->size(), 3);
        QCOMPARE(idsOf(f.model().events), QStringList{"E3"});
        QVERIFY(!home.reminders().find("E1") && !home.reminders().find("E2"));
        QVERIFY(home.reminders().find("E3"));
        QCOMPARE(idsOf(f.model().journal), QStringList{"J2"});
        QVERIFY(f.model().loans->isEmpty());
        QCOMPARE(idsOf(f.model().insurance), QStringList{"PO2"});
        QVERIFY(f.model().claims->isEmpty());
        QCOMPARE(idsOf(f.model().documents), QStringList{"D3"});
        for (const QString& file : lampFiles)
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        QVERIFY(QFileInfo::exists(chairFile));
        // The packing list keeps the deleted item's ID in its text. Looking up its items skips
        // what is no longer there, so the lookup below returns the chair alone.
        QCOMPARE(*f.model().packing->first()->itemList, (QStringList{"LAMP", "CHAIR"}));
        QCOMPARE(store()->itemsInPackingList("PK1").size(), 1);
    }

    // Of two items that share an ID, as a data file can hold them, deleting one leaves the other
    // as it was: the records and files the ID owns stay, and only the deleted item's own
    // snapshot value goes; the question before the delete counts as much. Once no item holds
    // the ID, its records go.
    void deletingOneOfTwinItemsLeavesTheOther_data()
    {
        QTest::addColumn<bool>("several");
        QTest::newRow("alone") << false;
        QTest::newRow("with another item") << true;
    }

    void deletingOneOfTwinItemsLeavesTheOther()
    {
        QFETCH(bool, several);
        TempInventory home;
        StoreFixture f;
        auto lamp = f.item("LAMP", "Lamp");
        auto twin = f.item("LAMP", "Lamp twin");
        auto chair = f.item("CHAIR", "Chair");
        // The ID has two entries here, one for each twin. Deleting the twin takes the first, 250,
        // and leaves 30 for the lamp that stays.
        const auto march = f.snapshot(2024, 3, {{"LAMP", 250}, {"LAMP", 30}, {"CHAIR", 100}});
        addEvent(f, home, "E1", "LAMP");
        addOwned(f, &QNP_Model::journal, "J1", "LAMP");
        addOwned(f, &QNP_Model::journal, "J2", "CHAIR");
        addOwned(f, &QNP_Model::loans, "LN1", "LAMP");
        addOwned(f, &QNP_Model::insurance, "PO1", "LAMP");
        addOwned(f, &QNP_Model::claims, "CL1", "LAMP");
        const QString photo = StoreFixture::writeFile("D1.jpg");
        f.document("D1", "LAMP", "D1.jpg");
        const QList<std::shared_ptr<SB_InventoryItem>> chosen =
            several ? QList{twin, chair} : QList{twin};

        const auto counts = DeletionCounts::ofItems(f.model(), chosen);
        // Records owned by "LAMP" count as 0, since an item with that ID remains. With the chair
        // chosen too, its journal entry J2 makes 1, and its snapshot value of 100 joins the 250 to
        // make 2.
        QCOMPARE((QList<qsizetype>{counts.documents, counts.events, counts.journal, counts.loans,
                                   counts.policies, counts.claims, counts.snapshotValues}),
                 (QList<qsizetype>{0, 0, several ? 1 : 0, 0, 0, 0, several ? 2 : 1}));
        if (several)
            store()->deleteInventoryItems(chosen);
        else
            store()->deleteInventoryItem(twin);

        // Compares the record objects, not their IDs: the IDs could not tell the lamp from its
        // twin.
        QCOMPARE(*f.model().assetscat, (several ? QList{lamp} : QList{lamp, chair}));
        QCOMPARE(lamp->Name, "Lamp");
        QCOMPARE(idsOf(f.model().events), QStringList{"E1"});
        QVERIFY(home.reminders().find("E1"));
        QCOMPARE(idsOf(f.model().journal), (several ? QStringList{"J1"} : QStringList{"J1", "J2"}));
        QCOMPARE(idsOf(f.model().loans), QStringList{"LN1"});
        QCOMPARE(idsOf(f.model().insurance), QStringList{"PO1"});
        QCOMPARE(idsOf(f.model().claims), QStringList{"CL1"});
        QCOMPARE(idsOf(f.model().documents), QStringList{"D1"});
        QVERIFY(QFileInfo::exists(photo));
        QCOMPARE(march->assetLogs->size(), several ? 1 : 2);
        QCOMPARE(march->assetLogs->first()->value, 30.0);

        // Now the last item with this ID goes, so the events, loans, documents and file that the
        // first delete spared must go as well.
        store()->deleteInventoryItem(lamp);
        QVERIFY(f.model().events->isEmpty());
        QVERIFY(f.model().loans->isEmpty());
        QVERIFY(f.model().documents->isEmpty());
        QVERIFY(!QFileInfo::exists(photo));
    }

    // The same for the other kinds whose delete reaches other records: what names the shared ID
    // stays named, and a document that shares its ID and file with another leaves the file and
    // the main photo to it.
    void deletingOneOfTwinRecordsLeavesWhatNamesTheOther()
    {
        TempInventory home;
        StoreFixture f;
        auto item = f.item("I1", "Lamp");
        f.add(&QNP_Model::tags, "T1", "Garage");
        // The twins carry different names so that they are not equal records. The names also show,
        // after the deletes, which of the pair is left.
        const auto tagTwin = f.add(&QNP_Model::tags, "T1", "Garage twin");
        item->tags = makeIdList({"T1"});
        f.add(&QNP_Model::locationsArray, "LOC1", "Home");
        const auto homeTwin = f.add(&QNP_Model::locationsArray, "LOC1", "Home twin");
        item->locationID = QStringLiteral("LOC1");
        f.locationDocument("LD1", "LOC1");
        addOwned(f, &QNP_Model::insurance, "PO1", "LOC1");
        f.add(&QNP_Model::contacts, "P1", "Ann");
        const auto annTwin = f.add(&QNP_Model::contacts, "P1", "Ann twin");
        item->heirID = QStringLiteral("P1");
        f.add(&QNP_Model::packing, "PK1", "Camping");
        const auto campingTwin = f.add(&QNP_Model::packing, "PK1", "Camping twin");
        f.add(&QNP_Model::trips, "TR1")->packingList = makeIdList({"PK1"});
        const QString photo = StoreFixture::writeFile("D1.jpg");
        f.document("D1", "I1", "D1.jpg")->name = QStringLiteral("Photo");
        const auto photoTwin = f.document("D1", "I1", "D1.jpg");
        item->PrimaryDocumentID = QStringLiteral("D1");
        // Nothing would be lost with either twin, because the other one still answers to the
        // shared ID, so the question before the delete must report 0 throughout.
        const auto place = DeletionCounts::ofLocation(f.model(), *homeTwin);
        const auto heir = DeletionCounts::ofContact(f.model(), *annTwin);
        QCOMPARE((QList<qsizetype>{place.items, place.documents, place.policies, heir.heirItems}),
                 (QList<qsizetype>{0, 0, 0, 0}));

        store()->deleteTagRecord(tagTwin);
        store()->deleteLocationRecord(homeTwin);
        store()->deleteContact(annTwin);
        store()->deletePackingRecord(campingTwin);
        // Both flags are on, so the delete may look for a new main photo. It must still leave "D1"
        // in place, because the other document goes on answering to that ID and using that file.
        store()->deleteInventoryDocument(photoTwin, true, true);

        QCOMPARE(f.model().tags->first()->name, "Garage");
        QCOMPARE(f.model().locationsArray->first()->name, "Home");
        QCOMPARE(f.model().contacts->first()->name, "Ann");
        QCOMPARE(f.model().packing->first()->name, "Camping");
        QCOMPARE(f.model().documents->first()->name, "Photo");
        QCOMPARE((QList<qsizetype>{f.model().tags->size(), f.model().locationsArray->size(),
                                   f.model().contacts->size(), f.model().packing->size(),
                                   f.model().documents->size()}),
                 (QList<qsizetype>{1, 1, 1, 1, 1}));
        QCOMPARE(*item->tags, QStringList{"T1"});
        QCOMPARE(item->locationID, "LOC1");
        QCOMPARE(item->heirID, "P1");
        QCOMPARE(item->PrimaryDocumentID, "D1");
        QCOMPARE(*f.model().trips->first()->packingList, QStringList{"PK1"});
        QCOMPARE(idsOf(f.model().locdocs), QStringList{"LD1"});
        QCOMPARE(idsOf(f.model().insurance), QStringList{"PO1"});
        QVERIFY(QFileInfo::exists(photo));
    }

    // The journal entry belongs to the second of the two items, so the cascade has to reach past
    // the first one in the list.
    void deletingSeveralItems()
    {
        TempInventory home;
        StoreFixture f;
        auto a = f.item("A"), b = f.item("B");
        f.item("C");
        addOwned(f, &QNP_Model::journal, "J1", "B");
        store()->deleteInventoryItems({a, b});
        QCOMPARE(idsOf(f.model().assetscat), QStringList{"C"});
        QVERIFY(f.model().journal->isEmpty());
    }

    // Deleting many items at once leaves the inventory exactly as deleting them one after the
    // other does: the same records go, the same snapshot entries, the same totals to the last
    // bit, also for an item chosen twice and an item without an ID.
    void deletingManyItemsAsOneAfterTheOther()
    {
        TempInventory home;
        StoreFixture f;
        // A fixed seed makes the run repeatable, so a failure comes back with the same items,
        // entries and owners.
        QRandomGenerator random(20270105);
        QStringList pool;
        for (int i = 0; i < 40; ++i) {
            pool << QStringLiteral("ITEM-%1").arg(i);
            auto item = f.item(pool.last());
            // Adds a copy after items 0, 7, 14, 21, 28 and 35, which makes 46 items in the list.
            // From here on a position in the list no longer equals the number in the ID.
            if (i % 7 == 0)
                f.model().assetscat->append(item->copy()); // an equal twin
        }
        // Index 3 is ITEM-2, as the copy of ITEM-0 shifts the list by one. Its ID stays in the
        // pool, so journal entries, loans and snapshots may still name it although no item answers
        // to it.
        f.model().assetscat->at(3)->ID.reset();
        for (int month = 1; month <= 6; ++month)
            f.snapshot(2024, month, someEntries(random, pool) + someEntries(random, pool));
        for (int i = 0; i < 60; ++i) {
            const QString owner = pool.at(random.bounded(pool.size()));
            addOwned(f, &QNP_Model::journal, QStringLiteral("J%1").arg(i), owner);
            addOwned(f, &QNP_Model::loans, QStringLiteral("LN%1").arg(i), owner);
            addOwned(f, &QNP_Model::insurance, QStringLiteral("PO%1").arg(i), owner);
            addOwned(f, &QNP_Model::claims, QStringLiteral("CL%1").arg(i), owner);
            addEvent(f, home, QStringLiteral("E%1").arg(i), owner);
            f.document(QStringLiteral("D%1").arg(i), owner);
        }
        // Chooses by position, so the same choice can be made in a second model read from the
        // saved data. Index 3 is the item without an ID, and index 5 stands in the list twice.
        const auto chosen = [](const QNP_Model& model) {
            const auto& items = *model.assetscat;
            QList<std::shared_ptr<SB_InventoryItem>> selection;
            for (const int i : {0, 3, 5, 9, 14, 20, 21, 33, 39, 5})
                selection << items.at(i);
            return selection;
        };
        QString error;
        // The state both runs start from. It has to be written out before the first delete,
        // because the second model is built from it.
        const QByteArray before = f.model().toData(&error);
        // The question before the delete counts what it takes.
        const auto sizes = [](const QNP_Model& model) {
            qsizetype entries = 0;
            for (const auto& log : std::as_const(*model.qnLogArray))
                entries += log->assetLogs->size();
            return QList<qsizetype>{model.documents->size(),
                                    model.events->size(),
                                    model.journal->size(),
                                    model.loans->size(),
                                    model.insurance->size(),
                                    model.claims->size(),
                                    entries};
        };
        // The figures come in the same order as the counts they are compared with below:
        // documents, events, journal, loans, policies, claims and snapshot entries.
        const QList<qsizetype> sizesBefore = sizes(f.model());
        const auto counts = DeletionCounts::ofItems(f.model(), chosen(f.model()));

        store()->deleteInventoryItems(chosen(f.model()));
        const QByteArray together = f.model().toData(&error);
        // What really went is the size before less the size after, kind by kind, and it must equal
        // the count given before the delete.
        QList<qsizetype> removed = sizesBefore;
        for (qsizetype i = 0; i < removed.size(); ++i)
            removed[i] -= sizes(f.model()).at(i);
        QCOMPARE(removed,
                 (QList<qsizetype>{counts.documents, counts.events, counts.journal, counts.loans,
                                   counts.policies, counts.claims, counts.snapshotValues}));

        const auto again = QNP_Model::fromData(before, &error);
        // The store deletes from the model it holds, so it has to be given the fresh one before
        // the second run.
        store()->setAppData(again);
        // The selection is made once, before the loop starts, so positions that shift as items go
        // do not change which items are chosen.
        for (const auto& item : chosen(*again))
            store()->deleteInventoryItem(item);
        // Comparing the written data covers lists, order and totals in one step. The size check
        // after it guards against both runs having deleted nothing.
        QCOMPARE(together, again->toData(&error));
        QVERIFY(together.size() < before.size());
    }

    // A delete moves the attached files aside at once; they leave the disk only with the save
    // that records the delete. A failed save, taken back, puts every record and file back.
    void filesLeaveOnlyWithTheSave_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind :
             {"item", "items", "document", "album documents", "location", "location document"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void filesLeaveOnlyWithTheSave()
    {
        QFETCH(QString, kind);
        TempInventory home;
        StoreFixture f;
        auto lamp = f.item("LAMP", "Lamp");
        auto desk = f.item("DESK", "Desk");
        lamp->PrimaryDocumentID = QStringLiteral("D1");
        auto home1 = f.add(&QNP_Model::locationsArray, "LOC", "Home");
        lamp->locationID = QStringLiteral("LOC");
        QStringList files;
        // Each file holds its own name as its content, so a file put back in another one's place
        // would be noticed.
        for (const char* name : {"D1.jpg", "D1_t.jpg", "D2.jpg", "D2_t.jpg", "D3.pdf", "LD1.pdf"})
            files << StoreFixture::writeFile(QLatin1String(name), name);
        f.document("D1", "LAMP", "D1.jpg", "D1_t.jpg");
        f.document("D2", "LAMP", "D2.jpg", "D2_t.jpg");
        f.document("D3", "DESK", "D3.pdf");
        f.locationDocument("LD1", "LOC", "LD1.pdf");
        // The location's contents policy covers the desk, which has another location.
        f.add(&QNP_Model::insurance, "PO")->itemID = QStringLiteral("LOC");
        desk->propertyInsurance = QStringLiteral("PO");
        // The baseline has to be on disk before the delete: the take-back is later checked against
        // these very bytes.
        QCOMPARE(store()->saveData(false), QString());
        const QByteArray saved = home.read("Stowbook.json");

        // Kept as a function because the same delete runs twice, first to be taken back and then
        // to be saved. Documents are looked up at the time of the call, so the second run finds
        // the records that were put back.
        const auto remove = [&] {
            if (kind == "item")
                store()->deleteInventoryItem(lamp);
            else if (kind == "items")
                store()->deleteInventoryItems({lamp, desk});
            else if (kind == "document")
                store()->deleteInventoryDocument(store()->getDocumentfromID("D1"), true, false);
            else if (kind == "album documents")
                store()->deleteInventoryDocuments(
                    {store()->getDocumentfromID("D1"), store()->getDocumentfromID("D3")});
            else if (kind == "location")
                store()->deleteLocationRecord(home1);
            else
                store()->deleteLocationDocument(f.model().locdocs->first());
        };
        // Lists the names of those files that are in their usual place. A file set aside by a
        // delete does not show here, though it is still on the disk.
        const auto present = [&] {
            QStringList there;
            for (const QString& file : files)
                if (QFileInfo::exists(file))
                    there << QFileInfo(file).fileName();
            return there;
        };
        const QStringList all = present();

        // Must be taken before the delete, since it is the state the take-back returns to.
        const std::function<void()> takeBack = store()->checkpoint();
        remove();
        const QStringList left = present();
        QVERIFY(left.size() < all.size());
        {
            // Writes fail while this object lives; the end of the block lets later saves succeed
            // again.
            WriteSeam seam;
            seam.failWith(QStringLiteral("The disk is full."));
            // Announces the expected warning ahead of the save. Qt Test fails the test if the
            // message does not arrive.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The disk is full"));
            QVERIFY(!store()->saveData(false).isNull());
        }
        // The failed save alone puts nothing back. Files return with the take-back and not before.
        QCOMPARE(present(), left);
        takeBack();
        QCOMPARE(present(), all);
        for (const QString& file : files)
            QCOMPARE(home.read(QFileInfo(file).fileName()), QFileInfo(file).fileName().toUtf8());
        QString error;
        QCOMPARE(f.model().toData(&error), saved);
        // Asks the records the test has held since the start, not the lists. Deleting the location
        // clears fields on the lamp and the desk, and the take-back has to restore them on these
        // same objects.
        QCOMPARE(lamp->PrimaryDocumentID, "D1");
        QCOMPARE(lamp->locationID, "LOC");
        QCOMPARE(desk->propertyInsurance, "PO");

        // The same delete again, this time with a save that works: the files stay away and the
        // folder that held them goes too.
        remove();
        QCOMPARE(store()->saveData(false), QString());
        QCOMPARE(present(), left);
        QVERIFY(!QFileInfo::exists(home.path(".staged-deletes")));
    }

    // A run that ends between a delete and a save that records it leaves the files aside; the
    // next load puts back what the data file still names and removes what it does not.
    void theNextLoadSortsOutStagedFiles()
    {
        TempInventory home;
        {
            StoreFixture f;
            f.item("LAMP", "Lamp");
            f.item("DESK", "Desk");
            StoreFixture::writeFile("D1.jpg", "lamp");
            StoreFixture::writeFile("D1_t.jpg", "lamp, small");
            StoreFixture::writeFile("D2.jpg", "desk");
            f.document("D1", "LAMP", "D1.jpg", "D1_t.jpg");
            f.document("D2", "DESK", "D2.jpg");
            // This save makes the data file name D1 and D2. The next load goes by that file when
            // it decides what to put back.
            QCOMPARE(store()->saveData(false), QString());
            // Deleted, but the save that would record it fails.
            store()->deleteInventoryItem(store()->getInventoryFromID("LAMP"));
            {
                WriteSeam seam;
                seam.failWith(QStringLiteral("The disk is full."));
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The disk is full"));
                QVERIFY(!store()->saveData(false).isNull());
            }
            // Added and taken out again, never saved.
            StoreFixture::writeFile("D3.jpg", "never saved");
            // The data file has never named D3, so its set-aside file has nothing to return to and
            // the next load removes it.
            store()->deleteInventoryDocument(f.document("D3", "DESK", "D3.jpg"), false, false);
        }
        QVERIFY(!home.exists("D1.jpg") && !home.exists("D3.jpg"));

        // Drops the model in memory, so the call that follows has to read the data file as a new
        // run would.
        store()->reset();
        QVERIFY(store()->getApplicationData().isNull());
        // The lamp's delete was never recorded, so the lamp and its document are still in the data
        // file, and both the photo and the thumbnail return with their content.
        QCOMPARE(home.read("D1.jpg"), "lamp");
        QCOMPARE(home.read("D1_t.jpg"), "lamp, small");
        QVERIFY(!home.exists("D3.jpg"));
        QVERIFY(!home.exists(".staged-deletes"));
        QCOMPARE(store()->getInventoryItemDocuments("LAMP")->size(), 1);
        QVERIFY(store()->lastOpenLog().join("").contains("put back"));
    }

    // The delete finds an item's entries by the snapshot index's keys in a list the index holds
    // as it is, scans any other and indexes one never indexed; whatever the screens index or
    // change in between, it removes what a plain scan removes and takes the same values off the
    // totals.
    void snapshotEntriesLeaveAsAPlainScanFindsThem()
    {
        TempInventory home;
        StoreFixture f;
        QRandomGenerator random(20261230);
        QStringList pool;
        for (int i = 0; i < 10; ++i)
            pool << QStringLiteral("ITEM-%1").arg(i);
        for (int month = 1; month <= 4; ++month)
            f.snapshot(2024, month, someEntries(random, pool));
        // Needs at least one snapshot; the four made above see to that, and no step takes a
        // snapshot away.
        const auto anyLog = [&] {
            const auto& logs = *f.model().qnLogArray;
            return logs.at(random.bounded(logs.size()));
        };
        SnapshotIndex& index = SnapshotIndex::shared();
        // Counted per snapshot before each delete: held and up to date, held but changed since, or
        // not held at all. The closing check demands more than 20 of each, so a change in the mix
        // of steps cannot quietly leave one way untested.
        int current = 0, changed = 0, neverIndexed = 0;
        for (int step = 0; step < 500; ++step) {
            // Ten equally likely kinds: 0 and 1 index lists, 2 edits a snapshot, 3 adds one, 4
            // adds an item, and 5 to 9 delete, so about half the steps compare a delete with the
            // plain scan.
            const int kind = random.bounded(10);
            if (kind == 0) {
                index.lists(f.model(), &QNP_QNLog::assetLogs);
            } else if (kind == 1) {
                index.entries(f.model(), *anyLog(), &QNP_QNLog::assetLogs);
            } else if (kind == 2) {
                // A screen edits a snapshot in place; an entry it adds may lack its ID.
                auto& entries = *anyLog()->assetLogs;
                // With entries present, removes or adds with equal chance; an empty list can only
                // grow. Nothing tells the index about the change, which is the point of the step.
                if (!entries.isEmpty() && random.bounded(2)) {
                    entries.removeAt(random.bounded(entries.size()));
                } else {
                    auto entry = std::make_shared<QNP_CategoryLog>();
                    if (random.bounded(4))
                        entry->categoryID = pool.at(random.bounded(pool.size()));
                    entry->value = 10;
                    entries.append(entry);
                }
            } else if (kind == 3) {
                // The month runs from 1 to 12 and repeats as the steps go on. New snapshots have
                // not been indexed yet, which keeps the third case supplied.
                f.snapshot(2025, step % 12 + 1, someEntries(random, pool));
            } else if (kind == 4) {
                // IDs come from a pool of ten, so the items soon include several that share an ID.
                f.item(pool.at(random.bounded(pool.size())));
            } else {
                const auto& items = *f.model().assetscat;
                // Kind 5 deletes an item the store has just made, and the same happens when no
                // item is left, so bounded() is not asked to choose from an empty list.
                const auto item = kind == 5 || items.isEmpty()
                                      ? store()->insertNewAssetCategory(QStringLiteral("Desk"), {})
                                      : items.at(random.bounded(items.size()));
                for (const auto& log : std::as_const(*f.model().qnLogArray)) {
                    const auto held = index.held(*log, &QNP_QNLog::assetLogs);
                    // The conditional picks one of the three counters itself, not a copy of its
                    // value, and the increment then applies to it.
                    ++(!held ? neverIndexed : held->isCurrent() ? current : changed);
                }
                // Worked out before the delete, as the model no longer shows the removed entries
                // afterwards.
                QList<SnapshotState> expected = snapshotsOf(f.model());
                removePlainly(expected, item->ID);
                store()->deleteInventoryItem(item);
                QVERIFY2(snapshotsOf(f.model()) == expected,
                         qPrintable(QStringLiteral("step %1").arg(step)));
                QVERIFY(!std::as_const(*f.model().assetscat).contains(item));
            }
        }
        // Each way of finding the entries was taken, many times over.
        QVERIFY(current > 20 && changed > 20 && neverIndexed > 20);
    }

    void mainPhotoSuccession_data()
    {
        QTest::addColumn<QString>("how"); // album, item screen, plain or several
        QTest::addColumn<QStringList>("deleted");
        QTest::addColumn<QString>("mainBefore");
        QTest::addColumn<QString>("mainAfter");
        QTest::addColumn<QStringList>("remaining");
        const QStringList all{"P1", "P2", "P3"};
        // X1 stands right after P1 but belongs to another item, so it is passed over and P2
        // becomes the main photo.
        QTest::newRow("album: main photo, two more") << "album" << QStringList{"P1"} << "P1"
                                                     << "P2" << QStringList{"X1", "P2", "P3"};
        // The successor is the item's first remaining photo, not the one that followed the deleted
        // photo: with P2 gone the main photo is P1, not P3.
        QTest::newRow("album: main photo in the middle") << "album" << QStringList{"P2"} << "P2"
                                                         << "P1" << QStringList{"P1", "X1", "P3"};
        QTest::newRow("album: another photo") << "album" << QStringList{"P3"} << "P1"
                                              << "P1" << QStringList{"P1", "X1", "P2"};
        // With no other photo of the item to take over, the field is left as it was and goes on
        // naming the deleted document.
        QTest::newRow("album: the only photo left names the deleted one")
            << "album" << QStringList{"ONLY"} << "ONLY"
            << "ONLY" << QStringList{"X1"};
        QTest::newRow("item screen: was main, cleared before")
            << "item screen" << QStringList{"P1"} << ""
            << "P2" << QStringList{"X1", "P2", "P3"};
        // Without either flag the delete does not look at the main photo, so the item still names
        // P1 after P1 has gone.
        QTest::newRow("no check: main stays") << "plain" << QStringList{"P1"} << "P1"
                                              << "P1" << QStringList{"X1", "P2", "P3"};
        QTest::newRow("several: two of three, the first main")
            << "several" << QStringList{"P1", "P2"} << "P1"
            << "P3" << QStringList{"X1", "P3"};
        // The outcome is that of deleting in turn: P1 hands over to P2, P2 to P3, and P3 has no
        // successor, so its ID stays in the field.
        QTest::newRow("several: all of them") << "several" << all << "P1"
                                              << "P3" << QStringList{"X1"};
        QTest::newRow("several: a location document")
            << "several" << QStringList{"LD1"} << "P1"
            << "P1" << QStringList{"P1", "X1", "P2", "P3"};
    }
    void mainPhotoSuccession()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, deleted);
        QFETCH(QString, mainBefore);
        QFETCH(QString, mainAfter);
        QFETCH(QStringList, remaining);
        TempInventory home;
        StoreFixture f;
        auto item = f.item("I1");
        if (!mainBefore.isEmpty())
            item->PrimaryDocumentID = mainBefore;
        // The invoice field names P1 as well, and no row may change it: succession applies to the
        // main photo alone.
        item->InvoiceDocumentID = QStringLiteral("P1");
        auto location = f.add(&QNP_Model::locationsArray, "I9");
        location->PrimaryDocumentID = QStringLiteral("LD1");
        // Another item's document stands among the item's photos.
        const bool onlyPhoto = deleted == QStringList{"ONLY"};
        for (const QString& id :
             onlyPhoto ? QStringList{"ONLY", "X1"} : QStringList{"P1", "X1", "P2", "P3"})
            f.document(id, id == "X1" ? "OTHER" : "I1");
        f.locationDocument("LD1", "I9");

        QList<std::shared_ptr<QNP_InventoryDocument>> documents;
        // getDocumentfromID does not find a location document, so for LD1 the record comes from
        // the location documents, where it is the only one.
        for (const QString& id : deleted) {
            auto document = store()->getDocumentfromID(id);
            if (!document)
                document = f.model().locdocs->first();
            documents << document;
        }
        if (how == "several")
            store()->deleteInventoryDocuments(documents);
        else
            store()->deleteInventoryDocument(documents.first(), how == "item screen",
                                             how == "album");
        QCOMPARE(item->PrimaryDocumentID.value_or(QString()), mainAfter);
        QCOMPARE(item->InvoiceDocumentID, "P1");
        QCOMPARE(location->PrimaryDocumentID, "LD1");
        QCOMPARE(idsOf(f.model().documents) + idsOf(f.model().locdocs),
                 remaining + (deleted.contains("LD1") ? QStringList() : QStringList{"LD1"}));
    }

    // Three outcomes are told apart: the file goes, the file is refused with a warning, or there
    // is nothing to remove and nothing is said. A missing file belongs to the last group and is no
    // refusal.
    void deleteRemovesOnlyFilesInsideTheFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<bool>("warned");
        QTest::newRow("file inside") << "inside" << true << false;
        QTest::newRow("file in a subfolder") << "subfolder" << true << false;
        QTest::newRow("file in another inventory's folder") << "inventory" << false << true;
        QTest::newRow("the data file") << "Stowbook.json" << false << true;
        QTest::newRow("the inventory list") << "sbFiles.json" << false << true;
        QTest::newRow("a version copy of the list") << "version_backup_4.0.0.json" << false << true;
        QTest::newRow("file already gone") << "gone" << false << false;
        QTest::newRow("empty path") << "empty" << false << false;
        QTest::newRow("file outside the folder") << "outside" << false << true;
        QTest::newRow("path climbing out with ..") << "dotdot" << false << true;
        QTest::newRow("link inside to a file outside") << "link out" << false << true;
        QTest::newRow("link inside to a file inside") << "link in" << false << true;
        QTest::newRow("a folder") << "folder" << false << true;
    }
    void deleteRemovesOnlyFilesInsideTheFolder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        QFETCH(bool, warned);
        TempInventory home;
        QTemporaryDir elsewhere;
        StoreFixture f;
        const QString outside = elsewhere.filePath("precious.jpg");
        // Must survive in each row. Several rows lead to it by a direct path, by a path with ".."
        // or by a link.
        StoreFixture::writeFile(outside);
        const QString inside = StoreFixture::writeFile("other.jpg");
        if (kind == "inventory")
            StoreFixture::writeFile("ABCDEF-12/Stowbook.json");
        // In the last branches the path is assigned inside the check itself, so one statement
        // names the file and makes the link or folder.
        QString path;
        if (kind == "inside" || kind == "subfolder")
            path = StoreFixture::writeFile(kind == "inside" ? "D1.jpg" : "sub/D1.jpg");
        else if (kind == "inventory")
            path = StoreFixture::writeFile("ABCDEF-12/D1.jpg");
        else if (kind.endsWith(".json"))
            path = StoreFixture::writeFile(kind);
        else if (kind == "gone")
            path = StoreFixture::filePath("D1.jpg");
        else if (kind == "outside")
            path = outside;
        else if (kind == "dotdot")
            path = StoreFixture::filePath("../../") +
                   QDir(StoreFixture::filePath("../..")).relativeFilePath(outside);
        else if (kind == "link out" || kind == "link in")
            QVERIFY(QFile::link(kind == "link out" ? outside : inside,
                                path = StoreFixture::filePath("D1.jpg")));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path = StoreFixture::filePath("D1")));
        else
            path = QStringLiteral("");
        // Makes sure the climbing path really reaches the file. Otherwise the row would pass
        // simply because there was nothing there to remove.
        if (kind == "dotdot")
            QVERIFY(QFileInfo::exists(path) && path.contains(".."));
        // The same path serves as file and thumbnail, so a refused path is refused twice. Where
        // the file may go, the second request finds it already gone and must stay silent.
        const auto document = f.document("D1", "I1", path, path);

        if (warned) // once for the path, once for the thumbnail
            for (int i = 0; i < 2; ++i)
                QTest::ignoreMessage(QtWarningMsg, kRefused);
        else
            QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        store()->deleteInventoryDocument(document, false, false);

        // The record goes in each row, even where its file is refused.
        QVERIFY(f.model().documents->isEmpty());
        if (removed)
            QVERIFY(!QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(outside));
        QVERIFY(QFileInfo::exists(inside));
        // Whatever was refused must still be in place, and for a link that means the link itself,
        // not just its target. The two rows left out use the outside file, which was checked
        // above.
        if (warned && kind != "outside" && kind != "dotdot")
            QVERIFY(QFileInfo(path).exists() || QFileInfo(path).isSymLink());
    }

    // A data file from a restore, a sync or a merge may give documents the names of the
    // inventory's own files and folders; neither deleting the item nor deleting all data may
    // remove them.
    void deletesLeaveTheInventorysOwnFiles()
    {
        TempInventory home;
        const QString second = QStringLiteral("ABCDEF-12");
        const QString list = QStringLiteral(
            R"({"file_list":[{"id":"1","name":"One"},{"id":"ABCDEF-12","name":"Two"}],"last_file":"1"})");
        home.write("sbFiles.json", list.toUtf8());
        home.write("version_backup_4.0.json", "the list as version 4.0 found it");
        home.write(second + "/Stowbook.json", R"({"a_cat":[{"ID":"S1","name":"Sofa"}]})");
        home.write("D3.jpg", "an attached photo");
        // The documents carry paths from a foreign folder, yet D3.jpg is expected to go from this
        // inventory, so the file name is what ties a document to a file here.
        const auto document = [](const QString& id, const QString& owner, const QString& path,
                                 const QString& thumbnail) {
            return QJsonObject{{"ID", id},
                               {"item_id", owner},
                               {"path", "/elsewhere/" + path},
                               {"thumbnail", "/elsewhere/" + thumbnail}};
        };
        // D1 names the inventory list and the data file, D2 another inventory's folder and a
        // version copy, and D3 a real photo. D4 repeats the first case but belongs to I2, so it is
        // left for the delete of all data.
        const QJsonObject crafted{
            {"a_cat", QJsonArray{QJsonObject{{"ID", "I1"}, {"name", "Lamp"}},
                                 QJsonObject{{"ID", "I2"}, {"name", "Desk"}}}},
            {"documentsarray", QJsonArray{document("D1", "I1", "sbFiles.json", "Stowbook.json"),
                                          document("D2", "I1", second, "version_backup_4.0.json"),
                                          document("D3", "I1", "D3.jpg", "D3_t.jpg"),
                                          document("D4", "I2", "Stowbook.json", "sbFiles.json")}}};
        home.write("Stowbook.json", QJsonDocument(crafted).toJson());
        QVERIFY(store()->getApplicationData().isNull());
        // Stowbook.json is not among these, because each save rewrites it; its content is checked
        // separately at the end.
        const QStringList own = {"sbFiles.json", "version_backup_4.0.json",
                                 second + "/Stowbook.json"};
        QList<QByteArray> contents;
        for (const QString& file : own)
            contents.append(home.read(file));

        store()->deleteInventoryItem(store()->getInventoryFromID(QStringLiteral("I1")));
        QCOMPARE(store()->saveData(false), QString());
        // D3 is the control: an ordinary attached file does go, so the others stay because they
        // are refused and not because nothing was deleted.
        QVERIFY(!home.exists("D3.jpg"));
        QCOMPARE(store()->deleteAllRecords(), QString());
        QCOMPARE(store()->saveData(false), QString());

        for (qsizetype i = 0; i < own.size(); ++i)
            QCOMPARE(home.read(own.at(i)), contents.at(i));
        QVERIFY(QFileInfo(home.path(second)).isDir());
        const QJsonObject saved = QJsonDocument::fromJson(home.read("Stowbook.json")).object();
        QVERIFY(saved.value("a_cat").isArray() && saved.value("a_cat").toArray().isEmpty());
        // The list still reads as two inventories, so the second one can still be found after the
        // first was emptied.
        QCOMPARE(FileModelStore::readModel(home.documentsFolder()).model->FileList.size(), 2);
    }

    // The three documents have a file that exists, a file that is missing, and no file given. Each
    // record must go in the same way.
    void deletingLocationDocuments()
    {
        TempInventory home;
        StoreFixture f;
        const QString file = StoreFixture::writeFile("LD1.pdf");
        auto first = f.locationDocument("LD1", "LOC", "LD1.pdf");
        auto second = f.locationDocument("LD2", "LOC", "missing.pdf");
        f.locationDocument("LD3", "LOC");
        store()->deleteLocationDocuments({first, second});
        QCOMPARE(idsOf(f.model().locdocs), QStringList{"LD3"});
        QVERIFY(!QFileInfo::exists(file));
        store()->deleteLocationDocument(f.model().locdocs->first());
        QVERIFY(f.model().locdocs->isEmpty());
    }

    // The store only empties; the command that calls it saves and tells the screens.
    void deleteAllRecordsEmptiesEveryList()
    {
        TempInventory home;
        StoreFixture f;
        f.model().weightUnit = QStringLiteral("kg");
        f.model().unitPrice = true;
        // Just the first and last custom fields are filled, while the check at the end asks for
        // all seven to be written empty.
        f.model().customA = QStringLiteral("Colour");
        f.model().customG = QStringLiteral("Size");
        f.item("I1")->make = QStringLiteral("Acme");
        // Collects "Acme" into the list of makes. That list is expected to survive the delete of
        // all records, as checked below.
        store()->updateMakeAndPurchaseFromSets();
        f.liability("L1");
        f.snapshot(2024, 1, {{"I1", 5}});
        store()->sortQNArray(f.model().qnLogArray);
        f.add(&QNP_Model::tags, "T");
        f.add(&QNP_Model::rooms, "R");
        f.add(&QNP_Model::loans, "LN");
        f.add(&QNP_Model::collections, "CO");
        f.add(&QNP_Model::locationsArray, "LOC");
        f.add(&QNP_Model::contacts, "P");
        f.add(&QNP_Model::journal, "J");
        f.add(&QNP_Model::documentsArray, "SD");
        f.add(&QNP_Model::packing, "PK");
        f.add(&QNP_Model::insurance, "PO");
        f.add(&QNP_Model::claims, "CL");
        f.add(&QNP_Model::trips, "TR");
        addEvent(f, home, "E1", "I1");
        const QStringList files{StoreFixture::writeFile("D1.jpg"),
                                StoreFixture::writeFile("D1_t.jpg"),
                                StoreFixture::writeFile("LD1.pdf")};
        f.document("D1", "I1", "D1.jpg", "D1_t.jpg");
        f.locationDocument("LD1", "LOC", "LD1.pdf");

        // Declared before the observer, so the list the callback writes to outlives the object the
        // callback is bound to.
        QStringList posted;
        QObject observer;
        for (const QString& name : {QString(NotificationNames::dataReFetched),
                                    QString(NotificationNames::allDataDeleted)})
            NotificationCenter::defaultCenter()->observe(name, &observer,
                                                         [&](const auto& n) { posted << n.name; });

        QCOMPARE(store()->deleteAllRecords(), QString());
        // Nothing is posted by the store. The wait for a save before the screens are told is left
        // to the caller.
        QCOMPARE(posted, QStringList());
        // The files have left their places before the save below, as with the single deletes.
        for (const QString& file : files)
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(store()->saveData(false), QString());
        QVERIFY(!home.reminders().find("E1"));
        QVERIFY(store()->chartQnLogArray->isEmpty());
        QVERIFY(store()->makeList.contains("Acme"));

        const QJsonObject saved = QJsonDocument::fromJson(home.read("Stowbook.json")).object();
        QCOMPARE(saved.value("version").toString(), "4.0");
        QCOMPARE(saved.value("weight_unit").toString(), "kg");
        QVERIFY(saved.value("unit_price").toBool());
        // The fixture put one record in each of 18 lists, so each array in the file must be there
        // and empty. The count catches a list that was dropped from the file instead of written
        // empty.
        int arrays = 0;
        for (auto it = saved.begin(); it != saved.end(); ++it) {
            if (it->isArray()) {
                ++arrays;
                QVERIFY2(it->toArray().isEmpty(), qPrintable(it.key()));
            }
        }
        QCOMPARE(arrays, 18);
        for (const char* label :
             {"custom_a", "custom_b", "custom_c", "custom_d", "custom_e", "custom_f", "custom_g"}) {
            const auto value = saved.value(QLatin1String(label));
            // An emptied label has to be written as a string, not left out or written as null.
            QVERIFY2(value.isString() && value.toString().isEmpty(), label);
        }
    }

    // Emptied, then a failed save: the take-back brings every record and file back, and the
    // next save writes them, not an empty inventory.
    void aFailedDeleteAllIsTakenBackWhole()
    {
        TempInventory home;
        StoreFixture f;
        f.item("I1");
        f.add(&QNP_Model::contacts, "P");
        f.model().customA = QStringLiteral("Colour");
        const QString photo = StoreFixture::writeFile("D1.jpg");
        f.document("D1", "I1", "D1.jpg");
        // Puts the full inventory on disk, so the last save can be compared with it byte for byte.
        QCOMPARE(store()->saveData(false), QString());
        const QByteArray before = home.read("Stowbook.json");

        // Taken before the delete, because it has to hold the full inventory and not the emptied
        // one.
        const std::function<void()> takeBack = store()->checkpoint();
        QCOMPARE(store()->deleteAllRecords(), QString());
        {
            WriteSeam seam;
            seam.failWith(QStringLiteral("The disk is full."));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The disk is full"));
            QVERIFY(!store()->saveData(false).isNull());
        }
        takeBack();
        QCOMPARE(idsOf(f.model().assetscat), QStringList{"I1"});
        QCOMPARE(idsOf(f.model().contacts), QStringList{"P"});
        QCOMPARE(f.model().customA, "Colour");
        // The content writeFile gives a file when the caller names none, so the file that came
        // back is the one that was set aside.
        QCOMPARE(home.read("D1.jpg"), QByteArray("bytes"));
        QCOMPARE(store()->saveData(false), QString());
        QCOMPARE(home.read("Stowbook.json"), before);
        QVERIFY(QFileInfo::exists(photo));
    }

    // A model whose lists were never made must be emptied without creating them, while the custom
    // labels are still reset.
    void deleteAllRecordsLeavesMissingListsMissing()
    {
        TempInventory home;
        auto bare = std::make_shared<QNP_Model>();
        store()->setAppData(bare);
        QVERIFY(store()->deleteAllRecords().isNull());
        QVERIFY(!bare->assetscat && !bare->trips && !bare->documents);
        QCOMPARE(bare->customC, "");
    }
};

// Runs the tests under an application object without a GUI, so no display is needed. The class is
// defined in a .cpp file, so its generated meta-object code has to be included below it.
QTEST_GUILESS_MAIN(TestDeletes)
#include "tst_deletes.moc"
