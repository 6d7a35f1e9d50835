/*
 * Checks ListReport on three levels: the content tree of locations, rooms and rows, the elements
 * laid out on each page, and the finished PDF. A Fixture holds the store, the report head and the
 * options; tests change these first and then call report(), which builds a new ListReport from
 * them. Page 0 is the title page with filters and total, and the rows follow from page 1. The PDF
 * checks render through pdfOf() and partly read the result with external tools, skipping the rest
 * of the test where a tool is missing.
 */
#include "ReportFixture.h"
#include "support/NoisyPhoto.h"
#include "support/PdfText.h"

#include "reports/core/ListReport.h"
#include "reports/core/ReportDates.h"
#include "reports/core/ReportFonts.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "reports/core/ReportStyles.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

namespace {

// A fixed date, so that the date printed in the footer can be compared.
const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 30), Qt::LocalTime);

QPageLayout letter()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("US Letter"));
}

// Makes a paper of an exact size in points. ExactMatch matters for sizes such as 595 by 843: a
// fuzzy match could take them for A4 and hide the difference of a point that the geometry test is
// about.
QPageLayout paper(double width, double height)
{
    return QPageLayout(
        QPageSize(QSizeF(width, height), QPageSize::Point, {}, QPageSize::ExactMatch),
        QPageLayout::Portrait, ReportPageSetup::margins(), QPageLayout::Point);
}

using Row = ListReportContent::Row;

// The content row of that name, wherever it is.
const Row* rowNamed(const ListReport& report, const QString& name)
{
    // Returns the first row of that name, or nullptr if the report has none. The pointer refers
    // into the report's own content and is valid only while that report lives, so tests keep the
    // report in a variable.
    for (const auto& location : report.content().locations)
        for (const auto& room : location.rooms)
            for (const Row& row : room.rows)
                if (row.name == name)
                    return &row;
    return nullptr;
}

// Pictures and lines without text are dropped, while the order of the rest is kept. The title page
// test depends on that order to find the lines below a heading.
QStringList texts(const QList<ReportElement>& elements)
{
    QStringList out;
    for (const ReportElement& element : elements)
        if (!element.text.isEmpty())
            out.append(element.text);
    return out;
}

// A null string from render() means success. A failure is only logged, and whatever was written so
// far is returned, so a test notices it by the bytes, not by a status.
QByteArray pdfOf(ListReport& report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString failure =
        ReportRenderer::render(report, QStringLiteral("Stowbook Item List Report"), buffer);
    if (!failure.isNull())
        qWarning("%s", qPrintable(failure));
    return bytes;
}

} // namespace

class TestListReport : public QObject {
    Q_OBJECT

    struct Fixture : ReportFixture {
        ListReportOptions options;

        // The value column is on from the start, since most tests look at it. Tests of a custom
        // field or a serial number turn it off, because these use the same third column.
        Fixture() : ReportFixture(kNow, QStringLiteral("Item List Report"))
        {
            options.includeValue = true;
        }
        // Without a location argument the item's location is left as the store made it, which the
        // report treats as unspecified.
        std::shared_ptr<SB_InventoryItem> item(const QString& id, const QString& name,
                                               double price = 0, const QString& location = {})
        {
            auto made = store.item(id, name);
            made->purchasePrice = price;
            if (!location.isEmpty())
                made->locationID = location;
            return made;
        }
        // Head and options are read at the time of the call. A report already built is not used to
        // see later changes; tests call this again instead.
        std::unique_ptr<ListReport> report(const QPageLayout& layout = letter()) const
        {
            return std::make_unique<ListReport>(layout, head, options);
        }
    };

private slots:
    void geometryFollowsThePaper_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // The margins take 36 points from the width and 70 from the height: 612 - 36 = 576 and 792
        // - 70 = 722.
        QTest::newRow("Letter") << letter() << 576.0 << 722.0;
        // The A4 width comes from whole points, 595 - 36 = 559, while its height keeps the
        // fraction: 841.889862 - 70 = 771.889862. The two custom papers below, close to A4, keep
        // their own heights.
        QTest::newRow("A4") << ReportPageSetup::layoutForPaperName("A4") << 559.0 << 771.889862;
        QTest::newRow("841") << paper(595, 841) << 559.0 << 771.0;
        QTest::newRow("843") << paper(595, 843) << 559.0 << 773.0;
    }
    void geometryFollowsThePaper()
    {
        QFETCH(QPageLayout, layout);
        QFETCH(double, width);
        QFETCH(double, height);
        QCOMPARE(ListReportEngine::pageWidthOf(layout), width);
        QVERIFY(qAbs(ListReportEngine::pageHeightOf(layout) - height) < 1e-9);
    }

    // The title page names every filter the report is made with, in the order location, room,
    // collection, tag, dates; when no item is left, it says which filter none passed.
    void theTitlePageNamesTheFiltersAndWhyNothingPassed_data()
    {
        // An empty ID means that filter is not set. The expected lines are the filters joined into
        // one line, followed by the reason if no item is left.
        QTest::addColumn<QStringList>("filters"); // location, room, collection, tag IDs
        QTest::addColumn<int>("year");            // purchased in that year; 0: any time
        QTest::addColumn<QStringList>("lines");
        // The dates go through the report's own date function, so the expected text follows the
        // default locale.
        const auto in = [](int year) {
            return QStringLiteral("Purchased between %1 and %2")
                .arg(ReportDates::mediumDate(QDate(year, 1, 1)),
                     ReportDates::mediumDate(QDate(year, 12, 31)));
        };
        QTest::newRow("none") << QStringList{"", "", "", ""} << 0 << QStringList{};
        QTest::newRow("a location")
            << QStringList{"L1", "", "", ""} << 0 << QStringList{"Location: Attic"};
        // The armchair passes all five filters, so there is no second line giving a reason.
        QTest::newRow("every filter")
            << QStringList{"L1", "R1", "C1", "T1"} << 2025
            << QStringList{"Location: Attic · Room: Hall · Collection: Stamps · Tag: Art · " +
                           in(2025)};
        QTest::newRow("a tag no item has")
            << QStringList{"", "", "", "T3"} << 0
            << QStringList{"Tag: Lent", "No item for this report has the tag “Lent”."};
        // The crate at L3 is archived and does not count, so the location is named as the filter
        // that nothing passed.
        QTest::newRow("only an archived item there")
            << QStringList{"L3", "", "", ""} << 0
            << QStringList{"Location: Cellar",
                           "No item for this report is at the location “Cellar”."};
        // section(' ', 2) drops the first two words, "Purchased between", and leaves the two dates
        // for the sentence. The items were bought in 2025 and 2020, so 2019 matches none.
        QTest::newRow("no purchase that year")
            << QStringList{"", "", "", ""} << 2019
            << QStringList{in(2019), "No item for this report was purchased between " +
                                         in(2019).section(' ', 2) + "."};
        // The armchair passes the location but nothing is in R2, so the reason names the room and
        // not the first filter in the line.
        QTest::newRow("two rooms")
            << QStringList{"L1", "R2", "", ""} << 0
            << QStringList{"Location: Attic · Room: Garden",
                           "No item for this report is in the room “Garden”."};
        // Location L1 passes the armchair, while tag T2 and the year 2020 pass the bicycle. No
        // single filter is to blame, hence the general sentence.
        QTest::newRow("each passed, none together")
            << QStringList{"L1", "", "", "T2"} << 2020
            << QStringList{"Location: Attic · Tag: Stolen · " + in(2020),
                           "No item for this report passes all of these filters together."};
    }
    void theTitlePageNamesTheFiltersAndWhyNothingPassed()
    {
        QFETCH(QStringList, filters);
        QFETCH(int, year);
        QFETCH(QStringList, lines);
        Fixture f;
        // The test adds no locations, rooms, collections or tags to the store, so the names on the
        // title page have to come from the report head, which is filled from this table.
        const QHash<QString, QString> names{{"L1", "Attic"}, {"L2", "Garage"}, {"L3", "Cellar"},
                                            {"R1", "Hall"},  {"R2", "Garden"}, {"C1", "Stamps"},
                                            {"T1", "Art"},   {"T2", "Stolen"}, {"T3", "Lent"}};
        auto a = f.item("A", "Armchair", 10, "L1");
        a->roomID = "R1";
        a->collectionID = "C1";
        a->tags = makeIdList();
        a->tags->append("T1");
        a->purchaseTS = QDateTime(QDate(2025, 6, 1), QTime(12, 0));
        auto b = f.item("B", "Bicycle", 10, "L2");
        b->tags = makeIdList();
        b->tags->append("T2");
        b->purchaseTS = QDateTime(QDate(2020, 6, 1), QTime(12, 0));
        f.item("C", "Crate", 10, "L3")->archived = true;
        // An empty filter leaves both ID and name untouched instead of setting them to an empty
        // string, so the report sees it as not given.
        const auto set = [&names](ReportHead::Text& id, ReportHead::Text& name, const QString& to) {
            if (!to.isEmpty()) {
                id = to;
                name = names.value(to);
            }
        };
        set(f.head.filterByLocationID, f.head.filterByLocationName, filters[0]);
        set(f.head.filterByRoomID, f.head.filterByRoomName, filters[1]);
        set(f.head.filterByCollectionID, f.head.filterByCollectionName, filters[2]);
        set(f.head.filterByTagID, f.head.filterByTagName, filters[3]);
        if (year) {
            f.options.filterByDate = true;
            f.options.filterByDateFrom = QDateTime(QDate(year, 1, 1), QTime(0, 0));
            f.options.filterByDateTo = QDateTime(QDate(year, 12, 31), QTime(23, 59));
        }
        // Each line of the block is an element of its own, under "Applied filters".
        const QStringList title = texts(f.report()->elementsOfPage(0));
        const qsizetype heading = title.indexOf("Applied filters");
        // indexOf() gives -1 when the heading is missing. The heading must be there exactly when
        // lines are expected, so a report without filters prints no empty block.
        QCOMPARE(heading >= 0, !lines.isEmpty());
        if (!lines.isEmpty())
            QCOMPARE(title.mid(heading + 1, lines.size()), lines);
    }

    // A chosen custom field wins over the value type: "custom A" has value type 1 but does not say
    // "replacement". Field 0 takes its name from customA, field 1 has no name here and leaves the
    // label open, and 2 is no custom field, so the general label is used.
    void theTotalsLabelFollowsTheValueTypeAndTheCustomField_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("purchase") << 0 << false << 0 << "Total purchase value of listed items: ";
        QTest::newRow("replacement")
            << 1 << false << 0 << "Total replacement value of listed items: ";
        QTest::newRow("logged") << 2 << false << 0 << "Total value of listed items: ";
        QTest::newRow("custom A") << 1 << true << 0 << "Total value of custom item field: Weight";
        QTest::newRow("custom B") << 0 << true << 1 << "Total value of custom item field: ";
        QTest::newRow("custom C") << 0 << true << 2 << "Total value of listed items: ";
    }
    void theTotalsLabelFollowsTheValueTypeAndTheCustomField()
    {
        QFETCH(int, valueType);
        QFETCH(bool, custom);
        QFETCH(int, field);
        QFETCH(QString, label);
        Fixture f;
        f.store.model().customA = "Weight";
        f.options.includeTotalValue = true;
        f.options.valueType = valueType;
        // Value and custom field exclude each other here, as they compete for one column and one
        // total.
        f.options.includeValue = !custom;
        f.options.includeCustom = custom;
        f.options.customValueID = field;
        QCOMPARE(f.report()->totalsTitle(), label);
    }

    // The item costs 10 in each row. With unit prices off, the price stands for the whole quantity
    // and stays 10; with them on, 10 x 5 = 50.
    void rowsAreValuedByTheValueType_data()
    {
        QTest::addColumn<bool>("unitPrice");
        QTest::addColumn<int>("valueType");
        QTest::addColumn<std::optional<double>>("replacement");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<double>("value");
        const std::optional<double> none;
        QTest::newRow("price, unit prices off") << false << 0 << none << 5.0 << false << 10.0;
        QTest::newRow("price, unit prices on") << true << 0 << none << 5.0 << false << 50.0;
        // A replacement cost that is missing, zero or negative counts as 0 and does not fall back
        // to the purchase price. A cost of 4 is multiplied like a price: 4 x 5 = 20.
        QTest::newRow("no replacement cost") << true << 1 << none << 5.0 << false << 0.0;
        QTest::newRow("replacement cost 0")
            << true << 1 << std::optional(0.0) << 5.0 << false << 0.0;
        QTest::newRow("replacement cost -3")
            << true << 1 << std::optional(-3.0) << 5.0 << false << 0.0;
        QTest::newRow("replacement cost 4")
            << true << 1 << std::optional(4.0) << 5.0 << false << 20.0;
        // A logged value already covers the whole item, so 70 is taken as it is and not multiplied
        // by the quantity. That is why it is still 70 at quantity 0.
        QTest::newRow("logged, in the snapshot") << true << 2 << none << 5.0 << true << 70.0;
        QTest::newRow("logged at quantity 0") << true << 2 << none << 0.0 << true << 70.0;
        // Without an entry in the snapshot the purchase price is used: 10 x 5 = 50.
        QTest::newRow("logged, not in the snapshot") << true << 2 << none << 5.0 << false << 50.0;
    }
    void rowsAreValuedByTheValueType()
    {
        QFETCH(bool, unitPrice);
        QFETCH(int, valueType);
        QFETCH(std::optional<double>, replacement);
        QFETCH(double, quantity);
        QFETCH(bool, logged);
        QFETCH(double, value);
        Fixture f;
        f.store.model().unitPrice = unitPrice;
        auto item = f.item("A", "Armchair", 10);
        item->quantity = quantity;
        item->replacementCost = replacement;
        // The snapshot exists in every case; only the item it names differs. This tests a missing
        // entry, not a missing snapshot.
        f.store.snapshot(2026, 2, {{logged ? "A" : "other", 70}});
        f.options.valueType = valueType;
        f.options.includeQuantities = true;
        f.options.includeTotalValue = true;
        auto report = f.report();
        // There is one item, so the grand total, the row's text and the total's text must all
        // agree with the same value.
        QCOMPARE(report->totalValue(), value);
        QCOMPARE(rowNamed(*report, "Armchair")->third, ListReportEngine::currencyText(value));
        QCOMPARE(rowNamed(*report, "Armchair")->quantity, QString::number(int(quantity)));
        QCOMPARE(report->totalValueString(), ListReportEngine::currencyText(value));
    }

    // The field is multiplied like a unit price: 1.25 x 3 = 3.75. Value type 1 and the replacement
    // cost of 99 are set to show that neither reaches the column or the totals.
    void aNumericCustomFieldIsShownInDecimalForm()
    {
        Fixture f;
        f.store.model().unitPrice = true;
        auto item = f.item("A", "Armchair", 10);
        item->quantity = 3;
        item->customA = 1.25;
        item->replacementCost = 99;
        f.options.includeValue = false;
        f.options.includeCustom = true;
        f.options.valueType = 1;
        f.options.includeTotalValue = true;
        auto report = f.report();
        const QString expected = ListReportEngine::decimalText(3.75);
        // Pins the format itself, two decimals in the default locale and no currency sign, so that
        // the comparisons below do not merely repeat the function they test.
        QCOMPARE(expected, QLocale().toString(3.75, 'f', 2));
        QCOMPARE(rowNamed(*report, "Armchair")->third, expected);
        QCOMPARE(report->content().locations[0].total, expected);
        QCOMPARE(report->totalValueString(), expected);
    }

    // Both ends of the date range are inclusive, to the millisecond: an item bought at the end is
    // kept, one bought 1 ms later is not. An item without a purchase date fails the filter.
    void itemsAreSelectedByTheFilters()
    {
        Fixture f;
        const QDateTime from(QDate(2025, 1, 1), QTime(0, 0));
        const QDateTime to(QDate(2025, 12, 31), QTime(23, 59, 59));
        f.item("A", "Archived", 1)->archived = true;
        f.item("B", "At start", 1)->purchaseTS = from;
        f.item("C", "At end", 1)->purchaseTS = to;
        f.item("D", "Just after", 1)->purchaseTS = to.addMSecs(1);
        f.item("E", "Undated", 1);
        // Entry 0 is the archived item. It gets a date inside the range so that being archived is
        // the sole reason for its absence.
        f.store.model().assetscat->at(0)->purchaseTS = from.addDays(3);
        f.options.filterByDate = true;
        f.options.filterByDateFrom = from;
        f.options.filterByDateTo = to;
        auto report = f.report();
        QVERIFY(!rowNamed(*report, "Archived") && !rowNamed(*report, "Just after"));
        QVERIFY(!rowNamed(*report, "Undated"));
        QVERIFY(rowNamed(*report, "At start") && rowNamed(*report, "At end"));
        // The tag filter still applies in the date range.
        f.store.model().assetscat->at(1)->tags = makeIdList({"T1"});
        // Entry 1, "At start", was just given this tag. "At end" still passes the dates but has no
        // tag, so it must drop out of the newly built report.
        f.head.filterByTagID = "T1";
        report = f.report();
        QVERIFY(rowNamed(*report, "At start") && !rowNamed(*report, "At end"));
    }

    // An Arabic location's heading keeps its count after the name, where a Latin one has it:
    // laid out left to right, every letter of the name stands left of the count.
    void aRightToLeftNameKeepsItsCountAtTheEnd()
    {
        Fixture f;
        const QString name = QStringLiteral("غرفة المعيشة");
        f.store.add(&QNP_Model::locationsArray, "L1", name);
        f.store.add(&QNP_Model::rooms, "R1", "Shelf");
        f.item("A", "Lamp", 1, "L1")->roomID = "R1";
        f.item("B", "Vase", 2, "L1")->roomID = "R1";
        f.item("C", "Rake", 3, "L1")->roomID = "R1";
        f.options.includeQuantities = true;
        // The heading is copied out of a report that is gone at the end of this line, which is why
        // no reference is kept.
        const QString heading = f.report()->content().locations.at(0).heading;
        QVERIFY2(heading.endsWith(QStringLiteral(" - 3 item(s)")), qPrintable(heading));
        // Font and device are those the report measures with, so the positions compare to what it
        // would print.
        QTextLayout layout(heading, ReportStyles::font(ReportStyle::LocationName),
                           const_cast<QPaintDevice*>(ReportFonts::measuringDevice()));
        QTextOption option;
        // Left to itself, the layout would take its direction from the first strong character,
        // which is Arabic, and set the whole line from right to left.
        option.setTextDirection(Qt::LeftToRight);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        // Both positions are searched for rather than computed, so extra characters in the heading
        // before or after the name do not matter.
        const int count = int(heading.indexOf(QStringLiteral("3 item")));
        const int first = int(heading.indexOf(name));
        // Goes through each cursor position of the name, including the one behind its last letter.
        // In Arabic text x falls as the index rises, so checking one end would not be enough.
        for (int at = first; at <= first + name.size(); ++at)
            QVERIFY2(line.cursorToX(at) <= line.cursorToX(count),
                     qPrintable(QString::number(at - first)));
    }

    // A location or room without a name, as a data file can hold one, heads a group of its own
    // as "(unnamed)", apart from the items that name none.
    void namelessPlacesHeadGroupsOfTheirOwn()
    {
        // The location has no name value at all and the room has an empty one; both must show as
        // "(unnamed)". The vase has a location but no room, and the rake has neither, which gives
        // the two "not specified" groups beside them.
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1");
        f.store.add(&QNP_Model::rooms, "R1")->name = QString();
        f.item("A", "Lamp", 1, "L1")->roomID = "R1";
        f.item("B", "Vase", 2, "L1");
        f.item("C", "Rake", 4);
        f.options.includeQuantities = true;
        auto report = f.report();
        const auto& locations = report->content().locations;
        QCOMPARE(locations.size(), 2);
        QCOMPARE(locations[0].heading, "(items with unspecified location) - 1 item(s)");
        QCOMPARE(locations[1].heading, "(unnamed) - 2 item(s)");
        QCOMPARE(locations[1].rooms.size(), 2);
        QCOMPARE(locations[1].rooms[0].heading, "(room not specified) - 1 item(s)");
        QCOMPARE(locations[1].rooms[1].heading, "(unnamed) - 1 item(s)");
        // The placeholder exists in the report only. Building it must not write a name into the
        // stored record.
        QCOMPARE(f.store.model().locationsArray->first()->name, std::nullopt);
    }

    // Two locations called Attic become one group, and so do their shelves, though the IDs differ.
    // The same room under Barn forms a separate group, as rooms are grouped within their location.
    void groupsAreFormedByName()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "Attic");
        f.store.add(&QNP_Model::locationsArray, "L2", "Attic");
        f.store.add(&QNP_Model::locationsArray, "L3", "(undefined)");
        f.store.add(&QNP_Model::locationsArray, "L4", "Barn");
        f.store.add(&QNP_Model::rooms, "R1", "Shelf");
        // The prices are powers of two, so a sum shows which items are in it: 3 is lamp and vase,
        // 24 is the dangling and the odd one.
        f.item("A", "Lamp", 1, "L1")->roomID = "R1";
        f.item("B", "Vase", 2, "L2")->roomID = "R1";
        f.item("C", "Rake", 4, "L4")->roomID = "R1";
        f.item("D", "Dangling", 8, "gone");
        f.item("E", "Odd", 16, "L3");
        f.options.includeQuantities = true;
        f.options.includeTotalValue = true;
        auto report = f.report();
        const auto& locations = report->content().locations;
        QCOMPARE(locations.size(), 3);
        // An item whose location does not exist and one whose location is literally called
        // "(undefined)" both join the unspecified group, which comes before the named ones.
        QCOMPARE(locations[0].heading, "(items with unspecified location) - 2 item(s)");
        QCOMPARE(locations[0].rooms[0].heading, "(room not specified) - 2 item(s)");
        QCOMPARE(locations[0].total, ListReportEngine::currencyText(24));
        QCOMPARE(locations[1].heading, "Attic - 2 item(s)");
        QCOMPARE(locations[1].total, ListReportEngine::currencyText(3));
        QCOMPARE(locations[1].rooms.size(), 1);
        QCOMPARE(locations[1].rooms[0].heading, "Shelf - 2 item(s)");
        QCOMPARE(locations[2].rooms[0].heading, "Shelf - 1 item(s)");
    }

    // A line break would make a row taller than the space counted for it. In a name it becomes a
    // space, and in the serial number "\r\n" becomes two, one for each character.
    void rowsAreSortedByNameAndKeptOnOneLine()
    {
        Fixture f;
        f.item("A", "beta", 1);
        f.item("B", "Alpha\nsecond line", 1);
        f.item("C", "gamma", 1)->serialNumber = QString("S\r\n1") + QString(5000, u'x');
        // Takes the name from the item added as "beta", so the expected first row is that item
        // under its placeholder.
        f.store.model().assetscat->at(0)->Name.reset();
        f.options.includeValue = false;
        f.options.includeSN = true;
        auto report = f.report();
        const auto& rows = report->content().locations[0].rooms[0].rows;
        QCOMPARE(rows[0].name, "(unnamed)"); // no name sorts first and is said
        QCOMPARE(rows[1].name, "Alpha second line");
        QCOMPARE(rows[2].name, "gamma");
        QVERIFY(rows[2].third.startsWith("S  1xxx"));
        // Turning the order round affects the new report only; the one built before is still used
        // for rendering below.
        f.options.isAscending = false;
        QCOMPARE(f.report()->content().locations[0].rooms[0].rows[0].name, "gamma");
        // The serial number of more than 5000 characters must not keep the PDF from being made.
        QVERIFY(!pdfOf(*report).isEmpty());
    }

    void theFooterNumbersEveryPage()
    {
        Fixture f;
        for (int i = 0; i < 40; ++i)
            f.item(QString::number(i), QStringLiteral("Item %1").arg(i), 1);
        f.options.showColumnNames = true;
        auto report = f.report();
        const int n = report->totalPages();
        // The title page and two pages of rows. The footer counts the title page as 1, so
        // elementsOfPage(1) carries "Page 2 of 3".
        QCOMPARE(n, 3);
        QVERIFY(texts(report->elementsOfPage(0)).contains(QStringLiteral("Page 1 of %1").arg(n)));
        const QStringList first = texts(report->elementsOfPage(1));
        QVERIFY(first.contains(QStringLiteral("Page 2 of %1").arg(n)));
        QVERIFY(first.contains(ReportDates::longDate(QDate(2026, 3, 12))));
        QVERIFY(first.contains("Item name") && first.contains("Value"));

        const QByteArray bytes = pdfOf(*report);
        // The PDF is loaded again to compare its real page count with the count the report worked
        // out before drawing.
        QPdfDocument pdf;
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        pdf.load(&buffer);
        QCOMPARE(pdf.pageCount(), n);
        QVERIFY(pdf.getAllText(0).text().contains("Stowbook Report"));
        // Every row is drawn once, on the pages counted; texts in their columns.
        QStringList drawn;
        // PdfText counts pages from 1, so 2 is the first page with rows.
        for (int page = 2; page <= n; ++page) {
            const QList<PdfText::Word> words = PdfText::words(bytes, page);
            if (words.isEmpty())
                QSKIP("pdftotext is not available");
            // A row such as "Item 7" comes back as two words, so the number is taken from the word
            // after "Item". The column heading "Item name" has to be left out, and the loop stops
            // one word early because it looks ahead.
            for (qsizetype i = 0; i + 1 < words.size(); ++i)
                if (words[i].text == "Item" && words[i + 1].text != "name") {
                    drawn.append(words[i + 1].text);
                    // The left margin of 18 plus an indent of 30 for the name column.
                    QCOMPARE(words[i].xMin, 18.0 + 30);
                }
            if (page == 2) {
                QCOMPARE(words[0].text, "Item");
                QCOMPARE(words[0].xMin, 18.0 + 30);
                QCOMPARE(words[2].text, "Value"); // right-aligned in its column
                // The right edge of the value column lies at 18 + 576 - 200 + 30 + 150 = 574. Half
                // a point is allowed, as the measured end of a word need not meet the edge
                // exactly.
                QVERIFY(qAbs(words[2].xMax - (18 + 576 - 200 + 30 + 150)) < 0.5);
            }
        }
        // Forty numbers, and forty different ones: no row is lost at a page break and none is
        // drawn twice.
        QCOMPARE(drawn.size(), 40);
        QCOMPARE(QSet<QString>(drawn.cbegin(), drawn.cend()).size(), 40);
        const QList<PdfText::Word> last = PdfText::words(bytes, n);
        // The footer "Page 3 of 3" is drawn last, so its four words end the list and the final one
        // is the page count.
        QCOMPARE(last.at(last.size() - 4).text, "Page");
        QCOMPARE(last.last().text, QString::number(n));
    }

    // Without rows no list page follows. The title page stands alone, counts itself as the whole
    // report and shows a total of zero.
    void noRowsGiveOnePageWithATotalOfZero()
    {
        Fixture f;
        f.options.includeTotalValue = true;
        auto report = f.report();
        QCOMPARE(report->totalPages(), 1);
        const QStringList title = texts(report->elementsOfPage(0));
        QVERIFY(title.contains(ListReportEngine::currencyText(0)));
        QVERIFY(title.contains("Page 1 of 1"));
    }

    // Sizes 0, 1 and 2 have heights of their own; an unknown value such as 7 gets the same height
    // as 1.
    void photosTakeTheirSpaceCentred_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("height");
        QTest::newRow("0") << 0 << 138.0;
        QTest::newRow("1") << 1 << 85.1;
        QTest::newRow("2") << 2 << 48.3;
        QTest::newRow("7") << 7 << 85.1;
    }
    void photosTakeTheirSpaceCentred()
    {
        QFETCH(int, size);
        QFETCH(double, height);
        Fixture f;
        // No document D is added to the store. The row still reserves the space, so the height can
        // be tested without a picture file.
        f.item("A", "Armchair", 1)->PrimaryDocumentID = "D";
        f.options.includeImage = true;
        f.options.imageSz = size;
        auto report = f.report();
        ReportElement space;
        for (const ReportElement& element : report->elementsOfPage(1))
            if (element.kind == ReportElement::Picture)
                space = element;
        QVERIFY(qAbs(space.height - height) < 1e-9);
        QVERIFY(space.path.isEmpty()); // the document does not exist: the space stays empty
        // The photo keeps its proportions and fills the height. At size 0, 400 by 300 becomes 184
        // by 138, and it is centred in the page width less 10: (566 - 184) / 2 = 191.
        const QRectF rect = report->photoRect(space, {400, 300});
        QVERIFY(qAbs(rect.width() - height * 4 / 3) < 1e-9);
        QCOMPARE(rect.x(), (576 - 10 - rect.width()) / 2);
    }

    void aPhotoIsDrawnIntoThePdf()
    {
        Fixture f;
        // Much larger than the space it gets, so the report has to scale it down. Three times the
        // drawn 184 by 138 points is 552 by 414 pixels.
        const QImage photo = NoisyPhoto::make({1600, 1200}, Qt::red, Qt::blue, 3, 20);
        QVERIFY(photo.save(StoreFixture::filePath("p.jpg")));
        f.store.document("D", "A", "p.jpg");
        f.item("A", "Armchair", 1)->PrimaryDocumentID = "D";
        f.options.includeImage = true;
        auto withPhoto = f.report();
        // The report holds the canonical path, so the expected one is resolved too; a temporary
        // directory behind a symbolic link would otherwise make them differ.
        QCOMPARE(rowNamed(*withPhoto, "Armchair")->photoPath,
                 QFileInfo(StoreFixture::filePath("p.jpg")).canonicalFilePath());
        const QByteArray bytes = pdfOf(*withPhoto);
        QTemporaryDir dir;
        QFile file(dir.filePath("r.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The tool reads from disk, so the PDF is written to a temporary directory and closed
        // before the process starts; unflushed data would be missing from it.
        file.write(bytes);
        file.close();
        QProcess images;
        images.start("pdfimages", {"-list", file.fileName()});
        // A tool that is not installed, takes more than 20 seconds or reports an error skips the
        // test instead of failing it. The photo's path has been checked by then.
        if (!images.waitForFinished(20000) || images.exitCode() != 0)
            QSKIP("pdfimages is not available");
        const QStringList lines =
            QString::fromLocal8Bit(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3); // two heading lines and the photo
        // Decoded at three times its drawn size: 138 points high, 216 dpi.
        QVERIFY2(lines.last().contains(QRegularExpression("\\s414\\s.*\\s216\\s+216\\s")),
                 qPrintable(lines.last()));
    }
};

// The report measures and draws text, which needs the GUI application this macro creates before
// the slots run.
QTEST_MAIN(TestListReport)
#include "tst_listreport.moc"
