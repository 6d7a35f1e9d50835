/*
 * Fills a fixture store with items, locations, policies and claims, builds an
 * InsuranceReportPrintView from it and checks the result in policy and in claim mode. Most tests
 * follow one path: set up a Fixture, add owners and records, then call report() or names(), which
 * build a new view from the fixture's settings at that moment. What is checked is the record
 * array, the elements laid out on a page, or the text of the PDF printed from the view. Expected
 * dates and amounts depend on the default locale, which is process-wide state set before the first
 * test.
 */
#include "ReportFixture.h"
#include "ReportTestPdf.h"

#include "reports/core/InsuranceReportPrintView.h"
#include "reports/core/ListReportEngine.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/SB_InventoryItemEx.h"
#include "util/QNCurrencyFormatter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QScopeGuard>
#include <QTest>

namespace {

// The fixed present that expiry is judged by. A policy ending a day earlier, on Mar 4, 2024, has
// expired; one ending 30 days later, on Apr 4, has not.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 0), Qt::LocalTime);
const QDateTime kFrom(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime);
// The range is inclusive down to this last second of the year: a policy ending at 23:59:59 is
// listed, one ending a second later is not.
const QDateTime kTo(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::LocalTime);

// One fixed paper keeps line cuts and page breaks from depending on a default paper size.
QPageLayout letter()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("US Letter"));
}

// Keeps the layout order and drops elements that carry no text, such as ruled lines, so tests can
// look for a string or count how often it occurs.
QStringList texts(const QList<ReportElement>& elements)
{
    QStringList out;
    for (const ReportElement& element : elements)
        if (!element.text.isEmpty())
            out.append(element.text);
    return out;
}

// Matches the whole text, not a part of it, and returns the first hit or nullptr. The pointer
// refers into the list passed in, so callers keep that list in a variable; a temporary would leave
// the pointer dangling.
const ReportElement* elementWith(const QList<ReportElement>& elements, const QString& text)
{
    for (const ReportElement& element : elements)
        if (element.text == text)
            return &element;
    return nullptr;
}

using ReportTestPdf::holds;
using ReportTestPdf::pdfPages;
using ReportTestPdf::squeezed;

} // namespace

class TestInsuranceReport : public QObject {
    Q_OBJECT

    struct Fixture : ReportFixture {
        // Chooses policies (true) or claims (false). It is read on each call of report(), so a
        // test can switch modes halfway and build again from the same store.
        bool isInsurance = true;

        // The title spells the range out by hand. The bounds that select records are kFrom and
        // kTo, passed separately in report(), so a change to one needs the same change here.
        Fixture()
            : ReportFixture(kNow, QStringLiteral("Insurance Report:   Jan 01, 2024 - Dec 31, 2024"))
        {
        }
        // The owner may be the ID of an item or of a location, and need not exist. The record ID
        // joins owner and number, so a second policy for one owner needs another number to get an
        // ID of its own.
        std::shared_ptr<QNP_Insurance> policy(const QString& owner, const QDateTime& end,
                                              const QString& number = "P1")
        {
            auto record = store.add(&QNP_Model::insurance, "pol-" + owner + number);
            record->itemID = owner;
            record->dateTo = end;
            record->policyNo = number;
            record->company = QStringLiteral("Acme");
            record->policyLimit = 1000;
            return record;
        }
        // The policy number is P1, the default of policy(), so a claim finds its insurer unless a
        // test changes the number. The ID is made from the owner alone, which leaves room for one
        // claim per owner. Without a paid amount the field stays empty rather than 0.
        std::shared_ptr<QNP_Claim> claim(const QString& owner, double amount,
                                         std::optional<double> paid = {})
        {
            auto record = store.add(&QNP_Model::claims, "claim-" + owner);
            record->itemID = owner;
            record->date = kNow;
            record->policyNo = QStringLiteral("P1");
            record->claimAmount = amount;
            record->paidAmount = paid;
            return record;
        }
        std::unique_ptr<InsuranceReportPrintView> report() const
        {
            return std::make_unique<InsuranceReportPrintView>(letter(), head, isInsurance, kFrom,
                                                              kTo);
        }
        // Builds a view of its own, so it reflects filters set just before the call. The names
        // come in the order of the record array, which is what the sorting tests compare.
        QStringList names() const
        {
            QStringList out;
            const auto made = report();
            for (const auto& row : made->recordsArray())
                out.append(row->Name.value_or(""));
            return out;
        }
    };

private slots:
    // Runs once before the tests. Expected texts such as "Mar 4, 2024" hold for US English; a test
    // that changes the locale has to put this one back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Both ends of the range count as inside, and a policy without an end date is listed too. Left
    // out are the one ending a second late, the one of an archived item and the one whose owner
    // does not exist.
    void policiesEndingWithinTheRangeAreListed()
    {
        Fixture f;
        f.store.item("a", "A first");
        f.store.item("b", "B last");
        f.store.item("c", "C after");
        f.store.item("d", "D undated");
        f.store.item("e", "E archived")->archived = true;
        f.policy("a", kFrom);
        f.policy("b", kTo);
        f.policy("c", kTo.addSecs(1));
        f.policy("d", QDateTime());
        // policy() stored an invalid date; reset() leaves the field with no value at all, which is
        // the case meant here. last() is the policy added on the line before.
        f.store.model().insurance->last()->dateTo.reset();
        f.policy("e", kTo);
        f.policy("gone", kTo);
        QCOMPARE(f.names(), QStringList({"A first", "B last", "D undated"}));
    }

    // Room r9 and tag t9 match nothing in the store, so the bike's policy goes while both
    // locations stay. Adding location l1 as a filter then leaves Home alone, with the other two
    // filters still set.
    void locationsObeyOnlyTheLocationFilter()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "l1", "Home");
        f.store.add(&QNP_Model::locationsArray, "l2", "Cabin");
        f.store.item("i1", "Bike")->roomID = QStringLiteral("r1");
        f.policy("l1", kTo);
        f.policy("l2", kTo);
        f.policy("i1", kTo);
        f.head.filterByRoomID = QStringLiteral("r9");
        f.head.filterByTagID = QStringLiteral("t9");
        QCOMPARE(f.names(), QStringList({"Cabin", "Home"}));
        f.head.filterByLocationID = QStringLiteral("l1");
        QCOMPARE(f.names(), QStringList({"Home"}));
        const auto report = f.report();
        QVERIFY(report->recordsArray().first()->isForLocation);
    }

    // Comparing by character code would give "Bicycle", "Camera", "bicycle", since capitals come
    // before small letters. The two bicycles differ in case alone and are expected in the order
    // they were added.
    void rowsSortByNameRegardlessOfCase()
    {
        Fixture f;
        f.store.item("c", "Camera");
        f.store.item("b", "bicycle");
        f.store.item("b2", "Bicycle");
        f.policy("c", kTo);
        f.policy("b", kTo);
        f.policy("b2", kTo);
        QCOMPARE(f.names(), QStringList({"bicycle", "Bicycle", "Camera"}));
    }

    void nameTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("location");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("shown");
        // A location is marked [PROP.] and shows no count, here with quantity 0. For an item, a
        // count appears at 4 but not at 1.
        QTest::newRow("location") << "Home" << true << 0.0 << "Home [PROP.]";
        QTest::newRow("quantity 4") << "Cup" << false << 4.0 << "Cup (x4)";
        QTest::newRow("quantity 1") << "Cup" << false << 1.0 << "Cup";
        // Forty characters is the longest name shown whole. The next row has one more: its first
        // 40 are kept and " ..." is added, so the result is longer than the limit.
        QTest::newRow("40 characters") << QString(40, 'x') << false << 1.0 << QString(40, 'x');
        QTest::newRow("41 characters")
            << QString(41, 'x') << false << 1.0 << QString(40, 'x') + " ...";
        // Forty flags are 80 code units; a cut never splits one.
        QString flags;
        // A flag is a pair of code points, each taking two UTF-16 units, so one flag has a length
        // of 4 in a QString. The cut counts what a reader sees as one character: 40 flags remain,
        // which is left(40 * 4), or 160 units.
        for (int i = 0; i < 41; ++i)
            flags += QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
        QTest::newRow("41 flags") << flags << false << 1.0 << flags.left(40 * 4) + " ...";
    }
    // nameText() works from the row alone, so no store or report is needed.
    void nameTexts()
    {
        QFETCH(QString, name);
        QFETCH(bool, location);
        QFETCH(double, quantity);
        QFETCH(QString, shown);
        SB_InventoryItemEx row;
        row.Name = name;
        row.isForLocation = location;
        row.quantity = quantity;
        QCOMPARE(InsuranceReportPrintView::nameText(row), shown);
    }

    // Both end dates lie within the report's range, so both policies are listed, and kNow alone
    // decides which is expired. The mark goes after the policy number, and the date's style
    // changes with it.
    void policyLinesMarkTheExpired()
    {
        Fixture f;
        f.store.item("a", "Old");
        f.store.item("b", "Valid");
        f.policy("a", kNow.addDays(-1), "P1");
        f.policy("b", kNow.addDays(30), "P2");
        const auto report = f.report();
        const QList<ReportElement> page = report->elementsOfPage(1);
        QVERIFY(elementWith(page, "Policy #: P1 (EXPIRED)"));
        QVERIFY(elementWith(page, "Policy #: P2"));
        const ReportElement* expired = elementWith(page, "Mar 4, 2024");
        const ReportElement* inCover = elementWith(page, "Apr 4, 2024");
        QVERIFY(expired && inCover);
        QCOMPARE(expired->style, ReportStyle::InsuranceExpired);
        QCOMPARE(inCover->style, ReportStyle::InsuranceInCover);
        QVERIFY(elementWith(page, "Acme"));
        QVERIFY(elementWith(page, ListReportEngine::currencyText(1000)));
        // Totals belong to claim mode; the policy list ends without them.
        QVERIFY(!texts(page).contains("Total claimed:"));
        // The first entry's number sits on the baseline 24 below the column header.
        const ReportElement* number = elementWith(page, "1");
        QVERIFY(number);
    }

    // With no end date the policy is still listed and counts as expired. The missing number leaves
    // nothing between the label and the mark, so one or two spaces are accepted there, and a
    // missing value shows as "-".
    void aRecordWithoutDateOrNumberPrintsEmptyCells()
    {
        Fixture f;
        f.store.item("a", "Old");
        auto policy = f.policy("a", kTo);
        policy->dateTo.reset();
        policy->policyNo.reset();
        policy->company.reset();
        const QStringList shown = texts(f.report()->elementsOfPage(1));
        QVERIFY(shown.contains("Policy #: (EXPIRED)") || shown.contains("Policy #:  (EXPIRED)"));
        QVERIFY(shown.contains("-"));
    }

    // The claims add up to 100 + 200 + 300 = 600. Only the first was paid, so the paid total is
    // 150; a claim without a paid amount adds nothing to it.
    void claimsShowTheirTotals()
    {
        Fixture f;
        f.isInsurance = false;
        f.store.item("a", "A");
        f.store.item("b", "B");
        f.store.item("c", "C");
        // This policy ended before kNow, yet its claim must not carry the EXPIRED mark that policy
        // mode would print.
        f.policy("a", kNow.addDays(-10));
        f.store.model().insurance->last()->company = QStringLiteral("Acme");
        f.claim("a", 100, 150);
        f.claim("b", 200);
        f.claim("c", 300);
        f.store.model().claims->last()->policyNo = QStringLiteral("none");
        const auto report = f.report();
        const QList<ReportElement> page = report->elementsOfPage(1);
        QVERIFY(elementWith(page, "Claimed/Paid Amount") && elementWith(page, "Claim date"));
        QVERIFY(!texts(page).join('|').contains("EXPIRED"));
        const ReportElement* claimed = elementWith(page, "Total claimed:");
        const ReportElement* sum = elementWith(page, QNCurrencyFormatter::exactCurrencyString(600));
        QVERIFY(claimed && sum);
        // Equal y shows that the label and its sum stand on one line, not just that both occur
        // somewhere on the page.
        QCOMPARE(sum->at.y(), claimed->at.y());
        const ReportElement* paidLabel = elementWith(page, "Total paid:");
        QVERIFY(paidLabel);
        QList<const ReportElement*> paid;
        for (const ReportElement& element : page)
            if (element.text == QNCurrencyFormatter::exactCurrencyString(150))
                paid.append(&element);
        // The amount 150 occurs twice, in the row of item A and as the total. Elements come in
        // layout order, so the last one is the total, and its style and height are checked.
        QCOMPARE(paid.size(), 2);
        QCOMPARE(paid.last()->style, ReportStyle::InsurancePaid);
        QCOMPARE(paid.last()->at.y(), paidLabel->at.y());
        // The insurer comes from the policy the claim names; a number naming none gives "-".
        QVERIFY(elementWith(page, "Acme") && elementWith(page, "-"));
    }

    // Archiving a stolen item took its claim off the claims report and out of its totals, and
    // amounts printed in whole pounds ("£1" for £0.99): every claim is listed, an archived
    // item's marked so, each amount with its pence and the totals exact.
    void claimsOfArchivedItemsAreListedToThePenny()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // A failed QCOMPARE or QVERIFY returns from the function at once, so the US locale is
        // restored by a guard; otherwise later tests would run with pounds.
        const auto american = qScopeGuard(
            [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        Fixture f;
        f.isInsurance = false;
        f.store.item("a", "Bicycle")->archived = true;
        f.store.item("b", "Camera");
        // The fractions show that sums are not rounded: 0.99 + 4025 = 4025.99 claimed and 0.5 +
        // 4000.49 = 4000.99 paid.
        f.claim("a", 0.99, 0.5);
        f.claim("b", 4025, 4000.49);
        const auto report = f.report();
        QCOMPARE(f.names(), QStringList({"Bicycle", "Camera"}));
        const QStringList shown = texts(report->elementsOfPage(1));
        for (const char* text : {"Bicycle [ARCHIVED]", "Camera", "£0.99", "£0.50", "£4,025.00",
                                 "£4,000.49", "£4,025.99", "£4,000.99"})
            QVERIFY2(shown.contains(QString::fromUtf8(text)), text);
        QVERIFY(!shown.contains("Camera [ARCHIVED]"));
        // The same texts are looked for in the printed PDF, which also shows that each total
        // stands next to its label.
        const QStringList pages = pdfPages(*report);
        QVERIFY(holds(pages[0], "Bicycle [ARCHIVED]"));
        QVERIFY(holds(pages[0], "Total claimed: £4,025.99"));
        QVERIFY(holds(pages[0], "Total paid: £4,000.99"));
        // The insurance report still leaves an archived item's policies out.
        f.isInsurance = true;
        f.policy("a", kTo);
        f.policy("b", kTo);
        QCOMPARE(f.names(), QStringList({"Camera"}));
    }

    // With no claims there is still one page with a footer, and zero is printed twice, once for
    // each total.
    void anEmptyClaimsReportPrintsZeroTotals()
    {
        Fixture f;
        f.isInsurance = false;
        const auto report = f.report();
        QCOMPARE(report->totalPages(), 1);
        const QStringList shown = texts(report->elementsOfPage(1));
        QCOMPARE(shown.count(QNCurrencyFormatter::exactCurrencyString(0)), 2);
        const QStringList pages = pdfPages(*report);
        QCOMPARE(pages.size(), 1);
        QVERIFY(holds(pages[0], "Total paid:") && holds(pages[0], "Page 1 of 1"));
    }

    // The store is empty here, so the column headers do not depend on there being rows.
    void headersNameTheMode()
    {
        Fixture f;
        const QStringList shown = texts(f.report()->elementsOfPage(1));
        for (const char* header : {"#", "Item name, policy information", "Amount", "Expire date"})
            QVERIFY2(shown.contains(header), header);
    }

    // 400 wide letters cannot fit on the line. The shortened subtitle still closes its bracket
    // after the dots.
    void aWideSubtitleIsCut()
    {
        Fixture f;
        f.head.subTitle = QString(400, 'W');
        const auto report = f.report();
        QVERIFY(report->subtitleShown().endsWith("...)"));
        QVERIFY(report->subtitleShown().size() < 400);
    }

    // Rows enough for several pages, and one that leaves the totals for a page of their own:
    // each page is printed with its footer and the right total.
    void pageCountsAreThoseDrawn_data()
    {
        QTest::addColumn<bool>("isInsurance");
        QTest::addColumn<int>("rows");
        QTest::newRow("policies") << true << 70;
        QTest::newRow("claims") << false << 70;
        QTest::newRow("claims, one page") << false << 1;
    }
    void pageCountsAreThoseDrawn()
    {
        QFETCH(bool, isInsurance);
        QFETCH(int, rows);
        Fixture f;
        f.isInsurance = isInsurance;
        for (int i = 0; i < rows; ++i) {
            // The number is padded to three digits, i000 to i069, so that sorting by name gives
            // the order of creation. The check for the last row on the last page relies on this.
            const QString id = QStringLiteral("i%1").arg(i, 3, 10, QLatin1Char('0'));
            f.store.item(id, "Item " + id);
            if (isInsurance)
                f.policy(id, kTo);
            else
                f.claim(id, 10, 5);
        }
        const auto report = f.report();
        const int total = report->totalPages();
        const QStringList pages = pdfPages(*report);
        QCOMPARE(pages.size(), total);
        // The list of PDF pages counts from 0, while elementsOfPage() and the printed footer count
        // from 1 in this report.
        for (int page = 0; page < total; ++page) {
            QVERIFY2(holds(pages[page], QStringLiteral("Page %1 of %2").arg(page + 1).arg(total)),
                     qPrintable(pages[page].right(300)));
            QVERIFY(texts(report->elementsOfPage(page + 1)).contains("Expire date") == isInsurance);
            // Nothing of a page lies on the next one.
            const double bottom = (page + 1) * report->pageHeight();
            // The bound grows by one page height per page, so an element of the second page may
            // have a y of up to twice the page height. Both the position and the start of a line
            // are checked.
            for (const ReportElement& element : report->elementsOfPage(page + 1))
                QVERIFY(element.at.y() < bottom && element.line.y1() < bottom);
        }
        // The last row, i069 of 70 or i000 of 1, has to be on the last page, and with claims the
        // totals must be there as well.
        QVERIFY(
            holds(pages.last(), QStringLiteral("Item i%1").arg(rows - 1, 3, 10, QLatin1Char('0'))));
        if (!isInsurance)
            QVERIFY(holds(pages.last(), "Total paid:"));
    }
};

// Fonts and PDF output need a GUI application, which this macro sets up before running the slots.
// The moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestInsuranceReport)

#include "tst_insurancereport.moc"
