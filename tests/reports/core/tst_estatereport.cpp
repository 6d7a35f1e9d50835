/*
 * Checks EstateReport: who counts as an heir, what an item is worth, and how the pages of both
 * layouts are filled. Tests add contacts and items to the fixture's store, set options and then
 * call report(), which reads both without being handed the store. Layout is checked twice over, on
 * the elements of a page and on the text of the rendered PDF. elementsOfPage() counts from 1 here,
 * with the title page as page 1 and the first heir on page 2, while the list from pdfPages()
 * counts from 0. Element positions run down the whole document, so page n starts at (n - 1) times
 * the page height.
 */
#include "ReportFixture.h"
#include "ReportTestPdf.h"

#include "reports/core/EstateReport.h"
#include "reports/core/ListReportEngine.h"
#include "reports/core/ReportFonts.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "reports/core/ReportStyles.h"
#include "store/data/ItemValues.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPdfDocument>
#include <QTest>

namespace {

const QDateTime kNow(QDate(2024, 3, 5), QTime(9, 0), Qt::LocalTime);

QPageLayout letter()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("US Letter"));
}

// Keeps the order of the elements and skips those without text, such as rules and pictures, so
// first() is the first text on the page.
QStringList texts(const QList<ReportElement>& elements)
{
    QStringList out;
    for (const ReportElement& element : elements)
        if (!element.text.isEmpty())
            out.append(element.text);
    return out;
}

int rules(const QList<ReportElement>& elements)
{
    return int(std::count_if(elements.begin(), elements.end(), [](const ReportElement& element) {
        return element.kind == ReportElement::Rule;
    }));
}

using ReportTestPdf::holds;
using ReportTestPdf::pdfPages;
using ReportTestPdf::squeezed;

} // namespace

class TestEstateReport : public QObject {
    Q_OBJECT

    struct Fixture : ReportFixture {
        EstateReport::Options options;

        // The base class gets the fixed time and the subtitle; the options start at their
        // defaults, and each test changes what it needs.
        Fixture() : ReportFixture(kNow, QStringLiteral("Estate Report - Heirs & Items")) {}
        std::shared_ptr<QNP_Contact> heir(const QString& id, const QString& name)
        {
            return store.add(&QNP_Model::contacts, id, name);
        }
        // Does not create the contact. A test that wants the heir printed must also call heir()
        // with the same ID, while a test of values alone can do without.
        std::shared_ptr<SB_InventoryItem> itemOf(const QString& heirID, const QString& id,
                                                 double price = 10)
        {
            auto item = store.item(id, QStringLiteral("Item ") + id);
            item->heirID = heirID;
            item->purchasePrice = price;
            return item;
        }
        std::unique_ptr<EstateReport> report(const QPageLayout& layout = letter()) const
        {
            return std::make_unique<EstateReport>(layout, head, options);
        }
    };

private slots:
    // QtTest calls this once before the first test. From then on a default-constructed QLocale is
    // US English, whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void heirsAreContactsOfItemsNotArchived()
    {
        Fixture f;
        f.heir("c1", "Ann");
        f.heir("c2", "Bob");
        f.heir("c3", "Cid");
        f.itemOf("c1", "i1");
        f.itemOf("c2", "i2")->archived = true;
        f.itemOf("c3", "i3");
        // An item with a null heir ID is in the store on purpose: isHeir(QString()) must stay
        // false although a plain comparison of IDs would find this item.
        f.store.item("i4")->heirID = QString();
        QVERIFY(EstateReport::isHeir(QStringLiteral("c1")));
        QVERIFY(!EstateReport::isHeir(QStringLiteral("c2")));
        QVERIFY(!EstateReport::isHeir(QString()));
        const auto report = f.report();
        QStringList names;
        for (const auto& heir : report->heirArrayList())
            names.append(heir.name);
        QCOMPARE(names, QStringList({"Ann", "Cid"}));
        // No heir named on the title page when all are printed.
        QVERIFY(!texts(report->titlePageElements()).contains("Ann"));
    }

    void aChosenHeirPrintsAloneNamedOnTheTitlePage()
    {
        Fixture f;
        f.heir("c1", "Ann");
        f.heir("c3", "Cid");
        f.itemOf("c1", "i1");
        f.itemOf("c3", "i3");
        // The ID chooses the heir, and the name beside it is what the title page prints. They are
        // separate options, so both have to be set.
        f.options.filterByHeirID = QStringLiteral("c3");
        f.options.filterHeir = QStringLiteral("Cid");
        const auto report = f.report();
        QCOMPARE(report->heirArrayList().size(), 1);
        QCOMPARE(report->heirArrayList().first().name, QStringLiteral("Cid"));
        QVERIFY(texts(report->titlePageElements()).contains("Cid"));
        // The title page and one page for Cid; Ann's items take no page.
        QCOMPARE(report->totalPages(), 2);
    }

    // Without an heir to print, the title page says so rather than nothing.
    void noHeirSaysSoOnTheTitlePage_data()
    {
        QTest::addColumn<QString>("chosenID");
        QTest::addColumn<QString>("chosenName");
        QTest::addColumn<QString>("said");
        const QString none = "No contact is the heir of an item yet. An item's heir is chosen "
                             "in the item's editor.";
        // The rows differ in what was chosen: nothing, a contact whose one item is archived, and
        // an ID without a name. The last cannot be named in a sentence, so it falls back to the
        // general text.
        QTest::newRow("no heir at all") << QString() << QString() << none;
        QTest::newRow("the chosen heir's items are archived") << "c1"
                                                              << "Ann"
                                                              << "Ann is not the heir of any item.";
        QTest::newRow("a chosen contact without a name") << "c9" << QString() << none;
    }
    void noHeirSaysSoOnTheTitlePage()
    {
        QFETCH(QString, chosenID);
        QFETCH(QString, chosenName);
        QFETCH(QString, said);
        Fixture f;
        f.heir("c1", "Ann");
        f.itemOf("c1", "i1")->archived = true;
        f.store.item("i2", "Lamp");
        // Options are touched only for a non-empty value, so the first row tests them as they are
        // by default.
        if (!chosenID.isEmpty())
            f.options.filterByHeirID = chosenID;
        if (!chosenName.isEmpty())
            f.options.filterHeir = chosenName;
        const auto report = f.report();
        // Neither item gives an heir: i1 is archived and i2 has none. The report still has its
        // title page, so the count is 1 and not 0.
        QVERIFY(report->heirArrayList().isEmpty());
        QCOMPARE(report->totalPages(), 1);
        QVERIFY(texts(report->titlePageElements()).contains(said));
        const QStringList pages = pdfPages(*report);
        QCOMPARE(pages.size(), 1);
        QVERIFY(holds(pages[0], said));
        QVERIFY(holds(pages[0], "Page 1 of 1"));
    }

    void heirsAndItemsStartEachHeirOnAPage()
    {
        Fixture f;
        auto ann = f.heir("c1", "Ann");
        ann->address = QStringLiteral("Main St 1\nSpringfield");
        ann->phone = QStringLiteral("555-1");
        f.heir("c2", "Bob");
        f.itemOf("c1", "i1", 100);
        f.itemOf("c2", "i2", 7);
        // Ann's second item is added after Bob's, so the report has to gather items by heir and
        // cannot rely on their being next to each other in the store.
        f.itemOf("c1", "i3", 50);
        const auto report = f.report();
        QCOMPARE(report->totalPages(), 3);
        const QStringList first = texts(report->elementsOfPage(2));
        QVERIFY(first.contains("Ann"));
        // The line break in the address becomes a comma and a space, so the address fits on one
        // labelled line.
        QVERIFY(first.contains("Address: Main St 1, Springfield"));
        QVERIFY(first.contains("Phone:   555-1"));
        QVERIFY(first.contains("Email:   "));
        QVERIFY(first.contains("Item list:"));
        // Ann's items i1 and i3 are numbered 1 and 2, counting her own items and not their places
        // in the store.
        QVERIFY(first.contains("1") && first.contains("2") && first.contains("Item i3"));
        QVERIFY(!first.contains("Bob"));
        QVERIFY(first.contains("Heir signature:") && first.contains("Total:"));
        // 100 + 50 from Ann's items; Bob's 7 must not be added.
        QVERIFY(first.contains(ListReportEngine::currencyText(150)));
        const QStringList second = texts(report->elementsOfPage(3));
        QCOMPARE(second.first(), QStringLiteral("Bob"));
        // Items are numbered from 1 for each heir.
        QVERIFY(second.contains("1") && !second.contains("2"));
        // The heir's name sits 15 below the page's top on the page's own box.
        const double H = report->pageHeight();
        // Bob is on page 3, and two full pages lie above it, hence 2 * H.
        QCOMPARE(report->elementsOfPage(3).first().at.y(), 2 * H + 25 + 15);
    }

    void heirsLayoutFlattensTheAddressOnly()
    {
        Fixture f;
        // Without the item list the heirs follow one another on a page, so Ann and Bob both fit on
        // page 2 and the report ends there.
        f.options.addInventoryItemList = false;
        auto ann = f.heir("c1", "Ann");
        ann->address = QStringLiteral("Main St 1\nSpringfield");
        ann->phone = QStringLiteral("555-1\n555-2");
        f.heir("c2", "Bob");
        f.itemOf("c1", "i1");
        f.itemOf("c2", "i2");
        const auto report = f.report();
        QCOMPARE(report->totalPages(), 2);
        const QList<ReportElement> page = report->elementsOfPage(2);
        const QStringList shown = texts(page);
        QVERIFY(shown.contains("Main St 1, Springfield"));
        // Each phone line is an element of its own here, unlike the address, which is joined into
        // one.
        QVERIFY(shown.contains("555-1") && shown.contains("555-2"));
        QVERIFY(shown.contains("Bob"));
        QVERIFY(!shown.contains("Item list:"));
        QCOMPARE(rules(page), 2);
    }

    void valuesFollowTheValueType_data()
    {
        QTest::addColumn<int>("valueType");
        QTest::addColumn<bool>("unitPrice");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<double>("value");
        // Price 10, quantity 3, replacement cost unset, logged value 25.
        QTest::newRow("purchase") << 0 << false << false << 10.0;
        // With unitPrice set, the price is taken as that of one piece: 10 x 3 = 30. Without it,
        // the 10 above stands for the whole item.
        QTest::newRow("purchase per unit") << 0 << true << false << 30.0;
        QTest::newRow("replacement unset is 0") << 1 << true << false << 0.0;
        // The logged 25 is used as it is, even with unitPrice set; multiplying it would give 75.
        QTest::newRow("logged unmultiplied") << 2 << true << true << 25.0;
        // Type 2 falls back to the purchase price when the snapshot has no entry for the item, so
        // this is 10 x 3 = 30 and not 0.
        QTest::newRow("no entry: quantity x price") << 2 << true << false << 30.0;
    }
    void valuesFollowTheValueType()
    {
        QFETCH(int, valueType);
        QFETCH(bool, unitPrice);
        QFETCH(bool, logged);
        QFETCH(double, value);
        Fixture f;
        f.store.model().unitPrice = unitPrice;
        auto item = f.itemOf("c1", "i1", 10);
        item->quantity = 3;
        f.store.item("other");
        // A snapshot exists in every row. Where logged is false its entry belongs to the item
        // "other", so what is tested is a missing entry and not a missing snapshot.
        f.store.snapshot(2024, 2, {{logged ? "i1" : "other", 25}});
        const ItemValues snapshot(f.store.model());
        QCOMPARE(EstateReport::valueOf(*item, valueType, snapshot), value);
    }

    void locationTextNamesTheRoomFirst()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "l1", "Home");
        f.store.add(&QNP_Model::rooms, "r1", "Attic");
        auto item = f.store.item("i1");
        item->roomID = QStringLiteral("r1");
        QCOMPARE(EstateReport::locationText(*item), QStringLiteral("Attic"));
        item->locationID = QStringLiteral("l1");
        QCOMPARE(EstateReport::locationText(*item), QStringLiteral("Attic - Home"));
        // No room has this ID, so the room is left out together with the separator, and "Home"
        // stands alone.
        item->roomID = QStringLiteral("gone");
        QCOMPARE(EstateReport::locationText(*item), QStringLiteral("Home"));
    }

    void a4PagesAreTrimmed()
    {
        Fixture f;
        const auto report = f.report(ReportPageSetup::layoutForPaperName(QStringLiteral("A4")));
        // The expected height is written to six decimals, too few for QCOMPARE's close match of
        // doubles, so the difference is compared with a tolerance.
        QVERIFY(qAbs(report->pageHeight() - 771.889862) < 1e-6);
    }

    void longTextsAreCutWithAnEllipsis()
    {
        Fixture f;
        f.heir("c1", QString(300, QLatin1Char('N')));
        f.itemOf("c1", "i1");
        const auto report = f.report();
        const ReportElement name = report->elementsOfPage(2).first();
        // The text of the element itself is shortened, so the ellipsis can be seen without
        // rendering the page.
        QVERIFY(name.text.endsWith(QChar(0x2026)));
        QVERIFY(name.text.size() < 300);
    }

    // An heir's 100th item and later ones were numbered "1…": the number column widens to the
    // heir's largest number, and the names move right of it, the amounts staying where they are.
    void itemNumbersPrintWhole_data()
    {
        QTest::addColumn<int>("items");
        QTest::newRow("99") << 99;
        QTest::newRow("150") << 150;
        QTest::newRow("9,999") << 9999;
    }
    void itemNumbersPrintWhole()
    {
        QFETCH(int, items);
        Fixture f;
        f.heir("c1", "Ann");
        for (int i = 1; i <= items; ++i)
            f.itemOf("c1", QString::number(i));
        const auto report = f.report();
        // The width is measured in the font of the Item style, so the check below tells whether
        // the digits really fit the column.
        const QFontMetricsF metrics = ReportFonts::metrics(ReportStyles::font(ReportStyle::Item));
        const double amountsX = report->textWidth() + 51;
        // Runs on across the pages. It proves that no number is skipped or repeated where a page
        // ends, and at the end it must equal the number of items.
        int number = 0;
        for (int page = 2; page <= report->totalPages(); ++page) {
            const QList<ReportElement> elements = report->elementsOfPage(page);
            for (qsizetype k = 0; k < elements.size(); ++k) {
                const ReportElement& element = elements.at(k);
                // A number is known by its style and its left edge at 30. Moving that column
                // without changing this test would leave number at 0 and fail the last comparison.
                if (element.style != ReportStyle::Item || element.at.x() != 30)
                    continue;
                QCOMPARE(element.text, QString::number(++number));
                QVERIFY(metrics.horizontalAdvance(element.text) <= element.width);
                // The item's name follows, clear of the number and of the amount.
                const ReportElement& name = elements.at(k + 1);
                QCOMPARE(name.text, QStringLiteral("Item %1").arg(number));
                QVERIFY(name.at.x() > element.at.x() + element.width);
                QVERIFY(name.at.x() + name.width < amountsX);
                // Number, name and amount are read as three elements in a row from k. Drawing
                // anything between them would break these offsets.
                QCOMPARE(elements.at(k + 2).at.x(), amountsX);
            }
        }
        QCOMPARE(number, items);
        // The 9,999 row is checked on its elements alone; the smaller ones are rendered too, and
        // the last page must hold "99 Item 99" or "150 Item 150".
        if (items < 1000) {
            const QStringList pages = pdfPages(*report);
            QVERIFY(holds(pages.last(), QStringLiteral("%1 Item %1").arg(items)));
        }
    }

    // Heirs with many items and pictures filled more pages than the old estimate (and heirs
    // in the contact layout fewer): every page is drawn with its footer and the right total.
    void pageCountsAreThoseDrawn_data()
    {
        QTest::addColumn<bool>("itemList");
        QTest::addColumn<int>("heirs");
        QTest::addColumn<int>("items");
        // Forty heirs with one item each in the layout without an item list; they must fill more
        // than one page after the title.
        QTest::newRow("items with pictures") << true << 2 << 14;
        QTest::newRow("many items") << true << 1 << 70;
        QTest::newRow("contacts") << false << 40 << 1;
    }
    void pageCountsAreThoseDrawn()
    {
        QFETCH(bool, itemList);
        QFETCH(int, heirs);
        QFETCH(int, items);
        Fixture f;
        f.options.addInventoryItemList = itemList;
        f.options.showItemPhoto = true;
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::red);
        // The file is really written, so the pictures have an image to draw, unlike in the test of
        // missing files below.
        photo.save(StoreFixture::filePath("p.png"));
        for (int h = 0; h < heirs; ++h) {
            const QString id = QStringLiteral("c%1").arg(h);
            f.heir(id, QStringLiteral("Heir %1").arg(h));
            for (int i = 0; i < items; ++i) {
                const QString itemID = QStringLiteral("%1-%2").arg(id).arg(i);
                f.itemOf(id, itemID);
                // Every other item gets the picture: 7 of 14 for each heir in the first row. Rows
                // of both heights are thus mixed where a page ends.
                if (i % 2 == 0)
                    f.store.document("d" + itemID, itemID, "p.png");
            }
        }
        const auto report = f.report();
        const int total = report->totalPages();
        QVERIFY(total > 2);
        const QStringList pages = pdfPages(*report);
        QCOMPARE(pages.size(), total);
        // page is the index into the PDF's list, so the same page is page + 1 for the footer and
        // for elementsOfPage(). Index 0, the title page, is passed over.
        for (int page = 1; page < total; ++page) {
            QVERIFY2(holds(pages[page], QStringLiteral("Page %1 of %2").arg(page + 1).arg(total)),
                     qPrintable(QString::number(page)));
            QVERIFY(!report->elementsOfPage(page + 1).isEmpty());
            // Nothing of a page lies on the next one.
            const double bottom = (page + 1) * report->pageHeight();
            for (const ReportElement& element : report->elementsOfPage(page + 1))
                QVERIFY(element.at.y() < bottom && element.line.y1() < bottom);
        }
        // The last thing added must be on the last page: "Item c1-13" for 2 heirs with 14 items,
        // "Item c0-69" for 70 items, "Heir 39" for the contacts.
        const QString last = itemList ? QStringLiteral("Item c%1-%2").arg(heirs - 1).arg(items - 1)
                                      : QStringLiteral("Heir %1").arg(heirs - 1);
        QVERIFY(holds(pages.last(), last));
    }

    void picturesKeepTheirSpaceAndLieInsideTheFolder()
    {
        Fixture f;
        f.options.showItemPhoto = true;
        f.heir("c1", "Ann");
        f.itemOf("c1", "i1");
        f.itemOf("c1", "i2");
        f.itemOf("c1", "i3");
        // Three cases: a document whose file does not exist, one with an absolute path outside the
        // folder, and item i3 with no document at all.
        f.store.document("d1", "i1", "missing.png");
        f.store.document("d2", "i2", "/etc/hostname");
        const auto report = f.report();
        QList<ReportElement> pictures;
        for (const ReportElement& element : report->elementsOfPage(2))
            if (element.kind == ReportElement::Picture)
                pictures.append(element);
        // Items i1 and i2 keep a picture element although neither image can be shown; i3 has no
        // document and gets none.
        QCOMPARE(pictures.size(), 2);
        // The absolute path is dropped from the element, so nothing is left there to load.
        QVERIFY(pictures[1].path.isEmpty());
        // The missing file still takes the full height of 100, so the layout does not depend on
        // whether the file can be read.
        QCOMPARE(pictures[0].height, 100.0);
        QCOMPARE(pictures[0].width, report->pageWidth() - 60);
        QCOMPARE(pdfPages(*report).size(), 2);
    }
};

// The class needs its moc output included below. The slots run in the order declared, and a slot
// ending in _data supplies the rows for the test of the same name.
QTEST_MAIN(TestEstateReport)

#include "tst_estatereport.moc"
