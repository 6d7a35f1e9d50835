/*
 * Drives the packing lists screen as a user would, through its buttons, menus, tables and
 * popovers, and checks the result in three places: the rows shown, the records in memory and the
 * data file on disk. A fixture fills and saves a small inventory and builds the screen on demand,
 * so a test can alter the store before the screen first reads it. Changes are saved behind a
 * progress display, so tests wait for that to vanish before reading the file. The expected ID
 * lists also pin down the order in which items are stored, which differs from the name order
 * shown.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/DiscardQuestion.h"
#include "support/ui/MouseGestures.h"
#include "support/ui/ScriptedDialogs.h"

#include "lists/editors/PackingBgView.h"
#include "lists/editors/PackingItemPicker.h"
#include "lists/screens/PackingViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryEx.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Trip.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/ConfirmationVC.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// An open inventory in a temporary home with weighed items (Tent 2.5, apple 1.25, Map without
// a weight, Stove 4, in this store order), the list "Camping" holding Tent, a deleted item, Map
// and Tent again, the empty list "Beach", in kg; and the packing lists screen, shown.
struct Packing {
    // Members are destroyed in reverse order: first the screen, then the records and the store,
    // and the home last. Moving the screen up would let it outlive the store it shows.
    TempInventory home;
    StoreFixture store;
    std::shared_ptr<QNP_PackingList> camping;
    std::shared_ptr<QNP_PackingList> beach;
    std::unique_ptr<PackingViewController> screen;

    Packing()
    {
        // The weights are compared as text, such as "10.3 kg", so the decimal sign must not depend
        // on the machine's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Without an animation a popover opens and closes with no delay for the tests to wait out.
        Popover::setAnimationDuration(0);
        // The store order T, A, M, S is deliberately not the name order, and "apple" is in lower
        // case, so the tests can tell store order, name order and case sensitive order apart.
        item("T", "Tent", 2.5);
        item("A", "apple", 1.25);
        item("M", "Map", std::nullopt);
        item("S", "Stove", 4);
        store.model().weightUnit = "kg";
        // "gone" matches no item, so it is kept in the stored list but has no row. Tent is listed
        // twice and counts twice.
        camping = list("L1", "Camping", {"T", "gone", "M", "T"});
        beach = list("L2", "Beach", {});
        // The file has to hold these lists before a test changes anything, since the failed save
        // test expects to find them there untouched. A null result means success.
        QVERIFY(QNData::shared()->saveData(false).isNull());
    }
    std::shared_ptr<SB_InventoryItem> item(const QString& id, const QString& name,
                                           std::optional<double> weight)
    {
        auto item = store.item(id, name);
        item->weight = weight;
        return item;
    }
    std::shared_ptr<QNP_PackingList> list(const QString& id, const QString& name,
                                          const QStringList& ids)
    {
        auto list = store.add(&QNP_Model::packing, id, name);
        list->itemList = makeIdList(ids);
        return list;
    }
    // Calling this again builds a second screen and then destroys the first, so a reference kept
    // from an earlier call must not be used afterwards.
    PackingViewController& show()
    {
        screen = std::make_unique<PackingViewController>();
        screen->resize(1200, 700);
        screen->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(screen.get());
        return *screen;
    }
    // Selects the list by name in the master table.
    void select(const QString& name) const
    {
        // The row is looked up through the screen, as its sort order decides where a list stands.
        // An unknown name selects nothing and raises no failure.
        for (int row = 0; row < screen->masterModel()->rowCount(); ++row)
            if (screen->recordAt(row)->name == name)
                screen->masterTable()->selectRow(row);
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (const auto& row : screen->detailModel()->rows())
            names << row->category->Name.value_or(QString());
        return names;
    }
    // Parses the file on disk anew at each call, so it shows what was really written. "unreadable"
    // and "missing" are returned in place of IDs, so that a failed comparison names the cause; the
    // deletion test expects "missing" as its proof.
    QStringList savedItemList(const QString& id) const
    {
        QFile file(home.dataFile());
        if (!file.open(QIODevice::ReadOnly))
            return {"unreadable"};
        const QJsonArray lists = QJsonDocument::fromJson(file.readAll())["packing"].toArray();
        for (const QJsonValue& list : lists)
            if (list["ID"].toString() == id) {
                QStringList ids;
                for (const QJsonValue& itemID : list["item_list"].toArray())
                    ids << itemID.toString();
                return ids;
            }
        return {"missing"};
    }
    // Passes at once if no progress display is up, so it has to follow the command that starts the
    // save.
    void waitForSave() const { QTRY_VERIFY(!screen->findChild<ProgressHud*>()); }
    // Chooses the offered items with the given IDs in the open selection and presses Select.
    void choose(const QStringList& ids) const
    {
        GenericSelectionVC* picker = screen->picker()->controller();
        QVERIFY(picker);
        // Each record's mark is set or cleared, so a mark from before does not slip into the
        // choice. IDs that are not offered are ignored.
        for (const auto& record : picker->selectionRecords())
            record->isSelected = ids.contains(record->ID);
        picker->selectAndClose();
    }
    // The selection must be open, as its controller is used unchecked. The IDs come in the order
    // offered.
    QStringList offered() const
    {
        QStringList ids;
        for (const auto& record : screen->picker()->controller()->selectionRecords())
            ids << record->ID;
        return ids;
    }
};

} // namespace

// Each test builds its own Packing, so changes to lists or items do not carry over and the tests
// do not depend on their order.
class TestPackingScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- The lists and their items ----

    void aListShowsItsItemsInNameOrderWithTheirWeight()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        QCOMPARE(screen.itemListCount()->text(), "(2)");
        QCOMPARE(screen.masterTable()->verticalHeader()->defaultSectionSize(), 58);
        QCOMPARE(screen.detailTable()->verticalHeader()->defaultSectionSize(), 79);
        QVERIFY(screen.totalWeightCtl()->text().isEmpty());
        packing.select("Camping");
        QCOMPARE(screen.selectedPackingObject(), packing.camping);
        // The stored T, gone, M, T become Map, Tent, Tent: sorted by name, with the repeat kept
        // and the unknown ID left out.
        QCOMPARE(packing.rowNames(), QStringList({"Map", "Tent", "Tent"}));
        // 2.5 + 2.5 for the two Tents; Map has no weight and adds nothing.
        QCOMPARE(screen.totalWeightCtl()->text(), "5 kg");
        packing.select("Beach");
        QVERIFY(packing.rowNames().isEmpty());
        // A list without items shows no total at all. One that has items without weights shows "0
        // kg", as the removal test expects.
        QVERIFY(screen.totalWeightCtl()->text().isEmpty());
        screen.masterTable()->clearSelection();
        QVERIFY(!screen.selectedPackingObject());
        QVERIFY(screen.totalWeightCtl()->text().isEmpty());
    }

    void theItemsDirectionIsKeptInTheDefaults()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        QCOMPARE(screen.itemsSortOrderKey(), "PackingViewController_vcItemsSortOrderKey");
        // Ascending is the direction before anyone has pressed the button.
        QVERIFY(UserDefaults::boolForKey(screen.itemsSortOrderKey()));
        packing.select("Camping");
        screen.itemsSortOrderButton()->click();
        QCOMPARE(packing.rowNames(), QStringList({"Tent", "Tent", "Map"}));
        QVERIFY(!UserDefaults::boolForKey(screen.itemsSortOrderKey()));
        // A new screen has to read the direction from the defaults. The reference above is dead
        // from here on, hence packing.screen in the next lines.
        packing.show();
        QVERIFY(!packing.screen->itemListSortOrderAscending());
        packing.select("Camping");
        QCOMPARE(packing.rowNames(), QStringList({"Tent", "Tent", "Map"}));
    }

    // ---- Adding items ----

    void addingOffersTheOthersAndStoresTheChosenFirst()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        packing.select("Camping");
        QVERIFY(screen.addItemsBtn()->isEnabled());
        screen.addItemsBtn()->click();
        QVERIFY(screen.RBLSelectionPopover() && screen.RBLSelectionPopover()->isShown());
        // T and M are on the list already, so the other two remain, in store order.
        QCOMPARE(packing.offered(), QStringList({"A", "S"}));
        packing.choose({"S", "A"});
        // The popover goes away through the event loop, so its end is waited for and not tested at
        // once.
        QTRY_VERIFY(!screen.RBLSelectionPopover());
        packing.waitForSave();
        QCOMPARE(packing.rowNames(), QStringList({"apple", "Map", "Stove", "Tent", "Tent"}));
        // 5 for the Tents, 1.25 for apple and 4 for Stove make 10.25.
        QCOMPARE(screen.totalWeightCtl()->text(), "10.3 kg"); // 10.25, a half up as on paper
        // The choice was given as S, A but is stored as A, S, in the order offered, ahead of the
        // old IDs. The addition also drops "gone", which belongs to no item, while the second T
        // stays.
        QCOMPARE(*packing.camping->itemList, QStringList({"A", "S", "T", "M", "T"}));
        QCOMPARE(packing.savedItemList("L1"), QStringList({"A", "S", "T", "M", "T"}));
    }

    void theAddCommandOpensThenClosesTheSelection()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        packing.select("Beach");
        screen.addItemsToPackingListClick(screen.addItemsBtn());
        // A QPointer turns null when its object is deleted, so the wait below sees the first
        // popover really gone before the third command opens a new one.
        QPointer<Popover> first = screen.RBLSelectionPopover();
        QVERIFY(first && first->isShown());
        QCOMPARE(packing.offered(), QStringList({"T", "A", "M", "S"}));
        screen.addItemsToPackingListClick(screen.addItemsBtn());
        QTRY_VERIFY(!first);
        screen.addItemsToPackingListClick(screen.addItemsBtn());
        QVERIFY(screen.RBLSelectionPopover() && screen.RBLSelectionPopover()->isShown());
        screen.picker()->controller()->closeClick();
        QTRY_VERIFY(!screen.RBLSelectionPopover());
        // Closing without choosing must leave the list as it was.
        QVERIFY(packing.beach->itemList->isEmpty());
    }

    // ---- Removing items ----

    void removingTakesEveryOccurrenceAndKeepsGoneIDs()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        packing.select("Camping");
        QVERIFY(!screen.removeItemsBtn()->isEnabled());
        // Row 1 is the first Tent, after Map. Removing works on the item and not on the row, so
        // the other Tent in row 2 goes too.
        screen.detailTable()->selectRow(1);
        QVERIFY(screen.removeItemsBtn()->isEnabled());
        QVERIFY(screen.jumpItemsMenu()->isEnabled());
        QVERIFY(screen.editItemsMenu()->isEnabled());
        screen.removeItemsBtn()->click();
        packing.waitForSave();
        QCOMPARE(packing.rowNames(), QStringList({"Map"}));
        // Map is left, without a weight: the total is zero but not blank.
        QCOMPARE(screen.totalWeightCtl()->text(), "0 kg");
        QVERIFY(!screen.removeItemsBtn()->isEnabled());
        // Unlike an addition, a removal leaves the unknown ID in place.
        QCOMPARE(*packing.camping->itemList, QStringList({"gone", "M"}));
        QCOMPARE(packing.savedItemList("L1"), QStringList({"gone", "M"}));
    }

    void theDetailSwipeOffersEditAndRemove()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        packing.select("Camping");
        QCOMPARE(screen.detailActions()->editAction()->text(), "Edit ...");
        QVERIFY(screen.detailActions()->deleteAction());
        QCOMPARE(screen.detailActions()->deleteAction()->text(), "Remove");
        // The actions work on the row they are shown for, here Map, so this has to come before the
        // trigger. The test selects no item row itself.
        screen.detailActions()->showForRow(0, Qt::RightEdge);
        screen.detailActions()->deleteAction()->trigger();
        packing.waitForSave();
        QCOMPARE(packing.rowNames(), QStringList({"Tent", "Tent"}));
        QCOMPARE(*packing.camping->itemList, QStringList({"T", "gone", "T"}));
    }

    void anItemDeletedFromTheInventoryStaysOnTheListUntilTheNextAddition()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        // Index 2 in store order T, A, M, S. The post that follows tells the screen that the data
        // has changed.
        QNData::shared()->deleteInventoryItem(packing.store.model().assetscat->at(2)); // Map
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        packing.select("Camping");
        QCOMPARE(packing.rowNames(), QStringList({"Tent", "Tent"}));
        // Deleting an item does not touch the lists: M just becomes another ID without a row, like
        // "gone".
        QCOMPARE(*packing.camping->itemList, QStringList({"T", "gone", "M", "T"}));
        screen.addItemsToPackingListClick(nullptr);
        packing.choose({"S"});
        packing.waitForSave();
        // The addition writes the chosen S first and then the old IDs that still have an item, so
        // "gone" and M both disappear.
        QCOMPARE(*packing.camping->itemList, QStringList({"S", "T", "T"}));
    }

    void aFailedSaveIsShownAndTheChangeTakenBack()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        ScriptedDialogs dialogs;
        WriteSeam seam;
        // Set after the fixture's own save, which must succeed, and before the removal, whose save
        // must fail.
        seam.failWith(QStringLiteral("The disk is full"));
        packing.select("Camping");
        screen.detailTable()->selectRow(0);
        screen.removeItemFromPackingListClick();
        packing.waitForSave();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].text.left(7), "ERROR: ");
        QVERIFY(dialogs.requests()[0].text.contains("The disk is full"));
        // The whole list is back in its old order, with the unknown ID and both Tents. The rows
        // and the file agree with it.
        QCOMPARE(*packing.camping->itemList, QStringList({"T", "gone", "M", "T"}));
        QCOMPARE(packing.rowNames(), QStringList({"Map", "Tent", "Tent"}));
        QCOMPARE(packing.savedItemList("L1"), QStringList({"T", "gone", "M", "T"}));
    }

    // ---- Deleting lists ----

    void deletingAListTakesItOffEveryTrip()
    {
        Packing packing;
        auto trip = packing.store.add(&QNP_Model::trips, "TR1");
        // L1 stands on the trip twice, so the deletion has to take out each occurrence and leave
        // L2.
        trip->packingList = makeIdList({"L1", "L2", "L1"});
        PackingViewController& screen = packing.show();
        packing.select("Camping");
        // This just asks. Nothing is deleted until the confirmation's OK is pressed.
        screen.deleteCategoryHandler(screen.deleteButtonA());
        QCOMPARE(screen.askDelete()->confirmation()->nameField()->text(), "Camping");
        screen.askDelete()->confirmation()->okButtonClick();
        packing.waitForSave();
        QCOMPARE(*trip->packingList, QStringList({"L2"}));
        QCOMPARE(screen.itemListCount()->text(), "(1)");
        QCOMPARE(packing.savedItemList("L1"), QStringList({"missing"}));

        packing.select("Beach");
        screen.deleteCategoryHandler(screen.deleteButtonA());
        screen.askDelete()->confirmation()->okButtonClick();
        packing.waitForSave();
        // With the last list gone there is nothing left to select, so the items and the total have
        // to be cleared as well.
        QCOMPARE(screen.masterModel()->rowCount(), 0);
        QCOMPARE(screen.detailModel()->rowCount(), 0);
        QCOMPARE(screen.itemListCount()->text(), "(0)");
        QVERIFY(screen.totalWeightCtl()->text().isEmpty());
    }

    // ---- Commands ----

    void commandsWithoutAListOrAnItemDoNothing()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        QVERIFY(!screen.addItemsBtn()->isEnabled());
        QVERIFY(!screen.addItemsMenu()->isEnabled());
        // Called directly, because the disabled button would not pass a click on. The handlers
        // have to check for a selection themselves.
        screen.addItemsToPackingListClick(nullptr);
        QVERIFY(!screen.RBLSelectionPopover());
        screen.removeItemFromPackingListClick();
        screen.categoryEditClickHandler();
        QVERIFY(!screen.recordEditor()->isShown());
        packing.select("Camping");
        // Now a list is selected but no item. No progress display means that no save was started,
        // and the four stored IDs include the one without an item.
        screen.removeItemFromPackingListClick();
        QVERIFY(!screen.findChild<ProgressHud*>());
        QCOMPARE(packing.camping->itemList->size(), 4);
    }

    void theCommandsFollowTheSelections()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        packing.select("Camping");
        QVERIFY(screen.addItemsBtn()->isEnabled());
        QVERIFY(screen.addItemsMenu()->isEnabled());
        for (const QAction* action :
             {screen.removeItemsMenu(), screen.jumpItemsMenu(), screen.editItemsMenu()})
            QVERIFY(!action->isEnabled());
        screen.detailTable()->selectRow(0);
        QVERIFY(screen.removeItemsMenu()->isEnabled());
        // A reload keeps the list selected but its item commands wait for a new selection.
        screen.reloadData();
        QCOMPARE(screen.selectedPackingObject(), packing.camping);
        QVERIFY(!screen.addItemsBtn()->isEnabled());
        QVERIFY(!screen.removeItemsBtn()->isEnabled());
        packing.select("Beach");
        // Choosing the other list is a change of selection, which enables the command again.
        QVERIFY(screen.addItemsBtn()->isEnabled());
    }

    // An editor opened from a row, the list's from the lists and the item editor from the
    // items: a press on another row of that list selects the row and leaves the editor open
    // with its typing.
    void anEditorKeepsItsTypingThroughAPressInItsList_data()
    {
        QTest::addColumn<bool>("items");
        QTest::newRow("packing list editor") << false;
        QTest::newRow("item editor") << true;
    }
    void anEditorKeepsItsTypingThroughAPressInItsList()
    {
        QFETCH(bool, items);
        Packing packing;
        PackingViewController& screen = packing.show();
        packing.select("Camping");
        QTableView* list = items ? screen.detailTable() : screen.masterTable();
        // The press needs a second row to land on: Camping shows three items and the store has two
        // lists.
        QVERIFY(list->model()->rowCount() >= 2);
        // The centre is worked out when asked for and in viewport coordinates, which is where the
        // mouse events are sent.
        const auto rowCentre = [list](int row) {
            return list->visualRect(list->model()->index(row, 0)).center();
        };
        // The items start at row 0. The lists start at the selected one: Camping comes after
        // Beach, so first is 1 and other is 0.
        const int first = items ? 0 : list->selectionModel()->selectedRows().value(0).row();
        const int other = first == 0 ? 1 : 0;
        ScriptedDialogs dialogs;
        Popover* popover = nullptr;
        if (items) {
            list->selectRow(first);
            screen.inventoryItemEditHandler(list, false, false);
            popover = screen.RBLEditItemPopover();
        } else {
            MouseGestures::doubleClick(list->viewport(), rowCentre(first));
            popover = screen.recordEditor()->popover();
        }
        QVERIFY(popover);
        // The two editors give their name field different object names.
        auto* name = popover->findChild<QLineEdit*>(items ? "categoryNameCtl" : "tagNameCtl");
        QVERIFY(name);
        DiscardQuestion::keptThroughAPressInItsList(list->viewport(), rowCentre(other), popover,
                                                    name, dialogs);
        // The press must have done its usual work too: the selection has moved to the other row
        // while the editor stayed open.
        QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), other);
    }

    void aSavedListReloadsAndClosesTheEditor()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        screen.addNewCategoryHandler();
        QVERIFY(screen.recordEditor()->isShown());
        // The list goes straight into the store, and the post alone has to bring it onto the
        // screen and close the editor. "Attic" sorts before the others, hence row 0.
        packing.list("L3", "Attic", {});
        NotificationCenter::defaultCenter()->post(NotificationNames::PListRecordSave);
        QCOMPARE(screen.itemListCount()->text(), "(3)");
        QCOMPARE(screen.recordAt(0)->name, "Attic");
        QVERIFY(!screen.recordEditor()->isShown());
    }

    // ---- Connector ----

    void theConnectorFollowsTheSelectedRow()
    {
        Packing packing;
        PackingViewController& screen = packing.show();
        auto* background = screen.findChild<PackingBgView*>();
        QVERIFY(background);
        QVERIFY(!background->RecordSelected());
        packing.select("Camping");
        QVERIFY(background->RecordSelected());
        // Beach sorts first, so one row, 58 high, lies above Camping.
        QCOMPARE(background->RecordPosition(), qreal(58));
        screen.masterTable()->clearSelection();
        QVERIFY(!background->RecordSelected());
    }
};

QTEST_MAIN(TestPackingScreen)
#include "tst_packingscreen.moc"
