/*
 * Tests the rows behind the editor of a monthly snapshot, which hold one value per inventory item,
 * proposed for a new snapshot or read back from an existing one. For a new one setPreviousEntry()
 * comes before rebuildProposals(); for an existing one setRecord() comes before
 * rebuildFromRecord(). Both ways fill rows(), on which the total and write() build, while a search
 * narrows only the list of items. refusal() tells beforehand whether a month may be used. QNData
 * is shared, so the tests that touch the store set up a TempInventory and a StoreFixture of their
 * own.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/views/SnapshotRows.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <QTest>

#include <cmath>

namespace {

// One item of a proposal case and the snapshot before it.
struct Proposal {
    // Names the case in the failure message, since all cases run inside one test.
    const char* what;
    std::optional<double> price;
    double quantity;
    // With this on, the price counts once per unit, 10 * 3 = 30; with it off the quantity is left
    // out and the value stays 10.
    bool unitPrice;
    // The share of the starting value lost per year. It is not compounded: 0.1 over two years
    // takes 20 from 100, not 19.
    double rate;
    // Depreciation starts here unless the previous snapshot has an entry for the item; that entry
    // then counts from its own month.
    std::optional<QDate> purchase;
    bool previousSnapshot;            // a snapshot of January 2021 exists
    std::optional<double> entryValue; // the item's entry in it
    int year, month;                  // the month proposed for
    double expected;
    // True in each case without a previous snapshot. With one, a deduction of 10 or 20 clears the
    // flag and one of 0.5 does not.
    bool expectedPrePopulated;
};

// Makes an item that gets a proposal; without trackValues it would have no row. The item returned
// is the one in the store, so a test can go on changing it, for instance to archive it.
std::shared_ptr<SB_InventoryItem> tracked(StoreFixture& store, const QString& id, double price)
{
    auto item = store.item(id);
    item->trackValues = true;
    item->purchasePrice = price;
    return item;
}

} // namespace

class TestSnapshotRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void proposals()
    {
        const QDate bought(2020, 1, 15);
        // The expected values follow from start value, rate and years. In the first case 50 * 2 =
        // 100 loses 0.1 * 100 for each of two years, which leaves 80. An entry of 200 from January
        // 2021 loses one year's 20 and gives 180. A rate of 1.0 over two years would give -100 and
        // stops at 0. A month two years before the purchase counts as minus two years, so 100
        // rises to 120. For 0.02 the deduction is 0.004, which leaves 0.016.
        const Proposal cases[] = {
            {"no snapshot: units × price less depreciation from purchase",
             50,
             2,
             true,
             0.1,
             bought,
             false,
             {},
             2022,
             1,
             80,
             true},
            {"no price gives 0", {}, 2, true, 0.1, bought, false, {}, 2022, 1, 0, true},
            {"no purchase date and no snapshot: not depreciated",
             100,
             1,
             false,
             0.1,
             {},
             false,
             {},
             2022,
             1,
             100,
             true},
            {"entry of the newest snapshot, depreciated from its month", 999, 1, false, 0.1, bought,
             true, 200, 2022, 1, 180, false},
            {"added since: from its purchase date",
             100,
             1,
             false,
             0.1,
             bought,
             true,
             {},
             2022,
             1,
             80,
             false},
            {"added since without a purchase date: from the snapshot's month",
             100,
             1,
             false,
             0.1,
             {},
             true,
             {},
             2022,
             1,
             90,
             false},
            {"a deduction below 1 keeps the proposal flag", 999, 1, false, 0.05, bought, true, 10,
             2022, 1, 9.5, true},
            {"0.01 is not depreciated",
             0.01,
             1,
             false,
             0.5,
             bought,
             false,
             {},
             2022,
             1,
             0.01,
             true},
            {"0.02 is depreciated", 0.02, 1, false, 0.1, bought, false, {}, 2022, 1, 0.016, true},
            {"over-depreciation gives 0", 100, 1, false, 1.0, bought, false, {}, 2022, 1, 0, true},
            {"a month before the start gives more",
             100,
             1,
             false,
             0.1,
             QDate(2022, 1, 10),
             false,
             {},
             2020,
             1,
             120,
             true},
            {"unit price off counts one unit", 10, 3, false, 0, {}, false, {}, 2022, 1, 10, true},
            {"unit price on counts the quantity", 10, 3, true, 0, {}, false, {}, 2022, 1, 30, true},
            // Only depreciation stops at 0; a value below it is carried over as it is.
            {"a negative entry stays negative", 999, 1, false, 0.1, bought, true, -50, 2022, 1, -50,
             true},
            {"a negative price stays negative",
             -20,
             1,
             false,
             0,
             {},
             false,
             {},
             2022,
             1,
             -20,
             true},
        };
        // Each case gets a fresh home and store, so that no item or snapshot of one case reaches
        // the next.
        for (const Proposal& c : cases) {
            TempInventory home;
            StoreFixture store;
            store.model().unitPrice = c.unitPrice;
            auto item = store.item("I");
            item->trackValues = true;
            item->purchasePrice = c.price;
            item->quantity = c.quantity;
            item->isDepreciable = true;
            item->depreciationRate = c.rate;
            // Only the month of the purchase counts: from 15 January 2020 to January 2022 is two
            // full years, or the first case would not come to exactly 80.
            if (c.purchase)
                item->purchaseTS = QDateTime(*c.purchase, QTime(10, 0));
            // Stays null when the case has no snapshot, and is handed to setPreviousEntry() all
            // the same.
            std::shared_ptr<QNP_QNLog> previous;
            if (c.previousSnapshot) {
                // OTHER belongs to no item in the store. It lets the snapshot exist without an
                // entry for I, which is how an item added since then looks.
                StoreFixture::Entries entries{{"OTHER", 5}};
                if (c.entryValue)
                    entries.append({"I", *c.entryValue});
                previous = store.snapshot(2021, 1, entries);
            }
            SnapshotRows rows(QNData::shared()->appData());
            rows.setPreviousEntry(previous);
            rows.rebuildProposals(c.year, c.month);
            // Checked first, because first() needs a list that is not empty. It also shows that
            // the entry for OTHER adds no row.
            QVERIFY2(rows.rows().size() == 1, c.what);
            const EntryCategoryValue& row = rows.rows().first();
            // Compared with a tolerance, since values such as 0.016 have no exact binary form.
            QVERIFY2(std::abs(row.categoryValue - c.expected) < 1e-9,
                     qPrintable(QString("%1: %2").arg(c.what).arg(row.categoryValue)));
            QVERIFY2(row.prePopulated == c.expectedPrePopulated, c.what);
            QCOMPARE(row.numUnits, int(c.quantity));
        }
    }

    void onlyTrackedActiveItemsAreProposed()
    {
        TempInventory home;
        StoreFixture store;
        tracked(store, "A", 10);
        tracked(store, "ARCHIVED", 20)->archived = true;
        store.item("UNTRACKED")->purchasePrice = 30;
        // All three items have an entry here, so the single row expected below shows that an
        // earlier entry is not enough: the item must also be tracked and not archived.
        auto previous = store.snapshot(2021, 1, {{"A", 1}, {"ARCHIVED", 2}, {"UNTRACKED", 3}});
        SnapshotRows rows(QNData::shared()->appData());
        rows.setPreviousEntry(previous);
        rows.rebuildProposals(2022, 1);
        QCOMPARE(rows.rows().size(), 1);
        QCOMPARE(rows.rows().first().categoryID, QString("A"));
        QCOMPARE(rows.listedItems({}).size(), 1);
    }

    void previousSnapshotChangedInPlaceCounts()
    {
        TempInventory home;
        StoreFixture store;
        tracked(store, "A", 10);
        tracked(store, "B", 20);
        auto previous = store.snapshot(2021, 1, {{"A", 1}});
        SnapshotRows rows(QNData::shared()->appData());
        rows.setPreviousEntry(previous);
        rows.rebuildProposals(2022, 1);
        // A comes from its entry, 1, and B, which has none yet, from its price, 20.
        QCOMPARE(rows.total(), 21.0);
        auto entry = std::make_shared<QNP_CategoryLog>();
        entry->categoryID = QString("B");
        entry->value = 2;
        // The snapshot changes after it was handed over, and setPreviousEntry() is not called
        // again. The next rebuild must therefore read the entries anew, 3 + 2 = 5, and not reuse
        // what it found the first time.
        previous->assetLogs->append(entry);
        previous->assetLogs->first()->value = 3;
        rows.rebuildProposals(2022, 2);
        QCOMPARE(rows.total(), 5.0);
    }

    // When an existing snapshot is opened an entry is enough for a row, even if the item is
    // archived or untracked. The tracked item without an entry, NEW, gets 0 and not its price of
    // 40, so that opening an old snapshot leaves its total alone: 1 + 2 + 3 + 0 = 6.
    void existingSnapshotKeepsItsEntries()
    {
        TempInventory home;
        StoreFixture store;
        tracked(store, "A", 10);
        tracked(store, "ARCHIVED", 20)->archived = true;
        store.item("UNTRACKED");
        tracked(store, "NEW", 40);
        auto record = store.snapshot(2021, 1, {{"A", 1}, {"ARCHIVED", 2}, {"UNTRACKED", 3}});
        SnapshotRows rows(QNData::shared()->appData());
        rows.setRecord(record);
        rows.rebuildFromRecord();
        QStringList seen;
        for (const EntryCategoryValue& row : rows.rows())
            seen.append(QString("%1=%2%3")
                            .arg(row.categoryID)
                            .arg(row.categoryValue)
                            .arg(row.archivedItem ? " archived" : ""));
        QCOMPARE(seen, QStringList({"A=1", "ARCHIVED=2 archived", "UNTRACKED=3", "NEW=0"}));
        QCOMPARE(rows.listedItems({}).size(), 4);
        QCOMPARE(rows.total(), 6.0);
    }

    // An entry whose item was deleted is kept once, after the items' rows, and is listed by
    // no search; a proposal has none.
    void entriesOfDeletedItemsAreKept()
    {
        TempInventory home;
        StoreFixture store;
        tracked(store, "A", 10);
        // Of the two entries for GONE the first, 7, is kept and the 8 is dropped. Entries of
        // deleted items count in the total, 1 + 7 - 2 = 6, although the list shows only A.
        auto record = store.snapshot(2021, 1, {{"GONE", 7}, {"A", 1}, {"GONE", 8}, {"LOST", -2}});
        SnapshotRows rows(QNData::shared()->appData());
        rows.setRecord(record);
        rows.rebuildFromRecord();
        QStringList seen;
        for (const EntryCategoryValue& row : rows.rows())
            seen.append(QString("%1=%2").arg(row.categoryID).arg(row.categoryValue));
        QCOMPARE(seen, QStringList({"A=1", "GONE=7", "LOST=-2"}));
        QCOMPARE(rows.deletedItemCount(), 2);
        QCOMPARE(rows.total(), 6.0);
        QCOMPARE(rows.listedItems({}).size(), 1);

        SnapshotRows adding(QNData::shared()->appData());
        adding.setPreviousEntry(record);
        adding.rebuildProposals(2021, 2);
        QCOMPARE(adding.deletedItemCount(), 0);
        QCOMPARE(adding.rows().size(), 1);
    }

    void totalAddsItemsWithoutARow()
    {
        TempInventory home;
        StoreFixture store;
        tracked(store, "A", 10);
        SnapshotRows rows(QNData::shared()->appData());
        rows.rebuildProposals(2022, 1);
        tracked(store, "LATE", 25); // added while the editor is open
        // LATE has no row, because the proposals were not rebuilt after it was added. The total
        // still counts it at its price: 10 + 25 = 35.
        QCOMPARE(rows.total(), 35.0);
    }

    void searchNarrowsTheListButNotTheRows()
    {
        TempInventory home;
        StoreFixture store;
        tracked(store, "A", 10)->Name = "Café table";
        tracked(store, "B", 20)->desc = "old CAFE chair";
        tracked(store, "C", 30)->Name = "Lamp";
        SnapshotRows rows(QNData::shared()->appData());
        rows.rebuildProposals(2022, 1);
        QStringList listed;
        // The search ignores case and accents and looks at both Name and desc, so cafe finds the
        // Café of one item and the CAFE of another.
        for (const auto& item : rows.listedItems("cafe"))
            listed.append(*item->ID);
        QCOMPARE(listed, QStringList({"A", "B"}));
        // The text is searched for as it stands; read as a regular expression it would be invalid.
        QVERIFY(rows.listedItems("(.*").isEmpty());
        QCOMPARE(rows.rows().size(), 3);
        // The total includes what a search leaves out: 10 + 20 + 30.
        QCOMPARE(rows.total(), 60.0);
    }

    void typedAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("value");
        QTest::newRow("money") << "$1,200.50" << true << 1200.5;
        QTest::newRow("plain") << "1200" << true << 1200.0;
        QTest::newRow("plain fraction") << "12.25" << true << 12.25;
        QTest::newRow("negative") << "($5.00)" << true << -5.0;
        // An emptied field reads as 0 and is not an error.
        QTest::newRow("empty") << "" << true << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // 1e400 is beyond the range of a double. Infinity and nan are refused because a single one
        // of them would spoil every sum it enters.
        QTest::newRow("infinite") << "1e400" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
    }
    void typedAmounts()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(double, value);
        const std::optional<double> amount = SnapshotRows::readAmount(text);
        QCOMPARE(amount.has_value(), reads);
        // For refused text the value column is only a filler and is not compared.
        if (reads)
            QCOMPARE(*amount, value);
    }

    void typedValueStaysAProposalWhenItsWholePartIsUnchanged()
    {
        // From 10.25 to 10.75 the whole part stays 10, so the flag stays although the value
        // changes; 11 has another whole part and clears it. Typing a value also leaves
        // foreignValue unset.
        EntryCategoryValue row =
            EntryCategoryValue::initWithName("A", 10.25, true, "A", false, {}, 7.0, {});
        SnapshotRows::setTypedValue(row, 10.75);
        QVERIFY(row.prePopulated);
        QCOMPARE(row.categoryValue, 10.75);
        QVERIFY(!row.foreignValue);
        SnapshotRows::setTypedValue(row, 11);
        QVERIFY(!row.prePopulated);
    }

    void dayNumbers()
    {
        TempInventory home;
        const QDateTime start = QNData::shared()->startDate;
        // The first of January 1900 is day 0, which makes the first of February day 31.
        QCOMPARE(SnapshotRows::dayNumber(start, 1900, 1), 0);
        QCOMPARE(SnapshotRows::dayNumber(start, 1900, 2), 31);
        // Under summer time the first of the month lies an hour nearer, one day short.
        QCOMPARE(SnapshotRows::dayNumber(start, 2024, 7),
                 QDate(1900, 1, 1).daysTo(QDate(2024, 7, 1)) - 1);
        QCOMPARE(SnapshotRows::dayNumber(start, 2024, 1),
                 QDate(1900, 1, 1).daysTo(QDate(2024, 1, 1)));
    }

    // A null string means that the month may be used. When adding, a month that already has a
    // snapshot is refused, and a missing year or month has a message of its own. When editing, the
    // record's own month is free, so that it can be saved without being moved, but the month of
    // another snapshot is still refused.
    void refusals()
    {
        TempInventory home;
        StoreFixture store;
        auto own = store.snapshot(2021, 1, {});
        store.snapshot(2021, 2, {});
        const QNData& data = *QNData::shared();
        SnapshotRows adding(QNData::shared()->appData());
        QCOMPARE(adding.refusal(data, 2021, 1), SnapshotRows::takenMessage());
        QVERIFY(adding.refusal(data, 2021, 3).isNull());
        QCOMPARE(adding.refusal(data, std::nullopt, 3), SnapshotRows::unchosenMessage());
        QCOMPARE(adding.refusal(data, 2021, std::nullopt), SnapshotRows::unchosenMessage());
        SnapshotRows editing(QNData::shared()->appData());
        editing.setRecord(own);
        QVERIFY(editing.refusal(data, 2021, 1).isNull());
        QCOMPARE(editing.refusal(data, 2021, 2), SnapshotRows::takenMessage());
    }

    void writingASnapshot()
    {
        TempInventory home;
        StoreFixture store;
        tracked(store, "A", 10);
        store.item("FREE")->trackValues = true; // no price: 0
        auto record = store.snapshot(2021, 1, {{"A", 4}, {"GONE", 9}}, {{"L", 3}});
        // Kept for the comparison after the write. Shared pointers are equal only when they point
        // to the same object, so the record must still hold this very list and not a copy.
        const auto liabilities = record->liabilityLogs;
        SnapshotRows rows(QNData::shared()->appData());
        rows.setRecord(record);
        rows.rebuildFromRecord();
        // Moves the snapshot from January to March, so the new month has to reach the record, its
        // day number TS and each of its entries.
        rows.write(*QNData::shared(), "moved", 2021, 3);
        QCOMPARE(record->note, QString("moved"));
        QCOMPARE(record->month, 3.0);
        QCOMPARE(record->TS, double(SnapshotRows::dayNumber(QNData::shared()->startDate, 2021, 3)));
        // 4 for A, 0 for FREE and 9 for the deleted GONE.
        QCOMPARE(record->assets, 13.0);
        QCOMPARE(record->qn, 13.0);
        QCOMPARE(record->liabilities, 0.0);
        QCOMPARE(record->liabilityLogs, liabilities);
        QStringList entries;
        for (const auto& entry : *record->assetLogs)
            entries.append(QString("%1=%2 %3/%4")
                               .arg(*entry->categoryID)
                               .arg(*entry->value)
                               .arg(*entry->month)
                               .arg(*entry->year));
        // The entry of the deleted item stays; the item without a price gets one of 0.
        QCOMPARE(entries, QStringList({"A=4 3/2021", "FREE=0 3/2021", "GONE=9 3/2021"}));

        // No record is set here, so write() has to make one and add it to the log, which then
        // holds two. From then on the object is editing that record. The proposals are built first
        // because write() saves the rows.
        SnapshotRows adding(QNData::shared()->appData());
        adding.rebuildProposals(2021, 5);
        adding.write(*QNData::shared(), {}, 2021, 5);
        QVERIFY(adding.isEditing());
        QCOMPARE(store.model().qnLogArray->size(), 2);
        // Newest month first.
        QCOMPARE(store.model().qnLogArray->first(), adding.record());
        // A new record has an empty list of liabilities and not a null pointer.
        QVERIFY(adding.record()->liabilityLogs && adding.record()->liabilityLogs->isEmpty());
    }
};

QTEST_MAIN(TestSnapshotRows)
#include "tst_snapshotrows.moc"
