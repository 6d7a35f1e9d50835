/*
 * Checks the packing report's lines, values, weights, totals and geometry. The Fixture stores
 * packing list P and selects it in the options; item() both stores an item and appends its id to
 * that list, so the order of calls is the order of packing. Tests set records and options first
 * and then call report(), since each report is built anew from them. Expectations are matched as
 * drawn texts or element positions, on pages counted from 0 with the items starting on page 1.
 */
#include "ReportTestPages.h"
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/PackingReport.h"
#include "reports/core/ReportFonts.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/SB_InventoryItem.h"

#include <QTest>
#include <QTranslator>

using namespace ReportTestPages;

class TestPackingReport : public QObject {
    Q_OBJECT

    struct Fixture {
        TempInventory home;
        StoreFixture store;
        FakeClock clock{QDateTime(QDate(2026, 3, 12), QTime(10, 30))};
        ReportHead head;
        PackingReport::Options options;
        std::shared_ptr<QNP_PackingList> list;

        Fixture()
        {
            // Fixed so that tests can match whole texts such as "1 kg".
            store.model().weightUnit = QStringLiteral("kg");
            list = store.add(&QNP_Model::packing, "P", "Trip");
            // Has to be in place before item() is called, which appends through it.
            list->itemList = makeIdList();
            options.filterByPackingID = "P";
        }
        // The location is only an id: no location record is added here, so a test that needs its
        // name stores one itself.
        std::shared_ptr<SB_InventoryItem> item(const QString& id, const QString& location = {})
        {
            auto made = store.item(id, "Item " + id);
            if (!location.isEmpty())
                made->locationID = location;
            list->itemList->append(id);
            return made;
        }
        std::unique_ptr<PackingReport> report() const
        {
            return std::make_unique<PackingReport>(letter(), head, options);
        }
    };

    // Keeps the texts drawn in the Item style, which leaves out location headings and footers.
    // Items begin on page 1, so a report of one page gives an empty list.
    static QStringList lineNames(const PackingReport& report)
    {
        QStringList out;
        for (int page = 1; page < report.totalPages(); ++page)
            for (const ReportElement& element : report.elementsOfPage(page))
                if (element.kind == ReportElement::LineText && element.style == ReportStyle::Item)
                    out.append(element.text);
        return out;
    }

private slots:
    void linesFollowTheListGroupedOncePerItem()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L", "Hall");
        f.item("Z", "L");
        f.item("A", "L")->archived = true; // packed all the same
        f.item("M", "L");
        f.list->itemList->append("Z");
        f.list->itemList->append("gone"); // a deleted item is skipped
        // Ungrouped, each list entry whose item exists makes a line, so Z, packed twice, appears
        // twice.
        QCOMPARE(lineNames(*f.report()), QStringList({"Item Z", "Item A", "Item M", "Item Z"}));
        f.options.groupByLocation = true;
        // Grouped, the second Z merges into the first, and items keep the order of their first
        // appearance instead of being sorted. Each pass builds a new report, so an order that
        // varied between builds could show up.
        for (int run = 0; run < 3; ++run)
            QCOMPARE(lineNames(*f.report()), QStringList({"Item Z", "Item A", "Item M"}));
    }

    // The item has 3 pieces bought at 10, a replacement cost of 20 and a logged value of 25. That
    // gives 3 * 10 = 30 and 3 * 20 = 60. A missing replacement cost counts as 0 instead of falling
    // back on the purchase price, and the logged value is not multiplied: 25, not 75.
    void valuesFollowTheValueType_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<bool>("withReplacement");
        QTest::addColumn<double>("expected");
        QTest::newRow("purchase x quantity") << 0 << true << 30.0;
        QTest::newRow("replacement") << 1 << true << 60.0;
        QTest::newRow("no replacement cost") << 1 << false << 0.0;
        QTest::newRow("logged, as logged") << 2 << true << 25.0;
    }
    void valuesFollowTheValueType()
    {
        QFETCH(int, valueType);
        QFETCH(bool, withReplacement);
        QFETCH(double, expected);
        Fixture f;
        f.store.model().unitPrice = true;
        auto item = f.item("1");
        item->quantity = 3;
        item->purchasePrice = 10;
        if (withReplacement)
            item->replacementCost = 20;
        f.store.snapshot(2026, 2, {{"1", 25}});
        f.options.includeValue = true;
        f.options.valueType = valueType;
        const auto report = f.report();
        const QString amount = ListReportEngine::currencyText(expected);
        // With a single item the three figures are equal. An amount of zero is drawn too, as the
        // row expecting 0 needs the same count.
        QCOMPARE(texts(report->elementsOfPage(1)).count(amount), 3); // line, sum and total
        QVERIFY(texts(report->elementsOfPage(1)).contains("TOTAL VALUE:"));
    }

    void weightsShowOneDigitAndAddAsStored()
    {
        Fixture f;
        f.item("1")->weight = 2.26;
        f.item("2");
        f.item("3")->weight = 1;
        f.options.includeWeight = true;
        const auto report = f.report();
        const QStringList page = texts(report->elementsOfPage(1));
        QVERIFY(page.contains("2.3 kg"));
        QVERIFY(page.contains("1 kg"));
        QCOMPARE(page.count("3.3 kg"), 2); // 3.26: the sum and the total
        QVERIFY(page.contains("TOTAL WEIGHT:"));
        // 2.3, 1 and twice 3.3 make the four; filter() matches parts of a text, unlike contains()
        // above.
        QCOMPARE(page.filter(" kg").size(), 4); // no figure for the item without weight
    }

    // Rounded as the screen's packing list rounds them: a floor lamp of 8.25 and a sum of
    // 976.55 (stored as 976.5499...) both round up.
    void weightsRoundAsOnScreen()
    {
        Fixture f;
        f.item("1")->weight = 968.3;
        f.item("2")->weight = 8.25;
        f.options.includeWeight = true;
        const QStringList page = texts(f.report()->elementsOfPage(1));
        // 8.25 is an exact tie in binary, which rounding half to even would show as 8.2. Rounding
        // the sum straight from its stored digits would show 976.5.
        QVERIFY2(page.contains("8.3 kg"), qPrintable(page.join(" | ")));
        QCOMPARE(page.count("976.6 kg"), 2);
    }

    void theTotalLabelRunsOnBesideItsAmount_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<bool>("whole");
        // The amount is right-aligned in a box from 140 to 290, so its width decides how far the
        // label may run past 140 before it must be cut.
        QTest::newRow("a short amount leaves room") << 12.0 << true;
        QTest::newRow("a wide amount leaves none") << 1e17 << false;
    }
    void theTotalLabelRunsOnBesideItsAmount()
    {
        QFETCH(double, weight);
        QFETCH(bool, whole);
        // A label a little wider than its box, as the German one is.
        struct German : QTranslator {
            // A QTranslator with no file loaded reports itself empty; this one gets its text from
            // translate() instead.
            bool isEmpty() const override { return false; }
            // A null string means no translation, so the other texts keep their source wording.
            QString translate(const char*, const char* source, const char*, int) const override
            {
                return qstrcmp(source, "TOTAL WEIGHT:") == 0 ? QStringLiteral("GESAMTGEWICHT:")
                                                             : QString();
            }
        } german;
        QCoreApplication::installTranslator(&german);
        Fixture f;
        f.item("1")->weight = weight;
        f.options.includeWeight = true;
        const auto report = f.report();
        // The label is already translated when the report has been built, so the translator can go
        // before the page is read.
        QCoreApplication::removeTranslator(&german);
        const QFontMetricsF bold = ReportFonts::metrics(ReportFonts::bold(14));
        // The label's own box runs from 20 to 140. A label that fitted those 120 points would
        // leave nothing to test.
        QVERIFY(bold.horizontalAdvance("GESAMTGEWICHT:") > 120);
        ReportElement label, amount;
        // Elements are told apart by their left edge alone. An item's mark also starts at 20, so
        // the last match is kept, and that has to be the total's label.
        for (const ReportElement& element : report->elementsOfPage(1)) {
            if (element.at.x() == 20)
                label = element;
            if (element.at.x() == 140)
                amount = element;
        }
        QCOMPARE(label.text == "GESAMTGEWICHT:", whole);
        if (!whole)
            QVERIFY(label.text.endsWith(u'…'));
        // The label ends before the amount begins.
        const double amountLeft =
            140 + 150 - ReportFonts::metrics(ReportFonts::bold(12)).horizontalAdvance(amount.text);
        QVERIFY(20 + bold.horizontalAdvance(label.text) < amountLeft);
    }

    void theGeometryOnLetter()
    {
        Fixture f;
        f.item("1")->weight = 1;
        f.options.includeWeight = true;
        auto report = f.report();
        const ReportElement name = elementOf(*report, 1, "Item 1");
        QCOMPARE(name.at, QPointF(39.5, 25));
        // The name ends at 39.5 + 361.5 = 401, 5 points before the weight column, which runs from
        // 406 to 556.
        QCOMPARE(name.width, 361.5);
        const ReportElement weight = elementOf(*report, 1, "1 kg");
        QCOMPARE(weight.at.x(), 406.0);
        QCOMPARE(weight.at.x() + weight.width, 556.0);
        int marks = 0;
        for (const ReportElement& element : report->elementsOfPage(1))
            if (element.kind == ReportElement::Mark) {
                ++marks;
                QCOMPARE(element.at.x(), 20.0);
                QCOMPARE(element.width, 13.0);
                QVERIFY(!element.image.isNull());
            }
        QCOMPARE(marks, 1);
        f.options.includeWeight = false;
        report = f.report();
        // Without weights the name gains the column's 150 points and the gap of 5, and so ends at
        // 556 as well.
        QCOMPARE(elementOf(*report, 1, "Item 1").width, 361.5 + 155);
        QVERIFY(!texts(report->elementsOfPage(1)).contains("TOTAL WEIGHT:"));
        QCOMPARE(texts(report->elementsOfPage(1)).size(), 3); // the name and the footer
        f.options.groupByLocation = true;
        report = f.report();
        // Grouping puts a heading even over items without a location, which moves the first line
        // from 25 to 55.
        QCOMPARE(elementOf(*report, 1, "(items with unspecified location)").at.y(), 30.0);
        QCOMPARE(elementOf(*report, 1, "Item 1").at.y(), 55.0);
    }

    void aMissingListOrNoKeptItemGivesOnePage()
    {
        Fixture f;
        f.item("1")->locationID = "L";
        // No list has this id, so nothing is listed; the stored item does not appear merely
        // because the filter finds no list.
        f.options.filterByPackingID = "nowhere";
        QCOMPARE(f.report()->totalPages(), 1);
        f.options.filterByPackingID = "P";
        // The list is found again, but its one item is in L, so the location filter leaves no
        // line.
        f.head.filterByLocationID = "other";
        const auto report = f.report();
        QCOMPARE(report->totalPages(), 1);
        // The printed number is one above the page index, and page 0 is drawn even when nothing is
        // listed.
        QVERIFY(texts(report->elementsOfPage(0)).contains("Page 1 of 1"));
    }
};

// Font metrics need a GUI application, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(TestPackingReport)

#include "tst_packingreport.moc"
