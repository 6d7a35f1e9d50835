/*
 * Drives the room and collection list screens through their common PlaceListScreen base and checks
 * what the items panel, delete, the item editor and drag reordering do to the store. A test builds
 * a Place, which opens a temporary inventory with numbered places, adds items to it, then calls
 * show() to create the screen and select() to pick rows. Results are read back from three sides:
 * the store's records, the labels and cells of the screen, and the notifications that Heard
 * collects. Records must be in the store before show() unless the test posts the matching
 * notification itself, and the helpers that read the screen need show() to have run. Tests that
 * apply to both kinds run twice, switched by the "rooms" column.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "places/CollectionsVC.h"
#include "places/RoomsVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/cells/CellPainter.h"
#include "ui/cells/QNCategoryCellView.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/RBLAskDeleteItemVC.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The notifications a screen's work ends with.
struct Heard : QObject {
    // Since dataReFetched is the sole name observed here, comparing this list with a single entry
    // proves that the work ended in exactly one refetch, and an empty list that there was none.
    QStringList names;
    // Holds the object sent with each jump, which the double-click test expects to be the item's
    // ID as a string, not the item itself.
    QVariantList jumps;
    Heard()
    {
        // Listening starts at construction, so a test creates Heard after its set-up and just
        // before the action; earlier notifications are not counted.
        auto* center = NotificationCenter::defaultCenter();
        center->observe(NotificationNames::dataReFetched, this,
                        [this](const auto& n) { names.append(n.name); });
        center->observe(NotificationNames::JumpToItem, this,
                        [this](const auto& n) { jumps.append(n.object); });
    }
};

// An open inventory with places P0 ... named "Place 0" ... (rooms or collections) and the
// screen of that kind, shown in the shell's configuration unless told otherwise.
struct Place {
    // Member order matters: the temporary inventory is set up before the store is filled, and the
    // screen, declared last, is destroyed first, while the records it shows still exist.
    TempInventory home;
    StoreFixture store;
    bool rooms;
    std::unique_ptr<PlaceListScreen> screen;

    // IDs come from the position in the list, not from the name: {"W", "X"} gives P0 named "W" at
    // sortOrder 0 and P1 named "X" at 1. Tests refer to places by these IDs when they add items.
    Place(bool rooms, const QStringList& names) : rooms(rooms)
    {
        // The expected texts contain amounts such as "$300", so the default locale is fixed and
        // does not depend on the machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Several tests check whether a popover is shown directly after the call that toggles it,
        // so there must be no animation to wait for.
        Popover::setAnimationDuration(0);
        for (int i = 0; i < names.size(); ++i) {
            const QString id = QStringLiteral("P%1").arg(i);
            if (rooms)
                store.add(&QNP_Model::rooms, id, names[i])->sortOrder = i;
            else
                store.add(&QNP_Model::collections, id, names[i])->sortOrder = i;
        }
    }
    explicit Place(bool rooms, int count = 5) : Place(rooms, numbered(count)) {}

    static QStringList numbered(int count)
    {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("Place %1").arg(i);
        return names;
    }

    // Sorting by name and manual reordering are set as opposites: true gives name order without
    // dragging, false gives manual order with it. A second call replaces the screen and destroys
    // the former one, so a reference returned earlier must not be used afterwards.
    PlaceListScreen& show(bool canSort = true)
    {
        if (rooms)
            screen = std::make_unique<RoomsVC>();
        else
            screen = std::make_unique<CollectionsVC>();
        screen->setCanSort(canSort);
        screen->setCanReorder(!canSort);
        // Some tests click at the centre of a row, or a few rows below it, so those points have to
        // lie inside the visible part of the tables.
        screen->resize(1200, 800);
        screen->show();
        return *screen;
    }

    // Adds an item to the store and assigns it to a place through the field that fits the kind
    // under test, roomID or collectionID. The place ID is not checked here. Tests that call this
    // after show() post the save notification themselves before they look at the screen.
    std::shared_ptr<SB_InventoryItem> item(const QString& id, const QString& place,
                                           double price = 0)
    {
        auto item = store.item(id, QStringLiteral("Item ") + id);
        (rooms ? item->roomID : item->collectionID) = place;
        item->purchasePrice = price;
        return item;
    }

    // "name:position" of every place in the store's order.
    QStringList places() const
    {
        // The order of the entries comes from the list and the number from sortOrder, so gaps stay
        // visible: "Place 0:0", "Place 2:2" means that position 1 is free.
        QStringList out;
        // A generic lambda, because rooms and collections are lists of different record types. The
        // name is dereferenced without a test, so each place needs one.
        const auto add = [&](const auto& list) {
            for (const auto& r : std::as_const(*list))
                out << QStringLiteral("%1:%2").arg(*r->name).arg(r->sortOrder);
        };
        if (rooms)
            add(store.model().rooms);
        else
            add(store.model().collections);
        return out;
    }

    // Replaces the selection. Rows are added one at a time, so the screen passes through the
    // states in between: {1, 3} arrives as nothing, then row 1, then both. An empty list just
    // clears the selection.
    void select(const QList<int>& rows) const
    {
        QAbstractItemView* table = screen->mainTableView();
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
    }
    // The label is found by its object name, so the spelling here must match the one set in the
    // screen, odd capitals included; a mismatch would give a null pointer.
    QString status() const { return screen->findChild<QLabel*>("itemINfoField")->text(); }
    // The count and total of a row of the list, as its figure's tooltip reads them.
    QString tally(int row) const
    {
        // The casts hold because show() picks the class by the same flag. Rooms carry the text on
        // the count field, collections on the value field.
        if (rooms)
            return static_cast<RoomsVC&>(*screen).cellAt(row)->countField.toolTip;
        return static_cast<CollectionsVC&>(*screen).cellAt(row)->valueField.toolTip;
    }
    // Returns a copy, so a test can keep the cell of one row while it asks for another. The cast
    // relies on the items table using a delegate for QNCategoryCellView.
    QNCategoryCellView itemCell(int row) const
    {
        auto* table = screen->itemsTableView();
        auto* cells = static_cast<RecordCellDelegate<QNCategoryCellView>*>(table->itemDelegate());
        return *cells->cellFor(table->model()->index(row, 0));
    }
    CommandBarButton* deleteButton() const
    {
        return screen->findChild<CommandBarButton*>("deleteButtonL");
    }
    bool asking() const { return screen->RBLAskDeletePopover()->isShown(); }
    // Presses OK in a question that is already open, then runs the event loop until the progress
    // display is gone, because the work may still be going on when the click returns. If the wait
    // times out, the macro records the failure and returns from this helper alone; the calling
    // test goes on.
    void confirm() const
    {
        screen->askDelete()->okButtonClick();
        QTRY_VERIFY(!screen->findChild<ProgressHud*>());
    }
};

// Shared data table: each test that uses it runs once per row and reads the flag with QFETCH(bool,
// rooms), so the column name and type must stay in step with those tests.
void bothKinds()
{
    QTest::addColumn<bool>("rooms");
    QTest::newRow("rooms") << true;
    QTest::newRow("collections") << false;
}

} // namespace

// Each test builds its own Place, so records and screens do not carry over from one to the next. A
// slot ending in _data fills the table for the slot of the same name, which Qt Test then runs once
// per row.
class TestPlacePanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Items panel ----

    void theStatusLineCountsAndValuesTheSelectedPlacesItems_data() { bothKinds(); }
    void theStatusLineCountsAndValuesTheSelectedPlacesItems()
    {
        QFETCH(bool, rooms);
        Place place(rooms, 2);
        place.item("I1", "P0", 100);
        place.item("I2", "P0", 30);
        place.item("I3", "P0", 20.4);
        place.item("OTHER", "P1", 1000);
        place.store.item("NOWHERE")->purchasePrice = 5;
        // The snapshot's 250 takes the place of I1's price of 100, while I2 and I3 count with
        // their prices: 250 + 30 + 20.4 = 300.4, shown as $300. OTHER lies in P1 and NOWHERE in no
        // place, so neither may add to the sum.
        place.store.snapshot(2024, 5, {{"I1", 250}, {"OTHER", 7}});
        PlaceListScreen& screen = place.show();
        // No row is selected when the screen opens, hence the empty status line.
        QCOMPARE(place.status(), QString());
        place.select({0});
        QCOMPARE(screen.numberOfAssets(), 3);
        QCOMPARE(screen.itemsTableView()->model()->rowCount(), 3);
        QCOMPARE(place.status(), QString("3 item(s). Current value: $300"));
        // The rows are the store's items themselves.
        const auto first = screen.itemsTableView()->model()->index(0, 0).data(Qt::UserRole + 1);
        // Comparing shared pointers compares addresses, so an equal copy of the item would fail
        // here.
        QCOMPARE(first.value<std::shared_ptr<SB_InventoryItem>>(),
                 place.store.model().assetscat->first());

        // Several selected, or none: the list is empty, and so is the status line.
        place.select({0, 1});
        QCOMPARE(screen.itemsTableView()->model()->rowCount(), 0);
        QCOMPARE(place.status(), QString());
        place.select({});
        QCOMPARE(screen.itemsTableView()->model()->rowCount(), 0);
        QCOMPARE(place.status(), QString());
    }

    void aNegativeSumIsShownInParentheses()
    {
        Place place(true, 1);
        place.item("I1", "P0", -50);
        place.show();
        place.select({0});
        // The parentheses stand in for the minus sign, and a negative price does not affect the
        // count.
        QCOMPARE(place.status(), QString("1 item(s). Current value: ($50)"));
    }

    void theItemCellShowsThePanelsFieldsOnly()
    {
        Place place(true, 1);
        place.store.add(&QNP_Model::tags, "T1", "Red");
        place.store.add(&QNP_Model::tags, "T2", "Blue");
        auto tagged = place.item("A", "P0", 10);
        // GONE names no tag in the store and must yield no token; T2 and T1 come out as Blue and
        // Red.
        tagged->tags = makeIdList({"T2", "GONE", "T1"});
        tagged->desc = "A long description";
        tagged->flagged = true;
        tagged->archived = true;
        place.item("B", "P0", 10);
        place.show();
        place.select({0});
        const QNCategoryCellView a = place.itemCell(0);
        QCOMPARE(a.nameField.text, QString("Item A"));
        QCOMPARE(a.descField.toolTip, QString("A long description"));
        QCOMPARE(a.tokenField.objectValue, QStringList({"Blue", "Red"}));
        QCOMPARE(a.flagView.name, QString("ItemFlag2"));
        // An archived item is not red here, and no value is shown.
        QVERIFY(a.nameField.color != CellPainter::systemRed());
        // Item A does have a price of 10, so the empty field shows that the panel leaves the
        // figure out, not that there was none to show.
        QVERIFY(a.valueField.text.isEmpty());
        // B has neither tags nor a flag and is the counterpart to A: no tokens, and the flag
        // hidden.
        const QNCategoryCellView b = place.itemCell(1);
        QVERIFY(b.tokenField.objectValue.isEmpty());
        QVERIFY(b.flagView.hidden);
    }

    void theThumbnailIsThePrimaryDocumentsElseTheFirstWithOne()
    {
        Place place(true, 1);
        auto primary = place.item("A", "P0");
        // DA1 is A's primary document but has no thumbnail. The cell then stays without one
        // although DA2 has a thumbnail: a primary document that is set rules out the search
        // through the others.
        primary->PrimaryDocumentID = "DA1";
        place.store.document("DA1", "A", "a1.jpg");
        place.store.document("DA2", "A", "a2.jpg", "a2-thumb.jpg");
        place.item("B", "P0");
        // B has no primary document, so its documents are tried in order: DB1 has no thumbnail and
        // is passed over, DB2 is the first with one, and DB3 is not reached.
        place.store.document("DB1", "B", "b1.jpg");
        place.store.document("DB2", "B", "b2.jpg", "b2-thumb.jpg");
        place.store.document("DB3", "B", "b3.jpg", "b3-thumb.jpg");
        place.show();
        place.select({0});
        QVERIFY(place.itemCell(0).url.isEmpty());
        QCOMPARE(place.itemCell(1).url.fileName(), QString("b2-thumb.jpg"));
    }

    void aDoubleClickJumpsToTheItem()
    {
        Place place(true, 1);
        place.item("A", "P0");
        place.item("B", "P0");
        PlaceListScreen& screen = place.show();
        place.select({0});
        Heard heard;
        QAbstractItemView* items = screen.itemsTableView();
        const QPoint second = items->visualRect(items->model()->index(1, 0)).center();
        // The plain click goes first, as with a real mouse, because an item view takes a double
        // click only on the index that was pressed last.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(heard.jumps, QVariantList({QString("B")}));
        // The list has two rows, so a point three row heights below the second lies in the empty
        // area, where a double click must not cause another jump.
        const QPoint below(second.x(), second.y() + 3 * QNCategoryCellView::rowHeight);
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, below);
        QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, below);
        QCOMPARE(heard.jumps.size(), 1);
    }

    void theItemEditorTogglesAndAnItemSaveRefreshesOnlyThePanel()
    {
        Place place(true, 1);
        place.item("A", "P0", 10);
        PlaceListScreen& screen = place.show();
        place.select({0});
        screen.itemsTableView()->selectRow(0);
        screen.editItemContextMenuHandler();
        QVERIFY(screen.RBLEditItemPopover() && screen.RBLEditItemPopover()->isShown());
        // The same command closes the editor when it is already open, and the accessor then
        // returns null.
        screen.editItemContextMenuHandler();
        QVERIFY(!screen.RBLEditItemPopover());

        // The spy is created after the screen has loaded, so it counts only resets caused by the
        // save. A reset of the list would drop its selection, which the panel depends on.
        QSignalSpy listReset(screen.mainTableView()->model(), &QAbstractItemModel::modelReset);
        place.item("NEW", "P0", 5);
        // The panel reads its items again on this notification: 10 + 5 gives $15 for two items.
        NotificationCenter::defaultCenter()->post(NotificationNames::AssetCategorySave);
        QCOMPARE(screen.numberOfAssets(), 2);
        QCOMPARE(place.status(), QString("2 item(s). Current value: $15"));
        QCOMPARE(listReset.count(), 0);
    }

    // An item moved to the next place in the item editor opened from the panel: the list's
    // figures follow at once, and keep the rows, the selection and the scroll position.
    void anItemMovedFromThePanelMovesTheListsFigures_data() { bothKinds(); }
    void anItemMovedFromThePanelMovesTheListsFigures()
    {
        QFETCH(bool, rooms);
        Place place(rooms, 2);
        place.item("A", "P0", 10);
        place.item("B", "P0", 5);
        PlaceListScreen& screen = place.show();
        place.select({0});
        QCOMPARE(place.tally(0), QString("2 item(s). Total current value: $15"));
        screen.itemsTableView()->selectRow(0);
        screen.editItemContextMenuHandler();
        QVERIFY(screen.RBLEditItemPopover() && screen.RBLEditItemPopover()->isShown());
        // The editor has a separate box for each kind, found by object name. The check of its
        // current text makes sure that the key press starts from Place 0 and moves to Place 1.
        auto* placeChoice = screen.RBLEditItemPopover()->findChild<QComboBox*>(
            rooms ? "roomNamesPopup" : "collectionNamesPopup");
        QVERIFY(placeChoice);
        QCOMPARE(placeChoice->currentText(), QString("Place 0"));
        QTest::keyClick(placeChoice, Qt::Key_Down);
        QCOMPARE(placeChoice->currentText(), QString("Place 1"));
        QSignalSpy listReset(screen.mainTableView()->model(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(screen.RBLEditItemPopover()->findChild<QPushButton*>("saveButton"),
                          Qt::LeftButton);
        QTRY_VERIFY(!screen.RBLEditItemPopover());
        // Item A takes its 10 along: Place 0 drops from 15 to 5 and Place 1 rises from nothing to
        // 10. The panel still shows Place 0, now with B alone.
        QCOMPARE(place.tally(0), QString("1 item(s). Total current value: $5"));
        QCOMPARE(place.tally(1), QString("1 item(s). Total current value: $10"));
        QCOMPARE(place.status(), QString("1 item(s). Current value: $5"));
        // With no model reset the rows are updated in place, which is what keeps the selection
        // checked below.
        QCOMPARE(listReset.count(), 0);
        QCOMPARE(screen.mainTableView()->selectionModel()->selectedRows().size(), 1);
        QVERIFY(screen.mainTableView()->selectionModel()->isRowSelected(0));
    }

    // A new item made on another screen counts at once as well.
    void aNewItemCountsAtOnce()
    {
        Place place(true, 1);
        place.item("A", "P0", 10);
        place.show();
        place.select({0});
        auto added = place.item("NEW", "P0", 7);
        // Unlike AssetCategorySave above, this notification carries the new record as its object.
        // Afterwards both the row of the list and the panel read 10 + 7 = 17.
        NotificationCenter::defaultCenter()->post(NotificationNames::NewInventoryRecordSave,
                                                  QVariant::fromValue(added));
        QCOMPARE(place.tally(0), QString("2 item(s). Total current value: $17"));
        QCOMPARE(place.status(), QString("2 item(s). Current value: $17"));
    }

    // ---- Delete ----

    void deletingOneRenumbersAndSavesOnce_data() { bothKinds(); }
    void deletingOneRenumbersAndSavesOnce()
    {
        QFETCH(bool, rooms);
        Place place(rooms);
        auto kept = place.item("I", "P2");
        PlaceListScreen& screen = place.show();
        place.select({2});
        Heard heard;
        screen.deleteButtonHandler(place.deleteButton());
        QVERIFY(place.asking());
        QCOMPARE(screen.askDelete()->itemNameCtl()->text(), QString("Place 2"));
        // The OK of the question travels as a notification, and its name tells the two kinds
        // apart, so a confirmation for rooms is not taken for one for collections.
        QCOMPARE(screen.askDelete()->notificationName(),
                 QString(rooms ? "RoomsDelete" : "CollectionsDelete"));
        place.confirm();
        QVERIFY(!place.asking());
        // After a single delete the places behind the gap move up: Place 3 goes from position 3 to
        // 2 and Place 4 from 4 to 3.
        QCOMPARE(place.places(), QStringList({"Place 0:0", "Place 1:1", "Place 3:2", "Place 4:3"}));
        QCOMPARE(heard.names, QStringList({"dataReFetched"}));
        // The item keeps an ID that names no place any more.
        QCOMPARE(rooms ? kept->roomID : kept->collectionID, std::optional<QString>("P2"));
        QCOMPARE(screen.mainTableView()->model()->rowCount(), 4);
    }

    void deletingSeveralKeepsThePositions_data() { bothKinds(); }
    void deletingSeveralKeepsThePositions()
    {
        QFETCH(bool, rooms);
        Place place(rooms);
        place.item("I", "P1");
        PlaceListScreen& screen = place.show();
        // Selecting a place with an item first fills the panel, so the empty panel at the end is a
        // real change and not just the initial state.
        place.select({1});
        QCOMPARE(screen.numberOfAssets(), 1);
        place.select({1, 3});
        Heard heard;
        screen.deleteButtonHandler(place.deleteButton());
        QCOMPARE(screen.askDelete()->itemNameCtl()->text(),
                 QString(rooms ? "Multiple (2) rooms" : "Multiple (2) collections"));
        place.confirm();
        // Unlike a single delete, removing several leaves the other positions alone, gaps
        // included: 0, 2 and 4 stay as they were.
        QCOMPARE(place.places(), QStringList({"Place 0:0", "Place 2:2", "Place 4:4"}));
        QCOMPARE(screen.itemsTableView()->model()->rowCount(), 0);
        QCOMPARE(heard.names, QStringList({"dataReFetched"}));
    }

    // The question about several places names them as what they are, in German too.
    void severalAreAskedAboutByTheirKindInGerman_data()
    {
        QTest::addColumn<bool>("rooms");
        QTest::addColumn<QString>("asked");
        // The whole phrase differs by kind, not just the number, so each row gives the full
        // expected text.
        QTest::newRow("rooms") << true << "Mehrere (3) Räume";
        QTest::newRow("collections") << false << "Mehrere (3) Sammlungen";
    }
    void severalAreAskedAboutByTheirKindInGerman()
    {
        QFETCH(bool, rooms);
        QFETCH(QString, asked);
        // The translation has to be in place before the screen is built and must outlive it;
        // declaring it before Place gives both, since locals are destroyed in reverse order.
        GermanTranslation german;
        QVERIFY(german.installed());
        Place place(rooms);
        PlaceListScreen& screen = place.show();
        place.select({0, 2, 4});
        screen.deleteButtonHandler(place.deleteButton());
        QVERIFY(place.asking());
        QCOMPARE(screen.askDelete()->itemNameCtl()->text(), asked);
    }

    void aSecondPressClosesAndCancelChangesNothing_data() { bothKinds(); }
    void aSecondPressClosesAndCancelChangesNothing()
    {
        QFETCH(bool, rooms);
        Place place(rooms);
        PlaceListScreen& screen = place.show();
        place.select({0});
        Heard heard;
        screen.deleteButtonHandler(place.deleteButton());
        // The button toggles: the second press closes the open question without deleting, and the
        // third opens it again so that Cancel can be tried.
        screen.deleteButtonHandler(place.deleteButton());
        QVERIFY(!place.asking());
        screen.deleteButtonHandler(place.deleteButton());
        screen.askDelete()->cancelButtonClick();
        QTRY_VERIFY(!place.asking());
        // A stray OK of a confirmation no longer shown does nothing.
        NotificationCenter::defaultCenter()->post(screen.askDelete()->notificationName());
        QCOMPARE(place.places().size(), 5);
        QVERIFY(heard.names.isEmpty());
    }

    // The Delete key, the row action and the context menu reach the same command.
    void theKeyAndTheContextMenuDeleteToo()
    {
        Place place(true);
        PlaceListScreen& screen = place.show();
        place.select({4});
        // The key press is handled by the list, so the list takes the focus first, as it would for
        // a user.
        screen.mainTableView()->setFocus();
        QTest::keyClick(screen.mainTableView(), Qt::Key_Delete);
        QVERIFY(place.asking());
        QCOMPARE(screen.askDelete()->itemNameCtl()->text(), QString("Place 4"));
        // The question opened by the key is closed by the menu command, which shows that both go
        // through the same toggle.
        screen.deleteMenuHandler();
        QVERIFY(!place.asking());
    }

    // A row clicked for the context menu but not selected is the one deleted, not "none".
    void theClickedUnselectedRowIsDeleted_data() { bothKinds(); }
    void theClickedUnselectedRowIsDeleted()
    {
        QFETCH(bool, rooms);
        Place place(rooms);
        PlaceListScreen& screen = place.show();
        QAbstractItemView* table = screen.mainTableView();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(1, 0)).center());
        // Clearing the selection leaves the clicked row without a highlight, the state in which
        // the command has to fall back on the click.
        table->clearSelection();
        screen.deleteMenuHandler();
        QCOMPARE(screen.askDelete()->itemNameCtl()->text(), QString("Place 1"));
        place.confirm();
        QCOMPARE(place.places(), QStringList({"Place 0:0", "Place 2:1", "Place 3:2", "Place 4:3"}));
    }

    void aFailedWriteIsShownAndTheFileKeepsTheRecords_data() { bothKinds(); }
    void aFailedWriteIsShownAndTheFileKeepsTheRecords()
    {
        QFETCH(bool, rooms);
        Place place(rooms);
        PlaceListScreen& screen = place.show();
        // A successful save, reported by an empty string, first puts the five places in the file.
        // It must come before the write failure is set up, otherwise there would be no earlier
        // content to compare with.
        QCOMPARE(QNData::shared()->saveData(false), QString());
        WriteSeam seam;
        seam.failWith(QStringLiteral("The disk is full"));
        // Created before the delete, so that the error message is collected here and can be
        // checked instead of waiting for a user.
        ScriptedDialogs dialogs;
        Heard heard;
        place.select({2});
        screen.deleteButtonHandler(place.deleteButton());
        place.confirm();
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests()[0].text.startsWith("ERROR: "));
        QVERIFY(dialogs.requests()[0].text.contains("The disk is full"));
        QFile file(place.home.dataFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Place 2"));
        // Taken back in memory too: the next save keeps it.
        QCOMPARE(place.places().size(), 5);
        // The refetch is announced once even though the write failed, so listeners read the list
        // with the place back in it.
        QCOMPARE(heard.names, QStringList({"dataReFetched"}));
    }

    // ---- Manual order ----

    void aDropMovesTheRecordAndSaves_data()
    {
        // "to" is the row the record is dropped before, counted while it is still in its old
        // place. Moving W from 0 to 2 puts it before Y, and since W's old row closes up it ends at
        // position 1. Moving up needs no such shift: Z from 3 to 1 lands at 1. A value of 4, the
        // number of rows, means the end.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("W before Y") << 0 << 2 << QStringList({"X:0", "W:1", "Y:2", "Z:3"});
        QTest::newRow("Z before X") << 3 << 1 << QStringList({"W:0", "Z:1", "X:2", "Y:3"});
        QTest::newRow("X to the end") << 1 << 4 << QStringList({"W:0", "Y:1", "Z:2", "X:3"});
        // Dropping W before X leaves it where it is; the empty list marks this case, in which
        // nothing may change.
        QTest::newRow("W before X") << 0 << 1 << QStringList();
    }
    void aDropMovesTheRecordAndSaves()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, expected);
        Place place(true, QStringList({"W", "X", "Y", "Z"}));
        PlaceListScreen& screen = place.show(false);
        QVERIFY(screen.CanReorder());
        Heard heard;
        // The caller owns the returned data, hence the unique_ptr. A null result would mean that
        // the rows may not be dragged.
        std::unique_ptr<QMimeData> data(screen.writeRowsWithIndexes({from}));
        QVERIFY(data);
        QVERIFY(screen.validateDrop(screen.mainTableView(), data.get()));
        QVERIFY(screen.acceptDrop(data.get(), to));
        QTRY_VERIFY(!screen.findChild<ProgressHud*>());
        // The drop is accepted here too, but as the order stays the same there is no refetch.
        if (expected.isEmpty()) {
            QCOMPARE(place.places(), QStringList({"W:0", "X:1", "Y:2", "Z:3"}));
            QVERIFY(heard.names.isEmpty());
            return;
        }
        QCOMPARE(place.places(), expected);
        QCOMPARE(heard.names, QStringList({"dataReFetched"}));
        QVERIFY(screen.mainTableView()->selectionModel()->selectedRows().isEmpty());
    }

    void aDropIntoAGappedListNumbersItAnew()
    {
        // Shifting the last two gives the positions W:0, X:1, Y:3, Z:4, a gap such as deleting
        // several places leaves. Dropping W before Y then numbers the whole list from 0, so Y and
        // Z go back to 2 and 3 instead of keeping 3 and 4.
        Place place(true, QStringList({"W", "X", "Y", "Z"}));
        for (int i : {2, 3})
            place.store.model().rooms->at(i)->sortOrder = i + 1;
        PlaceListScreen& screen = place.show(false);
        std::unique_ptr<QMimeData> data(screen.writeRowsWithIndexes({0}));
        QVERIFY(screen.acceptDrop(data.get(), 2));
        QTRY_VERIFY(!screen.findChild<ProgressHud*>());
        QCOMPARE(place.places(), QStringList({"X:0", "W:1", "Y:2", "Z:3"}));
    }

    void noDragInNameOrderNorDuringASearchNorFromElsewhere()
    {
        Place place(true, QStringList({"W", "X", "Y", "Z"}));
        PlaceListScreen& named = place.show(true);
        QVERIFY(!named.writeRowsWithIndexes({0}));
        // Plain text that looks like a row number but is not in the form the list writes for its
        // own drags, so it must not be taken for row 0.
        QMimeData text;
        text.setText("0");
        QVERIFY(!named.validateDrop(named.mainTableView(), &text));
        QVERIFY(!named.acceptDrop(&text, 2));

        // This call destroys the screen behind "named", so that reference must not be used from
        // here on.
        PlaceListScreen& manual = place.show(false);
        // Text or files from another list or program are refused before they are read.
        QVERIFY(!manual.validateDrop(nullptr, &text));
        QVERIFY(!manual.validateDrop(manual.itemsTableView(), &text));
        // Sends real drag and drop events to the viewport as well, so that the path through the
        // table itself is tested and not just the direct calls.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &text,
                              Qt::LeftButton, {});
        QApplication::sendEvent(manual.mainTableView()->viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &text, Qt::LeftButton, {});
        QApplication::sendEvent(manual.mainTableView()->viewport(), &drop);
        QCOMPARE(place.places(), QStringList({"W:0", "X:1", "Y:2", "Z:3"}));

        // Dragging is off during a search even in manual order, and even for a row that matches:
        // the rows on show are then only a part of the list, so their numbers need not match
        // positions in it.
        manual.findChild<QLineEdit*>("searchField")->setText("W");
        QVERIFY(!manual.writeRowsWithIndexes({0}));
    }
};

// Supplies main() with the application object that widgets need. The include below brings in the
// meta-object code for the class, which is required because a Q_OBJECT class is defined in a
// source file here and not in a header.
QTEST_MAIN(TestPlacePanel)
#include "tst_placepanel.moc"
