/*
 * Checks the rows that ItemTabLists gives for an item's record tabs: which records are listed, in
 * what order, and what a search or the hide-returned flag leaves. TabFixture puts known records
 * into a store, a TabListSettings value picks sort field, direction and search, and idsOf() turns
 * the resulting rows into IDs to compare. Code that serves several record types goes through
 * RecordTabs::forEach() or visit() with generic lambdas, and filledFor() finds the matching field
 * pointers by type. The journal total, linked policies and the filling of next event dates have
 * tests of their own.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"

#include "items/core/ItemTabLists.h"
#include "items/core/RecordTabs.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QRecursiveMutex>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <tuple>

using Tab = RecordTabs::Tab;
using Orders = QList<QStringList>;

namespace {

template <class T> QStringList idsOf(const QList<std::shared_ptr<T>>& rows)
{
    // A record without an ID still adds an entry, an empty string, so the number of IDs equals the
    // number of rows.
    QStringList ids;
    for (const auto& row : rows)
        ids << row->ID.value_or(QString());
    return ids;
}

// The day must exist in March, 1 to 31; otherwise the QDate is invalid and the sort orders
// expected below no longer hold.
QDateTime day(int d)
{
    return QDateTime(QDate(2021, 3, d), QTime(8, 30));
}

// The fields the fixture fills in a tab's records, stated here apart from the descriptions:
// a description that lists, sorts or searches another field fails the table below.
template <class T> struct Filled {
    // These are pointers to members, so one fill() can write to any of the record types. They are
    // applied to a model or a record with .* when the fixture runs.
    RecordList<T> QNP_Model::*list;
    std::optional<QString> T::*title;
    // What search-all looks in besides the title.
    QList<std::optional<QString> T::*> further;
    std::optional<QDateTime> T::*date;
    // Stays null for record types without a number; fill() tests it before use, since applying a
    // null member pointer is undefined.
    std::optional<double> T::*number = nullptr;
};

const auto kFilled = std::tuple{
    Filled<QNP_InventoryDocument>{
        &QNP_Model::documents, &QNP_InventoryDocument::name, {}, &QNP_InventoryDocument::dateAdded},
    Filled<QNP_Journal>{&QNP_Model::journal,
                        &QNP_Journal::name,
                        {&QNP_Journal::desc},
                        &QNP_Journal::date,
                        &QNP_Journal::amount},
    Filled<QNP_Insurance>{&QNP_Model::insurance,
                          &QNP_Insurance::company,
                          {&QNP_Insurance::desc, &QNP_Insurance::policyNo},
                          &QNP_Insurance::dateTo},
    Filled<QNP_Claim>{&QNP_Model::claims, &QNP_Claim::title, {&QNP_Claim::desc}, &QNP_Claim::date},
    Filled<QNP_Event>{
        &QNP_Model::events, &QNP_Event::name, {&QNP_Event::desc}, &QNP_Event::nextDate},
    Filled<QNP_Loan>{&QNP_Model::loans, &QNP_Loan::name, {&QNP_Loan::note}, &QNP_Loan::loanDate},
};

template <class T> const Filled<T>& filledFor(const RecordTab<T>&)
{
    // The lookup goes by type, so kFilled must hold exactly one entry per record type; a missing
    // or second one stops the build. The tab argument serves only to deduce T.
    return std::get<Filled<T>>(kFilled);
}

// Records of two items; item "I" owns those with IDs 1 to 3, item "other" the rest.
struct TabFixture {
    // The item comes out of the store, so the store member must stay declared before item: members
    // are built in the order of declaration, not in that of this list.
    TabFixture() : item(store.item("I", "Camera")) { store.item("other", "Lamp"); }
    template <class T>
    std::shared_ptr<T> add(RecordList<T> QNP_Model::*list, const QString& id,
                           const QString& owner = "I")
    {
        auto record = store.add(list, id);
        record->itemID = owner;
        return record;
    }
    // In every tab the same three records of the item, each with a title, a date and (where
    // the records have one) a number, and one of the other item. "by Özil" stands in record 1's
    // title, in record 2's first further field and in record 3's second.
    template <class T> void fill(const Filled<T>& filled)
    {
        // The values give each sort its own order. Titles ignoring case: "app update", "Cleaning",
        // "Repair by Özil", so 2, 3, 1; a case-sensitive sort would put "app update" last. Dates
        // 1, 5, 9 March give 3, 1, 2. Numbers give 3, 2, 1, with the missing one before 30.5 and
        // 120.
        const QList<std::tuple<QString, int, std::optional<double>>> records = {
            {"Repair by Özil", 5, 120}, {"app update", 9, 30.5}, {"Cleaning", 1, std::nullopt}};
        for (int i = 0; i < records.size(); ++i) {
            const auto& [title, date, number] = records.at(i);
            auto record = add(filled.list, QString::number(i + 1));
            (*record).*filled.title = title;
            (*record).*filled.date = day(date);
            if (filled.number)
                (*record).*filled.number = number;
            // Field f gets the searched text in record f + 2: f = 0 matches i = 1, which is record
            // 2, and f = 1 matches i = 2, which is record 3. The other combinations get "x", so
            // record 1 can be found by its title alone.
            for (int f = 0; f < filled.further.size(); ++f)
                (*record).*filled.further.at(f) = f + 2 == i + 1 ? "by Özil" : "x";
        }
        // This record would match the search and add 1000 to the journal total, so a list that
        // took in another item's records would show up in both tests.
        auto others = add(filled.list, "4", "other");
        (*others).*filled.title = "Özil";
        if (filled.number)
            (*others).*filled.number = 1000;
    }
    StoreFixture store;
    std::shared_ptr<SB_InventoryItem> item;
    QRecursiveMutex lock;
};

// Field 0 is the title and 1 the date in each tab; what higher numbers do depends on the tab.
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
        // The tabs fill different lists of one model, so a single fixture serves them all. By
        // default a failed QVERIFY returns from the lambda only, so the loop goes on to the next
        // tab while the test is still marked as failed.
        RecordTabs::forEach([&](Tab, const auto& tab) {
            f.fill(filledFor(tab));
            QVERIFY(ItemTabLists::rows(tab, f.store.model(), nullptr, {}, f.lock).isEmpty());
        });
    }

    // Per tab: the rows for each sort field, ascending and descending, up to one field past the
    // options; the direction button's tooltip for each (empty: none); the rows a search finds
    // with search-all off and on; the settings keys and the first direction.
    void everyTabListsSortsAndSearchesAsDescribed_data()
    {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<Orders>("up");
        QTest::addColumn<Orders>("down");
        QTest::addColumn<QStringList>("toolTips");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("foundAll");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("ascendingAtFirst");
        // The stored order 1, 2, 3 is also what the amounts give when sorted downwards: 120, 30.5,
        // none. The journal row uses it in that sense, the insurance and claims rows for a field
        // that sorts nothing.
        const QStringList byTitle{"2", "3", "1"}, byTitleDown{"1", "3", "2"};
        const QStringList byDate{"3", "1", "2"}, byDateDown{"2", "1", "3"};
        const QStringList byNumber{"3", "2", "1"}, stored{"1", "2", "3"};
        // Documents have two sort options; field 2 is past them and behaves like the date, in the
        // order as well as in the tooltip.
        QTest::newRow("documents")
            << Tab::Documents << Orders{byTitle, byDate, byDate}
            << Orders{byTitleDown, byDateDown, byDateDown}
            << QStringList{"Sort by name", "Sort by 'document added' date",
                           "Sort by 'document added' date"}
            << stored << stored // no search
            << QStringList{"sortDocumentBy", "socumentsSortOrderKey", "", ""} << true;
        // Journal has a third option, the amount, so its row runs to field 3, which still sorts by
        // amount.
        QTest::newRow("journal") << Tab::Journal << Orders{byTitle, byDate, byNumber, byNumber}
                                 << Orders{byTitleDown, byDateDown, stored, stored}
                                 << QStringList{"Sort by name", "Sort by date", "Sort by amount",
                                                "Sort by amount"}
                                 << QStringList{"1"} << QStringList{"1", "2"}
                                 << QStringList{"sortJournalBy", "journalSortOrderKey",
                                                "journalSearchAllKey", ""}
                                 << true;
        // Field 2 is past the options here and leaves the stored order in both directions, without
        // a tooltip. With search-all on, record 3 is found too, because insurance has a second
        // further field, the policy number.
        QTest::newRow("insurance")
            << Tab::Insurance << Orders{byTitle, byDate, stored}
            << Orders{byTitleDown, byDateDown, stored}
            << QStringList{"Sort by insurance company name", "Sort by policy expiry date", ""}
            << QStringList{"1"} << QStringList{"1", "2", "3"}
            << QStringList{"sortInsuranceBy", "insuranceSortOrderKey", "insuranceSearchAllKey", ""}
            << false;
        QTest::newRow("claims") << Tab::Claims << Orders{byTitle, byDate, stored}
                                << Orders{byTitleDown, byDateDown, stored}
                                << QStringList{"Sort by claim title", "Sort by claim date", ""}
                                << QStringList{"1"} << QStringList{"1", "2"}
                                << QStringList{"sortClaimBy", "claimSortOrderKey",
                                               "claimSearchAllKey", ""}
                                << false;
        QTest::newRow("events") << Tab::Events << Orders{byTitle, byDate, byDate}
                                << Orders{byTitleDown, byDateDown, byDateDown}
                                << QStringList{"", "", ""} << QStringList{"1"}
                                << QStringList{"1", "2"}
                                << QStringList{"sortEventBy", "eventsSortOrderKey",
                                               "eventsSearchAllKey", ""}
                                << true;
        QTest::newRow("loans") << Tab::Loans << Orders{byTitle, byDate, byDate}
                               << Orders{byTitleDown, byDateDown, byDateDown}
                               << QStringList{"", "", ""} << QStringList{"1"}
                               << QStringList{"1", "2"}
                               << QStringList{"sortLoanBy", "loansSortOrderKey",
                                              "loansSearchAllKey", "loansHideReturnedKey"}
                               << true;
    }
    void everyTabListsSortsAndSearchesAsDescribed()
    {
        QFETCH(Tab, tab);
        QFETCH(Orders, up);
        QFETCH(Orders, down);
        QFETCH(QStringList, toolTips);
        QFETCH(QStringList, found);
        QFETCH(QStringList, foundAll);
        QFETCH(QStringList, keys);
        QFETCH(bool, ascendingAtFirst);
        TabFixture f;
        // The tab is known only at run time, while the record type must be fixed at compile time;
        // the generic lambda is compiled for each type, and visit() calls the one that fits.
        RecordTabs::visit(tab, [&](const auto& about) {
            const auto& filled = filledFor(about);
            f.fill(filled);
            const auto listed = [&](const TabListSettings& settings) {
                return idsOf(
                    ItemTabLists::rows(about, f.store.model(), f.item.get(), settings, f.lock));
            };
            // The position in the list is the sort field itself. The length of up sets the range,
            // so down and toolTips must have at least as many entries in every data row.
            for (int field = 0; field < up.size(); ++field) {
                QCOMPARE(listed(sortedBy(field)), up.at(field));
                QCOMPARE(listed(sortedBy(field, false)), down.at(field));
                QCOMPARE(about.toolTip(field).value_or(QString()), toolTips.at(field));
            }
            for (const auto& [searchAll, rows] : {std::pair{false, found}, {true, foundAll}}) {
                TabListSettings search = sortedBy(0);
                // The lower-case text without the umlaut must still find "by Özil", so the search
                // has to ignore both case and accents.
                search.searchText = "ozil";
                search.searchAll = searchAll;
                QStringList ids = listed(search);
                // Only the set of rows found matters here; the IDs are put in order because the
                // rows come sorted by title.
                ids.sort();
                QCOMPARE(ids, rows);
            }
            // The store's list keeps its order.
            QCOMPARE(idsOf(*(f.store.model().*filled.list)), QStringList({"1", "2", "3", "4"}));
            // fromLatin1() turns a null pointer into a null string, which compares equal to "", so
            // a tab without such a key matches the empty entry either way.
            const auto key = [](const char* text) { return QString::fromLatin1(text); };
            QCOMPARE(QStringList({key(about.keys.sortField), key(about.keys.direction),
                                  key(about.keys.searchAll), key(about.keys.hideReturned)}),
                     keys);
            QCOMPARE(about.keys.ascendingAtFirst, ascendingAtFirst);
        });
    }

    void journalTotalAddsTheListedAmounts()
    {
        TabFixture f;
        f.fill(filledFor(RecordTabs::journal()));
        const auto list = ItemTabLists::rows(RecordTabs::journal(), f.store.model(), f.item.get(),
                                             sortedBy(0), f.lock);
        // 120 + 30.5 = 150.5: the record without an amount adds nothing, and the other item's 1000
        // stays out.
        QCOMPARE(ItemTabLists::journalTotal(list), 150.5);
        // The total keeps its cents, in the locale's own form.
        const QLocale previous;
        // A failing QCOMPARE returns at once, so the guard, not a last line, puts the default
        // locale back; otherwise later tests would run with the German or US one.
        const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(ItemTabLists::journalTotalText(1227.06), "Total amount paid:    1.227,06\u00A0€");
        QCOMPARE(ItemTabLists::journalTotalText(-20.0), "Total amount paid:    -20,00\u00A0€");
        // Without a total the text is just a zero amount, with no label in front.
        QCOMPARE(ItemTabLists::journalTotalText(std::nullopt), "0,00\u00A0€");
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        QCOMPARE(ItemTabLists::journalTotalText(ItemTabLists::journalTotal(list)),
                 "Total amount paid:    $150.50");
        // The form of a negative amount follows the locale: a minus sign in German, parentheses in
        // US English.
        QCOMPARE(ItemTabLists::journalTotalText(-20.0), "Total amount paid:    ($20.00)");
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
        f.fill(filledFor(RecordTabs::loans()));
        // Index 2 is the record with ID 3, "Cleaning" of 1 March. It is second by name and first
        // by date, so hiding it turns 2, 3, 1 into 2, 1 and 3, 1, 2 into 1, 2.
        f.store.model().loans->at(2)->returned = true;
        TabListSettings settings = sortedBy(field);
        settings.hideReturned = hideReturned;
        QCOMPARE(idsOf(ItemTabLists::rows(RecordTabs::loans(), f.store.model(), f.item.get(),
                                          settings, f.lock)),
                 rows);
    }

    void linkedPolicyComesFirstWhateverTheSearch()
    {
        TabFixture f;
        auto own = f.add(&QNP_Model::insurance, "1");
        own->company = "Zurich";
        auto second = f.add(&QNP_Model::insurance, "2");
        second->company = "Allianz";
        // The policy belongs to neither item of the fixture, so it can be listed only through the
        // item's propertyInsurance. By name it would stand between "Allianz" and "Zurich"; its
        // first place therefore comes from the link, not from the sort.
        auto house = f.add(&QNP_Model::insurance, "H", "LOCATION");
        house->company = "Home policy";
        f.item->propertyInsurance = "H";
        const auto listed = [&](const TabListSettings& settings) {
            return idsOf(ItemTabLists::rows(RecordTabs::insurance(), f.store.model(), f.item.get(),
                                            settings, f.lock));
        };

        QCOMPARE(listed(sortedBy(0)), QStringList({"H", "2", "1"}));
        TabListSettings search = sortedBy(0);
        // "Home policy" does not contain "zur", yet the linked policy stays in the list; the
        // search narrows only the item's own policies.
        search.searchText = "zur";
        QCOMPARE(listed(search), QStringList({"H", "1"}));

        // A policy of the item's own that is also its linked one is listed twice.
        f.item->propertyInsurance = "1";
        QCOMPARE(listed(sortedBy(0)), QStringList({"1", "2", "1"}));
        // A link to an ID that no policy has must add no row at all; idsOf() would dereference a
        // null one.
        f.item->propertyInsurance = "gone";
        QCOMPARE(listed(sortedBy(0)), QStringList({"2", "1"}));
    }

    void missingNextDatesAreFilledForEveryEventUnderTheLock()
    {
        // The next dates depend on the current time. With the clock held at 10 June 2024, the
        // single events of 20 June and 1 July still lie ahead whenever the test runs.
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
        // This date lies before the event's own date, so no calculation from that date would yield
        // it. Finding it unchanged afterwards shows that a next date already present is kept, even
        // one long past.
        kept->nextDate = QDateTime(QDate(2018, 1, 1), QTime(0, 0));
        auto others = f.add(&QNP_Model::events, "4", "other");
        others->date = QDateTime(QDate(2024, 6, 20), QTime(10, 0));

        const auto rows = ItemTabLists::rows(RecordTabs::events(), f.store.model(), f.item.get(),
                                             sortedBy(1), f.lock);
        QCOMPARE(idsOf(rows), QStringList({"3", "1", "2"}));
        QCOMPARE(yearly->nextDate, QNP_Event::GetNextEventInstanceFromDate(yearly->date, 1, true));
        QCOMPARE(once->nextDate, once->date);
        QCOMPARE(kept->nextDate->date(), QDate(2018, 1, 1));
        QCOMPARE(others->nextDate, others->date); // another item's event is filled too

        // The lock is free again for the hourly pass and the event editor.
        bool free = false;
        // The check needs a second thread: the mutex is recursive, so tryLock() from this thread
        // would succeed even if rows() had left it locked. The same thread must also unlock it
        // again.
        QThread* other = QThread::create([&] {
            free = f.lock.tryLock();
            if (free)
                f.lock.unlock();
        });
        other->start();
        // The wait comes before free is read and before the locals captured by reference go away,
        // so a plain bool is enough.
        other->wait();
        delete other;
        QVERIFY(free);
    }
};

QTEST_APPLESS_MAIN(TestItemTabLists)
#include "tst_itemtablists.moc"
