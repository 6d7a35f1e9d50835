/*
 * Checks the warranty report, a table that lists either the items under valid warranty or those
 * whose warranty has expired. Tests put items into the fixture's store, set its options and head,
 * and then build a view, which works out the rows, their total and the elements of each page. Most
 * checks read those rows and elements; one renders the PDF and reads its pages back, and the text
 * rules are also tried directly through static functions. Pages are numbered from 0 here, and
 * heights start anew on each page.
 */
#include "ReportFixture.h"

#include "reports/core/ListReportEngine.h"
#include "reports/core/ReportDates.h"
#include "reports/core/ReportFonts.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "reports/core/WarrantyReportPrintView.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/SB_InventoryItemEx.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QTest>

#include <cmath>

namespace {

// The expiry cases are measured from this day: a warranty ending on 12 March 2026 ends "today",
// one ending on 13 March "tomorrow".
const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 30), Qt::LocalTime);

QPageLayout letter()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("US Letter"));
}

QStringList texts(const QList<ReportElement>& elements)
{
    QStringList out;
    for (const ReportElement& element : elements)
        if (!element.text.isEmpty())
            out.append(element.text);
    return out;
}

// Gives the first element with exactly this text, or null. The pointer leads into the given list
// and is valid only as long as that list's elements are.
const ReportElement* find(const QList<ReportElement>& elements, const QString& text)
{
    for (const ReportElement& element : elements)
        if (element.text == text)
            return &element;
    return nullptr;
}

// Rules are left out even if they carry the style, so the result can be counted as texts: one
// TableRowNumber element stands for one table row.
QList<ReportElement> ofStyle(const QList<ReportElement>& elements, ReportStyle style)
{
    QList<ReportElement> out;
    for (const ReportElement& element : elements)
        if (element.style == style && element.kind != ReportElement::Rule)
            out.append(element);
    return out;
}

// The rows' names in the order of the report; an item without a name gives an empty string, so the
// list keeps one entry per row.
QStringList names(const WarrantyReportPrintView& report)
{
    QStringList out;
    for (const auto& row : report.recordsArray())
        out.append(row->Name.value_or(QString()));
    return out;
}

} // namespace

class TestWarrantyReport : public QObject {
    Q_OBJECT

    struct Fixture : ReportFixture {
        WarrantyReportOptions options;

        Fixture() : ReportFixture(kNow, QStringLiteral("Warranty Report"))
        {
            // The order is location, room, serial number, value. Tests start with all columns on
            // and switch off what they need gone.
            options.columns = {true, true, true, true};
        }
        // An item whose warranty of twelve months runs until next year.
        std::shared_ptr<SB_InventoryItem> item(const QString& id, const QString& name,
                                               double price = 0)
        {
            auto made = store.item(id, name);
            made->purchasePrice = price;
            made->warrantyTerm = 12;
            // With twelve months this expires on 5 January 2027, the date that
            // rowValuesMakeTheTotal looks for in the value column.
            made->purchaseTS = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
            return made;
        }
        // The view gets head and options as they are now; after changing either, a test calls this
        // again for a new view.
        std::unique_ptr<WarrantyReportPrintView> report() const
        {
            return std::make_unique<WarrantyReportPrintView>(letter(), head, options);
        }
    };

private slots:
    void columnWidthsFollowTheColumns_data()
    {
        QTest::addColumn<bool>("location");
        QTest::addColumn<bool>("sn");
        QTest::addColumn<bool>("value");
        QTest::addColumn<double>("name");
        QTest::addColumn<double>("right");
        // Dropping a column gives its room to the name: 210 for the location column (200 to 410),
        // 90 for the value column (200 to 290), and both together 300 (200 to 500). Each dropped
        // column also moves the right edge in by 5, from 555 to 550 and 545.
        QTest::newRow("all") << true << false << true << 200.0 << 555.0;
        QTest::newRow("serial number alone") << false << true << true << 200.0 << 555.0;
        QTest::newRow("no location column") << false << false << true << 410.0 << 550.0;
        QTest::newRow("no value column") << true << false << false << 290.0 << 550.0;
        QTest::newRow("neither") << false << false << false << 500.0 << 545.0;
    }
    void columnWidthsFollowTheColumns()
    {
        QFETCH(bool, location);
        QFETCH(bool, sn);
        QFETCH(bool, value);
        QFETCH(double, name);
        QFETCH(double, right);
        // Room stays off in every case, so the middle column depends on location and serial number
        // alone; either one is enough to bring it in.
        const TableColumns columns{location, false, sn, value};
        QCOMPARE(TableReportEngine::nameColumnWidth(columns), name);
        QCOMPARE(TableReportEngine::tableRight(columns), right);

        // The widths worked out above must also be those the laid-out header uses.
        Fixture f;
        f.options.columns = columns;
        const QList<ReportElement> page = f.report()->elementsOfPage(0);
        QCOMPARE(find(page, "Item name, warranty information")->width, name);
        const ReportElement* expiry = find(page, "Expire date");
        QCOMPARE(expiry != nullptr, value);
        if (expiry) // the value column starts where the location column would have
            QCOMPARE(expiry->at.x() + expiry->width, right);
        QCOMPARE(find(page, "Location, Room, SN") != nullptr, location || sn);
    }

    void longSubtitlesAreCutByTheWidthRatio()
    {
        Fixture f;
        const auto plain = f.report();
        QCOMPARE(plain->subtitleShown(), "Warranty Report - valid warranty");
        // Sixty of the widest letters make the subtitle too long for its line.
        f.head.subTitle = QString(60, u'W') + QStringLiteral(" report");
        const auto cut = f.report();
        const QString shown = cut->subtitleShown();
        QVERIFY(shown.endsWith("...)"));
        QVERIFY(shown.size() < f.head.subTitle.size());
        const QFontMetricsF metrics = ReportFonts::metrics(ReportFonts::light(16));
        const double width = metrics.horizontalAdvance(cut->content().subtitle);
        // The share of characters kept is the share of the width that fits. If 100 characters
        // measured 1000 and the page were 510 wide, trunc(500 / 1000 x 100) = 50 would be kept.
        const double kept =
            std::trunc((cut->pageWidth() - 10) / width * double(cut->content().subtitle.size()));
        // No more than the ratio of widths keeps, and no more than its line holds.
        QVERIFY(shown.size() - 4 <= qsizetype(kept));
        // The 4 is the length of "...)", so what stands before it must be an unchanged beginning
        // of the full subtitle.
        QCOMPARE(shown, cut->content().subtitle.left(shown.size() - 4) + "...)");
        QVERIFY(metrics.horizontalAdvance(shown) <= cut->pageWidth());
        // Cutting keeps the subtitle on one line, so its height is that of a short one.
        QCOMPARE(cut->subtitleHeight(), plain->subtitleHeight());
        QCOMPARE(find(cut->elementsOfPage(0), shown)->height, plain->subtitleHeight());
    }

    void noRowsGiveOnePageWithItsHeaderAndAZeroTotal()
    {
        Fixture f;
        auto report = f.report();
        QCOMPARE(report->totalPages(), 1);
        const QStringList page = texts(report->elementsOfPage(0));
        for (const char* text : {"Stowbook Report", "Warranty Report - valid warranty", "#",
                                 "Item name, warranty information", "Location, Room, SN",
                                 "Expire date", "Page 1 of 1", "Total value:"})
            QVERIFY2(page.contains(text), text);
        QVERIFY(page.contains(ReportDates::longDate(QDate(2026, 3, 12))));
        QVERIFY(page.contains(ListReportEngine::currencyText(0)));
        const ReportElement* label = find(report->elementsOfPage(0), "Total value:");
        QCOMPARE(label->at.x(), 45.0 + 5 + 200);
        QCOMPARE(label->at.y(), std::floor(report->tableVerticalOffsetPage1()) + 24 +
                                    std::floor(2 * report->tableRowHeight()));

        // The total line belongs to the value column and goes away with it.
        f.options.columns.includeValue = false;
        QVERIFY(!texts(f.report()->elementsOfPage(0)).contains("Total value:"));
    }

    void rowValuesMakeTheTotal_data()
    {
        QTest::addColumn<bool>("unitPrice");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("logged"); // -1: no snapshot entry for the item
        QTest::addColumn<double>("total");
        // A value has to be above 0.5 to count: 0.5 adds nothing, while 0.75 is added unrounded.
        QTest::newRow("exactly 0.5") << false << 0.5 << 1.0 << -1.0 << 0.0;
        QTest::newRow("just above") << false << 0.75 << 1.0 << -1.0 << 0.75;
        QTest::newRow("unit prices") << true << 10.0 << 3.0 << -1.0 << 30.0;
        // Without unit prices the price already covers the whole quantity, so 10 stays 10 although
        // there are 3.
        QTest::newRow("whole price") << false << 10.0 << 3.0 << -1.0 << 10.0;
        // A logged value replaces the price and is not multiplied: 70, not 210.
        QTest::newRow("snapshot") << true << 10.0 << 3.0 << 70.0 << 70.0;
        // The threshold holds for logged values too.
        QTest::newRow("snapshot of 0.5") << false << 10.0 << 1.0 << 0.5 << 0.0;
    }
    void rowValuesMakeTheTotal()
    {
        QFETCH(bool, unitPrice);
        QFETCH(double, price);
        QFETCH(double, quantity);
        QFETCH(double, logged);
        QFETCH(double, total);
        Fixture f;
        f.store.model().unitPrice = unitPrice;
        f.item("A", "Drill", price)->quantity = quantity;
        // Worth nothing, so the total comes from the drill alone, yet it is still a row of its
        // own.
        f.item("B", "Saw", 0);
        // The newest snapshot comes first in the store; an older one is never read.
        f.store.snapshot(2026, 2, {{logged >= 0 ? "A" : "other", logged >= 0 ? logged : 1000}});
        // When the newest snapshot lacks the item, its value falls back on the price and not on
        // this entry: the total is 30 for unit prices, not 5000.
        f.store.snapshot(2026, 1, {{"A", 5000}});
        auto report = f.report();
        QCOMPARE(report->total(), total);
        // The value column shows the expiry date, never the amount.
        const QStringList page = texts(report->elementsOfPage(0));
        // Both items expire on the same day, so the date appears once for each row.
        QCOMPARE(page.count(ReportDates::mediumDate(QDate(2027, 1, 5))), 2);
        QVERIFY(page.contains(ListReportEngine::currencyText(report->total())));
    }

    void rowsBreakOntoNewPagesAndTheCountFollows()
    {
        Fixture f;
        // Two-digit numbers keep one name from being the beginning of another: "Item 1" would also
        // be found in "Item 10".
        for (int i = 0; i < 40; ++i)
            f.item(QString::number(i), QStringLiteral("Item %1").arg(i, 2, 10, QChar(u'0')), 1);
        auto report = f.report();
        const int n = report->totalPages();
        QVERIFY(n >= 3);
        int number = 1;
        for (int page = 0; page < n; ++page) {
            const QList<ReportElement> elements = report->elementsOfPage(page);
            const QList<ReportElement> numbers = ofStyle(elements, ReportStyle::TableRowNumber);
            // The last page may hold the total line and no rows, so the position of a first row is
            // checked only where there is one.
            if (page > 0 && !numbers.isEmpty()) {
                QCOMPARE(numbers.first().at.y(), std::floor(report->tableVerticalOffset()) + 24);
                QCOMPARE(numbers.first().text, QString::number(number));
                QVERIFY(texts(elements).contains("Item name, warranty information"));
            }
            for (const ReportElement& element : numbers) {
                // The number runs on over the pages, which shows that no row is skipped or printed
                // twice at a break.
                QCOMPARE(element.text, QString::number(number++));
                // A row must fit as a whole, with 20 left below it.
                QVERIFY(element.at.y() + report->tableRowHeight() + 20 <=
                        double(report->pageHeight()));
            }
            QVERIFY(texts(elements).contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(n)));
        }
        // It was raised after each row, so 40 rows leave it at 41.
        QCOMPARE(number, 41);

        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The renderer returns a null string when it succeeds.
        QVERIFY(ReportRenderer::render(*report, "Warranty", buffer).isNull());
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument pdf;
        pdf.load(&buffer);
        // The file must have as many pages as the view announced, since the footers print that
        // count.
        QCOMPARE(pdf.pageCount(), n);
        for (int page = 0; page < n; ++page) {
            const QString text = pdf.getAllText(page).text();
            QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(n)));
            // A page holds its own rows only.
            QCOMPARE(text.contains("Item 00"), page == 0);
            QCOMPARE(
                text.contains("Item 39"),
                page == n - 1 &&
                    !ofStyle(report->elementsOfPage(page), ReportStyle::TableRowNumber).isEmpty());
        }
    }

    void theTotalLineAloneCanOpenAPage()
    {
        Fixture f;
        // How many rows fill a page depends on font metrics, so no fixed count is used: one item
        // is added per pass until the last page has a total but no row.
        bool found = false;
        for (int rows = 1; rows < 40 && !found; ++rows) {
            f.item(QString::number(rows), QStringLiteral("Item %1").arg(rows), 2);
            auto report = f.report();
            const QList<ReportElement> last = report->elementsOfPage(report->totalPages() - 1);
            if (!ofStyle(last, ReportStyle::TableRowNumber).isEmpty())
                continue;
            found = true;
            QVERIFY(report->totalPages() > 1);
            const ReportElement* label = find(last, "Total value:");
            QVERIFY(label);
            // With no rows above it, the total line takes the place of a later page's first row.
            QCOMPARE(label->at.y(), std::floor(report->tableVerticalOffset()) + 24);
            // The total covers the rows of all pages: 20 rows at 2 each would give 40.
            QVERIFY(find(last, ListReportEngine::currencyText(2.0 * rows)));
        }
        // Without this the test would pass even if the loop never met such a page.
        QVERIFY(found);
    }

    void warrantiesExpireByTheirMonths_data()
    {
        QTest::addColumn<QDateTime>("purchase"); // invalid: none
        QTest::addColumn<double>("term");        // NaN: none
        QTest::addColumn<bool>("archived");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QDate>("expiry");
        const double none = std::nan("");
        // The purchase is at 15:00 so that a time of day carried over into the expiry would show.
        const auto at = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(15, 0)); };
        // February has no 31st, so the day is cut to the month's last: 28 February 2025.
        QTest::newRow("31 January + 1")
            << at(2025, 1, 31) << 1.0 << false << "expired" << QDate(2025, 2, 28);
        QTest::newRow("29 February + 12")
            << at(2024, 2, 29) << 12.0 << false << "expired" << QDate(2025, 2, 28);
        // March has 31 days, so stepping over February must not shorten the day to 28.
        QTest::newRow("31 January 2026 + 2")
            << at(2026, 1, 31) << 2.0 << false << "valid" << QDate(2026, 3, 31);
        QTest::newRow("tomorrow") << at(2026, 2, 13) << 1.0 << false << "valid"
                                  << QDate(2026, 3, 13);
        // A warranty no longer counts as valid on the day it expires.
        QTest::newRow("today") << at(2026, 2, 12) << 1.0 << false << "expired"
                               << QDate(2026, 3, 12);
        // Only whole months count: 1.9 is taken as 1, giving 13 March.
        QTest::newRow("fraction cut")
            << at(2026, 2, 13) << 1.9 << false << "valid" << QDate(2026, 3, 13);
        // A term without a purchase date is listed as expired, with no date to show.
        QTest::newRow("no purchase date") << QDateTime() << 12.0 << false << "expired" << QDate();
        QTest::newRow("term 0") << at(2026, 2, 13) << 0.0 << false << "none" << QDate();
        // Cut to whole months this is 0, and like a term of 0 it means no warranty: the item is in
        // neither list.
        QTest::newRow("below a month") << at(2026, 2, 13) << 0.9 << false << "none" << QDate();
        QTest::newRow("negative") << at(2026, 2, 13) << -3.0 << false << "none" << QDate();
        QTest::newRow("no term") << at(2026, 2, 13) << none << false << "none" << QDate();
        // Ten thousand million months do not fit a 32-bit integer; such a term counts as none.
        QTest::newRow("beyond 32 bits") << at(2026, 2, 13) << 1e10 << false << "none" << QDate();
        QTest::newRow("archived") << at(2026, 2, 13) << 12.0 << true << "none" << QDate();
    }
    void warrantiesExpireByTheirMonths()
    {
        QFETCH(QDateTime, purchase);
        QFETCH(double, term);
        QFETCH(bool, archived);
        QFETCH(QString, list);
        QFETCH(QDate, expiry);
        Fixture f;
        auto item = f.item("A", "Fridge");
        item->purchaseTS = purchase.isValid() ? std::optional(purchase) : std::nullopt;
        item->warrantyTerm = std::isnan(term) ? std::nullopt : std::optional(term);
        item->archived = archived;
        // Two views over the same store, one for each list, show that the item is in the expected
        // list and not in the other.
        f.options.includeExpired = false;
        auto valid = f.report();
        f.options.includeExpired = true;
        auto expired = f.report();
        QCOMPARE(valid->recordsArray().size(), list == "valid" ? 1 : 0);
        QCOMPARE(expired->recordsArray().size(), list == "expired" ? 1 : 0);
        const auto& shown = list == "valid" ? valid : expired;
        if (list == "none")
            return;
        const SB_InventoryItemEx& row = *shown->recordsArray().first();
        QCOMPARE(row.expired, list == "expired");
        QCOMPARE(row.expireTS ? row.expireTS->date() : QDate(), expiry);
        // The expiry is the start of its day, although the purchase was in the afternoon.
        if (row.expireTS)
            QCOMPARE(row.expireTS->time(), QTime(0, 0));
        QCOMPARE(shown->content().rows.first().valueText,
                 expiry.isValid() ? ReportDates::mediumDate(expiry) : QString());
    }

    void namesAndWarrantiesAreCutWholeCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("shown");
        const QString seventy(70, u'n');
        // A letter with a combining accent and an emoji beyond the 16-bit range each take two
        // QChars but count as one character. The 35 pairs below are 70 characters in 140 QChars,
        // so a cut that counted QChars would fall too early.
        const QString mark = QStringLiteral("a\u0301");
        const QString emoji = QStringLiteral("\U0001F9F8");
        QString mixed;
        for (int i = 0; i < 35; ++i)
            mixed += mark + emoji;
        QTest::newRow("70 whole") << seventy << 1.0 << seventy;
        // Seventy characters may stay; from the 71st on the name is cut and " ..." added.
        QTest::newRow("71 cut") << seventy + "x" << 1.0 << seventy + " ...";
        // The quantity is added after the cut, so a long name never pushes it out.
        QTest::newRow("quantity after the dots") << seventy + "xy" << 3.0 << seventy + " ... (x3)";
        QTest::newRow("quantity on a short name") << "Cup" << 2.0 << "Cup (x2)";
        // If the name were filled in by a chained arg(), the quantity could land in the name's own
        // %1.
        QTest::newRow("a name holding a place marker") << "Box %1" << 2.0 << "Box %1 (x2)";
        QTest::newRow("emoji and marks, 70") << mixed << 1.0 << mixed;
        QTest::newRow("emoji and marks, 71") << mixed + emoji << 1.0 << mixed + " ...";
        QTest::newRow("no name") << QString() << 1.0 << QString();
        QTest::newRow("line breaks") << "Tea\nset" << 1.0 << "Tea set";
    }
    void namesAndWarrantiesAreCutWholeCharacters()
    {
        QFETCH(QString, name);
        QFETCH(double, quantity);
        QFETCH(QString, shown);
        // A null string in the table stands for an item with no name at all.
        const auto text = name.isNull() ? std::nullopt : std::optional(name);
        QCOMPARE(WarrantyReportPrintView::nameText(text, qint32(quantity)), shown);
    }

    void theWarrantyLineAndItsRule()
    {
        QCOMPARE(WarrantyReportPrintView::warrantyText(std::nullopt, QString()), "-");
        QCOMPARE(WarrantyReportPrintView::warrantyText("Acme", "W-1"), "Acme-W-1");
        // The text may have 140 characters with the issuer and the dash: "I-" and 139 letters make
        // 141, so one letter is cut, while 138 letters fit exactly.
        const QString long140(139, u'c');
        QCOMPARE(WarrantyReportPrintView::warrantyText("I", long140),
                 "I-" + long140.left(138) + " ...");
        QCOMPARE(WarrantyReportPrintView::warrantyText("I", long140.left(138)),
                 "I-" + long140.left(138));

        Fixture f;
        f.item("A", "Bare");
        auto issued = f.item("B", "Issued");
        issued->warrantyIssuer = "Acme";
        auto report = f.report();
        const QList<ReportElement> page = report->elementsOfPage(0);
        // With neither issuer nor number the line is a lone dash, and such a row gets no rule
        // under its name.
        QCOMPARE(report->content().rows.at(0).below, "-");
        QVERIFY(!report->content().rows.at(0).ruleUnderName);
        QVERIFY(report->content().rows.at(1).ruleUnderName);
        int nameRules = 0;
        // The left end at 45 picks out the rules under names.
        for (const ReportElement& element : page)
            if (element.kind == ReportElement::Rule && element.line.x1() == 45) {
                ++nameRules;
                QCOMPARE(element.line.x2(), 400.0);
                QCOMPARE(element.lineWidth, 0.1);
            }
        QCOMPARE(nameRules, 1);
        // The dash stays when only the issuer is known.
        const ReportElement* below = find(page, "Acme-");
        // Besides the limit on characters, the drawn line is shortened if it is wider than 400.
        QVERIFY(below && below->elide);
        QCOMPARE(below->width, 400.0);
    }

    void locationTexts_data()
    {
        QTest::addColumn<bool>("location");
        QTest::addColumn<bool>("room");
        QTest::addColumn<QString>("text");
        QTest::newRow("both") << true << true << "Kitchen @ House";
        QTest::newRow("room") << false << true << "Kitchen";
        QTest::newRow("location") << true << false << "House";
        QTest::newRow("neither") << false << false << "";
    }
    void locationTexts()
    {
        QFETCH(bool, location);
        QFETCH(bool, room);
        QFETCH(QString, text);
        const TableColumns columns{location, room, true, true};
        QCOMPARE(TableReportEngine::locationText("House", "Kitchen", columns), text);
        // Without a location the room stands alone, with no " @ " before or after it, and a
        // switched-off room leaves the text empty.
        QCOMPARE(TableReportEngine::locationText(std::nullopt, "Kitchen", columns),
                 room ? "Kitchen" : "");
    }

    void subtitlesAndTheFilterLine()
    {
        Fixture f;
        f.options.includeExpired = true;
        QCOMPARE(f.report()->subtitleShown(), "Warranty Report - expired warranty");
        f.options.includeExpired = false;
        auto plain = f.report();
        QVERIFY(ofStyle(plain->elementsOfPage(0), ReportStyle::TableFilter).isEmpty());
        f.head.filterByLocationName = "A";
        // An empty filter name counts as no filter, so the line joins only location and tag.
        f.head.filterByRoomName = "";
        f.head.filterByTagName = "B";
        auto filtered = f.report();
        const QList<ReportElement> line =
            ofStyle(filtered->elementsOfPage(0), ReportStyle::TableFilter);
        QCOMPARE(line.size(), 1);
        QCOMPARE(line.first().text, "Location: A · Tag: B");
        // Repeats the layout's rounding step by step, since a single rounding can differ: with
        // heights of 20.6 and 18.7, floor(29.6) = 29 and floor(47.7) = 47, but the plain sum of
        // 48.3 would give 48.
        const double r =
            std::floor(std::floor(1 + filtered->titleHeight() + 8) + filtered->subtitleHeight());
        QCOMPARE(line.first().at.y(), r - 5);
    }

    void rowsSortCaselesslyBothWays_data()
    {
        QTest::addColumn<int>("sortBy");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("order");
        // Compared with case, the capitals would come first: Banana, Date, apple, cherry.
        QTest::newRow("name up") << 0 << true << QStringList{"apple", "Banana", "cherry", "Date"};
        QTest::newRow("name down")
            << 0 << false << QStringList{"Date", "cherry", "Banana", "apple"};
        // Room: cherry (none), apple "attic", Date "Attic", Banana "cellar"; ties keep store order.
        QTest::newRow("room up") << 2 << true << QStringList{"cherry", "apple", "Date", "Banana"};
        // Only the groups turn round; apple and Date, equal without case, stay in store order here
        // as well.
        QTest::newRow("room down")
            << 2 << false << QStringList{"Banana", "apple", "Date", "cherry"};
        // Cherry and apple share "zoo" and so keep their store order.
        QTest::newRow("location up")
            << 1 << true << QStringList{"Date", "Banana", "cherry", "apple"};
    }
    void rowsSortCaselesslyBothWays()
    {
        QFETCH(int, sortBy);
        QFETCH(bool, ascending);
        QFETCH(QStringList, order);
        Fixture f;
        f.store.add(&QNP_Model::rooms, "R1", "attic");
        f.store.add(&QNP_Model::rooms, "R2", "Attic");
        f.store.add(&QNP_Model::rooms, "R3", "cellar");
        f.store.add(&QNP_Model::locationsArray, "L1", "zoo");
        f.store.add(&QNP_Model::locationsArray, "L2", "Yard");
        f.store.add(&QNP_Model::locationsArray, "L3", "Barn");
        const auto add = [&](const char* name, const char* room, const char* location) {
            auto item = f.item(name, name);
            // A null room leaves the field unset, which sorts before every named room.
            if (room)
                item->roomID = QString::fromLatin1(room);
            item->locationID = QString::fromLatin1(location);
        };
        // The order of these calls is the store order that decides ties; changing it changes the
        // expected lists.
        add("cherry", nullptr, "L1");
        add("apple", "R1", "L1");
        add("Date", "R2", "L3");
        add("Banana", "R3", "L2");
        f.options.firstSortBy = sortBy;
        f.options.isAscending = ascending;
        QCOMPARE(names(*f.report()), order);
    }
};

QTEST_MAIN(TestWarrantyReport)
#include "tst_warrantyreport.moc"
