/*
 * Checks that the store's insert methods build the right record, append it to the right list of
 * the root record and give it a fresh ID. Most inserts run through one data-driven test: each
 * table row packs the call, the target list and the field checks into an Insert, and the test runs
 * it first on a root record without the list, then on a list that already has records. Separate
 * tests cover ID generation, inserting with no inventory loaded, and the monthly snapshots. The
 * tests work on the one shared store, so those that insert set up their own inventory state before
 * the call.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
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
#include "store/records/SB_InventoryItem.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUuid>

#include <functional>
#include <thread>
#include <vector>

namespace {

// Both the insert calls and the checks use this one value, so a date that is shifted or truncated
// on its way into the record fails the comparison.
const QDateTime kDate(QDate(2024, 3, 9), QTime(10, 30), Qt::LocalTime);

// One insert: runs it on the store, and tells what became of the target list.
struct Insert {
    // Returns the base type so that rows for different record types fit in one column.
    std::function<std::shared_ptr<Record>(QNData&)> run;
    // The list's records, or none when the root record has no such list.
    std::function<std::optional<QList<const Record*>>(const QNP_Model&)> list;
    // Compares the fields the insert sets; the ID is checked apart.
    std::function<void(const Record&)> checkFields;
    std::function<std::optional<QString>(const Record&)> id;
    std::function<void(QNP_Model&)> addOther; // puts one earlier record into the list
};

// Wraps typed callbacks for T into the untyped Insert. Callers must name T explicitly: a lambda is
// not a std::function, so T could not be deduced from the arguments, but once T is given the
// lambdas convert.
template <class T>
Insert insertOf(RecordList<T> QNP_Model::*list, std::function<std::shared_ptr<T>(QNData&)> run,
                std::function<void(const T&)> check)
{
    Insert insert;
    insert.run = [run](QNData& store) { return std::static_pointer_cast<Record>(run(store)); };
    // A null list gives nullopt and an existing but empty list gives an empty QList, so the test
    // can tell the two apart.
    insert.list = [list](const QNP_Model& model) -> std::optional<QList<const Record*>> {
        if (!(model.*list))
            return std::nullopt;
        // These are plain pointers for identity checks; they stay valid only while the records are
        // owned elsewhere, by the model or by the returned record.
        QList<const Record*> records;
        for (const auto& r : *(model.*list))
            records << r.get();
        return records;
    };
    // The cast is unchecked. It holds because the test hands a record only to the Insert whose run
    // produced it, so the record is a T. The same goes for id below.
    insert.checkFields = [check](const Record& r) { check(static_cast<const T&>(r)); };
    insert.id = [](const Record& r) { return static_cast<const T&>(r).ID; };
    // Creates the list first when it is null, so this also works on a model that has never held
    // such a record. The appended record is default-constructed, which is enough to test ordering.
    insert.addOther = [list](QNP_Model& model) {
        if (!(model.*list))
            model.*list = makeRecordList<T>();
        (model.*list)->append(std::make_shared<T>());
    };
    return insert;
}

// Accepts upper-case hex in groups of 8-4-4-4-12. An empty string fails, so callers turn a missing
// ID into an empty string and get a failed check instead of reading an empty optional.
bool isRecordID(const QString& id)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return form.match(id).hasMatch();
}

} // namespace

// Makes the type known to Qt's meta-type system, through which test data columns store and fetch
// their values. The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(Insert)

class TestInserts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void idsAreNewUpperCaseUuids()
    {
        const QString first = QNData::GetUUID();
        const QString second = QNData::GetUUID();
        // 32 hex digits plus 4 hyphens.
        QCOMPARE(first.size(), 36);
        QVERIFY2(isRecordID(first), qPrintable(first));
        QVERIFY2(isRecordID(second), qPrintable(second));
        QVERIFY(first != second);
    }

    void idsAreRandomUuidsOfVersionFour()
    {
        QSet<QString> ids;
        for (int i = 0; i < 2000; ++i) {
            const QString id = QNData::GetUUID();
            const QUuid uuid(id);
            QVERIFY2(isRecordID(id), qPrintable(id));
            // Parsing and printing again must give back the same text. QUuid prints lower case,
            // hence toUpper; text it cannot parse becomes the null UUID and fails here.
            QCOMPARE(uuid.toString(QUuid::WithoutBraces).toUpper(), id);
            QCOMPARE(uuid.version(), QUuid::Random);
            QCOMPARE(uuid.variant(), QUuid::DCE);
            ids.insert(id);
        }
        // The set drops duplicates, so a single repeated ID would leave fewer than 2000.
        QCOMPARE(ids.size(), 2000);
    }

    // The random bytes are drawn for many IDs at once, by each thread for itself.
    void idsOfThreadsAtOnceDiffer()
    {
        constexpr int perThread = 1000;
        // All four lists exist before any thread starts, and each thread appends only to its own,
        // so the lists need no lock.
        QList<QStringList> made(4);
        std::vector<std::thread> threads;
        for (QStringList& ids : made)
            threads.emplace_back([&ids] {
                for (int i = 0; i < perThread; ++i)
                    ids << QNData::GetUUID();
            });
        // Joining comes before reading the lists and before the first check: a failed QVERIFY2
        // returns from the function, and destroying a thread that is still joinable ends the
        // program.
        for (std::thread& thread : threads)
            thread.join();
        QSet<QString> all;
        for (const QStringList& ids : std::as_const(made))
            for (const QString& id : ids) {
                QVERIFY2(isRecordID(id), qPrintable(id));
                all.insert(id);
            }
        // One set takes the IDs of all threads, so a clash between threads shows as well as one
        // within a thread: 4 * 1000 = 4000 distinct IDs are expected.
        QCOMPARE(all.size(), 4 * perThread);
    }

    void inserts_data()
    {
        QTest::addColumn<Insert>("insert");
        using S = QNData&;
        QTest::newRow("item") << insertOf<SB_InventoryItem>(
            &QNP_Model::assetscat, [](S s) { return s.insertNewAssetCategory("Lamp", "Brass"); },
            [](const SB_InventoryItem& r) {
                QCOMPARE(r.Name, "Lamp");
                QCOMPARE(r.desc, "Brass");
                QVERIFY(!r.tags && !r.purchaseTS && r.sortOrder == 0);
            });
        QTest::newRow("location") << insertOf<QNPAssetLocation>(
            &QNP_Model::locationsArray,
            [](S s) { return s.insertNewLocation("Home", "House", "1 Main St"); },
            [](const QNPAssetLocation& r) {
                QCOMPARE(r.name, "Home");
                QCOMPARE(r.desc, "House");
                QCOMPARE(r.address, "1 Main St");
                QVERIFY(!r.useGeoLocation && !r.latitude);
            });
        QTest::newRow("room") << insertOf<QNP_Rooms>(
            &QNP_Model::rooms, [](S s) { return s.insertNewRoom("Kitchen", std::nullopt); },
            [](const QNP_Rooms& r) {
                QCOMPARE(r.name, "Kitchen");
                // A description passed as nullopt must stay unset.
                QVERIFY(!r.desc);
                QCOMPARE(r.sortOrder, 0);
            });
        QTest::newRow("collection") << insertOf<QNP_Collections>(
            &QNP_Model::collections, [](S s) { return s.insertNewCollection("Stamps", "Old"); },
            [](const QNP_Collections& r) {
                QCOMPARE(r.name, "Stamps");
                QCOMPARE(r.desc, "Old");
            });
        QTest::newRow("contact: the second text is the notes") << insertOf<QNP_Contact>(
            &QNP_Model::contacts, [](S s) { return s.insertNewContact("Ann", "Neighbour"); },
            [](const QNP_Contact& r) {
                QCOMPARE(r.name, "Ann");
                QCOMPARE(r.notes, "Neighbour");
                QVERIFY(!r.address && !r.email && !r.phone);
            });
        QTest::newRow("tag") << insertOf<QNP_Tags>(
            &QNP_Model::tags, [](S s) { return s.insertNewTag("Garage", "Out", "GREEN"); },
            [](const QNP_Tags& r) {
                QCOMPARE(r.name, "Garage");
                QCOMPARE(r.desc, "Out");
                QCOMPARE(r.hexColorString, "GREEN");
            });
        QTest::newRow("event") << insertOf<QNP_Event>(
            &QNP_Model::events,
            [](S s) { return s.insertNewEvent("Service", "Yearly", kDate, "ITEM"); },
            [](const QNP_Event& r) {
                QCOMPARE(r.name, "Service");
                QCOMPARE(r.desc, "Yearly");
                QCOMPARE(r.date, kDate);
                QCOMPARE(r.itemID, "ITEM");
                QVERIFY(!r.repeats && !r.createNotification && !r.acked);
            });
        QTest::newRow("journal") << insertOf<QNP_Journal>(
            &QNP_Model::journal,
            [](S s) { return s.insertNewJournal("Repair", "Leg", kDate, "ITEM", 45.5); },
            [](const QNP_Journal& r) {
                QCOMPARE(r.name, "Repair");
                QCOMPARE(r.desc, "Leg");
                QCOMPARE(r.date, kDate);
                QCOMPARE(r.itemID, "ITEM");
                QCOMPARE(r.amount, 45.5);
            });
        QTest::newRow("loan: name and amount not stored") << insertOf<QNP_Loan>(
            &QNP_Model::loans,
            [](S s) { return s.insertNewLoan("Ann's loan", "For the party", kDate, "ITEM", 3); },
            [](const QNP_Loan& r) {
                QCOMPARE(r.note, "For the party");
                QCOMPARE(r.loanDate, kDate);
                QCOMPARE(r.itemID, "ITEM");
                // The call passes a name and the amount 3, and both fields must still be unset
                // afterwards.
                QVERIFY(!r.name && !r.numItemsLoaned && !r.numItemsReturned && !r.loanedToID);
                QVERIFY(!r.returned && !r.returnDateSet);
            });
        QTest::newRow("policy of a location") << insertOf<QNP_Insurance>(
            &QNP_Model::insurance, [](S s) { return s.insertNewInsurance("LOCATION"); },
            [](const QNP_Insurance& r) {
                // The ID of a location goes into the same itemID field that other records use for
                // items.
                QCOMPARE(r.itemID, "LOCATION");
                QVERIFY(!r.policyNo && !r.company);
            });
        QTest::newRow("claim") << insertOf<QNP_Claim>(
            &QNP_Model::claims, [](S s) { return s.insertNewClaim("ITEM"); },
            [](const QNP_Claim& r) {
                QCOMPARE(r.itemID, "ITEM");
                QVERIFY(!r.policyNo);
            });
        QTest::newRow("packing list") << insertOf<QNP_PackingList>(
            &QNP_Model::packing, [](S s) { return s.insertNewPackingList("Camping", "Summer"); },
            [](const QNP_PackingList& r) {
                QCOMPARE(r.name, "Camping");
                QCOMPARE(r.note, "Summer");
                // Unlike the unset fields in other rows, the item list must exist from the start,
                // and be empty.
                QVERIFY(r.itemList && r.itemList->isEmpty());
            });
        QTest::newRow("item document") << insertOf<QNP_InventoryDocument>(
            &QNP_Model::documents,
            [](S s) {
                return s.insertNewInventoryDocument("Photo", "Front", "/f/a.jpg", std::nullopt,
                                                    kDate);
            },
            [](const QNP_InventoryDocument& r) {
                QCOMPARE(r.name, "Photo");
                QCOMPARE(r.desc, "Front");
                QCOMPARE(r.path, "/f/a.jpg");
                QVERIFY(!r.thumbnail && !r.itemID && !r.type);
                QCOMPARE(r.dateAdded, kDate);
            });
        // Same record type as the row above; what differs is the target list, locdocs instead of
        // documents.
        QTest::newRow("location document") << insertOf<QNP_InventoryDocument>(
            &QNP_Model::locdocs,
            [](S s) {
                return s.insertNewLocationDocument("Deed", "", "/f/d.pdf", "/f/d_t.jpg", kDate);
            },
            [](const QNP_InventoryDocument& r) {
                QCOMPARE(r.name, "Deed");
                QCOMPARE(r.desc, "");
                QCOMPARE(r.path, "/f/d.pdf");
                QCOMPARE(r.thumbnail, "/f/d_t.jpg");
                QVERIFY(!r.itemID);
            });
        // Liabilities share the record type of assets, so only the list member tells whether the
        // record landed in the right place.
        QTest::newRow("liability") << insertOf<SB_InventoryItem>(
            &QNP_Model::liabilitycat,
            [](S s) { return s.insertNewLiabilityCategory("Loan", "Car"); },
            [](const SB_InventoryItem& r) {
                QCOMPARE(r.Name, "Loan");
                QCOMPARE(r.desc, "Car");
            });
    }
    void inserts()
    {
        QFETCH(Insert, insert);
        TempInventory home;
        // A root record without the list: the insert makes it.
        auto bare = std::make_shared<QNP_Model>();
        // The test keeps its own pointer to the root record and later looks for the new list
        // through it, so it relies on the store working on this same object.
        QNData::shared()->setAppData(bare);
        auto record = insert.run(*QNData::shared());
        QVERIFY(record);
        const auto made = insert.list(*bare);
        // Must come before the dereference below, since the list is nullopt when the insert did
        // not create it.
        QVERIFY(made);
        // Compares addresses: the list must hold exactly one record, and it must be the very
        // object the insert returned, not a copy.
        QCOMPARE(*made, QList<const Record*>{record.get()});
        const QString id = insert.id(*record).value_or(QString());
        QVERIFY2(isRecordID(id), qPrintable(id));
        // A failed check inside the callback returns only from the callback. The row counts as
        // failed, but this function carries on with the second half.
        insert.checkFields(*record);

        // A list with records: the new one comes last.
        StoreFixture f;
        insert.addOther(f.model());
        insert.addOther(f.model());
        record = insert.run(*QNData::shared());
        const auto list = insert.list(f.model());
        // Two earlier records plus the new one. The optional has a value here because addOther
        // creates a missing list.
        QCOMPARE(list->size(), 3);
        QCOMPARE(list->last(), record.get());
        QVERIFY(insert.id(*record) != std::optional<QString>(id));
    }

    void withoutInventoryTheRecordIsStillMade()
    {
        TempInventory home;
        const auto room = QNData::shared()->insertNewRoom("Kitchen", "");
        QVERIFY(room && isRecordID(room->ID.value_or(QString())));
        // The insert must not create a root record on its own.
        QVERIFY(!QNData::shared()->appData());
    }

    void snapshotHasNoIdAndComesLast()
    {
        TempInventory home;
        StoreFixture f;
        // An earlier snapshot is present, so being last in the list means something.
        f.snapshot(2024, 2, {});
        const auto log = QNData::shared()->insertNewQNLog();
        QCOMPARE(f.model().qnLogArray->last(), log);
        QVERIFY(!log->year && !log->month && !log->TS && !log->assets);
        QVERIFY(!log->assetLogs && !log->liabilityLogs);
    }

    void liabilityGetsAZeroEntryInEverySnapshot()
    {
        TempInventory home;
        StoreFixture f;
        f.snapshot(2024, 3, {{"A", 10}}, {{"L0", 5}});
        f.snapshot(2024, 2, {});
        f.snapshot(2023, 12, {});
        // Takes the liability list away from the December 2023 snapshot, so the insert has to
        // create one there instead of appending.
        f.model().qnLogArray->last()->liabilityLogs.reset();
        const auto item = QNData::shared()->insertNewLiabilityCategory("Loan", std::nullopt);
        // In the order the snapshots were added above, since the loop matches them by index.
        const QList<QPair<int, int>> months{{2024, 3}, {2024, 2}, {2023, 12}};
        for (qsizetype i = 0; i < months.size(); ++i) {
            const auto& log = f.model().qnLogArray->at(i);
            QVERIFY(log->liabilityLogs);
            const auto entry = log->liabilityLogs->last();
            QCOMPARE(entry->categoryID, item->ID);
            QCOMPARE(entry->value, 0.0);
            // The expected numbers are cast because QCOMPARE needs both sides to have the same
            // type.
            QCOMPARE(entry->year, double(months.at(i).first));
            QCOMPARE(entry->month, double(months.at(i).second));
        }
        // The entry for L0 is kept and the new one follows it, giving 2. The new value is zero, so
        // the snapshot's total stays at 5.
        QCOMPARE(f.model().qnLogArray->first()->liabilityLogs->size(), 2);
        QCOMPARE(f.model().qnLogArray->first()->liabilities, 5.0);
    }
};

QTEST_GUILESS_MAIN(TestInserts)
#include "tst_inserts.moc"
