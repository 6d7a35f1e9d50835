/*
 * Drives the items section through a launched AppDelegate: jumping to an item by notification,
 * filling the list after a slow load, and walking the controls with Tab. Each test writes the same
 * four-record file into its own temporary home before the delegate starts, then takes the items
 * screen from currentView(). Expected row numbers refer to the sorted, filtered list and not to
 * the order in the file. Launch, the jump and the load finish partly in the event loop, so the
 * tests wait on signals or poll before comparing.
 */
#include "app/ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppDelegate.h"
#include "app/InventoryItemsScreen.h"
#include "app/SectionRegistry.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/ProgressHud.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// A data file whose store order differs from the list's name order: Zebra, Yak (archived),
// Ant, Bee; listed as Ant, Bee, Zebra.
void writeInventory(const TempInventory& home)
{
    auto model = std::make_shared<QNP_Model>();
    model->allocateEmptyArrays();
    model->version = QStringLiteral("4.0");
    // Pairs of ID and name, appended in this order, so Zebra is at position 0 in the file but at
    // row 2 in the list.
    for (const auto& [id, name] :
         QList<QPair<QString, QString>>{{"Z", "Zebra"}, {"Y", "Yak"}, {"A", "Ant"}, {"B", "Bee"}}) {
        auto item = std::make_shared<SB_InventoryItem>();
        item->ID = id;
        item->Name = name;
        // Yak is the one archived record, which is why four records give three rows.
        item->archived = id == "Y";
        model->assetscat->append(item);
    }
    QString error;
    home.write(QStringLiteral("Stowbook.json"), model->toData(&error));
    QVERIFY(error.isNull());
}

QList<int> selectedRows(const QTableView* table)
{
    // Yields a row only when its whole width is selected, in the selection model's order, which is
    // not necessarily ascending.
    QList<int> rows;
    for (const auto& index : table->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

} // namespace

// The real items screen in the shell's items section.
class TestItemsSection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jumpToItemSelectsTheItemAmongTheShownRows_data()
    {
        QTest::addColumn<QString>("itemID");
        QTest::addColumn<QList<int>>("rows");
        // The listed rows are Ant 0, Bee 1 and Zebra 2. An item that is not listed must leave
        // nothing selected, and the previous selection must not survive.
        QTest::newRow("first in the file, last listed") << "Z" << QList<int>{2};
        QTest::newRow("archived, not listed") << "Y" << QList<int>{};
        QTest::newRow("no such item") << "gone" << QList<int>{};
    }
    void jumpToItemSelectsTheItemAmongTheShownRows()
    {
        QFETCH(QString, itemID);
        QFETCH(QList<int>, rows);
        TempInventory home;
        ScriptedDialogs dialogs;
        writeInventory(home);
        AppDelegate delegate(standardSections());
        launch(delegate);

        auto* items = dynamic_cast<InventoryItemsScreen*>(delegate.currentView());
        QVERIFY(items);
        QCOMPARE(items->itemList().count(), 3);
        auto* table = items->findChild<QTableView*>(QStringLiteral("tableViewA"));
        QCOMPARE(table->model()->rowCount(), 3);

        // Leaves the items section, so that the jump has to bring it back as well as select the
        // row.
        delegate.showDashboardView();
        // Starts from Bee, a row that no case expects. Each case therefore has to change the
        // selection, either to row 2 or to none, and selectionChanged is certain to be due.
        table->selectionModel()->select(table->model()->index(1, 0),
                                        QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
        // Created after the preselection, so that change is not recorded.
        QSignalSpy changed(table->selectionModel(), &QItemSelectionModel::selectionChanged);
        NotificationCenter::defaultCenter()->post(NotificationNames::JumpToItem, itemID);
        // The section must have switched by the time post() returns, whereas the selection follows
        // later: wait() accepts only a signal emitted while it is waiting.
        QCOMPARE(delegate.currentView(), items);
        QVERIFY(changed.wait(2000));
        QCOMPARE(selectedRows(table), rows);
    }

    // The screen is up, empty under the progress HUD, while the data file is read; the list
    // fills once the inventory is installed.
    void listFillsOnceTheSlowStartupLoadIsInstalled()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        writeInventory(home);
        AppDelegate delegate(standardSections());
        // Has to be in place before the launch steps, which are called one by one here so that the
        // test regains control while the load is still held.
        HeldLoad held(delegate);
        delegate.applicationWillFinishLaunching();
        delegate.applicationDidFinishLaunching();
        QVERIFY(held.waitUntilReading());
        // Delivers pending events, so the state checked next is what the running shell shows
        // during the read.
        QApplication::processEvents();

        auto* items = dynamic_cast<InventoryItemsScreen*>(delegate.currentView());
        QVERIFY(items && items->isVisible());
        auto* table = items->findChild<QTableView*>(QStringLiteral("tableViewA"));
        QCOMPARE(table->model()->rowCount(), 0);
        QVERIFY(delegate.window()->findChild<ProgressHud*>());

        held.release();
        QTRY_COMPARE(table->model()->rowCount(), 3);
        QVERIFY(!delegate.window()->findChild<ProgressHud*>());
        // Once filled, the list selects its first row without being asked.
        QCOMPARE(selectedRows(table), QList<int>{0});
        QVERIFY(dialogs.requests().isEmpty());
    }

    // In the window, Tab goes through the list's controls as they are seen: the header, the
    // open filter box, the list and its buttons, left to right.
    void tabGoesThroughTheListsControlsInTheirOrder()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        writeInventory(home);
        AppDelegate delegate(standardSections());
        launch(delegate);
        // Focus moves by key only in the active window; without this wait focusWidget() could be
        // null below.
        QVERIFY(QTest::qWaitForWindowActive(delegate.window()));
        auto* items = dynamic_cast<InventoryItemsScreen*>(delegate.currentView());
        QVERIFY(items);
        auto* table = items->findChild<QTableView*>(QStringLiteral("tableViewA"));
        table->setFocus();
        // With the filter box closed, four steps back from the list pass the help button, the sort
        // button and the search field, and end on the filter button.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("filterOnOffbtn"));
        // Space presses the focused button and focus stays there, so the forward walk starts just
        // before the search field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(items->isFilterBoxOn());
        QStringList visited;
        // Fifteen steps: three header controls, eight in the filter box, the list, and its three
        // buttons. The receiver is looked up anew for each key because focus has moved. One Tab
        // must also leave the list, not step through its cells.
        for (int i = 0; i < 15; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        const QStringList expected = {
            "itemListSearchCtl",  "itemsSortButton",      "helpButton",      "locNamesPopup",
            "roomNamesPopup",     "collectionNamesPopup", "heirNamesPopup",  "filterTokenField",
            "filterShowArchived", "filterShowFlagged",    "onlyShowMissing", "tableViewA",
            "editButtonA",        "addButtonA",           "deleteButtonA"};
        QCOMPARE(visited, expected);
    }
};

QTEST_MAIN(TestItemsSection)
#include "tst_itemssection.moc"
