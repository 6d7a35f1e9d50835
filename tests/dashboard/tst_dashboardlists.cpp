/*
 * Checks the functions that turn stored records into the dashboard's event, warranty and policy
 * rows: which records are picked, in what order, and with which titles and colours. Records are
 * put into a store fixture, then a list function is called on the model and its rows are compared.
 * Warranties, policies and name colours take the current moment as an argument, whereas the event
 * list reads it from the clock, so its tests install a FakeClock first. Listing events also
 * changes the model: it reorders the stored list and can fill in a missing date.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/core/DashboardLists.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// A fixed moment keeps the window limits exact, down to the second, whatever day the tests run on.
const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));

// Takes a range of pointers to records with an optional ID. A record without one still yields an
// entry, an empty string, so the number of rows stays visible in a comparison.
QStringList ids(const auto& rows)
{
    QStringList out;
    for (const auto& row : rows)
        out.append(row->ID.value_or(QString()));
    return out;
}

} // namespace

class TestDashboardLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The records go in out of order. The undated one must come first, then the dates ascending,
    // and tieA and tieB, both five days ahead, keep the order in which they were added.
    void eventsSortByNextDateUndatedFirstAndTheFileKeepsTheOrder()
    {
        TempInventory home;
        StoreFixture store;
        FakeClock clock(now);
        const auto add = [&](const QString& id, std::optional<QDateTime> date) {
            auto event = store.add(&QNP_Model::events, id, id);
            event->date = date;
        };
        add(QStringLiteral("late"), now.addDays(20));
        add(QStringLiteral("undated"), std::nullopt);
        add(QStringLiteral("early"), now.addDays(-3));
        add(QStringLiteral("tieA"), now.addDays(5));
        add(QStringLiteral("tieB"), now.addDays(5));
        const QStringList order = {"undated", "early", "tieA", "tieB", "late"};
        QCOMPARE(ids(DashboardLists::events(store.model(), QNData::shared()->eventsLock(), false)),
                 order);
        // The stored list itself is sorted, not just the returned rows, which is why the saved
        // file below has the same order.
        QCOMPARE(ids(*store.model().events), order);

        QCOMPARE(QNData::shared()->saveData(false), QString());
        QFile file(home.dataFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList written;
        for (const auto& event :
             QJsonDocument::fromJson(file.readAll()).object().value("events").toArray())
            written.append(event.toObject().value("ID").toString());
        QCOMPARE(written, order);
    }

    // The result of the call is dropped on purpose: what counts is its effect on the record, which
    // gets the clock's moment as its date and a next date derived for it.
    void repeatingEventWithoutDateIsGivenTheCurrentMoment()
    {
        StoreFixture store;
        FakeClock clock(now);
        auto event = store.add(&QNP_Model::events, QStringLiteral("r"));
        event->repeats = true;
        event->repeatPeriod = QNP_Event::Monthly;
        DashboardLists::events(store.model(), QNData::shared()->eventsLock(), false);
        QCOMPARE(event->date, std::optional(now));
        QVERIFY(event->nextDate);
    }

    // Only b is acknowledged, so it drops out when the last argument is true. The second call
    // returns it again, which shows that filtering leaves the stored list complete.
    void hideAckedKeepsOnlyPendingEvents()
    {
        StoreFixture store;
        FakeClock clock(now);
        for (const QString id : {"a", "b", "c"}) {
            auto event = store.add(&QNP_Model::events, id);
            // b and c share a date, so their order in the full list again rests on the order of
            // adding.
            event->date = now.addDays(id == QLatin1String("a") ? 1 : 2);
            event->acked = id == QLatin1String("b");
        }
        auto& lock = QNData::shared()->eventsLock();
        QCOMPARE(ids(DashboardLists::events(store.model(), lock, true)), QStringList({"a", "c"}));
        QCOMPARE(ids(DashboardLists::events(store.model(), lock, false)),
                 QStringList({"a", "b", "c"}));
    }

    void nameColour_data()
    {
        QTest::addColumn<bool>("acked");
        QTest::addColumn<bool>("past");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("acked, past") << true << true << QColor::fromRgbF(0.652f, 0.652f, 0.652f);
        QTest::newRow("acked, ahead") << true << false << QColor::fromRgbF(0.424f, 0.424f, 0.424f);
        // Only an event that is both past and unacknowledged gets the red. Acknowledgement makes
        // no difference to an event still ahead, so those two rows share one grey.
        QTest::newRow("pending, past") << false << true << QColor::fromRgbF(1.0f, 0.383f, 0.391f);
        QTest::newRow("pending, ahead")
            << false << false << QColor::fromRgbF(0.424f, 0.424f, 0.424f);
    }
    void nameColour()
    {
        QFETCH(bool, acked);
        QFETCH(bool, past);
        QFETCH(QColor, colour);
        QNP_Event event;
        event.acked = acked;
        // One second on either side of now tests the boundary between past and ahead closely.
        event.date = now.addSecs(past ? -1 : 1);
        QCOMPARE(DashboardLists::eventNameColor(event, now), colour);
        event.repeats = true;
        // For a repeating event the function returns an invalid QColor, whatever its date and
        // acknowledgement, so a caller must be ready for a result that is no colour.
        QVERIFY(!DashboardLists::eventNameColor(event, now).isValid());
    }

    void titleNamesTheOwnerWhenThereIsOne()
    {
        QNP_Event event;
        event.name = QStringLiteral("Service");
        QCOMPARE(DashboardLists::eventTitle(event, QStringLiteral("Car")),
                 QStringLiteral("Service (Car)"));
        // Without an owner the brackets go as well, not just the name inside them.
        QCOMPARE(DashboardLists::eventTitle(event, QString()), QStringLiteral("Service"));
    }

    void warrantyWindow_data()
    {
        QTest::addColumn<QDateTime>("purchase");
        QTest::addColumn<double>("term");
        QTest::addColumn<bool>("listed");
        // A one-month term: the expiry is the purchase moved forward by a month.
        const auto bought = [](const QDateTime& expiry) { return expiry.addMonths(-1); };
        // The 30-day window from noon on 15 June reaches noon on 15 July. This purchase, at
        // 11:59:59 on 15 June, expires one second before that limit and is still listed.
        QTest::newRow("ends in 30 days minus 1 s")
            << bought(now.addSecs(30 * 86'400 - 1)) << 1.0 << true;
        // A warranty that has ended is left out, even if only by an hour. Policies differ: ended
        // ones are listed unless they are hidden.
        QTest::newRow("ended an hour ago") << bought(now.addSecs(-3600)) << 1.0 << false;
        QTest::newRow("ends in 31 days") << bought(now.addDays(31)) << 1.0 << false;
        // The purchase falls on 18 May, so a one-month term would end on 18 June, well inside the
        // window. Only the term, 0 here and half a month in the next row, keeps the item out.
        QTest::newRow("term 0") << bought(now.addDays(3)) << 0.0 << false;
        QTest::newRow("term 0.5") << bought(now.addDays(3)) << 0.5 << false;
    }
    void warrantyWindow()
    {
        QFETCH(QDateTime, purchase);
        QFETCH(double, term);
        QFETCH(bool, listed);
        StoreFixture store;
        auto item = store.item(QStringLiteral("i"), QStringLiteral("Drill"));
        item->purchaseTS = purchase;
        item->warrantyTerm = term;
        QCOMPARE(DashboardLists::warranties(store.model().assetscat, 30, now).size(),
                 listed ? 1 : 0);
    }

    // Late is added first but expires on 10 July, after Early on 30 June, so the rows must be
    // sorted by expiry. Late also shows that an archived item is still listed.
    void warrantyRows()
    {
        StoreFixture store;
        auto late = store.item(QStringLiteral("late"), QStringLiteral("Late"));
        late->purchaseTS = QDateTime(QDate(2024, 6, 10), QTime(9, 0));
        late->warrantyTerm = 1;
        late->archived = true;
        late->warrantyIssuer = QStringLiteral("Acme");
        auto early = store.item(QStringLiteral("early"), QStringLiteral("Early"));
        early->purchaseTS = QDateTime(QDate(2024, 5, 31), QTime(9, 0));
        early->warrantyTerm = 1;
        early->desc = QStringLiteral("cordless");
        early->warrantyContract = QStringLiteral("C-1");
        early->PrimaryDocumentID = QStringLiteral("d1");
        // A term without a purchase date gives no expiry, so this item must not appear among the
        // rows.
        store.item(QStringLiteral("undated"))->warrantyTerm = 12;

        const auto rows = DashboardLists::warranties(store.model().assetscat, 30, now);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].inventoryID, QStringLiteral("early"));
        // 31 May plus one month has no 31 June to land on, so the expiry is the last day of June.
        QCOMPARE(rows[0].expireTS.date(), QDate(2024, 6, 30));
        QCOMPARE(rows[0].inventoryDescription, QStringLiteral("cordless"));
        QCOMPARE(rows[0].inventoryPhoto, QStringLiteral("d1"));
        // The text is issuer, " - " and contract. The separator stays when either side is missing,
        // hence the leading dash here and the trailing one for Late.
        QCOMPARE(rows[0].warrantyInfo, QStringLiteral(" - C-1"));
        QCOMPARE(rows[1].inventoryName, QStringLiteral("Late"));
        QCOMPARE(rows[1].warrantyInfo, QStringLiteral("Acme - "));
    }

    void warrantyOfTheLastDayOfJanuaryEndsAtTheEndOfFebruary_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("day");
        QTest::newRow("2023") << 2023 << 28;
        QTest::newRow("2024, a leap year") << 2024 << 29;
    }
    void warrantyOfTheLastDayOfJanuaryEndsAtTheEndOfFebruary()
    {
        QFETCH(int, year);
        QFETCH(int, day);
        StoreFixture store;
        auto item = store.item(QStringLiteral("i"));
        item->purchaseTS = QDateTime(QDate(year, 1, 31), QTime(10, 0));
        item->warrantyTerm = 1;
        // The moment is taken from the row's own year, because the expiry has to lie ahead of it
        // and within 30 days; from 10 February it is 18 or 19 days away.
        const auto rows = DashboardLists::warranties(store.model().assetscat, 30,
                                                     QDateTime(QDate(year, 2, 10), QTime(0, 0)));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].expireTS.date(), QDate(year, 2, day));
    }

    void policies_data()
    {
        QTest::addColumn<bool>("hideExpired");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("expired shown") << false << QStringList({"twoYearsAgo", "soon", "later"});
        QTest::newRow("expired hidden") << true << QStringList({"soon", "later"});
    }
    // With a 90-day window, 80 days ahead is listed and 91 is not, and a policy without an end
    // date is left out. There is no lower limit: one that ended two years ago is listed until
    // expired ones are hidden. The rows come back by end date, not in the order added here.
    void policies()
    {
        QFETCH(bool, hideExpired);
        QFETCH(QStringList, listed);
        StoreFixture store;
        const auto add = [&](const QString& id, std::optional<QDateTime> end) {
            store.add(&QNP_Model::insurance, id)->dateTo = end;
        };
        add(QStringLiteral("later"), now.addDays(80));
        add(QStringLiteral("beyond"), now.addDays(91));
        add(QStringLiteral("open"), std::nullopt);
        add(QStringLiteral("soon"), now.addDays(2));
        add(QStringLiteral("twoYearsAgo"), now.addYears(-2));
        QCOMPARE(ids(DashboardLists::policies(store.model().insurance, 90, hideExpired, now)),
                 listed);
    }

    // A window of 0 days reaches no further than now, so the policy ending tomorrow is out. Hiding
    // expired ones as well then leaves nothing.
    void policyWindowOfZeroListsOnlyEndedOnes()
    {
        StoreFixture store;
        store.add(&QNP_Model::insurance, QStringLiteral("ended"))->dateTo = now.addDays(-1);
        store.add(&QNP_Model::insurance, QStringLiteral("ahead"))->dateTo = now.addDays(1);
        QCOMPARE(ids(DashboardLists::policies(store.model().insurance, 0, false, now)),
                 QStringList({"ended"}));
        QVERIFY(DashboardLists::policies(store.model().insurance, 0, true, now).isEmpty());
    }
};

// No widget is created here and QColor values need no GUI application, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestDashboardLists)
#include "tst_dashboardlists.moc"
