// The item list by keyboard: where the keys go, what they select, and where the keyboard's
// place in the list is after a command rebuilt it.
#include "ItemScreenTesting.h"

#include "items/RBLAskDuplicateCategoryViewController.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "items/editor/MergeItemsVC.h"
#include "items/editor/SBAssignVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/RBLAskDeleteCategoryViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <functional>

using namespace ItemScreenTesting;

namespace {

// Apple, Bee, Cat, Dog and Eel, listed in that order, in a shown and active window.
struct KeyedScreen {
    KeyedScreen()
    {
        inventory.store.item("D", "Dog");
        inventory.store.item("E", "Eel");
        inventory.store.add(&QNP_Model::rooms, "R1", "Kitchen");
        for (const char* id : {"T1", "T2", "T3"})
            inventory.store.add(&QNP_Model::tags, id, QString("Tag ") + id);
        window.emplace();
        if (!QTest::qWaitForWindowActive(&window->screen))
            qFatal("the screen did not become active");
    }
    Screen& screen() { return window->screen; }
    QTableView* table() { return itemTable(window->screen); }
    int currentRow() { return table()->currentIndex().row(); }
    // Rows chosen as the keyboard chooses them: the first, then Shift+Down to the last.
    void keySelect(int first, int last)
    {
        table()->setCurrentIndex(table()->model()->index(first, 0));
        for (int row = first; row < last; ++row)
            QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
    }
    QStringList selectedNames()
    {
        QStringList names;
        for (int row : selectedRows(table()))
            names << table()->model()->index(row, 0).data().toString();
        return names;
    }

    Inventory inventory;
    std::optional<ShownScreen> window;
};

void waitForSave(const Screen& screen)
{
    QTRY_VERIFY(!screen.findChild<ProgressHud*>());
}

template <class T> T* content(Popover* popover)
{
    return popover ? qobject_cast<T*>(popover->contentWidget()) : nullptr;
}

EditAssetCategoryViewController* shownEditor(const Screen& screen)
{
    Popover* popover = screen.RBLEditCategoryPopover();
    return popover && popover->isShown()
               ? qobject_cast<EditAssetCategoryViewController*>(popover->contentWidget())
               : nullptr;
}

QString editedName(const Screen& screen)
{
    const auto* editor = shownEditor(screen);
    return editor ? control<QLineEdit>(*editor, "categoryNameCtl")->text() : QStringLiteral("-");
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

// Each key to the widget that has the keyboard, as a person types.
void press(std::initializer_list<Qt::Key> keys)
{
    for (Qt::Key key : keys) {
        QVERIFY(focused());
        QTest::keyClick(focused(), key);
    }
}

// Tab until the widget has the keyboard; false when it never comes.
bool tabTo(const QWidget* target, int most = 40)
{
    for (int i = 0; i < most && focused() != target; ++i)
        QTest::keyClick(focused(), Qt::Key_Tab);
    return focused() == target;
}

} // namespace

class TestItemListKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The first key after the screen appears moves in the list; no filter changes.
    void theListHasTheKeysWhenShown()
    {
        KeyedScreen keyed;
        QCOMPARE(focused(), keyed.table());
        QCOMPARE(keyed.selectedNames(), QStringList{"Apple"});
        press({Qt::Key_Down});
        QCOMPARE(keyed.selectedNames(), QStringList{"Bee"});
        QCOMPARE(keyed.table()->model()->rowCount(), 5);
        QVERIFY(!keyed.screen().settings().filter.anyInForce());
        QVERIFY(!keyed.screen().settings().filter.filterLocationID);
    }

    void homeAndEndSelect_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<int>("current");
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        QTest::newRow("Home") << 3 << int(Qt::Key_Home) << none << QStringList{"Apple"} << 0;
        QTest::newRow("End") << 1 << int(Qt::Key_End) << none << QStringList{"Eel"} << 4;
        QTest::newRow("Ctrl+Home") << 3 << int(Qt::Key_Home) << ctrl << QStringList{"Apple"} << 0;
        QTest::newRow("Ctrl+End") << 1 << int(Qt::Key_End) << ctrl << QStringList{"Eel"} << 4;
        QTest::newRow("Shift+End")
            << 2 << int(Qt::Key_End) << shift << QStringList{"Cat", "Dog", "Eel"} << 4;
        QTest::newRow("Shift+Home")
            << 1 << int(Qt::Key_Home) << shift << QStringList{"Apple", "Bee"} << 0;
    }
    void homeAndEndSelect()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, selected);
        QFETCH(int, current);
        KeyedScreen keyed;
        keyed.keySelect(from, from);
        QTest::keyClick(keyed.table(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(keyed.selectedNames(), selected);
        QCOMPARE(keyed.currentRow(), current);
        // The detail form shows the one item selected, and none of several.
        const auto shown = keyed.screen().selectedInventoryItem();
        QCOMPARE(shown ? *shown->Name : QString(), selected.size() == 1 ? selected.first() : "");
    }

    // Home starts afresh: Shift+Down then extends from the first row, not from where an
    // earlier Shift range began.
    void homeForgetsAnEarlierRange()
    {
        KeyedScreen keyed;
        keyed.keySelect(3, 4);
        QTest::keyClick(keyed.table(), Qt::Key_Home);
        QTest::keyClick(keyed.table(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(keyed.selectedNames(), (QStringList{"Apple", "Bee"}));
        QTest::keyClick(keyed.table(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(keyed.table(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(keyed.selectedNames(), (QStringList{"Dog", "Eel"}));
    }

    // Return on the list and Ctrl+E open the selected item's editor; Ctrl+Shift+N a new one.
    void keysOpenTheEditor_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("edited");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << "Cat";
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Cat";
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << int(Qt::ControlModifier) << "Cat";
        QTest::newRow("Ctrl+Shift+N")
            << int(Qt::Key_N) << int(Qt::ControlModifier | Qt::ShiftModifier) << "";
    }
    void keysOpenTheEditor()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, edited);
        KeyedScreen keyed;
        keyed.keySelect(2, 2);
        QTest::keyClick(keyed.table(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(shownEditor(keyed.screen()));
        QCOMPARE(editedName(keyed.screen()), edited);
        QCOMPARE(shownEditor(keyed.screen())->assetRecord() == nullptr, edited.isEmpty());
    }

    // The command for one item does nothing with two selected; the new item's still works.
    void ctrlEWantsOneItem()
    {
        KeyedScreen keyed;
        keyed.keySelect(1, 2);
        QTest::keyClick(keyed.table(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!shownEditor(keyed.screen()));
        QTest::keyClick(keyed.table(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editedName(keyed.screen()), QString());
    }

    // Tab reaches the command bar's buttons, and Space presses them.
    void theCommandButtonsTakeTheKeys()
    {
        KeyedScreen keyed;
        keyed.keySelect(1, 1);
        for (const char* name : {"addButtonA", "editButtonA", "deleteButtonA"}) {
            keyed.table()->setFocus();
            QVERIFY2(tabTo(control(keyed.screen(), name)), name);
        }
        QVERIFY(tabTo(control(keyed.screen(), "editButtonA")));
        press({Qt::Key_Space});
        QCOMPARE(editedName(keyed.screen()), QString("Bee"));
    }

    // Tab from the list goes through the command bar as it stands, left to right: edit, add,
    // and the delete button last.
    void tabFromTheListRunsThroughTheCommandBarLeftToRight()
    {
        KeyedScreen keyed;
        keyed.keySelect(1, 1);
        keyed.table()->setFocus();
        QStringList reached;
        for (int i = 0; i < 3; ++i) {
            press({Qt::Key_Tab});
            reached << focused()->objectName();
        }
        QCOMPARE(reached, (QStringList{"editButtonA", "addButtonA", "deleteButtonA"}));
        QVERIFY(control(keyed.screen(), "editButtonA")->x() <
                control(keyed.screen(), "addButtonA")->x());
        QVERIFY(control(keyed.screen(), "addButtonA")->x() <
                control(keyed.screen(), "deleteButtonA")->x());
    }

    // After a command rebuilt the list, the keyboard goes on from the selection it kept:
    // Shift+Down extends it rather than starting at the top.
    void theKeyboardGoesOnFromTheKeptSelection_data()
    {
        using Command = std::function<void(KeyedScreen&)>;
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("selected");

        QTest::newRow("duplicate") << Command([](KeyedScreen& keyed) {
            Screen& screen = keyed.screen();
            screen.duplicateInventoryItemHandler(nullptr);
            auto* ask =
                content<RBLAskDuplicateCategoryViewController>(screen.RBLAskDuplicatePopover());
            QVERIFY(ask);
            ask->okButtonClick();
            waitForSave(screen);
            QCOMPARE(keyed.table()->model()->rowCount(), 6);
        }) << 2 << 2 << QStringList{"Cat", "Cat (copy)"};
        QTest::newRow("assign a room") << Command([](KeyedScreen& keyed) {
            Screen& screen = keyed.screen();
            screen.assignRoomToItemHandler(nullptr);
            auto* assign = content<SBAssignVC>(screen.RBLAssignToItem());
            QVERIFY(assign);
            assign->comboPopup()->setCurrentIndex(assign->comboPopup()->findText("Kitchen"));
            assign->comboItemChange();
            assign->saveButtonClick();
            waitForSave(screen);
            QCOMPARE(*keyed.inventory.store.model().assetscat->at(0)->roomID, QString("R1"));
        }) << 1 << 2 << QStringList{"Bee", "Cat", "Dog"};
        QTest::newRow("assign tags") << Command([](KeyedScreen& keyed) {
            Screen& screen = keyed.screen();
            screen.assignTagsToItemHandler(nullptr);
            auto* picker = content<GenericSelectionVC>(screen.RBLSelectionPopover());
            QVERIFY(picker);
            picker->selectionCheckBoxHandler(0);
            picker->selectAndClose();
            waitForSave(screen);
        }) << 1 << 2 << QStringList{"Bee", "Cat", "Dog"};
        // Cat, the current row, merges into Bee and goes: Bee is where the keyboard is.
        QTest::newRow("merge") << Command([](KeyedScreen& keyed) {
            Screen& screen = keyed.screen();
            screen.mergeItemsIntoOneMenuHandler(nullptr);
            auto* merge = content<MergeItemsVC>(screen.RBLMergeItems());
            QVERIFY(merge);
            merge->saveButtonClick();
            waitForSave(screen);
            QTRY_COMPARE(keyed.table()->model()->rowCount(), 4);
        }) << 1 << 2 << QStringList{"Bee", "Dog"};
    }
    void theKeyboardGoesOnFromTheKeptSelection()
    {
        using Command = std::function<void(KeyedScreen&)>;
        QFETCH(Command, command);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, selected);
        KeyedScreen keyed;
        keyed.keySelect(first, last);
        command(keyed);
        if (QTest::currentTestFailed())
            return;
        keyed.table()->setFocus();
        QTest::keyClick(keyed.table(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(keyed.selectedNames(), selected);
    }

    // The row after the deleted ones is selected, or the one before them at the end.
    void aDeleteSelectsTheNeighbour_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("one") << 1 << 1 << QStringList{"Cat"};
        QTest::newRow("two") << 1 << 2 << QStringList{"Dog"};
        QTest::newRow("the last") << 4 << 4 << QStringList{"Dog"};
        QTest::newRow("all") << 0 << 4 << QStringList{};
    }
    void aDeleteSelectsTheNeighbour()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, selected);
        KeyedScreen keyed;
        Screen& screen = keyed.screen();
        keyed.keySelect(first, last);
        control<QAbstractButton>(screen, "deleteButtonA")->click();
        auto* ask = content<RBLAskDeleteCategoryViewController>(screen.RBLAskDeletePopover());
        QVERIFY(ask);
        ask->okButtonClick();
        waitForSave(screen);
        QCOMPARE(keyed.table()->model()->rowCount(), 5 - (last - first + 1));
        QCOMPARE(keyed.selectedNames(), selected);
        if (!selected.isEmpty()) {
            QVERIFY(screen.selectedInventoryItem());
            QCOMPARE(screen.selectedInventoryItem()->Name, std::optional(selected.first()));
            QCOMPARE(keyed.table()->currentIndex().data().toString(), selected.first());
        }
    }

    // In Assign Tags the keys start in the picker's search field; the arrows pass over tags
    // without ticking them, Space ticks the one highlighted, and Select saves that one alone.
    void tagsAreAssignedByKeyboard()
    {
        KeyedScreen keyed;
        Screen& screen = keyed.screen();
        keyed.keySelect(0, 1);
        screen.assignTagsToItemHandler(nullptr);
        auto* picker = content<GenericSelectionVC>(screen.RBLSelectionPopover());
        QVERIFY(picker);
        QVERIFY(QTest::qWaitForWindowActive(screen.RBLSelectionPopover()));
        QTRY_COMPARE(focused(), picker->searchField());
        press({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Space});
        QVERIFY(tabTo(picker->selectBtn(), 5));
        press({Qt::Key_Space});
        waitForSave(screen);
        QVERIFY(!screen.RBLSelectionPopover());
        const auto& items = *keyed.inventory.store.model().assetscat;
        for (const auto& item : items) {
            const QStringList tags = item->tags ? *item->tags : QStringList();
            const bool chosen = item->Name == QString("Apple") || item->Name == QString("Bee");
            QCOMPARE(tags, chosen ? QStringList{"T2"} : QStringList{});
        }
    }
};

QTEST_MAIN(TestItemListKeys)
#include "tst_itemlistkeys.moc"
