// Every report read as the household's locale writes: each one rendered under de_DE, en_GB and
// en_US over one awkward inventory and read back with pdftotext. The German and British ones
// keep no English prompt and no American date; losses print in the locale's own negative form,
// an absent number prints nothing.
#include "ReportFixture.h"
#include "ReportTestPages.h"

#include "support/PdfText.h"
#include "support/ui/GermanTranslation.h"

#include "reports/core/ComprehensiveReportPrintView.h"
#include "reports/core/EstateListReport.h"
#include "reports/core/EstateReport.h"
#include "reports/core/InsuranceReportPrintView.h"
#include "reports/core/ListReport.h"
#include "reports/core/LoanReport.h"
#include "reports/core/PackingReport.h"
#include "reports/core/ReportDates.h"
#include "reports/core/SummaryReportPrintView.h"
#include "reports/core/WarrantyReportPrintView.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/SB_InventoryItem.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

// A fixed moment instead of the real clock. The fixture's policy, claim and loan dates and the
// insurance reports' range are counted from it, so the outcome does not depend on the day of the
// run.
const QDateTime kNow(QDate(2026, 12, 17), QTime(9, 0), Qt::LocalTime);

// The policy and claim tables' headers print whole, not cut to their columns.
const QList<QPair<QString, const char*>> kTableHeaders = {
    {"policies", "Item name, policy information"},
    {"policies", "Amount"},
    {"policies", "Expire date"},
    {"claims", "Item name, policy information"},
    {"claims", "Claimed/Paid Amount"},
    {"claims", "Claim date"}};

// The English of every prompt, label and caption the reports print.
const QStringList kEnglish = {"Warranty issuer",
                              "Warranty contract",
                              "Warranty term",
                              "month(s)",
                              "Property address",
                              "Lot area",
                              "Floor area",
                              "Property manager",
                              "Zillow URL",
                              "Description:",
                              "Location:",
                              "Collection:",
                              "Quantity:",
                              "Serial number",
                              "Year made",
                              "Condition:",
                              "Purchase date",
                              "Purchased from",
                              "Purchase price",
                              "Current value",
                              "Additional notes",
                              "Tags:",
                              "Heir:",
                              "Applied filters",
                              "Page 1 of",
                              "Total purchase value",
                              "Address:",
                              "Phone:",
                              "Email:",
                              "Item list:",
                              "Heir signature",
                              "Total:",
                              "Policy #",
                              "Expire date",
                              "Claim date",
                              "Total claimed",
                              "Total paid",
                              "Loaned To",
                              "Loan/Return Date",
                              "Item name",
                              "Total value",
                              "TOTAL VALUE",
                              "item(s)",
                              "Stowbook Report"};

// A date written month first, "March 05, 1999" or "Jun 20, 2026".
const QRegularExpression kMonthFirst(QStringLiteral("\\b\\p{L}{3,}\\.? \\d{1,2}, \\d{4}\\b"));

// Blanks of any kind as one: pdftotext writes a no-break space as it likes.
QString spaced(QString text)
{
    // Turns U+00A0 and the narrow U+202F into plain blanks. Comparisons apply it to both the PDF's
    // text and the expected text, since either may contain them.
    return text.replace(QChar::Nbsp, QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
}

using Make = std::function<std::unique_ptr<ReportPrintView>(const ReportHead&)>;

} // namespace

// The main test sets the default locale, installs the German translation if needed, builds the
// Fixture and only then runs each builder from reports() through textOf(). That order matters,
// because titles, prompts, dates and amounts take their form from the locale and translator in
// force when they are made. The default locale is state of the whole process, so cleanup() puts it
// back after every test.
class TestReportLanguage : public QObject {
    Q_OBJECT

    struct Fixture : ReportFixture {
        // The base class is set up first with the fixed time and the inventory's name; the body
        // then fills one item and the records that refer to it.
        Fixture() : ReportFixture(kNow, QStringLiteral("Inventar"))
        {
            // Translated at this moment, so a Fixture made before the German translator is
            // installed would keep "Stowbook Report", one of the texts the German run forbids.
            head.mainTitle =
                QCoreApplication::translate("ReportsViewController", "Stowbook Report");
            // The pointer to member chooses which of the model's lists receives the new record.
            store.add(&QNP_Model::locationsArray, "L1", "Haus");
            auto heir = store.add(&QNP_Model::contacts, "C1", "Erika");
            heir->address = QStringLiteral("Hauptstr. 1\n12345 Dorf");
            heir->phone = QStringLiteral("0301234");
            auto item = store.item("I1", "Sofa");
            // Records are tied together by ID alone: L1 and C1 are the location and contact added
            // above, and the policy, claim, loan and packing list point back to I1 in the same
            // way.
            item->locationID = QStringLiteral("L1");
            item->heirID = QStringLiteral("C1");
            // The date and the price below are repeated in reportsReadAsTheirLocaleWrites(), which
            // looks for 5 March 1999 and -26 in the comprehensive report. Change them in both
            // places.
            item->purchaseTS = QDateTime(QDate(1999, 3, 5), QTime(12, 0));
            item->purchasePrice = -26;
            item->quantity = 1;
            item->warrantyIssuer = QStringLiteral("Hersteller");
            item->warrantyContract = QStringLiteral("V-1");
            item->warrantyTerm = 24;
            item->propertyAddress = QStringLiteral("Hauptstr. 1");
            item->lotArea = QStringLiteral("500");
            item->floorArea = QStringLiteral("120");
            item->managerInfo = QStringLiteral("Frau Kurz");
            item->notes = QStringLiteral("Kratzer");
            item->desc = QStringLiteral("Blau");
            auto policy = store.add(&QNP_Model::insurance, "P1");
            policy->itemID = QStringLiteral("I1");
            policy->policyNo = QStringLiteral("77");
            policy->company = QStringLiteral("Versicherer");
            // 16 January 2027, well inside the 180 days either side of kNow that the policy report
            // covers.
            policy->dateTo = kNow.addDays(30);
            // A negative limit brings a loss into the policy data as well, next to the negative
            // purchase price.
            policy->policyLimit = -500;
            auto claim = store.add(&QNP_Model::claims, "K1");
            claim->itemID = QStringLiteral("I1");
            claim->policyNo = QStringLiteral("77");
            // 7 December 2026, inside the range of the claim report.
            claim->date = kNow.addDays(-10);
            claim->claimAmount = 100;
            claim->paidAmount = 50;
            auto loan = store.add(&QNP_Model::loans, "O1");
            loan->itemID = QStringLiteral("I1");
            // The contact who is the item's heir is also its borrower, so one record serves the
            // estate and the loan reports.
            loan->loanedToID = QStringLiteral("C1");
            loan->loanDate = kNow.addDays(-40);
            loan->returnDate = kNow.addDays(-5);
            // The flag is stored apart from the date, so both are filled in for a returned loan.
            loan->returnDateSet = true;
            auto list = store.add(&QNP_Model::packing, "G1", "Umzug");
            // The list stores its items as encoded IDs. The packing report finds this list by its
            // own ID, G1, set in reports().
            list->itemList = makeIdList({QStringLiteral("I1")});
        }
    };

    // Gives a name and a builder for each report rather than finished views, so nothing is laid
    // out until the caller passes a head. The lambdas capture the options by value and stay valid
    // after this function returns. The names are also keys: kTableHeaders uses "policies" and
    // "claims", and the main test singles out "comprehensive".
    static QList<QPair<QString, Make>> reports()
    {
        const QPageLayout paper = ReportTestPages::a4();
        // This range must take in the policy's end at +30 days and the claim at -10 days, or their
        // tables would have no row from the fixture.
        const QDateTime from = kNow.addDays(-180), to = kNow.addDays(180);
        ListReportOptions list;
        list.includeValue = list.includeTotalValue = list.showColumnNames = true;
        WarrantyReportOptions warranty;
        warranty.columns.includeValue = warranty.columns.includeLocation = true;
        LoanReport::Options loans;
        PackingReport::Options packing;
        // Must match the ID of the packing list added in the Fixture.
        packing.filterByPackingID = QStringLiteral("G1");
        packing.includeValue = true;
        EstateListReport::Options estateList;
        estateList.includeAll = true;
        EstateReport::Options heirsAndItems;
        EstateReport::Options heirs;
        // The same report class is read twice, once with the item list, as the options start out,
        // and once with the heirs alone.
        heirs.addInventoryItemList = false;
        ComprehensiveReportPrintView::Options comprehensive;
        comprehensive.includeTotals = true;
        const DetailedReportFrame::Choices choices;
        // clang-format off
        return {
            {"item list", [=](const ReportHead& h) { return std::make_unique<ListReport>(paper, h, list); }},
            {"comprehensive", [=](const ReportHead& h) { return std::make_unique<ComprehensiveReportPrintView>(paper, h, comprehensive, choices); }},
            {"warranty", [=](const ReportHead& h) { return std::make_unique<WarrantyReportPrintView>(paper, h, warranty); }},
            {"summary", [=](const ReportHead& h) { return std::make_unique<SummaryReportPrintView>(paper, h, choices); }},
            {"estate list", [=](const ReportHead& h) { return std::make_unique<EstateListReport>(paper, h, estateList); }},
            {"heirs and items", [=](const ReportHead& h) { return std::make_unique<EstateReport>(paper, h, heirsAndItems); }},
            {"heirs", [=](const ReportHead& h) { return std::make_unique<EstateReport>(paper, h, heirs); }},
            {"policies", [=](const ReportHead& h) { return std::make_unique<InsuranceReportPrintView>(paper, h, true, from, to); }},
            {"claims", [=](const ReportHead& h) { return std::make_unique<InsuranceReportPrintView>(paper, h, false, from, to); }},
            {"loans", [=](const ReportHead& h) { return std::make_unique<LoanReport>(paper, h, loans); }},
            {"packing list", [=](const ReportHead& h) { return std::make_unique<PackingReport>(paper, h, packing); }},
        };
        // clang-format on
    }

    static QString textOf(const Make& make, const ReportHead& head)
    {
        // The view is held here until its PDF has been produced and read, and is freed on return.
        const std::unique_ptr<ReportPrintView> view = make(head);
        return PdfText::read(ReportTestPages::pdfOf(*view));
    }

private slots:
    // QTest calls this after every test function and every data row, also when a check has failed
    // and left the test early, so a German default cannot leak into the next one.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void reportsReadAsTheirLocaleWrites_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("de_DE") << "de_DE";
        QTest::newRow("en_GB") << "en_GB";
        QTest::newRow("en_US") << "en_US";
    }
    void reportsReadAsTheirLocaleWrites()
    {
        QFETCH(QString, locale);
        // Comes before everything else, since the expected loss, the expected date and the Fixture
        // all depend on the default locale.
        QLocale::setDefault(QLocale(locale));
        // The locale's own form of a loss: "-26 €" in German, not the screens' "(€26)".
        const QString loss = QLocale().toCurrencyString(-26.0, QLocale().currencySymbol(), 0);
        // Checks the expectation itself: if the German form did not start with a minus, the later
        // search would prove nothing about it. For other locales the first half is true and the
        // check passes.
        QVERIFY(locale != "de_DE" || loss.startsWith(QLatin1Char('-')));
        // Declared outside the if so that the translation stays installed until the test ends. It
        // also precedes the Fixture, which therefore is destroyed first.
        std::unique_ptr<GermanTranslation> german;
        if (locale == "de_DE") {
            german = std::make_unique<GermanTranslation>();
            QVERIFY(german->installed());
        }
        // Created only now, because its main title is translated in the constructor.
        Fixture f;
        // Formatted under the same locale as the reports, so one expectation serves all three
        // rows.
        const QString purchase = ReportDates::longDate(QDate(1999, 3, 5));
        for (const auto& [name, make] : reports()) {
            const QString text = textOf(make, f.head);
            QVERIFY2(!text.isEmpty(), qPrintable(name));
            // The pointer doubles as the flag for the German run; for en_GB and en_US it is null
            // and English prompts are allowed.
            if (german)
                for (const QString& english : kEnglish)
                    QVERIFY2(!text.contains(english), qPrintable(name + ": " + english));
            // Month first is the proper form for en_US, as in "March 5, 1999", so only the other
            // two are searched. "5. März 1999" does not match, because the pattern wants a day and
            // a comma between month and year.
            if (locale != "en_US") {
                const QRegularExpressionMatch date = kMonthFirst.match(text);
                QVERIFY2(!date.hasMatch(), qPrintable(name + ": " + date.captured() + "\n" + text));
            }
            // Headers belong to a report by name, so reports other than the policies and claims
            // pass through without a check. tr() looks the header up in the report's own context,
            // which makes the German run expect the German wording.
            for (const auto& [report, header] : kTableHeaders)
                if (report == name)
                    QVERIFY2(spaced(text).contains(spaced(InsuranceReportPrintView::tr(header))),
                             qPrintable(name + ": " + header + "\n" + text));
            // The one report checked for the exact date and amount of the fixture's item. The date
            // is compared as it stands, the loss with its blanks evened out, since a no-break
            // space may part number and symbol.
            if (name == "comprehensive") {
                QVERIFY2(text.contains(purchase), qPrintable(text));
                QVERIFY2(spaced(text).contains(spaced(loss)), qPrintable(text));
            }
        }
    }

    void datesTakeTheLocalesOwnForms_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("longDate");
        QTest::addColumn<QString>("mediumDate");
        // Long and medium agree in German for March, while the two English locales shorten the
        // month to "Mar".
        QTest::newRow("de_DE") << "de_DE"
                               << "5. März 1999"
                               << "5. März 1999";
        // Same words as en_US but day first and without a comma, which tells a British date from
        // an American one.
        QTest::newRow("en_GB") << "en_GB"
                               << "5 March 1999"
                               << "5 Mar 1999";
        QTest::newRow("en_US") << "en_US"
                               << "March 5, 1999"
                               << "Mar 5, 1999";
    }
    void datesTakeTheLocalesOwnForms()
    {
        QFETCH(QString, locale);
        QFETCH(QString, longDate);
        QFETCH(QString, mediumDate);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(ReportDates::longDate(QDate(1999, 3, 5)), longDate);
        QCOMPARE(ReportDates::mediumDate(QDate(1999, 3, 5)), mediumDate);
        // An invalid date gives an empty text, so a missing date leaves its place blank.
        QCOMPARE(ReportDates::longDate(QDate()), QString());
    }

    // A year or quantity never entered prints as nothing, not as 0.
    void anAbsentNumberPrintsNothing()
    {
        Fixture f;
        auto item = f.store.model().assetscat->first();
        // Has to happen before the view is built from the store. The year needs no reset, as the
        // Fixture does not set one.
        item->quantity.reset();
        // Earlier tests have been cleaned up to en_US and no translator is installed here, so the
        // prompts can be compared in English.
        const ComprehensiveReportPrintView view(ReportTestPages::a4(), f.head, {}, {});
        for (const PDFReportLineInfo& line : view.lineArray(0)) {
            if (line.column1Prompt == "Year made: " || line.column1Prompt == "Quantity: ")
                QCOMPARE(line.column1Value.value_or("?"), QString());
        }
    }
};

// Unlike the other two test programs, this one starts a full GUI application, since it lays out
// and renders whole print views.
QTEST_MAIN(TestReportLanguage)
#include "tst_reportlanguage.moc"
