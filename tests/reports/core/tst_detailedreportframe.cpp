/*
 * Builds detailed reports from a fixture store and checks them at two levels: the positions and
 * texts of page elements, and the text of the PDF they render to. Two small subclasses of the
 * report frame supply the content pages, one printing a row per page and one printing a mixture of
 * lines. A report reads its rows in its constructor, so each test fills the store, head and
 * choices first and builds the report afterwards. The pages lie one below another in a single tall
 * view, which is why expected y values grow by a page height per page.
 */
#include "ReportFixture.h"
#include "support/NoisyPhoto.h"

#include "reports/core/DetailedReportFrame.h"
#include "reports/core/ListReportEngine.h"
#include "reports/core/PDFReportLineRenderer.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItemEx.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QTest>

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 0), Qt::LocalTime);

QPageLayout letter()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("US Letter"));
}

QPageLayout a4()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("A4"));
}

// Elements without text are left out, so a label is looked for only among real strings.
QStringList texts(const QList<ReportElement>& elements)
{
    QStringList out;
    for (const ReportElement& element : elements)
        if (!element.text.isEmpty())
            out.append(element.text);
    return out;
}

// Returns the first exact match, or null when nothing matches. The pointer leads into the caller's
// list, so that list must be kept in a variable for as long as the pointer is used; a temporary
// list would leave it dangling.
const ReportElement* elementWith(const QList<ReportElement>& elements, const QString& text)
{
    for (const ReportElement& element : elements)
        if (element.text == text)
            return &element;
    return nullptr;
}

// A report of one page per row that prints the row's numbered name, and records the pages its
// content was asked for.
class RowPages : public DetailedReportFrame {
public:
    RowPages(const QPageLayout& layout, const ReportHead& head, const Choices& choices)
        : DetailedReportFrame(layout, head, choices), m_lines(inventoryFolder())
    {
        // The records must be set before the entries are computed, because the row count passed on
        // is read back from recordsArray().
        setRecordsArray(getReportData());
        computeEntriesFromTableRecords(int(recordsArray().size()));
    }
    // The constructor sets no total, and the title page shows no totals label until one has been
    // given.
    void showTotal(double total) { setTotalValue(total); }

    QList<int> contentPages;

protected:
    void drawContentPage(QPainter& painter, int page) override
    {
        contentPages.append(page);
        // Pages count from 1 and page 1 is the title page, so page 2 prints row 0 and page 4
        // prints row 2. This relies on there being exactly one page per row.
        const int row = page - 2;
        const QList<PDFReportLineInfo> lines{
            PDFReportLineInfo::initWithTitle(recordsArray().at(row)->Name, {}, 25)};
        // The number passed is row + 1, which gives headings such as "1 - Armchair". The y value
        // is in view coordinates: on A4, page 3 starts at 2 * 772 = 1544, so its lines start at
        // 1568.
        m_lines.drawLines(lines, row + 1, 15, pageWidth(), (page - 1) * pageHeight() + 24,
                          &painter);
    }

private:
    PDFReportLineRenderer m_lines;
};

// A report whose one content page holds a line of every kind, two photos and a broken one.
class EveryKind : public DetailedReportFrame {
public:
    EveryKind(const ReportHead& head, QStringList photos)
        : DetailedReportFrame(letter(), head, {}), m_photos(std::move(photos)),
          m_lines(inventoryFolder())
    {
        // No records are set here. A count of one is enough to get one content page after the
        // title page, two pages in total.
        computeEntriesFromTableRecords(1);
    }

protected:
    void drawContentPage(QPainter& painter, int page) override
    {
        using Line = PDFReportLineInfo;
        const QList<Line> lines{
            Line::initWithTitle("Grandfather clock", {}, 25),
            Line::initWithSeparator(8),
            Line::initWithImage(m_photos.value(0), 220),
            Line::initWithGap(16),
            Line::initWithSingle({}, "Description: ", 15),
            Line::initWithParagraph(QString("A tall clock in oak, wound weekly. ").repeated(30), {},
                                    15, 4),
            Line::initWithDouble("House", "Location: ", "Hall", "Room: ", 17),
            Line::initWithSingle("Heirlooms", "Collection: ", 17),
            Line::initWithImageStrip(m_photos, 150, 180, 6),
        };
        m_lines.drawLines(lines, 1, 15, pageWidth(), (page - 1) * pageHeight() + 24, &painter);
    }

private:
    QStringList m_photos;
    PDFReportLineRenderer m_lines;
};

// Renders the view into memory. Progress values are collected only when a list is passed.
QByteArray pdfOf(ReportPrintView& view, QList<double>* progress = nullptr)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString failure = ReportRenderer::render(
        view, QStringLiteral("Stowbook Comprehensive Report"), buffer, [progress](double value) {
            if (progress)
                progress->append(value);
        });
    // A null string means success. A failure is only logged and whatever bytes exist are returned,
    // so the caller's checks on the PDF are what fail the test.
    if (!failure.isNull())
        qWarning("%s", qPrintable(failure));
    return bytes;
}

} // namespace

// Qt Test runs the private slots in order and pairs a slot with the one of the same name ending in
// _data, running it once for each row added there.
class TestDetailedReportFrame : public QObject {
    Q_OBJECT

    struct Fixture : ReportFixture {
        DetailedReportFrame::Choices choices;

        Fixture() : ReportFixture(kNow, QStringLiteral("Comprehensive Report"))
        {
            head.customTitle = QStringLiteral("Our house");
        }
        // Each call builds a new report from the present head, choices and store, so changes made
        // later show only in the next report.
        std::unique_ptr<RowPages> report(const QPageLayout& layout = letter()) const
        {
            return std::make_unique<RowPages>(layout, head, choices);
        }
        // Builds its own report on each call, so a test can alter a filter and ask again. An item
        // without a name gives an empty string, keeping the list as long as the rows.
        QStringList rowNames(const QPageLayout& layout = letter()) const
        {
            QStringList names;
            const auto made = report(layout);
            for (const auto& row : made->recordsArray())
                names.append(row->Name.value_or(""));
            return names;
        }
    };

private slots:
    // The expected texts, such as "March 5, 2024", are US English and would otherwise depend on
    // the machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void pagesFollowThePaperHeightUnchanged_data()
    {
        QTest::addColumn<QPageLayout>("layout");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Letter is 612 by 792 points, so the margins take 36 points from the width and 70 from
        // the height.
        QTest::newRow("Letter") << letter() << 576.0 << 722.0;
        QTest::newRow("A4") << a4() << 559.0 << 772.0;
    }
    void pagesFollowThePaperHeightUnchanged()
    {
        QFETCH(QPageLayout, layout);
        QFETCH(double, width);
        QFETCH(double, height);
        Fixture f;
        const auto report = f.report(layout);
        QCOMPARE(report->pageWidth(), width);
        QCOMPARE(report->pageHeight(), height);
        // This mode keeps the fraction, unlike the 772 the A4 report itself uses, hence the
        // comparison with a tolerance.
        QVERIFY(qAbs(DetailedReportFrame::pageHeightOf(
                         a4(), DetailedReportFrame::PaperHeight::A4Trimmed) -
                     771.889862) < 1e-9);
        // ExactMatch matters: a fuzzy match would snap a height of 792.6 to the standard Letter
        // size. Less the 70 points of margins that leaves 722.6, and the expected 722 shows that
        // the fraction is dropped, not rounded up to 723.
        QCOMPARE(DetailedReportFrame::pageHeightOf(
                     QPageLayout(
                         QPageSize(QSizeF(612, 792.6), QPageSize::Point, {}, QPageSize::ExactMatch),
                         QPageLayout::Portrait, ReportPageSetup::margins()),
                     DetailedReportFrame::PaperHeight::WholePoints),
                 722.0);
    }

    void theFilterLineNamesTheFiltersSet_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("line");
        QTest::newRow("room and tag") << "Kitchen"
                                      << "Fragile"
                                      << "Room: Kitchen · Tag: Fragile";
        QTest::newRow("tag alone") << QString() << "Fragile"
                                   << "Tag: Fragile";
        QTest::newRow("none") << QString() << QString() << QString();
        // These names are set but empty, while the row above leaves them null. Both must give an
        // empty line; QString compares null and empty as equal.
        QTest::newRow("empty names") << ""
                                     << "" << QString();
    }
    void theFilterLineNamesTheFiltersSet()
    {
        QFETCH(QString, room);
        QFETCH(QString, tag);
        QFETCH(QString, line);
        Fixture f;
        // Only a null name leaves the filter unset, so the "empty names" row does reach the head
        // as an empty string.
        if (!room.isNull())
            f.head.filterByRoomName = room;
        if (!tag.isNull())
            f.head.filterByTagName = tag;
        const auto report = f.report();
        QCOMPARE(report->filterNames(), line);
        const QList<ReportElement> title = report->titlePageElements();
        // The heading appears exactly when there is a filter line to go under it.
        QCOMPARE(texts(title).contains("Applied filters"), !line.isEmpty());
        // The rest of the title page keeps its places.
        const ReportElement* main = elementWith(title, "Stowbook Report");
        const ReportElement* subtitle = elementWith(title, "Comprehensive Report");
        const ReportElement* custom = elementWith(title, "Our house");
        QVERIFY(main && subtitle && custom);
        QCOMPARE(main->at, QPointF(0, 48));
        QCOMPARE(main->width, 576.0 - 16);
        // Each y is floored after the height of the text above is added, so the positions stay
        // whole numbers even when font metrics do not.
        QCOMPARE(subtitle->at.y(), std::floor(48 + main->height + 8));
        // y2 is the top of the custom title. The rule, the filter lines and the totals are placed
        // by fixed distances from it, whatever the fonts measure.
        const double y2 = std::floor(subtitle->at.y() + subtitle->height + 16);
        QCOMPARE(custom->at.y(), y2);
        QCOMPARE(custom->height, 2 * main->height);
        const auto rule = std::find_if(title.cbegin(), title.cend(), [](const ReportElement& e) {
            return e.kind == ReportElement::Rule;
        });
        QVERIFY(rule != title.cend());
        QCOMPARE(rule->line, QLineF(0, y2 - 8, 576, y2 - 8));
        QCOMPARE(rule->lineWidth, 1.1);
        if (!line.isEmpty()) {
            QCOMPARE(elementWith(title, "Applied filters")->at, QPointF(0, y2 + 120));
            QCOMPARE(elementWith(title, line)->at, QPointF(0, y2 + 136));
            QCOMPARE(elementWith(title, line)->width, 576.0);
        }
    }

    void theTotalsLabelFollowsTheValueType_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << "Total purchase value of listed items: ";
        QTest::newRow("1") << 1 << "Total replacement value of listed items: ";
        QTest::newRow("2") << 2 << "Total value of listed items: ";
        // 7 checks that a value type without a label of its own falls back to the general wording,
        // the same as 2.
        QTest::newRow("7") << 7 << "Total value of listed items: ";
    }
    void theTotalsLabelFollowsTheValueType()
    {
        QFETCH(int, valueType);
        QFETCH(QString, label);
        Fixture f;
        // The choice has to be made before report() is called, since the report is given the
        // choices when it is built.
        f.choices.valueType = valueType;
        const auto report = f.report();
        // Without a total the label must be missing altogether, not shown with an empty amount.
        QVERIFY(!texts(report->titlePageElements()).contains(label));
        report->showTotal(1234);
        const QList<ReportElement> title = report->titlePageElements();
        const ReportElement* custom = elementWith(title, "Our house");
        QCOMPARE(elementWith(title, label)->at.y(), custom->at.y() + 256);
        QCOMPARE(report->totalValueString(), ListReportEngine::currencyText(1234));
        // The amount stands 16 points below its label, which is at 256.
        QCOMPARE(elementWith(title, report->totalValueString())->at.y(), custom->at.y() + 272);
    }

    void noRowsGiveTheTitlePageAlone()
    {
        Fixture f;
        QList<double> progress;
        const auto report = f.report();
        QCOMPARE(report->totalPages(), 1);
        QCOMPARE(report->viewHeight(), 722.0);
        // footerElements() takes a page index from 0, while the printed number and
        // drawContentPage() count from 1.
        const QList<ReportElement> footer = report->footerElements(0);
        QCOMPARE(footer.size(), 2);
        QCOMPARE(footer[0].text, "March 5, 2024");
        QCOMPARE(footer[0].style, ReportStyle::FooterLeft);
        QCOMPARE(footer[1].text, "Page 1 of 1");
        QCOMPARE(footer[1].style, ReportStyle::FooterRight);
        // The box ends one point below the printable bottom.
        QCOMPARE(footer[1].at.y() + footer[1].height, 722.0 + 1);
        QCOMPARE(footer[1].width, 576.0);

        const QByteArray bytes = pdfOf(*report, &progress);
        QPdfDocument pdf;
        // QBuffer wants a non-const array. It is opened read-only, so the bytes stay unchanged.
        QBuffer buffer(const_cast<QByteArray*>(&bytes));
        buffer.open(QIODevice::ReadOnly);
        pdf.load(&buffer);
        QCOMPARE(pdf.pageCount(), 1);
        const QString page = pdf.getAllText(0).text();
        QVERIFY(page.contains("Stowbook Report") && page.contains("Page 1 of 1"));
        QVERIFY(page.contains("March 5, 2024"));
        // Progress is reported once per page, so a single page goes straight to 1.0.
        QCOMPARE(progress, QList<double>{1.0});
    }

    void everyPageIsDrawnOnceInOrderWithItsFooter()
    {
        Fixture f;
        f.store.item("A", "Armchair");
        f.store.item("B", "Bookcase");
        f.store.item("C", "Clock");
        const auto report = f.report(a4());
        QCOMPARE(report->totalPages(), 4);
        QCOMPARE(report->viewHeight(), 4 * 772.0);
        // Index 2 is the third page: floor(1544 + 1) + 772 - 20 = 2297, which is 19 points above
        // that page's bottom edge at 2316.
        QCOMPARE(report->footerElements(2)[1].at.y(), std::floor(772.0 * 2 + 1) + 772 - 20);
        QList<double> progress;
        const QByteArray bytes = pdfOf(*report, &progress);
        // The title page is absent from this list because it does not go through
        // drawContentPage(). A page drawn twice or out of order would show up here.
        QCOMPARE(report->contentPages, QList<int>({2, 3, 4}));
        QCOMPARE(report->drawRectPageCounter(), 4);
        // Each value is pages done divided by pages in total, so four pages give steps of a
        // quarter.
        QCOMPARE(progress, QList<double>({0.25, 0.5, 0.75, 1.0}));
        QPdfDocument pdf;
        QBuffer buffer(const_cast<QByteArray*>(&bytes));
        buffer.open(QIODevice::ReadOnly);
        pdf.load(&buffer);
        QCOMPARE(pdf.pageCount(), 4);
        const QStringList names{"1 - Armchair", "2 - Bookcase", "3 - Clock"};
        // The PDF index starts at 0 and index 0 is the title page, so index 1 holds names[0] and
        // the footer "Page 2 of 4".
        for (int page = 1; page < 4; ++page) {
            const QString text = pdf.getAllText(page).text();
            QVERIFY2(text.contains(names[page - 1]), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Page %1 of 4").arg(page + 1)));
            // With the pages sharing one tall view, a neighbour's content could spill over, so the
            // other names must be absent.
            for (int other = 0; other < 3; ++other)
                if (other != page - 1)
                    QVERIFY(!text.contains(names[other]));
        }
    }

    void aPageOfEveryLineKindIsWrittenInPlace()
    {
        Fixture f;
        QImage picture = NoisyPhoto::make({800, 600}, Qt::darkGreen, Qt::yellow, 3, 20);
        QBuffer jpeg;
        jpeg.open(QIODevice::WriteOnly);
        picture.save(&jpeg, "JPG");
        // The second file holds plain text under a .jpg name, so it cannot be decoded. It sits in
        // the middle of the strip, and the page must still be finished, footer included.
        const QStringList photos{StoreFixture::writeFile("a.jpg", jpeg.data()),
                                 StoreFixture::writeFile("broken.jpg", "no picture"),
                                 StoreFixture::writeFile("b.jpg", jpeg.data())};
        EveryKind report(f.head, photos);
        const QByteArray bytes = pdfOf(report);
        // Setting SB_KEEP_REPORT to a path saves the PDF for viewing. It is written before the
        // checks, so it is there even when they fail.
        if (const QString keep = qEnvironmentVariable("SB_KEEP_REPORT"); !keep.isEmpty()) {
            QFile out(keep);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        }
        QPdfDocument pdf;
        QBuffer buffer(const_cast<QByteArray*>(&bytes));
        buffer.open(QIODevice::ReadOnly);
        pdf.load(&buffer);
        QCOMPARE(pdf.pageCount(), 2);
        const QString text = pdf.getAllText(1).text();
        for (const char* expected : {"1 - Grandfather clock", "Description:", "Location:", "House",
                                     "Room:", "Hall", "Heirlooms", "Page 2 of 2"})
            QVERIFY2(text.contains(expected), expected);
        QVERIFY(text.contains("wound weekly"));
        // The uncut text would hold the phrase 30 times, and the check above makes sure that the
        // paragraph was not dropped entirely.
        QVERIFY(text.count("wound weekly") < 30); // cut after its four lines
    }

    void itemsAreSelectedByFiltersAndDates()
    {
        Fixture f;
        const QDateTime from(QDate(2025, 1, 1), QTime(0, 0));
        const QDateTime to(QDate(2025, 12, 31), QTime(23, 59, 59));
        f.store.item("A", "Archived")->archived = true;
        f.store.item("B", "At start")->purchaseTS = from;
        f.store.item("C", "At end")->purchaseTS = to;
        // One millisecond past the end is the nearest time outside the range. Together with the
        // items dated exactly at its two ends, it shows that both limits are inclusive.
        f.store.item("D", "Just after")->purchaseTS = to.addMSecs(1);
        f.store.item("E", "Undated");
        // Gives the archived item a date inside the range, so that its absence from the dated list
        // below comes from being archived, not from lacking a date.
        f.store.model().assetscat->at(0)->purchaseTS = from.addDays(2);
        // With the date filter off, dates are ignored and undated items stay in.
        QCOMPARE(f.rowNames(), QStringList({"At start", "At end", "Just after", "Undated"}));
        f.choices.doesFilterByDate = true;
        f.choices.filterFromTS = from;
        f.choices.filterToTS = to;
        // Once the date filter is on, an item without a purchase date is dropped too.
        QCOMPARE(f.rowNames(), QStringList({"At start", "At end"}));

        // Index 2 is "At end", the third item added. It has two tags and the filter names the
        // second, so one match anywhere in the list is enough. The date filter is still on.
        f.store.model().assetscat->at(2)->tags = makeIdList({"T1", "T2"});
        f.head.filterByTagID = "T2";
        QCOMPARE(f.rowNames(), QStringList({"At end"}));
        // An ID that matches no item gives an empty report; the filter is not ignored.
        f.head.filterByTagID = "nothing";
        QCOMPARE(f.rowNames(), QStringList());
    }

    void filterIDsMatchExactlyAndNamesComeFromTheRecords()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "House");
        f.store.add(&QNP_Model::rooms, "R1", "Kitchen");
        auto kettle = f.store.item("A", "Kettle");
        kettle->locationID = "L1";
        kettle->roomID = "R1";
        kettle->tags = makeIdList({"T1"});
        // The room ID refers to no record. The item is still listed, only without a room name.
        f.store.item("B", "Dangling")->roomID = "gone";
        f.store.item("C", "Lower case")->roomID = "r1";
        // The list is copied here because the report is destroyed at the end of this statement.
        const auto rows = f.report()->recordsArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0]->LocationName, "House");
        QCOMPARE(rows[0]->RoomName, "Kitchen");
        QVERIFY(!rows[0]->CollectionName && !rows[1]->RoomName);
        // The row's tag list is its own.
        QVERIFY(rows[0]->tags && rows[0]->tags != kettle->tags);
        // Changing the stored item afterwards must not reach the row, which keeps its single tag.
        kettle->tags->append("T9");
        QCOMPARE(rows[0]->tags->size(), 1);

        // "Lower case" has the room ID "r1" and must not match "R1".
        f.head.filterByRoomID = "R1";
        QCOMPARE(f.rowNames(), QStringList({"Kettle"}));
        f.head.filterByRoomID = "gone-too";
        QCOMPARE(f.rowNames(), QStringList());
        // Cleared so that the next empty result comes from the location and collection filters
        // alone.
        f.head.filterByRoomID.reset();
        f.head.filterByLocationID = "L1";
        // The kettle is in L1 but has no collection, so the empty result shows that filters set
        // together must all match.
        f.head.filterByCollectionID = "K1";
        QCOMPARE(f.rowNames(), QStringList());
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestDetailedReportFrame)
#include "tst_detailedreportframe.moc"
