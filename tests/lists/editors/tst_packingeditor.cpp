/*
 * Exercises the packing list editor through its own controls: fill in the fields, change the item
 * table, save, then compare three places that must agree. These are the record in the model, the
 * JSON file on disk and the notifications heard. Each test builds its own saved inventory, so none
 * depends on what another left behind. A successful save may delete the editor, so the tests hold
 * it in a QPointer wherever they look at it after such a save. Listeners are created after the
 * inventory, which keeps its first save out of what they hear.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "lists/editors/PackingEditControl.h"
#include "lists/editors/PackingItemPicker.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QFile>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// An open inventory with the items pear, Apple and banana and the list "Camping" holding
// pear, a deleted item and Apple, saved; and a stand-in screen that opens the editor.
struct Inventory : QWidget {
    // Members are constructed in this order and destroyed in reverse, so home exists before store
    // and outlives it.
    TempInventory home;
    StoreFixture store;
    std::shared_ptr<QNP_PackingList> camping;
    // It has no parent yet; the layout made in the constructor places it in this widget, which
    // then owns it.
    QPushButton* addButton = new QPushButton(QStringLiteral("Add"));
    EditorOpener* opener = new EditorOpener(this);

    Inventory()
    {
        // Without animation a popover has no fade to wait for when it opens or closes.
        Popover::setAnimationDuration(0);
        store.item("P", "pear");
        store.item("A", "Apple");
        store.item("B", "banana");
        // The stored order, pear before Apple, differs from name order on purpose, and no item has
        // the ID "gone". Tests can therefore tell sorting and the dropping of missing items from a
        // plain copy.
        camping = list("L1", "Camping", {"P", "gone", "A"});
        // One distinct count for each of the three stored IDs, so any change to the array during a
        // save would show.
        camping->itemCountList = QJsonArray{3, 1, 2};
        // A null result means the write succeeded. This puts "Camping" on disk as the baseline
        // that the failed-write test compares with.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        (new QVBoxLayout(this))->addWidget(addButton);
        resize(700, 600);
        show();
        // The error label's isVisible() is true only if its ancestors are shown too, so the window
        // has to be up before a test asks.
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }
    // Changes the model only. The constructor saves "Camping" itself, but a list that a test adds
    // later is not on disk until the next save.
    std::shared_ptr<QNP_PackingList> list(const QString& id, const QString& name,
                                          const QStringList& ids)
    {
        auto list = store.add(&QNP_Model::packing, id, name);
        list->itemList = makeIdList(ids);
        return list;
    }
    // A null list opens the editor for a new list, and any other list is opened for editing.
    PackingEditControl* open(std::shared_ptr<QNP_PackingList> list)
    {
        return opener->open<PackingEditControl>(addButton, {}, std::move(list), {});
    }
    // Reads the file again on each call, so it shows what was written and not what the model
    // holds. The ID is looked for under either spelling of its key. An unreadable file or an
    // unknown ID gives an empty object, whose fields then read as undefined or empty.
    QJsonObject savedList(const QString& id) const
    {
        QFile file(home.dataFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonArray lists = QJsonDocument::fromJson(file.readAll())["packing"].toArray();
        for (const QJsonValue& list : lists)
            if (list["id"].toString() == id || list["ID"].toString() == id)
                return list.toObject();
        return {};
    }
};

// Keeps the names in the order they arrive, so one comparison checks which notifications were
// posted, how often and in what sequence.
struct Posts : QObject {
    QStringList heard;

    Posts()
    {
        for (const QString name :
             {NotificationNames::dataReFetched, NotificationNames::PListRecordSave})
            NotificationCenter::defaultCenter()->observe(
                name, this,
                [this](const NotificationCenter::Notification& n) { heard.append(n.name); });
    }
};

// Presses Save and waits until the progress display is gone. Checks made right after the click
// could run before the save has finished.
void save(PackingEditControl* editor)
{
    // The pointer turns null if the save closes and deletes the editor, which ends the wait below
    // just as well as the display's going.
    const QPointer<PackingEditControl> shown = editor;
    editor->saveButtonClick();
    QTRY_VERIFY(!shown || !shown->findChild<ProgressHud*>());
}

// An item without a name gives an empty string, so the result still has one entry for each item.
QStringList namesOf(const PackingItems::Items& items)
{
    QStringList names;
    for (const auto& item : items)
        names << item->Name.value_or(QString());
    return names;
}

// A value that is not an array gives an empty list, so a caller that must tell a missing key from
// an empty array has to check isArray() as well.
QStringList idsOf(const QJsonValue& ids)
{
    QStringList list;
    for (const QJsonValue& id : ids.toArray())
        list << id.toString();
    return list;
}

} // namespace

// Qt Test runs each slot as a test, and one named with "_data" supplies the rows for the slot it
// is named after.
class TestPackingEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A null error marks a row whose save must succeed; any other text is the exact message
    // expected.
    void theSaveChecksTheName_data()
    {
        QTest::addColumn<bool>("editCamping");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        const QString empty = "A Packing List name cannot be empty!";
        const QString taken = "A Packing List with the same name already exists!";
        // Blanks do not count when the name is tested for being empty, but they do when it is
        // compared and stored. So " \t " is refused here, while " Camping " in the last row is
        // accepted beside "Camping".
        QTest::newRow("blank") << false << " \t " << empty;
        QTest::newRow("emptied") << true << "" << empty;
        QTest::newRow("another list's name") << false << "Camping" << taken;
        QTest::newRow("renamed to another list's") << true << "Beach" << taken;
        // The list being edited must not be counted as a clash with itself, or no list could be
        // saved under its own name.
        QTest::newRow("unchanged") << true << "Camping" << QString();
        // Names are compared with regard to case, so "camping" is free although "Camping" exists.
        QTest::newRow("only the case differs") << false << "camping" << QString();
        QTest::newRow("blanks kept") << false << " Camping " << QString();
    }
    void theSaveChecksTheName()
    {
        QFETCH(bool, editCamping);
        QFETCH(QString, name);
        QFETCH(QString, error);
        Inventory inventory;
        // Supplies the name that "renamed to another list's" runs into, and makes two lists the
        // starting count for each row.
        inventory.list("L2", "Beach", {});
        Posts posts;
        PackingEditControl* editor = inventory.open(editCamping ? inventory.camping : nullptr);
        QCOMPARE(editor->titleLabel()->text(),
                 QString(editCamping ? "Edit Packing List" : "Add a new Packing List"));
        editor->tagNameCtl()->setText(name);
        save(editor);
        // Tests for null, not for empty, since a null string is what the rows use for "no error".
        if (!error.isNull()) {
            QCOMPARE(editor->errorLabel()->text(), error);
            QVERIFY(editor->errorLabel()->isVisible());
            QVERIFY(posts.heard.isEmpty());
            // A refused save must leave no trace: the record keeps its name and no half-made list
            // joins the two already there.
            QCOMPARE(inventory.camping->name, "Camping");
            QCOMPARE(inventory.store.model().packing->size(), 2);
            return;
        }
        // The order is part of the check: dataReFetched has to come before PListRecordSave.
        QCOMPARE(posts.heard, QStringList({"dataReFetched", "PListRecordSave"}));
        // A new list is appended to the model, so it is found at the end.
        const auto saved =
            editCamping ? inventory.camping : inventory.store.model().packing->last();
        QCOMPARE(saved->name, name);
    }

    void aNameWithBlanksIsStoredAsTypedAndSavesAgainUnchanged()
    {
        Inventory inventory;
        PackingEditControl* editor = inventory.open(nullptr);
        editor->tagNameCtl()->setText(" Trip ");
        editor->tagDescCtl()->setText("Summer");
        save(editor);
        const auto trip = inventory.store.model().packing->last();
        QCOMPARE(trip->name, " Trip ");
        QCOMPARE(trip->note, "Summer");
        // The editor gives a new list its ID, and it must hold no lower-case letters.
        QVERIFY(trip->ID && !trip->ID->isEmpty() && *trip->ID == trip->ID->toUpper());
        // A new list without items has an empty ID list, not a null one.
        QVERIFY(trip->itemList && trip->itemList->isEmpty());
        QCOMPARE(inventory.savedList(*trip->ID)["name"].toString(), " Trip ");

        // Created after the first save, so it hears the second one alone.
        Posts posts;
        const QPointer<PackingEditControl> again = inventory.open(trip);
        save(again);
        // Either the editor is already gone, which means it closed after saving, or it must show
        // no error. The list's own name, blanks included, must not be reported as taken.
        QCOMPARE(again ? again->errorLabel()->text() : QString(), QString());
        QCOMPARE(posts.heard, QStringList({"dataReFetched", "PListRecordSave"}));
    }

    void anUnchangedListComesBackInNameOrderWithoutGoneIDs()
    {
        Inventory inventory;
        PackingEditControl* editor = inventory.open(inventory.camping);
        // The stored IDs P, gone, A become two rows: the missing item is dropped and the others
        // are sorted by name.
        QCOMPARE(namesOf(editor->itemsArray()), QStringList({"Apple", "pear"}));
        QCOMPARE(editor->itemsTableView()->model()->rowCount(), 2);
        save(editor);
        // Saving writes the IDs of the rows shown, so merely opening and saving turns P, gone, A
        // into A, P.
        QCOMPARE(*inventory.camping->itemList, QStringList({"A", "P"}));
        const QJsonObject saved = inventory.savedList("L1");
        QCOMPARE(idsOf(saved["item_list"]), QStringList({"A", "P"}));
        // The counts pass through the save as they were, all three of them, although the item list
        // now has two IDs.
        QCOMPARE(saved["item_count_list"], QJsonValue(QJsonArray{3, 1, 2}));
    }

    void removingAllItemsStoresAnEmptyList()
    {
        Inventory inventory;
        PackingEditControl* editor = inventory.open(inventory.camping);
        // Removal follows the table's selection: off with nothing selected, on after selectAll(),
        // and off again once the selected rows are gone.
        QVERIFY(!editor->removeItemBtn()->isEnabled());
        editor->itemsTableView()->selectAll();
        QVERIFY(editor->removeItemBtn()->isEnabled());
        QVERIFY(editor->removeItemMenuCommand()->isEnabled());
        editor->removetemsClick();
        QVERIFY(editor->itemsArray().isEmpty());
        QVERIFY(!editor->removeItemBtn()->isEnabled());
        save(editor);
        const QJsonObject saved = inventory.savedList("L1");
        // toArray() also gives an empty array for a missing key, so this line proves that an empty
        // list was really stored.
        QVERIFY(saved["item_list"].isArray());
        QVERIFY(saved["item_list"].toArray().isEmpty());
    }

    // The editor is narrow: a long name is cut with an ellipsis, and its tooltip reads whole.
    void aCutItemNameShowsWholeInItsTooltip()
    {
        Inventory inventory;
        const QString name = QStringLiteral("Folding bicycle with a carrier and two panniers");
        inventory.store.item("F", name);
        PackingEditControl* editor =
            inventory.open(inventory.list("L2", "Tour", {QStringLiteral("F")}));
        QTRY_VERIFY(editor->isVisible());
        HoverTableView* table = editor->itemsTableView();
        const QRect row = table->visualRect(table->model()->index(0, 0));
        // Checks the premise of the test: the name needs more than half of the row's width, so the
        // row is narrow for it.
        QVERIFY(table->fontMetrics().horizontalAdvance(name) > row.width() / 2);
        // An offset from the row's corner that lands on the name, not on what stands to its left.
        const QPoint onName = row.topLeft() + QPoint(90, 14);
        // Sending the event straight to the viewport avoids moving the mouse and waiting for the
        // tooltip delay.
        QHelpEvent event(QEvent::ToolTip, onName, table->viewport()->mapToGlobal(onName));
        QCoreApplication::sendEvent(table->viewport(), &event);
        QTRY_COMPARE(QToolTip::text(), name);
        QToolTip::hideText();
    }

    void addedItemsAreOfferedOnceAndGoAtTheEnd()
    {
        Inventory inventory;
        inventory.store.item("C", "cherry");
        PackingEditControl* editor = inventory.open(inventory.camping);
        editor->addItemsClick(nullptr);
        QVERIFY(editor->RBLSelectionPopover() && editor->RBLSelectionPopover()->isShown());
        GenericSelectionVC* picker = editor->picker()->controller();
        QCOMPARE(picker->ViewTitle(), "Select items");
        QVERIFY(picker->multiSelect());
        QCOMPARE(picker->unknownImageName(), "Empty");
        QCOMPARE(picker->Radius(), 3.0f);
        QStringList offered;
        for (const auto& record : picker->selectionRecords())
            offered << record->ID;
        // Apple and pear are already in the list, which leaves banana and cherry to choose from.
        QCOMPARE(offered, QStringList({"B", "C"}));
        // Marks the records as chosen without clicking rows; selectAndClose() hands over the
        // marked ones.
        for (const auto& record : picker->selectionRecords())
            record->isSelected = true;
        picker->selectAndClose();
        QTRY_VERIFY(!editor->RBLSelectionPopover());
        // The additions follow the rows already there and the whole is not sorted again, or banana
        // would stand before pear.
        QCOMPARE(namesOf(editor->itemsArray()), QStringList({"Apple", "pear", "banana", "cherry"}));
        // Nothing is written before Save.
        QCOMPARE(*inventory.camping->itemList, QStringList({"P", "gone", "A"}));
        save(editor);
        QCOMPARE(*inventory.camping->itemList, QStringList({"A", "P", "B", "C"}));
    }

    // The add command works as a switch: the first call opens the selection, the second closes it
    // and the third opens a new one.
    void theAddCommandClosesAShownSelectionAndAnotherEditorsIsIgnored()
    {
        Inventory inventory;
        PackingEditControl* editor = inventory.open(inventory.camping);
        editor->addItemsClick(editor->addItemBtn());
        QPointer<Popover> first = editor->RBLSelectionPopover();
        QVERIFY(first && first->isShown());
        // A close from some other selection leaves this one open.
        GenericSelectionVC other;
        other.closeClick();
        QVERIFY(first && first->isShown());
        editor->addItemsClick(editor->addItemBtn());
        // The old popover must be gone before the next call, which would otherwise still find a
        // selection to close.
        QTRY_VERIFY(!first);
        editor->addItemsClick(editor->addItemBtn());
        QVERIFY(editor->RBLSelectionPopover() && editor->RBLSelectionPopover()->isShown());
        editor->picker()->controller()->closeClick();
        QTRY_VERIFY(!editor->RBLSelectionPopover());
    }

    void aFailedWriteShowsItsReasonAndPostsNothing()
    {
        Inventory inventory;
        Posts posts;
        // Made after the inventory, so the baseline save succeeds and the failure strikes the
        // editor's save.
        WriteSeam seam;
        seam.failWith(QStringLiteral("The disk is full"));
        const QPointer<PackingEditControl> editor = inventory.open(inventory.camping);
        editor->tagNameCtl()->setText("Hiking");
        save(editor);
        // After a failed write the editor stays open, so the reason can be read and the typed name
        // is not lost.
        QVERIFY(editor);
        QVERIFY(editor->errorLabel()->text().contains("The disk is full"));
        QVERIFY(posts.heard.isEmpty());
        // Checks the file alone: it must still hold the old content in full.
        QCOMPARE(inventory.savedList("L1")["name"].toString(), "Camping");
    }
};

// Provides main(). The .moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(TestPackingEditor)
#include "tst_packingeditor.moc"
