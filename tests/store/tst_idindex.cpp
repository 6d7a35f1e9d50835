/*
 * Compares ID lookups with a plain scan of the same list, both through the shared QNData store and
 * on an IdIndex alone. The main store test loads an inventory with doubled IDs, looks everything
 * up so that the indexes exist, applies a change and looks everything up again. Two tests on a
 * bare index make 600 random steps on a model of their own and check after each. Answers are
 * compared as pointers, so a twin with equal fields still counts as wrong. The store is one shared
 * object, so each test that uses it loads its own data first.
 */
#include "support/Fixture.h"
#include "support/TempInventory.h"

#include "store/data/IdIndex.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

// Lookups by ID answer from an index; whatever changes the lists, they must answer what a scan
// of the list in order answers, the first record of an ID included.
namespace {

QNData* store()
{
    return QNData::shared();
}

// An inventory must be open, as the pointer is followed without a check. Call this anew after a
// load or restore, since a reference kept from before may belong to a model that has been
// replaced.
QNP_Model& model()
{
    return *store()->appData();
}

// Absent lists, empty slots and records without an ID are passed over, so it also works after a
// change that clears lists. A doubled ID is added twice, which only repeats a check. std::as_const
// keeps the loop from detaching the list under test.
template <class T> void addIDs(QStringList& ids, const RecordList<T>& list)
{
    if (list)
        for (const auto& record : std::as_const(*list))
            if (record && record->ID)
                ids.append(*record->ID);
}

// The IDs of every looked-up list of the open inventory.
QStringList idsNow()
{
    QStringList ids;
    const QNP_Model& m = model();
    addIDs(ids, m.assetscat);
    addIDs(ids, m.locationsArray);
    addIDs(ids, m.rooms);
    addIDs(ids, m.collections);
    addIDs(ids, m.tags);
    addIDs(ids, m.contacts);
    addIDs(ids, m.documents);
    addIDs(ids, m.insurance);
    addIDs(ids, m.claims);
    addIDs(ids, m.packing);
    return ids;
}

template <class T>
using Lookup = std::shared_ptr<T> (QNData::*)(const std::optional<QString>&) const;

// The first ID whose lookup and scan disagree, named with the list; empty when all agree.
template <class T>
QString disagreement(const char* list, RecordList<T> QNP_Model::*member, Lookup<T> lookup,
                     const QStringList& ids)
{
    for (const QString& id : ids) {
        // Both sides give shared pointers and != compares addresses: the lookup has to return the
        // very record the scan meets first, and null where the scan finds none.
        const auto scanned = RecordScan::firstWith(model().*member, &T::ID, id);
        if ((store()->*lookup)(id) != scanned)
            return QStringLiteral("%1 %2").arg(QLatin1String(list), id);
    }
    return {};
}

QString firstDisagreement(const QStringList& ids)
{
    using M = QNP_Model;
    // All ten calls run before the loop below looks at a result, so one call of this function
    // queries every list. Each list is also asked for the IDs of the other lists, which checks
    // that it doesn't answer for an ID it lacks.
    const QString found[] = {
        disagreement("items", &M::assetscat, &QNData::getInventoryFromID, ids),
        disagreement("locations", &M::locationsArray, &QNData::getLocationFromID, ids),
        disagreement("rooms", &M::rooms, &QNData::getRoomFromID, ids),
        disagreement("collections", &M::collections, &QNData::getCollectionFromID, ids),
        disagreement("tags", &M::tags, &QNData::getTagFromID, ids),
        disagreement("contacts", &M::contacts, &QNData::getContactFromID, ids),
        disagreement("documents", &M::documents, &QNData::getDocumentfromID, ids),
        disagreement("policies", &M::insurance, &QNData::getInsuranceFromID, ids),
        disagreement("claims", &M::claims, &QNData::getClaimFromID, ids),
        disagreement("packing lists", &M::packing, &QNData::getPackingListInfo, ids),
    };
    for (const QString& one : found)
        if (!one.isEmpty())
            return one;
    return {};
}

// Lists two inventories, 1 and CABIN-2; lastFile is the ID of the one to open next. It goes into
// the JSON without escaping, so pass plain IDs.
QByteArray fileList(const QString& lastFile)
{
    return QStringLiteral(
               R"({"file_list":[{"id":"1","name":"Home"},{"id":"CABIN-2","name":"Cabin"}],)"
               R"("last_file":"%1"})")
        .arg(lastFile)
        .toUtf8();
}

std::shared_ptr<QNP_Rooms> room(const QString& id, const QString& name)
{
    auto record = std::make_shared<QNP_Rooms>();
    record->ID = id;
    record->name = name;
    return record;
}

using Change = std::function<void(const TempInventory&)>;

// A scan's answers for every ID of the pool, and whether the list's IDs are unique.
QString scanDisagreement(IdIndex<QNP_Rooms>& index, const QNP_Model& m, const QStringList& pool)
{
    // Records without an ID don't count as twins of each other. The IDs A, none, B, none are
    // unique; with A, B, A the third record turns the flag false and it stays so.
    QSet<QString> seen;
    bool unique = true;
    for (const auto& record : std::as_const(*m.rooms)) {
        if (!record->ID)
            continue;
        unique = unique && !seen.contains(*record->ID);
        seen.insert(*record->ID);
    }
    if (index.idsAreUnique(&m) != unique)
        return QStringLiteral("uniqueness");
    for (const QString& id : pool)
        if (index.find(&m, id) != RecordScan::firstWith(m.rooms, &QNP_Rooms::ID, id))
            return id;
    return {};
}

} // namespace

class TestIdIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    void aDataFileWithTwinIDsAnswersTheFirstRecord()
    {
        TempInventory home;
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/duplicate_ids.json")));
        QCOMPARE(store()->getApplicationData(), QString());
        QCOMPARE(store()->getInventoryFromID(QStringLiteral("ITEM-1"))->Name, u"Lamp");
        QCOMPARE(store()->getRoomFromID(QStringLiteral("ROOM-1"))->name, u"Kitchen");
        QCOMPARE(store()->getDocumentfromID(QStringLiteral("DOC-1"))->name, u"Photo");
        QStringList packed;
        for (const auto& item : store()->itemsInPackingList(QStringLiteral("PACK-1")))
            packed << item->Name.value_or(QString());
        QCOMPARE(packed, QStringList({"Chair", "Lamp"}));
        QVERIFY(!store()->inventoryIDsAreUnique());

        // With the first gone, its twin is the first.
        store()->deleteInventoryItem(store()->getInventoryFromID(QStringLiteral("ITEM-1")));
        store()->deleteRoom(store()->getRoomFromID(QStringLiteral("ROOM-1")));
        // The delete takes out the record passed in, not every record with its ID, so the lookup
        // moves on to the next one in the list.
        QCOMPARE(store()->getInventoryFromID(QStringLiteral("ITEM-1"))->Name, u"Lamp twin");
        QCOMPARE(store()->getRoomFromID(QStringLiteral("ROOM-1"))->name, u"Pantry");
        QVERIFY(store()->inventoryIDsAreUnique());
    }

    // What was looked up among the items holds while the generation stays.
    void theItemGenerationFollowsTheItemList_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("changes");
        QTest::newRow("a lookup") << Change([](const TempInventory&) {
            store()->getInventoryFromID(QStringLiteral("ITEM-2"));
        }) << false;
        QTest::newRow("another list")
            << Change([](const TempInventory&) { model().rooms->removeFirst(); }) << false;
        // std::as_const picks the const first(), so the list isn't detached. Only the record
        // behind the shared pointer changes; the list still holds the same records.
        QTest::newRow("an item edited in place") << Change([](const TempInventory&) {
            std::as_const(*model().assetscat).first()->Name = QStringLiteral("Lamp!");
        }) << false;
        QTest::newRow("a screen removes an item")
            << Change([](const TempInventory&) { model().assetscat->removeLast(); }) << true;
        // This adds the first item's own pointer a second time: no new record or ID appears, yet
        // the list has changed and the generation must show it.
        QTest::newRow("a screen appends an item") << Change([](const TempInventory&) {
            model().assetscat->append(model().assetscat->first());
        }) << true;
        QTest::newRow("an insert") << Change([](const TempInventory&) {
            store()->insertNewAssetCategory(QStringLiteral("Desk"), {});
        }) << true;
        // With no model there is no item list, but the generation must still be readable and
        // differ from that of the loaded inventory.
        QTest::newRow("no inventory")
            << Change([](const TempInventory&) { store()->setAppData(nullptr); }) << true;
    }
    void theItemGenerationFollowsTheItemList()
    {
        QFETCH(Change, change);
        QFETCH(bool, changes);
        TempInventory home;
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/duplicate_ids.json")));
        QCOMPARE(store()->getApplicationData(), QString());
        const quint64 before = store()->inventoryGeneration();
        change(home);
        QCOMPARE(store()->inventoryGeneration() != before, changes);
    }

    // The index follows the store's inserts, deletes and ID changes by what they change, and
    // the screens' changes by what differs; none may make it answer other than a scan. IDs come
    // from a small pool, so that records often share one.
    void aRandomRunOfChangesAgreesWithAScan()
    {
        // The fixed seed repeats the same run for a given build, so the step number in a failure
        // message leads back to the same change.
        QRandomGenerator random(20261216);
        QStringList pool;
        for (int i = 0; i < 40; ++i)
            pool << QStringLiteral("ROOM-%1").arg(i);
        const auto anyID = [&] { return pool.at(random.bounded(pool.size())); };
        QNP_Model m;
        m.rooms = makeRecordList<QNP_Rooms>();
        // The index gets the member pointer, not the list, and the model comes with each query.
        // The reference below is to that same list, so changes made through it directly reach the
        // index unannounced.
        IdIndex<QNP_Rooms> index(&QNP_Model::rooms);
        QList<std::shared_ptr<QNP_Rooms>>& rooms = *m.rooms;
        // Needs a non-empty list, since bounded() wants a positive limit; that is why an empty
        // list forces kind 0, an insert. Returning by value keeps the record alive after it leaves
        // the list.
        const auto anyRoom = [&] { return rooms.at(random.bounded(rooms.size())); };
        for (int step = 0; step < 600; ++step) {
            const int kind = rooms.isEmpty() ? 0 : random.bounded(10);
            QString what;
            if (kind <= 3) {
                what = QStringLiteral("insert");
                index.append(rooms, room(anyID(), QStringLiteral("Room")));
            } else if (kind == 4) {
                what = QStringLiteral("delete");
                const auto gone = anyRoom();
                index.removeIf(rooms, [&](const auto& r) { return r == gone; });
            } else if (kind == 5) {
                what = QStringLiteral("delete of an ID");
                // This is a copy of the ID, as the predicate goes on comparing after the first
                // match, when the record it came from may already be gone. Every room with the ID
                // is removed.
                const auto id = anyRoom()->ID;
                index.removeIf(rooms, [&](const auto& r) { return r->ID == id; });
            } else if (kind == 6) {
                what = QStringLiteral("ID change");
                index.changeID(rooms, *anyRoom(), anyID());
            } else if (kind == 7) {
                what = QStringLiteral("screen insert");
                // The limit is one past the last index, so the room may also land at the end.
                // Landing ahead of a twin changes which of the two a lookup must return.
                rooms.insert(random.bounded(rooms.size() + 1), room(anyID(), QStringLiteral("R")));
            } else if (kind == 8) {
                what = QStringLiteral("screen removal");
                rooms.removeAt(random.bounded(rooms.size()));
            } else {
                what = QStringLiteral("screen move");
                // The size stays the same, but moving a room past its twin changes the right
                // answer. Two equal positions leave the list as it was.
                rooms.move(random.bounded(rooms.size()), random.bounded(rooms.size()));
            }
            const QString wrong = scanDisagreement(index, m, pool);
            if (!wrong.isEmpty())
                QFAIL(qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(what, wrong)));
        }
        // Guards the test itself, as a list that stayed nearly empty would hardly have held twins.
        // Five kinds in ten add a room and three remove some.
        QVERIFY(rooms.size() > 10);
    }

    // A delete of the records equal to one finds them through the index while a single record
    // holds the ID, and by a scan otherwise; either way it removes what a scan removes: the
    // record itself, an equal copy of it, twins of its ID that are equal or not, and records
    // without an ID.
    void removingEqualRecordsAgreesWithAScan()
    {
        QRandomGenerator random(20261219);
        QStringList pool;
        for (int i = 0; i < 30; ++i)
            pool << QStringLiteral("ROOM-%1").arg(i);
        QNP_Model m;
        m.rooms = makeRecordList<QNP_Rooms>();
        IdIndex<QNP_Rooms> index(&QNP_Model::rooms);
        QList<std::shared_ptr<QNP_Rooms>>& rooms = *m.rooms;
        // The control list holds the same pointers and gets the same appends and removals, but has
        // no index.
        QList<std::shared_ptr<QNP_Rooms>> plain;
        // Thirty IDs and two names give 60 combinations, so over 600 steps a fresh room will at
        // times equal a listed one. About one in eight has no ID.
        const auto someRoom = [&] {
            auto made = room(pool.at(random.bounded(pool.size())),
                             random.bounded(2) ? QStringLiteral("Room") : QStringLiteral("Hall"));
            if (random.bounded(8) == 0)
                made->ID.reset();
            return made;
        };
        for (int step = 0; step < 600; ++step) {
            const int kind = rooms.isEmpty() ? 0 : random.bounded(6);
            if (kind <= 2) {
                const auto made = someRoom();
                index.append(rooms, made);
                plain.append(made);
            } else {
                const auto& listed = rooms.at(random.bounded(rooms.size()));
                const auto gone = kind == 2   ? listed
                                  : kind == 3 ? std::make_shared<QNP_Rooms>(*listed)
                                              : someRoom();
                // Both lists get the same record to match. The counts show how many went, and the
                // list comparison below that the same ones are left, since it compares pointers in
                // order.
                const qsizetype removed = index.removeEqual(rooms, *gone);
                QCOMPARE(removed, removeEqualRecords(plain, *gone));
            }
            QVERIFY2(rooms == plain, qPrintable(QStringLiteral("step %1").arg(step)));
            const QString wrong = scanDisagreement(index, m, pool);
            if (!wrong.isEmpty())
                QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(step).arg(wrong)));
        }
        QVERIFY(rooms.size() > 10);
    }

    // A record outside the list changes its ID without the list's index noticing anything.
    void anIdChangeOutsideTheListLeavesTheIndex()
    {
        QNP_Model m;
        m.rooms = makeRecordList<QNP_Rooms>();
        IdIndex<QNP_Rooms> index(&QNP_Model::rooms);
        const auto kitchen = room(QStringLiteral("ROOM-1"), QStringLiteral("Kitchen"));
        index.append(*m.rooms, kitchen);
        const auto copy = room(QStringLiteral("ROOM-1"), QStringLiteral("Kitchen copy"));
        const quint64 before = index.generation(&m);
        // The copy shares ROOM-1 with the listed kitchen but never enters the list. An index that
        // went by the ID alone would move or drop the kitchen's entry here.
        index.changeID(*m.rooms, *copy, QStringLiteral("ROOM-2"));
        QCOMPARE(copy->ID, u"ROOM-2");
        QCOMPARE(index.find(&m, QStringLiteral("ROOM-1")), kitchen);
        QCOMPARE(index.find(&m, QStringLiteral("ROOM-2")), nullptr);
        // The list holds what it held, so the generation has no reason to move.
        QCOMPARE(index.generation(&m), before);
    }

    void lookupsAgreeWithAScanAfter_data()
    {
        QTest::addColumn<Change>("change");
        // Takes a member pointer and returns the first record by value, so the record outlives its
        // removal. The list must not be empty.
        const auto first = [](auto list) { return std::as_const(*(model().*list)).first(); };

        QTest::newRow("inserts") << Change([](const TempInventory&) {
            store()->insertNewAssetCategory(QStringLiteral("Desk"), {});
            store()->insertNewLocation(QStringLiteral("Cabin"), {}, {});
            store()->insertNewRoom(QStringLiteral("Attic"), {});
            store()->insertNewCollection(QStringLiteral("Coins"), {});
            store()->insertNewContact(QStringLiteral("Bo"), {});
            store()->insertNewTag(QStringLiteral("Tools"), {}, QStringLiteral("RED"));
            store()->insertNewInventoryDocument(QStringLiteral("Scan"), {}, {}, {}, {});
            store()->insertNewInsurance(QStringLiteral("ITEM-2"));
            store()->insertNewClaim(QStringLiteral("ITEM-2"));
            store()->insertNewPackingList(QStringLiteral("Beach"), {});
        });
        // One record of each list goes; the item last, as its policy, claim and photo would go
        // with it.
        QTest::newRow("deletes") << Change([first](const TempInventory&) {
            // Reads the model anew on each call. Comparing the sizes from before and after shows
            // that each list lost exactly one record, so a delete that does nothing or takes
            // others along fails.
            const auto sizes = [] {
                const QNP_Model& m = model();
                return QList<qsizetype>{m.insurance->size(),      m.claims->size(),
                                        m.documents->size(),      m.rooms->size(),
                                        m.locationsArray->size(), m.collections->size(),
                                        m.contacts->size(),       m.tags->size(),
                                        m.packing->size(),        m.assetscat->size()};
            };
            QList<qsizetype> expected = sizes();
            for (qsizetype& size : expected)
                --size;
            store()->deleteInsurance(first(&QNP_Model::insurance));
            store()->deleteClaim(first(&QNP_Model::claims));
            store()->deleteInventoryDocument(first(&QNP_Model::documents), false, true);
            store()->deleteRoom(first(&QNP_Model::rooms));
            store()->deleteLocationRecord(first(&QNP_Model::locationsArray));
            store()->deleteCollection(first(&QNP_Model::collections));
            store()->deleteContact(first(&QNP_Model::contacts));
            store()->deleteTagRecord(first(&QNP_Model::tags));
            store()->deletePackingRecord(first(&QNP_Model::packing));
            store()->deleteInventoryItem(first(&QNP_Model::assetscat));
            // In a lambda a failed QCOMPARE records the failure but returns only from the lambda,
            // so the lookups in the test function still run.
            QCOMPARE(sizes(), expected);
        });
        QTest::newRow("item copy") << Change([first](const TempInventory& home) {
            home.write(QStringLiteral("DOC-1.jpg"), "photo");
            first(&QNP_Model::documents)->path = home.path(QStringLiteral("DOC-1.jpg"));
            store()->copyInventoryItem(first(&QNP_Model::assetscat), true);
        });
        QTest::newRow("delete-all") << Change(
            [](const TempInventory&) { QCOMPARE(store()->deleteAllRecords(), QString()); });
        QTest::newRow("restore") << Change([first](const TempInventory&) {
            QTemporaryDir out;
            const QString archive = out.filePath(QStringLiteral("backup.zip"));
            QNData::BackupError error;
            store()->backupToFilePath(archive, &error);
            QVERIFY(!error.isSet());
            // These two changes set the open inventory apart from the archive, so the restore has
            // to bring in lists that differ from the current ones.
            store()->deleteInventoryItem(first(&QNP_Model::assetscat));
            store()->insertNewRoom(QStringLiteral("Attic"), {});
            QCOMPARE(store()->restoreFromFilePath(archive), QString());
        });
        QTest::newRow("inventory switch") << Change([](const TempInventory& home) {
            // The other inventory holds other records under the same IDs.
            home.write(QStringLiteral("CABIN-2/Stowbook.json"),
                       R"({"a_cat":[{"ID":"ITEM-2","name":"Kayak"}],)"
                       R"("rooms":[{"ID":"ROOM-2","name":"Porch"}]})");
            // Naming CABIN-2 as the last file makes the second load open it in the same store,
            // after indexes were built for the first inventory.
            home.write(QStringLiteral("sbFiles.json"), fileList(QStringLiteral("CABIN-2")));
            QCOMPARE(store()->getApplicationData(), QString());
        });
        QTest::newRow("a screen appends a twin") << Change([](const TempInventory&) {
            model().rooms->append(room(QStringLiteral("ROOM-2"), QStringLiteral("Loft")));
            model().rooms->append(room(QStringLiteral("ROOM-9"), QStringLiteral("Loft")));
        });
        // The new room is now the first with its ID, so it has to become the answer for ROOM-2,
        // whatever held the ID before.
        QTest::newRow("a screen puts a twin first") << Change([](const TempInventory&) {
            model().rooms->prepend(room(QStringLiteral("ROOM-2"), QStringLiteral("Loft")));
        });
        QTest::newRow("a screen removes a record")
            << Change([](const TempInventory&) { model().assetscat->removeFirst(); });
        // Counting records wouldn't reveal this change, yet twins swap their order and with it the
        // right answer.
        QTest::newRow("a screen reorders a list") << Change([](const TempInventory&) {
            std::reverse(model().assetscat->begin(), model().assetscat->end());
        });
        // The list object itself is new and reuses ROOM-1, so an entry kept from the old list
        // would give a record that is no longer in the model.
        QTest::newRow("a screen replaces a list") << Change([](const TempInventory&) {
            model().rooms = makeRecordList<QNP_Rooms>();
            model().rooms->append(room(QStringLiteral("ROOM-1"), QStringLiteral("Cellar")));
        });
        QTest::newRow("a screen edits records in place") << Change([](const TempInventory&) {
            for (auto& item : *model().assetscat)
                item->Name = item->Name.value_or(QString()) + QLatin1Char('!');
        });
    }

    void lookupsAgreeWithAScanAfter()
    {
        QFETCH(Change, change);
        TempInventory home;
        home.write(QStringLiteral("Stowbook.json"),
                   Fixture::read(QStringLiteral("records/duplicate_ids.json")));
        QCOMPARE(store()->getApplicationData(), QString());
        // The extra ID stands for a miss, where the lookup must give null just as the scan does.
        const QStringList before = idsNow() << QStringLiteral("NO-SUCH-ID");
        // Every index is built before the change.
        QCOMPARE(firstDisagreement(before), QString());
        change(home);
        // The IDs from before show whether removed records are still answered, and those collected
        // now whether new records are found.
        QCOMPARE(firstDisagreement(before + idsNow()), QString());
    }
};

QTEST_GUILESS_MAIN(TestIdIndex)
#include "tst_idindex.moc"
