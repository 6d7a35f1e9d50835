/*
 * Checks how stored records turn into the cells of the item screen's tables and the dashboard:
 * names, marks, dates, amounts and pictures. A test fills an inventory of its own, calls a static
 * cell builder and compares the fields of the returned cell, so nothing has to be drawn. Functions
 * ending in _data supply named rows, and Qt Test runs the function of the same name once for each.
 * The default locale is shared by the whole process: initTestCase() sets US English, and the two
 * tests that switch it must set it back.
 */
#include "support/FakeClock.h"
#include "support/ItemInventory.h"

#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/cells/ListedItemCells.h"

#include <QBuffer>
#include <QTest>

#include <limits>

namespace {

using Cells = ItemScreenCells;

// The date tests expect this day as "MAR", "4" and "2021", or as "3/4/21" in the US short form.
// Ten days later is still in March, which gives the "14" of the loan test.
const QDateTime march4(QDate(2021, 3, 4), QTime(10, 30));

using Inventory = ItemInventory;

// Contacts hold their photo as Base64 text, so this encodes a real PNG in memory. The buffer
// writes straight into bytes and must be open before save() is called.
QString base64Png(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// Accepts a range of reds, not one exact shade. An invalid colour means that the cell leaves the
// choice to the place where it is drawn, and it does not count as red.
bool isRed(const QColor& color)
{
    return color.isValid() && color.red() > 200 && color.green() < 100 && color.blue() < 100;
}

// The limit for green is lower than the one for red, yet a dark green such as (0, 128, 0) still
// fails it.
bool isGreen(const QColor& color)
{
    return color.isValid() && color.green() > 150 && color.red() < 100 && color.blue() < 100;
}

} // namespace

class TestItemScreenCells : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Money and dates in one locale whatever the machine's.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void itemNameDescriptionAndMarks_data()
    {
        QTest::addColumn<bool>("archived");
        QTest::addColumn<bool>("flagged");
        // none, out (to a known contact), gone (the contact was deleted), returned
        QTest::addColumn<QString>("loan");
        QTest::addColumn<bool>("loanShown");
        QTest::addColumn<QString>("loanTip");
        QTest::newRow("plain") << false << false << "none" << false << "";
        QTest::newRow("archived") << true << false << "none" << false << "";
        QTest::newRow("flagged") << false << true << "none" << false << "";
        QTest::newRow("loaned") << false << false << "out" << true << "Item loaned to Ann Bell";
        // A loan whose borrower no longer exists still marks the item as loaned; only the tip,
        // which would need the contact's name, is empty.
        QTest::newRow("borrower gone") << false << true << "gone" << true << "";
        QTest::newRow("loan returned") << true << false << "returned" << false << "";
    }
    void itemNameDescriptionAndMarks()
    {
        QFETCH(bool, archived);
        QFETCH(bool, flagged);
        QFETCH(QString, loan);
        QFETCH(bool, loanShown);
        QFETCH(QString, loanTip);
        Inventory inventory;
        inventory.item->desc = "Green velvet, 1970s";
        inventory.item->archived = archived;
        inventory.item->flagged = flagged;
        inventory.store.add(&QNP_Model::contacts, "C1", "Ann Bell");
        if (loan != "none") {
            auto record = inventory.store.add(&QNP_Model::loans, "L1");
            record->itemID = "A";
            // Contact C1 exists in every row, so the empty tip of the "gone" row comes from an ID
            // that matches no contact, not from an empty contact list.
            record->loanedToID = loan == "gone" ? "C-deleted" : "C1";
            record->returned = loan == "returned";
        }

        const auto cell = Cells::itemCell(*inventory.item);
        QCOMPARE(cell.nameField.text, QString("Armchair"));
        // Red marks an archived item. Otherwise the colour must be invalid, not merely something
        // other than red, so that the name takes the label colour around it.
        QCOMPARE(isRed(cell.nameField.color), archived);
        if (!archived)
            QVERIFY(!cell.nameField.color.isValid()); // the label colour of its place
        QCOMPARE(cell.descField.text, QString("Green velvet, 1970s"));
        QCOMPARE(cell.descField.toolTip, QString("Green velvet, 1970s"));

        QCOMPARE(!cell.flagView.hidden, flagged);
        // A hidden mark must carry no image name either, so the visibility and the name are
        // compared separately.
        QCOMPARE(cell.flagView.name, flagged ? QString("ItemFlag2") : QString());
        QCOMPARE(!cell.loanTagView.hidden, loanShown);
        QCOMPARE(cell.loanTagView.name, loanShown ? QString("CornerOrangeTag") : QString());
        QCOMPARE(cell.loanTagView.toolTip, loanTip);
    }

    // A record without a name, such as one whose name the data file held as a number, is
    // shown as "(unnamed)" wherever a cell names it, never as an empty text; the record keeps
    // what it had.
    void recordsWithoutANameShowUnnamed_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("empty"); // the name is "" rather than none
        QTest::addColumn<QString>("shown");
        // Six views with two kinds of missing name give twelve rows, named for instance "tag
        // token, empty".
        for (const bool empty : {false, true}) {
            const char* how = empty ? "empty" : "none";
            const auto row = [&](const char* view, const QString& shown) {
                QTest::addRow("%s, %s", view, how) << QString(view) << empty << shown;
            };
            row("item row", "(unnamed)");
            row("item row of a tag or a room", "(unnamed)");
            row("dashboard loan", "(unnamed)");
            row("tag token", "(unnamed)");
            row("borrower in the loan mark", "Item loaned to (unnamed)");
            // The placeholder brings its own brackets and lands inside the pair that encloses any
            // location name, hence the doubled ones. The asterisk marks the policy as the item's
            // property insurance.
            row("location of a property policy", "*Acme: 7 ((unnamed))");
        }
    }
    void recordsWithoutANameShowUnnamed()
    {
        QFETCH(QString, view);
        QFETCH(bool, empty);
        QFETCH(QString, shown);
        Inventory inventory;
        // An empty optional stands for a record without a name, and an optional holding an empty
        // string for one whose name is blank. Both have to give the same text.
        const std::optional<QString> nameless = empty ? std::optional(QString()) : std::nullopt;
        // Every record starts with a real name, and each branch below blanks just one. The
        // placeholder can therefore come only from the record that the row is about.
        auto tag = inventory.store.add(&QNP_Model::tags, "T1", "Red");
        inventory.item->tags = makeIdList({"T1"});
        auto contact = inventory.store.add(&QNP_Model::contacts, "C1", "Ann");
        auto loan = inventory.store.add(&QNP_Model::loans, "L1", "Ann");
        loan->itemID = "A";
        loan->loanedToID = "C1";
        // The location shares the ID "L1" with the loan above. They are in different lists, and
        // the policy's itemID below is looked up among the locations.
        auto location = inventory.store.add(&QNP_Model::locationsArray, "L1", "Seaview");
        auto policy = inventory.store.add(&QNP_Model::insurance, "P1");
        policy->company = "Acme";
        policy->policyNo = "7";
        policy->itemID = "L1";
        inventory.item->propertyInsurance = "P1";

        QString text;
        if (view == "item row") {
            inventory.item->Name = nameless;
            text = Cells::itemCell(*inventory.item).nameField.text;
        } else if (view == "item row of a tag or a room") {
            inventory.item->Name = nameless;
            text = ListedItemCells::itemCell(*inventory.item).nameField.text;
        } else if (view == "dashboard loan") {
            inventory.item->Name = nameless;
            text = Cells::dashboardLoanCell(*loan).nameField.text;
        } else if (view == "tag token") {
            tag->name = nameless;
            const auto tokens = Cells::itemCell(*inventory.item).tokenField.objectValue;
            // The two kinds of item row must agree on the tokens, so the comparison of one list
            // with the expected text covers both.
            QCOMPARE(ListedItemCells::itemCell(*inventory.item).tokenField.objectValue, tokens);
            // value(0) gives an empty string for an empty list, where at(0) would assert, so
            // missing tokens end in an ordinary failed comparison.
            text = tokens.value(0);
        } else if (view == "borrower in the loan mark") {
            contact->name = nameless;
            text = Cells::itemCell(*inventory.item).loanTagView.toolTip;
        } else {
            location->name = nameless;
            text = Cells::insuranceCell(*policy, inventory.item.get()).nameField.text;
        }
        QCOMPARE(text, shown);
        // The placeholder belongs to the display and must not be written back. A name that is
        // absent counts as different from the text, so the check works for both kinds of row.
        for (const std::optional<QString>& name :
             {inventory.item->Name, tag->name, contact->name, location->name})
            QVERIFY(name != QStringLiteral("(unnamed)"));
    }

    void thumbnailComesFromThePictureDocument_data()
    {
        QTest::addColumn<QString>("primary"); // null: the item names no main document
        QTest::addColumn<QString>("shown");
        // A main document that the item names decides alone: if it is gone, has no thumbnail or
        // has an empty ID, no picture is shown, even though D1 and D3 have one. Only an item that
        // names none falls back to its first document with a thumbnail.
        QTest::newRow("main document") << "D3"
                                       << "three_t.jpg";
        QTest::newRow("main document is gone") << "D-gone"
                                               << "";
        QTest::newRow("main document without thumbnail") << "D2"
                                                         << "";
        QTest::newRow("empty main document ID") << ""
                                                << "";
        QTest::newRow("first with a thumbnail") << QString() << "one_t.jpg";
    }
    void thumbnailComesFromThePictureDocument()
    {
        QFETCH(QString, primary);
        QFETCH(QString, shown);
        Inventory inventory;
        // The order of adding matters for the fallback. D0 belongs to another item and D2 has no
        // thumbnail, so both must be passed over before D1 gives one_t.jpg, and D3 must not be
        // preferred to D1.
        inventory.store.document("D0", "B", "other.jpg", "other_t.jpg"); // another item's
        inventory.store.document("D2", "A", "two.pdf");                  // no thumbnail
        inventory.store.document("D1", "A", "one.jpg", "one_t.jpg");
        inventory.store.document("D3", "A", "three.jpg", "three_t.jpg");
        // isNull() keeps the two cases apart: "" is an ID that is present but empty, QString() is
        // none at all. isEmpty() would merge them and lose the row with the empty ID.
        if (!primary.isNull())
            inventory.item->PrimaryDocumentID = primary;

        const QString expected = shown.isEmpty() ? QString() : StoreFixture::filePath(shown);
        QCOMPARE(Cells::thumbnailPath(*inventory.item), expected);
        const auto cell = Cells::itemCell(*inventory.item);
        QCOMPARE(cell.url, expected.isEmpty() ? QUrl() : QUrl::fromLocalFile(expected));
        QVERIFY(!cell.thumbnailView.hasImage()); // the image comes from the preview loader
    }

    // The rows find their item's documents without a scan; each change of the documents list,
    // or of a document's thumbnail, shows at the next row drawn.
    void thumbnailFollowsTheDocumentsAsTheyChange()
    {
        Inventory inventory;
        auto& documents = *inventory.store.model().documents;
        inventory.store.document("D1", "A", "one.pdf");
        // The path is asked for after every step, so an answer remembered from an earlier step
        // would show up as a stale one at the next comparison.
        QCOMPARE(Cells::thumbnailPath(*inventory.item), QString());

        inventory.store.document("D2", "A", "two.jpg", "two_t.jpg");
        QCOMPARE(Cells::thumbnailPath(*inventory.item), StoreFixture::filePath("two_t.jpg"));
        // Here the list stays as it is and only a field of its first document changes. D1 now has
        // a thumbnail and comes before D2, so it takes over.
        documents.first()->thumbnail = StoreFixture::filePath("one_t.jpg");
        QCOMPARE(Cells::thumbnailPath(*inventory.item), StoreFixture::filePath("one_t.jpg"));
        documents.removeFirst();
        QCOMPARE(Cells::thumbnailPath(*inventory.item), StoreFixture::filePath("two_t.jpg"));
        // After the removal D2 is the only document. A copy takes its slot, so the list has the
        // same length but holds another object, and that copy then moves to item B. Item A is left
        // without a picture.
        documents[0] = std::make_shared<QNP_InventoryDocument>(*documents.first());
        documents.first()->itemID = QStringLiteral("B");
        QCOMPARE(Cells::thumbnailPath(*inventory.item), QString());
    }

    void tagsAreShownInTheItemsOrder()
    {
        Inventory inventory;
        inventory.store.add(&QNP_Model::tags, "T1", "Red");
        inventory.store.add(&QNP_Model::tags, "T2", "Blue");
        *inventory.item->tags = {"T2", "T-gone", "T1"};
        const auto cell = Cells::itemCell(*inventory.item);
        // The item lists T2, T-gone and T1, while the store holds T1 before T2. The item's order
        // wins, and the unknown ID is dropped from the texts and from categoryTags alike, so index
        // 1 is T1 in both.
        QCOMPARE(cell.tokenField.objectValue, QStringList({"Blue", "Red"}));
        QCOMPARE(cell.tokenField.categoryTags.size(), 2);
        QCOMPARE(*cell.tokenField.categoryTags.at(1)->ID, QString("T1"));

        // This removes the list itself instead of emptying it; an item without one must simply
        // show no tokens.
        inventory.item->tags.reset();
        QVERIFY(Cells::itemCell(*inventory.item).tokenField.objectValue.isEmpty());
    }

    void documentTypeInvoiceAndStar_data()
    {
        QTest::addColumn<std::optional<double>>("type");
        QTest::addColumn<QString>("selected"); // the selected item's role for it; null: none
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<bool>("green");
        QTest::addColumn<bool>("star");
        // A column takes only values of its exact type, so a plain 0 or 1 has to be wrapped as an
        // optional double.
        const auto type = [](double value) { return std::optional(value); };
        QTest::newRow("photo") << type(0) << ""
                               << "photo" << false << false;
        QTest::newRow("document") << type(1) << ""
                                  << "document" << false << false;
        QTest::newRow("receipt") << type(2) << ""
                                 << "receipt" << false << false;
        // Types 0, 1 and 2 have a text; other values show none. The type is stored as a double, so
        // the rows also try -1, 1e300 and NaN. Converting the last two straight to an int is
        // undefined in C++, so the range must be known before any conversion.
        QTest::newRow("unknown type") << type(7) << ""
                                      << "" << false << false;
        QTest::newRow("negative type") << type(-1) << ""
                                       << "" << false << false;
        QTest::newRow("huge type") << type(1e300) << ""
                                   << "" << false << false;
        QTest::newRow("not a number") << type(std::numeric_limits<double>::quiet_NaN()) << ""
                                      << "" << false << false;
        QTest::newRow("no type") << std::optional<double>() << ""
                                 << "" << false << false;
        // Being the selected item's invoice overrides the type: a document of type 0 reads
        // "invoice" in green instead of "photo". The star is independent of this, so a document
        // can show both.
        QTest::newRow("invoice whatever its type") << type(0) << "invoice"
                                                   << "invoice" << true << false;
        QTest::newRow("main document") << type(1) << "primary"
                                       << "document" << false << true;
        QTest::newRow("main document and invoice") << type(2) << "both"
                                                   << "invoice" << true << true;
        QTest::newRow("no item selected") << type(2) << QString() << "receipt" << false << false;
    }
    void documentTypeInvoiceAndStar()
    {
        QFETCH(std::optional<double>, type);
        QFETCH(QString, selected);
        QFETCH(QString, typeText);
        QFETCH(bool, green);
        QFETCH(bool, star);
        Inventory inventory;
        auto document = inventory.store.document("D1", "A", "scan.pdf", "scan_t.jpg");
        document->type = type;
        inventory.store.document("D2", "A");
        SB_InventoryItem& item = *inventory.item;
        // A role that the row does not give to D1 goes to D2, a document of the same item. A cell
        // that only looked whether the item has an invoice or a main document, without comparing
        // the IDs, would fail.
        item.InvoiceDocumentID = selected == "invoice" || selected == "both" ? "D1" : "D2";
        item.PrimaryDocumentID = selected == "primary" || selected == "both" ? "D1" : "D2";

        // The conditional has the item pointer's type even when it yields null, so this remains
        // the item form of docCell(). Without an item, neither role can apply and the type alone
        // gives the text.
        const auto cell = Cells::docCell(*document, selected.isNull() ? nullptr : &item);
        QCOMPARE(cell.typeField.text, typeText);
        QCOMPARE(isGreen(cell.typeField.color), green);
        if (!green)
            QVERIFY(!cell.typeField.color.isValid()); // the secondary colour of its place
        QCOMPARE(!cell.primaryDocStar.hidden, star);
    }

    // A location's table: the same types, the star on the location's main document, and never
    // "invoice", even for an ID that an item names as its invoice.
    void locationDocumentTypeAndStar_data()
    {
        QTest::addColumn<std::optional<double>>("type");
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("typeText");
        const auto type = [](double value) { return std::optional<double>(value); };
        QTest::newRow("photo") << type(0) << false << "photo";
        QTest::newRow("document") << type(1) << false << "document";
        QTest::newRow("receipt, main document") << type(2) << true << "receipt";
        QTest::newRow("unknown type") << type(5) << false << "";
    }
    void locationDocumentTypeAndStar()
    {
        QFETCH(std::optional<double>, type);
        QFETCH(bool, primary);
        QFETCH(QString, typeText);
        Inventory inventory;
        auto location = inventory.store.add(&QNP_Model::locationsArray, "LOC-1", "Flat");
        auto document = inventory.store.document("D1", "LOC-1", "scan.pdf", "scan_t.jpg");
        document->type = type;
        // Set in every row, so a location's cell that looked at the item's invoice would turn
        // green and read "invoice" here.
        inventory.item->InvoiceDocumentID = "D1";
        location->PrimaryDocumentID = primary ? "D1" : "D2";

        const auto cell = Cells::docCell(*document, location.get());
        QCOMPARE(cell.typeField.text, typeText);
        QVERIFY(!cell.typeField.color.isValid());
        QCOMPARE(!cell.primaryDocStar.hidden, primary);
        // A bare nullptr would not tell the location form from the item form, hence the typed
        // null. Without a location no document can be the main one, so the star is hidden.
        const auto noLocation =
            Cells::docCell(*document, static_cast<const QNPAssetLocation*>(nullptr));
        QVERIFY(noLocation.primaryDocStar.hidden);
    }

    void documentNameDescriptionDateAndIcon()
    {
        Inventory inventory;
        auto document = inventory.store.document("D1", "A", "scan.pdf", "scan_t.jpg");
        document->desc = "Receipt from the shop";
        document->dateAdded = march4;
        auto cell = Cells::docCell(*document, inventory.item.get());
        QCOMPARE(cell.nameField.text, QString("Document D1"));
        QCOMPARE(cell.descField.text, QString("Receipt from the shop"));
        QCOMPARE(cell.descField.toolTip, QString("Receipt from the shop"));
        // The short date of the US locale set in initTestCase(): month, day and a two-digit year.
        QCOMPARE(cell.dateField.text, QString("3/4/21"));
        QCOMPARE(cell.iconFile, StoreFixture::filePath("scan_t.jpg"));

        auto bare = inventory.store.document("D2", "A");
        // A document without a name shows an empty text here, not the "(unnamed)" that items,
        // tags, contacts and locations get.
        bare->name.reset();
        cell = Cells::docCell(*bare, inventory.item.get());
        QCOMPARE(cell.nameField.text, QString());
        QCOMPARE(cell.dateField.text, QString());
        QCOMPARE(cell.iconFile, QString());
    }

    void insuranceName_data()
    {
        QTest::addColumn<QString>("company"); // null: absent
        QTest::addColumn<QString>("policyNo");
        QTest::addColumn<QString>("owner"); // the policy's itemID
        QTest::addColumn<bool>("property"); // the selected item's property insurance
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("name");
        QTest::newRow("property of a location")
            << "Harbour"
            << "HM-22"
            << "L1" << true << true << "*Harbour: HM-22 (Seaview)";
        QTest::newRow("property, no such location") << "Harbour"
                                                    << "HM-22"
                                                    << "A" << true << true << "*Harbour: HM-22";
        // Both additions depend on the item: only its property insurance gets the asterisk and the
        // location's name. The policy still belongs to L1 here, yet the name stays plain, as it
        // does with no item selected.
        QTest::newRow("not the property insurance") << "Harbour"
                                                    << "HM-22"
                                                    << "L1" << false << true << "Harbour: HM-22";
        QTest::newRow("no item selected") << "Harbour"
                                          << "HM-22"
                                          << "L1" << true << false << "Harbour: HM-22";
        // The asterisk and the location are added only to the full form with company and policy
        // number. Without a number the company stands alone, and without a company nothing is
        // shown, although the row is marked as property insurance.
        QTest::newRow("company alone")
            << "Harbour" << QString() << "L1" << true << true << "Harbour";
        QTest::newRow("no company") << QString() << "HM-22"
                                    << "L1" << true << true << "";
        // Building the text with chained arg() calls would take the %1 inside the company name for
        // a place marker and put the policy number there. Both texts must come through as they
        // are.
        QTest::newRow("percent signs stay") << "50%1 Mutual"
                                            << "%2"
                                            << "L1" << false << true << "50%1 Mutual: %2";
    }
    void insuranceName()
    {
        QFETCH(QString, company);
        QFETCH(QString, policyNo);
        QFETCH(QString, owner);
        QFETCH(bool, property);
        QFETCH(bool, selected);
        QFETCH(QString, name);
        Inventory inventory;
        inventory.store.add(&QNP_Model::locationsArray, "L1", "Seaview");
        auto policy = inventory.store.add(&QNP_Model::insurance, "P1");
        // A null string leaves the field unset, so that the rows test an absent value, which is
        // not the same as an empty one.
        if (!company.isNull())
            policy->company = company;
        if (!policyNo.isNull())
            policy->policyNo = policyNo;
        policy->itemID = owner;
        policy->desc = "Contents cover";
        inventory.item->propertyInsurance = property ? "P1" : "P-other";

        const auto cell = Cells::insuranceCell(*policy, selected ? inventory.item.get() : nullptr);
        QCOMPARE(cell.nameField.text, name);
        QCOMPARE(cell.descField.text, QString("Contents cover"));
        QCOMPARE(cell.descField.toolTip, QString("Contents cover"));
    }

    void insuranceDatesAndCalendars_data()
    {
        QTest::addColumn<qint64>("endInSeconds"); // from now
        QTest::addColumn<QString>("fromCalendar");
        QTest::addColumn<QString>("toCalendar");
        constexpr qint64 day = 24 * 3600;
        QTest::newRow("running") << 30 * day << "QNCalendar4"
                                 << "QNCalendar3";
        QTest::newRow("expired") << -day << "QNCalendar3_OFF"
                                 << "QNCalendar3_OFF";
        // The cast is needed because the column holds qint64 and a plain 3600 is an int; the rows
        // built from day already have the right type.
        QTest::newRow("ends in an hour") << qint64(3600) << "QNCalendar4"
                                         << "QNCalendar3";
        QTest::newRow("ended an hour ago") << qint64(-3600) << "QNCalendar3_OFF"
                                           << "QNCalendar3_OFF";
    }
    void insuranceDatesAndCalendars()
    {
        QFETCH(qint64, endInSeconds);
        QFETCH(QString, fromCalendar);
        QFETCH(QString, toCalendar);
        Inventory inventory;
        // At noon, an hour either way stays on 1 June 2024. The "ends in an hour" and "ended an
        // hour ago" rows thus have the same end date and differ only in the time, so the calendars
        // must follow the exact moment and not the day.
        FakeClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        auto policy = inventory.store.add(&QNP_Model::insurance, "P1");
        policy->dateFrom = march4;
        policy->dateTo = Clock::now().addSecs(endInSeconds);
        policy->policyLimit = 25000;

        const auto cell = Cells::insuranceCell(*policy, nullptr);
        QCOMPARE(QStringList({cell.monthField.text, cell.dayField.text, cell.yearField.text}),
                 QStringList({"MAR", "4", "2021"}));
        // The end day differs from row to row, so it is taken from the policy: 30 days after 1
        // June is 1 July and gives "1", a day before is 31 May and gives "31".
        QCOMPARE(cell.dayFieldTO.text, QString::number(policy->dateTo->date().day()));
        QCOMPARE(cell.calendarView.name, fromCalendar);
        QCOMPARE(cell.calendarViewTO.name, toCalendar);
        // A policy limit is shown in whole units, unlike the amounts of claims and journal
        // entries, which keep their cents.
        QCOMPARE(cell.insuredAmount.text, QString("$25,000"));
    }

    void policyWithoutDatesShowsNoDates()
    {
        Inventory inventory;
        auto policy = inventory.store.add(&QNP_Model::insurance, "P1");
        // With every field unset, the texts must be empty; a missing limit in particular must not
        // appear as an amount of zero.
        const auto cell = Cells::insuranceCell(*policy, nullptr);
        QCOMPARE(cell.dayField.text, QString());
        QCOMPARE(cell.dayFieldTO.text, QString());
        QCOMPARE(cell.insuredAmount.text, QString());
        QCOMPARE(cell.descField.toolTip, QString());
    }

    void claimName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("policyNo");
        QTest::addColumn<QString>("name");
        QTest::newRow("title and policy") << "Water damage"
                                          << "HM-22"
                                          << "Water damage: HM-22";
        QTest::newRow("title alone") << "Water damage" << QString() << "Water damage";
        // The title leads the name. Without it the policy number is not shown alone, just as a
        // policy without a company has no name.
        QTest::newRow("no title") << QString() << "HM-22"
                                  << "";
    }
    void claimName()
    {
        QFETCH(QString, title);
        QFETCH(QString, policyNo);
        QFETCH(QString, name);
        Inventory inventory;
        auto claim = inventory.store.add(&QNP_Model::claims, "K1");
        if (!title.isNull())
            claim->title = title;
        if (!policyNo.isNull())
            claim->policyNo = policyNo;
        claim->date = march4;
        claim->claimAmount = 400;
        const auto cell = Cells::claimCell(*claim);
        QCOMPARE(cell.nameField.text, name);
        QCOMPARE(cell.monthField.text, QString("MAR"));
        QCOMPARE(cell.amountSubmitted.text, QString("$400.00"));
        // The paid amount was never set and shows as empty. A journal entry without an amount
        // behaves differently and shows "$0.00".
        QCOMPARE(cell.amountPaid.text, QString());
    }

    // A claim's amounts printed in whole units ("£1" for £0.99): both keep their cents, on the
    // item's and the location's claims tabs alike.
    void claimAmountsKeepTheirCents_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("claimed");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("claimedText");
        QTest::addColumn<QString>("paidText");
        QTest::newRow("gb pence") << "en_GB" << 0.99 << 0.5 << "£0.99"
                                  << "£0.50";
        QTest::newRow("gb grouped") << "en_GB" << 4025.99 << 4000.0 << "£4,025.99"
                                    << "£4,000.00";
        QTest::newRow("de") << "de_DE" << 4025.99 << 0.99 << "4.025,99\u00A0€"
                            << "0,99\u00A0€";
    }
    void claimAmountsKeepTheirCents()
    {
        QFETCH(QString, locale);
        QFETCH(double, claimed);
        QFETCH(double, paid);
        QFETCH(QString, claimedText);
        QFETCH(QString, paidText);
        // The amounts are formatted while the cell is built, so the locale has to be in place
        // before claimCell() is called.
        QLocale::setDefault(QLocale(locale));
        Inventory inventory;
        auto claim = inventory.store.add(&QNP_Model::claims, "K1");
        claim->claimAmount = claimed;
        claim->paidAmount = paid;
        const auto cell = Cells::claimCell(*claim);
        // Set back before the comparisons, because a failing QCOMPARE returns from the function at
        // once and would leave the row's locale to the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(cell.amountSubmitted.text, claimedText);
        QCOMPARE(cell.amountPaid.text, paidText);
    }

    // Amounts paid keep their cents, in the locale's own money form.
    void journalAmountKeepsItsCents_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<std::optional<double>>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("de cents") << "de_DE" << std::optional(12.5) << "12,50\u00A0€";
        QTest::newRow("de grouped") << "de_DE" << std::optional(1227.06) << "1.227,06\u00A0€";
        QTest::newRow("de refund") << "de_DE" << std::optional(-20.0) << "-20,00\u00A0€";
        QTest::newRow("us cents") << "en_US" << std::optional(12.5) << "$12.50";
        // The same refund of 20 takes the form of its locale: brackets in US English, a leading
        // minus sign in German.
        QTest::newRow("us refund") << "en_US" << std::optional(-20.0) << "($20.00)";
        QTest::newRow("no amount") << "en_US" << std::optional<double>() << "$0.00";
    }
    void journalAmountKeepsItsCents()
    {
        QFETCH(QString, locale);
        QFETCH(std::optional<double>, amount);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        Inventory inventory;
        auto entry = inventory.store.add(&QNP_Model::journal, "J1");
        entry->amount = amount;
        const QString shown = Cells::journalCell(*entry).amountField.text;
        // As in the claims test, the text is taken first and the locale restored before the
        // comparison can leave the function.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(shown, text);
    }

    void eventIconsFollowItsState_data()
    {
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<bool>("notifies");
        QTest::addColumn<bool>("acked");
        QTest::addColumn<QStringList>("icons");   // repeat, alarm, acknowledge, calendar
        QTest::addColumn<QList<qreal>>("alphas"); // repeat, alarm
        // A feature that is off is shown faded at 0.2 with its _OFF image, not hidden; one that is
        // on is drawn at 1.0.
        QTest::newRow("plain") << false << false << false
                               << QStringList{"Cycle_OFF", "Alarm_OFF", "Check_OFF", "QNCalendar3"}
                               << QList<qreal>{0.2, 0.2};
        // Acknowledging changes two images at once, the check mark and the calendar. The alarm
        // stays off, which shows that the repeat and alarm marks do not depend on each other.
        QTest::newRow("acknowledged repeating")
            << true << false << true
            << QStringList{"Cycle_ON", "Alarm_OFF", "Check_ON", "QNCalendar3_OFF"}
            << QList<qreal>{1.0, 0.2};
        QTest::newRow("with a reminder")
            << false << true << false
            << QStringList{"Cycle_OFF", "Alarm_ON", "Check_OFF", "QNCalendar3"}
            << QList<qreal>{0.2, 1.0};
    }
    void eventIconsFollowItsState()
    {
        QFETCH(bool, repeats);
        QFETCH(bool, notifies);
        QFETCH(bool, acked);
        QFETCH(QStringList, icons);
        QFETCH(QList<qreal>, alphas);
        Inventory inventory;
        auto event = inventory.store.add(&QNP_Model::events, "E1", "Service");
        event->date = march4;
        event->repeats = repeats;
        event->createNotification = notifies;
        event->acked = acked;
        const auto cell = Cells::eventCell(*event);
        QCOMPARE(QStringList({cell.repeatView.name, cell.alarmView.name, cell.ackButton.name,
                              cell.calendarView.name}),
                 icons);
        QCOMPARE(QList<qreal>({cell.repeatView.alpha, cell.alarmView.alpha}), alphas);
        // The button is there for every dated event, acknowledged or not; its image alone tells
        // the state.
        QVERIFY(!cell.ackButton.hidden);
        QCOMPARE(cell.dayField.text, QString("4"));
    }

    void undatedEventShowsNoDateNorMarks()
    {
        Inventory inventory;
        auto event = inventory.store.add(&QNP_Model::events, "E1", "Service");
        // Both flags are set, so the marks missing below are due to the missing date alone. The
        // name and the description do not depend on it.
        event->repeats = true;
        event->acked = true;
        event->desc = "Every spring";
        const auto cell = Cells::eventCell(*event);
        QCOMPARE(cell.nameField.text, QString("Service"));
        QCOMPARE(cell.descField.toolTip, QString("Every spring"));
        QCOMPARE(cell.dayField.text, QString());
        QVERIFY(!cell.repeatView.hasImage());
        QVERIFY(!cell.alarmView.hasImage());
        QVERIFY(cell.ackButton.hidden);
    }

    void loanDatesFollowItsState_data()
    {
        QTest::addColumn<bool>("returned");
        QTest::addColumn<bool>("returnDate");
        QTest::addColumn<bool>("returnDateSet");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<bool>("returnShown");
        QTest::newRow("out") << false << false << false << "QNCalendar3" << false;
        QTest::newRow("returned") << true << true << true << "QNCalendar3_OFF" << true;
        // A return date without its flag, and in the next row a flag without a date, leave the
        // return part hidden. The row that shows it has both and is returned as well. The calendar
        // image goes by the returned state.
        QTest::newRow("return date not set") << false << true << false << "QNCalendar3" << false;
        QTest::newRow("set without a date") << false << false << true << "QNCalendar3" << false;
    }
    void loanDatesFollowItsState()
    {
        QFETCH(bool, returned);
        QFETCH(bool, returnDate);
        QFETCH(bool, returnDateSet);
        QFETCH(QString, calendar);
        QFETCH(bool, returnShown);
        Inventory inventory;
        auto loan = inventory.store.add(&QNP_Model::loans, "L1", "Weekend tour");
        loan->note = "Bring it back clean";
        loan->loanDate = march4;
        loan->returned = returned;
        loan->returnDateSet = returnDateSet;
        if (returnDate)
            loan->returnDate = march4.addDays(10);
        const auto cell = Cells::loanCell(*loan);
        QCOMPARE(cell.nameField.text, QString("Weekend tour"));
        QCOMPARE(cell.descField.toolTip, QString("Bring it back clean"));
        QCOMPARE(cell.dayField.text, QString("4"));
        QCOMPARE(cell.calendarImageView.name, calendar);
        for (const CellText* field : {&cell.rmonthField, &cell.rdayField, &cell.ryearField})
            QCOMPARE(field->hidden, !returnShown);
        QCOMPARE(cell.rcalendarImageView.hidden, !returnShown);
        // A hidden return date must be empty too: in the row "return date not set" the loan does
        // hold a date, and its day must not reach the text.
        QCOMPARE(cell.rdayField.text, returnShown ? QString("14") : QString());
    }

    void borrowersPhoto_data()
    {
        QTest::addColumn<QString>("borrower"); // the loan's loanedToID; null: none
        QTest::addColumn<QString>("photo");    // the contact's photo text; null: none
        QTest::addColumn<bool>("shown");
        QTest::newRow("photo") << "C1" << base64Png({24, 32}) << true;
        // The contact has a photo in this row and the next, so the missing picture is due to the
        // loan, which names no borrower or one that does not exist.
        QTest::newRow("no borrower") << QString() << base64Png({24, 32}) << false;
        QTest::newRow("contact gone") << "C-gone" << base64Png({24, 32}) << false;
        QTest::newRow("no photo") << "C1" << QString() << false;
        QTest::newRow("empty photo") << "C1"
                                     << "" << false;
        QTest::newRow("not Base64") << "C1"
                                    << "not*base64!" << false;
        // The decoding has to be strict. A lenient decoder skips characters outside the alphabet
        // and would still show this picture, since only a line break was put into valid text.
        QTest::newRow("Base64 broken by a line break")
            << "C1" << base64Png({24, 32}).insert(8, '\n') << false;
        // The text decodes without an error, but the bytes are no image; this failure comes one
        // step later than the one of the rows above and must end the same way.
        QTest::newRow("Base64 of no picture")
            << "C1" << QString::fromLatin1(QByteArray("just some text").toBase64()) << false;
    }
    void borrowersPhoto()
    {
        QFETCH(QString, borrower);
        QFETCH(QString, photo);
        QFETCH(bool, shown);
        Inventory inventory;
        auto contact = inventory.store.add(&QNP_Model::contacts, "C1", "Ann Bell");
        if (!photo.isNull())
            contact->photo = photo;
        auto loan = inventory.store.add(&QNP_Model::loans, "L1");
        if (!borrower.isNull())
            loan->loanedToID = borrower;

        const CellAvatar avatar = Cells::loanCell(*loan).photoField;
        QCOMPARE(avatar.picture.isNull(), !shown);
        if (shown)
            QCOMPARE(avatar.picture.size(), QSize(24, 32));
        // The placeholder and the border are checked in every row, so the cell carries them
        // whether or not a photo was found.
        QCOMPARE(avatar.placeholder, QString("UnknownContact"));
        QCOMPARE(avatar.borderWidth, 2.0);
        QCOMPARE(avatar.borderColor.red(), 255);
        QCOMPARE(avatar.borderColor.green(), 149);
        QCOMPARE(avatar.borderColor.blue(), 0);
        // QColor keeps the alpha as an integer, so one half does not come back exactly: 128 of 255
        // is about 0.502. The tolerance of 0.01 covers that.
        QVERIFY(qAbs(avatar.borderColor.alphaF() - 0.5f) < 0.01f);
    }

    // The dashboard lists every loan: the item's name and picture beside the borrower's name.
    void dashboardLoanShowsTheItem_data()
    {
        QTest::addColumn<QString>("itemID");  // the loan's item
        QTest::addColumn<QString>("primary"); // null: the item names no main document
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("picture"); // empty: none
        QTest::newRow("main document") << "A"
                                       << "D3"
                                       << "Armchair"
                                       << "Green velvet"
                                       << "three_t.jpg";
        // The picture follows the same rule as the item's own row: D2 comes first but has no
        // thumbnail, so D1 supplies it. A main document that is named but gives no picture is not
        // replaced by another.
        QTest::newRow("first document with a thumbnail") << "A" << QString() << "Armchair"
                                                         << "Green velvet"
                                                         << "one_t.jpg";
        QTest::newRow("main document is gone") << "A"
                                               << "D-gone"
                                               << "Armchair"
                                               << "Green velvet"
                                               << "";
        QTest::newRow("main document without thumbnail") << "A"
                                                         << "D2"
                                                         << "Armchair"
                                                         << "Green velvet"
                                                         << "";
        // When the item no longer exists, its name, tip and picture are empty, but the loan keeps
        // its row with the borrower's name and the loan date.
        QTest::newRow("item is gone") << "GONE" << QString() << ""
                                      << ""
                                      << "";
    }
    void dashboardLoanShowsTheItem()
    {
        QFETCH(QString, itemID);
        QFETCH(QString, primary);
        QFETCH(QString, name);
        QFETCH(QString, tip);
        QFETCH(QString, picture);
        Inventory inventory;
        inventory.item->desc = "Green velvet";
        inventory.store.document("D2", "A", "two.pdf");
        inventory.store.document("D1", "A", "one.jpg", "one_t.jpg");
        inventory.store.document("D3", "A", "three.jpg", "three_t.jpg");
        if (!primary.isNull())
            inventory.item->PrimaryDocumentID = primary;
        // The loan gets no loanedToID, so the "Ann Bell" expected in descField is the loan's own
        // name and needs no contact. The note set below must not take its place.
        auto loan = inventory.store.add(&QNP_Model::loans, "L1", "Ann Bell");
        loan->itemID = itemID;
        loan->note = "Bring it back clean";
        loan->loanDate = march4;

        const LoanCellView cell = Cells::dashboardLoanCell(*loan);
        QCOMPARE(cell.nameField.text, name);
        QCOMPARE(cell.nameField.toolTip, tip);
        QCOMPARE(cell.descField.text, QString("Ann Bell"));
        QCOMPARE(cell.dayField.text, QString("4"));
        QCOMPARE(cell.itemImagePath,
                 picture.isEmpty() ? QString() : StoreFixture::filePath(picture));
        // The dashboard keeps the picture's place even when there is no picture, as in the rows
        // without a path.
        QVERIFY(!cell.itemImageView.hidden);
        // The item screen's loans are all of its own item: no picture there.
        QVERIFY(Cells::loanCell(*loan).itemImageView.hidden);
    }
};

QTEST_MAIN(TestItemScreenCells)
#include "tst_itemscreencells.moc"
