/*
 * Checks the summary report, which adds up item values by room, by location and for the whole
 * store. Tests fill the fixture's store and choices first and then build the view, which receives
 * only the page layout, the head and the choices and finds the items through the store. Results
 * are checked on the view's totals and on its laid-out elements. Some tests also render the view
 * to a PDF in memory and read it back, because the footer is visible there and not among the
 * elements of a page.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/ReportFonts.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "reports/core/ReportStyles.h"
#include "reports/core/SummaryReportPrintView.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

// The clock is pinned here so that no result depends on the day the tests run.
const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 0), Qt::LocalTime);

QPageLayout letter()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("US Letter"));
}

// Keeps the order of layout and drops elements without text, such as rules, so a test can compare
// a whole page with one list.
QStringList texts(const QList<ReportElement>& elements)
{
    QStringList out;
    for (const ReportElement& element : elements)
        if (!element.text.isEmpty())
            out.append(element.text);
    return out;
}

// The PDF's pages as text.
QStringList pdfPages(ReportPrintView& view)
{
    // Declared before the buffer, and the buffer before the document, so that each is destroyed
    // only after the one that uses it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null string means success. A failure is only warned about here; the caller then notices it
    // by the page count or text that does not match.
    const QString failure =
        ReportRenderer::render(view, QStringLiteral("Stowbook Summary Report"), buffer, {});
    if (!failure.isNull())
        qWarning("%s", qPrintable(failure));
    buffer.close();
    // Opening the buffer again puts the position back at the start, where the PDF reader has to
    // begin.
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    QStringList pages;
    for (int k = 0; k < pdf.pageCount(); ++k)
        // Glyph by glyph where the lines are tight: compared without white space.
        pages.append(pdf.getAllText(k).text().remove(QRegularExpression(QStringLiteral("\\s"))));
    return pages;
}

} // namespace

class TestSummaryReport : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in this order and destroyed in reverse, so the temporary inventory is
        // there before the store and outlives it.
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        ReportHead head;
        DetailedReportFrame::Choices choices;

        Fixture()
        {
            head.mainTitle = QStringLiteral("Stowbook Report");
            head.subTitle = QStringLiteral("Summary Report");
        }
        // The id also serves as the name. An empty location or room leaves the item's field unset,
        // which puts it into the "unspecified" groups instead of a group with an empty id.
        std::shared_ptr<SB_InventoryItem> item(const QString& id, double price,
                                               const QString& location = {},
                                               const QString& room = {})
        {
            auto made = store.item(id, id);
            made->purchasePrice = price;
            if (!location.isEmpty())
                made->locationID = location;
            if (!room.isEmpty())
                made->roomID = room;
            return made;
        }
        // Takes head and choices as they are at the call, so set them, and add the items, before
        // it.
        std::unique_ptr<SummaryReportPrintView> report() const
        {
            return std::make_unique<SummaryReportPrintView>(letter(), head, choices);
        }
    };

private slots:
    // The expected amounts are written the US way ("$13"), so the locale must not come from the
    // machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void itemsAreValuedByTheValueType_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<bool>("unitPrice");
        QTest::addColumn<bool>("replacement");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<double>("total");
        QTest::newRow("unit prices: 3 x 10") << 0 << true << false << false << 30.0;
        QTest::newRow("whole prices: 10") << 0 << false << false << false << 10.0;
        // An item without a replacement cost counts as 0; its purchase price of 10 does not stand
        // in for it.
        QTest::newRow("no replacement cost adds 0") << 1 << true << false << false << 0.0;
        QTest::newRow("replacement cost 3 x 7") << 1 << true << true << false << 21.0;
        // Here the price does stand in: without an entry for the item the value is 3 x 10 = 30.
        QTest::newRow("no snapshot entry: 3 x price") << 2 << true << false << false << 30.0;
        // A logged value already covers the whole quantity: 44 stays 44 and is not multiplied to
        // 132.
        QTest::newRow("snapshot entry as logged") << 2 << true << false << true << 44.0;
    }
    void itemsAreValuedByTheValueType()
    {
        QFETCH(int, valueType);
        QFETCH(bool, unitPrice);
        QFETCH(bool, replacement);
        QFETCH(bool, logged);
        QFETCH(double, total);
        Fixture f;
        f.store.model().unitPrice = unitPrice;
        auto item = f.item("A", 10);
        item->quantity = 3;
        if (replacement)
            item->replacementCost = 7;
        // There is a snapshot in either case; without a logged value it names only another item,
        // so the lookup for "A" misses inside an existing snapshot.
        f.store.snapshot(2024, 1,
                         logged ? StoreFixture::Entries{{"A", 44}}
                                : StoreFixture::Entries{{"OTHER", 5}});
        f.choices.valueType = valueType;
        const auto report = f.report();
        QCOMPARE(report->totalValue(), total);
        // The item has neither location nor room, so one location group with one room group holds
        // it, and all three levels must show the same total. The count is of records: 1, although
        // the quantity is 3.
        const auto& location = *report->locationDictionary().first();
        QCOMPARE(location.numberOfItems, 1);
        QCOMPARE(location.totalValue, total);
        QCOMPARE(location.roomDictionary->first()->totalValue, total);
    }

    void noItemIsTheTitlePageAlone()
    {
        // The only item is archived, which keeps it out of the report, so no content page follows
        // the title page.
        Fixture f;
        f.item("A", 10)->archived = true;
        const auto report = f.report();
        QCOMPARE(report->totalPages(), 1);
        const QStringList pages = pdfPages(*report);
        QCOMPARE(pages.size(), 1);
        // pdfPages strips all white space, so expected texts are written without it.
        QVERIFY(pages[0].contains("Page1of1"));
        QVERIFY(pages[0].contains("Totalpurchasevalueoflisteditems:"));
        QVERIFY(pages[0].contains("$0"));
    }

    void theTotalsAreLabelledByValueType_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QString>("label");
        // The trailing space belongs to the label, which is compared exactly.
        QTest::newRow("purchase") << 0 << "Total purchase value of listed items: ";
        QTest::newRow("replacement") << 1 << "Total replacement value of listed items: ";
        QTest::newRow("logged") << 2 << "Total value of listed items: ";
    }
    void theTotalsAreLabelledByValueType()
    {
        QFETCH(int, valueType);
        QFETCH(QString, label);
        Fixture f;
        f.item("A", 1234);
        f.choices.valueType = valueType;
        const auto report = f.report();
        QCOMPARE(report->totalsTitle(), label);
        QVERIFY(texts(report->titlePageElements()).contains(label));
    }

    // Groups in the order of names, case left out; the group without a location first.
    void linesNameTheGroupsInTheOrderOfNames()
    {
        // Each location prints its heading, then a line and an amount for each room, then its own
        // sum: Zebra House gives $6, $7 and $13. A location with a single room therefore shows the
        // same amount twice.
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "attic");
        f.store.add(&QNP_Model::locationsArray, "L2", "Zebra House");
        f.store.add(&QNP_Model::rooms, "R1", "Kitchen");
        f.item("A", 5, "L1", "R1");
        f.item("B", 6, "L2");
        f.item("C", 7, "L2", "R1");
        f.item("D", 8);
        const auto report = f.report();
        const QStringList lines = texts(report->elementsOfPage(2));
        const QStringList expected{"(items with unspecified location) - 1 item(s)",
                                   "(not specified) - (1)",
                                   "$8",
                                   "$8",
                                   "attic - 1 item(s)",
                                   "Kitchen - (1)",
                                   "$5",
                                   "$5",
                                   "Zebra House - 2 item(s)",
                                   "(not specified) - (1)",
                                   "$6",
                                   "Kitchen - (1)",
                                   "$7",
                                   "$13"};
        QCOMPARE(lines, expected);
    }

    void aLongLocationNameIsCutAtItsBoxKeepingTheCount()
    {
        // The name has 20 x 13 = 260 characters. Only the name may be shortened, so the ellipsis
        // stands before the count and not at the end of the line.
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", QString("Summer house ").repeated(20));
        f.item("A", 5, "L1");
        const auto report = f.report();
        const ReportElement line = report->elementsOfPage(2).first();
        QVERIFY2(line.text.startsWith("Summer house Summer") &&
                     line.text.endsWith(u"… - 1 item(s)"),
                 qPrintable(line.text));
        QCOMPARE(line.width, 0.7 * report->pageWidth() - 30);
        QVERIFY(ReportFonts::metrics(ReportStyles::font(line.style)).horizontalAdvance(line.text) <=
                line.width);
        QCOMPARE(line.kind, ReportElement::LineText);
    }

    void everyLaidOutPageIsPrintedWithItsFooter_data()
    {
        QTest::addColumn<int>("locations");
        QTest::addColumn<int>("roomsEach");
        // Many small locations: the estimate's missing location checks made it too low and the
        // content ran past the last page; one long location: too high by the 45-point restart.
        QTest::newRow("many locations") << 40 << 1;
        QTest::newRow("one long location") << 1 << 90;
        QTest::newRow("mixed") << 7 << 13;
    }
    void everyLaidOutPageIsPrintedWithItsFooter()
    {
        QFETCH(int, locations);
        QFETCH(int, roomsEach);
        Fixture f;
        int n = 0;
        for (int l = 0; l < locations; ++l) {
            const QString location = QString("L%1").arg(l, 3, 10, QChar('0'));
            f.store.add(&QNP_Model::locationsArray, location, "Place " + location);
            for (int r = 0; r < roomsEach; ++r) {
                // Ids are padded to three digits, so their order as text is their numeric order.
                // The rooms are stored once, during the first location, and shared by the others.
                const QString room = QString("R%1").arg(r, 3, 10, QChar('0'));
                if (l == 0)
                    f.store.add(&QNP_Model::rooms, room, "Room " + room);
                f.item(QString::number(n++), 1, location, room);
            }
        }
        const auto report = f.report();
        const int total = report->totalPages();
        // At least two content pages are needed, or no break between them would be tested.
        QVERIFY(total > 2);
        int rooms = 0;
        for (int page = 2; page <= total; ++page) {
            const QList<ReportElement> elements = report->elementsOfPage(page);
            QVERIFY2(!elements.isEmpty(), qPrintable(QString("page %1 is empty").arg(page)));
            for (const ReportElement& element : elements) {
                // A rule carries its position in its line, other elements in their point.
                const double y =
                    element.kind == ReportElement::Rule ? element.line.y1() : element.at.y();
                // Heights run on through the document: page 2 covers what lies above one page
                // height and up to two.
                QVERIFY(y > (page - 1) * report->pageHeight());
                QVERIFY(y <= page * report->pageHeight());
                rooms += element.text.startsWith("Room ");
            }
        }
        // Each room line must come out exactly once over all pages, neither lost nor repeated at a
        // break: 7 locations with 13 rooms make 91.
        QCOMPARE(rooms, locations * roomsEach);
        const QStringList pages = pdfPages(*report);
        QCOMPARE(pages.size(), total);
        for (int k = 0; k < total; ++k)
            QVERIFY(pages[k].contains(QString("Page%1of%2").arg(k + 1).arg(total)));
    }
};

// Creates the application object before the tests run, which font metrics need. The moc file is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSummaryReport)
#include "tst_summaryreport.moc"
