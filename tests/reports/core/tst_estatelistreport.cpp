/*
 * Checks which items EstateListReport lists, how it groups them and what its title page says. Each
 * test fills a Fixture with items, sets head and options if needed, and then calls report(), which
 * constructs a new report from the values at that moment. The report is handed no store, so the
 * fixture has to be alive and filled first. Results are read from content() for the rows, from
 * elementsOfPage() for placed texts and, for the page count, from a rendered PDF. Pages are
 * counted from 0 here: page 0 is the title page and the list begins on page 1.
 */
#include "ReportTestPages.h"
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/EstateListReport.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QPdfDocument>
#include <QTest>

using namespace ReportTestPages;

class TestEstateListReport : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in this order and destroyed in reverse, so home is there before store
        // and outlives it. Keep the order when adding a member.
        TempInventory home;
        StoreFixture store;
        FakeClock clock{QDateTime(QDate(2026, 3, 12), QTime(10, 30))};
        ReportHead head;
        EstateListReport::Options options;

        Fixture()
        {
            head.mainTitle = QStringLiteral("Stowbook Report");
            head.subTitle = QStringLiteral("Estate Report - Item List");
            store.add(&QNP_Model::contacts, "H", "Hanna");
            store.add(&QNP_Model::locationsArray, "L", "Hall");
            store.add(&QNP_Model::rooms, "R", "Den");
        }
        // Without further arguments an item has the heir Hanna, the location Hall and the room
        // Den, so a test names just what differs. The record is shared with the store, so a change
        // through the returned pointer also reaches the stored item.
        std::shared_ptr<SB_InventoryItem> item(const QString& id, const QString& heir = "H",
                                               const QString& location = "L")
        {
            auto made = store.item(id, "Item " + id);
            made->heirID = heir;
            made->locationID = location;
            made->roomID = "R";
            made->purchasePrice = 10;
            return made;
        }
        // Options and head are read at this call. A test that changes them afterwards must call
        // report() again to see the effect.
        std::unique_ptr<EstateListReport> report(const QPageLayout& layout = letter()) const
        {
            return std::make_unique<EstateListReport>(layout, head, options);
        }
    };

    // Walks locations, then rooms, then rows, so the result is in printed order. Each entry joins
    // the name and the third column: "Item 2|Hanna", or "Item 1|" when that column is empty.
    static QStringList rowNames(const EstateListReport& report)
    {
        QStringList names;
        for (const auto& location : report.content().locations)
            for (const auto& room : location.rooms)
                for (const auto& row : room.rows)
                    names.append(row.name + '|' + row.third);
        return names;
    }

private slots:
    void itemsWithAnHeirAreListedInStoreOrder()
    {
        Fixture f;
        f.item("2");
        f.item("1", "gone"); // a deleted contact: listed, empty heir column
        f.item("3", QString());
        f.item("4")->archived = true;
        QCOMPARE(rowNames(*f.report()), QStringList({"Item 2|Hanna", "Item 1|"}));
        f.options.includeAll = true;
        // includeAll adds item 3, which has no heir, but still leaves out item 4, which is
        // archived.
        QCOMPARE(rowNames(*f.report()), QStringList({"Item 2|Hanna", "Item 1|", "Item 3|"}));
    }

    // A list of the items with an heir, when no item has one, says so on its title page; a
    // list of every item has nothing to say.
    void withoutAnyHeirTheTitlePageSaysSo()
    {
        Fixture f;
        f.item("1", QString());
        // This item does have the heir Hanna, but being archived it does not count, so the message
        // must still appear.
        f.item("2")->archived = true;
        const QString said =
            "No item has an heir yet. An item's heir is chosen in the item's editor.";
        const QStringList title = texts(f.report()->elementsOfPage(0));
        QVERIFY2(title.contains(said), qPrintable(title.join(" | ")));
        QVERIFY(!title.contains("Applied filters"));
        f.options.includeAll = true;
        QVERIFY(!texts(f.report()->elementsOfPage(0)).contains(said));
        // With an heir, an empty list says which filter left nothing instead.
        f.options.includeAll = false;
        f.item("3");
        // Item 3 has an heir but lies in "L", so filtering by "L9" leaves the list empty for
        // another reason than a missing heir.
        f.head.filterByLocationID = "L9";
        f.head.filterByLocationName = "Attic";
        const QStringList filtered = texts(f.report()->elementsOfPage(0));
        QVERIFY(!filtered.contains(said));
        QVERIFY2(filtered.contains("No item for this report is at the location “Attic”."),
                 qPrintable(filtered.join(" | ")));
    }

    // Groups in the order of names, case left out.
    void locationsSortInTheOrderOfNames()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "Z", "Zebra");
        f.store.add(&QNP_Model::locationsArray, "A", "attic");
        // The lower-case "attic" must come before "Zebra"; a plain comparison by character code
        // would put capitals first and fail here.
        f.item("1", "H", "A");
        f.item("2", "H", "Z");
        const auto report = f.report();
        QCOMPARE(report->content().locations.at(0).heading, "attic");
        QCOMPARE(report->content().locations.at(1).heading, "Zebra");
    }

    void pagesOnLetter_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("lastRowPage");
        // All rows share one location and one room, so no further group heading takes up space.
        // Page 1 holds 28 rows: with 28 items the report has 2 pages, and with 29 the last row
        // moves to page 2 and makes 3.
        QTest::newRow("27") << 27 << 2 << 1;
        // The last row ending the page begins no page for the footer alone.
        QTest::newRow("28") << 28 << 2 << 1;
        QTest::newRow("29") << 29 << 3 << 2;
    }
    void pagesOnLetter()
    {
        QFETCH(int, items);
        QFETCH(int, pages);
        QFETCH(int, lastRowPage);
        Fixture f;
        for (int i = 1; i <= items; ++i)
            f.item(QString::number(i));
        const auto report = f.report();
        QCOMPARE(report->pageHeight(), 722.0);
        QCOMPARE(report->totalPages(), pages);
        const QString last = "Item " + QString::number(items);
        QCOMPARE(elementOf(*report, lastRowPage, last).text, last);
        QPdfDocument pdf;
        QByteArray bytes = pdfOf(*report);
        // The buffer reads straight from bytes without owning it, so bytes must stay alive and
        // unchanged while the document is in use.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        pdf.load(&buffer);
        QCOMPARE(pdf.pageCount(), pages);
        // arg() replaces both %1 marks with the same number, giving "Page 3 of 3" for three pages.
        QVERIFY(texts(report->elementsOfPage(pages - 1))
                    .contains(QStringLiteral("Page %1 of %1").arg(pages)));
    }

    void columnsOnA4AndNoTotalsFromTheScreen()
    {
        Fixture f;
        f.item("1");
        const auto report = f.report(a4());
        QCOMPARE(report->pageHeight(), 772.0);
        const ReportElement name = elementOf(*report, 1, "Item 1");
        QCOMPARE(name.width, 359.0);
        const ReportElement heir = elementOf(*report, 1, "Hanna");
        QCOMPARE(heir.at.x(), 394.0);
        // The heir column runs from 394 to 544, so it is 150 wide.
        QCOMPARE(heir.at.x() + heir.width, 544.0);
        QVERIFY(!texts(report->elementsOfPage(0)).contains(ListReportEngine::totalsLabel(0)));
        QVERIFY(!texts(report->elementsOfPage(1)).contains(ListReportEngine::currencyText(10)));
        // The single item costs 10, so its total is the text for 10. That text must be missing
        // from the list page until this option is set.
        f.options.includeTotalValue = true;
        QVERIFY(
            texts(f.report(a4())->elementsOfPage(1)).contains(ListReportEngine::currencyText(10)));
    }

    void heirNamesAreReadWhenTheReportIsMade()
    {
        Fixture f;
        f.item("1");
        const auto report = f.report();
        // The contact is renamed after the report was constructed but before its page is laid out,
        // so a report that looked names up while drawing would print "Renamed".
        f.store.model().contacts->first()->name = QStringLiteral("Renamed");
        QCOMPARE(elementOf(*report, 1, "Hanna").text, "Hanna");
    }
};

// QTEST_MAIN supplies main() and runs the private slots as tests. The class has Q_OBJECT inside a
// .cpp file, so the moc output must be included after it.
QTEST_MAIN(TestEstateListReport)
#include "tst_estatelistreport.moc"
