/*
 * Builds inventories with overlong names, lays them out with the report classes and checks that
 * texts are cut to fit their boxes without losing what must stay readable. The broad test takes a
 * report view from LongTexts, paints each page into a TextRecorder and hands the recorded runs to
 * faultOf, which looks for text off the page or drawn over other text. The narrower tests fill a
 * small store of their own and inspect laid-out elements, fitted strings or words read back from a
 * PDF. Every test that lays out a report first sets up a TempInventory, a StoreFixture and a
 * FakeClock, in that order, and fills the store before building the report.
 */
#include "ReportTestPages.h"
#include "TextRecorder.h"
#include "support/FakeClock.h"
#include "support/PdfText.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/ComprehensiveReportPrintView.h"
#include "reports/core/EstateListReport.h"
#include "reports/core/EstateReport.h"
#include "reports/core/GenericListReport.h"
#include "reports/core/InsuranceReportPrintView.h"
#include "reports/core/ListReport.h"
#include "reports/core/ListReportWalk.h"
#include "reports/core/LoanReport.h"
#include "reports/core/PackingReport.h"
#include "reports/core/PhotoReport.h"
#include "reports/core/ReportFonts.h"
#include "reports/core/ReportStyles.h"
#include "reports/core/SummaryReportPrintView.h"
#include "reports/core/TableReportEngine.h"
#include "reports/core/WarrantyReportPrintView.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "util/GraphemeCut.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using namespace ReportTestPages;

namespace {

// The fixed present of all tests; the dates in the fixture are offsets from it. The loans start
// three days earlier, on 9 March 2026, which is why the loan rows can expect the word "March".
const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 30));

// Texts far longer than any box of the reports: words that wrap, and one word that cannot.
QString words(const QString& first)
{
    return first + QStringLiteral(" of the old farmhouse by the river, left to us by great-aunt "
                                  "Margarethe with all its cupboards, chests and boxes");
}
// Without a space there is nowhere to break the line, so such a text has to be cut inside the
// word. The distinctive part comes first and survives the cut: a serial number still shows as
// "SNWW".
QString oneWord(const QString& first)
{
    return first + QString(90, u'W');
}

// Any name other than "A4" gives Letter, so a misspelt paper name would not be noticed.
QPageLayout paperNamed(const QString& name)
{
    return name == u"A4" ? a4() : letter();
}

// One value for each report set-up under test. Several pairs share a report class and differ only
// in the options that LongTexts::report() sets, because other columns mean other widths to keep.
enum class Kind {
    ItemList,
    ItemListCustomText,
    EstateList,
    Loan,
    PackingGrouped,
    PackingUngrouped,
    Warranty,
    WarrantyNameOnly,
    GenericList,
    Summary,
    Insurance,
    Claims,
    Estate,
    EstateHeirsOnly,
    Comprehensive,
    ComprehensiveTwoPerPage,
    Photo,
};

} // namespace

// The macro specialises a Qt template and has to stand at global scope, hence the break in the
// unnamed namespace. Without it Kind could not be a test data column.
Q_DECLARE_METATYPE(Kind)

namespace {

// An inventory whose every name is too long: two locations, rooms, contacts and four items,
// each item lent, inherited, packed and under warranty.
struct LongTexts {
    // Members are constructed in this order and destroyed in reverse, so the inventory exists
    // before the store is filled and outlives it. The tests with their own set-up declare the same
    // three objects in the same order.
    TempInventory home;
    StoreFixture store;
    FakeClock clock{kNow};
    ReportHead head;

    LongTexts()
    {
        store.model().customC = words("Insured by");
        store.model().weightUnit = QStringLiteral("kg");
        // Locations, rooms and contacts each get one name that can wrap and one that cannot, so
        // both ways of being too long occur in headings and in cells.
        store.add(&QNP_Model::locationsArray, "L1", words("Farmhouse"));
        store.add(&QNP_Model::locationsArray, "L2", oneWord("Barn"));
        store.add(&QNP_Model::rooms, "R1", words("Kitchen"));
        store.add(&QNP_Model::rooms, "R2", oneWord("Cellar"));
        store.add(&QNP_Model::contacts, "C1", words("Maximiliane"));
        store.add(&QNP_Model::contacts, "C2", oneWord("Bartholomew"));
        auto list = store.add(&QNP_Model::packing, "P", words("Trip"));
        // item() appends to this list through the pointer, so it has to exist before the first
        // item is made.
        list->itemList = makeIdList();
        // Each location holds two items, one in each room, and each contact has two items in
        // different locations. From this follow the counts the summary row expects: "- 2 item(s)"
        // for a location and "- (1)" for a room within it.
        item("I1", words("Grandmother's"), "L1", "R1", "C1", list);
        item("I2", oneWord("Clock"), "L1", "R2", "C2", list);
        item("I3", words("Sideboard"), "L2", "R1", "C2", list);
        item("I4", oneWord("Mirror"), "L2", "R2", "C1", list);
        store.model().customA = oneWord("Appraised");
        store.model().customD = words("Appraiser");
        head.mainTitle = words("Stowbook");
        head.subTitle = words("Report");
        head.customTitle = words("Prepared");
        head.titleColor = Qt::black;
        head.subTitleColor = Qt::gray;
        // Only the names of the filters are set here, not an id with them. They lengthen the head
        // of the report, while the tests still expect the items to be listed.
        head.filterByLocationName = words("Location");
        head.filterByRoomName = oneWord("Room");
        head.filterByCollectionName = words("Collection");
        head.filterByTagName = oneWord("Tag");
    }
    // Makes an item together with its picture, loan, policy and claim, whose ids derive from the
    // item's: "I1" gives "DI1", "LoanI1", "PolicyI1" and "ClaimI1". The contact serves both as
    // heir and as borrower, so the estate and loan reports show the same long names.
    void item(const QString& id, const QString& name, const QString& location, const QString& room,
              const QString& contact, const std::shared_ptr<QNP_PackingList>& list)
    {
        auto made = store.item(id, name);
        made->locationID = location;
        made->roomID = room;
        made->heirID = contact;
        made->serialNumber = oneWord("SN");
        made->customC = words("Policy");
        // The quantity, price and weight are this large to make the number columns and their
        // totals as tight as the text columns.
        made->quantity = 123456789;
        made->purchasePrice = 123456789012.0;
        made->weight = 123456789.5;
        made->warrantyTerm = 24;
        made->purchaseTS = kNow.addDays(-10);
        made->warrantyIssuer = words("Issuer");
        made->warrantyContract = oneWord("Contract");
        made->desc = oneWord("Carved");
        // The copies join without a space, so the text wraps over many lines and also holds the
        // run-together word "boxesRestored".
        made->notes = words("Restored").repeated(4);
        made->customD = oneWord("Expert");
        picture(id, words("Photo"));
        list->itemList->append(id);
        auto loan = store.add(&QNP_Model::loans, "Loan" + id);
        loan->itemID = id;
        loan->loanedToID = contact;
        loan->loanDate = kNow.addDays(-3);
        loan->returnDate = kNow.addDays(30);
        loan->returnDateSet = true;
        auto policy = store.add(&QNP_Model::insurance, "Policy" + id);
        policy->itemID = id;
        // The policy ends on 20 June 2026 and the claim below is dated 11 March 2026. Both lie
        // within the year before and after kNow that report() passes to the insurance view.
        policy->dateTo = kNow.addDays(100);
        policy->policyNo = oneWord("No");
        policy->company = words("Mutual");
        policy->policyLimit = 123456789012.0;
        auto claim = store.add(&QNP_Model::claims, "Claim" + id);
        claim->itemID = id;
        claim->date = kNow.addDays(-1);
        claim->policyNo = policy->policyNo;
        claim->claimAmount = claim->paidAmount = 123456789012.0;
    }
    // Writes a small PNG named after the item and adds a document that refers to it. The long name
    // goes on the document, which is where the photo report's expected "Photo" comes from.
    void picture(const QString& itemID, const QString& name)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        image.fill(Qt::red);
        QByteArray bytes;
        // The buffer writes straight into bytes, so the encoded image is complete there once
        // save() returns.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        StoreFixture::writeFile(itemID + ".png", bytes);
        store.document("D" + itemID, itemID, itemID + ".png")->name = name;
    }

    // Creates the view for a kind over the records of this fixture. Callers use the result without
    // a null check, so a new Kind needs a case here as well as a row in the test data. The switch
    // has no default, which lets compilers warn about a forgotten value.
    std::unique_ptr<ReportPrintView> report(Kind kind, const QPageLayout& layout) const
    {
        switch (kind) {
        case Kind::ItemList:
        case Kind::ItemListCustomText: {
            ListReportOptions options;
            options.includeTotalValue = options.includeQuantities = true;
            options.showColumnNames = true;
            options.includeSN = kind == Kind::ItemList;
            options.includeCustom = kind == Kind::ItemListCustomText;
            // Goes with the item field customC: the custom text row expects "Policy", which is the
            // start of that field's value.
            options.customValueID = 2;
            return std::make_unique<ListReport>(layout, head, options);
        }
        case Kind::EstateList: {
            EstateListReport::Options options;
            options.includeTotalValue = true;
            return std::make_unique<EstateListReport>(layout, head, options);
        }
        case Kind::Loan:
            return std::make_unique<LoanReport>(layout, head, LoanReport::Options{});
        case Kind::PackingGrouped:
        case Kind::PackingUngrouped: {
            PackingReport::Options options;
            // Has to match the id under which the constructor adds the packing list.
            options.filterByPackingID = QStringLiteral("P");
            // The two packing kinds split the options between them: grouped shows two boxes and
            // the weight, so its row expects "kg", and ungrouped shows the value, so its row
            // expects "TOTAL".
            options.groupByLocation = kind == Kind::PackingGrouped;
            options.showTwoBoxes = kind == Kind::PackingGrouped;
            options.includeWeight = kind == Kind::PackingGrouped;
            options.includeValue = kind == Kind::PackingUngrouped;
            return std::make_unique<PackingReport>(layout, head, options);
        }
        case Kind::Warranty:
        // The name-only kind leaves the columns at their defaults, while the other switches all
        // four on.
        case Kind::WarrantyNameOnly: {
            WarrantyReportOptions options;
            if (kind == Kind::Warranty)
                options.columns = {true, true, true, true};
            return std::make_unique<WarrantyReportPrintView>(layout, head, options);
        }
        case Kind::GenericList: {
            GenericListReportOptions options;
            options.columns = {true, true, true, true};
            return std::make_unique<GenericListReport>(layout, head, options);
        }
        case Kind::Summary:
            return std::make_unique<SummaryReportPrintView>(layout, head,
                                                            DetailedReportFrame::Choices{});
        case Kind::Insurance:
        case Kind::Claims:
            return std::make_unique<InsuranceReportPrintView>(layout, head, kind == Kind::Insurance,
                                                              kNow.addYears(-1), kNow.addYears(1));
        case Kind::Estate:
        case Kind::EstateHeirsOnly: {
            EstateReport::Options options;
            options.addInventoryItemList = kind == Kind::Estate;
            options.showItemPhoto = true;
            return std::make_unique<EstateReport>(layout, head, options);
        }
        case Kind::Comprehensive:
        case Kind::ComprehensiveTwoPerPage: {
            ComprehensiveReportPrintView::Options options;
            options.includeTotals = true;
            options.includeImage = kind == Kind::Comprehensive;
            options.twoPerPage = kind == Kind::ComprehensiveTwoPerPage;
            return std::make_unique<ComprehensiveReportPrintView>(layout, head, options,
                                                                  DetailedReportFrame::Choices{});
        }
        case Kind::Photo: {
            PhotoReport::Options options;
            options.displayPhotoName = options.displayQuantity = true;
            return std::make_unique<PhotoReport>(layout, head, DetailedReportFrame::Choices{},
                                                 options);
        }
        }
        // Reached only with a value that is none of the enumerators.
        return {};
    }
};

// The runs of text a page really draws.
QList<TextRecorder::Run> drawnRuns(ReportPrintView& view, int page)
{
    TextRecorder recorder(view.pageSize());
    QPainter painter(&recorder);
    view.drawPage(painter, page);
    // The painter is ended by hand because the return value is computed before its destructor
    // would run; painting is thus finished when the runs are read.
    painter.end();
    return recorder.runs();
}

QString describe(const TextRecorder::Run& run)
{
    const QRectF r = run.rect;
    return QStringLiteral("\"%1\" x %2..%3 y %4..%5")
        .arg(run.text)
        .arg(r.left(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

// What is wrong with a page's texts: a run past the side margins or off the paper, or two runs
// drawn over each other on one line. Runs of lines set closer than the font's height (a serial
// number under the location) share a strip of their ascent and descent, which is no collision.
// Empty when nothing is wrong.
QString faultOf(const QList<TextRecorder::Run>& runs, const QPageLayout& layout)
{
    constexpr double slack = 0.5; // rounding of the glyph positions
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    // Pages are drawn with the origin at the corner of the printable area, so the paper is moved
    // to match. With margins of 18 points on Letter, the paper would start at (-18, -18) and the
    // printable width would be 576.
    const QRectF paper = layout.fullRect(QPageLayout::Point).translated(-printable.topLeft());
    // Width comes from the printable area but height from the whole paper: text may stand in the
    // top and bottom margins, not in the side margins. With the same 18 point margins that allows
    // x from 0 to 576 and y from -18 to 774, plus the slack.
    const QRectF area = QRectF(0, paper.top(), printable.width(), paper.height())
                            .adjusted(-slack, -slack, slack, slack);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const QRectF& one = runs[i].rect;
        if (!area.contains(one))
            return QStringLiteral("off the page: ") + describe(runs[i]);
        // Starting after i compares each pair once and never a run with itself.
        for (qsizetype j = i + 1; j < runs.size(); ++j) {
            const QRectF& other = runs[j].rect;
            const QRectF both = one.intersected(other);
            // Both conditions must hold. Two runs 14 points high may share up to 7 points of
            // height; sharing 10 is a collision, but only if they also overlap sideways by more
            // than the slack.
            if (both.width() > slack && both.height() > std::min(one.height(), other.height()) / 2)
                return QStringLiteral("over each other: %1 and %2")
                    .arg(describe(runs[i]), describe(runs[j]));
        }
    }
    return {};
}

// The element whose text starts with the start given, on any page.
ReportElement elementStarting(const ListReportEngine& report, const QString& start)
{
    for (int page = 0; page < report.totalPages(); ++page)
        for (const ReportElement& element : report.elementsOfPage(page))
            if (element.text.startsWith(start))
                return element;
    // A default element has an empty text, so the callers' checks on the text fail when nothing
    // was found.
    return {};
}

// Measures the text in the font of the element's own style, so that the result can be compared
// with the width of its box.
double widthOf(const ReportElement& element)
{
    return ReportFonts::metrics(ReportStyles::font(element.style)).horizontalAdvance(element.text);
}

} // namespace

class TestReportBoxes : public QObject {
    Q_OBJECT

private slots:
    void textsStayInTheirColumnsAndOnThePaper_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("paper");
        // Texts of the report that must show, cut or whole.
        QTest::addColumn<QStringList>("shown");
        // Only beginnings of texts are expected, since a cut takes the end away.
        const QStringList rows{"Grandmother's", "Sideboard"};
        const struct {
            const char* name;
            Kind kind;
            QStringList shown;
        } kinds[] = {
            {"item list", Kind::ItemList, rows + QStringList{"Farmhouse", "Kitchen", "SNWW"}},
            {"item list, custom text", Kind::ItemListCustomText, rows + QStringList{"Policy"}},
            {"estate list", Kind::EstateList, rows + QStringList{"Maximiliane", "Bartholomew"}},
            {"loan", Kind::Loan, rows + QStringList{"Maximiliane", "Bartholomew", "March"}},
            {"packing, grouped", Kind::PackingGrouped, rows + QStringList{"Farmhouse", "kg"}},
            {"packing, ungrouped", Kind::PackingUngrouped, rows + QStringList{"TOTAL"}},
            {"warranty", Kind::Warranty, rows + QStringList{"Kitchen", "SNWW", "Issuer"}},
            {"warranty, name only", Kind::WarrantyNameOnly, rows + QStringList{"Issuer"}},
            {"generic list", Kind::GenericList, rows + QStringList{"Cellar", "SNWW"}},
            {"summary", Kind::Summary, {"Farmhouse", "Barn", "Kitchen", "- 2 item(s)", "- (1)"}},
            {"insurance", Kind::Insurance, rows + QStringList{"Mutual", "NoWW", "Location"}},
            {"claims", Kind::Claims, rows + QStringList{"Mutual", "Total paid:"}},
            {"estate", Kind::Estate, rows + QStringList{"Maximiliane", "Bartholomew"}},
            {"estate, heirs only", Kind::EstateHeirsOnly, {"Maximiliane", "Bartholomew"}},
            {"comprehensive", Kind::Comprehensive,
             rows + QStringList{"Carved", "Restored", "Appraiser", "ExpertWW", "SNWW"}},
            {"comprehensive, two per page", Kind::ComprehensiveTwoPerPage,
             rows + QStringList{"Carved", "Farmhouse", "Cellar"}},
            {"photo", Kind::Photo, {"Farmhouse", "Barn", "Kitchen", "Photo", "quantity"}},
        };
        // Each kind runs on both papers, 34 rows in all, because the narrower A4 page and the
        // shorter Letter page put different limits on the layout.
        for (const auto& k : kinds)
            for (const QString paper : {"A4", "Letter"})
                QTest::addRow("%s, %s", k.name, qPrintable(paper)) << k.kind << paper << k.shown;
    }
    void textsStayInTheirColumnsAndOnThePaper()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, paper);
        QFETCH(QStringList, shown);
        // Declared before the report, so the records outlive the view that was built from them.
        const LongTexts f;
        const std::unique_ptr<ReportPrintView> report = f.report(kind, paperNamed(paper));
        QStringList drawn;
        for (int page = 0; page < report->totalPages(); ++page) {
            // Pages are counted from 0 here, and the failure message adds one. The first fault
            // ends the test for this row.
            const QList<TextRecorder::Run> runs = drawnRuns(*report, page);
            const QString fault = faultOf(runs, report->pageLayout());
            if (!fault.isEmpty())
                QFAIL(qPrintable(QStringLiteral("page %1: %2").arg(page + 1).arg(fault)));
            for (const TextRecorder::Run& run : runs)
                drawn.append(run.text);
        }
        // The texts are there, only cut.
        const QString all = drawn.join(u'|');
        for (const QString& text : shown)
            QVERIFY2(all.contains(text), qPrintable(text));
        // At least one ellipsis must appear, otherwise the long texts did not put any box to the
        // test.
        QVERIFY(all.contains(u'…'));
    }

    // A report that a tag no item has left empty names the tag on its first page and says
    // that no item has it, in the PDF as another program reads it.
    void anEmptyReportSaysWhichFilterLeftNothing_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("item list") << Kind::ItemList;
        QTest::newRow("estate list") << Kind::EstateList;
        QTest::newRow("loan") << Kind::Loan;
        QTest::newRow("packing") << Kind::PackingGrouped;
        QTest::newRow("warranty") << Kind::Warranty;
        QTest::newRow("insurance") << Kind::Insurance;
        QTest::newRow("claims") << Kind::Claims;
        QTest::newRow("comprehensive") << Kind::Comprehensive;
        QTest::newRow("photo") << Kind::Photo;
    }
    void anEmptyReportSaysWhichFilterLeftNothing()
    {
        QFETCH(Kind, kind);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not available");
        LongTexts f;
        // With the other filters gone, the tag is the only one left to be named in the message.
        f.head.filterByLocationName = f.head.filterByRoomName = f.head.filterByCollectionName =
            std::nullopt;
        // No tag with this id is in the store and no item is given one, so the filter leaves
        // nothing to list.
        f.head.filterByTagID = QStringLiteral("T9");
        f.head.filterByTagName = QStringLiteral("Stolen");
        const std::unique_ptr<ReportPrintView> report = f.report(kind, paperNamed("Letter"));
        // pdftotext ends each page with a form feed, so the first part is the first page.
        // simplified() turns line breaks into single spaces, so the sentence is found even if it
        // wraps.
        const QString text =
            PdfText::read(ReportTestPages::pdfOf(*report)).split('\f').first().simplified();
        QVERIFY2(text.contains("Tag: Stolen"), qPrintable(text));
        QVERIFY2(text.contains("No item for this report has the tag “Stolen”."), qPrintable(text));
    }

    void aLongLoanStaysLeftOfTheBorrowerInThePdf_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::newRow("A4") << "A4";
        QTest::newRow("Letter") << "Letter";
    }
    void aLongLoanStaysLeftOfTheBorrowerInThePdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not available");
        QFETCH(QString, paper);
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        const QString borrower = QStringLiteral("Alexandra Konstantinopoulou-Wittgenstein");
        const QString item =
            QStringLiteral("Antique oak sideboard with carved doors, three drawers");
        store.add(&QNP_Model::contacts, "C", borrower);
        store.item("I", item);
        auto loan = store.add(&QNP_Model::loans, "L");
        loan->itemID = "I";
        loan->loanedToID = "C";
        LoanReport report(paperNamed(paper), {}, {});
        // Word positions in the PDF are measured from the edge of the paper, but the columns from
        // the printable area, so the margin is added to each limit.
        const double left = report.pageLayout().margins(QPageLayout::Point).left();
        const QStringList itemWords = item.split(u' ');
        int itemSeen = 0, borrowerSeen = 0;
        for (const PdfText::Word& word : PdfText::words(pdfOf(report), 2)) {
            // The words of the entry's first line: the item's left of the borrower's column,
            // the borrower's within it.
            if (itemWords.contains(word.text)) {
                // Only whole words count, with their punctuation, as in "doors,". A word shortened
                // by the cut matches nothing, which is why the check at the end asks for three of
                // the eight words and not for all.
                ++itemSeen;
                QVERIFY2(word.xMax <= left + 365, qPrintable(word.text));
            }
            if (word.text.startsWith(u"Alexandra") || word.text.startsWith(u"Konstantin")) {
                ++borrowerSeen;
                // The borrower's column runs from 365 to 545 points, so the item's text has to end
                // where this one begins.
                QVERIFY2(word.xMin >= left + 365 && word.xMax <= left + 545, qPrintable(word.text));
            }
        }
        QVERIFY(itemSeen >= 3);
        // Forename and surname must each be seen exactly once.
        QCOMPARE(borrowerSeen, 2);
    }

    // Each unit is one character to a reader but may take several UTF-16 units in a QString: two
    // for the accent and for the character outside the basic plane, five for the emoji sequence,
    // one for the Chinese character.
    void aCutEndsAtAWholeCharacter_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("accent") << "e\u0301";
        QTest::newRow("outside the basic plane") << "\U0001F3E0";
        QTest::newRow("emoji sequence") << "\U0001F469\u200D\U0001F467";
        QTest::newRow("Chinese") << "\u5BB6";
    }
    void aCutEndsAtAWholeCharacter()
    {
        QFETCH(QString, unit);
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        store.add(&QNP_Model::contacts, "C", unit.repeated(200));
        const QString name = unit.repeated(200);
        store.item("I", name);
        auto loan = store.add(&QNP_Model::loans, "L");
        loan->itemID = "I";
        loan->loanedToID = "C";
        const LoanReport report(letter(), {}, {});
        // These are the left edges of the item and borrower columns. Both hold the same text, so
        // one comparison with name serves for both.
        for (const double x : {55.0, 365.0}) {
            ReportElement shown;
            // Page index 1 is the second page, where the loan's entry is expected. If no element
            // stands at the position, shown stays empty and the ellipsis check fails.
            for (const ReportElement& element : report.elementsOfPage(1))
                if (element.at == QPointF(x, 59))
                    shown = element;
            QVERIFY(shown.text.endsWith(u'…'));
            QVERIFY(widthOf(shown) <= shown.width);
            const QString kept = shown.text.chopped(1);
            QVERIFY(!kept.isEmpty());
            // Taking as many whole characters from the name as were kept must give the same string
            // back, which fails if the cut split one.
            QCOMPARE(GraphemeCut::left(name, GraphemeCut::count(kept)), kept);
            // The same rule in UTF-16 units: for the emoji sequence 35 units are seven whole
            // characters, while 33 would leave three units of a broken one.
            QCOMPARE(kept.size() % unit.size(), 0);
        }
    }

    void aHeadingKeepsItsCount_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::newRow("A4") << "A4";
        QTest::newRow("Letter") << "Letter";
    }
    // A heading too long for its line must lose the end of the name and not the item count behind
    // it.
    void aHeadingKeepsItsCount()
    {
        QFETCH(QString, paper);
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        // The names contain "%1" and "%2" so that a heading which fills in its count after
        // inserting the name would be caught replacing part of the name.
        const QString location = QStringLiteral("Box %1 ") + words("Attic");
        const QString room = QStringLiteral("Shelf %2 ") + words("Loft");
        store.add(&QNP_Model::locationsArray, "L", location);
        store.add(&QNP_Model::rooms, "R", room);
        // Both items share the location and the room, so both headings have to count two.
        for (const QString id : {"A", "B"}) {
            auto made = store.item(id, id);
            made->locationID = "L";
            made->roomID = "R";
        }
        ListReportOptions options;
        options.includeQuantities = true;
        const ListReport report(paperNamed(paper), {}, options);
        const double w = report.pageWidth();
        const struct {
            QString name;
            double width;
        } headings[] = {{location, ListReportWalk::locationHeadingWidth(w)},
                        {room, ListReportWalk::roomHeadingWidth(w)}};
        for (const auto& heading : headings) {
            // The first six characters are "Box %1" and "Shelf ", enough to tell the headings
            // apart, and the first is found only if its marker is still intact.
            const ReportElement shown = elementStarting(report, heading.name.left(6));
            QVERIFY2(shown.text.endsWith(u"… - 2 item(s)"), qPrintable(shown.text));
            // What stands before the ellipsis must be an unchanged beginning of the name.
            QVERIFY(heading.name.startsWith(shown.text.section(u'…', 0, 0)));
            QCOMPARE(shown.width, heading.width);
            QVERIFY(widthOf(shown) <= heading.width);
        }
    }

    // The counterpart to the cut headings: a name that fits gets no ellipsis and keeps its "%1".
    // The item has no room, so it is counted under the heading for an unspecified one.
    void aShortHeadingIsWhole()
    {
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        store.add(&QNP_Model::locationsArray, "L", QStringLiteral("Attic %1"));
        store.item("A", "A")->locationID = "L";
        ListReportOptions options;
        options.includeQuantities = true;
        const ListReport report(letter(), {}, options);
        QCOMPARE(elementStarting(report, "Attic").text, "Attic %1 - 1 item(s)");
        QCOMPARE(elementStarting(report, "(room").text, "(room not specified) - 1 item(s)");
    }

    void aRowNumberIsNeverCut()
    {
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        // Ten thousand rows are needed to reach a number of five digits, the widest one tested.
        for (int i = 1; i <= 10000; ++i)
            store.item(QString::number(i), QStringLiteral("Item"));
        const GenericListReport report(letter(), {}, {});
        // Numbering is expected to run on from page to page, so the last page holds the largest
        // number.
        const QList<ReportElement> last = report.elementsOfPage(report.totalPages() - 1);
        QStringList numbers;
        for (const ReportElement& element : last)
            if (element.style == ReportStyle::TableRowNumber)
                numbers.append(element.text);
        QCOMPARE(numbers.last(), "10000");
    }

    void aCutSubtitleFitsItsLine()
    {
        // Wide letters first: the ratio of widths would keep more of them than the line holds.
        const QString subtitle = QString(40, u'W') + QString(200, u'i');
        const QString fitted = TableReportEngine::fittedSubtitle(subtitle, 576);
        QVERIFY(fitted.endsWith("...)"));
        // The ending "...)" is four characters long; what stands before it must be an unchanged
        // beginning of the subtitle.
        QVERIFY(subtitle.startsWith(fitted.chopped(4)));
        const QFontMetricsF metrics =
            ReportFonts::metrics(ReportStyles::font(ReportStyle::TableSubtitle));
        QVERIFY(metrics.horizontalAdvance(fitted) <= 576);
        // One more character would no longer fit, so the cut comes as late as possible. The length
        // without the ending is also the index of the next character: with 50 kept, fitted has 54
        // characters and at(50) is the first one dropped.
        QVERIFY(metrics.horizontalAdvance(fitted.chopped(4) + subtitle.at(fitted.size() - 4) +
                                          "...)") > 576);
    }
};

// The macro supplies main() with the application object that Qt's fonts need. As the class is
// defined in a source file, its moc output has to be included after it.
QTEST_MAIN(TestReportBoxes)

#include "tst_reportboxes.moc"
