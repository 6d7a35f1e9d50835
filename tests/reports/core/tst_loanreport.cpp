/*
 * Checks which loans the loan report lists, whose name each one shows, how the date line reads and
 * where pages break. A test fills a Fixture with loans, changes the returned records or the
 * options, and then calls report(), which builds a new LoanReport from that state. Selection is
 * read from the report's record array, while text and positions come from elementsOfPage(), which
 * counts from 0 and has the first entries on page 1. Whether a loan is overdue is judged with the
 * clock fixed at kNow.
 */
#include "ReportTestPages.h"
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/LoanReport.h"
#include "reports/core/ReportDates.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QTest>

using namespace ReportTestPages;

namespace {

const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 30));

} // namespace

class TestLoanReport : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in this order and destroyed in reverse, so the store is gone before
        // home is.
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        ReportHead head;
        LoanReport::Options options;

        Fixture() { store.add(&QNP_Model::contacts, "C", "Carla"); }
        // Without an item id the loan gets an item of its own: loan("2") stores item I2, named
        // "Item 2". A given id is only referenced, so naming one that was never stored makes a
        // loan of a missing item. The result is the stored record: fields set on it afterwards
        // reach the next report.
        std::shared_ptr<QNP_Loan> loan(const QString& id, const QString& item = {},
                                       const QString& contact = "C")
        {
            const QString itemID = item.isEmpty() ? "I" + id : item;
            if (item.isEmpty())
                store.item(itemID, "Item " + id);
            auto made = store.add(&QNP_Model::loans, id);
            made->itemID = itemID;
            made->loanedToID = contact;
            made->loanDate = QDateTime(QDate(2026, 1, 5), QTime(12, 0));
            return made;
        }
        std::unique_ptr<LoanReport> report() const
        {
            return std::make_unique<LoanReport>(letter(), head, options);
        }
    };

    // The strings are copied out because a report passed as *f.report() is destroyed at the end of
    // the calling expression.
    static QStringList names(const LoanReport& report)
    {
        QStringList out;
        for (const LoanReportRecord& record : report.nongroupedItemArray())
            out.append(record.ItemName);
        return out;
    }
    static QStringList borrowers(const LoanReport& report)
    {
        QStringList out;
        for (const LoanReportRecord& record : report.nongroupedItemArray())
            out.append(record.ContactName);
        return out;
    }

private slots:
    void loansOutAreListedInStoredOrder()
    {
        Fixture f;
        f.loan("2");
        f.loan("1")->returned = true;
        f.loan("3", "missing");    // the item is gone
        f.loan("4", {}, "nobody"); // the borrower is gone
        f.store.item("A", "Archived")->archived = true;
        f.loan("5", "A");
        f.loan("6")->returnDate = kNow.addDays(-1); // a return date without its flag
        // Loans 1, 3, 4 and 5 each drop out for one reason: returned, no item, no borrower,
        // archived item.
        QCOMPARE(names(*f.report()), QStringList({"Item 2", "Item 6"}));
        f.options.onlyOverdue = true;
        QCOMPARE(names(*f.report()), QStringList());
        // Loan 6 was stored last. Its return date lies a day before kNow, but it counts as overdue
        // only once this flag is set; loan 2 was given no return date and stays out.
        f.store.model().loans->last()->returnDateSet = true;
        QCOMPARE(names(*f.report()), QStringList({"Item 6"}));
    }

    // The contact's name while it exists; once it is gone, the name the loan was recorded
    // with. A loan with neither has no borrower to show.
    void aLoanWhoseBorrowerIsGoneShowsItsRecordedName()
    {
        Fixture f;
        f.loan("1")->name = QStringLiteral("Carla M.");
        f.loan("2", {}, "gone")->name = QStringLiteral("Dora");
        f.loan("3", {}, "gone");
        QCOMPARE(borrowers(*f.report()), QStringList({"Carla", "Dora"}));
        // Loan 1 stays listed without its contact and falls back from Carla to the recorded Carla
        // M.
        QNData::shared()->deleteContact(f.store.model().contacts->first());
        QCOMPARE(borrowers(*f.report()), QStringList({"Carla M.", "Dora"}));
    }

    void theDateLineShowsTheReturnDateOnlyWithItsFlag()
    {
        Fixture f;
        auto loan = f.loan("1");
        loan->returnDate = QDateTime(QDate(2026, 2, 1), QTime(12, 0));
        const QString day = ReportDates::longDate(QDate(2026, 1, 5));
        // contains() compares whole strings, so a line that also held the return date would not
        // match.
        QVERIFY(texts(f.report()->elementsOfPage(1)).contains(day));
        loan->returnDateSet = true;
        const QString both = day + " / " + ReportDates::longDate(QDate(2026, 2, 1));
        const ReportElement dates = elementOf(*f.report(), 1, both);
        QCOMPARE(dates.text, both);
        // The first entry starts at 59; its second line is 23 lower and the dates are drawn 5
        // above that, at 77.
        QCOMPARE(dates.at, QPointF(55, 59 + 23 - 5));
    }

    void numberingRunsOnAcrossPages_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("13") << 13 << 2;
        // The page count includes page 0, so no loans still give 1. The break after the 14th entry
        // opens another page although no entry follows; a 15th goes onto that page without adding
        // one.
        QTest::newRow("14") << 14 << 3;
        QTest::newRow("15") << 15 << 3;
    }
    void numberingRunsOnAcrossPages()
    {
        QFETCH(int, entries);
        QFETCH(int, pages);
        Fixture f;
        for (int i = 1; i <= entries; ++i)
            f.loan(QString::number(i));
        const auto report = f.report();
        QCOMPARE(report->pageHeight(), 722.0);
        QCOMPARE(report->totalPages(), pages);
        // Without entries there is only page 0, so nothing below could be looked up.
        if (entries == 0)
            return;
        QVERIFY(texts(report->elementsOfPage(1)).contains("Loaned To"));
        if (pages > 2)
            QVERIFY(!texts(report->elementsOfPage(2)).contains("Loaned To"));
        if (entries == 14)
            QCOMPARE(texts(report->elementsOfPage(2)).size(), 2); // its footer alone
        if (entries == 15) {
            // The number goes on from the page before, and without a "Loaned To" heading the entry
            // starts at the top, 25.
            QCOMPARE(elementOf(*report, 2, "15.").at.y(), 25.0);
            QCOMPARE(elementOf(*report, 2, "Item 15").at.y(), 25.0);
        }
    }

    void aPageBreakBetweenTheTwoLinesPutsTheDatesAtTwenty()
    {
        Fixture f;
        // Paper on which the break falls after an entry's first line: 59 + 23 = 82 > h - 20.
        const QPageLayout paper(
            QPageSize(QSizeF(612, 171), QPageSize::Point, {}, QPageSize::ExactMatch),
            QPageLayout::Portrait, ReportPageSetup::margins(), QPageLayout::Point);
        f.loan("1");
        const LoanReport report(paper, f.head, f.options);
        // The report's page is 70 points shorter than the paper: 171 - 70 = 101. The limit is then
        // 101 - 20 = 81, which 82 just passes.
        QCOMPARE(report.pageHeight(), 101.0);
        const QString day = ReportDates::longDate(QDate(2026, 1, 5));
        // A new page resumes at 25 and the dates sit 5 above that, hence 20.
        QCOMPARE(elementOf(report, 2, day).at.y(), 20.0);
    }
};

QTEST_MAIN(TestLoanReport)

#include "tst_loanreport.moc"
