/*
 * Drives the inventory item editor through its Save path with Qt Test and checks what comes out:
 * the item in memory, the data file on disk, the error label and the notifications posted. A test
 * builds an inventory, opens an editor on an item (or on none, for a new one), sets controls found
 * by object name, calls save() and compares. Tests that need key presses, mouse clicks, visibility
 * or closing go through EditorPopover, the others through FilledEditor. The inventory, the
 * completion sets and the saved data are all reached through QNData::shared(), so a test prepares
 * records and completion sets before it opens an editor. Failing writes are staged with a
 * WriteSeam, set up after the saves that must succeed.
 */
#include "EditorFixture.h"

#include "support/FakeClock.h"
#include "support/WriteSeam.h"

#include "dashboard/views/SnapshotRows.h"
#include "store/mapping/ReadContext.h"
#include "store/records/BACKSYNC_InventoryItem.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Rooms.h"
#include "ui/common/CustomizableTabView.h"
#include "ui/common/TagTokenField.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QFile>
#include <QJsonObject>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>

namespace {

// A fixed local time handed to FakeClock, so that time stamps can be compared for equality instead
// of within a margin.
const QDateTime kNow(QDate(2024, 5, 6), QTime(9, 15), Qt::LocalTime);

// Gives the raw bytes of the saved inventory, so two calls can show whether a save changed
// anything on disk. A file that cannot be opened gives an empty array, on which a positive
// contains() check fails.
QByteArray dataFile(const EditorInventory& inventory)
{
    QFile file(inventory.home.dataFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Three items in manual order 0, 1, 2, already saved.
struct ThreeItems : EditorInventory {
    // The orders are set before the save, so memory and disk agree when a test starts. saveData()
    // reports success with a null result. Because this constructor writes the file, a WriteSeam
    // that makes writes fail has to be created after it.
    ThreeItems()
    {
        for (int index = 0; index < 3; ++index)
            store.item(QStringLiteral("I%1").arg(index), QStringLiteral("Item %1").arg(index))
                ->sortOrder = index;
        QVERIFY(QNData::shared()->saveData(false).isNull());
    }
    // Lists the orders in storage order, not sorted. {1, 2, 3, 0} therefore means that the item
    // stored last comes first in the manual order.
    QList<qint32> sortOrders() const
    {
        QList<qint32> orders;
        for (const auto& item : items())
            orders.append(item->sortOrder);
        return orders;
    }
};

// Replaces the text with setText(), which needs no focus and no shown window but does not emit
// QLineEdit's textEdited signal; typeKeys() sends real key events instead. A name that finds no
// line edit marks the test as failed and returns from this helper, not from the test that called
// it.
void type(const EditAssetCategoryViewController& editor, const char* name, const QString& text)
{
    QLineEdit* line = field(editor, name);
    QVERIFY2(line, name);
    line->setText(text);
}

// Typed as a person types, over what the field shows.
void typeKeys(const EditAssetCategoryViewController& editor, const char* name, const QString& text)
{
    QLineEdit* line = field(editor, name);
    QVERIFY2(line, name);
    line->setFocus();
    // With everything selected the first key replaces the old text. An empty text sends no keys
    // and would leave the field as it was, so callers pass at least one character.
    line->selectAll();
    QTest::keyClicks(line, text);
}

// What the companion device's update of a changed item does to the record.
void updateFromPhone(SB_InventoryItem& item)
{
    // The name, serial number and price get values that no editor test types, so a later check can
    // tell the phone's values from the user's. The description is handed back as the item has it,
    // which lets the caller check that it stays the same.
    BACKSYNC_InventoryItem received;
    received.ID = item.ID;
    received.Name = QStringLiteral("Drill Pro");
    received.desc = item.desc;
    received.serialNumber = QStringLiteral("SN-PHONE");
    received.purchasePrice = 99;
    item.updateFromIOS(received);
}

// Every field the editor shows, set; the records it names are in the inventory.
void fillEveryField(EditorInventory& inventory, SB_InventoryItem& item)
{
    StoreFixture& store = inventory.store;
    store.add(&QNP_Model::locationsArray, "L1", "Home");
    store.add(&QNP_Model::rooms, "R1", "Kitchen");
    store.add(&QNP_Model::collections, "C1", "Silver");
    store.add(&QNP_Model::contacts, "P1", "Ann");
    store.add(&QNP_Model::documentsArray, "D1", "Manual");
    // The policy hangs on location L1, which is also the location the item gets below. A policy
    // tied to some other record would not be the entry its pop-up shows.
    store.add(&QNP_Model::insurance, "POL1")->itemID = QStringLiteral("L1");
    inventory.tag("T1", "Tools");
    item.desc = QStringLiteral("Gold");
    item.serialNumber = QStringLiteral("SN-1");
    item.notes = QStringLiteral("Notes");
    item.quantity = 2;
    item.weight = 1.5;
    item.condition = QStringLiteral("Good");
    item.model = QStringLiteral("Solitaire");
    item.make = QStringLiteral("Tiffany");
    item.propertyAddress = QStringLiteral("1 Main St");
    item.zillowID = QStringLiteral("Z1");
    item.zillowURL = QStringLiteral("https://example.org/z1");
    item.warrantyIssuer = QStringLiteral("Maker");
    item.warrantyContract = QStringLiteral("W-1");
    item.purchasedFrom = QStringLiteral("Auction");
    item.warrantyTerm = 24;
    item.managerInfo = QStringLiteral("Ann");
    item.floorArea = QStringLiteral("80 m2");
    item.lotArea = QStringLiteral("300 m2");
    // customA and customB are numbers, customC to customG are text. Each has a value of its own,
    // so a save that mixed two of them up would show as changed keys.
    item.customA = 1.5;
    item.customB = 2;
    item.customC = QStringLiteral("C");
    item.customD = QStringLiteral("D");
    item.customE = QStringLiteral("E");
    item.customF = QStringLiteral("F");
    item.customG = QStringLiteral("G");
    item.yearBuilt = 1990;
    item.archived = true;
    item.flagged = true;
    item.trackValues = true;
    item.isDepreciable = true;
    // The rate is a share of the value, not a percentage: 0.05 stands for 5 %.
    item.depreciationRate = 0.05;
    item.locationID = QStringLiteral("L1");
    item.propertyInsurance = QStringLiteral("POL1");
    item.roomID = QStringLiteral("R1");
    item.heirID = QStringLiteral("P1");
    item.collectionID = QStringLiteral("C1");
    item.tags = makeIdList({"T1"});
    item.documentList = makeIdList({"D1"});
    item.purchasePrice = 10;
    item.replacementCost = 12;
    // The purchase and creation times differ in both day and hour, so writing one into the other
    // would change the stored item.
    item.purchaseTS = QDateTime(QDate(2020, 2, 3), QTime(10, 0));
    item.createTS = QDateTime(QDate(2020, 2, 4), QTime(11, 0));
}

// Uses the item's own JSON form, so a comparison covers every key the item writes without a list
// of members to keep up to date here. The context is new on each call, so no state passes from one
// snapshot to the next.
QJsonObject asStored(const SB_InventoryItem& item)
{
    WriteContext context;
    return item.toJson(context);
}

// The keys whose stored values differ, absent ones included.
QStringList changedKeys(const QJsonObject& before, const QJsonObject& after)
{
    // Starts from the keys of the first object and adds those found in the second alone, so that a
    // key that appears or disappears is compared too. For {a: 1, b: 2} against {a: 1, c: 3} the
    // result is b and c.
    QStringList keys = before.keys();
    for (const QString& key : after.keys())
        if (!keys.contains(key))
            keys.append(key);
    QStringList changed;
    // QJsonObject::value() gives an undefined value for a missing key, and that differs from a
    // stored null. A key that goes from absent to null therefore counts as changed.
    for (const QString& key : std::as_const(keys))
        if (before.value(key) != after.value(key))
            changed.append(key);
    // Keys that came from the second object were appended behind the others, so the list is sorted
    // to give callers one order to compare with.
    changed.sort();
    return changed;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name without that ending then runs once for each row. The class has no
// members: every test builds its inventory and editor as locals, so they are torn down in reverse
// order when the test returns.
class TestItemEditorSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Typed numbers are read by locale, as the German row of the rate test shows. Fixing the
    // default makes texts such as "1234.5" mean the same on a machine with other regional
    // settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void aBlankNameIsRefusedAndNothingChanges_data()
    {
        QTest::addColumn<bool>("newItem");
        QTest::addColumn<QString>("name");
        QTest::newRow("new, spaces") << true << "   ";
        QTest::newRow("new, empty") << true << "";
        QTest::newRow("existing, tabs and line breaks") << false << "\t\n ";
    }
    void aBlankNameIsRefusedAndNothingChanges()
    {
        QFETCH(bool, newItem);
        QFETCH(QString, name);
        ThreeItems inventory;
        // The whole file is kept, so a refused save that still wrote something different would be
        // noticed even if the items in memory looked right.
        const QByteArray before = dataFile(inventory);
        auto existing = inventory.items().first();
        // Listening starts once the inventory has been built and saved, so what is heard comes
        // from the editor's work alone.
        SaveNotifications notifications;
        // A null item opens the editor for a new one. The existing item is still checked in those
        // rows, to show that it is left alone.
        FilledEditor editor(newItem ? nullptr : existing);
        type(editor, "categoryNameCtl", name);

        save(editor);
        QLabel* error = control<QLabel>(editor, "errorLabel");
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), QString("ERROR: Inventory item's name cannot be empty!"));
        QCOMPARE(inventory.items().size(), 3);
        // A new item pushes the others down by one, so unchanged orders show that the refusal came
        // before any shifting.
        QCOMPARE(inventory.sortOrders(), QList<qint32>({0, 1, 2}));
        QCOMPARE(existing->Name, QString("Item 0"));
        QCOMPARE(dataFile(inventory), before);
        QVERIFY(notifications.heard.isEmpty());
        QVERIFY(!editor.editedItemInventoryItemID());

        // The message goes with the next attempt.
        type(editor, "categoryNameCtl", " Lamp ");
        save(editor);
        QVERIFY(error->isHidden());
        // Whitespace alone is refused, but a name with something in it is stored as typed, spaces
        // around it included.
        QCOMPARE(editor.assetRecord()->Name, QString(" Lamp "));
    }

    void aNewItemGoesFirstWithANewUpperCaseID()
    {
        ThreeItems inventory;
        // The clock is replaced before the editor exists, so the update time checked below can be
        // exactly kNow.
        FakeClock clock(kNow);
        SaveNotifications notifications;
        FilledEditor editor;
        QVERIFY(editor.isNewItemRecord());
        type(editor, "categoryNameCtl", "Lamp");
        control<QPlainTextEdit>(editor, "categoryDescCtl")->setPlainText("Brass");

        save(editor);
        QCOMPARE(inventory.items().size(), 4);
        const auto item = inventory.items().last();
        QCOMPARE(editor.assetRecord(), item);
        QCOMPARE(item->Name, QString("Lamp"));
        QCOMPARE(item->desc, QString("Brass"));
        // The new item is stored at the end of the list but gets order 0, and the others move up
        // by one: 0, 1, 2 becomes 1, 2, 3 with 0 behind them.
        QCOMPARE(inventory.sortOrders(), QList<qint32>({1, 2, 3, 0}));
        QCOMPARE(item->zoomLevel, 1.0);
        // Expects groups of 8, 4, 4, 4 and 12 upper-case hexadecimal digits without braces,
        // whereas QUuid::toString() by default gives lower case with braces. value_or() turns a
        // missing ID into a failed match, and since a failed QVERIFY ends the test, the ID can be
        // dereferenced further down.
        QVERIFY(QRegularExpression("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")
                    .match(item->ID.value_or(QString()))
                    .hasMatch());
        QCOMPARE(editor.editedItemInventoryItemID(), item->ID);
        QCOMPARE(item->updateTS, kNow);
        // Saving does not turn the editor into one for an existing item: it goes on reporting a
        // new record afterwards.
        QVERIFY(editor.isNewItemRecord());
        QCOMPARE(notifications.heard, QStringList({"NewInventoryRecordSave " + *item->ID}));

        QString error;
        // Reads the file back through the model's own loader, so the checks below hold for what
        // was stored and not just for what is in memory.
        auto stored = QNP_Model::fromData(dataFile(inventory), &error);
        QVERIFY(stored);
        QCOMPARE(stored->assetscat->size(), 4);
        QCOMPARE(stored->assetscat->last()->Name, QString("Lamp"));
        // The first item's order went from 0 to 1, which shows that the shifted orders of the
        // other items were written along with the new item.
        QCOMPARE(stored->assetscat->first()->sortOrder, 1);
    }

    void theNotificationsOfASaveInOrder_data()
    {
        QTest::addColumn<bool>("newItem");
        QTest::addColumn<bool>("secondary");
        QTest::addColumn<QStringList>("expected");
        // The ID of a new item is not known until it has been saved, so NEW holds its place and
        // the test puts the real one in. Secondary editing makes a difference for a changed item
        // alone: its save then leaves out dataReFetched.
        QTest::newRow("new item") << true << false << QStringList{"NewInventoryRecordSave NEW"};
        QTest::newRow("new item, secondary")
            << true << true << QStringList{"NewInventoryRecordSave NEW"};
        QTest::newRow("changed item")
            << false << false << QStringList{"dataReFetched", "AssetCategorySave I0"};
        QTest::newRow("changed item, secondary")
            << false << true << QStringList{"AssetCategorySave I0"};
    }
    void theNotificationsOfASaveInOrder()
    {
        QFETCH(bool, newItem);
        QFETCH(bool, secondary);
        QFETCH(QStringList, expected);
        ThreeItems inventory;
        SaveNotifications notifications;
        FilledEditor editor(newItem ? nullptr : inventory.items().first());
        editor.setSecondaryEdit(secondary);
        type(editor, "categoryNameCtl", "Renamed");

        save(editor);
        const QString id = editor.assetRecord()->ID.value_or(QString());
        // Turns "NewInventoryRecordSave NEW" into the same text with the saved ID. The rows for a
        // changed item contain no " NEW" and stay as they are. The comparison that follows is of
        // whole lists, so the order and number of notifications count as well as their texts.
        expected.replaceInStrings(" NEW", " " + id);
        QCOMPARE(notifications.heard, expected);
        QCOMPARE(editor.editedItemInventoryItemID(), editor.assetRecord()->ID);
        QCOMPARE(editor.isNewItemRecord(), newItem);
    }

    void theFormIsWrittenIntoTheItem()
    {
        EditorInventory inventory;
        inventory.store.model().customA = QStringLiteral("Carats");
        auto item = inventory.store.item("I1", "Ring");
        item->purchasePrice = 10;
        item->yearBuilt = 1990;
        // Starts with no tag list at all. No tag is added in this test, so the save must leave the
        // pointer null instead of creating an empty list, which is checked at the end.
        item->tags = nullptr;
        FilledEditor editor(item);
        type(editor, "serialNumber", "SN-9");
        type(editor, "model", "Solitaire");
        popUp(editor, "makeCombo")->setEditText("Tiffany");
        popUp(editor, "purchaseFromCombo")->setEditText("Auction");
        choose(popUp(editor, "conditionCombo"), 1);
        type(editor, "quantity", "3");
        type(editor, "weight", "0.25");
        type(editor, "yearMade", "1921");
        type(editor, "warrantyTerm", "24");
        type(editor, "warrantyIssuer", "Maker");
        type(editor, "warrantyContract", "W-1");
        type(editor, "propAddress", "1 Main St");
        type(editor, "zillowID", "Z1");
        type(editor, "zillowURL", "https://example.org/z1");
        type(editor, "propertyManager", "Ann");
        type(editor, "floorArea", "80 m2");
        type(editor, "lotArea", "300 m2");
        type(editor, "aField", "1.5");
        type(editor, "bField", "");
        type(editor, "cField", "C text");
        type(editor, "gField", "G text");
        type(editor, "purchasePriceCtl", "1234.5");
        // Despite its name this control holds the replacement cost; the price paid is in
        // purchasePriceCtl. Left empty, it must store no number.
        type(editor, "purchaseCostCtl", "");
        control<QPlainTextEdit>(editor, "notes")->setPlainText("Two\nlines");
        control<QCheckBox>(editor, "archivedCtl")->setChecked(true);
        control<QCheckBox>(editor, "flagCtl")->setChecked(true);
        control<QCheckBox>(editor, "trackValues")->setChecked(true);

        save(editor);
        QCOMPARE(item->serialNumber, QString("SN-9"));
        QCOMPARE(item->model, QString("Solitaire"));
        QCOMPARE(item->make, QString("Tiffany"));
        QCOMPARE(item->purchasedFrom, QString("Auction"));
        // The entry at index 1 of the condition list, chosen above.
        QCOMPARE(item->condition, QString("Very good"));
        QCOMPARE(item->quantity, 3.0);
        QCOMPARE(item->weight, 0.25);
        QCOMPARE(item->yearBuilt, 1921.0);
        QCOMPARE(item->warrantyTerm, 24.0);
        QCOMPARE(item->warrantyIssuer, QString("Maker"));
        QCOMPARE(item->warrantyContract, QString("W-1"));
        QCOMPARE(item->propertyAddress, QString("1 Main St"));
        QCOMPARE(item->zillowID, QString("Z1"));
        QCOMPARE(item->zillowURL, QString("https://example.org/z1"));
        QCOMPARE(item->managerInfo, QString("Ann"));
        QCOMPARE(item->floorArea, QString("80 m2"));
        QCOMPARE(item->lotArea, QString("300 m2"));
        QCOMPARE(item->customA, 1.5);
        QCOMPARE(item->customB, std::nullopt);
        QCOMPARE(item->customC, QString("C text"));
        // A field left empty keeps the none it had.
        QCOMPARE(item->customD, std::nullopt);
        QCOMPARE(item->customG, QString("G text"));
        QCOMPARE(item->purchasePrice, 1234.5);
        QCOMPARE(item->replacementCost, std::nullopt);
        QCOMPARE(item->notes, QString("Two\nlines"));
        QVERIFY(item->archived);
        QVERIFY(item->flagged);
        QVERIFY(item->trackValues);
        // Value tracking was switched on but no rate was typed, so none may appear.
        QCOMPARE(item->depreciationRate, std::nullopt);
        QVERIFY(!item->tags);
        // After the save the completion sets hold the make and the seller that were typed. The
        // inventory has this one item, so nothing else may be in them.
        QCOMPARE(QNData::shared()->makeList, QSet<QString>({"Tiffany"}));
        QCOMPARE(QNData::shared()->purchaseFromList, QSet<QString>({"Auction"}));
    }

    // As an item the import makes: a number nobody typed is none, not 0.
    void aNewItemKeepsNoNumberThatWasNotTyped()
    {
        EditorInventory inventory;
        FilledEditor editor;
        type(editor, "categoryNameCtl", "Lamp");
        type(editor, "purchasePriceCtl", "5");
        save(editor);
        const auto item = editor.assetRecord();
        QVERIFY(item);
        QCOMPARE(item->purchasePrice, 5.0);
        // Quantity is the exception among the numbers nobody typed: a new item starts with 1.
        QCOMPARE(item->quantity, 1.0);
        // The check is on the optional itself, so a stored 0 fails just as any other number would.
        // The values are copied when the loop begins, so the list has to be built after the save.
        // Spelling out std::pair in the first entry gives the element type to which the braces of
        // the others convert.
        for (const auto& [field, value] : {std::pair{"weight", item->weight},
                                           {"replacement cost", item->replacementCost},
                                           {"warranty term", item->warrantyTerm},
                                           {"custom A", item->customA},
                                           {"custom B", item->customB},
                                           {"year made", item->yearBuilt}})
            QVERIFY2(!value, field);
    }

    // A number field the user empties stores no number, as the editor shows one the item
    // does not have: an empty field, never 0.
    void emptiedNumbersStoreNone()
    {
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Ring");
        item->purchasePrice = 10;
        item->replacementCost = 12;
        item->quantity = 2;
        item->yearBuilt = 1990;
        item->weight = 3;
        item->warrantyTerm = 12;
        item->customA = 4;
        FilledEditor editor(item);
        // All of these fields held a number when the editor was filled, so the save has to remove
        // a value and not merely leave none alone.
        for (const char* name : {"purchasePriceCtl", "purchaseCostCtl", "quantity", "yearMade",
                                 "weight", "warrantyTerm", "aField"})
            type(editor, name, "");
        save(editor);
        for (const auto& [field, value] : {std::pair{"price", item->purchasePrice},
                                           {"replacement cost", item->replacementCost},
                                           {"quantity", item->quantity},
                                           {"year made", item->yearBuilt},
                                           {"weight", item->weight},
                                           {"warranty term", item->warrantyTerm},
                                           {"custom A", item->customA}})
            QVERIFY2(!value, field);
        // A second editor on the same item closes the circle: what was stored as none has to be
        // shown as an empty field and not as 0.
        FilledEditor again(item);
        for (const char* name : {"purchasePriceCtl", "purchaseCostCtl", "quantity", "weight"})
            QVERIFY2(field(again, name)->text().isEmpty(), name);
    }

    // An item with every field empty, and one with every field set: the user changes one field
    // and saves; the stored item differs in that field (and the time of the change) alone.
    void onlyTheChangedFieldIsStored_data()
    {
        QTest::addColumn<bool>("everyFieldSet");
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        // Each entry gives the control, the text to type and the JSON key that should change. The
        // check box and the pop-up have no text because they are clicked or switched instead.
        const std::tuple<const char*, const char*, const char*> changes[] = {
            {"purchasePriceCtl", "25", "purchase_price"},
            {"categoryNameCtl", "Lamp", "name"},
            {"serialNumber", "SN-2", "serial_number"},
            {"weight", "3", "weight"},
            {"cField", "Typed C", "custom_c"},
            {"notes", "Typed notes", "notes"},
            {"flagCtl", "", "flagged"},
            {"roomNamesPopup", "", "room_id"},
        };
        // Crosses the eight changes with both starting states, which makes 16 rows. The empty
        // state shows whether a save invents values, the full one whether it loses any.
        for (const bool set : {false, true})
            for (const auto& [name, typed, key] : changes)
                QTest::addRow("%s, %s", set ? "every field set" : "every field empty", name)
                    << set << QByteArray(name) << QString(typed) << QString(key);
    }
    void onlyTheChangedFieldIsStored()
    {
        QFETCH(bool, everyFieldSet);
        QFETCH(QByteArray, control);
        QFETCH(QString, typed);
        QFETCH(QString, key);
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Ring");
        // The item starts without a tag list, and in the empty rows it has to stay that way;
        // fillEveryField() gives it one in the others.
        item->tags = nullptr;
        if (everyFieldSet)
            fillEveryField(inventory, *item);
        else
            inventory.store.add(&QNP_Model::rooms, "R1", "Kitchen");
        QVERIFY(QNData::shared()->saveData(false).isNull());
        // The snapshot is taken before the editor opens, so that a value altered merely by filling
        // the form would also show up as a difference.
        const QJsonObject before = asStored(*item);
        EditorPopover shown(item);
        EditAssetCategoryViewController& editor = *shown.editor;
        // Finds out what kind of control the name belongs to by trying one type after another;
        // what is left is taken as a line edit. The local variable named control hides the
        // fixture's function template, so the calls need the leading colons.
        if (auto* box = ::control<QCheckBox>(editor, control.constData())) {
            QTest::mouseClick(box, Qt::LeftButton);
        } else if (auto* pop = popUp(editor, control.constData())) {
            // Picks an entry other than the one shown. With R1 set that is entry 0, which clears
            // the room; with no room it is entry 1, the kitchen added above for the empty state.
            choose(pop, pop->currentIndex() == 0 ? 1 : 0);
        } else if (auto* area = ::control<QPlainTextEdit>(editor, control.constData())) {
            area->setFocus();
            area->selectAll();
            QTest::keyClicks(area, typed);
        } else {
            typeKeys(editor, control.constData(), typed);
        }

        save(editor);
        QVERIFY(::control<QLabel>(editor, "errorLabel")->isHidden());
        // A save that changes something also renews the update time. changedKeys() returns a
        // sorted list, so this one is sorted as well: "weight" ends up behind "update_ts", while
        // "flagged" comes before it.
        QStringList expected{key, "update_ts"};
        expected.sort();
        QCOMPARE(changedKeys(before, asStored(*item)), expected);
    }

    // A seller, a make or a tag typed, then a click on another field with the real mouse, for
    // several items in a row: the click reaches that field and the typing that follows lands
    // there. Typed whole, a seller or make used before leaves no list over the field below it;
    // begun, its list shows until the click beside it closes it.
    void aClickBesideACompletionListReachesTheFieldClicked_data()
    {
        QTest::addColumn<QByteArray>("completing"); // empty: the tags field
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QString>("nextTyped");
        QTest::newRow("seller typed whole, then the price below it")
            << QByteArray("purchaseFromCombo") << "Hardware Barn" << false
            << QByteArray("purchasePriceCtl") << "629.99";
        QTest::newRow("make typed whole, then the model below it")
            << QByteArray("makeCombo") << "Bosch" << false << QByteArray("model") << "GSR 12V";
        QTest::newRow("seller begun, then the name")
            << QByteArray("purchaseFromCombo") << "Hard" << true << QByteArray("categoryNameCtl")
            << "Drill";
        QTest::newRow("make begun, then the name")
            << QByteArray("makeCombo") << "Bo" << true << QByteArray("categoryNameCtl") << "Drill";
        QTest::newRow("a tag begun, then the name")
            << QByteArray() << "Gar" << true << QByteArray("categoryNameCtl") << "Drill";
    }
    void aClickBesideACompletionListReachesTheFieldClicked()
    {
        QFETCH(QByteArray, completing);
        QFETCH(QString, typed);
        QFETCH(bool, listed);
        QFETCH(QByteArray, next);
        QFETCH(QString, nextTyped);
        EditorInventory inventory;
        inventory.tag("T1", "Garden");
        auto used = inventory.store.item("I0", "Saw");
        used->purchasedFrom = QStringLiteral("Hardware Barn");
        used->make = QStringLiteral("Bosch");
        // Rebuilds the shared sets from the items, which is what makes "Hardware Barn" and "Bosch"
        // available as completions. It has to run after both were assigned and before the editor
        // opens.
        QNData::shared()->updateMakeAndPurchaseFromSets();
        // Each round has a new item and a new editor in the same process, so anything a completion
        // list left behind in one round, such as a grabbed mouse, would upset the next.
        for (int round = 1; round <= 3; ++round) {
            auto item = inventory.store.item(QStringLiteral("I%1").arg(round), "Item");
            EditorPopover shown(item);
            EditAssetCategoryViewController& editor = *shown.editor;
            // Keyboard focus depends on an active window; without the wait the hasFocus() checks
            // below could run too early.
            QVERIFY(QTest::qWaitForWindowActive(shown.popover));
            QComboBox* combo = completing.isEmpty() ? nullptr : popUp(editor, completing.data());
            QWidget* typing =
                combo ? static_cast<QWidget*>(combo) : editor.findChild<TagTokenField*>();
            QLineEdit* nextField = field(editor, next.constData());
            auto* tabs = editor.findChild<CustomizableTabView*>();
            // A widget on a tab page that is not selected is not visible and cannot take the
            // focus, so the pages are turned until the one with this field shows. The check after
            // the loop also makes sure that the field to be clicked can be seen along with it.
            for (int page = 0; page < tabs->numberOfTabViewItems() && !typing->isVisible(); ++page)
                tabs->selectTabViewItemAtIndex(page);
            QVERIFY(nextField->isVisible() && typing->isVisible());
            QLineEdit* line = combo ? combo->lineEdit() : typing->findChild<QLineEdit*>();
            line->setFocus();
            // An editable QComboBox is the focus proxy of its line edit, so the focus may end up
            // on the outer widget instead of the line edit.
            QVERIFY(line->hasFocus() || typing->hasFocus());
            // Typed key by key, as a user types, and where the window system sends the keys:
            // to the list once it shows.
            for (const QChar c : typed) {
                // Looked up again for each key, because the list can open or close after any of
                // them. Processing events after the key gives the completer the chance to react
                // before the next lookup.
                QWidget* to = QApplication::activePopupWidget();
                QTest::keyClicks(to ? to : QApplication::focusWidget(), QString(c));
                QCoreApplication::processEvents();
            }
            QCompleter* completer = combo ? combo->completer() : typing->findChild<QCompleter*>();
            QAbstractItemView* list = completer->popup();
            if (listed) {
                QTRY_VERIFY(list->isVisible());
            } else {
                QTRY_VERIFY(!list->isVisible());
                // The window system gives the editor's window the keyboard back as the list
                // closes; the offscreen platform does not.
                shown.popover->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(shown.popover));
            }

            QWidget* window = nextField->window();
            // The click goes to the native window at the field's position, so Qt itself decides
            // whether the open list or the field receives it. Sent straight to the field, it would
            // pass the list by and show nothing about it.
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              nextField->mapTo(window, nextField->rect().center()));
            QTRY_VERIFY(!list->isVisible());
            QVERIFY(nextField->hasFocus());
            nextField->selectAll();
            // The keys go to whatever has the focus, not to the field by name, so the text
            // comparison fails if the click left the focus elsewhere.
            QTest::keyClicks(QApplication::focusWidget(), nextTyped);
            QCOMPARE(nextField->text(), nextTyped);
            // The tag row ends its round here: it has no combo box text to compare, and it does
            // not save.
            if (!combo)
                continue;
            // What was typed stays as typed. "Hard" must not have been completed to "Hardware
            // Barn" when the list closed.
            QCOMPARE(combo->currentText(), typed);
            save(editor);
            QVERIFY(::control<QLabel>(editor, "errorLabel")->isHidden());
            if (next == "purchasePriceCtl")
                QCOMPARE(item->purchasePrice, std::optional<double>(629.99));
            if (next == "model")
                QCOMPARE(item->model, std::optional<QString>(nextTyped));
            // The stored value follows the same rule: rows that only begin a name store that
            // beginning.
            QCOMPARE(completing == "makeCombo" ? item->make : item->purchasedFrom,
                     std::optional<QString>(typed));
        }
    }

    // Save clicked while a seller's completion list shows: the press and its release reach the
    // button, which saves the seller as typed.
    void saveClickedBesideACompletionListSaves()
    {
        EditorInventory inventory;
        inventory.store.item("I0", "Saw")->purchasedFrom = QStringLiteral("Hardware Barn");
        QNData::shared()->updateMakeAndPurchaseFromSets();
        auto item = inventory.store.item("I1", "Drill");
        EditorPopover shown(item);
        EditAssetCategoryViewController& editor = *shown.editor;
        QVERIFY(QTest::qWaitForWindowActive(shown.popover));
        QComboBox* seller = popUp(editor, "purchaseFromCombo");
        auto* tabs = editor.findChild<CustomizableTabView*>();
        for (int page = 0; page < tabs->numberOfTabViewItems() && !seller->isVisible(); ++page)
            tabs->selectTabViewItemAtIndex(page);
        seller->lineEdit()->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "Hard");
        QTRY_VERIFY(seller->completer()->popup()->isVisible());
        auto* button = editor.findChild<QPushButton*>("saveButton");
        QWidget* window = button->window();
        // As in the test before, the click is given to the window and not to the button, so that
        // it meets the open list first.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(window, button->rect().center()));
        // The click starts the save here instead of the save() helper, so the test itself waits
        // until the editor has no ProgressHud left before it looks at the item.
        QTRY_VERIFY(!editor.findChild<ProgressHud*>());
        QCOMPARE(item->purchasedFrom, std::optional<QString>("Hard"));
        // A button that got the press but not the release would still be down.
        QVERIFY(!button->isDown());
    }

    void anUnreadableNumberRefusesTheSaveAndNamesTheField_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("price") << QByteArray("purchasePriceCtl") << "12,3x"
                               << "ERROR: Purchase price is not a valid amount!";
        QTest::newRow("replacement cost") << QByteArray("purchaseCostCtl") << "abc"
                                          << "ERROR: Replacement cost is not a valid amount!";
        QTest::newRow("year") << QByteArray("yearMade") << "19x9"
                              << "ERROR: Year made is not a valid number!";
        // The message names the field by the label the inventory gives it, here "Carats", and not
        // by a built-in name.
        QTest::newRow("custom A by its label") << QByteArray("aField") << "-"
                                               << "ERROR: Carats is not a valid number!";
        QTest::newRow("purchase date") << QByteArray("purchaseDateCtl") << "31 Febtember"
                                       << "ERROR: Purchase date is not a valid date!";
        // Empty text is an error for the creation date, whereas an emptied number field is
        // accepted and stores none.
        QTest::newRow("creation date") << QByteArray("createDateCtl") << ""
                                       << "ERROR: Creation date is not a valid date!";
    }
    void anUnreadableNumberRefusesTheSaveAndNamesTheField()
    {
        QFETCH(QByteArray, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        EditorInventory inventory;
        // The model's customA is the label of the field, while the item's customA is the number in
        // it.
        inventory.store.model().customA = QStringLiteral("Carats");
        auto item = inventory.store.item("I1", "Ring");
        item->purchasePrice = 10;
        item->replacementCost = 12;
        item->yearBuilt = 1990;
        item->customA = 2;
        const auto before = item->copy();
        SaveNotifications notifications;
        FilledEditor editor(item);
        // A valid change goes in along with the unreadable one. The save has to be all or nothing:
        // if fields were written as they were read, this serial number would reach the item before
        // the refusal.
        type(editor, "serialNumber", "changed");
        type(editor, control.constData(), text);

        save(editor);
        QCOMPARE(::control<QLabel>(editor, "errorLabel")->text(), message);
        // Compares with the copy made before the editor opened, so a change to any field that
        // equals() looks at is caught and not just one to the field under test.
        QVERIFY(item->equals(*before));
        QVERIFY(notifications.heard.isEmpty());
    }

    void thePopUpsWriteTheChosenRecords()
    {
        EditorInventory inventory;
        StoreFixture& store = inventory.store;
        auto home = store.add(&QNP_Model::locationsArray, "L1", "Home");
        store.add(&QNP_Model::locationsArray, "L2", "Cabin");
        store.add(&QNP_Model::rooms, "R1", "Kitchen");
        store.add(&QNP_Model::collections, "C1", "Silver");
        auto heir = store.add(&QNP_Model::contacts, "P1", "Ann");
        auto policy = store.add(&QNP_Model::insurance, "POL1");
        policy->itemID = QStringLiteral("L1");
        auto item = store.item("I1", "Ring");
        item->roomID = QStringLiteral("R1");
        // No collection has this ID, so the reference points nowhere from the start.
        item->collectionID = QStringLiteral("GONE");
        FilledEditor editor(item);
        // Entry 0 stands for no record and the records follow from 1 on. "Home" is entry 1
        // although "Cabin" would come before it by name, so the locations are listed in the order
        // they were added. The location is chosen before the insurance because the policy belongs
        // to that location.
        choose(popUp(editor, "locNamesPopup"), 1);
        choose(popUp(editor, "insuranceNamesPopup"), 1);
        choose(popUp(editor, "roomNamesPopup"), 0);
        choose(popUp(editor, "heirNamesPopup"), 1);
        // The editor holds the choices as records until the save writes their IDs into the item. A
        // null row means that nothing is chosen and clears the ID.
        QCOMPARE(editor.newLocRow(), home);
        QCOMPARE(editor.newHeirRow(), heir);
        QCOMPARE(editor.newInsuranceRow(), policy);
        QVERIFY(!editor.newRoomRow());

        save(editor);
        QCOMPARE(item->locationID, QString("L1"));
        QCOMPARE(item->propertyInsurance, QString("POL1"));
        QCOMPARE(item->heirID, QString("P1"));
        QCOMPARE(item->roomID, std::nullopt);
        // A reference to a deleted record is cleared.
        QCOMPARE(item->collectionID, std::nullopt);
    }

    void aPolicyOfAnotherItemIsKeptThoughItsPopUpShowsTheFirstEntry()
    {
        EditorInventory inventory;
        auto policy = inventory.store.add(&QNP_Model::insurance, "POL1");
        // The policy belongs to I9, which is neither this item nor a location of it, so the pop-up
        // has no entry for it and stays at 0.
        policy->itemID = QStringLiteral("I9");
        auto item = inventory.store.item("I1", "Ring");
        item->propertyInsurance = QStringLiteral("POL1");
        FilledEditor editor(item);
        QCOMPARE(popUp(editor, "insuranceNamesPopup")->currentIndex(), 0);
        // The editor remembers the policy separately from the pop-up. A save that went by the
        // index alone would read entry 0 as none and drop the policy.
        QCOMPARE(editor.newInsuranceRow(), policy);
        save(editor);
        QCOMPARE(item->propertyInsurance, QString("POL1"));
    }

    void datesAndTheRateAreWrittenFromTheEditor()
    {
        EditorInventory inventory;
        FakeClock clock(kNow);
        auto item = inventory.store.item("I1", "Ring");
        item->trackValues = true;
        item->isDepreciable = true;
        item->depreciationRate = 0.05;
        FilledEditor editor(item);
        // The item has no creation date, so the editor proposes the time at which it was opened.
        QCOMPARE(editor.createTSB(), kNow);
        // Moves the clock from 9:15 to 10:15 while the editor is open. The update time checked
        // below must be the later one, the time of the save and not of the opening.
        clock.advanceSecs(3600);
        // Typed as a percentage and stored as a share: 7.5 / 100 = 0.075.
        type(editor, "percentCtl", "7.5");
        type(editor, "purchaseDateCtl", "2020-02-29");

        save(editor);
        // A missing creation date stays missing while the user leaves the date alone.
        QCOMPARE(item->createTS, std::nullopt);
        // Just the day is compared, since the typed text gives no time of day. The date is a leap
        // day, which exists in 2020.
        QCOMPARE(item->purchaseTS->date(), QDate(2020, 2, 29));
        QCOMPARE(item->depreciationRate, 0.075);
        QVERIFY(item->isDepreciable);
        QCOMPARE(item->updateTS, kNow.addSecs(3600));
    }

    // The phone changes the item while its editor is open; the user edits one field and saves.
    void aChangeFromThePhoneWhileTheEditorIsOpenSurvivesTheSave_data()
    {
        QTest::addColumn<QByteArray>("typedInto");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("model");
        // The columns give what the item should hold after the save. In the first row the phone's
        // serial number stays beside the model typed by the user; in the second the user's serial
        // number replaces the phone's and the model stays empty.
        QTest::newRow("another field") << QByteArray("model") << "SN-PHONE"
                                       << "Mine";
        QTest::newRow("the same field, the user's wins") << QByteArray("serialNumber") << "Mine"
                                                         << "";
    }
    void aChangeFromThePhoneWhileTheEditorIsOpenSurvivesTheSave()
    {
        QFETCH(QByteArray, typedInto);
        QFETCH(QString, serial);
        QFETCH(QString, model);
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Drill");
        item->desc = QStringLiteral("Cordless");
        item->purchasePrice = 10;
        QVERIFY(QNData::shared()->saveData(false).isNull());
        EditorPopover shown(item);
        EditAssetCategoryViewController& editor = *shown.editor;
        // The form was filled before this update, so it still shows "Drill" and 10. A save that
        // wrote back every field would undo the phone's changes; it has to write the ones the user
        // edited.
        updateFromPhone(*item);
        typeKeys(editor, typedInto.constData(), "Mine");

        save(editor);
        QCOMPARE(item->Name, QString("Drill Pro"));
        QCOMPARE(item->purchasePrice, 99.0);
        QCOMPARE(item->serialNumber, serial);
        // The second row leaves the model alone. value_or() lets a missing model count as the
        // empty text the table expects.
        QCOMPARE(item->model.value_or(QString()), model);
        QVERIFY(item->trackValues);
        QCOMPARE(item->desc, QString("Cordless"));
        QVERIFY(dataFile(inventory).contains("Drill Pro"));

        // A second Save in the same editor takes nothing back either.
        save(editor);
        QCOMPARE(item->Name, QString("Drill Pro"));
        QCOMPARE(item->serialNumber, serial);
        QCOMPARE(item->purchasePrice, 99.0);
    }

    void theRateIsTypedAsAPercentAndStoredAsAShareOfTheValue_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("proposedAYearOn");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // The last column follows from the price of 1000 set in the test: one year at 10 % leaves
        // 1000 - 100 = 900.
        QTest::newRow("10 %") << english << "10" << 0.1 << 900.0;
        QTest::newRow("German decimal comma")
            << QLocale(QLocale::German, QLocale::Germany) << "7,5" << 0.075 << 925.0;
        // A number below 1 is still a percentage and not already a share: 0.5 / 100 = 0.005, which
        // takes 5 off 1000.
        QTest::newRow("half a percent") << english << "0.5" << 0.005 << 995.0;
    }
    void theRateIsTypedAsAPercentAndStoredAsAShareOfTheValue()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(double, proposedAYearOn);
        // In force before the editor is created, so the field is filled and read under the locale
        // of the row.
        LocaleScope scope(locale);
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Saw");
        item->trackValues = true;
        item->isDepreciable = true;
        item->purchasePrice = 1000;
        item->quantity = 1;
        item->purchaseTS = QDateTime(QDate(2021, 1, 10), QTime(10, 0));
        EditorPopover shown(item);
        typeKeys(*shown.editor, "percentCtl", typed);
        save(*shown.editor);
        // Dividing a percentage by 100 need not give exactly the double nearest to the expected
        // share, so a tiny difference is allowed. A missing rate counts as 0 and fails, since
        // every row expects more than that.
        QVERIFY2(std::abs(item->depreciationRate.value_or(0) - stored) < 1e-12,
                 qPrintable(QString::number(item->depreciationRate.value_or(0))));

        SnapshotRows rows(QNData::shared()->appData());
        // January 2022 is one year after the purchase in January 2021, so the proposal contains
        // one year's depreciation.
        rows.rebuildProposals(2022, 1);
        QCOMPARE(rows.rows().size(), 1);
        QVERIFY2(std::abs(rows.rows().first().categoryValue - proposedAYearOn) < 1e-9,
                 qPrintable(QString::number(rows.rows().first().categoryValue)));
    }

    // Return that no field takes saves: the tag field first ends the tag being typed, the
    // description makes a new line.
    void returnSavesOnceNoFieldTakesIt()
    {
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Drill");
        SaveNotifications notifications;
        EditorPopover shown(item);
        EditAssetCategoryViewController& editor = *shown.editor;
        auto* description = control<QPlainTextEdit>(editor, "categoryDescCtl");
        description->setFocus();
        QTest::keyClicks(description, "Two");
        QTest::keyClick(description, Qt::Key_Return);
        QTest::keyClicks(description, "lines");
        QLineEdit* tags = control<TagTokenField>(editor, "tokenField")->lineEdit();
        tags->setFocus();
        QTest::keyClicks(tags, "Garage");
        // The first Return belongs to the tag field, which turns the typed text into a tag.
        // Nothing may have been saved up to here.
        QTest::keyClick(tags, Qt::Key_Return);
        QCOMPARE(control<TagTokenField>(editor, "tokenField")->objectValue(),
                 QStringList{"Garage"});
        QVERIFY(notifications.heard.isEmpty());

        // With no tag being typed the same key now passes through to the editor and saves. The
        // save may finish after the key event returns, hence the waiting comparison.
        QTest::keyClick(tags, Qt::Key_Return);
        QTRY_COMPARE(notifications.heard, (QStringList{"dataReFetched", "AssetCategorySave I1"}));
        QCOMPARE(item->desc, QString("Two\nlines"));
        QCOMPARE(item->tags->size(), 1);

        QLineEdit* name = field(editor, "categoryNameCtl");
        name->setFocus();
        // Nothing is selected here, so the keys add to "Drill" instead of replacing it.
        QTest::keyClicks(name, " Pro");
        // Enter on the numeric pad is a different key from Return in Qt, and it has to save as
        // well.
        QTest::keyClick(name, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(item->Name, QString("Drill Pro"));
    }

    // Return in the make, condition and purchased-from drop-downs saves once the text is in;
    // Return that picks a completion only picks it.
    void returnInAnEditableDropDownSaves_data()
    {
        QTest::addColumn<QByteArray>("combo");
        QTest::newRow("make") << QByteArray("makeCombo");
        QTest::newRow("condition") << QByteArray("conditionCombo");
        QTest::newRow("purchased from") << QByteArray("purchaseFromCombo");
    }
    void returnInAnEditableDropDownSaves()
    {
        QFETCH(QByteArray, combo);
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Drill");
        SaveNotifications notifications;
        EditorPopover shown(item);
        QComboBox* dropDown = popUp(*shown.editor, combo.constData());
        dropDown->setFocus();
        dropDown->lineEdit()->selectAll();
        // The inventory has no make or seller to complete, so Return is not used up by picking an
        // entry from a list.
        QTest::keyClicks(dropDown->lineEdit(), "Typed");
        QTest::keyClick(dropDown->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(notifications.heard, (QStringList{"dataReFetched", "AssetCategorySave I1"}));
        QCOMPARE(dropDown->currentText(), QString("Typed"));
        // Each drop-down is saved to a different member, so the row's control name selects the one
        // to compare.
        const std::optional<QString> saved = combo == "makeCombo"        ? item->make
                                             : combo == "conditionCombo" ? item->condition
                                                                         : item->purchasedFrom;
        QCOMPARE(saved, QString("Typed"));
    }

    // Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp back, round;
    // typing goes on in the page shown.
    void theKeyboardMovesBetweenThePages()
    {
        EditorInventory inventory;
        EditorPopover shown(inventory.store.item("I1", "Drill"));
        QVERIFY(QTest::qWaitForWindowActive(shown.popover));
        auto* tabs = control<CustomizableTabView>(*shown.editor, "tabView");
        QLineEdit* serial = field(*shown.editor, "serialNumber");
        serial->setFocus();
        const int pages = tabs->numberOfTabViewItems();
        QCOMPARE(tabs->indexOfSelectedTabViewItem(), 0);
        QTest::keyClick(serial, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->indexOfSelectedTabViewItem(), 1);
        QWidget* focus = QApplication::focusWidget();
        // Changing the page has to move the focus into the new page, because the next shortcut is
        // sent to the widget that has it.
        QVERIFY(focus && tabs->selectedTabViewItem()->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs->indexOfSelectedTabViewItem(), 2);
        // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier. Both forms are sent,
        // here and in the next step, and each has to go back one page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->indexOfSelectedTabViewItem(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(tabs->indexOfSelectedTabViewItem(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->indexOfSelectedTabViewItem(), 1);
        // Two steps back from page 1: the first reaches page 0, the second wraps round to the last
        // page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(tabs->indexOfSelectedTabViewItem(), pages - 1);
        // From the name above the pages the focus stays where it is.
        QLineEdit* name = field(*shown.editor, "categoryNameCtl");
        name->setFocus();
        // The last page is showing at this point, so a single step forward also has to wrap round,
        // to page 0.
        QTest::keyClick(name, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->indexOfSelectedTabViewItem(), 0);
        QCOMPARE(QApplication::focusWidget(), name);
    }

    // Forty tags once made the editor taller than a 1,000-pixel screen; tags that wrapped made
    // it grow under the mouse.
    void theEditorKeepsItsSizeWhateverTheTags()
    {
        EditorInventory inventory;
        auto few = inventory.store.item("I1", "Drill");
        auto many = inventory.store.item("I2", "Toolbox");
        // Gives the second item forty tags, far more than could fit on one line of the field.
        for (int index = 1; index <= 40; ++index) {
            const QString id = QStringLiteral("T%1").arg(index);
            inventory.tag(id, QStringLiteral("Tag number %1").arg(index));
            many->tags->append(id);
        }
        *few->tags = {"T1"};
        EditorPopover withOne(few);
        const QSize oneTag = withOne.popover->size();
        // The position is measured as well as the size, since the button could move inside a
        // popover whose outer size stays the same.
        const QPoint saveAt =
            control<QPushButton>(*withOne.editor, "saveButton")->mapTo(withOne.popover, QPoint());
        QLineEdit* typing = control<TagTokenField>(*withOne.editor, "tokenField")->lineEdit();
        typing->setFocus();
        // Each comma ends a tag, so this adds four tags to the one the item already has.
        QTest::keyClicks(typing, "Garden tools,Basement shelf,Spare parts,Winter,");
        // Lets pending layout work run first; otherwise the old size would be compared with
        // itself.
        QCoreApplication::processEvents();
        QCOMPARE(withOne.popover->size(), oneTag);
        QCOMPARE(
            control<QPushButton>(*withOne.editor, "saveButton")->mapTo(withOne.popover, QPoint()),
            saveAt);
        withOne.editor->cancelButtonClick();

        EditorPopover withForty(many);
        QCOMPARE(withForty.popover->size(), oneTag);
        // The page shown keeps the room it asks for.
        QWidget* page =
            control<CustomizableTabView>(*withForty.editor, "tabView")->selectedTabViewItem();
        QTRY_VERIFY2(
            page->height() >= page->sizeHint().height(),
            qPrintable(QString("%1 < %2").arg(page->height()).arg(page->sizeHint().height())));
        save(*withForty.editor);
        // All forty tags have to come through the save, even if the field cannot show them all at
        // once.
        QCOMPARE(many->tags->size(), 40);
    }

    void aSaveErrorIsShownVerbatimAndTheEditorStaysOpen()
    {
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Ring");
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        SaveNotifications notifications;
        EditorPopover shown(item);
        type(*shown.editor, "categoryNameCtl", "Renamed");

        save(*shown.editor);
        QLabel* error = control<QLabel>(*shown.editor, "errorLabel");
        QVERIFY(error->isVisible());
        QVERIFY2(error->text().contains("No space left on device"), qPrintable(error->text()));
        // The prefix for errors must not be put in front of a message that already has it.
        QVERIFY(!error->text().startsWith("ERROR: ERROR"));
        QVERIFY(notifications.heard.isEmpty());
        QVERIFY(shown.popover->isShown());
        QVERIFY(shown.editor->isVisible());
    }

    void aNewItemWhoseSaveFailedLeavesWithTheEditor_data()
    {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("popover closed") << false;
    }
    void aNewItemWhoseSaveFailedLeavesWithTheEditor()
    {
        QFETCH(bool, byCancel);
        ThreeItems inventory;
        // Created after the inventory, whose constructor needs its own save to succeed.
        WriteSeam seam;
        seam.failWith(QStringLiteral("Disk full"));
        EditorPopover shown;
        EditAssetCategoryViewController& editor = *shown.editor;
        type(editor, "categoryNameCtl", "Lamp");
        // Adds the tag by a direct call instead of typing. It creates a new tag in the inventory,
        // which has to disappear together with the item.
        editor.shouldAddObjects(nullptr, {"Garage"}, 0);

        save(editor);
        // A failed save leaves the new item in memory, first in the manual order, so that another
        // attempt can go on with it. It is withdrawn when the editor closes.
        QCOMPARE(inventory.items().size(), 4);
        QCOMPARE(inventory.sortOrders(), QList<qint32>({1, 2, 3, 0}));
        if (byCancel)
            editor.cancelButtonClick();
        else
            shown.popover->close();
        QTRY_VERIFY(!shown.popover->isVisible());
        QCOMPARE(inventory.items().size(), 3);
        // The other items get their old orders back too, not just their old number.
        QCOMPARE(inventory.sortOrders(), QList<qint32>({0, 1, 2}));
        QCOMPARE(inventory.tagNames(), QStringList());
        QVERIFY(!editor.editedItemInventoryItemID());
        QVERIFY(!editor.assetRecord());
    }

    // The item's lists change in place and its make joins the completions; any close without a
    // successful save takes all of it back, and the screens are told as after a save.
    void aChangedItemWhoseSaveFailedGetsItsStoredValuesBack_data()
    {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("popover closed") << false;
    }
    void aChangedItemWhoseSaveFailedGetsItsStoredValuesBack()
    {
        QFETCH(bool, byCancel);
        EditorInventory inventory;
        inventory.tag("T1", "Kitchen");
        for (const char* id : {"D1", "D2"})
            inventory.store.add(&QNP_Model::documentsArray, id, QStringLiteral("Doc ") + id);
        auto item = inventory.store.item("I1", "Ring");
        *item->tags = {"T1"};
        *item->documentList = {"D1", "D2"};
        item->make = "Acme";
        QNData::shared()->updateMakeAndPurchaseFromSets();
        // The values that must come back are the ones stored here, so this save has to happen
        // before writes are made to fail.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        // A text snapshot of the item, so that whatever description() includes can be compared in
        // one go after the editor has closed.
        const QString before = item->description();
        WriteSeam seam;
        seam.failWith(QStringLiteral("Disk full"));
        SaveNotifications notifications;
        EditorPopover shown(item);
        EditAssetCategoryViewController& editor = *shown.editor;
        type(editor, "categoryNameCtl", "Renamed");
        popUp(editor, "makeCombo")->setCurrentText("Zenith");
        // Selects and removes the first document, D1, which leaves D2.
        control<QListWidget>(editor, "assetDocsTable")->item(0)->setSelected(true);
        editor.removeDocClick();
        QLineEdit* tags = control<TagTokenField>(editor, "tokenField")->lineEdit();
        tags->setFocus();
        QTest::keyClicks(tags, "Garage,");

        save(editor);
        // These checks come before the close on purpose: they show that the failed save left its
        // changes in the item, the tags and the completions, so there is something to take back.
        QCOMPARE(*item->documentList, QStringList{"D2"});
        QCOMPARE(item->tags->size(), 2);
        QCOMPARE(inventory.tagNames(), (QStringList{"Kitchen", "Garage"}));
        QVERIFY(QNData::shared()->makeList.contains("Zenith"));
        if (byCancel)
            editor.cancelButtonClick();
        else
            shown.popover->close();
        QTRY_VERIFY(!shown.popover->isVisible());
        QCOMPARE(item->description(), before);
        QCOMPARE(inventory.tagNames(), QStringList{"Kitchen"});
        QCOMPARE(QNData::shared()->makeList, QSet<QString>{"Acme"});
        QCOMPARE(notifications.heard, (QStringList{"dataReFetched", "AssetCategorySave I1"}));

        // An empty message ends the staged failure, so the next save goes through. Writing the
        // inventory again shows that the restored values are what reaches the disk.
        seam.failWith({});
        QVERIFY(QNData::shared()->saveData(false).isNull());
        QVERIFY(!dataFile(inventory).contains("Renamed"));
        // Goes with the check above, which an empty or unreadable file would pass as well.
        QVERIFY(dataFile(inventory).contains("Ring"));
    }

    void aNewItemSavedAfterAFailedSaveIsStillNew()
    {
        ThreeItems inventory;
        // Held by pointer so that the failure can be ended in the middle of the test, between the
        // two attempts.
        auto seam = std::make_unique<WriteSeam>();
        seam->failWith(QStringLiteral("Disk full"));
        SaveNotifications notifications;
        EditorPopover shown;
        EditAssetCategoryViewController& editor = *shown.editor;
        type(editor, "categoryNameCtl", "Lamp");
        save(editor);
        seam.reset();

        save(editor);
        // Four items and not five: the second attempt goes on with the record that the first one
        // added.
        QCOMPARE(inventory.items().size(), 4);
        const QString id = editor.assetRecord()->ID.value_or(QString());
        // One notification in all. The failed attempt posted nothing, and the second is still
        // announced as a new item and not as a changed one.
        QCOMPARE(notifications.heard, QStringList({"NewInventoryRecordSave " + id}));
        QVERIFY(control<QLabel>(editor, "errorLabel")->isHidden());
        // Saved: a close now takes nothing back.
        shown.popover->close();
        QTRY_VERIFY(!shown.popover->isVisible());
        QCOMPARE(inventory.items().size(), 4);
        QCOMPARE(editor.editedItemInventoryItemID(), id);
    }

    void aSavedEditorKeepsItsTagsAndItemWhenClosed()
    {
        EditorInventory inventory;
        EditorPopover shown;
        EditAssetCategoryViewController& editor = *shown.editor;
        type(editor, "categoryNameCtl", "Lamp");
        QLineEdit* tags = control<TagTokenField>(editor, "tokenField")->lineEdit();
        tags->setFocus();
        QTest::keyClicks(tags, "Garage,");
        save(editor);
        // After a successful save Cancel just closes the editor; the item and the tag created for
        // it both stay.
        editor.cancelButtonClick();
        QTRY_VERIFY(!shown.popover->isVisible());
        QCOMPARE(inventory.items().size(), 1);
        QCOMPARE(inventory.tagNames(), QStringList({"Garage"}));
    }
};

// Provides a main() that creates the QApplication which widgets need. The Q_OBJECT class is
// defined in a source file and not in a header, so its moc output has to be included below it.
QTEST_MAIN(TestItemEditorSave)
#include "tst_itemeditorsave.moc"
