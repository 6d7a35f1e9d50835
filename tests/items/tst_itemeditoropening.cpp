/*
 * Checks how the item screen opens, closes and saves through the popover that edits an item. Every
 * test builds an inventory first and then a shown screen over it, drives the screen by buttons,
 * mouse, keys or direct handler calls, and reads the outcome from the popover, the table selection
 * and the store. The helpers ask the screen for its popover afresh on each call, so they follow it
 * as one editor goes and the next is made. Table rows run by name (Apple, Bee, Cat), while the
 * store keeps its own order, with Bee at index 2.
 */
#include "ItemScreenTesting.h"
#include "support/ui/ScriptedDialogs.h"

#include "items/editor/EditAssetCategoryViewController.h"
#include "store/records/QNP_Model.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

using namespace ItemScreenTesting;

namespace {

// Gives null in three cases: no popover, a popover that is not shown, or one whose content is
// another kind of controller.
EditAssetCategoryViewController* shownEditor(const Screen& screen)
{
    Popover* popover = screen.RBLEditCategoryPopover();
    if (!popover || !popover->isShown())
        return nullptr;
    return qobject_cast<EditAssetCategoryViewController*>(popover->contentWidget());
}

QString editedName(const Screen& screen)
{
    const auto* editor = shownEditor(screen);
    // The dash stands for no editor, so that a missing editor cannot pass for one with an empty
    // name field.
    return editor ? control<QLineEdit>(*editor, "categoryNameCtl")->text() : QStringLiteral("-");
}

// The screen closes the editor once it has saved, and drops it.
void saveAndWait(EditAssetCategoryViewController* editor, const Screen& screen)
{
    // Taken before the click: the guarded pointer turns null when the editor is deleted, which the
    // wait below looks for. A plain pointer would keep the old address.
    const QPointer<EditAssetCategoryViewController> saving = editor;
    editor->saveButtonClick();
    QTRY_VERIFY(!saving);
    QVERIFY(!screen.RBLEditCategoryPopover());
}

} // namespace

// The fixtures are locals of each test, and C++ destroys them in reverse order, so the screen goes
// before the inventory it shows.
class TestItemEditorOpening : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests and fixes the default locale, so results do not vary with the
    // language of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void theAddButtonOpensAnEmptyEditorAndClosesItAgain()
    {
        Inventory inventory;
        ShownScreen shown;
        auto* add = control<QAbstractButton>(shown.screen, "addButtonA");
        add->click();
        auto* editor = shownEditor(shown.screen);
        QVERIFY(editor);
        // An editor for a new item has no record behind it; nothing joins the store until it is
        // saved.
        QCOMPARE(editor->assetRecord(), nullptr);
        QCOMPARE(editedName(shown.screen), QString());
        QCOMPARE(shown.screen.RBLEditCategoryPopover()->anchorWidget(), add);

        add->click();
        // The second click on the button closes the unchanged editor at once, so no waiting is
        // needed, and the store still has its three items.
        QCOMPARE(shown.screen.RBLEditCategoryPopover(), nullptr);
        QCOMPARE(inventory.store.model().assetscat->size(), 3);
    }

    void editOpensAFreshEditorForTheSelectedItemAtItsRow()
    {
        Inventory inventory;
        ShownScreen shown;
        QTableView* items = itemTable(shown.screen);
        selectRows(items, {1});
        auto* edit = control<QAbstractButton>(shown.screen, "editButtonA");
        edit->click();
        QCOMPARE(editedName(shown.screen), QString("Bee"));
        Popover* first = shown.screen.RBLEditCategoryPopover();
        // The popover points at a row inside the table, so its anchor is the viewport and not the
        // button that was clicked.
        QCOMPARE(first->anchorWidget(), items->viewport());
        control<QLineEdit>(*shownEditor(shown.screen), "categoryNameCtl")->setText("Typed");

        ScriptedDialogs dialogs;
        // The answer is lined up before the click that raises the question.
        dialogs.answerButton(QMessageBox::Discard);
        // With a changed editor open, the same button asks and closes; only the next click opens
        // an editor again.
        edit->click();
        QTRY_COMPARE(shown.screen.RBLEditCategoryPopover(), nullptr);
        QCOMPARE(dialogs.requests().size(), 1);
        edit->click();
        QVERIFY(shown.screen.RBLEditCategoryPopover() != first);
        QCOMPARE(editedName(shown.screen), QString("Bee"));
        // Index 2 in the store is the item shown in row 1 of the table. Neither the typed text nor
        // the discarding has touched it.
        QCOMPARE(*inventory.store.model().assetscat->at(2)->Name, QString("Bee"));
    }

    void aDoubleClickOrTheRowsEditActionOpensTheEditorForThatRow()
    {
        Inventory inventory;
        ShownScreen shown;
        QTableView* items = itemTable(shown.screen);
        const QRect cat = items->visualRect(items->model()->index(2, 0));
        // A double-click as the window system delivers it: a click, then the double-click.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, cat.center());
        QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, cat.center());
        QCOMPARE(editedName(shown.screen), QString("Cat"));

        // The first editor is closed so that the name read below can only come from the one opened
        // by the row action.
        shown.screen.RBLEditCategoryPopover()->close();
        selectRows(items, {0});
        // The signal carries the table and no row, so the row to edit is taken from the selection
        // made just before.
        emit shown.screen.rowEditRequested(items);
        QCOMPARE(editedName(shown.screen), QString("Apple"));
    }

    void nothingOpensForSeveralItemsOrFromAnotherTable()
    {
        Inventory inventory;
        ShownScreen shown;
        // Rows 0 and 2 are both selected, so there is no single item to edit, whichever of the
        // three handlers is called.
        selectRows(itemTable(shown.screen), {0, 2});
        shown.screen.categoryEditClickHandler();
        shown.screen.inventoryItemDoubleClickHandler(itemTable(shown.screen));
        shown.screen.editInventoryItemMenuHandler();
        QCOMPARE(shown.screen.RBLEditCategoryPopover(), nullptr);

        // One selected item would be enough to open an editor, which leaves the foreign table as
        // the sole reason that nothing opens.
        selectRows(itemTable(shown.screen), {0});
        shown.screen.inventoryItemDoubleClickHandler(table(shown.screen, "journalTable"));
        QCOMPARE(shown.screen.RBLEditCategoryPopover(), nullptr);
    }

    void aSavedNewItemIsTheEditedItemOnceTheEditorHasClosed()
    {
        Inventory inventory;
        ShownScreen shown;
        control<QAbstractButton>(shown.screen, "addButtonA")->click();
        auto* editor = shownEditor(shown.screen);
        control<QLineEdit>(*editor, "categoryNameCtl")->setText("Drum");
        saveAndWait(editor, shown.screen);

        QCOMPARE(inventory.store.model().assetscat->size(), 4);
        const QString id = *inventory.store.model().assetscat->last()->ID;
        // The ID is made on saving, so it is read from the record appended to the store and then
        // compared with the edited and the selected item.
        QCOMPARE(shown.screen.editedItemInventoryItemID(), id);
        QCOMPARE(idOf(shown.screen.selectedInventoryItem()), id);
        // Drum sorts after Apple, Bee and Cat, which puts it in row 3.
        QCOMPARE(selectedRows(itemTable(shown.screen)), QList<int>({3}));
        QCOMPARE(control<QLineEdit>(shown.screen, "nameCtl")->text(), QString("Drum"));
    }

    void aSavedItemIsSelectedAgainWithItsNewDetails()
    {
        Inventory inventory;
        ShownScreen shown;
        selectRows(itemTable(shown.screen), {1});
        shown.screen.categoryEditClickHandler();
        auto* editor = shownEditor(shown.screen);
        control<QLineEdit>(*editor, "categoryNameCtl")->setText("Aardvark");
        saveAndWait(editor, shown.screen);

        QCOMPARE(shown.screen.editedItemInventoryItemID(), QString("B"));
        // Bee was in row 1; as Aardvark it sorts before Apple and moves to row 0. The selection
        // has to follow the ID B and not the old row number.
        QCOMPARE(selectedRows(itemTable(shown.screen)), QList<int>({0}));
        QCOMPARE(idOf(shown.screen.selectedInventoryItem()), QString("B"));
        QCOMPARE(control<QLineEdit>(shown.screen, "nameCtl")->text(), QString("Aardvark"));
    }

    // The editor of a row: the user types, then goes on clicking in the list above it.
    void clicksInTheListKeepTheEditorAndWhatWasTyped()
    {
        Inventory inventory;
        ShownScreen shown;
        QTableView* items = itemTable(shown.screen);
        selectRows(items, {1});
        shown.screen.categoryEditClickHandler();
        EditAssetCategoryViewController* editor = shownEditor(shown.screen);
        auto* description = control<QPlainTextEdit>(*editor, "categoryDescCtl");
        description->setFocus();
        QTest::keyClicks(description, "Striped");

        // Apple is not the item being edited, so either button could have moved the selection and
        // replaced the editor for Bee.
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            const QRect apple = items->visualRect(items->model()->index(0, 0));
            QTest::mouseClick(items->viewport(), button, {}, apple.center());
            QCOMPARE(shownEditor(shown.screen), editor);
        }
        QCOMPARE(description->toPlainText(), QString("Striped"));
        QCOMPARE(editor->assetRecord()->ID, QString("B"));
        // The typed description is still in the editor alone; the stored record has none until a
        // save.
        QVERIFY(!inventory.store.model().assetscat->at(2)->desc);
    }

    // Escape with typing asks; Keep Editing keeps it, Discard closes it and saves nothing.
    void escapeAsksBeforeTypingIsDiscarded()
    {
        Inventory inventory;
        ShownScreen shown;
        selectRows(itemTable(shown.screen), {1});
        shown.screen.categoryEditClickHandler();
        EditAssetCategoryViewController* editor = shownEditor(shown.screen);
        auto* name = control<QLineEdit>(*editor, "categoryNameCtl");
        name->setFocus();
        QTest::keyClicks(name, "ley");

        ScriptedDialogs dialogs;
        // Cancel is the button behind Keep Editing.
        dialogs.answerButton(QMessageBox::Cancel);
        QTest::keyClick(name, Qt::Key_Escape);
        QTRY_COMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().text, QString("Discard your changes?"));
        // Lets a close that was already queued take effect, so that the next check would notice
        // it.
        QCoreApplication::processEvents();
        QCOMPARE(shownEditor(shown.screen), editor);
        QCOMPARE(name->text(), QString("Beeley"));

        dialogs.answerButton(QMessageBox::Discard);
        QTest::keyClick(name, Qt::Key_Escape);
        QTRY_VERIFY(!shown.screen.RBLEditCategoryPopover());
        // The requests add up over the test: one for the Escape that was cancelled and one for
        // this.
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(*inventory.store.model().assetscat->at(2)->Name, QString("Bee"));
    }

    void anEditorWithoutChangesClosesOnEscapeAtOnce()
    {
        Inventory inventory;
        ShownScreen shown;
        // Given no answers, as no question is expected; it is here so that one would be recorded.
        ScriptedDialogs dialogs;
        selectRows(itemTable(shown.screen), {1});
        shown.screen.categoryEditClickHandler();
        auto* name = control<QLineEdit>(*shownEditor(shown.screen), "categoryNameCtl");
        // Typed and taken back is no change.
        QTest::keyClicks(name, "x");
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, Qt::Key_Escape);
        QTRY_VERIFY(!shown.screen.RBLEditCategoryPopover());
        QVERIFY(dialogs.requests().isEmpty());
    }

    void closingWithoutSavingLeavesNoEditedItem()
    {
        Inventory inventory;
        ShownScreen shown;
        selectRows(itemTable(shown.screen), {2});
        // Set beforehand, so that the empty ID at the end proves that cancelling cleared it.
        shown.screen.setEditedItemInventoryItemID("C");
        shown.screen.inventoryItemEditHandler();
        shownEditor(shown.screen)->cancelButtonClick();
        QTRY_VERIFY(!shown.screen.RBLEditCategoryPopover());
        QCOMPARE(shown.screen.editedItemInventoryItemID(), QString());
    }
};

// Supplies the main function with a widget application. The moc include after it is needed because
// the test class is declared in a source file and not in a header.
QTEST_MAIN(TestItemEditorOpening)
#include "tst_itemeditoropening.moc"
