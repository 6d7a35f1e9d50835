/*
 * Fills small inventories, lays out the comprehensive report and checks it at three depths: the
 * lines of an item, the elements placed on a page and the text of the rendered PDF. A test fills
 * its Fixture's store, sets options and choices and calls report(), which makes the view and
 * prepares it; a test that changes options afterwards makes a new view. said() and pagePlan() turn
 * lines and pages into short strings, so that a whole layout compares as one list. Pages passed to
 * elementsOfPage() count from 1 with the title page first, so row 0 starts on page 2, while lists
 * of page texts count from 0.
 */
#include "ReportTestPdf.h"

#include "media/core/SampleFiles.h"
#include "support/FakeClock.h"
#include "support/Fixture.h"
#include "support/PdfText.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/ComprehensiveReportPrintView.h"
#include "reports/core/ListReportEngine.h"
#include "reports/core/ReportFonts.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "reports/core/ReportStyles.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItemEx.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QStandardPaths>
#include <QTest>

namespace {

using View = ComprehensiveReportPrintView;
using Line = PDFReportLineInfo;

// A fixed moment for the fixture's clock, so that results do not depend on the day of the run. The
// logged values the tests enter for 2023 and for February 2024 both lie before it.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 0), Qt::LocalTime);

QString money(double amount)
{
    // Goes through the report's own formatter, so the tests compare amounts and do not settle how
    // a currency is written.
    return ListReportEngine::currencyText(amount);
}

// A line as a short text: its kind and what it prints.
QString said(const Line& line)
{
    // The columns are dereferenced unchecked, so a line must have set those its kind prints. A
    // double line with the prompts "Location: " and "Room: " and empty values gives "Location:  |
    // Room: ", which is why the expected texts hold two blanks before the bar.
    switch (line.type) {
    case Line::Title:
        return "title " + *line.column1Value;
    case Line::Separator:
        return "rule";
    case Line::Gap:
        return "gap";
    case Line::Image:
        return "image";
    case Line::ImageStrip:
        // Tells how many photos a strip holds, not which; tests that care about the paths compare
        // imagePathArray themselves.
        return QStringLiteral("strip %1").arg(line.imagePathArray.size());
    case Line::Paragraph:
        return "text " + *line.column1Value;
    case Line::Single:
        return *line.column1Prompt + *line.column1Value;
    case Line::Double:
        return *line.column1Prompt + *line.column1Value + " | " + *line.column2Prompt +
               *line.column2Value;
    // A kind not listed here still leaves an entry, so an unexpected line shows in the comparison
    // and is not dropped.
    default:
        return "?";
    }
}

QStringList said(const QList<Line>& lines)
{
    QStringList out;
    for (const Line& line : lines)
        out.append(said(line));
    return out;
}

// The texts of each page of the rendered report.
QStringList pageTexts(ReportPrintView& view)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    // A failed run only warns here. The function goes on to read what was written, and the
    // caller's checks of the page count or the texts decide.
    const QString failure =
        ReportRenderer::render(view, QStringLiteral("Stowbook Comprehensive Report"), out);
    if (!failure.isNull())
        qWarning("%s", qPrintable(failure));
    // The document may read from the buffer for as long as it is open, so bytes and in are
    // declared before pdf and outlive it.
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&in);
    QStringList pages;
    for (int page = 0; page < pdf.pageCount(); ++page)
        pages.append(pdf.getAllText(page).text());
    return pages;
}

// The content pages as "0" (row 0), "0+1" (rows 0 and 1), "0c" (row 0 continued), "i0" (row
// 0's invoice).
QStringList pagePlan(const View& view)
{
    QStringList out;
    for (const ReportLinePages::Page& page : view.contentPages()) {
        // A negative invoiceOf marks a page of item lines. An invoice of several pages has one
        // entry for each of them, so a two-page invoice of row 1 reads "i1", "i1".
        if (page.invoiceOf >= 0) {
            out.append(QStringLiteral("i%1").arg(page.invoiceOf));
            continue;
        }
        // A page of lines has one slot for each item on it. With two items a page the slots join
        // as "0+1", and a slot that goes on from the page before gets its "c".
        QStringList parts;
        for (const ReportLinePages::Slot& slot : page.parts)
            parts.append(QString::number(slot.item) + (slot.continued ? "c" : ""));
        out.append(parts.join('+'));
    }
    return out;
}

bool hasPictureAt(const QList<ReportElement>& elements, const QString& path)
{
    return std::any_of(elements.cbegin(), elements.cend(), [&](const ReportElement& element) {
        return element.kind == ReportElement::Picture && element.path == path;
    });
}

} // namespace

// QTest calls the private slots in the order they stand, passing each _data slot's rows one by one
// to the slot of the same name. Each test makes its own Fixture, so no inventory or option is
// carried from one row to the next.
class TestComprehensiveReport : public QObject {
    Q_OBJECT

    struct Fixture {
        // The order of the members matters: home is made before the store and removed after it, so
        // the store has its folder for its whole life.
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        ReportHead head;
        // Read when made() builds a view, so they must be set before made() or report() is called.
        DetailedReportFrame::Choices choices;
        View::Options options;

        Fixture()
        {
            head.mainTitle = QStringLiteral("Stowbook Report");
            head.subTitle = QStringLiteral("Comprehensive Report");
        }
        // The view as it is made on the GUI thread.
        std::unique_ptr<View> made() const
        {
            // On this paper the tests count with a page 576 wide between the margins and 722 high;
            // the expected positions below are worked out from these two numbers.
            return std::make_unique<View>(
                ReportPageSetup::layoutForPaperName(QStringLiteral("US Letter")), head, options,
                choices);
        }
        // The view as its run has it: its invoices read and its pages laid out.
        std::unique_ptr<View> report() const
        {
            auto view = made();
            // The content pages exist only after this step; a view straight from made() has none,
            // as invoicesAreReadInTheRun() checks. This call passes neither a progress callback
            // nor a stop flag.
            view->prepare({}, nullptr);
            return view;
        }
        // A picture file of the format in the inventory's folder, attached to the item.
        QString photo(const QString& id, const QString& itemID, const QString& name,
                      const char* format = "png")
        {
            // The record gets the bare file name while the caller gets the full path, which is
            // what the report's picture elements and lines are expected to hold. The id is the one
            // that the item's PrimaryDocumentID or InvoiceDocumentID must name.
            const QString path = SampleFiles::picture(home.documentsFolder(), name, QSize(40, 30),
                                                      Qt::darkCyan, format);
            store.document(id, itemID, name);
            return path;
        }
    };

private slots:
    // Amounts and decimals are formatted by the default locale. It is set before the _data slots
    // run, since these already format expected amounts with money().
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void pagesFollowRowsPairsAndInvoices_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("twoPerPage");
        QTest::addColumn<QList<int>>("invoiced");
        QTest::addColumn<QStringList>("plan");
        QTest::newRow("one per page") << 3 << false << QList<int>{} << QStringList{"0", "1", "2"};
        QTest::newRow("an invoice after its row")
            << 2 << false << QList<int>{0} << QStringList{"0", "i0", "1"};
        QTest::newRow("invoices of both")
            << 2 << false << QList<int>{0, 1} << QStringList{"0", "i0", "1", "i1"};
        // Rows are paired in order and an odd last row has a page to itself: five rows take three
        // pages.
        QTest::newRow("two per page, 5 rows")
            << 5 << true << QList<int>{} << QStringList{"0+1", "2+3", "4"};
        // An invoice never comes between the two items of a pair. Row 1's invoice waits until the
        // page "0+1" is done and comes before row 2.
        QTest::newRow("two per page with invoices")
            << 3 << true << QList<int>{1} << QStringList{"0+1", "i1", "2"};
    }
    void pagesFollowRowsPairsAndInvoices()
    {
        QFETCH(int, rows);
        QFETCH(bool, twoPerPage);
        QFETCH(QList<int>, invoiced);
        QFETCH(QStringList, plan);
        Fixture f;
        for (int row = 0; row < rows; ++row) {
            auto item = f.store.item(QString::number(row), QStringLiteral("Item %1").arg(row));
            // No document is stored under this ID. Such an invoice still takes one page, which
            // prints the reason, so the plan can be tested without any files.
            if (invoiced.contains(row))
                item->InvoiceDocumentID = QStringLiteral("inv%1").arg(row);
        }
        f.options.twoPerPage = twoPerPage;
        f.options.appendInvoice = true;
        const auto report = f.report();
        const QStringList shown = pagePlan(*report);
        QCOMPARE(shown, plan);
        // The plan leaves out the title page, hence the one more. "0", "i0", "1" makes four pages
        // and a view height of 4 x 722 = 2888.
        QCOMPARE(report->totalPages(), int(shown.size()) + 1);
        QCOMPARE(report->viewHeight(), report->totalPages() * 722.0);
        // Without invoices asked for, page k holds row k - 2 (or a pair).
        f.options.appendInvoice = false;
        QVERIFY(!pagePlan(*f.report()).join(',').contains('i'));
    }

    // A picture invoice prints under its caption; one that cannot print leaves a line that
    // says why in place of a blank page.
    void anInvoicePagePrintsTheInvoiceOrSaysWhyNot()
    {
        Fixture f;
        // Three invoices take three different ways: A's document has a picture file, B's document
        // names a file that is not there, and C's ID has no document at all.
        f.store.item("A", "Armchair")->InvoiceDocumentID = "invA";
        f.store.item("B", "Bookcase")->InvoiceDocumentID = "invB";
        f.store.item("C", "Clock")->InvoiceDocumentID = "nothing";
        f.store.item("D", "Desk")->InvoiceDocumentID = "";
        const QString invoice = f.photo("invA", "A", "receipt.png");
        f.store.document("invB", "B", "gone.png");
        f.options.appendInvoice = true;
        f.options.includeTotals = true;
        // The two prices add up to the 200 that the title page must show below, as includeTotals
        // is set.
        f.store.model().assetscat->at(0)->purchasePrice = 120;
        f.store.model().assetscat->at(1)->purchasePrice = 80;
        const auto report = f.report();
        QCOMPARE(pagePlan(*report), QStringList({"0", "i0", "1", "i1", "2", "i2", "3"}));
        QCOMPARE(report->totalPages(), 8);
        // Page 1 is the title page and page 2 Armchair's lines, so its invoice is page 3. The
        // expected messages for Bookcase and Clock stand on pages 5 and 7 by the same count.
        const QList<ReportElement> page3 = report->elementsOfPage(3);
        QCOMPARE(page3.size(), 2);
        QCOMPARE(page3[0].text, "Invoice for: Armchair");
        // Elements are placed in the whole view, not within their page. Page 3 begins at 2 x 722 =
        // 1444, so the caption stands at y 1468, and at x 57.6, a tenth of the width.
        QCOMPARE(page3[0].at, QPointF(0.1 * 576, 722 * 2 + 24));
        QCOMPARE(page3[1].path, invoice);
        // The element carries the box and not the size of the picture, which is only 40 by 30. The
        // box starts at 1444 + 24 + 72.2 = 1540.2 and is 460.8 wide and 577.6 high.
        QCOMPARE(QRectF(page3[1].at, QSizeF(page3[1].width, page3[1].height)),
                 QRectF(0.1 * 576, 722 * 2 + 24 + 72.2, 0.8 * 576, 0.8 * 722));
        const QString missing =
            "The invoice of Bookcase, “Document invB”, cannot be printed: its file is missing.";
        QCOMPARE(ReportTestPages::texts(report->elementsOfPage(5)), QStringList{missing});
        const QString unknown = "The invoice of Clock cannot be printed: its document is no "
                                "longer in the inventory.";
        QCOMPARE(ReportTestPages::texts(report->elementsOfPage(7)), QStringList{unknown});

        const QStringList pages = pageTexts(*report);
        QCOMPARE(pages.size(), 8);
        QVERIFY2(pages[0].contains("Total purchase value of listed items:"), qPrintable(pages[0]));
        QVERIFY(pages[0].contains(money(200)));
        QVERIFY(pages[1].contains("1 - Armchair"));
        QVERIFY(pages[2].contains("Invoice for: Armchair"));
        QVERIFY(pages[3].contains("2 - Bookcase"));
        // The sentence may wrap on paper and Qt PDF may break it anywhere, so both sides are
        // compared without blanks. The index 4 is page 5.
        QVERIFY(ReportTestPdf::holds(ReportTestPdf::squeezed(pages[4]), missing));
        QVERIFY(pages[4].contains("Page 5 of 8"));
        QVERIFY(ReportTestPdf::holds(ReportTestPdf::squeezed(pages[6]), unknown));
    }

    // The reasons an invoice cannot print, each named on its page.
    void unprintableInvoicesSayWhy_data()
    {
        // A row with empty bytes writes no file, so the reason must come from the record alone.
        // The other rows put the bytes under the name in the file column first.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no file") << QString() << QByteArray() << "no file is attached to it";
        QTest::newRow("outside the folder")
            << "/etc/hostname" << QByteArray() << "its file lies outside the inventory's folder";
        QTest::newRow("a text file") << "notes.txt" << QByteArray("Paid in cash")
                                     << "its file is neither a picture nor a PDF document";
        // Has both the name and the header of a PDF but no usable content, so it must be reported
        // as damaged and not as a file of another kind.
        QTest::newRow("a damaged PDF")
            << "bad.pdf" << QByteArray("%PDF-1.4\ncut off here") << "the PDF document is damaged";
        // The leading colons are needed: inside this class Fixture means the nested struct, while
        // the sample files are read by the global one.
        QTest::newRow("a locked PDF") << "locked.pdf" << ::Fixture::read("media/receipt-locked.pdf")
                                      << "the PDF document is locked with a password";
    }
    void unprintableInvoicesSayWhy()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Fixture f;
        f.store.item("A", "Armchair")->InvoiceDocumentID = "inv";
        if (!bytes.isEmpty())
            StoreFixture::writeFile(file, bytes);
        // A null name stands for a document with no file attached, which is a case of its own and
        // not that of a missing file.
        auto document = f.store.document("inv", "A", file.isEmpty() ? QString() : file);
        document->name = "Receipt";
        f.options.appendInvoice = true;
        const auto report = f.report();
        QCOMPARE(pagePlan(*report), QStringList({"0", "i0"}));
        const QString line =
            "The invoice of Armchair, “Receipt”, cannot be printed: " + reason + ".";
        QCOMPARE(ReportTestPages::texts(report->elementsOfPage(3)), QStringList{line});
        // A document without a name of its own is named by its file.
        document->name = std::nullopt;
        // With neither a name nor a file there is nothing to quote, so the sentence goes without
        // the quoted part. For "/etc/hostname" only "hostname" is quoted, never the folder.
        const QString byFile = file.isEmpty()
                                   ? QString("The invoice of Armchair cannot be printed: ")
                                   : "The invoice of Armchair, “" + QFileInfo(file).fileName() +
                                         "”, cannot be printed: ";
        // The changed name is checked on a new report, because the first one was laid out while
        // the document was still called "Receipt".
        QCOMPARE(ReportTestPages::texts(f.report()->elementsOfPage(3)),
                 QStringList{byFile + reason + "."});
    }

    // PDF receipts print as their own pages, text and all, up to four pages an invoice; a page
    // of the report per page of the receipt, none of them blank.
    void pdfInvoicesPrintAsTheirPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not available");
        Fixture f;
        // Ties the three parts together by the item's ID: item "A" points to document "invA",
        // whose file is "A.pdf".
        const auto invoiced = [&f](const QString& id, const QString& name, const QString& file) {
            f.store.item(id, name)->InvoiceDocumentID = "inv" + id;
            StoreFixture::writeFile(id + ".pdf", ::Fixture::read("media/" + file));
            f.store.document("inv" + id, id, id + ".pdf");
        };
        invoiced("A", "Camera", "receipt-camera.pdf");
        invoiced("B", "Laptop", "receipt-laptop.pdf");
        invoiced("C", "Statement", "statement-6-pages.pdf");
        f.options.appendInvoice = true;
        const auto report = f.report();
        // The receipts have one, two and six pages, and the last is cut to four. That makes three
        // item pages and seven invoice pages, eleven with the title page.
        QCOMPARE(pagePlan(*report),
                 QStringList({"0", "i0", "1", "i1", "i1", "2", "i2", "i2", "i2", "i2"}));
        const QByteArray written = ReportTestPages::pdfOf(*report);
        // A form feed also follows the last page, so the split can leave an empty piece at the end
        // that is no page.
        QStringList pages = PdfText::read(written).split('\f');
        if (pages.last().trimmed().isEmpty())
            pages.removeLast();
        QCOMPARE(pages.size(), 11);
        // Takes page numbers as printed, from 1. simplified() folds line breaks and runs of blanks
        // into one blank, so words match across the columns of a receipt. A failing QVERIFY2
        // leaves only this lambda: the test is marked as failed but the calls after it still run.
        const auto onPage = [&pages](int page, const QStringList& words) {
            const QString text = pages.at(page - 1).simplified();
            for (const QString& said : words)
                QVERIFY2(text.contains(said), qPrintable(said + " not in: " + text));
            QVERIFY2(text.contains(QString("Page %1 of 11").arg(page)), qPrintable(text));
        };
        onPage(3, {"Invoice for: Camera", "Harbor Camera Supply",
                   "Norwood Rangefinder camera 1,249.00", "Total USD 1,249.00"});
        onPage(5, {"Invoice for: Laptop (page 1 of 2)", "Brightline Computers",
                   "Laptop Whitfield 14"});
        onPage(6, {"Invoice for: Laptop (page 2 of 2)", "Extended warranty 199.00",
                   "Total USD 2,098.00"});
        // The four printed pages are 8 to 11 of the report. The caption counts by the receipt's
        // own six pages, not by the four that print, so a reader can see that some are left out.
        for (int k = 1; k <= 4; ++k)
            onPage(7 + k, {QString("Invoice for: Statement (page %1 of 6)").arg(k),
                           QString("Statement page %1").arg(k)});
        // The last printed page of a cut invoice also names the pages left out: 5 to 6 here.
        onPage(11, {"Pages 5 to 6 of the invoice are not printed; they are in the invoice's own "
                    "file."});
        QVERIFY(!pages.join(' ').contains("Statement page 5"));
        // Index 5 is page 6, the laptop receipt's second page. The text of its first page must not
        // show up there, which it would if the same page were placed twice.
        QVERIFY(!pages.at(5).contains("Laptop Whitfield"));
        // The report keeps its title.
        QByteArray copy = written;
        // QBuffer needs an array it may change, and written is const and still used below.
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        QPdfDocument pdf;
        pdf.load(&in);
        QCOMPARE(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), "Report");
        // The receipt's page stands inside the box the picture invoices take.
        const QList<PdfText::Word> words = PdfText::words(written, 3);
        // Starts with the two ends reversed, so that the first word found sets both.
        double left = 1e9, right = 0;
        for (const PdfText::Word& word : words)
            if (word.text == "Harbor" || word.text == "1,249.00") {
                left = std::min(left, word.xMin);
                right = std::max(right, word.xMax);
            }
        // Half of what the paper is wider than the view: (612 - 576) / 2 = 18. The word positions
        // count from the edge of the paper, so the box reaches from 18 + 57.6 = 75.6 to 18 + 518.4
        // = 536.4.
        const double margin = 18; // US Letter: 612 points wide, 576 between the margins
        QVERIFY2(left > margin + 0.1 * 576 && right < margin + 0.9 * 576,
                 qPrintable(QString("%1 to %2").arg(left).arg(right)));
    }

    // Making the view reads no invoice file, so a window with many PDF receipts is not held:
    // the run reads them, with its progress, and only then lays out the pages they take.
    void invoicesAreReadInTheRun()
    {
        Fixture f;
        f.store.item("A", "Camera")->InvoiceDocumentID = "invA";
        f.store.document("invA", "A", "A.pdf");
        StoreFixture::writeFile("A.pdf", ::Fixture::read("media/receipt-camera.pdf"));
        f.options.appendInvoice = true;
        const auto view = f.made();
        // The pages cannot be known yet, as their number depends on how many pages the invoice
        // files have.
        QVERIFY(view->contentPages().isEmpty());
        // The file as the run finds it counts, not as it was when the view was made.
        StoreFixture::writeFile("A.pdf", ::Fixture::read("media/statement-6-pages.pdf"));
        // The file now has six pages where it had one. The four "i0" expected below can only come
        // from the new content; the old receipt would have given a single one.
        QList<double> progress;
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QVERIFY(ReportRenderer::render(*view, "Report", out, [&progress](double done) {
                    progress.append(done);
                }).isNull());
        QCOMPARE(pagePlan(*view), QStringList({"0", "i0", "i0", "i0", "i0"}));
        QCOMPARE(ReportTestPages::texts(view->elementsOfPage(3)).value(0),
                 "Invoice for: Camera (page 1 of 6)");
        // The first step reported must lie above 0 and below one half, later ones may repeat a
        // value but never fall, and the last must be exactly 1.
        QVERIFY(!progress.isEmpty() && progress.first() > 0 && progress.first() < 0.5);
        QVERIFY(std::is_sorted(progress.cbegin(), progress.cend()));
        QCOMPARE(progress.last(), 1.0);

        // A run cancelled while it reads writes nothing.
        const auto stopped = f.made();
        // The flag is set before the run begins, so the run has to stop before it lays out pages
        // or writes a byte. It then returns the text for a cancelled run, where a finished run
        // returns null.
        const std::atomic_bool stop(true);
        QBuffer none;
        none.open(QIODevice::WriteOnly);
        QCOMPARE(ReportRenderer::render(*stopped, "Report", none, {}, &stop),
                 ReportRenderer::cancelledText());
        QVERIFY(stopped->contentPages().isEmpty());
        QVERIFY(none.data().isEmpty());
    }

    void anItemWithOnlyANamePrintsEmptyValues()
    {
        Fixture f;
        f.store.item("A", "Lamp");
        const auto report = f.report();
        const QList<Line> lines = report->lineArray(0);
        // These ten lines are the base that other tests count on: index 9 is the line with the
        // value, and mid(10) gives whatever an item's further fields add. An added or moved line
        // here shifts those tests as well.
        QCOMPARE(said(lines),
                 QStringList({"title Lamp", "rule", "gap",
                              "Location:  | Room: ", "Collection: ", "Quantity:  | Serial number: ",
                              "Year made:  | Condition: ", "Purchase date:  | Make: ",
                              "Purchased from:  | Model: ", "Purchase price: " + money(0)}));
        QCOMPARE(lines[1].height, 8.0);
        QCOMPARE(lines[2].height, 16.0);
        QVERIFY(pageTexts(*report).value(1).contains("1 - Lamp"));
    }

    void valueLinesFollowTheValueType_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<double>("replacement"); // NaN: none set
        QTest::addColumn<double>("logged");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("total");
        // The value printed is the one the total counts: "Current value:" shows the logged
        // value, 0 included, and without a logged value in use the line has the price alone; a
        // replacement value that counts nothing prints as 0, never as the purchase price.
        const QString purchase = "Purchase price: " + money(40);
        // The same three amounts stand behind the first rows: type 0 counts the purchase price 40,
        // type 1 the replacement value 55 and type 2 the logged 90.
        QTest::newRow("0") << 0 << 55.0 << 90.0 << purchase << 40.0;
        QTest::newRow("1") << 1 << 55.0 << 90.0 << "Replacement value: " + money(55) << 55.0;
        QTest::newRow("1 without replacement")
            << 1 << qQNaN() << 90.0 << "Replacement value: " + money(0) << 0.0;
        QTest::newRow("1, replacement 0")
            << 1 << 0.0 << 90.0 << "Replacement value: " + money(0) << 0.0;
        QTest::newRow("1, replacement below 0")
            << 1 << -5.0 << 90.0 << "Replacement value: " + money(0) << 0.0;
        QTest::newRow("2") << 2 << 55.0 << 90.0 << purchase + " | Current value: " + money(90)
                           << 90.0;
        QTest::newRow("2, logged 0")
            << 2 << 55.0 << 0.0 << purchase + " | Current value: " + money(0) << 0.0;
        // A negative amount here means that the 2024 snapshot holds another item only. The older
        // snapshot still has 10 for this item, but it is not consulted: the purchase price 40
        // counts.
        QTest::newRow("2, no entry") << 2 << 55.0 << -1.0 << purchase << 40.0;
    }
    void valueLinesFollowTheValueType()
    {
        QFETCH(int, valueType);
        QFETCH(double, replacement);
        QFETCH(double, logged);
        QFETCH(QString, line);
        QFETCH(double, total);
        Fixture f;
        auto item = f.store.item("A", "Lamp");
        item->purchasePrice = 40;
        if (!qIsNaN(replacement))
            item->replacementCost = replacement;
        f.store.snapshot(2023, 1, {{"A", 10}});
        if (logged >= 0)
            f.store.snapshot(2024, 2, {{"A", logged}});
        else
            f.store.snapshot(2024, 2, {{"other", 5}});
        // Swaps the two snapshots in the log. The value must still come from the 2024 one, so 90
        // and not the 10 of 2023.
        f.store.model().qnLogArray->move(1, 0);
        f.choices.valueType = valueType;
        f.options.includeTotals = true;
        const auto report = f.report();
        // Index 9 is the value line of an item without description or photos, as
        // anItemWithOnlyANamePrintsEmptyValues() lists it.
        QCOMPARE(said(report->lineArray(0).at(9)), line);
        QCOMPARE(report->totalValue(), total);
        QCOMPARE(report->totalValueString(), money(total));
    }

    void totalsCountUnitPrices_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("total");
        // With unit prices the chairs count 3 x 40 = 120, and the table, which has no quantity,
        // adds its 7 once: 127 in all.
        QTest::newRow("purchase") << 0 << 3.0 << 3 * 40.0 + 7;
        // The table has no replacement value and adds nothing, so 3 x 55 = 165 stands alone.
        QTest::newRow("replacement") << 1 << 3.0 << 3 * 55.0;
        // A logged value is that of the whole entry and is not multiplied: 90, plus the table's
        // purchase price 7, makes 97. A quantity of 0 therefore changes nothing in the next row,
        // whereas it takes the chairs out of a total of purchase prices.
        QTest::newRow("logged counts whole") << 2 << 3.0 << 90.0 + 7;
        QTest::newRow("logged, quantity 0") << 2 << 0.0 << 90.0 + 7;
        QTest::newRow("purchase, quantity 0") << 0 << 0.0 << 7.0;
    }
    void totalsCountUnitPrices()
    {
        QFETCH(int, valueType);
        QFETCH(double, quantity);
        QFETCH(double, total);
        Fixture f;
        f.store.model().unitPrice = true;
        auto item = f.store.item("A", "Chairs");
        item->purchasePrice = 40;
        item->replacementCost = 55;
        item->quantity = quantity;
        // Without an entry the purchase price counts; without a quantity, once.
        f.store.item("B", "Table")->purchasePrice = 7;
        f.store.snapshot(2024, 2, {{"A", 90}});
        f.choices.valueType = valueType;
        const auto report = f.report();
        // A quantity of 0 must not turn the total into an infinity or NaN. Checked apart from the
        // amount, so that a failure tells which of the two went wrong.
        QVERIFY(std::isfinite(report->totalValue()));
        QCOMPARE(report->totalValue(), total);
        // The title page shows it only when asked.
        QVERIFY(report->totalValueString().isEmpty());
    }

    void warrantyAndHeirLines_data()
    {
        QTest::addColumn<QString>("issuer");
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("heirID");
        QTest::addColumn<QStringList>("lines");
        // An issuer or a term above 0 is enough to bring all three warranty lines, with the
        // missing parts left empty or as 0 months.
        QTest::newRow("term alone")
            << QString() << 12 << QString()
            << QStringList{
                   "Warranty issuer: ", "Warranty contract: ", "Warranty term: 12 month(s)"};
        // When the warranty lines print, the heir takes the free second column of the last one;
        // without them it gets a line of its own, as in the row "heir alone".
        QTest::newRow("term and heir") << QString() << 12 << "H1"
                                       << QStringList{"Warranty issuer: ", "Warranty contract: ",
                                                      "Warranty term: 12 month(s) | Heir: Ada"};
        QTest::newRow("issuer alone")
            << "Acme" << 0 << QString()
            << QStringList{"Warranty issuer: Acme",
                           "Warranty contract: ", "Warranty term: 0 month(s)"};
        QTest::newRow("heir alone") << QString() << 0 << "H1" << QStringList{"Heir: Ada"};
        // No contact has the ID H9, and an heir that cannot be named prints no line.
        QTest::newRow("unknown heir") << QString() << 0 << "H9" << QStringList{};
        // A term below 0 counts as none and does not bring the warranty lines.
        QTest::newRow("nothing") << QString() << -3 << QString() << QStringList{};
    }
    void warrantyAndHeirLines()
    {
        QFETCH(QString, issuer);
        QFETCH(int, term);
        QFETCH(QString, heirID);
        QFETCH(QStringList, lines);
        Fixture f;
        f.store.add(&QNP_Model::contacts, "H1", "Ada");
        auto item = f.store.item("A", "Watch");
        // A null text leaves the field unset, which is the state the rows without an issuer or
        // heir are about.
        if (!issuer.isNull())
            item->warrantyIssuer = issuer;
        item->warrantyTerm = term;
        if (!heirID.isNull())
            item->heirID = heirID;
        QCOMPARE(said(f.report()->lineArray(0).mid(10)), lines);
    }

    void propertyLinesOnlyWithAPropertyField()
    {
        Fixture f;
        auto item = f.store.item("A", "Cabin");
        QCOMPARE(f.report()->lineArray(0).size(), 10);
        // One property field is enough to print the whole group, the empty ones included.
        item->lotArea = "2 acres";
        QCOMPARE(said(f.report()->lineArray(0).mid(10)),
                 QStringList({"Property address: ", "Lot area: 2 acres | Floor area: ",
                              "Zillow URL: ", "Property manager: "}));
        // With more than one photo asked for, the group shrinks to the address and the manager,
        // and the lot area stays out although it is set. No photo is attached, so index 10 still
        // is the first line after the base.
        f.options.includeImage = true;
        f.options.numberOfPhotos = 2;
        QCOMPARE(said(f.report()->lineArray(0).mid(10)),
                 QStringList({"Property address: ", "Property manager: "}));
    }

    void descriptionNotesAndCustomFields()
    {
        Fixture f;
        auto item = f.store.item("A", "Desk");
        item->desc = "Oak";
        item->notes = "Scratched";
        item->managerInfo = "Bo";
        item->customA = 2.5;
        item->customC = "blue";
        f.store.model().customB = "Width";
        f.store.model().customE = "Never";
        const QList<Line> lines = f.report()->lineArray(0);
        // The description comes right after the title, rule and gap, ahead of the base lines. Its
        // short text is one line that reserves the height of six.
        QCOMPARE(said(lines.mid(3, 2)), QStringList({"Description: ", "text Oak"}));
        QCOMPARE(lines[4].numParagraphLines, 6.0);
        // Labels belong to the inventory and values to the item. customA has a value without a
        // label and customB a label without a value, and they print side by side. customC's "blue"
        // is not in this line, and the label "Never" of customE prints nowhere in it.
        QCOMPARE(said(lines.mid(lines.size() - 4)),
                 QStringList({"gap", "Additional notes: ", "text Scratched",
                              ":" + ListReportEngine::decimalText(2.5) + " | Width:"}));
        // Property lines and a custom label leave the notes two lines.
        QCOMPARE(lines[lines.size() - 2].numParagraphLines, 2.0);

        // A label of 36 characters, one more than is printed: the closing "y" must be missing from
        // the line below.
        const QString long36 = QString(35, 'x') + "y";
        f.store.model().customB.reset();
        f.store.model().customD = long36;
        item->managerInfo.reset();
        const QList<Line> cut = f.report()->lineArray(0);
        // With customB's label gone and customD's set, the last line changes to the pair of
        // customC and customD.
        QCOMPARE(said(cut.last()), ":blue | " + QString(35, 'x') + ":");
        // Without the manager and customB's label the notes have four lines again.
        QCOMPARE(cut[cut.size() - 2].numParagraphLines, 4.0);
    }

    // A description was cut after 6 lines (4 with photos, 1 with two items a page) and notes
    // after 4, without a mark; a list lost the most. Both print whole, the item's block growing
    // and going on on the next page where it must.
    void descriptionsAndNotesPrintWhole_data()
    {
        QTest::addColumn<bool>("twoPerPage");
        QTest::addColumn<int>("photos");
        QTest::addColumn<int>("entries");
        QTest::newRow("one a page, a list of 20") << false << 1 << 20;
        QTest::newRow("several photos, a list of 20") << false << 3 << 20;
        QTest::newRow("two a page, a list of 20") << true << 1 << 20;
        QTest::newRow("one a page, a list of 150") << false << 1 << 150;
    }
    void descriptionsAndNotesPrintWhole()
    {
        QFETCH(bool, twoPerPage);
        QFETCH(int, photos);
        QFETCH(int, entries);
        Fixture f;
        QStringList list;
        // Numbered with three digits, so that no entry is the beginning of another. Without the
        // zeros a search for "spoon-1" would also succeed on "spoon-10" and hide a lost entry.
        for (int entry = 1; entry <= entries; ++entry)
            list.append(QStringLiteral("spoon-%1").arg(entry, 3, 10, QLatin1Char('0')));
        auto item = f.store.item("A", "Cutlery");
        item->desc = list.join('\n');
        item->notes = QStringLiteral("note-1\nnote-2\nnote-3\nnote-4\nnote-5\nnote-6");
        f.store.item("B", "Dresser")->desc = "Pine";
        f.options.twoPerPage = twoPerPage;
        f.options.includeImage = photos > 1;
        f.options.numberOfPhotos = photos;
        const auto report = f.report();

        // The lines that print the description and the notes hold the whole of both texts.
        QStringList shown;
        // A text that needs more room than its reserved lines is split into one paragraph line for
        // each line of text, so collecting these gives back the description followed by the notes.
        for (const Line& line : report->lineArray(0))
            if (line.type == Line::Paragraph)
                shown.append(*line.column1Value);
        QCOMPARE(shown,
                 list + QStringList({"note-1", "note-2", "note-3", "note-4", "note-5", "note-6"}));
        // Qt PDF places blanks and breaks between text runs as it likes.
        const QString pages = ReportTestPdf::squeezed(pageTexts(*report).join(' '));
        // Written without blanks, as the page text is squeezed. "2-Dresser" shows that the next
        // item still gets its heading after the long one.
        for (const QString& entry : list + QStringList{"note-6", "Pine", "2-Dresser"})
            QVERIFY2(pages.contains(entry), qPrintable(entry));
        // At 17 a line, 150 entries take 2550, several times the 722 of a page, so a heading with
        // the mark must appear.
        if (entries > 100)
            QVERIFY(pages.contains("1-Cutlery(continued)"));
        // A short description keeps the one paragraph line of the lines it reserves.
        const QList<Line> short_ = report->lineArray(1);
        // The counterpart to the split above: "Pine" fits its reserved lines and must stay a
        // single paragraph.
        QCOMPARE(std::count_if(short_.begin(), short_.end(),
                               [](const Line& line) { return line.type == Line::Paragraph; }),
                 1);
    }

    // A long paragraph without breaks prints whole too, each wrapped line justified as in the
    // whole text, the last left as it is.
    void aLongParagraphPrintsWhole()
    {
        Fixture f;
        QStringList words;
        for (int word = 1; word <= 2000; ++word)
            words.append(QStringLiteral("w%1").arg(word, 4, 10, QLatin1Char('0')));
        f.store.item("A", "Letter")->notes = words.join(' ');
        const auto report = f.report();
        QList<Line> paragraph;
        for (const Line& line : report->lineArray(0))
            if (line.type == Line::Paragraph)
                paragraph.append(line);
        // Longer than a page.
        QVERIFY(paragraph.size() > 60);
        QString joined;
        for (const Line& line : paragraph) {
            QCOMPARE(line.numParagraphLines, 1.0);
            // The loop refers to the elements in place, so comparing addresses finds the last line
            // even if another has the same text. Each line but the last is cut out of the middle
            // of the paragraph and must be justified to its end.
            QCOMPARE(line.justifiesLastLine, &line != &paragraph.last());
            joined += *line.column1Value;
        }
        // The pieces are joined with nothing in between, so each must have kept the blank at which
        // it was wrapped.
        QCOMPARE(joined, words.join(' '));
        QCOMPARE(paragraph.last().height, 17.0);
        const QString pages = ReportTestPdf::squeezed(pageTexts(*report).join(' '));
        for (const QString& word : words)
            QVERIFY2(pages.contains(word), qPrintable(word));
    }

    void tagsFollowTheItemsOrder()
    {
        Fixture f;
        f.store.add(&QNP_Model::tags, "T1", "Fragile");
        f.store.add(&QNP_Model::tags, "T2", "Heavy");
        // The item's own order counts, not that in which the tags were stored, and an ID without a
        // tag is passed over without leaving an empty place.
        f.store.item("A", "Vase")->tags = makeIdList({"T2", "gone", "T1"});
        QCOMPARE(said(f.report()->lineArray(0).last()), "Tags: Heavy, Fragile");
    }

    void photosMakeStripsOfThree_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<bool>("onlyMain");
        QTest::addColumn<bool>("twoPerPage");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<double>("height");
        // Four photos make a full strip and a strip of one. Two strips get 150 each, where a
        // single strip may be 300 high.
        QTest::newRow("4") << 4 << false << false << QStringList{"strip 3", "gap", "strip 1", "gap"}
                           << 150.0;
        QTest::newRow("3") << 3 << false << false << QStringList{"strip 3", "gap"} << 300.0;
        // Three photos are asked for but only the main one qualifies, so it prints as a single
        // image and not as a strip.
        QTest::newRow("1") << 3 << true << false << QStringList{"image", "gap"} << 300.0;
        QTest::newRow("1, two per page")
            << 3 << true << true << QStringList{"image", "gap"} << 220.0;
    }
    void photosMakeStripsOfThree()
    {
        QFETCH(int, photos);
        QFETCH(bool, onlyMain);
        QFETCH(bool, twoPerPage);
        QFETCH(QStringList, lines);
        QFETCH(double, height);
        Fixture f;
        auto item = f.store.item("A", "Vase");
        item->PrimaryDocumentID = "P3";
        // Store order, the main photo first whatever its type; a ".jpeg" enters only as main.
        f.photo("P1", "A", "one.jpeg", "jpeg");
        if (!onlyMain)
            f.photo("P2", "A", "two.heic", "heic");
        f.photo("P3", "A", "main.jpeg", "jpeg");
        // Of the seven files, five qualify: the main photo, two.heic, four.png, six.jpg and
        // seven.png. one.jpeg is left out for its ending and notes.txt is no picture. With a limit
        // of four, seven.png is dropped as the last.
        if (!onlyMain) {
            f.photo("P4", "A", "four.png");
            f.store.document("P5", "A", "notes.txt");
            f.photo("P6", "A", "six.jpg", "jpeg");
            f.photo("P7", "A", "seven.png");
        }
        f.options.includeImage = true;
        f.options.numberOfPhotos = photos;
        f.options.twoPerPage = twoPerPage;
        const auto report = f.report();
        const QList<Line> all = report->lineArray(0);
        // These items have no notes or tags, so the photo lines end the list and can be taken from
        // its end.
        const QList<Line> shown = all.mid(all.size() - lines.size());
        QCOMPARE(said(shown), lines);
        const Line& first = shown.first();
        const QString folder = f.home.documentsFolder() + '/';
        // A single photo has one path and a height. The strip fields checked further down apply to
        // the rows with several photos only.
        if (first.type == Line::Image) {
            QCOMPARE(first.height, height);
            QCOMPARE(*first.imagePath, folder + "main.jpeg");
            return;
        }
        QCOMPARE(first.maxH, height);
        QCOMPARE(first.imageSpacing, 10.0);
        // The strip's width less 30, and less 10 for each of its photos, is shared out evenly:
        // (576 - 30 - 30) / 3 = 172. The strip of one further down gets 576 - 30 - 10 = 536.
        QCOMPARE(first.maxW, (576 - 30 - 3 * 10) / 3.0);
        QCOMPARE(first.imagePathArray,
                 QStringList({folder + "main.jpeg", folder + "two.heic", folder + "four.png"}));
        if (photos == 4) {
            QCOMPARE(shown[2].imagePathArray, QStringList{folder + "six.jpg"});
            QCOMPARE(shown[2].maxW, 576 - 30 - 10.0);
        }
        // Every photo is drawn, the HEIC one included.
        const QList<ReportElement> page = report->elementsOfPage(2);
        for (const QString& path : first.imagePathArray)
            QVERIFY2(hasPictureAt(page, path), qPrintable(path));
    }

    void photosOutsideTheFolderLeaveTheirBoxEmpty()
    {
        Fixture f;
        QTemporaryDir elsewhere;
        const QString outside =
            SampleFiles::picture(elsewhere.path(), "x.png", QSize(20, 20), Qt::red, "png");
        auto item = f.store.item("A", "Vase");
        item->PrimaryDocumentID = "P1";
        // One document leads out of the folder by a full path and the other by "..". Neither may
        // be read, even though the first names a real picture.
        f.store.document("P1", "A", outside);
        f.store.document("P2", "A", "../x.png");
        f.options.includeImage = true;
        const auto report = f.report();
        const QList<Line> lines = report->lineArray(0);
        // With one photo a page the image stands right under the title. Its line stays without a
        // path, so the layout is the same as with a photo.
        QCOMPARE(said(lines.mid(0, 6)),
                 QStringList({"title Vase", "rule", "image", "gap", "rule", "gap"}));
        QVERIFY(lines[2].imagePath->isEmpty());
        QVERIFY(!hasPictureAt(report->elementsOfPage(2), outside));
        f.options.numberOfPhotos = 3;
        const QList<Line> strip = f.report()->lineArray(0);
        // The strip is the last line but one, before its closing gap. Each refused photo keeps its
        // place in it as an empty path.
        QCOMPARE(strip.last(2).first().imagePathArray, QStringList({QString(), QString()}));
    }

    void sizesFollowTheLayout_data()
    {
        QTest::addColumn<bool>("twoPerPage");
        QTest::addColumn<int>("photos");
        QTest::addColumn<double>("line");
        QTest::addColumn<double>("title");
        QTest::addColumn<double>("mainPhoto");
        QTest::addColumn<int>("pictures");
        // One photo a page leads under the title with 220, two items a page halve that to 110.
        // With several photos asked for there is no such image, and the 0 skips the check; the one
        // photo attached then prints in a strip.
        QTest::newRow("one per page") << false << 1 << 17.0 << 25.0 << 220.0 << 1;
        QTest::newRow("several photos") << false << 3 << 15.0 << 25.0 << 0.0 << 1;
        QTest::newRow("two per page") << true << 1 << 16.0 << 20.0 << 110.0 << 1;
        // No count chosen in the screen's list: the one-per-page sizes and no photo at all.
        QTest::newRow("no count") << false << 0 << 17.0 << 25.0 << 0.0 << 0;
    }
    void sizesFollowTheLayout()
    {
        QFETCH(bool, twoPerPage);
        QFETCH(int, photos);
        QFETCH(double, line);
        QFETCH(double, title);
        QFETCH(double, mainPhoto);
        QFETCH(int, pictures);
        Fixture f;
        f.store.item("A", "Vase")->PrimaryDocumentID = "P1";
        f.photo("P1", "A", "main.png");
        f.options.includeImage = true;
        f.options.numberOfPhotos = photos;
        f.options.twoPerPage = twoPerPage;
        const auto report = f.report();
        const QList<Line> lines = report->lineArray(0);
        QCOMPARE(lines[0].height, title);
        // Looks for the last line of text. With several photos the strip and its gap come after
        // it, so it is the third from the end.
        QCOMPARE(lines.at(lines.size() - (photos > 1 ? 3 : 1)).height, line);
        if (mainPhoto > 0) {
            QCOMPARE(lines[2].type, quint64(Line::Image));
            QCOMPARE(lines[2].height, mainPhoto);
        }
        QCOMPARE(int(std::count_if(lines.cbegin(), lines.cend(),
                                   [](const Line& l) {
                                       return l.type == Line::Image || l.type == Line::ImageStrip;
                                   })),
                 pictures);
        const QList<ReportElement> page = report->elementsOfPage(2);
        // Counts what is drawn after what is listed, as a photo line whose picture was not placed
        // would pass the first count.
        QCOMPARE(int(std::count_if(
                     page.cbegin(), page.cend(),
                     [](const ReportElement& e) { return e.kind == ReportElement::Picture; })),
                 pictures);
        QCOMPARE(pageTexts(*report).size(), 2);
    }

    void rowsSortCaselessly_data()
    {
        QTest::addColumn<int>("sortBy");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("name up") << 0 << true << QStringList{"apple", "Bowl", "cup"};
        QTest::newRow("name down") << 0 << false << QStringList{"cup", "Bowl", "apple"};
        // A number that stands for no field sorts by name.
        QTest::newRow("unknown field") << 7 << true << QStringList{"apple", "Bowl", "cup"};
        // An item without a location comes first when ascending and last when descending. "attic"
        // goes before "Barn" because case is ignored.
        QTest::newRow("location up") << 1 << true << QStringList{"Bowl", "cup", "apple"};
        QTest::newRow("location down") << 1 << false << QStringList{"apple", "cup", "Bowl"};
        QTest::newRow("room up") << 2 << true << QStringList{"cup", "apple", "Bowl"};
    }
    void rowsSortCaselessly()
    {
        QFETCH(int, sortBy);
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "attic");
        f.store.add(&QNP_Model::locationsArray, "L2", "Barn");
        // The names run against the IDs: R1 is "hall" and R2 is "Den". Sorting by room ID would
        // put Bowl before apple.
        f.store.add(&QNP_Model::rooms, "R1", "hall");
        f.store.add(&QNP_Model::rooms, "R2", "Den");
        auto cup = f.store.item("C", "cup");
        cup->locationID = "L1";
        auto bowl = f.store.item("B", "Bowl");
        bowl->roomID = "R1";
        auto apple = f.store.item("A", "apple");
        apple->locationID = "L2";
        apple->roomID = "R2";
        f.options.sortByType = sortBy;
        f.options.isAscending = ascending;
        QStringList names;
        const auto report = f.report();
        for (const auto& row : report->recordsArray())
            names.append(*row->Name);
        QCOMPARE(names, order);
    }

    void anItemTooLongForItsPageGoesOnOnTheNext()
    {
        Fixture f;
        f.store.model().customA = "Width";
        f.store.add(&QNP_Model::tags, "T1", "Fragile");
        auto item = f.store.item("A", "Piano");
        // The photo and the fields set below each add lines to the item, and together they need
        // more room than one page has.
        item->PrimaryDocumentID = "P1";
        item->desc = "Upright";
        item->warrantyTerm = 24;
        item->propertyAddress = "Hill";
        item->notes = "Tuned yearly";
        item->tags = makeIdList({"T1"});
        f.photo("P1", "A", "piano.png");
        f.store.item("B", "Stool");
        f.options.includeImage = true;
        const auto report = f.report();
        QCOMPARE(pagePlan(*report), QStringList({"0", "0c", "1"}));
        QCOMPARE(report->totalPages(), 4);
        const QList<ReportLinePages::Slot>& first = report->contentPages()[0].parts;
        const QList<ReportLinePages::Slot>& rest = report->contentPages()[1].parts;
        QCOMPARE(first[0].first, 0);
        // A slot's end is one past its last line, so the next slot starts exactly there. With the
        // checks before and after this one, no line is lost or printed twice.
        QCOMPARE(rest[0].first, first[0].end);
        QCOMPARE(rest[0].end, report->lineArray(0).size());
        const QStringList pages = pageTexts(*report);
        QCOMPARE(pages.size(), 4);
        QVERIFY(pages[1].contains("1 - Piano") && !pages[1].contains("Tags: "));
        QVERIFY(pages[2].contains("1 - Piano (continued)"));
        // The notes' heading goes on with its text.
        QVERIFY(!pages[1].contains("Additional notes:") && pages[2].contains("Additional notes:"));
        QVERIFY(pages[2].contains("Tags: ") && pages[2].contains("Fragile"));
        QVERIFY(pages[2].contains("Page 3 of 4"));
        QVERIFY(pages[3].contains("2 - Stool"));
    }

    void eightyLinesContinueOnASecondPage()
    {
        // Builds the lines by hand and gives them straight to ReportLinePages, without a store or
        // view, so that the heights, and with them the place of the break, are known exactly.
        ReportLinePages::Item item;
        item.name = "Diary";
        item.lines.append(Line::initWithTitle(item.name, {}, 25));
        for (int entry = 1; entry <= 80; ++entry)
            item.lines.append(
                Line::initWithSingle(QStringLiteral("entry %1").arg(entry), "Journal: ", 15));
        ReportLinePages::Geometry geometry;
        geometry.pageHeight = 722;
        const ReportLinePages pages({item}, false, false, geometry);
        QCOMPARE(pages.pages().size(), 2);
        // 24 + 25 + 43 x 15 = 694 reaches the bottom less the footer, 702.
        QCOMPARE(pages.pages()[0].parts[0].end, 44);
        QCOMPARE(pages.pages()[1].parts[0].continued, true);
        PDFReportLineRenderer renderer(QString{});
        QList<ReportElement> placed;
        // Page index 1 is the second page, and 722 is where it starts in the view, so its elements
        // lie below that. They are added to placed, which is not emptied between the two calls.
        pages.drawLines(1, renderer, 15, 576, 722, nullptr, &placed);
        QCOMPARE(placed[0].text, "1 - Diary (continued)");
        QCOMPARE(placed[0].at.y(), 722 + 24.0);
        // The rule under the continued name runs clear of the first line's letters.
        const auto rule = std::find_if(placed.cbegin(), placed.cend(), [](const ReportElement& e) {
            return e.kind == ReportElement::Rule;
        });
        const auto first = std::find_if(placed.cbegin(), placed.cend(), [](const ReportElement& e) {
            return e.text.startsWith("entry ");
        });
        QVERIFY(rule != placed.cend() && first != placed.cend());
        const double ascent =
            ReportFonts::metrics(ReportStyles::font(ReportStyle::LineValue)).ascent();
        QVERIFY2(first->at.y() - ascent > rule->line.y1(),
                 qPrintable(QStringLiteral("%1 - %2 over %3")
                                .arg(first->at.y())
                                .arg(ascent)
                                .arg(rule->line.y1())));
        // Refers into placed and may be used only until the next drawLines() call, which adds to
        // the list and can move its elements.
        const ReportElement& last = placed.last();
        QCOMPARE(last.text, "entry 80");
        // The second page ends at 1444. Less 20 for the footer and 15 for a line, the last text
        // may stand at 1409 at the lowest.
        QVERIFY(last.at.y() <= 2 * 722 - 20 - 15);
        QStringList all;
        pages.drawLines(0, renderer, 15, 576, 0, nullptr, &placed);
        for (const ReportElement& element : placed)
            if (element.text.startsWith("entry "))
                all.append(element.text);
        // The count shows that no entry is missing and the set that none is there twice; together
        // they prove that each entry prints exactly once over the two pages.
        QCOMPARE(all.size(), 80);
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 80);
    }

    // One line more than a page holds: the page does not go on for that line alone, the line
    // before it goes along.
    void aContinuationNeverHoldsOneLineAlone()
    {
        ReportLinePages::Item item;
        item.name = "Diary";
        item.lines.append(Line::initWithTitle(item.name, {}, 25));
        // 24 + 25 + 44 x 15 = 709 is past the 702 a page holds, by this one entry. Filling the
        // first page would leave entry 44 alone, so the page ends one line early and the last two
        // entries go on together.
        for (int entry = 1; entry <= 44; ++entry)
            item.lines.append(
                Line::initWithSingle(QStringLiteral("entry %1").arg(entry), "Journal: ", 15));
        ReportLinePages::Geometry geometry;
        geometry.pageHeight = 722;
        const ReportLinePages pages({item}, false, false, geometry);
        QCOMPARE(pages.pages().size(), 2);
        const ReportLinePages::Slot& rest = pages.pages()[1].parts[0];
        QVERIFY(rest.continued);
        QCOMPARE(rest.end - rest.first, 2);
        QCOMPARE(pages.pages()[0].parts[0].end, rest.first);
    }
};

// The main function has to make a GUI application, as Qt's fonts and text layout do not work
// without one.
QTEST_MAIN(TestComprehensiveReport)
#include "tst_comprehensivereport.moc"
