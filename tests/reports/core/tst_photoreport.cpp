/*
 * Checks which documents a photo report takes in, how it groups and pages them, where cells and
 * captions lie, and that the PDF has the pages the report counted. A test fills its Fixture with
 * items and documents, sets choices or options, and then has report() build a new report from
 * them; a change made later needs another report(). Page 1 is the title page, so the content is
 * read from page 2 on with elementsOfPage(). Two tests also render to PDF, one to compare ink and
 * one to compare page count and footers.
 */
#include "support/FakeClock.h"
#include "support/Fixture.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/PhotoReport.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_InventoryDocumentEx.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

// The date ranges below are reckoned from this fixed moment, so the results don't depend on the
// day the tests run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 0), Qt::LocalTime);

QPageLayout letter()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("US Letter"));
}

QPageLayout a4()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("A4"));
}

// The order of the elements is kept; tests that take cells[3] or the last text rely on it.
QList<ReportElement> ofKind(const QList<ReportElement>& elements, ReportElement::Kind kind)
{
    QList<ReportElement> out;
    for (const ReportElement& element : elements)
        if (element.kind == kind)
            out.append(element);
    return out;
}

// Takes line texts only, so a picture cell never adds an empty entry to the comparisons.
QStringList texts(const QList<ReportElement>& elements)
{
    QStringList out;
    for (const ReportElement& element : ofKind(elements, ReportElement::LineText))
        out.append(element.text);
    return out;
}

// The texts of every content page, in page order.
QStringList allTexts(const PhotoReport& report)
{
    QStringList out;
    for (int page = 2; page <= report.totalPages(); ++page)
        out += texts(report.elementsOfPage(page));
    return out;
}

// Gives the first match. Without one it returns a default element, so the caller fails on its
// position comparison and does not crash.
ReportElement withText(const QList<ReportElement>& elements, const QString& text)
{
    for (const ReportElement& element : elements)
        if (element.text == text)
            return element;
    return {};
}

// The report's second page as Qt PDF draws it.
QImage secondPage(PhotoReport& report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The renderer returns a null string on success. On failure the image is empty and counts no
    // dark pixels.
    if (!ReportRenderer::render(report, "Stowbook Photo/Document Report", buffer, {}).isNull())
        return {};
    // Closed and opened again, so that the PDF is read from its first byte.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    // Page index 1 is the second page, drawn at three times Letter's 612 x 792 points, that is
    // 1836 x 2376 pixels.
    const QImage page = pdf.render(1, {3 * 612, 3 * 792});
    // The page is laid on white first. A pixel the PDF leaves transparent has a grey of 0 and
    // would count as dark.
    QImage paper(page.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    // The painter is a temporary that ends with this statement, before the paper is returned.
    QPainter(&paper).drawImage(0, 0, page);
    return paper;
}

int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 224;
    return dark;
}

QByteArray png(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestPhotoReport : public QObject {
    Q_OBJECT

    struct Fixture {
        // The order of these members matters: the inventory's folder is there before the store,
        // and the clock is set before a test can build a report.
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        ReportHead head;
        DetailedReportFrame::Choices choices;
        PhotoReport::Options options;

        Fixture()
        {
            head.mainTitle = QStringLiteral("Stowbook Report");
            head.subTitle = QStringLiteral("Photo/Document Report");
        }
        // A document of the item with a picture file of its own, of the type given (-1: none).
        std::shared_ptr<QNP_InventoryDocument> picture(const QString& id, const QString& itemID,
                                                       int type = -1)
        {
            StoreFixture::writeFile(id + ".png", png({40, 30}, Qt::red));
            auto document = store.document(id, itemID, id + ".png");
            // With -1 the type is not touched, which gives the untyped document that one test
            // needs beside photos of type 0.
            if (type >= 0)
                document->type = type;
            return document;
        }
        std::unique_ptr<PhotoReport> report(const QPageLayout& layout = letter()) const
        {
            return std::make_unique<PhotoReport>(layout, head, choices, options);
        }
        QStringList rowIDs() const
        {
            QStringList ids;
            // The report is held in a variable so that it lives through the loop; its rows could
            // otherwise outlast it.
            const auto made = report();
            for (const auto& row : made->rows())
                ids.append(row->ID.value_or(""));
            return ids;
        }
    };

private slots:
    // The tests compare English texts and numbers, so the locale of the machine must not matter.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void theDocumentTypeChoosesTheKinds_data()
    {
        QTest::addColumn<int>("documentType");
        QTest::addColumn<QStringList>("ids");
        // The documents are P of type 0, U untyped, D of type 1 and R of type 2. Options 1 to 3
        // choose the type one below them, with U counted as a photo; 0 takes them all.
        QTest::newRow("every document") << 0 << QStringList{"P", "U", "D", "R"};
        QTest::newRow("photos, untyped included") << 1 << QStringList{"P", "U"};
        QTest::newRow("documents") << 2 << QStringList{"D"};
        QTest::newRow("receipts") << 3 << QStringList{"R"};
        QTest::newRow("5 reads as 0") << 5 << QStringList{"P", "U", "D", "R"};
        QTest::newRow("negative reads as 0") << -1 << QStringList{"P", "U", "D", "R"};
    }
    void theDocumentTypeChoosesTheKinds()
    {
        QFETCH(int, documentType);
        QFETCH(QStringList, ids);
        Fixture f;
        f.store.item("A", "Lamp");
        f.picture("P", "A", 0);
        f.picture("U", "A");
        f.picture("D", "A", 1);
        f.picture("R", "A", 2);
        f.options.documentType = documentType;
        QCOMPARE(f.rowIDs(), ids);
        // 4 is the highest value accepted, tried in oneMainPicturePerItem; values outside 0 to 4
        // read as 0.
        QCOMPARE(f.report()->documentType(),
                 documentType < 0 || documentType > 4 ? 0 : documentType);
    }

    void oneMainPicturePerItem()
    {
        Fixture f;
        auto withPrimary = f.store.item("A", "Lamp");
        f.picture("A1", "A", 0);
        f.picture("A2", "A", 2);
        // The primary document wins although A1 comes first and is a photo while A2 has type 2. B
        // names no primary, so its only document stands in.
        withPrimary->PrimaryDocumentID = "A2";
        f.store.item("B", "Chair");
        f.picture("B1", "B", 1);
        // An item without documents gives no row.
        f.store.item("C", "Bare");
        // The purchase-date range is not applied in this mode.
        f.choices.doesFilterByDate = true;
        f.choices.filterFromTS = kNow.addYears(-1);
        f.choices.filterToTS = kNow;
        f.options.documentType = 4;
        QCOMPARE(f.rowIDs(), QStringList({"A2", "B1"}));
    }

    void ownersThatAreNotSelectedLeaveTheirDocumentsOut()
    {
        Fixture f;
        f.store.item("A", "Kept")->purchaseTS = kNow.addDays(-3);
        f.store.item("B", "Archived")->archived = true;
        f.store.item("C", "Other room")->roomID = "R2";
        f.store.item("D", "Undated");
        f.store.item("E", "Too old")->purchaseTS = kNow.addYears(-5);
        // "GONE" is no item's ID, so GONE1 has no owner and must not appear in a result.
        for (const char* id : {"A", "B", "C", "D", "E", "GONE"})
            f.picture(QString(id) + "1", id);
        // Item A is asked of the store once more, with no date given. A1 must still be listed once
        // and still pass the date range by the date set above.
        f.store.item("A", "Kept");
        // Without a date range only the archived owner and the absent one leave documents out.
        QCOMPARE(f.rowIDs(), QStringList({"A1", "C1", "D1", "E1"}));
        f.choices.doesFilterByDate = true;
        f.choices.filterFromTS = kNow.addYears(-1);
        f.choices.filterToTS = kNow;
        // With the range on, owners without a date (C and D) go as well as E, bought five years
        // ago. A, three days old, stays.
        QCOMPARE(f.rowIDs(), QStringList({"A1"}));
        f.choices.doesFilterByDate = false;
        f.head.filterByRoomID = "R2";
        QCOMPARE(f.rowIDs(), QStringList({"C1"}));
    }

    void groupsByLocationAndRoomOrCollection()
    {
        Fixture f;
        // One name begins with a small letter and one with a capital, so that the two orders
        // compared below differ.
        f.store.add(&QNP_Model::locationsArray, "L1", "attic");
        f.store.add(&QNP_Model::locationsArray, "L2", "Zebra House");
        f.store.add(&QNP_Model::rooms, "R1", "Kitchen");
        f.store.add(&QNP_Model::collections, "K1", "Silver");
        auto a = f.store.item("A", "Spoon");
        a->locationID = "L2";
        a->collectionID = "K1";
        auto b = f.store.item("B", "Pan");
        b->locationID = "L2";
        b->roomID = "R1";
        f.store.item("C", "Box")->locationID = "L1";
        f.store.item("D", "Loose");
        for (const char* id : {"A", "B", "C", "D"})
            f.picture(QString(id) + "1", id);
        // The keys are sorted by character code: "(" comes before "Z", and "Z" before "a". The
        // pages ignore case and print "attic" before "Zebra House".
        QCOMPARE(f.report()->locationKeys(), QStringList({"(undefined)", "Zebra House", "attic"}));
        // Within a location the items without a room come first. Spoon has a collection but no
        // room, so it stands under the heading for rooms not specified.
        QCOMPARE(allTexts(*f.report()),
                 QStringList({"(items with unspecified location)", "(room not specified)", "Loose",
                              "attic", "(room not specified)", "Box", "Zebra House",
                              "(room not specified)", "Spoon", "Kitchen", "Pan"}));
        // Now the collection makes the group: Pan, which has only a room, moves to the unspecified
        // ones and Spoon goes under "Silver".
        f.options.groupBy = 1;
        QCOMPARE(allTexts(*f.report()),
                 QStringList({"(items with unspecified location)", "(collection not specified)",
                              "Loose", "attic", "(collection not specified)", "Box", "Zebra House",
                              "(collection not specified)", "Pan", "Silver", "Spoon"}));
    }

    void aPageBreakPerRoomKeepsTheFirstRoomWithItsLocation()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "House");
        for (const char* room : {"Attic", "Bath", "Cellar"}) {
            f.store.add(&QNP_Model::rooms, room, room);
            auto item = f.store.item(QString(room) + "-item", QString(room) + " item");
            item->locationID = "L1";
            item->roomID = room;
            f.picture(QString(room) + "1", item->ID.value());
        }
        // Without breaks the three small rooms share page 2.
        QCOMPARE(f.report()->totalPages(), 2);
        f.options.pageBreakForRooms = true;
        const auto report = f.report();
        // The title page and one page for each of three rooms. Breaking before the first room too
        // would make five and leave the location's heading alone on its page.
        QCOMPARE(report->totalPages(), 4);
        QCOMPARE(texts(report->elementsOfPage(2)).mid(0, 2), QStringList({"House", "Attic"}));
        QCOMPARE(texts(report->elementsOfPage(3)).first(), "Bath");
        QCOMPARE(texts(report->elementsOfPage(4)).first(), "Cellar");
        // A new page starts at its top, y = 25: the heading's baseline 5 below.
        const ReportElement bath = report->elementsOfPage(3).first();
        // y runs on through the whole report and does not start again on each page, so page 3
        // begins at twice the page height.
        QCOMPARE(bath.at.y(), 2 * report->pageHeight() + 25 + 5);
    }

    void captions_data()
    {
        QTest::addColumn<QString>("documentName");
        QTest::addColumn<bool>("photoName");
        QTest::addColumn<bool>("quantity");
        QTest::addColumn<QStringList>("lines");
        // The distance of each caption's baseline from the top of its cell. The picture is 150
        // high and the first caption lies 13 below it.
        QTest::addColumn<QList<double>>("below");
        QTest::newRow("item name only")
            << "Front" << false << false << QStringList{"Lamp"} << QList<double>{163};
        // A document named like its item is not printed twice, even with names switched on.
        QTest::newRow("named like its item")
            << "Lamp" << true << false << QStringList{"Lamp"} << QList<double>{163};
        QTest::newRow("document name")
            << "Front" << true << false << QStringList{"Lamp", "Front"} << QList<double>{163, 175};
        // Two captions are 12 points apart, whichever option adds the second one.
        QTest::newRow("quantity only")
            << "Front" << false << true << QStringList{"Lamp", "quantity: 4"}
            << QList<double>{163, 175};
        // Three captions move together to 10 points apart, so the last lies at 183; at 12 apart it
        // would be at 187.
        QTest::newRow("name and quantity")
            << "Front" << true << true << QStringList{"Lamp", "Front", "quantity: 4"}
            << QList<double>{163, 173, 183};
    }
    void captions()
    {
        QFETCH(QString, documentName);
        QFETCH(bool, photoName);
        QFETCH(bool, quantity);
        QFETCH(QStringList, lines);
        QFETCH(QList<double>, below);
        Fixture f;
        // A broken quantity is cut, not rounded: 4.7 prints as 4.
        f.store.item("A", "Lamp")->quantity = 4.7;
        f.picture("P", "A")->name = documentName;
        f.options.displayPhotoName = photoName;
        f.options.displayQuantity = quantity;
        const auto report = f.report();
        const QList<ReportElement> page = report->elementsOfPage(2);
        const ReportElement cell = ofKind(page, ReportElement::Picture).value(0);
        QCOMPARE(cell.width, report->maxImageW());
        QCOMPARE(cell.height, 150.0);
        // The first two texts are the location's and the room's heading.
        const QList<ReportElement> captions = ofKind(page, ReportElement::LineText).mid(2);
        QCOMPARE(texts(captions), lines);
        for (int k = 0; k < captions.size(); ++k) {
            QCOMPARE(captions[k].at.y() - cell.at.y(), below[k]);
            QCOMPARE(captions[k].at.x(), cell.at.x());
            QCOMPARE(captions[k].width, report->maxImageW());
        }
    }

    // Names too long for a caption lose their middle: two volumes named alike but for their
    // number keep it and stay apart.
    void longNamesLoseTheirMiddle()
    {
        Fixture f;
        // The two names differ only in their last characters, so cutting them at the end would
        // make their captions the same.
        const QString stem = QStringLiteral(
            "Norwood Rangefinder camera with the brown leather case, strap and manual");
        f.store.item("A", stem + " (Vol. 1)");
        f.picture("P", "A");
        f.store.item("B", stem + " (Vol. 2)");
        f.picture("Q", "B");
        f.store.item("C", "Lamp");
        f.picture("S", "C");
        const QStringList captions = texts(f.report()->elementsOfPage(2)).mid(2);
        QCOMPARE(captions.size(), 3);
        QCOMPARE(captions[2], QStringLiteral("Lamp"));
        for (int k = 0; k < 2; ++k) {
            QVERIFY2(captions[k].startsWith("Norwood Range"), qPrintable(captions[k]));
            QVERIFY2(captions[k].contains(QChar(0x2026)), qPrintable(captions[k]));
            // For k = 0 the caption must end in "(Vol. 1)" and for k = 1 in "(Vol. 2)", behind the
            // same beginning and the ellipsis.
            QVERIFY2(captions[k].endsWith(QString("(Vol. %1)").arg(k + 1)),
                     qPrintable(captions[k]));
        }
    }

    // A receipt kept as a PDF document shows its first page in its cell, where an unreadable
    // file leaves the cell empty.
    void aPdfDocumentShowsItsFirstPage()
    {
        Fixture f;
        f.store.item("A", "Laptop");
        // The leading colons reach the Fixture of the support headers, which the struct of the
        // same name in this class hides.
        StoreFixture::writeFile("receipt.pdf", ::Fixture::read("media/receipt-laptop.pdf"));
        f.store.document("R", "A", "receipt.pdf");
        const auto withPdf = f.report();
        QCOMPARE(ofKind(withPdf->elementsOfPage(2), ReportElement::Picture).size(), 1);
        const int drawn = darkPixels(secondPage(*withPdf));

        // The same file keeps its PDF header but has no page to show. Item, headings and caption
        // stay as they were, so the two pages differ only in the picture.
        StoreFixture::writeFile("receipt.pdf", "%PDF-1.4\nno pages at all");
        // Has to come before the rendering that logs the warning. QTest also fails the test if the
        // warning never comes, so this checks that the unreadable file is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Report: "));
        const auto broken = f.report();
        const int empty = darkPixels(secondPage(*broken));
        // The margin of 1000 pixels, about 111 square points at three times the size, keeps small
        // differences in drawing from passing as a picture.
        QVERIFY2(drawn > empty + 1000, qPrintable(QString("%1 against %2").arg(drawn).arg(empty)));
    }

    void fourPicturesMakeAFullRowAndARowOfOne()
    {
        Fixture f;
        f.store.add(&QNP_Model::rooms, "R1", "Attic");
        f.store.add(&QNP_Model::rooms, "R2", "Bath");
        for (int n = 0; n < 4; ++n) {
            f.store.item(QString("A%1").arg(n), "Thing")->roomID = "R1";
            f.picture(QString("P%1").arg(n), QString("A%1").arg(n));
        }
        f.store.item("B", "Towel")->roomID = "R2";
        f.picture("Q", "B");
        const auto report = f.report();
        const QList<ReportElement> cells =
            ofKind(report->elementsOfPage(2), ReportElement::Picture);
        QCOMPARE(cells.size(), 5);
        const double w = report->maxImageW();
        // Three columns: 30 points on the left, two gaps of 10 and 15 on the right make the 65
        // that are not picture.
        QCOMPARE(w, (report->pageWidth() - 65) / 3);
        for (int n = 0; n < 3; ++n)
            QCOMPARE(cells[n].at, QPointF(30 + n * (w + 10), cells[0].at.y()));
        // The fourth picture starts a new row at the left, 188 below the first: 150 for the
        // picture and 38 for captions and space.
        QCOMPARE(cells[3].at, QPointF(30, cells[0].at.y() + 188));
        // The next group's heading sits 188 below the second row's top (5 below its position).
        const ReportElement bath = withText(report->elementsOfPage(2), "Bath");
        // A heading's baseline is 5 below its position, so 5 is added here and taken off again in
        // the next check. The first row of a group starts 23 below that position, which puts
        // Towel's cell 188 + 23 = 211 below the fourth picture.
        QCOMPARE(bath.at.y(), cells[3].at.y() + 188 + 5);
        QCOMPARE(cells[4].at.y(), bath.at.y() - 5 + 23);
    }

    void photoQualityAndPaper_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<double>("multiplier");
        QTest::newRow("0") << 0 << 3.0;
        QTest::newRow("1") << 1 << 2.0;
        QTest::newRow("2") << 2 << 1.0;
        // A value outside 0 to 2 counts as 0 and gives the largest multiplier.
        QTest::newRow("7") << 7 << 3.0;
    }
    void photoQualityAndPaper()
    {
        QFETCH(int, quality);
        QFETCH(double, multiplier);
        Fixture f;
        f.options.photoQuality = quality;
        QCOMPARE(f.report()->photoSizeMultiplier(), multiplier);
        // The A4 height is used with its fraction, less 70 points. Rounded to 842 it would miss
        // this tolerance.
        QVERIFY(qAbs(f.report(a4())->pageHeight() - (841.889862 - 70)) < 1e-9);
        QPageLayout landscape = letter();
        landscape.setOrientation(QPageLayout::Landscape);
        // A landscape layout is turned back to portrait, so the width is the same as for the
        // upright page.
        QCOMPARE(f.report(landscape)->pageWidth(), f.report()->pageWidth());
    }

    void anEmptyReportIsItsTitlePage()
    {
        Fixture f;
        // The only owner is archived, so its document is left out and no content page follows.
        f.store.item("A", "Lamp")->archived = true;
        f.picture("P", "A");
        const auto report = f.report();
        QCOMPARE(report->totalPages(), 1);
        QVERIFY(report->totalsTitle().isEmpty());
    }

    void unreadableOrForeignPicturesKeepTheirCaptions()
    {
        Fixture f;
        f.store.item("A", "Outside");
        // An absolute path outside the inventory's folder must not be opened, whatever the file
        // holds.
        f.store.document("OUT", "A", "/etc/hostname");
        f.store.item("B", "Missing");
        f.store.document("MISS", "B", "missing.png");
        f.store.item("C", "No file");
        // This document names no file at all. It gets neither picture nor caption but still counts
        // as a cell.
        f.store.document("NONE", "C");
        f.store.item("D", "Garbage");
        StoreFixture::writeFile("garbage.png", "not a picture");
        f.store.document("BAD", "D", "garbage.png");
        const auto report = f.report();
        const QList<ReportElement> page = report->elementsOfPage(2);
        // Only the unreadable file inside the folder keeps a picture cell; it draws nothing.
        QCOMPARE(ofKind(page, ReportElement::Picture).size(), 1);
        QCOMPARE(texts(page).mid(2), QStringList({"Outside", "Missing", "Garbage"}));
        // The document without a file still takes its cell: "Garbage" is in the fourth cell.
        const ReportElement garbage = ofKind(page, ReportElement::LineText).last();
        // Three cells fill a row, so the fourth starts the next one at x = 30. If the document
        // without a file gave up its cell, "Garbage" would stand in the third column.
        QCOMPARE(garbage.at.x(), 30.0);
    }

    void theFootersCountThePagesDrawn_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("perLocation");
        QTest::addColumn<bool>("pageBreak");
        // The estimate restarted pages at 45 and counted without the bottom reserve: rows of one
        // picture per location overshot it, and long groups fell short of the drawing.
        QTest::newRow("one picture per location") << 30 << 1 << false;
        QTest::newRow("long groups") << 40 << 20 << false;
        // Each location has four items in two rooms, so the breaks fall between rooms as well as
        // between locations.
        QTest::newRow("a page per room") << 12 << 4 << true;
    }
    void theFootersCountThePagesDrawn()
    {
        QFETCH(int, pictures);
        QFETCH(int, perLocation);
        QFETCH(bool, pageBreak);
        Fixture f;
        f.options.pageBreakForRooms = pageBreak;
        // One picture file serves all the documents; only their number and grouping matter here.
        StoreFixture::writeFile("pic.png", png({64, 48}, Qt::blue));
        for (int n = 0; n < pictures; ++n) {
            // Padded to three digits, so that sorting by name gives the order of creation: L002
            // comes before L010, where L10 would come before L2.
            const QString location = QString("L%1").arg(n / perLocation, 3, 10, QChar('0'));
            // A location is added with the first of its items: for four per location at n = 0, 4
            // and 8.
            if (n % perLocation == 0)
                f.store.add(&QNP_Model::locationsArray, location, "Place " + location);
            auto item = f.store.item(QString("I%1").arg(n), QString("Item %1").arg(n));
            item->locationID = location;
            item->roomID = QString("R%1").arg(n % 2);
            f.store.add(&QNP_Model::rooms, QString("R%1").arg(n % 2),
                        QString("Room %1").arg(n % 2));
            f.store.document(QString("D%1").arg(n), item->ID.value(), "pic.png");
        }
        const auto report = f.report();
        const int total = report->totalPages();
        int captions = 0;
        for (int page = 2; page <= total; ++page) {
            const QList<ReportElement> elements = report->elementsOfPage(page);
            // A count that is too high would show up as a page with nothing on it.
            QVERIFY2(!elements.isEmpty(), qPrintable(QString("page %1 is empty").arg(page)));
            for (const ReportElement& element : ofKind(elements, ReportElement::Picture)) {
                // Page 2 covers y from one page height to two, page 3 the next stretch, and so on;
                // a cell may not begin above its own page.
                QVERIFY(element.at.y() >= (page - 1) * report->pageHeight());
                // The 35 points below the picture hold its captions, the lowest of which can lie
                // at 183 from the cell's top. A row that does not fit whole has to move to the
                // next page.
                QVERIFY(element.at.y() + 150 + 35 <= page * report->pageHeight());
            }
            // Only captions begin with "Item "; the headings here begin with "Place " and "Room ".
            // Each match adds one.
            for (const ReportElement& element : elements)
                captions += element.text.startsWith("Item ");
        }
        // The sum over the pages equals the pictures made, so none is lost or drawn twice at a
        // page break.
        QCOMPARE(captions, pictures);

        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(
            ReportRenderer::render(*report, "Stowbook Photo/Document Report", buffer, {}).isNull());
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument pdf;
        pdf.load(&buffer);
        // The pages the renderer wrote must match the total the report gave before it was drawn.
        QCOMPARE(pdf.pageCount(), total);
        // The title page is checked too, from "Page1of" on. Spaces are taken out first, because
        // text read back from a PDF need not have them where they were typed.
        for (int k = 0; k < total; ++k)
            QVERIFY(pdf.getAllText(k)
                        .text()
                        .remove(QRegularExpression("\\s"))
                        .contains(QString("Page%1of%2").arg(k + 1).arg(total)));
    }
};

QTEST_MAIN(TestPhotoReport)
#include "tst_photoreport.moc"
