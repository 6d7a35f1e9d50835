/*
 * Checks the figures the store derives from snapshots: an item's current value, series of chart
 * points, tag names and look-ups over a whole list. A store test makes a TempInventory and then a
 * StoreFixture, fills in items, tags and snapshots through the fixture, and asks the shared QNData
 * or an ItemValues for the result. Snapshots are added newest first, so the first one added is the
 * one read for current values. Series are turned into short texts by pointsOf and compared as
 * string lists. The tag selection is state on the shared store and has to be set before the tagged
 * series is requested.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "store/data/ItemValues.h"
#include "store/data/QNChartLog.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

QNData* store()
{
    return QNData::shared();
}

// "year-month assets/liabilities/qn" for each point.
QStringList pointsOf(const QList<QNChartLog>& points)
{
    // The default number format prints 40.0 as 40 and 42.5 as 42.5, so expected texts need no
    // trailing decimals.
    QStringList texts;
    for (const QNChartLog& p : points)
        texts << QStringLiteral("%1-%2 %3/%4/%5")
                     .arg(p.year)
                     .arg(p.month)
                     .arg(p.assets)
                     .arg(p.liabilities)
                     .arg(p.qn);
    return texts;
}

using Series = std::function<QList<QNChartLog>(const QNData&)>;

// Three snapshots stored newest first. Items A and B are in the collection COL and at HOME;
// C is elsewhere; the liability L shares the collection. B has no entry in February, and A a
// second entry in March.
void buildHistory(StoreFixture& f)
{
    // A is created first and so stands at position 0 of assetscat, which
    // groupSeriesFollowTheItemsAsTheyAreNow relies on.
    for (const char* id : {"A", "B"}) {
        auto item = f.item(id);
        item->collectionID = QStringLiteral("COL");
        item->locationID = QStringLiteral("HOME");
        item->tags = makeIdList({"T1"});
    }
    f.item("C")->tags = makeIdList({"T2"});
    f.item("NONE")->collectionID = QStringLiteral("");
    // With L in COL, the collection rows also show that liabilities stay out of that series: March
    // is 151/0/151, not 151/30/121.
    auto liability = f.liability("L");
    liability->collectionID = QStringLiteral("COL");
    // T1 stands second here, so a filter that looked at the first tag alone would miss L.
    liability->tags = makeIdList({"T2", "T1"});
    // A's two entries separate the two ways of counting: a single item's series takes the first,
    // 100, while a group adds every entry, 100 + 50 + 1 = 151.
    f.snapshot(2024, 3, {{"A", 100}, {"B", 50}, {"C", 7}, {"A", 1}}, {{"L", 30}});
    f.snapshot(2024, 2, {{"A", 90}, {"C", 6}}, {{"L", 20}});
    // December lies in the year before, so sorting by month alone would put it last instead of
    // first.
    f.snapshot(2023, 12, {{"C", 5}, {"B", 40}}, {});
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows that its
// namesake fetches. Column names and types must match the QFETCH variables.
class TestValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void currentValue_data()
    {
        QTest::addColumn<StoreFixture::Entries>("newest");
        QTest::addColumn<StoreFixture::Entries>("older");
        QTest::addColumn<std::optional<double>>("price");
        QTest::addColumn<double>("expected");
        using E = StoreFixture::Entries;
        // Named optionals give the cells the exact type of the price column. Qt Test does not
        // convert a cell, so a plain 300 would not fit, just as expected needs 700.0 and not 700.
        const std::optional<double> price(300), noPrice;
        QTest::newRow("entry in the newest snapshot")
            << E{{"X", 9}, {"I", 700}} << E{{"I", 500}} << price << 700.0;
        // The older 500 must not be used: once the newest snapshot lacks the item, the purchase
        // price decides.
        QTest::newRow("only an older entry: the price")
            << E{{"X", 9}} << E{{"I", 500}} << price << 300.0;
        QTest::newRow("entry of 0 wins over the price") << E{{"I", 0}} << E{} << price << 0.0;
        QTest::newRow("negative entry") << E{{"I", -20}} << E{} << price << -20.0;
        QTest::newRow("first of two entries") << E{{"I", 10}, {"I", 20}} << E{} << price << 10.0;
        QTest::newRow("neither entry nor price") << E{} << E{} << noPrice << 0.0;
    }
    void currentValue()
    {
        QFETCH(StoreFixture::Entries, newest);
        QFETCH(StoreFixture::Entries, older);
        QFETCH(std::optional<double>, price);
        QFETCH(double, expected);
        TempInventory home;
        StoreFixture f;
        auto item = f.item("I");
        item->purchasePrice = price;
        // Neither the logged 700 nor the price of 300 is multiplied by this quantity in the
        // expected values; the test leaves the model's unitPrice as the fixture made it.
        item->quantity = 3;
        f.snapshot(2024, 5, newest);
        f.snapshot(2024, 4, older);
        QCOMPARE(store()->getCurrentItemValue(item), expected);
    }

    void currentValueReadsTheFirstSnapshotOnly()
    {
        TempInventory home;
        StoreFixture f;
        auto item = f.item("I");
        item->purchasePrice = 300;
        QCOMPARE(store()->getCurrentItemValue(item), 300.0);
        f.snapshot(2024, 5, {{"I", 80}});
        // The entry stays but loses its value. The result is 0, not the price of 300, because the
        // entry's presence decides whether the price is used.
        f.model().qnLogArray->first()->assetLogs->first()->value.reset();
        QCOMPARE(store()->getCurrentItemValue(item), 0.0);
        // A snapshot inserted since the last save stands last and is not read yet.
        auto added = store()->insertNewQNLog();
        added->year = 2024;
        added->month = 6;
        // If this empty snapshot were read as the newest, the item would have no entry in it and
        // the price of 300 would come back. The 0 below shows that the first snapshot still
        // counts.
        added->assetLogs = makeRecordList<QNP_CategoryLog>();
        QCOMPARE(store()->getCurrentItemValue(item), 0.0);
        QCOMPARE(store()->getCurrentItemValue(nullptr), 0.0);
    }

    void snapshotOfAMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("expected");
        QTest::newRow("March with a snapshot") << 2024 << 3 << true;
        QTest::newRow("March of another year") << 2023 << 3 << false;
        QTest::newRow("another month") << 2024 << 4 << false;
        QTest::newRow("fractional stored month counts whole") << 2022 << 7 << true;
        QTest::newRow("absent year and month match nothing") << 0 << 0 << false;
    }
    void snapshotOfAMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, expected);
        TempInventory home;
        StoreFixture f;
        f.snapshot(2024, 3, {});
        // The month is stored as a floating-point number; 7.0001 must still be found when 7 is
        // asked for.
        f.snapshot(2022, 7, {})->month = 7.0001;
        // This test gives the added record no year or month, and the row for 0 and 0 checks that
        // such a record is not taken for a match.
        store()->insertNewQNLog();
        QCOMPARE(store()->haveQNLogWithYear(year, month), expected);
    }

    void entriesOfOneItem()
    {
        TempInventory home;
        StoreFixture f;
        f.snapshot(2024, 3, {{"I", 30}, {"I", 31}}, {{"I", 3}});
        f.snapshot(2024, 2, {{"X", 20}});
        f.snapshot(2024, 1, {{"I", 10}});
        const auto entries = store()->recordsForAssetCategoryLogs("I");
        // Three asset entries carry this ID, but a snapshot contributes its first one only: 30
        // from March and 10 from January, while 31 is passed over.
        QCOMPARE(entries.size(), 2);
        // This compares pointers, so the result must hold the stored record itself and not an
        // equal copy.
        QCOMPARE(entries.at(0), f.model().qnLogArray->at(0)->assetLogs->at(0));
        QCOMPARE(entries.at(1)->value, 10.0);
        // Assets and liabilities are looked up separately, even when they share an ID.
        QCOMPARE(store()->recordsForLiabilityCategoryLogs("I").size(), 1);
        QVERIFY(store()->recordsForAssetCategoryLogs("NOBODY").isEmpty());
    }

    void series_data()
    {
        // The call under test is itself a column, so one test body serves both the item series and
        // the group series.
        QTest::addColumn<Series>("series");
        QTest::addColumn<QStringList>("expected");
        using D = const QNData&;
        // The value of a single item goes into the last figure, and both totals stay 0. B has no
        // entry in February, so that month gets no point at all.
        QTest::newRow("one item, oldest first")
            << Series([](D s) { return s.arrayOfAssetLogsFor("B"); })
            << QStringList{"2023-12 0/0/40", "2024-3 0/0/50"};
        QTest::newRow("one item, newest first")
            << Series([](D s) { return s.arrayOfSortedAssetLogsFor("B"); })
            << QStringList{"2024-3 0/0/50", "2023-12 0/0/40"};
        QTest::newRow("one item: first entry of a snapshot")
            << Series([](D s) { return s.arrayOfSortedAssetLogsFor("A"); })
            << QStringList{"2024-3 0/0/100", "2024-2 0/0/90"};
        QTest::newRow("one liability") << Series([](D s) { return s.arrayOfLiabilityLogsFor("L"); })
                                       << QStringList{"2024-2 0/0/20", "2024-3 0/0/30"};
        QTest::newRow("one liability, newest first")
            << Series([](D s) { return s.arrayOfSortedLiabilityLogsFor("L"); })
            << QStringList{"2024-3 0/0/30", "2024-2 0/0/20"};
        QTest::newRow("unknown item")
            << Series([](D s) { return s.arrayOfAssetLogsFor("Q"); }) << QStringList();
        // December has B's 40, February A's 90, and March 100 + 50 + 1 = 151.
        QTest::newRow("collection: 0 where none has an entry, every entry counts")
            << Series([](D s) { return s.arrayOfCollectionItemLogs("COL"); })
            << QStringList{"2023-12 40/0/40", "2024-2 90/0/90", "2024-3 151/0/151"};
        // A group without items still gets a zero point for each snapshot, unlike an unknown item,
        // whose series is empty.
        QTest::newRow("collection of no item")
            << Series([](D s) { return s.arrayOfCollectionItemLogs("EMPTY"); })
            << QStringList{"2023-12 0/0/0", "2024-2 0/0/0", "2024-3 0/0/0"};
        // buildHistory gives C no collection, yet C's 5, 6 and 7 must not show up here: asking
        // without an ID does not gather the items that lack one.
        QTest::newRow("empty collection ID is no collection")
            << Series([](D s) { return s.arrayOfCollectionItemLogs(std::nullopt); })
            << QStringList{"2023-12 0/0/0", "2024-2 0/0/0", "2024-3 0/0/0"};
        QTest::newRow("location") << Series([](D s) {
            return s.arrayOfLocationItemLogs("HOME");
        }) << QStringList{"2023-12 40/0/40", "2024-2 90/0/90", "2024-3 151/0/151"};
        // T1 is on A, B and L, so March is 151 - 30 = 121. C carries T2 alone and is left out.
        QTest::newRow("tag filter: net of the tagged liability")
            << Series([](D s) { return s.arrayOfTaggedCategoryLogs(); })
            << QStringList{"2023-12 40/0/40", "2024-2 90/20/70", "2024-3 151/30/121"};
    }
    void series()
    {
        QFETCH(Series, series);
        QFETCH(QStringList, expected);
        TempInventory home;
        StoreFixture f;
        buildHistory(f);
        // The tagged series takes no argument and reads this selection, so it must be set before
        // the call below. T9 belongs to no record; carrying one of the selected tags is enough.
        store()->selectedTagIDs = QStringList{"T9", "T1"};
        QCOMPARE(pointsOf(series(*store())), expected);
    }

    void groupSeriesFollowTheItemsAsTheyAreNow()
    {
        TempInventory home;
        StoreFixture f;
        buildHistory(f);
        // Snapshots do not keep an item's collection, so moving A also moves its past. COL drops
        // to 0 in February and 50 in March, and OTHER gains 90 and 100 + 1 = 101.
        f.model().assetscat->at(0)->collectionID = QStringLiteral("OTHER");
        QCOMPARE(pointsOf(store()->arrayOfCollectionItemLogs("COL")),
                 (QStringList{"2023-12 40/0/40", "2024-2 0/0/0", "2024-3 50/0/50"}));
        QCOMPARE(pointsOf(store()->arrayOfCollectionItemLogs("OTHER")),
                 (QStringList{"2023-12 0/0/0", "2024-2 90/0/90", "2024-3 101/0/101"}));
    }

    // Snapshots taken here share their items' ID texts, one read from the file has copies; the
    // items change places between snapshots, one is listed twice, and the last lists only C.
    void seriesOverSharedAndCopiedIDTexts()
    {
        TempInventory home;
        StoreFixture f;
        // Copying a QString shares its text buffer, so entries made from a, b and c can have the
        // same buffer as the item's ID.
        const QString a = *f.item("A")->ID, b = *f.item("B")->ID, c = *f.item("C")->ID;
        for (int i : {0, 1})
            f.model().assetscat->at(i)->collectionID = QStringLiteral("COL");
        // The values are distinct powers of two, so a sum tells exactly which entries went into
        // it. With C alone in this snapshot, COL gets a zero point, and A and B get none in their
        // own series.
        f.snapshot(2024, 4, {{c, 1024}});
        // This literal equals A's ID but has its own buffer, so a match by address alone would
        // lose the 128. COL gets 128 + 256 + 512 = 896, while B's own series takes the first
        // entry, 256.
        f.snapshot(2024, 3, {{c, 64}, {QStringLiteral("A"), 128}, {b, 256}, {b, 512}});
        f.snapshot(2024, 2, {{c, 8}, {a, 16}, {b, 32}});
        f.snapshot(2024, 1, {{a, 1}, {b, 2}, {c, 4}});
        QCOMPARE(
            pointsOf(store()->arrayOfCollectionItemLogs("COL")),
            (QStringList{"2024-1 3/0/3", "2024-2 48/0/48", "2024-3 896/0/896", "2024-4 0/0/0"}));
        QCOMPARE(pointsOf(store()->arrayOfAssetLogsFor(a)),
                 (QStringList{"2024-1 0/0/1", "2024-2 0/0/16", "2024-3 0/0/128"}));
        QCOMPARE(pointsOf(store()->arrayOfAssetLogsFor(b)),
                 (QStringList{"2024-1 0/0/2", "2024-2 0/0/32", "2024-3 0/0/256"}));
        QCOMPARE(pointsOf(store()->arrayOfAssetLogsFor(c)),
                 (QStringList{"2024-1 0/0/4", "2024-2 0/0/8", "2024-3 0/0/64", "2024-4 0/0/1024"}));
    }

    void tagFilterOfAssetsAndLiabilities()
    {
        TempInventory home;
        StoreFixture f;
        for (const char* id : {"A", "B"})
            f.item(id)->tags = makeIdList({"T1"});
        f.liability("L")->tags = makeIdList({"T1"});
        f.snapshot(2024, 1, {{"A", 600}, {"B", 400}}, {{"L", 100}});
        store()->selectedTagIDs = QStringList{"T1"};
        QCOMPARE(pointsOf(store()->arrayOfTaggedCategoryLogs()),
                 QStringList{"2024-1 1000/100/900"});
        // An empty selection picks nothing rather than everything, and the snapshot still yields a
        // zero point.
        store()->selectedTagIDs.clear();
        QCOMPARE(pointsOf(store()->arrayOfTaggedCategoryLogs()), QStringList{"2024-1 0/0/0"});
    }

    void withoutSnapshotsSeriesAreEmpty()
    {
        TempInventory home;
        // Asked before the fixture exists, the series must already come back empty.
        QVERIFY(store()->arrayOfCollectionItemLogs("COL").isEmpty());
        StoreFixture f;
        QVERIFY(store()->arrayOfTaggedCategoryLogs().isEmpty());
        QVERIFY(store()->arrayOfLocationItemLogs("HOME").isEmpty());
        QVERIFY(!store()->haveQNLogWithYear(2024, 1));
    }

    void tagNames_data()
    {
        QTest::addColumn<QStringList>("tagIDs");
        QTest::addColumn<QString>("expected");
        // The names follow the order in which tagNames adds the tags, Garage before Tools,
        // whatever order the IDs are passed in.
        QTest::newRow("store order, not the argument's")
            << QStringList{"T2", "T1"} << "(Garage,Tools)";
        QTest::newRow("one") << QStringList{"T2"} << "(Tools)";
        QTest::newRow("none") << QStringList() << "()";
        QTest::newRow("unknown ID adds nothing") << QStringList{"T9", "T1"} << "(Garage)";
        QTest::newRow("an ID twice names its tag twice")
            << QStringList{"T1", "T1"} << "(Garage,Garage)";
    }
    void tagNames()
    {
        QFETCH(QStringList, tagIDs);
        QFETCH(QString, expected);
        TempInventory home;
        StoreFixture f;
        // The member pointer names the model list that receives the record.
        f.add(&QNP_Model::tags, "T1", "Garage");
        f.add(&QNP_Model::tags, "T2", "Tools");
        QCOMPARE(store()->getTagNames(tagIDs), expected);
    }

    void chartPoints()
    {
        QNP_QNLog log;
        log.year = 2024;
        log.month = 5;
        log.assets = 1200;
        log.liabilities = 200;
        // The stored 5 disagrees with the totals on purpose of the check: the point must show 1200
        // - 200 = 1000, worked out from assets and liabilities.
        log.qn = 5;
        QCOMPARE(pointsOf({QNChartLog::initWithQNLog(log)}), QStringList{"2024-5 1200/200/1000"});
        QCOMPARE(pointsOf({QNChartLog::initWithQNLog(QNP_QNLog())}), QStringList{"0-0 0/0/0"});

        QNP_CategoryLog entry;
        entry.year = 2023;
        entry.month = 11.0;
        entry.value = 42.5;
        QCOMPARE(pointsOf({QNChartLog::initWithAssetLog(entry)}), QStringList{"2023-11 0/0/42.5"});
        entry.value.reset();
        // A year that is not finite becomes 0, like an absent one, while the month of 11 set above
        // is kept.
        entry.year = std::numeric_limits<double>::infinity();
        QCOMPARE(pointsOf({QNChartLog::initWithAssetLog(entry)}), QStringList{"0-11 0/0/0"});
        QCOMPARE(pointsOf({QNChartLog()}), QStringList{"0-0 0/0/0"});
    }

    // An asset and a liability entry make the same point: the entry's month and value, no totals.
    // The logged values of a whole list, which look for each entry near the one before, are
    // each item's own look-up: whether the snapshot lists the items in the list's order, in
    // an order that items inserted and deleted since have shifted, or in another; with items
    // without an entry or with two, IDs shared with the entries or copied, and unit prices.
    void loggedValuesOfAListAreEachItemsOwn_data()
    {
        QTest::addColumn<QString>("arrangement");
        QTest::addColumn<bool>("unitPrice");
        // Four arrangements, each with and without unit prices, make eight rows.
        for (const char* arrangement : {"list order", "shifted", "reversed", "shuffled"})
            for (const bool unitPrice : {false, true})
                QTest::addRow("%s%s", arrangement, unitPrice ? ", unit prices" : "")
                    << QString::fromLatin1(arrangement) << unitPrice;
    }
    void loggedValuesOfAListAreEachItemsOwn()
    {
        QFETCH(QString, arrangement);
        QFETCH(bool, unitPrice);
        TempInventory home;
        StoreFixture f;
        // The fixed seed starts every row with the same random sequence, so a failing position can
        // be reproduced.
        QRandomGenerator random(20261216);
        // Absent, zero, fractional and negative quantities are mixed in, and both look-ups must
        // treat them alike.
        const QList<std::optional<double>> quantities = {std::nullopt, 0.0, 1.0, 3.0, 2.5, -1.0};
        StoreFixture::Entries entries;
        for (int i = 0; i < 150; ++i) {
            const auto item = f.item(QStringLiteral("I%1").arg(i));
            item->quantity = quantities.at(random.bounded(int(quantities.size())));
            const QString& id = *item->ID;
            // About half the entries share the ID's buffer; the others get a deep copy through the
            // pointer and size constructor, equal in content but at another address.
            const QString entryID = random.bounded(2) ? id : QString(id.constData(), id.size());
            // One item in six gets no entry; of the others, one in eight gets two. That is about
            // 125 of the 150 items with an entry and some 16 with a second, whose value can differ
            // from the first.
            for (int copies = random.bounded(6) ? 1 + (random.bounded(8) == 0) : 0; copies > 0;
                 --copies)
                entries.append({entryID, double(random.bounded(1000))});
        }
        // No item has this ID, so the snapshot also holds an entry that the look-up must step
        // over.
        entries.append({QStringLiteral("gone"), 5});
        if (arrangement == "reversed")
            std::reverse(entries.begin(), entries.end());
        if (arrangement == "shuffled")
            std::shuffle(entries.begin(), entries.end(), random);
        // Reversing and shuffling must be done before this call, while the shifted case changes
        // the item list after it, so that list and snapshot drift apart.
        f.snapshot(2024, 5, entries);
        f.model().unitPrice = unitPrice;
        auto& items = *f.model().assetscat;
        if (arrangement == "shifted")
            for (int change = 0; change < 30; ++change) {
                // The thirty changes take turns: remove an item, insert an existing one a second
                // time, insert a null. Ten removals and twenty insertions leave 160 positions. The
                // insert bound is size + 1 because a new element may also go at the end.
                if (change % 3 == 0)
                    items.removeAt(random.bounded(int(items.size())));
                else
                    items.insert(random.bounded(int(items.size() + 1)),
                                 change % 3 == 1 ? items.at(random.bounded(int(items.size())))
                                                 : nullptr);
            }

        // Built last, once the snapshot, the unitPrice flag and the item list have their final
        // state.
        const ItemValues values(f.model());
        const std::vector<std::optional<double>> all = values.loggedValues(items);
        // The result has one element per position, repeated and null items included; the cast
        // gives QCOMPARE the same type on both sides.
        QCOMPARE(qsizetype(all.size()), items.size());
        for (qsizetype p = 0; p < items.size(); ++p) {
            // The single look-up is the reference for the list version, and a null position must
            // give no value.
            const auto expected =
                items.at(p) ? values.loggedValue(*items.at(p)) : std::optional<double>();
            // Comparing optionals keeps a missing value apart from 0, so a 0 returned for an item
            // without a value fails here.
            QVERIFY2(all[size_t(p)] == expected, qPrintable(QStringLiteral("position %1").arg(p)));
        }
    }

    void entryPoints_data()
    {
        QTest::addColumn<bool>("liability");
        QTest::addColumn<std::optional<double>>("year");
        QTest::addColumn<std::optional<double>>("month");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<QString>("expected");
        for (const bool liability : {false, true}) {
            const char* kind = liability ? "liability" : "asset";
            QTest::addRow("%s, March 2021", kind)
                << liability << std::optional(2021.0) << std::optional(3.0) << std::optional(35.5)
                << "2021-3 0/0/35.5";
            // An absent field becomes 0 without affecting the others: month 3 and value 35.5 stay.
            QTest::addRow("%s, no year", kind)
                << liability << std::optional<double>() << std::optional(3.0) << std::optional(35.5)
                << "0-3 0/0/35.5";
            QTest::addRow("%s, no month or value", kind)
                << liability << std::optional(2021.0) << std::optional<double>()
                << std::optional<double>() << "2021-0 0/0/0";
        }
    }
    void entryPoints()
    {
        QFETCH(bool, liability);
        QNP_CategoryLog entry;
        QFETCH(std::optional<double>, year);
        QFETCH(std::optional<double>, month);
        QFETCH(std::optional<double>, value);
        entry.year = year;
        entry.month = month;
        entry.value = value;
        const QNChartLog point = liability ? QNChartLog::initWithLiabilityLog(entry)
                                           : QNChartLog::initWithAssetLog(entry);
        // QTEST fetches the expected column itself; joining turns the list of one text into the
        // plain string it compares.
        QTEST(pointsOf({point}).join(QString()), "expected");
    }
};

// Runs the tests with a QCoreApplication and no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestValues)
#include "tst_values.moc"
