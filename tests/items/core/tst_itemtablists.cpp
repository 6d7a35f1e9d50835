#include "support/FakeClock.h"
#include "support/StoreFixture.h"

#include "items/core/ItemTabLists.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/QNCurrencyFormatter.h"

#include <QRecursiveMutex>
#include <QTest>
#include <QThread>

namespace {

template <class T> QStringList idsOf(const QList<std::shared_ptr<T>>& rows)
{
    QStringList ids;
    for (const auto& row : rows)
        ids << row->ID.value_or(QString());
    return ids;
}

QDateTime day(int d)
{
    return QDateTime(QDate(2021, 3, d), QTime(8, 30));
}

// Records of two items; item "I" owns those with IDs 1 to 4, item "other" the rest.
struct TabFixture {
    TabFixture() : item(store.item("I", "Camera")) { store.item("other", "Lamp"); }
    template <class T>
    std::shared_ptr<T> add(RecordList<T> QNP_Model::*list, const QString& id,
                           const QString& owner = "I")
    {
        auto record = store.add(list, id);
        record->itemID = owner;
        return record;
    }
    StoreFixture store;
    std::shared_ptr<SB_InventoryItem> item;
};

TabListSettings sortedBy(qint64 field, bool ascending = true)
{
    TabListSettings settings;
    settings.sortBy = field;
    settings.ascending = ascending;
    return settings;
}

} // namespace

class TestItemTabLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noItemGivesEmptyLists()
    {
        TabFixture f;
        f.add(&QNP_Model::journal, "1");
        f.add(&QNP_Model::loans, "2");
        f.add(&QNP_Model::documents, "3");
        QRecursiveMutex lock;
        QVERIFY(ItemTabLists::journal(f.store.model(), nullptr, {}).isEmpty());
        QVERIFY(ItemTabLists::loans(f.store.model(), nullptr, {}).isEmpty());
        QVERIFY(ItemTabLists::documents(f.store.model(), nullptr, {}).isEmpty());
        QVERIFY(ItemTabLists::events(f.store.model(), nullptr, {}, lock).isEmpty());
    }

    void journalSortsAndTotals_data()
    {
        QTest::addColumn<qint64>("field");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("name") << qint64(0) << true << QStringList{"2", "3", "1"} << "Sort by name";
        QTest::newRow("name down")
            << qint64(0) << false << QStringList{"1", "3", "2"} << "Sort by name";
        QTest::newRow("date") << qint64(1) << true << QStringList{"3", "1", "2"} << "Sort by date";
        QTest::newRow("amount") << qint64(2) << true << QStringList{"3", "2", "1"}
                                << "Sort by amount";
        QTest::newRow("other is amount")
            << qint64(5) << false << QStringList{"1", "2", "3"} << "Sort by amount";
    }
    void journalSortsAndTotals()
    {
        QFETCH(qint64, field);
        QFETCH(bool, ascending);
        QFETCH(QStringList, rows);
        QFETCH(QString, tooltip);
        TabFixture f;
        auto one = f.add(&QNP_Model::journal, "1");
        one->name = "Repair";
        one->date = day(5);
        one->amount = 120;
        auto two = f.add(&QNP_Model::journal, "2");
        two->name = "app update";
        two->date = day(9);
        two->amount = 30.5;
        auto three = f.add(&QNP_Model::journal, "3");
        three->name = "Cleaning";
        three->date = day(1);
        f.add(&QNP_Model::journal, "4", "other")->amount = 1000;

        const auto list =
            ItemTabLists::journal(f.store.model(), f.item.get(), sortedBy(field, ascending));
        QCOMPARE(idsOf(list), rows);
        QCOMPARE(ItemTabLists::journalTooltip(field).value(), tooltip);
        QCOMPARE(ItemTabLists::journalTotal(list), 150.5);
        QCOMPARE(ItemTabLists::journalTotalText(ItemTabLists::journalTotal(list)),
                 "Total amount paid:    " +
                     QNCurrencyFormatter::currencyFormattedString(150.5, false));
        QCOMPARE(ItemTabLists::journalTotalText(std::nullopt),
                 QNCurrencyFormatter::currencyFormattedString(0, false));
        QCOMPARE(idsOf(*f.store.model().journal), QStringList({"1", "2", "3", "4"}));
    }

    void searchFieldsFollowTheSearchAllFlag_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("searchAll");
        QTest::addColumn<QStringList>("rows");
        // In every tab record 1 has the text in its name field, 2 in its second field and 3 in
        // its third (policies only); the text is "Özil" searched as "ozil".
        QTest::newRow("journal") << "journal" << false << QStringList{"1"};
        QTest::newRow("journal all") << "journal" << true << QStringList{"1", "2"};
        QTest::newRow("insurance") << "insurance" << false << QStringList{"1"};
        QTest::newRow("insurance all") << "insurance" << true << QStringList{"1", "2", "3"};
        QTest::newRow("claims") << "claims" << false << QStringList{"1"};
        QTest::newRow("claims all") << "claims" << true << QStringList{"1", "2"};
        QTest::newRow("events") << "events" << false << QStringList{"1"};
        QTest::newRow("events all") << "events" << true << QStringList{"1", "2"};
        QTest::newRow("loans") << "loans" << false << QStringList{"1"};
        QTest::newRow("loans all") << "loans" << true << QStringList{"1", "2"};
    }
    void searchFieldsFollowTheSearchAllFlag()
    {
        QFETCH(QString, tab);
        QFETCH(bool, searchAll);
        QFETCH(QStringList, rows);
        TabFixture f;
        const QString text = QStringLiteral("by Özil");
        TabListSettings settings = sortedBy(9);
        settings.searchText = "ozil";
        settings.searchAll = searchAll;
        QRecursiveMutex lock;
        QStringList found;
        for (int i = 1; i <= 4; ++i) {
            const QString id = QString::number(i);
            const auto field = [&](int which) { return i == which ? text : QStringLiteral("x"); };
            if (tab == "journal") {
                auto r = f.add(&QNP_Model::journal, id);
                r->name = field(1);
                r->desc = field(2);
            } else if (tab == "insurance") {
                auto r = f.add(&QNP_Model::insurance, id);
                r->company = field(1);
                r->desc = field(2);
                r->policyNo = field(3);
            } else if (tab == "claims") {
                auto r = f.add(&QNP_Model::claims, id);
                r->title = field(1);
                r->desc = field(2);
            } else if (tab == "events") {
                auto r = f.add(&QNP_Model::events, id);
                r->name = field(1);
                r->desc = field(2);
            } else {
                auto r = f.add(&QNP_Model::loans, id);
                r->name = field(1);
                r->note = field(2);
            }
        }
        // A record of another item with the text is never listed.
        f.add(&QNP_Model::journal, "5", "other")->name = text;
        const QNP_Model& m = f.store.model();
        if (tab == "journal")
            found = idsOf(ItemTabLists::journal(m, f.item.get(), settings));
        else if (tab == "insurance")
            found = idsOf(ItemTabLists::insurance(m, f.item.get(), settings));
        else if (tab == "claims")
            found = idsOf(ItemTabLists::claims(m, f.item.get(), settings));
        else if (tab == "events")
            found = idsOf(ItemTabLists::events(f.store.model(), f.item.get(), settings, lock));
        else
            found = idsOf(ItemTabLists::loans(m, f.item.get(), settings));
        QCOMPARE(found, rows);
    }

    void loansHideReturnedAndSort_data()
    {
        QTest::addColumn<bool>("hideReturned");
        QTest::addColumn<qint64>("field");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all by name") << false << qint64(0) << QStringList{"2", "3", "1"};
        QTest::newRow("unreturned by name") << true << qint64(0) << QStringList{"2", "1"};
        QTest::newRow("unreturned by date") << true << qint64(1) << QStringList{"1", "2"};
        QTest::newRow("all by date") << false << qint64(1) << QStringList{"3", "1", "2"};
    }
    void loansHideReturnedAndSort()
    {
        QFETCH(bool, hideReturned);
        QFETCH(qint64, field);
        QFETCH(QStringList, rows);
        TabFixture f;
        auto one = f.add(&QNP_Model::loans, "1");
        one->name = "to Sam";
        one->loanDate = day(3);
        auto two = f.add(&QNP_Model::loans, "2");
        two->name = "Lent to Alex";
        two->loanDate = day(7);
        auto three = f.add(&QNP_Model::loans, "3");
        three->name = "Returned by Kim";
        three->loanDate = day(1);
        three->returned = true;
        f.add(&QNP_Model::loans, "4", "other");
        TabListSettings settings = sortedBy(field);
        settings.hideReturned = hideReturned;
        QCOMPARE(idsOf(ItemTabLists::loans(f.store.model(), f.item.get(), settings)), rows);
    }

    void linkedPolicyComesFirstWhateverTheSearch()
    {
        TabFixture f;
        auto own = f.add(&QNP_Model::insurance, "1");
        own->company = "Zurich";
        auto second = f.add(&QNP_Model::insurance, "2");
        second->company = "Allianz";
        auto house = f.add(&QNP_Model::insurance, "H", "LOCATION");
        house->company = "Home policy";
        f.item->propertyInsurance = "H";

        QCOMPARE(idsOf(ItemTabLists::insurance(f.store.model(), f.item.get(), sortedBy(0))),
                 QStringList({"H", "2", "1"}));
        TabListSettings search = sortedBy(0);
        search.searchText = "zur";
        QCOMPARE(idsOf(ItemTabLists::insurance(f.store.model(), f.item.get(), search)),
                 QStringList({"H", "1"}));

        // A policy of the item's own that is also its linked one is listed twice.
        f.item->propertyInsurance = "1";
        QCOMPARE(idsOf(ItemTabLists::insurance(f.store.model(), f.item.get(), sortedBy(0))),
                 QStringList({"1", "2", "1"}));
        f.item->propertyInsurance = "gone";
        QCOMPARE(idsOf(ItemTabLists::insurance(f.store.model(), f.item.get(), sortedBy(0))),
                 QStringList({"2", "1"}));
    }

    void insuranceAndClaimSortsWithTooltips_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<qint64>("field");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("company") << "insurance" << qint64(0) << QStringList{"2", "1"}
                                 << "Sort by insurance company name";
        QTest::newRow("expiry") << "insurance" << qint64(1) << QStringList{"1", "2"}
                                << "Sort by policy expiry date";
        QTest::newRow("insurance other")
            << "insurance" << qint64(2) << QStringList{"1", "2"} << QString();
        QTest::newRow("title") << "claims" << qint64(0) << QStringList{"2", "1"}
                               << "Sort by claim title";
        QTest::newRow("claim date")
            << "claims" << qint64(1) << QStringList{"1", "2"} << "Sort by claim date";
        QTest::newRow("claims other")
            << "claims" << qint64(3) << QStringList{"1", "2"} << QString();
    }
    void insuranceAndClaimSortsWithTooltips()
    {
        QFETCH(QString, tab);
        QFETCH(qint64, field);
        QFETCH(QStringList, rows);
        QFETCH(QString, tooltip);
        TabFixture f;
        if (tab == "insurance") {
            auto a = f.add(&QNP_Model::insurance, "1");
            a->company = "zeta";
            a->dateTo = day(2);
            auto b = f.add(&QNP_Model::insurance, "2");
            b->company = "Alpha";
            b->dateTo = day(20);
            QCOMPARE(idsOf(ItemTabLists::insurance(f.store.model(), f.item.get(), sortedBy(field))),
                     rows);
            QCOMPARE(ItemTabLists::insuranceTooltip(field).value_or(QString()), tooltip);
        } else {
            auto a = f.add(&QNP_Model::claims, "1");
            a->title = "Water";
            a->date = day(2);
            auto b = f.add(&QNP_Model::claims, "2");
            b->title = "fire";
            b->date = day(20);
            QCOMPARE(idsOf(ItemTabLists::claims(f.store.model(), f.item.get(), sortedBy(field))),
                     rows);
            QCOMPARE(ItemTabLists::claimsTooltip(field).value_or(QString()), tooltip);
        }
    }

    void documentsSortByNameOrDateAdded()
    {
        TabFixture f;
        auto a = f.store.document("1", "I");
        a->name = "receipt";
        a->dateAdded = day(9);
        auto b = f.store.document("2", "I");
        b->name = "Photo";
        b->dateAdded = day(4);
        f.store.document("3", "other");
        QCOMPARE(idsOf(ItemTabLists::documents(f.store.model(), f.item.get(), sortedBy(0))),
                 QStringList({"2", "1"}));
        QCOMPARE(idsOf(ItemTabLists::documents(f.store.model(), f.item.get(), sortedBy(1))),
                 QStringList({"2", "1"}));
        QCOMPARE(idsOf(ItemTabLists::documents(f.store.model(), f.item.get(), sortedBy(1, false))),
                 QStringList({"1", "2"}));
        QCOMPARE(ItemTabLists::documentsTooltip(0).value(), QString("Sort by name"));
        QCOMPARE(ItemTabLists::documentsTooltip(1).value(),
                 QString("Sort by 'document added' date"));
    }

    void missingNextDatesAreFilledForEveryEventUnderTheLock()
    {
        FakeClock clock(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
        TabFixture f;
        auto yearly = f.add(&QNP_Model::events, "1");
        yearly->name = "Service";
        yearly->date = QDateTime(QDate(2020, 8, 1), QTime(10, 0));
        yearly->repeats = true;
        yearly->repeatPeriod = QNP_Event::Yearly;
        auto once = f.add(&QNP_Model::events, "2");
        once->name = "Appraisal";
        once->date = QDateTime(QDate(2024, 7, 1), QTime(10, 0));
        auto kept = f.add(&QNP_Model::events, "3");
        kept->name = "Kept";
        kept->date = QDateTime(QDate(2019, 1, 1), QTime(10, 0));
        kept->nextDate = QDateTime(QDate(2018, 1, 1), QTime(0, 0));
        auto others = f.add(&QNP_Model::events, "4", "other");
        others->date = QDateTime(QDate(2024, 6, 20), QTime(10, 0));

        QRecursiveMutex lock;
        const auto rows = ItemTabLists::events(f.store.model(), f.item.get(), sortedBy(1), lock);
        QCOMPARE(idsOf(rows), QStringList({"3", "1", "2"}));
        QCOMPARE(yearly->nextDate, QNP_Event::GetNextEventInstanceFromDate(yearly->date, 1, true));
        QCOMPARE(once->nextDate, once->date);
        QCOMPARE(kept->nextDate->date(), QDate(2018, 1, 1));
        QCOMPARE(others->nextDate, others->date); // another item's event is filled too

        // The lock is free again for the hourly pass and the event editor.
        bool free = false;
        QThread* other = QThread::create([&] {
            free = lock.tryLock();
            if (free)
                lock.unlock();
        });
        other->start();
        other->wait();
        delete other;
        QVERIFY(free);
    }
};

QTEST_APPLESS_MAIN(TestItemTabLists)
#include "tst_itemtablists.moc"
