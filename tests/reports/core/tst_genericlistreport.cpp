/*
 * Checks GenericListReport: which items its filters keep, what the value cells and the total show,
 * and how titles, columns and long names are laid out. A test adds items to the fixture's store,
 * sets head and options and calls report(), which builds an A4 report from them. recordsArray()
 * then gives the items chosen, content() the texts of the rows and elementsOfPage() the placed
 * elements. This report has no separate title page: page 0 holds the titles and the start of the
 * table.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/GenericListReport.h"
#include "reports/core/ListReportEngine.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportText.h"
#include "reports/core/WarrantyReportPrintView.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QLocale>
#include <QTest>

namespace {

const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 30), Qt::LocalTime);
// The bound has milliseconds, so an item bought one millisecond earlier shows whether the filter
// compares full times or just days or seconds.
const QDateTime kFrom(QDate(2025, 1, 1), QTime(8, 0, 0, 250));
const QDateTime kTo(QDate(2025, 12, 31), QTime(18, 0));

QPageLayout a4()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("A4"));
}

// Returns the first match, or nullptr if there is none. Rules are skipped, since they carry a
// style as well but no text. The pointer leads into the list passed in, so a caller that keeps it
// must keep the list too.
const ReportElement* ofStyle(const QList<ReportElement>& elements, ReportStyle style)
{
    for (const ReportElement& element : elements)
        if (element.style == style && element.kind != ReportElement::Rule)
            return &element;
    return nullptr;
}

QStringList ids(const GenericListReport& report)
{
    QStringList out;
    for (const auto& item : report.recordsArray())
        out.append(item->ID.value_or(QString()));
    return out;
}

} // namespace

class TestGenericListReport : public QObject {
    Q_OBJECT

    struct Fixture {
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        ReportHead head;
        GenericListReportOptions options;

        Fixture()
        {
            head.mainTitle = QStringLiteral("Stowbook Report");
            head.subTitle = QStringLiteral("Items");
            head.customTitle = QStringLiteral("For the insurer");
            // The values go in by position, and all four are on, so each table header is printed.
            options.columns = {true, true, true, true};
        }
        // With no purchase date passed, purchaseTS is left untouched, which is how a test gets an
        // undated item.
        std::shared_ptr<SB_InventoryItem> item(const QString& id, double price,
                                               const QDateTime& purchase = {})
        {
            auto made = store.item(id, QStringLiteral("Item ") + id);
            made->purchasePrice = price;
            if (purchase.isValid())
                made->purchaseTS = purchase;
            return made;
        }
        std::unique_ptr<GenericListReport> report() const
        {
            return std::make_unique<GenericListReport>(a4(), head, options);
        }
    };

private slots:
    void theDateFilterIncludesItsBounds()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "House");
        f.item("first", 1, kFrom)->locationID = "L1";
        f.item("last", 1, kTo)->locationID = "L1";
        f.item("before", 1, kFrom.addMSecs(-1))->locationID = "L1";
        f.item("after", 1, kTo.addMSecs(1))->locationID = "L1";
        f.item("undated", 1)->locationID = "L1";
        auto archived = f.item("archived", 1, kFrom);
        archived->locationID = "L1";
        archived->archived = true;
        f.item("elsewhere", 1, kFrom)->locationID = "L2";
        // Drops "elsewhere", which lies in L2; the archived item is in L1 and must go for being
        // archived.
        f.head.filterByLocationID = "L1";
        // No collection filter in this report.
        f.head.filterByCollectionID = "C9";
        // Without the date filter the dates play no part, and the items stay in the order they
        // were added.
        QCOMPARE(ids(*f.report()), QStringList({"first", "last", "before", "after", "undated"}));
        f.options.filterByDate = true;
        f.options.filterByDateFrom = kFrom;
        f.options.filterByDateTo = kTo;
        // Items at exactly kFrom and kTo stay, while those one millisecond outside go. So does the
        // undated item, which cannot lie in a range.
        QCOMPARE(ids(*f.report()), QStringList({"first", "last"}));
    }

    void aReversedRangeListsNothingButPrintsItsTitle()
    {
        Fixture f;
        f.item("A", 5, kFrom);
        f.options.filterByDate = true;
        // The bounds are swapped on purpose. The item lies on one of them, so a report that put
        // them in order would list it.
        f.options.filterByDateFrom = kTo;
        f.options.filterByDateTo = kFrom;
        auto report = f.report();
        QVERIFY(report->recordsArray().isEmpty());
        // An empty list still makes one page, so the footer can read "Page 1 of 1".
        QCOMPARE(report->totalPages(), 1);
        const QList<ReportElement> page = report->elementsOfPage(0);
        QCOMPARE(ofStyle(page, ReportStyle::TableTitle)->text, "Stowbook Report");
        QCOMPARE(ofStyle(page, ReportStyle::FooterRight)->text, "Page 1 of 1");
    }

    void valueCellsAndTheTotal_data()
    {
        QTest::addColumn<double>("price");  // -1: none
        QTest::addColumn<double>("logged"); // -1: no snapshot entry
        QTest::addColumn<double>("shown");  // -1: an empty cell
        // A value of 0.5 or less gives an empty cell and not an amount rounded to nothing.
        QTest::newRow("0.5") << 0.5 << -1.0 << -1.0;
        QTest::newRow("0.4") << 0.4 << -1.0 << -1.0;
        QTest::newRow("price") << 120.0 << -1.0 << 120.0;
        QTest::newRow("no price") << -1.0 << -1.0 << -1.0;
        QTest::newRow("snapshot") << 120.0 << 80.0 << 80.0;
        // The logged 0.5 still replaces the price of 120. The cell is empty because 0.5 is too
        // small to show, and the report does not go back to the price.
        QTest::newRow("snapshot of 0.5") << 120.0 << 0.5 << -1.0;
    }
    void valueCellsAndTheTotal()
    {
        QFETCH(double, price);
        QFETCH(double, logged);
        QFETCH(double, shown);
        Fixture f;
        auto item = f.item("A", 0);
        item->purchasePrice = price < 0 ? std::nullopt : std::optional(price);
        item->quantity = 4; // never multiplied here
        // Together with the quantity of 4 this would turn 120 into 480 if the report multiplied,
        // as EstateReport does for its purchase price.
        f.store.model().unitPrice = true;
        if (logged >= 0)
            f.store.snapshot(2026, 2, {{"A", logged}});
        auto report = f.report();
        const QString cell = report->content().rows.first().valueText;
        QCOMPARE(cell, shown < 0 ? QString() : ListReportEngine::currencyText(shown));
        // An empty cell adds nothing, so the total always agrees with what is printed: 0 for a
        // price of 0.4, not 0.4.
        QCOMPARE(report->total(), shown < 0 ? 0.0 : shown);
    }

    void titlesHeadersAndFooter()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "House");
        f.store.add(&QNP_Model::rooms, "R1", "Kitchen");
        auto item = f.item("A", 10);
        item->locationID = "L1";
        item->roomID = "R1";
        item->serialNumber = "SN-7";
        item->quantity = 3;
        auto report = f.report();
        const QList<ReportElement> page = report->elementsOfPage(0);
        const ReportElement* custom = ofStyle(page, ReportStyle::TableCustomTitle);
        QCOMPARE(custom->at, QPointF(report->pageWidth() / 2 + 8, 17));
        // Three title heights, as far as the rule under the title block leaves room.
        double ruleY = 0;
        for (const ReportElement& element : page)
            if (element.kind == ReportElement::Rule && element.lineWidth == 1.1)
                ruleY = element.line.y1();
        // If no rule of width 1.1 were found, ruleY would still be 0 and the last of these three
        // checks would fail, so a missing rule does not go unnoticed.
        QVERIFY(custom->height > report->titleHeight());
        QVERIFY(custom->height <= 3 * report->titleHeight());
        QVERIFY(custom->at.y() + custom->height < ruleY);
        QCOMPARE(report->fontOf(ReportStyle::TableCustomTitle).weight(), QFont::Normal);
        QCOMPARE(report->subtitleShown(), "Items");
        // No filter is set in head, so no filter line may be drawn.
        QCOMPARE(ofStyle(page, ReportStyle::TableFilter), nullptr);
        QStringList headers;
        // Headers come in two styles, so both must be collected to get the whole row in order.
        for (const ReportElement& element : page)
            if (element.style == ReportStyle::TableHeader ||
                element.style == ReportStyle::TableHeaderRight)
                headers.append(element.text);
        QCOMPARE(headers, QStringList({"#", "Item name", "Location, Room, SN", "Value"}));
        const TableReportContent::Row& row = report->content().rows.first();
        QCOMPARE(row.name, "Item A"); // no quantity
        QVERIFY(row.below.isEmpty());
        // The room comes first here as well, but "@" joins it to the location, where
        // EstateReport::locationText() uses " - ".
        QCOMPARE(row.location, "Kitchen @ House");
        QCOMPARE(row.serial, "SN-7");
        QCOMPARE(ofStyle(page, ReportStyle::FooterLeft)->text,
                 QLocale().toString(kNow, QLocale::ShortFormat));

        // The warranty report's custom title stands higher, in the thin face.
        const WarrantyReportPrintView warranty(a4(), f.head, {});
        QCOMPARE(ofStyle(warranty.elementsOfPage(0), ReportStyle::TableCustomTitle)->at.y(), 12.0);
    }

    void longNamesWrapAndEndInAnEllipsis()
    {
        Fixture f;
        f.item("A", 1)->Name = QString("Kitchen cabinet with drawers ").repeated(8).trimmed();
        auto report = f.report();
        const QList<ReportElement> page = report->elementsOfPage(0);
        const ReportElement* name = nullptr;
        // Has no break, so name ends up at the last element of this style; with a single item in
        // the store that is its name. It points into page, which must outlive it.
        for (const ReportElement& element : page)
            if (element.style == ReportStyle::TableRowText)
                name = &element;
        QVERIFY(name && name->elide);
        QCOMPARE(name->height, 2 * report->tableRowHeight());
        // The element keeps the whole text and just carries the elide flag. The cutting is done
        // later, when the text is fitted to its box, so the name has to be run through boxLines()
        // to see it.
        QCOMPARE(name->text, report->content().rows.first().name); // never cut to a count
        const QList<ReportText::Line> lines = ReportText::boxLines(
            name->text, report->fontOf(name->style), name->width, name->height, true);
        // The box is two rows high, so the text wraps once. The first line breaks without an
        // ellipsis, and only the second shows that something was cut.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.first().text.startsWith("Kitchen cabinet"));
        QVERIFY(!lines.first().text.endsWith(QChar(0x2026)));
        QVERIFY2(lines.last().text.endsWith(QChar(0x2026)), qPrintable(lines.last().text));
        // A short name is one line, unchanged.
        const QList<ReportText::Line> one = ReportText::boxLines(
            "Kettle", report->fontOf(name->style), name->width, name->height, true);
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.first().text, "Kettle");
    }

    void theTableDefinitionHasItsThreeColumns()
    {
        Fixture f;
        auto report = f.report();
        const PDFReportTableDefinition& table = report->rTable();
        QCOMPARE(table.RowSeparatorLineThickness(), 0.1);
        QVERIFY(!table.HasSummaryLine());
        QVERIFY(!table.RowSeparatorLineColor().isValid());
        QVERIFY(!table.SummaryLineFormatDescriptor());
        // Three, although the page prints four headers: "#" is not part of the table definition.
        QCOMPARE(table.Columns().size(), 3);
        QStringList names;
        for (const PDFReportColumnDefinition& column : table.Columns()) {
            names.append(column.Name().value_or(QString()));
            QCOMPARE(column.ColumnType(), 1u);
            QCOMPARE(column.NumberOfLines(), 1);
            QCOMPARE(column.FontName(), std::optional(QString()));
            QCOMPARE(column.FgColor(), QColor(0xFF, 0x3B, 0x30));
            QVERIFY(!column.BgColor().isValid() && !column.Hidden() && !column.AS());
        }
        QCOMPARE(names, QStringList({"Item name", "Location, Room, SN", "Value"}));

        PDFReportTableDefinition other;
        other.setLeftMargin(15);
        // The new definition replaces the old one as a whole. It was given no columns, so none may
        // be left over from the first.
        report->setRTable(other);
        QCOMPARE(report->rTable().LeftMargin(), 15.0);
        QVERIFY(report->rTable().Columns().isEmpty());
    }
};

// Needed once for the whole file: it supplies main(), and the moc output for the class above is
// included after it.
QTEST_MAIN(TestGenericListReport)
#include "tst_genericlistreport.moc"
