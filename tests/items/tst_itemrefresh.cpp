/*
 * Drives the inventory item screen through its widgets, posted notifications and direct calls, and
 * checks what the user would then see or what the screen asks others to do. A test fills a store
 * fixture, builds a screen over it, triggers one change and compares fields, selection, list rows,
 * popovers or recorded requests. Order matters: records and stored filters are set before the
 * screen is built, and recorders and URL catchers are put in place before the action they watch.
 * The store and the user defaults are shared state that both the tests and the screen work on, so
 * a change to a record shows only once something makes the screen read it again.
 */
#include "ItemScreenTesting.h"
#include "app/UrlCatcher.h"
#include "support/FakeFileManager.h"
#include "support/ui/ScriptedDialogs.h"

#include "dashboard/views/CatLogCellView.h"
#include "dashboard/views/QNCategoryLogsController.h"
#include "dashboard/views/QNCategoryLogsModel.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace ItemScreenTesting;

namespace {

QString fieldText(const Screen& screen, const char* field)
{
    return control<QLineEdit>(screen, field)->text();
}

// Without an item the notification carries an invalid QVariant, not a QVariant that holds a null
// pointer.
void post(const QString& name, const std::shared_ptr<SB_InventoryItem>& item = nullptr)
{
    NotificationCenter::defaultCenter()->post(name, item ? QVariant::fromValue(item) : QVariant());
}

// "month amount" for each row of a value history.
QStringList shownRows(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        // Both halves come from the same index: the display text is the month and a custom role
        // gives the amount, joined as in "June 2024 $300".
        rows << index.data().toString() + u' ' +
                    index.data(CatLogCellView::LogAmountRole).toString();
    }
    return rows;
}

// The stored filters that a newly saved item must remove. The setting isTagRelationship_AND is
// left out on purpose of the check, because it has to survive.
const char* const filterKeys[] = {"filterLocationID", "filterRoomID", "filterCollectionID",
                                  "filterHeirID", "filterTagID"};

// Every tab of Apple holds one record.
void giveAppleARecordInEachTab(StoreFixture& store)
{
    store.add(&QNP_Model::journal, "J", "Paid")->itemID = "A";
    store.add(&QNP_Model::insurance, "I")->itemID = "A";
    store.add(&QNP_Model::claims, "K")->itemID = "A";
    store.add(&QNP_Model::events, "E", "Service")->itemID = "A";
    store.add(&QNP_Model::loans, "L", "Lent")->itemID = "A";
    // The owner is the second argument here, so no itemID needs to be set afterwards.
    store.document("D", "A");
}

// The screen's delete requests: the table and the name of the anchor, empty for the row.
struct DeleteRequests : QObject {
    using Request = QPair<QAbstractItemView*, QString>;
    // Requests in the order they came. The table pointers are borrowed from the screen and serve
    // only for comparison.
    QList<Request> asked;
    explicit DeleteRequests(Screen& screen)
    {
        // Passing this as context ends the connection with the recorder, which the tests declare
        // after the screen and which is therefore destroyed first.
        connect(&screen, &Screen::deleteCommandRequested, this,
                [this](QAbstractItemView* table, QWidget* anchor) {
                    asked.append({table, anchor ? anchor->objectName() : QString()});
                });
    }
};

} // namespace

// Tests declare the Inventory before the screen, so the records outlive the widgets that show
// them.
class TestItemRefresh : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Expected texts such as "June 2024 $300" are in US English, so the locale is fixed and the
    // machine's own settings do not count.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void settingsChangedRefreshesOnlyTheCustomCaptions()
    {
        Inventory inventory;
        QNP_Model& model = inventory.store.model();
        model.customA = "Insured";
        model.customC = "Colour";
        Screen screen;
        QCOMPARE(control<QLabel>(screen, "customALabel")->text(), QString("Insured:"));
        model.customA = "Valuation";
        model.customC = "";
        // The name changes in the store but no item is announced as saved. The name field must
        // therefore still read Apple at the end, which shows that the settings notification does
        // not reload the item.
        model.assetscat->at(1)->Name = "Renamed";
        post(NotificationNames::ApPSettingsChanged);
        QCOMPARE(control<QLabel>(screen, "customALabel")->text(), QString("Valuation:"));
        // An empty caption leaves the label empty, without a lone colon.
        QCOMPARE(control<QLabel>(screen, "customCLabel")->text(), QString());
        QCOMPARE(fieldText(screen, "nameCtl"), QString("Apple"));
    }

    void aNewItemIsListedSelectedAndScrolledTo()
    {
        Inventory inventory;
        // Forty more items make the list taller than its viewport, so scrolling can be observed.
        // The numbers are padded to two digits, as in "Nut 05", so that sorting by text keeps them
        // in numeric order.
        for (int i = 0; i < 40; ++i)
            inventory.store.item(QString("N%1").arg(i),
                                 QString("Nut %1").arg(i, 2, 10, QChar('0')));
        // No item matches "R", so the list starts with no rows and only clearing the filters can
        // bring the new item into view.
        for (const char* key : filterKeys)
            UserDefaults::setValue(key, "R");
        // Stored explicitly so that the later check can tell a kept value from a removed key.
        UserDefaults::setValue("isTagRelationship_AND", false);
        ShownScreen window;
        Screen& screen = window.screen;
        QTableView* items = itemTable(screen);
        QCOMPARE(items->model()->rowCount(), 0);

        auto zebra = QNData::shared()->insertNewAssetCategory(QString("Zebra"), QString());
        post(NotificationNames::NewInventoryRecordSave, zebra);
        for (const char* key : filterKeys)
            QVERIFY2(!UserDefaults::contains(key), key);
        QCOMPARE(UserDefaults::value("isTagRelationship_AND"), QVariant(false));
        // Three fixture items, forty nuts and Zebra make 44 rows. Zebra sorts last and so sits in
        // row 43.
        QCOMPARE(items->model()->rowCount(), 44);
        QCOMPARE(selectedRows(items), QList<int>({43}));
        QCOMPARE(screen.selectedInventoryItem(), zebra);
        QCOMPARE(fieldText(screen, "nameCtl"), QString("Zebra"));
        QVERIFY(
            items->viewport()->rect().contains(items->visualRect(items->model()->index(43, 0))));
        // Row 43 would also be visible in a list tall enough to hold everything; a scroll value
        // above zero proves that the list really moved.
        QVERIFY(items->verticalScrollBar()->value() > 0);
    }

    // The filters a new item clears leave the box too: it shows what the list shows.
    void aNewItemClearsTheFiltersOfTheBox()
    {
        Inventory inventory;
        inventory.store.add(&QNP_Model::rooms, "R1", "Garage");
        inventory.store.model().assetscat->at(1)->roomID = "R1"; // Apple
        // Set before the window exists, so the screen starts with the filter on: the box reads
        // Garage and one row, Apple, is left.
        UserDefaults::setValue("filterRoomID", "R1");
        ShownScreen window;
        Screen& screen = window.screen;
        auto* rooms = control<QComboBox>(screen, "roomNamesPopup");
        QWidget* clear = control(screen, "filterClearBtn");
        QCOMPARE(rooms->currentText(), QString("Garage"));
        QVERIFY(!clear->isHidden());
        QCOMPARE(itemTable(screen)->model()->rowCount(), 1);

        post(NotificationNames::NewInventoryRecordSave,
             QNData::shared()->insertNewAssetCategory(QString("Zebra"), QString()));
        QCOMPARE(itemTable(screen)->model()->rowCount(), 4);
        // Index 0 is the entry without a room filter, matching the four rows now listed.
        QCOMPARE(rooms->currentIndex(), 0);
        QVERIFY(clear->isHidden());
        QCOMPARE(screen.filterOnOffImage(), QString("FilterN"));
    }

    void aNewItemThatTheSearchHidesLeavesNothingSelected()
    {
        Inventory inventory;
        Screen screen;
        // Only Bee matches, so the search moves the selection to it.
        control<QLineEdit>(screen, "itemListSearchCtl")->setText("bee");
        QCOMPARE(idOf(screen.selectedInventoryItem()), QString("B"));
        auto zebra = QNData::shared()->insertNewAssetCategory(QString("Zebra"), QString());
        post(NotificationNames::NewInventoryRecordSave, zebra);
        // Unlike the stored filters, the search text is kept. Zebra does not match it, so it has
        // no row to select, and the selection must not stay on Bee as if that were the new item.
        QCOMPARE(control<QLineEdit>(screen, "itemListSearchCtl")->text(), QString("bee"));
        QCOMPARE(selectedRows(itemTable(screen)), QList<int>());
        QCOMPARE(screen.selectedInventoryItem(), nullptr);
        QCOMPARE(fieldText(screen, "nameCtl"), QString());
    }

    // An item saved by an editor of another screen: no rebuild of the list comes first.
    void aSavedItemIsSelectedAndShownAfresh()
    {
        Inventory inventory;
        Screen screen;
        selectRows(itemTable(screen), {1});
        // Store order differs from list order: the store holds Cat, Apple, Bee at 0, 1, 2, while
        // the sorted list shows Apple, Bee, Cat. Row 1 and store index 2 are thus the same item.
        const auto bee = inventory.store.model().assetscat->at(2);
        bee->serialNumber = "S-2";
        post(NotificationNames::AssetCategorySave, bee);
        QCOMPARE(fieldText(screen, "serialCtl"), QString("S-2"));
        QCOMPARE(screen.editedItemInventoryItemID(), QString("B"));

        const auto cat = inventory.store.model().assetscat->at(0);
        // Cat is not the selected item, so this save has to move the selection from row 1 to row 2
        // as well as fill the fields.
        post(NotificationNames::AssetCategorySave, cat);
        QCOMPARE(selectedRows(itemTable(screen)), QList<int>({2}));
        QCOMPARE(fieldText(screen, "nameCtl"), QString("Cat"));

        const auto hidden = inventory.store.item("H", "Hidden");
        // The list has no row for this item, so its save must leave the selection on Cat.
        hidden->archived = true;
        post(NotificationNames::AssetCategorySave, hidden);
        QCOMPARE(selectedRows(itemTable(screen)), QList<int>({2}));
        QCOMPARE(idOf(screen.selectedInventoryItem()), QString("C"));
    }

    void deletingAllDataLeavesNothingSelected()
    {
        Inventory inventory;
        giveAppleARecordInEachTab(inventory.store);
        Screen screen;
        // A document has to be selected beforehand, or the null check after the deletion would
        // prove nothing.
        QVERIFY(screen.selectedDocumentRecord());
        // As the Delete All Data command tells the screens once its save succeeded.
        QVERIFY(QNData::shared()->deleteAllRecords().isNull());
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        NotificationCenter::defaultCenter()->post(NotificationNames::allDataDeleted);
        QCOMPARE(screen.selectedInventoryItem(), nullptr);
        QCOMPARE(screen.selectedDocumentRecord(), nullptr);
        QCOMPARE(itemTable(screen)->model()->rowCount(), 0);
        QCOMPARE(fieldText(screen, "nameCtl"), QString());
        QVERIFY(!enabled(screen, "openButton"));
    }

    // The first four tables name the button at which the request is anchored; the last three
    // expect a null anchor, recorded as an empty string.
    void theDeleteKeyAsksForTheTablesDeleteCommand_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("anchor"); // empty: at the row
        QTest::newRow("items") << "tableViewA"
                               << "deleteButtonA";
        QTest::newRow("journal") << "journalTable"
                                 << "deleteButtonJ";
        QTest::newRow("insurance") << "insuranceTable"
                                   << "deleteButtonI";
        QTest::newRow("claims") << "claimTable"
                                << "deleteButtonC";
        QTest::newRow("events") << "eventsTable"
                                << "";
        QTest::newRow("documents") << "documentListTable"
                                   << "";
        QTest::newRow("loans") << "loanTable"
                               << "";
    }
    void theDeleteKeyAsksForTheTablesDeleteCommand()
    {
        QFETCH(QString, table);
        QFETCH(QString, anchor);
        Inventory inventory;
        giveAppleARecordInEachTab(inventory.store);
        Screen screen;
        // The qualified name is needed because the fetched local variable table hides the helper
        // of that name.
        QTableView* view = ItemScreenTesting::table(screen, qPrintable(table));
        selectRows(view, {0});
        DeleteRequests deletes(screen);
        QSignalSpy previews(&screen, &Screen::documentPreviewRequested);
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(deletes.asked, QList<DeleteRequests::Request>({{view, anchor}}));

        // Space asks for a preview in the documents table alone. In every table of the data set it
        // must keep the row selected and add no delete request.
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(previews.size(), table == "documentListTable" ? 1 : 0);
        QCOMPARE(selectedRows(view), QList<int>({0}));
        QCOMPARE(deletes.asked.size(), 1);
    }

    void theClickedRowsActionsSelectItAlone()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        QTableView* items = itemTable(screen);
        DeleteRequests deletes(screen);
        // visualRect gives viewport coordinates, which is why the mouse events go to the viewport
        // and not to the table itself.
        const QRect cat = items->visualRect(items->model()->index(2, 0));
        // The press tells the screen which row the following actions are meant for, here row 2,
        // Cat. The actions are then called directly, as no menu is operated in the test.
        QTest::mousePress(items->viewport(), Qt::RightButton, {}, cat.center());
        screen.deleteAssetCategory();
        QCOMPARE(selectedRows(items), QList<int>({2}));
        QCOMPARE(deletes.asked, QList<DeleteRequests::Request>({{items, "deleteButtonA"}}));
        // The edit action is a toggle: the first call opens the popover and the second closes it.
        screen.editAssetCategory();
        QVERIFY(screen.RBLEditCategoryPopover());
        screen.editAssetCategory();
        QVERIFY(!screen.RBLEditCategoryPopover());

        // This point lies 80 pixels below the last row, over no item. Both actions must then do
        // nothing, so the request count stays at 1 and no popover opens.
        QTest::mousePress(items->viewport(), Qt::RightButton, {}, QPoint(10, cat.bottom() + 80));
        screen.deleteAssetCategory();
        screen.editAssetCategory();
        QCOMPARE(deletes.asked.size(), 1);
        QVERIFY(!screen.RBLEditCategoryPopover());
    }

    void theItemListCollapsesToAStripAndBack()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        auto* button = control<QAbstractButton>(screen, "colapseItemList");
        QCOMPARE(button->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Left));
        QWidget* list = itemTable(screen)->parentWidget();
        // Remembered so that expanding can be checked to restore this very width and not some
        // default.
        const int expanded = list->width();
        button->click();
        QVERIFY(screen.collapsedMode());
        QCOMPARE(list->width(), 50);
        for (const char* name : {"itemListSearchCtl", "buttonViewA", "addButtonA"})
            QVERIFY2(!control(screen, name)->isVisible(), name);
        QCOMPARE(button->toolTip(), QString("Expand the item list table Ctrl+→"));
        QCOMPARE(button->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
        // The button must stay visible in the 50 pixel strip, since it is also what expands the
        // list again.
        QVERIFY(button->isVisible());

        button->click();
        QVERIFY(!screen.collapsedMode());
        QCOMPARE(list->width(), expanded);
        for (const char* name : {"itemListSearchCtl", "buttonViewA", "addButtonA"})
            QVERIFY2(control(screen, name)->isVisible(), name);
        QCOMPARE(button->toolTip(), QString("Collapse the item list table Ctrl+←"));
    }

    void theValueHistoryOpensAtTheItemAndClosesOnTheSecondRequest()
    {
        Inventory inventory;
        // June also holds a value of 5 for Apple. It must not turn up in Bee's history, which
        // lists only 300 and 280, newest month first.
        inventory.store.snapshot(2024, 6, {{"B", 300}, {"A", 5}});
        inventory.store.snapshot(2024, 5, {{"B", 280}});
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {1});
        control<QAbstractButton>(screen, "valueHistoryButton")->click();
        Popover* popover = screen.categoryLogPopover();
        QVERIFY(popover && popover->isShown());
        // Though a button opens it, the popover is anchored to the list's viewport, where the
        // item's row is.
        QCOMPARE(popover->anchorWidget(), itemTable(screen)->viewport());
        auto* logs = qobject_cast<QNCategoryLogsController*>(popover->contentWidget());
        QVERIFY(logs);
        QCOMPARE(logs->categoryNameLbl()->text(), QString("Bee"));
        QCOMPARE(shownRows(*logs->model()), QStringList({"June 2024 $300", "May 2024 $280"}));

        screen.showAssetLogs();
        QVERIFY(!screen.categoryLogPopover());
        // With two rows selected there is no single item whose history could be shown, so the
        // request opens nothing.
        selectRows(itemTable(screen), {0, 1});
        screen.showAssetLogs();
        QVERIFY(!screen.categoryLogPopover());
    }

    // Pressed as the user presses it: the second press closes the list and opens no new one.
    void historyPressedTwiceClosesTheValueHistory()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {1});
        auto* history = control<QAbstractButton>(screen, "valueHistoryButton");
        // mouseClick sends real press and release events, whereas click() runs the button's action
        // directly. A popover that closes on a press outside it is therefore exercised together
        // with the button's own handling.
        QTest::mouseClick(history, Qt::LeftButton);
        // The guarded pointer turns null if the popover is destroyed, so the check after the
        // second press holds whether it was deleted or merely hidden.
        QPointer<Popover> first = screen.categoryLogPopover();
        QVERIFY(first && first->isShown());
        QTest::mouseClick(history, Qt::LeftButton);
        QVERIFY(!first || !first->isShown());
        QVERIFY(!screen.categoryLogPopover() || !screen.categoryLogPopover()->isShown());
        // A third press must open the list again, which shows that the closing press left no state
        // behind that swallows the next one.
        QTest::mouseClick(history, Qt::LeftButton);
        QVERIFY(screen.categoryLogPopover() && screen.categoryLogPopover()->isShown());
    }

    void theWebLinkOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened");
        QTest::newRow("bare host") << "example.com"
                                   << "http://example.com";
        QTest::newRow("https") << "  https://example.com/a "
                               << "https://example.com/a";
        // An empty expected value means that nothing may be opened.
        QTest::newRow("script") << "javascript:alert(1)"
                                << "";
        // The letters "http" later in the path must not be mistaken for a scheme, so the prefix is
        // still added.
        QTest::newRow("http elsewhere in the text") << "www.example.com/http-guide"
                                                    << "http://www.example.com/http-guide";
    }
    void theWebLinkOpensOnlyWebAddresses()
    {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        Inventory inventory;
        inventory.store.model().assetscat->at(1)->zillowURL = link;
        Screen screen;
        // The catcher also takes javascript and file, so an address opened against expectation is
        // counted here and fails the test instead of going unnoticed.
        UrlCatcher urls({"http", "https", "javascript", "file"});
        control<QAbstractButton>(screen, "openInSafariBtn")->click();
        QCOMPARE(urls.urls.size(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(urls.urls.first().toString(), opened);
    }

    void onlyADocumentInsideTheInventoryFolderIsOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("opened");
        QTest::newRow("inside") << "inside" << true;
        QTest::newRow("outside") << "outside" << false;
        // Lying in the right folder is not enough: a desktop launcher is refused there too.
        QTest::newRow("launcher inside") << "launcher" << false;
    }
    void onlyADocumentInsideTheInventoryFolderIsOpened()
    {
        QFETCH(QString, kind);
        QFETCH(bool, opened);
        Inventory inventory;
        // The directory is removed when this object goes, so it has to live until the click has
        // been checked.
        QTemporaryDir elsewhere;
        QString path = StoreFixture::writeFile("D.pdf", "%PDF-1.4");
        // The outside file has the same name and content as the inside one, so only its location
        // can explain the refusal.
        if (kind == "outside")
            path = StoreFixture::writeFile(elsewhere.filePath("D.pdf"), "%PDF-1.4");
        else if (kind == "launcher")
            path = StoreFixture::writeFile("D.desktop", "[Desktop Entry]\nExec=sh\n");
        inventory.store.document("D", "A", path);
        Screen screen;
        ScriptedDialogs dialogs;
        UrlCatcher urls({"file"});
        // Must come before the click. Qt Test also fails the test if the announced warning never
        // arrives, so this checks the log message as well as silencing it.
        if (!opened)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Attached file not opened"));
        control<QAbstractButton>(screen, "openButton")->click();
        QCOMPARE(urls.urls.size(), opened ? 1 : 0);
        // A refusal shows exactly one dialog and a successful opening shows none.
        QCOMPARE(dialogs.requests().size(), opened ? 0 : 1);
        if (!opened)
            QCOMPARE(dialogs.requests().first().text, QString("Unable to open selected file!"));
    }

    void revealShowsTheDocumentInTheFileManager()
    {
        // The reveal request travels over D-Bus, so without a session bus the test is skipped and
        // not failed.
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus (run the tests under dbus-run-session)");
        Inventory inventory;
        const QString path = StoreFixture::writeFile("D.pdf", "%PDF-1.4");
        inventory.store.document("D", "A", path);
        Screen screen;
        FakeFileManager fileManager;
        // The fake has to own its place on the bus before the click, or the request would not
        // reach it.
        QVERIFY(fileManager.isRegistered());
        QSignalSpy shownItems(&fileManager, &FakeFileManager::itemsShown);
        control<QAbstractButton>(screen, "revealButton")->click();
        // wait succeeds only for a signal emitted while it runs, so the call must arrive after
        // click() has returned, within two seconds.
        QVERIFY(shownItems.wait(2000));
        // One call with one fully encoded file URL is expected, not a plain path.
        QCOMPARE(fileManager.shownItems,
                 QList<QStringList>{{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}});
    }
};

QTEST_MAIN(TestItemRefresh)
#include "tst_itemrefresh.moc"
