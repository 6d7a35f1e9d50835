/*
 * Drives the rooms and collections list screens as real widgets and checks what they show, enable
 * and store. A test first builds a Screens, which sets the locale and fills the store, and then
 * shows a screen, so the list loads from records that are already there. The helpers select or
 * press rows, and the checks read child widgets by object name, the connector's position on the
 * background, and UserDefaults. Where a change reaches the list by a notification or a saved edit,
 * the check waits with a QTRY macro before it reads the rows.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "places/CollectionsVC.h"
#include "places/PlaceBgView.h"
#include "places/RoomsVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// An open inventory with rooms and collections "Room 00" ... in a temporary home, and the two
// screens as the shell makes them (name order, no reordering), shown.
struct Screens {
    // Members are destroyed in reverse order: the screens go first, then the store they read, and
    // the temporary home last. Keep the screens below the store.
    TempInventory home;
    StoreFixture store;
    std::unique_ptr<RoomsVC> rooms;
    std::unique_ptr<CollectionsVC> collections;

    // The locale is set before any screen exists, because the expected texts, such as "$1,250",
    // depend on it. A test that needs another locale has to set it after this constructor. With no
    // animation, a popover's state can be checked right after the click.
    explicit Screens(int count = 3)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Popover::setAnimationDuration(0);
        for (int i = 0; i < count; ++i) {
            // The number is padded to two digits, so name order is number order up to 99: "Room
            // 02" comes before "Room 10". Ids are not padded, so row 2 holds R2.
            store.add(&QNP_Model::rooms, QStringLiteral("R%1").arg(i),
                      QStringLiteral("Room %1").arg(i, 2, 10, QLatin1Char('0')));
            store.add(&QNP_Model::collections, QStringLiteral("C%1").arg(i),
                      QStringLiteral("Collection %1").arg(i, 2, 10, QLatin1Char('0')));
        }
    }
    // The switches are set before show(), since showing is what sets the list up and settles
    // sorting against reordering. The fixed 1000 by 700 size is the starting point for the tests
    // that resize later. A second call replaces the screen made before.
    template <class Screen> Screen& show(std::unique_ptr<Screen>& screen)
    {
        screen = std::make_unique<Screen>();
        screen->setCanSort(true);
        screen->setCanReorder(false);
        screen->resize(1000, 700);
        screen->show();
        return *screen;
    }
};

// Gives null when no child of that type has the name. The tests use most results unchecked, so
// renaming an object in a screen crashes them rather than failing a comparison.
template <class T> T* child(const QWidget& screen, const char* name)
{
    return screen.findChild<T*>(QLatin1String(name));
}

// Replaces the selection without a mouse event. The old selection is cleared first, since each
// Select only adds its row; that way {0, 2} ends as exactly two selected rows, and an empty list
// leaves none.
void selectRows(PlaceListScreen& screen, const QList<int>& rows)
{
    QAbstractItemView* table = screen.mainTableView();
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Sends a real press and release to the viewport, for tests that need the screen to see a click.
// The row must be scrolled into view, or its rectangle lies outside. The rectangle is looked up
// again for the release in case the press moved the row.
void pressRow(PlaceListScreen& screen, int row)
{
    QAbstractItemView* table = screen.mainTableView();
    QTest::mousePress(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row, 0)).center());
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {},
                        table->visualRect(table->model()->index(row, 0)).center());
}

// The popover pointer is tested first because it can be null, as on a screen whose editor has not
// been opened.
bool editorShown(const PlaceListScreen& screen)
{
    return screen.RBLEditObjectPopover() && screen.RBLEditObjectPopover()->isShown();
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data fills the table
// of rows for the slot it is named after. Tests share no fixture object; each makes its own
// Screens.
class TestPlaceScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCountIsGroupedAsGermanWrites()
    {
        Screens screens(1234);
        // German is set only around show(), after the Screens constructor has chosen English. The
        // label is read once English is back, so its "1.234" proves that the count was written
        // while the screen was being shown.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        RoomsVC& rooms = screens.show(screens.rooms);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(child<QLabel>(rooms, "itemListCount")->text(), QString("(1.234)"));
    }

    void theSetUpListsTheRecordsByNameAndWritesTheKeys()
    {
        Screens screens;
        RoomsVC& rooms = screens.show(screens.rooms);
        QCOMPARE(rooms.mainTableView()->model()->rowCount(), 3);
        QCOMPARE(child<QLabel>(rooms, "itemListCount")->text(), QString("(3)"));
        QCOMPARE(child<QLabel>(rooms, "formNameLabel")->text(), QString("Rooms"));
        QCOMPARE(child<QLabel>(rooms, "formItemsLabel")->text(), QString("Room items"));
        QVERIFY(child<QToolButton>(rooms, "sortOrderButton")->isVisible());
        // Each key starts with the class name, so the two screens keep separate settings. Showing
        // the screen is enough to write them; nothing has been clicked yet.
        QVERIFY(UserDefaults::contains("RoomsVC_vcSortOrderKey"));
        QVERIFY(UserDefaults::contains("RoomsVC_vcSearchAllKey"));

        CollectionsVC& collections = screens.show(screens.collections);
        QCOMPARE(child<QLabel>(collections, "formNameLabel")->text(), QString("Collections"));
        QVERIFY(UserDefaults::contains("CollectionsVC_vcSortOrderKey"));
    }

    // Both on: reordering is switched off, since it exists only outside name order.
    void nameOrderSwitchesReorderingOff()
    {
        Screens screens;
        // The screens are made by hand here, because Screens::show() turns reordering off itself
        // and would hide the effect under test. Declared after the store, they are destroyed
        // before it.
        RoomsVC rooms;
        rooms.setCanSort(true);
        rooms.setCanReorder(true);
        rooms.show();
        QVERIFY(rooms.CanSort());
        QVERIFY(!rooms.CanReorder());

        // Without setCanSort the request to reorder stands, and the sort button, which has no use
        // in manual order, is hidden.
        RoomsVC manual;
        manual.setCanReorder(true);
        manual.show();
        QVERIFY(manual.CanReorder());
        QVERIFY(!child<QToolButton>(manual, "sortOrderButton")->isVisible());
    }

    void theCommandBarMatchesTheItemScreens()
    {
        Screens screens;
        RoomsVC& rooms = screens.show(screens.rooms);
        auto* bar = child<CommandBarView>(rooms, "tableButtonsView");
        // The expected places are measured from the bar's right edge in steps of 45. In a bar 500
        // wide, delete starts at 460, add at 415 and edit at 370, which leaves 17 pixels free on
        // the right.
        const int w = bar->width();
        QCOMPARE(child<CommandBarButton>(rooms, "deleteButtonL")->geometry(),
                 QRect(w - 40, 9, 23, 23));
        QCOMPARE(child<CommandBarButton>(rooms, "addButtonL")->geometry(),
                 QRect(w - 85, 9, 23, 23));
        QCOMPARE(child<CommandBarButton>(rooms, "editButtonL")->geometry(),
                 QRect(w - 130, 9, 23, 23));
        QCOMPARE(child<CommandBarButton>(rooms, "addButtonL")->toolTip(),
                 QString("Add a new room"));
        QVERIFY(!child<CommandBarButton>(rooms, "deleteButtonL")->isEnabled());
        QVERIFY(!child<CommandBarButton>(rooms, "editButtonL")->isEnabled());

        // The appearance notification recolours the bar.
        QPalette dark = rooms.palette();
        // A black window colour makes the palette dark. The notification is posted after the
        // palette is set, so that the bar is recoloured from the new colours.
        dark.setColor(QPalette::Window, Qt::black);
        rooms.setPalette(dark);
        NotificationCenter::defaultCenter()->post(NotificationNames::CustmAppearanceChanged);
        QCOMPARE(bar->noiseOpacity(), 0.3);
    }

    void theSelectionDecidesTheCommandsAndTheConnector()
    {
        Screens screens;
        RoomsVC& rooms = screens.show(screens.rooms);
        auto* edit = child<CommandBarButton>(rooms, "editButtonL");
        auto* remove = child<CommandBarButton>(rooms, "deleteButtonL");
        auto* info = child<QLabel>(rooms, "itemINfoField");

        selectRows(rooms, {1});
        QVERIFY(edit->isEnabled());
        QVERIFY(remove->isEnabled());
        QVERIFY(rooms.background()->RecordSelected());
        // The connector's position is the row's top inside the viewport plus 40 on the rooms
        // screen. The expected value is taken from the table, so it holds for any row height.
        const QRect row =
            rooms.mainTableView()->visualRect(rooms.mainTableView()->model()->index(1, 0));
        QCOMPARE(rooms.background()->RecordPosition(), row.top() + 40.0);

        // Two rows can be deleted together but not edited together. The connector points at row 0,
        // whose top is 0, which gives 0 + 40.
        selectRows(rooms, {0, 2});
        QVERIFY(!edit->isEnabled());
        QVERIFY(remove->isEnabled());
        QCOMPARE(rooms.background()->RecordPosition(), 40.0);

        // A text is put in the field first, so that finding it empty proves the cleared selection
        // wiped it and not that it was empty all along.
        info->setText("3 items");
        rooms.mainTableView()->clearSelection();
        QVERIFY(!edit->isEnabled());
        QVERIFY(!remove->isEnabled());
        QCOMPARE(info->text(), QString());
        QVERIFY(!rooms.background()->RecordSelected());
    }

    // After a scroll the row's place is clamped to the visible part of the list.
    void theConnectorFollowsScrollingAndLayout_data()
    {
        // The two screens differ in the fixed distance added to a row's top: 40 for rooms, 35 for
        // collections.
        QTest::addColumn<bool>("collections");
        QTest::addColumn<qreal>("offset");
        QTest::newRow("rooms") << false << 40.0;
        QTest::newRow("collections") << true << 35.0;
    }
    void theConnectorFollowsScrollingAndLayout()
    {
        QFETCH(bool, collections);
        QFETCH(qreal, offset);
        // Forty rows do not fit in the window, so the list can scroll and a selected row can leave
        // the view at either end.
        Screens screens(40);
        // The cast gives both branches one type; RoomsVC and CollectionsVC references have no
        // common type that the conditional operator would find by itself.
        PlaceListScreen& screen =
            collections ? static_cast<PlaceListScreen&>(screens.show(screens.collections))
                        : screens.show(screens.rooms);
        HoverTableView* table = screen.mainTableView();
        PlaceBgView* background = screen.background();
        selectRows(screen, {3});
        const int rowTop = table->visualRect(table->model()->index(3, 0)).top();
        QCOMPARE(background->RecordPosition(), rowTop + offset);

        // At the bottom row 3 lies above the view. Its negative top is clamped to 0, which leaves
        // just the offset.
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        QCOMPARE(background->RecordPosition(), offset);
        // Row 39 is selected while it is visible and then scrolled out below. The clamp stops at
        // the viewport's height, so the connector stays at the lower edge.
        selectRows(screen, {39});
        table->verticalScrollBar()->setValue(0);
        QCOMPARE(background->RecordPosition(), table->viewport()->height() + offset);

        // A layout takes the row's place in the whole list + 40, capped at H - 130.
        selectRows(screen, {2});
        // The size has to change for a layout to happen, hence 650 after 700 and 600 after 650.
        // Row 2 lies two row heights down the list, whatever the scroll position.
        screen.resize(1000, 650);
        QCOMPARE(background->RecordPosition(),
                 2 * table->verticalHeader()->defaultSectionSize() + 40.0);
        // Row 30 reaches the cap once rows are 15 pixels high or more: 30 * 15 + 40 is 490, above
        // 600 - 130 = 470.
        selectRows(screen, {30});
        screen.resize(1000, 600);
        QCOMPARE(background->RecordPosition(), 600 - 130.0);
    }

    void addAndEditOpenTheEditorAndASecondPressClosesIt()
    {
        Screens screens;
        RoomsVC& rooms = screens.show(screens.rooms);
        auto* add = child<CommandBarButton>(rooms, "addButtonL");
        add->click();
        QVERIFY(editorShown(rooms));
        auto* editor = rooms.RBLEditObjectPopover()->findChild<EditRoomsCtl*>();
        QVERIFY(editor);
        // A null record is how the editor is told to add a new room. The edit button below gives
        // it the selected row's record instead.
        QCOMPARE(editor->objectRecord(), nullptr);
        add->click();
        QVERIFY(!editorShown(rooms));

        // Edit, with one row selected, opens the editor for its room.
        selectRows(rooms, {1});
        child<CommandBarButton>(rooms, "editButtonL")->click();
        QVERIFY(editorShown(rooms));
        QCOMPARE(rooms.RBLEditObjectPopover()->findChild<EditRoomsCtl*>()->objectRecord()->name,
                 QString("Room 01"));
        // Add while the editor is open closes it.
        add->click();
        QVERIFY(!editorShown(rooms));
    }

    void aSavedEditReloadsTheListAndClosesTheEditor()
    {
        Screens screens;
        CollectionsVC& collections = screens.show(screens.collections);
        child<CommandBarButton>(collections, "addButtonL")->click();
        auto* editor = collections.RBLEditObjectPopover()->findChild<EditCollection*>();
        editor->findChild<QLineEdit*>("categoryNameCtl")->setText("Aardvarks");
        editor->saveButtonClick();
        // The editor may close only after events have run, so the test waits for that before it
        // reads the list. The new name sorts ahead of "Collection 00" and therefore has to be
        // found in row 0.
        QTRY_VERIFY(!editorShown(collections));
        QCOMPARE(collections.mainTableView()->model()->rowCount(), 4);
        QCOMPARE(collections.recordAt(0)->name, QString("Aardvarks"));
        QCOMPARE(child<QLabel>(collections, "itemListCount")->text(), QString("(4)"));
    }

    void theSearchAndTheDirectionAreTheScreens()
    {
        Screens screens;
        RoomsVC& rooms = screens.show(screens.rooms);
        // The lower-case text finds "Room 02", so the search ignores case. Clearing the field
        // brings all rows back before the direction is tested.
        child<QLineEdit>(rooms, "searchField")->setText("room 02");
        QCOMPARE(rooms.mainTableView()->model()->rowCount(), 1);
        QCOMPARE(child<QLabel>(rooms, "itemListCount")->text(), QString("(1)"));
        child<QLineEdit>(rooms, "searchField")->clear();

        // The order starts ascending, so one click turns it round and stores false. With three
        // rooms, "Room 02" comes first.
        child<QToolButton>(rooms, "sortOrderButton")->click();
        QCOMPARE(rooms.recordAt(0)->name, QString("Room 02"));
        QCOMPARE(UserDefaults::value("RoomsVC_vcSortOrderKey").toBool(), false);
        child<QCheckBox>(rooms, "searchAllCheckbox")->click();
        QCOMPARE(UserDefaults::value("RoomsVC_vcSearchAllKey").toBool(), true);

        // A new screen, as after a restart, reads both back.
        RoomsVC again;
        again.setCanSort(true);
        again.show();
        QCOMPARE(again.recordAt(0)->name, QString("Room 02"));
        QVERIFY(child<QCheckBox>(again, "searchAllCheckbox")->isChecked());
    }

    void theCellsShowCountsAndValues()
    {
        Screens screens(2);
        // The item is complete before a screen is shown, since the cells are computed from the
        // store. Only a purchase price is set, and the expected total shows that this price counts
        // as the current value.
        auto item = screens.store.item("I1");
        item->roomID = QStringLiteral("R1");
        item->collectionID = QStringLiteral("C1");
        item->purchasePrice = 1250;
        RoomsVC& rooms = screens.show(screens.rooms);
        const auto empty = rooms.cellAt(0);
        QCOMPARE(empty->nameField.text, QString("Room 00"));
        QCOMPARE(empty->countField.text, QString("0"));
        QCOMPARE(empty->countField.toolTip, QString("0 item(s). Total current value: $0"));
        QCOMPARE(rooms.cellAt(1)->countField.toolTip,
                 QString("1 item(s). Total current value: $1,250"));

        CollectionsVC& collections = screens.show(screens.collections);
        QCOMPARE(collections.cellAt(1)->valueField.text, QString("$1,250"));
        QCOMPARE(collections.cellAt(1)->valueField.toolTip,
                 QString("1 item(s). Total current value: $1,250"));
        QCOMPARE(collections.cellAt(0)->valueField.text, QString("$0"));
    }

    // The store changed under the list: the old row gives no cell and no record, and edit does
    // nothing.
    void aRowBeyondTheListGivesNothing()
    {
        Screens screens;
        RoomsVC& rooms = screens.show(screens.rooms);
        // A real press is needed: the row it leaves in getSelectedItem() survives clearing the
        // selection, which is the stale row this test is about.
        pressRow(rooms, 2);
        rooms.mainTableView()->clearSelection();
        QCOMPARE(rooms.getSelectedItem(), 2);
        // Two of three rooms go, so row 2 no longer exists. The list learns of it from the
        // notification, and the wait gives it time to reload before the stale row is asked for.
        screens.store.model().rooms->removeLast();
        screens.store.model().rooms->removeLast();
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QTRY_COMPARE(rooms.mainTableView()->model()->rowCount(), 1);
        QCOMPARE(rooms.getSelectedItem(), -1);
        QVERIFY(!rooms.cellAt(2));
        rooms.objectEditHandler(rooms.mainTableView(), false);
        QVERIFY(!editorShown(rooms));
    }

    void theContextMenuEnablesByTheSelection()
    {
        Screens screens;
        RoomsVC& rooms = screens.show(screens.rooms);
        QMenu* menu = rooms.mainTableContextMenu();
        // Finds an entry by the tag in its data, so the order and the texts of the menu do not
        // matter. Both returns need the same type for the lambda, hence the cast of nullptr; a
        // missing tag would crash the checks below.
        const auto entry = [menu](int tag) {
            for (QAction* action : menu->actions())
                if (action->data().toInt() == tag)
                    return action;
            return static_cast<QAction*>(nullptr);
        };
        // The entries are enabled in menuWillOpen(), so it is called again after each change of
        // selection. Entry 0 needs exactly one row, entry 1 at least one.
        rooms.menuWillOpen();
        QVERIFY(!entry(0)->isEnabled());
        QVERIFY(!entry(1)->isEnabled());
        selectRows(rooms, {0});
        rooms.menuWillOpen();
        QVERIFY(entry(0)->isEnabled());
        QVERIFY(entry(1)->isEnabled());
        selectRows(rooms, {0, 1});
        rooms.menuWillOpen();
        QVERIFY(!entry(0)->isEnabled());
        QVERIFY(entry(1)->isEnabled());

        // Only the screen's menu: the row actions leave the list's context menu to it.
        selectRows(rooms, {0});
        rooms.menuWillOpen();
        entry(0)->trigger();
        QVERIFY(editorShown(rooms));
    }
};

// The macro makes the application object that widgets need and runs the class. The moc output is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPlaceScreens)
#include "tst_placescreens.moc"
