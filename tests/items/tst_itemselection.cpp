/*
 * Checks how the detail form, the tabs, the buttons and the document area follow the selection in
 * the item list. The tests fill a shared fixture inventory, build the screen on it, select rows
 * and compare fields, enabled states and the records the screen reports as selected. Selection
 * works in two levels: an item decides which records the tabs list, and a record in a tab decides
 * which of that tab's commands are available. Changes to the store are made before the screen is
 * built, because the tests do not ask for a reload afterwards, apart from the one about reloading.
 */
#include "ItemScreenTesting.h"
#include "app/UrlCatcher.h"

#include "media/editors/DocumentDetailArea.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "support/ui/EnglishPlurals.h"
#include "ui/common/AGClickableImageView.h"
#include "ui/common/NamedColors.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace ItemScreenTesting;

namespace {

// Reads the text from the widget itself and not from the record, so a form that was not refreshed
// is noticed.
QString fieldText(const Screen& screen, const char* field)
{
    return control<QLineEdit>(screen, field)->text();
}

// Adding needs only a selected item, while editing and deleting also need a record selected in the
// tab. The two groups are therefore kept apart.
const char* const recordTabAddButtons[] = {"addButtonJ", "addButtonI", "addButtonC", "addButtonE",
                                           "addButtonL"};
const char* const recordTabEditAndDeleteButtons[] = {
    "editButtonJ",   "deleteButtonJ", "editButtonI",   "deleteButtonI", "editButtonC",
    "deleteButtonC", "editButtonE",   "deleteButtonE", "editButtonL",   "deleteButtonL"};

// The file format follows from the extension in the name, since none is passed to save. A failed
// write aborts the run, because a document without its file would change which buttons are
// enabled.
QString writePicture(const QString& name)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = StoreFixture::filePath(name);
    if (!picture.save(path))
        qFatal("could not write %s", qPrintable(path));
    return path;
}

} // namespace

class TestItemSelection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Dates and amounts are compared as US texts, such as "Mar 5, 2024" and "$1,234.50".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The warranty texts need both forms, "1 month" and "24 months", so nothing is tested
        // unless the plurals are installed.
        QVERIFY(EnglishPlurals::install());
    }

    // The item column holds the ID of the item the form should show. It is empty both for no
    // selection and for two rows, since the form describes an item only when exactly one is
    // selected.
    void theButtonsFollowHowManyItemsAreSelected_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("deleteItem");
        QTest::addColumn<bool>("editItem");
        QTest::addColumn<bool>("addRecords");
        QTest::addColumn<QString>("item");
        QTest::newRow("none") << QList<int>{} << false << false << false << "";
        QTest::newRow("one") << QList<int>{1} << true << true << true << "B";
        QTest::newRow("two") << QList<int>{0, 2} << true << false << false << "";
    }
    void theButtonsFollowHowManyItemsAreSelected()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, deleteItem);
        QFETCH(bool, editItem);
        QFETCH(bool, addRecords);
        QFETCH(QString, item);
        Inventory inventory;
        // Every item owns a journal entry and a loan, so an empty tab can only come from the
        // selection and not from an item without records.
        for (const QString owner : {"A", "B", "C"}) {
            inventory.store.add(&QNP_Model::journal, "J" + owner, "Paid")->itemID = owner;
            inventory.store.add(&QNP_Model::loans, "L" + owner, "Lent")->itemID = owner;
        }
        Screen screen;
        // Leaves a selected journal entry and then another item behind, so that each case starts
        // from a state that has to be cleared and not from a fresh screen.
        selectRows(table(screen, "journalTable"), {0});
        selectRows(itemTable(screen), {2}); // Cat, before the case's selection

        selectRows(itemTable(screen), rows);
        // Deleting works on one or more items, editing on exactly one. With rows 0 and 2 selected,
        // delete stays enabled while edit does not.
        QCOMPARE(enabled(screen, "deleteButtonA"), deleteItem);
        QCOMPARE(enabled(screen, "editButtonA"), editItem);
        for (const char* add : recordTabAddButtons)
            QVERIFY2(enabled(screen, add) == addRecords, add);
        for (const char* button : recordTabEditAndDeleteButtons)
            QVERIFY2(!enabled(screen, button), button);
        QCOMPARE(screen.hasSelectedRecordA(), !item.isEmpty());
        QCOMPARE(idOf(screen.selectedInventoryItem()), item);
        QCOMPARE(fieldText(screen, "nameCtl"), item.isEmpty() ? QString() : QString("Bee"));
        // With Bee selected the journal lists its one entry, but does not select it. That is why
        // the edit and delete buttons above are disabled even in the case with one item.
        QCOMPARE(screen.tabRowCount(Screen::Tab::Journal), item.isEmpty() ? 0 : 1);
        QCOMPARE(screen.hasSelectedRecord(Screen::Tab::Journal), false);
        for (const QAction* command : screen.loanMenuCommands())
            QVERIFY(!command->isEnabled());
    }

    void theFormShowsEveryFieldTheItemHas()
    {
        Inventory inventory;
        QNP_Model& model = inventory.store.model();
        // Fields A and D get a name, B an empty one and C none at all. Further down, both B and C
        // have to be hidden.
        model.customA = "Insured value";
        model.customB = "";
        model.customD = "Colour";
        inventory.store.add(&QNP_Model::rooms, "R", "Attic");
        inventory.store.add(&QNP_Model::collections, "K", "Clocks");
        inventory.store.add(&QNP_Model::locationsArray, "L", "Cottage");
        inventory.store.add(&QNP_Model::contacts, "H", "Robin");
        // The list is sorted by name while the store keeps its own order: Bee is at index 2 in the
        // store but in row 1 of the list, and Apple is at index 1 but in row 0.
        const auto bee = model.assetscat->at(2);
        bee->desc = "Brass\nwith key";
        // The form cuts the fraction off, so 3.7 is shown as "3"; rounding would give "4".
        bee->quantity = 3.7;
        bee->serialNumber = "SN-1";
        bee->yearBuilt = 1987;
        bee->condition = "very good";
        // This one number appears in two forms. The price field shows it with cents, "$1,234.50".
        // The current value, which falls back to the price because no snapshot exists, is rounded
        // to whole dollars, "$1,235".
        bee->purchasePrice = 1234.5;
        bee->replacementCost = 99.5;
        bee->purchaseTS = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
        bee->make = "Acme";
        bee->model = "M2";
        bee->purchasedFrom = "Market";
        bee->warrantyIssuer = "Acme Care";
        bee->warrantyTerm = 24;
        bee->warrantyContract = "C-9";
        bee->propertyAddress = "1 Lane";
        bee->zillowID = "Z1";
        bee->zillowURL = "example.com/b";
        bee->notes = "Wind weekly";
        bee->managerInfo = "Pat";
        bee->floorArea = "12 m2";
        bee->lotArea = "40 m2";
        bee->trackValues = true;
        bee->customA = 12.5;
        bee->customB = 7;
        bee->customC = "brass";
        bee->customD = "gold";
        // The item stores only IDs. The form has to look up each one in its own list and show the
        // name, such as "Attic" for R and "Robin" for H.
        bee->roomID = "R";
        bee->collectionID = "K";
        bee->locationID = "L";
        bee->heirID = "H";
        Screen screen;
        selectRows(itemTable(screen), {1});

        const QList<QPair<const char*, QString>> fields = {
            {"nameCtl", "Bee"},
            {"quantityCtl", "3"},
            {"serialCtl", "SN-1"},
            {"yearmadeCtl", "1987"},
            {"conditionCtl", "very good"},
            {"purchaseDateCtl", "Mar 5, 2024"},
            {"makeCtl", "Acme"},
            {"modelCtl", "M2"},
            {"purchasedFromCtl", "Market"},
            {"purchasepriceCtl", "$1,234.50"},
            {"replacementCostCtl", "$99.50"},
            {"currentValueGenTab", "$1,235"},
            {"warrantyIssuerCtl", "Acme Care"},
            {"warrantyTermCtl", "24 months"},
            {"warrantyContractCtl", "C-9"},
            {"propertyAddressCtl", "1 Lane"},
            {"zillowIDCtl", "Z1"},
            {"zillowURLCtl", "example.com/b"},
            {"propertyManager", "Pat"},
            {"floorArea", "12 m2"},
            {"lotArea", "40 m2"},
            {"roomCtl", "Attic"},
            {"collectionCtl", "Clocks"},
            {"locationCtl", "Cottage"},
            {"heirLabel", "Robin"},
            {"customAValue", "12.5"},
            {"customBValue", "7"},
            {"customCValue", "brass"},
            {"customDValue", "gold"},
        };
        // The message names the field and what it really showed, since one loop covers them all
        // and the line number alone would not tell which one failed.
        for (const auto& [field, text] : fields)
            QVERIFY2(fieldText(screen, field) == text,
                     qPrintable(field + (": " + fieldText(screen, field))));
        const auto* description = control<QPlainTextEdit>(screen, "descriptionCtl");
        QCOMPARE(description->toPlainText(), QString("Brass\nwith key"));
        QCOMPARE(description->toolTip(), QString("Brass\nwith key"));
        QCOMPARE(control<QPlainTextEdit>(screen, "noteCtl")->toolTip(), QString("Wind weekly"));
        QVERIFY(control<QCheckBox>(screen, "trackValue")->isChecked());
        // The screen is never shown in this test, so isVisible would be false for every widget.
        // isHidden tells whether the button itself was hidden.
        QVERIFY(!control(screen, "openInSafariBtn")->isHidden());
        // The custom fields the inventory names, under their names; a field without a name
        // is not shown. The names stay while several items are selected.
        const auto customFields = [&screen] {
            // Gives one entry for each of the four fields: the label's text, or "-" where the
            // value box is hidden.
            QStringList shown;
            for (const char* field : {"A", "B", "C", "D"}) {
                const QString label = QStringLiteral("custom%1Label").arg(field);
                const QString value = QStringLiteral("custom%1Value").arg(field);
                const QWidget* box = control(screen, qPrintable(value));
                shown << (box->isHidden() ? QStringLiteral("-")
                                          : control<QLabel>(screen, qPrintable(label))->text());
            }
            return shown;
        };
        // Field C has the value "brass" and B the value 7, yet both are hidden: the name in the
        // inventory decides, not the value in the item.
        const QStringList named = {"Insured value:", "-", "-", "Colour:"};
        QCOMPARE(customFields(), named);

        // With two rows selected every text has to go, so that no value of one item seems to hold
        // for both.
        selectRows(itemTable(screen), {0, 1});
        for (const auto& [field, text] : fields)
            QVERIFY2(fieldText(screen, field).isEmpty(), field);
        QVERIFY(description->toolTip().isEmpty());
        QVERIFY(!control<QCheckBox>(screen, "trackValue")->isChecked());
        QVERIFY(control(screen, "openInSafariBtn")->isHidden());
        QCOMPARE(customFields(), named);
        itemTable(screen)->clearSelection();
        QCOMPARE(customFields(), named);
    }

    void numbersAndValuesShowOnlyWhatTheItemHas_data()
    {
        // The kind chooses how the item is prepared in the test below, the field is the one to
        // read, and the text is what it has to show.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("warranty 0") << "warranty0"
                                    << "warrantyTermCtl"
                                    << "";
        // Half a month counts as no full month and leaves the field empty, just as 0 does, instead
        // of showing "0 months".
        QTest::newRow("warranty under a month") << "warrantyHalf"
                                                << "warrantyTermCtl"
                                                << "";
        QTest::newRow("warranty of one month") << "warranty1"
                                               << "warrantyTermCtl"
                                               << "1 month";
        QTest::newRow("warranty of a year and a half") << "warranty18"
                                                       << "warrantyTermCtl"
                                                       << "18 months";
        // Years are written without a thousands separator, unlike amounts. Only a year of five
        // digits or a grouping locale brings this out, and here 12000 must not become "12,000".
        QTest::newRow("large year, no grouping") << "year"
                                                 << "yearmadeCtl"
                                                 << "12000";
        QTest::newRow("value of the newest snapshot") << "snapshot"
                                                      << "currentValueGenTab"
                                                      << "$300";
        // A snapshot entry without a value counts as no entry at all, so the price of 1234.56 is
        // shown, rounded to "$1,235". The same holds for an item the snapshot does not list.
        QTest::newRow("snapshot entry without a value") << "noValue"
                                                        << "currentValueGenTab"
                                                        << "$1,235";
        QTest::newRow("not in the snapshot") << "notLogged"
                                             << "currentValueGenTab"
                                             << "$1,235";
        QTest::newRow("no price, no entry") << "nothing"
                                            << "currentValueGenTab"
                                            << "";
        QTest::newRow("no price, no entry: price") << "nothing"
                                                   << "purchasepriceCtl"
                                                   << "";
        // An ID that matches no room gives an empty field, not the bare ID.
        QTest::newRow("room that is gone") << "goneRoom"
                                           << "roomCtl"
                                           << "";
        // IDs are compared exactly: "room" does not find the room stored as "ROOM".
        QTest::newRow("room ID differs in case") << "roomCase"
                                                 << "roomCtl"
                                                 << "";
    }
    void numbersAndValuesShowOnlyWhatTheItemHas()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Inventory inventory;
        // Apple is at index 1 in the store and in row 0 of the list, which is the row selected at
        // the end.
        const auto apple = inventory.store.model().assetscat->at(1);
        apple->purchasePrice = 1234.56;
        inventory.store.add(&QNP_Model::rooms, "ROOM", "Attic");
        if (kind == "warranty0")
            apple->warrantyTerm = 0;
        else if (kind == "warrantyHalf")
            apple->warrantyTerm = 0.5;
        else if (kind == "warranty1")
            apple->warrantyTerm = 1;
        else if (kind == "warranty18")
            apple->warrantyTerm = 18;
        else if (kind == "year")
            apple->yearBuilt = 12000;
        else if (kind == "snapshot") {
            // The June snapshot is added first and the May one after it, so picking the last in
            // the list would show "$280". The date has to decide, which gives "$300".
            inventory.store.snapshot(2024, 6, {{"A", 300}});
            inventory.store.snapshot(2024, 5, {{"A", 280}}); // older, listed after
        } else if (kind == "noValue")
            inventory.store.snapshot(2024, 6, {{"A", 0}})->assetLogs->first()->value.reset();
        else if (kind == "notLogged")
            inventory.store.snapshot(2024, 6, {{"B", 40}});
        else if (kind == "nothing")
            apple->purchasePrice.reset();
        else if (kind == "goneRoom")
            apple->roomID = "GONE";
        else if (kind == "roomCase")
            apple->roomID = "room";
        Screen screen;
        selectRows(itemTable(screen), {0});
        QCOMPARE(fieldText(screen, qPrintable(field)), text);
    }

    void anArchivedItemIsShownInRedUntilAnotherIsSelected()
    {
        Inventory inventory;
        inventory.store.model().assetscat->at(1)->archived = true; // Apple
        // Has to be set before the screen is built: without it the archived item would not be
        // listed and row 0 would hold another one.
        UserDefaults::setValue("showArchived", true);
        Screen screen;
        auto* name = control<QLineEdit>(screen, "nameCtl");
        auto* caption = control<QLabel>(screen, "nameLabel");
        selectRows(itemTable(screen), {1});
        // The usual colours are taken from Bee while it is selected, so the test does not depend
        // on the desktop's theme.
        const QColor standard = name->palette().color(QPalette::Text);
        const QColor standardCaption = caption->palette().color(QPalette::WindowText);
        const QColor red = NamedColors::named(QStringLiteral("AlertText"), screen.palette());
        // If the theme's text colour were the same as the alert colour, the checks below would
        // pass without any change of colour.
        QVERIFY(standard != red);
        selectRows(itemTable(screen), {0});
        QCOMPARE(name->palette().color(QPalette::Text), red);
        QCOMPARE(caption->palette().color(QPalette::WindowText), red);
        // Going back to Bee shows that the red is taken off again and does not stay on the shared
        // widgets.
        selectRows(itemTable(screen), {1});
        QCOMPARE(name->palette().color(QPalette::Text), standard);
        QCOMPARE(caption->palette().color(QPalette::WindowText), standardCaption);
    }

    // A name longer than its field shows how it begins, where an item and its copy agree.
    void aLongNameShowsItsBeginning()
    {
        Inventory inventory;
        // Eight times 16 characters and "(copy)" make 134 characters. A copy differs from its item
        // only at the very end, so showing the end of the text would hide what the two have in
        // common.
        const QString name = QString("Bookcase of oak ").repeated(8) + "(copy)";
        inventory.store.model().assetscat->at(1)->Name = name; // Apple, listed after Bee
        // The field gets its real width only once the window is laid out and shown, and the width
        // check below needs it.
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {1});
        auto* field = control<QLineEdit>(screen, "nameCtl");
        QCOMPARE(field->text(), name);
        // Makes sure the name really is too long for the field; a name that fits would be seen
        // whole in any case.
        QVERIFY(field->fontMetrics().horizontalAdvance(name) > field->width());
        // A line edit scrolls to keep its cursor in view, and setting a text puts the cursor at
        // the end. Position 0 is what brings the beginning into sight.
        QCOMPARE(field->cursorPosition(), 0);
    }

    // The tabs' current records belong to the item they were selected for; once another item
    // is selected no command may act on them.
    void theTabsForgetTheirRecordsWhenTheItemChanges()
    {
        Inventory inventory;
        // The file has to exist, or the open button would be disabled from the start and its
        // change below would show nothing.
        StoreFixture::writeFile("D1.pdf", "%PDF-1.4");
        inventory.store.document("D1", "C", "D1.pdf");
        inventory.store.add(&QNP_Model::journal, "J1", "Paid")->itemID = "C";
        Screen screen;
        selectRows(itemTable(screen), {2});
        // The first document is selected along with its item, without a click in the document
        // table. A journal entry has to be selected by hand, as the next step does.
        QCOMPARE(screen.selectedDocumentRecord()->ID, std::optional<QString>("D1"));
        QVERIFY(enabled(screen, "openButton"));
        selectRows(table(screen, "journalTable"), {0});
        QCOMPARE(*screen.selectedRecord<QNP_Journal>(Screen::Tab::Journal)->ID, QString("J1"));

        // Bee owns neither documents nor journal entries, so anything still reported as selected
        // would belong to Cat.
        selectRows(itemTable(screen), {1});
        QCOMPARE(screen.selectedDocumentRecord(), nullptr);
        QVERIFY(!screen.hasSelectedRecord(Screen::Tab::Journal));
        QCOMPARE(screen.selectedRecord<QNP_Journal>(Screen::Tab::Journal), nullptr);
        for (const char* command :
             {"openButton", "revealButton", "docopenExternalButton", "docRevealInFinderButton",
              "docImageDeleteButton", "deleteButtonD", "editButtonD", "editButtonJ"})
            QVERIFY2(!enabled(screen, command), command);
        // Calls the handler directly, as a shortcut or menu might, past the disabled button. The
        // handler has to notice by itself that no document is selected and open nothing.
        UrlCatcher urls({"file"});
        screen.openButtonClick();
        QVERIFY(urls.urls.isEmpty());
    }

    void aReloadKeepsTheSameItemsDocumentSelected()
    {
        Inventory inventory;
        // The names fix the order of the rows: D1 is in row 0 and D2 in row 1.
        inventory.store.document("D1", "C")->name = "A first";
        inventory.store.document("D2", "C")->name = "B second";
        Screen screen;
        selectRows(itemTable(screen), {2});
        // Selects the second row on purpose. The first is the default, so a reload that merely
        // selected it again would otherwise go unnoticed.
        selectRows(table(screen, "documentListTable"), {1});
        // The checks follow at once, without waiting, so the reload has to be complete when this
        // call returns.
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(selectedRows(table(screen, "documentListTable")), QList<int>({1}));
        QCOMPARE(*screen.selectedDocumentRecord()->ID, QString("D2"));
    }

    // A keystroke changes only the rows: an item that stays selected keeps its tabs as they
    // were, one that the search hides gives way to the first row, and no row clears the form.
    void theSearchLeavesAnItemThatStaysSelectedAlone()
    {
        Inventory inventory;
        inventory.store.add(&QNP_Model::journal, "J1", "Paid")->itemID = "B";
        Screen screen;
        selectRows(itemTable(screen), {1});
        selectRows(table(screen, "journalTable"), {0});
        auto* search = control<QLineEdit>(screen, "itemListSearchCtl");

        // "b" is found in Bee but not in Apple or Cat, so the selected item stays in the list,
        // though now in row 0 instead of row 1. Its journal selection has to survive that move.
        search->setText("b");
        QCOMPARE(idOf(screen.selectedInventoryItem()), QString("B"));
        QCOMPARE(*screen.selectedRecord<QNP_Journal>(Screen::Tab::Journal)->ID, QString("J1"));
        QVERIFY(enabled(screen, "deleteButtonJ"));

        // "a" is found in Apple and Cat but not in Bee, so the selection moves to the first row,
        // Apple. It has no journal entries, which leaves the tab empty.
        search->setText("a");
        QCOMPARE(idOf(screen.selectedInventoryItem()), QString("A"));
        QVERIFY(!screen.hasSelectedRecord(Screen::Tab::Journal));
        QCOMPARE(screen.tabRowCount(Screen::Tab::Journal), 0);

        // No row is left to select, so the form has no item and the edit button must be disabled.
        search->setText("nothing like it");
        QCOMPARE(screen.selectedInventoryItem(), nullptr);
        QVERIFY(!enabled(screen, "editButtonA"));
    }

    // A cleared search lists the selected item far down again: the list shows it selected, as
    // the form does, instead of the first rows with no selection in sight.
    void aClearedSearchKeepsTheSelectedItemInSight()
    {
        Inventory inventory;
        // The numbers are padded to two digits so that they sort as 01 to 30. All of these names
        // come before "Guitar", which pushes the two guitars to the end of the full list.
        for (int i = 1; i <= 30; ++i)
            inventory.store.item(QString("F%1").arg(i),
                                 QString("Amplifier %1").arg(i, 2, 10, QChar('0')));
        inventory.store.item("G1", "Guitar, acoustic");
        inventory.store.item("G2", "Guitar, electric");
        // Mouse clicks and scroll positions need a window with real sizes, so the screen is shown
        // here.
        ShownScreen window;
        Screen& screen = window.screen;
        auto* search = control<QLineEdit>(screen, "itemListSearchCtl");
        QTableView* items = itemTable(screen);
        QTest::keyClicks(search, "Guitar");
        QCOMPARE(items->model()->rowCount(), 2);
        const QRect electric = items->visualRect(items->model()->index(1, 0));
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, electric.center());
        QCOMPARE(fieldText(screen, "nameCtl"), QString("Guitar, electric"));

        // Selecting all and deleting empties the field in a single change, so the list goes from
        // two rows to the full one without searches in between.
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(search, Qt::Key_Backspace);
        // The 30 amplifiers, the two guitars and the three items of the fixture make 35.
        QCOMPARE(items->model()->rowCount(), 35);
        const QList<int> rows = selectedRows(items);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(idOf(screen.selectedInventoryItem()), QString("G2"));
        QCOMPARE(fieldText(screen, "nameCtl"), QString("Guitar, electric"));
        // The whole rectangle of the row has to lie inside the viewport; a row cut off at the edge
        // does not count as in sight.
        const QRect shown = items->visualRect(items->model()->index(rows.first(), 0));
        QVERIFY(items->viewport()->rect().contains(shown));
    }

    void aRebuiltTabListForgetsItsSelection()
    {
        Inventory inventory;
        inventory.store.add(&QNP_Model::journal, "J1", "Paid")->itemID = "A";
        inventory.store.add(&QNP_Model::loans, "L1", "Lent")->itemID = "A";
        Screen screen;
        // No item is selected by hand: the screen starts with Apple in row 0, so the records of A
        // are the ones listed.
        selectRows(table(screen, "journalTable"), {0});
        selectRows(table(screen, "loanTable"), {0});
        QVERIFY(enabled(screen, "deleteButtonJ"));
        QCOMPARE(*screen.selectedRecord<QNP_Loan>(Screen::Tab::Loans)->ID, QString("L1"));
        for (const QAction* command : screen.loanMenuCommands())
            QVERIFY(command->isEnabled());

        // Both controls rebuild their lists, but each record still matches and is listed again.
        // The selection is dropped all the same, and the commands have to be disabled with it.
        control<QLineEdit>(screen, "journalTableSearch")->setText("paid");
        control<QCheckBox>(screen, "loanHideReturned")->click();
        QCOMPARE(screen.tabRowCount(Screen::Tab::Journal), 1);
        QVERIFY(!screen.hasSelectedRecord(Screen::Tab::Journal));
        QVERIFY(!enabled(screen, "deleteButtonJ"));
        QVERIFY(!enabled(screen, "editButtonJ"));
        QVERIFY(!screen.hasSelectedRecord(Screen::Tab::Loans));
        for (const QAction* command : screen.loanMenuCommands())
            QVERIFY(!command->isEnabled());
    }

    void theDocumentAreaShowsTheSelectedDocument_data()
    {
        // The columns separate what depends on the file from what depends on the record: file
        // buttons, preview and image editing need a suitable file, while the main document box
        // needs only the item's reference.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("fileButtons");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("imageEdit");
        QTest::addColumn<bool>("mainDocument");
        QTest::newRow("main photo") << "photo" << QList<int>{0} << true << true << true << true;
        QTest::newRow("pdf") << "pdf" << QList<int>{0} << true << false << false << false;
        QTest::newRow("no file") << "noFile" << QList<int>{0} << false << false << false << true;
        // The box keeps what it showed for the first document, selected with the item.
        QTest::newRow("two rows") << "photo" << QList<int>{0, 1} << false << false << false << true;
    }
    void theDocumentAreaShowsTheSelectedDocument()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, rows);
        QFETCH(bool, fileButtons);
        QFETCH(bool, preview);
        QFETCH(bool, imageEdit);
        QFETCH(bool, mainDocument);
        Inventory inventory;
        const auto apple = inventory.store.model().assetscat->at(1);
        writePicture("P.png");
        StoreFixture::writeFile("M.pdf", "%PDF-1.4");
        // Any other kind gives an empty file name, which is the case of a document without a file.
        const QString first = kind == "photo" ? "P.png" : kind == "pdf" ? "M.pdf" : "";
        inventory.store.document("D1", "A", first)->name = "A first";
        inventory.store.document("D2", "A", "M.pdf")->name = "B second";
        // In the PDF case the second document is the main one, so the box has to be unchecked for
        // D1. In the other cases D1 is the main one.
        apple->PrimaryDocumentID = kind == "pdf" ? "D2" : "D1";
        Screen screen;
        selectRows(table(screen, "documentListTable"), rows);
        // The preview is made on a worker.
        QTRY_VERIFY(!screen.findChild<DocumentDetailArea*>()->isLoadingPreview());

        // Even with both rows selected, the first document remains the one the screen reports. The
        // buttons that work on a file are disabled then, while edit and delete stay enabled.
        QCOMPARE(*screen.selectedDocumentRecord()->ID, QString("D1"));
        for (const char* button :
             {"openButton", "revealButton", "docReplaceFromCameraButton",
              "docReplaceFromFileButton", "docRevealInFinderButton", "docopenExternalButton",
              "docImageDeleteButton", "docImageEditButton"})
            QVERIFY2(enabled(screen, button) == fileButtons, button);
        QVERIFY(enabled(screen, "deleteButtonD"));
        QVERIFY(enabled(screen, "editButtonD"));
        QCOMPARE(!control<AGClickableImageView>(screen, "documentPreview")->image().isNull(),
                 preview);
        // The label takes the place of the picture: it is hidden exactly when a preview is shown.
        QCOMPARE(control(screen, "quickLookLabel")->isHidden(), preview);
        QCOMPARE(!control(screen, "docImageEditButton")->isHidden(), imageEdit);
        QCOMPARE(!control(screen, "docImageEditLabel")->isHidden(), imageEdit);
        auto* box = control<QCheckBox>(screen, "mainDocumentCeckbox");
        QCOMPARE(box->isChecked(), mainDocument);
        QVERIFY(box->isEnabled());

        // Without a document the area has to be emptied completely, and the box is disabled as
        // well as unchecked, since there is nothing it could mark.
        table(screen, "documentListTable")->clearSelection();
        QCOMPARE(screen.selectedDocumentRecord(), nullptr);
        QVERIFY(control<AGClickableImageView>(screen, "documentPreview")->image().isNull());
        QVERIFY(!box->isChecked());
        QVERIFY(!box->isEnabled());
        for (const char* button : {"openButton", "deleteButtonD", "editButtonD"})
            QVERIFY2(!enabled(screen, button), button);
    }
};

QTEST_MAIN(TestItemSelection)
#include "tst_itemselection.moc"
