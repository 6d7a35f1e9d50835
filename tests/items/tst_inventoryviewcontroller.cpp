/*
 * Checks the inventory screen from the outside: tests put records into a store and flags, ids and
 * sort fields into UserDefaults, build the screen, and read its tables, buttons and labels by
 * object name. Stored settings have to be in place before the screen is built; later changes reach
 * it through clicks, typed text or posted notifications such as dataReFetched. The item list is a
 * filtered and sorted view, so shown rows differ from store positions, and the Inventory fixture
 * is ordered to make a mix-up visible. The selected item in turn decides what the tabs show.
 */
#include "support/Fixture.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "items/InventoryViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/CommandBarView.h"
#include "util/QNCurrencyFormatter.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using Screen = InventoryViewController;

// Finds a table by its object name, so the names here must match those set in the screen. An
// unknown name ends the whole test program through qFatal() instead of returning null.
QTableView* table(const Screen& screen, const char* name)
{
    auto* found = screen.findChild<QTableView*>(QLatin1String(name));
    if (!found)
        qFatal("no table %s", name);
    return found;
}

// Matches type as well as name. Asking for QAbstractButton finds tool buttons and check boxes
// alike, which the loops over kStoredControls need.
template <class T> T* control(const Screen& screen, const char* name)
{
    auto* found = screen.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QList<int> selectedRows(const Screen& screen)
{
    QList<int> rows;
    for (const auto& index : table(screen, "tableViewA")->selectionModel()->selectedRows())
        rows << index.row();
    // A selection model promises no order for its rows, so they are sorted: a selection made as
    // {2, 1} compares as {1, 2}.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Reads the ids in the order shown, without archived or filtered items. An item without an id
// gives an empty text, so the number of rows still shows.
QStringList shownIDs(const Screen& screen)
{
    QStringList ids;
    for (const auto& item : screen.itemList().rows())
        ids << item->ID.value_or(QString());
    return ids;
}

void selectRows(const Screen& screen, const QList<int>& rows)
{
    QTableView* items = table(screen, "tableViewA");
    QItemSelection selection;
    // One cell per row is enough, as the Rows flag below widens it to the whole row;
    // selectedRows() reports only rows selected in full.
    for (int row : rows)
        selection.select(items->model()->index(row, 0), items->model()->index(row, 0));
    // Dropping the old selection and making the new one is a single step, so the screen does not
    // see an empty selection in between.
    items->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
}

// Waits for the selection the screen makes shortly after it appears or another file opens.
bool waitForSelection(const Screen& screen)
{
    // The spy counts from here on, so call this straight after the step that triggers the
    // selection; one made earlier is missed and the wait ends in false after two seconds.
    QSignalSpy changed(table(screen, "tableViewA")->selectionModel(),
                       &QItemSelectionModel::selectionChanged);
    return changed.wait(2000);
}

// An inventory whose store order differs from the list's name order: Zebra, Yak (archived),
// Ant, Bee; shown as Ant, Bee, Zebra.
struct Inventory {
    // Store positions are Z 0, Y 1, A 2, B 3 and shown rows A 0, B 1, Z 2, so no shown item has
    // the same number in both.
    Inventory()
    {
        store.item("Z", "Zebra");
        store.item("Y", "Yak")->archived = true;
        store.item("A", "Ant");
        store.item("B", "Bee");
    }
    // Declared before the store so that it is set up first and outlives it.
    TempInventory home;
    StoreFixture store;
};

// The screen's direction buttons and check boxes, each with its first-run state.
const QList<QPair<const char*, bool>> kStoredControls = {
    {"itemsSortButton", true},          {"documentSortOrderButton", true},
    {"sortOrderButton", true},          {"insuranceSortOrderButton", false},
    {"claimSortOrderButton", false},    {"eventSortOrderButton", true},
    {"loanSortOrderButton", true},      {"journalSearchAllCheck", false},
    {"insuranceSearchAllCheck", false}, {"claimSearchAllCheck", false},
    {"eventSearchAllCheck", false},     {"loanSearchAllCheck", false},
    {"loanHideReturned", false},
};

// Sort fields as a sort menu stores them: a field past every option included.
void storeSortFields()
{
    const QList<QPair<const char*, int>> fields = {
        {"sortDocumentBy", 1}, {"sortJournalBy", 2}, {"sortInsuranceBy", 1},
        {"sortClaimBy", 7},    {"sortEventBy", 1},   {"sortLoanBy", 1},
    };
    for (const auto& [key, value] : fields)
        UserDefaults::setValue(QLatin1String(key), value);
}

// Reads the raw file instead of asking UserDefaults, so that spelling and order of the keys count
// too. A file that cannot be opened gives empty bytes.
QByteArray storedSettings()
{
    QFile file(UserDefaults::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestInventoryViewController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstRunStoresTheInitialDirectionsAndChecks()
    {
        TempInventory home;
        // Has no effect on the screen, which keeps this direction under the key checked below,
        // beginning with "s". The documents button therefore still comes up checked.
        UserDefaults::setValue("InventoryViewController_documentsSortOrderKey", false);
        Screen screen;
        for (const auto& [name, checked] : kStoredControls)
            QVERIFY2(control<QAbstractButton>(screen, name)->isChecked() == checked, name);
        QCOMPARE(UserDefaults::value("InventoryViewController_socumentsSortOrderKey"),
                 QVariant(true));
        QCOMPARE(UserDefaults::value("InventoryViewController_insuranceSortOrderKey").toBool(),
                 false);
        QCOMPARE(UserDefaults::value("InventoryViewController_loansHideReturnedKey").toBool(),
                 false);
    }

    void storedDirectionsAndSortFieldsAreShown()
    {
        TempInventory home;
        // Claim direction and event search are both off on a first run, so finding them checked
        // proves that the stored values were used.
        UserDefaults::setValue("InventoryViewController_claimSortOrderKey", true);
        UserDefaults::setValue("InventoryViewController_eventsSearchAllKey", true);
        UserDefaults::setValue("sortInsuranceBy", 1);
        Screen screen;
        QVERIFY(control<QToolButton>(screen, "claimSortOrderButton")->isChecked());
        QVERIFY(control<QCheckBox>(screen, "eventSearchAllCheck")->isChecked());
        QCOMPARE(screen.settings().tab(Screen::Tab::Insurance).sortBy, 1);
        // The tool tip names the stored sort field, so it must be set while the screen is built
        // and not just after a pick in the menu.
        QCOMPARE(control<QToolButton>(screen, "insuranceSortOrderButton")->toolTip(),
                 QString("Sort by policy expiry date"));
    }

    // The settings file the screen leaves is the one it left before the tabs were described in
    // one place: the same keys, values and spelling.
    void tabSettingsAreWrittenAsBefore_data()
    {
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("first run") << false << "items/itemscreen_first_run.conf";
        QTest::newRow("every control toggled") << true << "items/itemscreen_toggled.conf";
    }
    void tabSettingsAreWrittenAsBefore()
    {
        QFETCH(bool, toggle);
        QFETCH(QString, fixture);
        Inventory inventory;
        // The sort fields go in before the screen reads its settings, whereas the controls can be
        // toggled only once it exists.
        if (toggle)
            storeSortFields();
        Screen screen;
        if (toggle)
            for (const auto& [name, checked] : kStoredControls)
                control<QAbstractButton>(screen, name)->click();
        // Compared byte for byte and without a wait, so the settings must be on disk as soon as
        // the screen is built or the last click returns.
        QCOMPARE(storedSettings(), Fixture::read(fixture));
    }

    void settingsStoredBeforeAreReadBack()
    {
        Inventory inventory;
        const QByteArray stored = Fixture::read("items/itemscreen_toggled.conf");
        // No setting has been stored by this test yet, so the folder of the settings file may not
        // exist.
        QVERIFY(QDir().mkpath(QFileInfo(UserDefaults::filePath()).path()));
        QFile file(UserDefaults::filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stored);
        // Closing flushes the bytes, which have to be on disk before the screen reads them.
        file.close();
        Screen screen;
        // The file was left with every control toggled, so each must show the opposite of its
        // first-run state: itemsSortButton, true at first, is now false.
        for (const auto& [name, checked] : kStoredControls)
            QVERIFY2(control<QAbstractButton>(screen, name)->isChecked() != checked, name);
        // An empty QString stands for no tool tip; Qt treats null and empty strings as equal here.
        const QList<QPair<const char*, QString>> toolTips = {
            {"documentSortOrderButton", "Sort by 'document added' date"},
            {"sortOrderButton", "Sort by amount"},
            {"insuranceSortOrderButton", "Sort by policy expiry date"},
            {"claimSortOrderButton", QString()},
            {"eventSortOrderButton", QString()},
            {"loanSortOrderButton", QString()},
        };
        for (const auto& [name, toolTip] : toolTips)
            QCOMPARE(control<QToolButton>(screen, name)->toolTip(), toolTip);
        // Reading writes nothing.
        QCOMPARE(storedSettings(), stored);
    }

    void archivedHiddenAndCountShowsTheRows()
    {
        Inventory inventory;
        Screen screen;
        // Yak is archived and left out, which makes 3 of the 4 stored items.
        QCOMPARE(shownIDs(screen), QStringList({"A", "B", "Z"}));
        QCOMPARE(control<QLabel>(screen, "itemListCount")->text(), QString("(3)"));
        QCOMPARE(table(screen, "tableViewA")->model()->rowCount(), 3);
        QCOMPARE(control<QToolButton>(screen, "itemsSortButton")->toolTip(),
                 QString("Sort by inventory item's name"));

        // The search ignores case and looks inside the name: "E" finds Bee and Zebra but not Ant.
        control<QLineEdit>(screen, "itemListSearchCtl")->setText("E");
        QCOMPARE(shownIDs(screen), QStringList({"B", "Z"}));
        QCOMPARE(control<QLabel>(screen, "itemListCount")->text(), QString("(2)"));
    }

    // Large inventories are counted with the user's digit grouping.
    void theCountIsGroupedAsTheUsersLocaleWrites_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("count");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "(1.234)";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "(1,234)";
    }
    void theCountIsGroupedAsTheUsersLocaleWrites()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, count);
        TempInventory home;
        StoreFixture store;
        // Four digits are the fewest that show a group separator.
        for (int i = 0; i < 1234; ++i)
            store.item(QString::number(i), QStringLiteral("Item %1").arg(i));
        // A default-constructed QLocale is a copy of the current default, so it has to be taken
        // before the default is replaced.
        const QLocale previous;
        QLocale::setDefault(locale);
        // A failing QCOMPARE returns early. The guard restores the locale on that path too, or
        // later tests would run with the wrong one.
        const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
        Screen screen;
        QCOMPARE(control<QLabel>(screen, "itemListCount")->text(), count);
    }

    void sortButtonTogglesAndStoresTheDirection()
    {
        Inventory inventory;
        Screen screen;
        auto* button = control<QToolButton>(screen, "itemsSortButton");
        // The button starts checked on a first run, so one click turns the direction to
        // descending.
        button->click();
        QVERIFY(!button->isChecked());
        QCOMPARE(UserDefaults::value("InventoryViewController_itemsSortOrderKey"), QVariant(false));
        QCOMPARE(shownIDs(screen), QStringList({"Z", "B", "A"}));
        // Sorting works on the list shown; the order in the store must not change with it.
        QCOMPARE(idsOf(*inventory.store.model().assetscat), QStringList({"Z", "Y", "A", "B"}));
    }

    void preselectedItemIsFoundAmongTheShownRows_data()
    {
        QTest::addColumn<QString>("itemID");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("third in store, first shown") << "A" << QList<int>{0};
        QTest::newRow("first in store, last shown") << "Z" << QList<int>{2};
        // For an item that is not shown the result is no selection at all, not the nearest row or
        // the one selected before.
        QTest::newRow("hidden archived") << "Y" << QList<int>{};
        QTest::newRow("no such item") << "gone" << QList<int>{};
    }
    void preselectedItemIsFoundAmongTheShownRows()
    {
        QFETCH(QString, itemID);
        QFETCH(QList<int>, rows);
        Inventory inventory;
        Screen screen;
        // Gives the screen an earlier selection to drop. Without it the two cases that expect no
        // rows could pass with nothing done.
        selectRows(screen, {1});
        screen.setPreselectedItemID(itemID);
        screen.show();
        // The id is used up by show() itself, although the selection it leads to arrives later.
        QVERIFY(screen.preselectedItemID().isEmpty());
        QVERIFY(waitForSelection(screen));
        QCOMPARE(selectedRows(screen), rows);
        const auto selected = screen.selectedInventoryItem();
        // When no row is expected there must be no selected item either; otherwise it has to be
        // the item displayed in that row.
        QCOMPARE(selected ? *selected->ID : QString(),
                 rows.isEmpty() ? QString() : shownIDs(screen).at(rows.first()));
    }

    void preselectionFollowsTheLoggedValueSort()
    {
        Inventory inventory;
        inventory.store.snapshot(2024, 3, {{"Z", 5}, {"A", 50}, {"B", 20}});
        UserDefaults::setValue("sortInventoryBy", 1);
        UserDefaults::setValue("UserInventoryValueType", 2);
        // False means descending, so the logged values give A 50, B 20, Z 5.
        UserDefaults::setValue("InventoryViewController_itemsSortOrderKey", false);
        // Here the id comes through the constructor, and it has to outlast the list rebuild below,
        // since the screen is shown only afterwards.
        Screen screen("B");
        QCOMPARE(shownIDs(screen), QStringList({"A", "B", "Z"}));
        inventory.store.item("N", "New"); // not in the snapshot: logged value 0
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(shownIDs(screen), QStringList({"A", "B", "Z", "N"}));
        screen.show();
        QVERIFY(waitForSelection(screen));
        QCOMPARE(selectedRows(screen), QList<int>({1}));
    }

    // A keystroke keeps the value type read last; the preferences announce a change with
    // "dataReFetched", after which the keystrokes sort by the new one.
    void keystrokesSortByTheValueTypeThePreferencesAnnounced()
    {
        Inventory inventory;
        inventory.store.model().assetscat->at(0)->purchasePrice = 1; // Zebra
        inventory.store.model().assetscat->at(2)->purchasePrice = 3; // Ant
        inventory.store.model().assetscat->at(3)->purchasePrice = 2; // Bee
        // Ascending by purchase price gives Z 1, B 2, A 3; by logged value it gives A 5, B 20, Z
        // 50. One is the reverse of the other, so sorting by the wrong value cannot pass.
        inventory.store.snapshot(2024, 3, {{"Z", 50}, {"A", 5}, {"B", 20}});
        UserDefaults::setValue("sortInventoryBy", 1);
        UserDefaults::setValue("UserInventoryValueType", 0);
        Screen screen;
        auto* search = control<QLineEdit>(screen, "itemListSearchCtl");
        search->setText("e");
        // "e" leaves out Ant; of the rest Zebra costs 1 and Bee 2.
        QCOMPARE(shownIDs(screen), QStringList({"Z", "B"}));
        UserDefaults::setValue("UserInventoryValueType", 2);
        // The stored value alone does not reach the list; this notification makes the screen read
        // the value type again.
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(shownIDs(screen), QStringList({"B", "Z"}));
        search->setText("");
        QCOMPARE(shownIDs(screen), QStringList({"A", "B", "Z"}));
        // "b" is also found inside Zebra, so two rows remain whose order tells which value is
        // used: Bee 20 before Zebra 50.
        search->setText("b");
        QCOMPARE(shownIDs(screen), QStringList({"B", "Z"}));
        UserDefaults::setValue("UserInventoryValueType", 0);
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(shownIDs(screen), QStringList({"Z", "B"}));
        search->setText("");
        QCOMPARE(shownIDs(screen), QStringList({"Z", "B", "A"}));
    }

    void firstRecordSelectSelectsTheFirstRow()
    {
        Inventory inventory;
        Screen screen;
        // The screen selects row 0 by itself at first, so another row is needed to see the
        // notification do something.
        selectRows(screen, {2});
        NotificationCenter::defaultCenter()->post(NotificationNames::firstRecordSelect);
        // Still the old row: the selection is made later from the event loop, so code that posts
        // this cannot count on it at once.
        QCOMPARE(selectedRows(screen), QList<int>({2}));
        QVERIFY(waitForSelection(screen));
        QCOMPARE(selectedRows(screen), QList<int>({0}));
    }

    void filterClearRemovesTheStoredFiltersAndShowsEveryItem()
    {
        Inventory inventory;
        inventory.store.model().assetscat->at(0)->roomID = "R";
        UserDefaults::setValue("filterRoomID", "R");
        UserDefaults::setValue("filterLocationID", "L");
        UserDefaults::setValue("filterTagID", "T1,T2");
        UserDefaults::setValue("filterCollectionID", "C");
        UserDefaults::setValue("filterHeirID", "H");
        UserDefaults::setValue("showArchived", true);
        Screen screen;
        // Zebra is in room R but has no location L. The filters must hold together, so nothing is
        // left.
        QCOMPARE(shownIDs(screen), QStringList());

        screen.filterClearHandler();
        for (const char* key : {"filterLocationID", "filterRoomID", "filterCollectionID",
                                "filterHeirID", "filterTagID"})
            QVERIFY2(!UserDefaults::contains(key), key);
        // This one is not removed like the ids above but set to true, both in the settings and in
        // the screen's own filter.
        QCOMPARE(UserDefaults::value("isTagRelationship_AND"), QVariant(true));
        QVERIFY(screen.itemListSettings().filter.isTagRelationship_AND);
        // Archived items stay as the archived option says.
        QCOMPARE(shownIDs(screen), QStringList({"A", "B", "Y", "Z"}));
    }

    void selectionDecidesTheTabsAndTheSelectedItemGetters()
    {
        Inventory inventory;
        auto& model = inventory.store.model();
        // Item A has 10 + 5.5 = 15.5 in two entries; the 99 belongs to B and must not get into A's
        // total.
        for (const auto& [id, owner, amount] : QList<std::tuple<QString, QString, double>>{
                 {"1", "A", 10}, {"2", "A", 5.5}, {"3", "B", 99}}) {
            auto entry = inventory.store.add(&QNP_Model::journal, id, "Entry " + id);
            entry->itemID = owner;
            entry->amount = amount;
        }
        Screen screen;
        QCOMPARE(selectedRows(screen), QList<int>({0})); // the first row after the first build
        QCOMPARE(*screen.selectedInventoryItem()->ID, QString("A"));
        QCOMPARE(screen.tabRowCount(Screen::Tab::Journal), 2);
        QCOMPARE(control<QLabel>(screen, "totalJournalAmountPaid")->text(),
                 "Total amount paid:    " + QNCurrencyFormatter::exactCurrencyString(15.5));
        QVERIFY(control<QToolButton>(screen, "addButtonJ")->isEnabled());
        QVERIFY(control<QToolButton>(screen, "editButtonA")->isEnabled());

        selectRows(screen, {2, 1});
        // With two rows selected there is no single selected item, so the tabs empty and their add
        // buttons are disabled, while deleting stays possible.
        QCOMPARE(screen.selectedInventoryItem(), nullptr);
        QCOMPARE(screen.tabRowCount(Screen::Tab::Journal), 0);
        // Without a single item the label is the bare zero amount, with no text in front.
        QCOMPARE(control<QLabel>(screen, "totalJournalAmountPaid")->text(),
                 QNCurrencyFormatter::exactCurrencyString(0));
        QVERIFY(control<QToolButton>(screen, "deleteButtonA")->isEnabled());
        QVERIFY(!control<QToolButton>(screen, "editButtonA")->isEnabled());
        QVERIFY(!control<QToolButton>(screen, "addButtonJ")->isEnabled());
        // No row can be -7, so finding it unchanged shows that the getter leaves its argument
        // alone when it returns null.
        qint64 row = -7;
        QCOMPARE(screen.getSelectedInventoryItem(&row), nullptr);
        QCOMPARE(row, -7);
        QStringList ids;
        for (const auto& item : screen.getMultipleSelectedInventoryItems())
            ids << *item->ID;
        // The items come in the order shown, B at row 1 before Z at row 2, although the rows were
        // selected the other way round.
        QCOMPARE(ids, QStringList({"B", "Z"}));
        // Emptying the tab changes the view alone; the three entries are still in the store.
        QCOMPARE(model.journal->size(), 3);
    }

    void clickedRowStandsInForAMissingSelection()
    {
        Inventory inventory;
        Screen screen;
        screen.resize(1000, 600);
        screen.show();
        // The row's rectangle and the mouse press below need a window that is laid out and on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTableView* items = table(screen, "tableViewA");
        items->selectionModel()->clearSelection();
        const QRect second = items->visualRect(items->model()->index(1, 0));
        QTest::mousePress(items->viewport(), Qt::RightButton, {}, second.center());
        // The press may itself have selected the row. Clearing again leaves just the remembered
        // click for the getter to fall back on.
        items->selectionModel()->clearSelection();
        qint64 row = -1;
        const auto item = screen.getSelectedInventoryItem(&row);
        QCOMPARE(row, 1);
        QCOMPARE(item ? *item->ID : QString(), QString("B"));
    }

    void reloadKeepsTheSelectedItemAndShowsNewItems()
    {
        Inventory inventory;
        Screen screen;
        selectRows(screen, {2});
        inventory.store.item("C", "Cat");
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(shownIDs(screen), QStringList({"A", "B", "C", "Z"}));
        // Cat sorts in before Zebra and pushes it from row 2 to row 3. The selection has to follow
        // the item and not the row number.
        QCOMPARE(selectedRows(screen), QList<int>({3}));
        QCOMPARE(*screen.selectedInventoryItem()->ID, QString("Z"));
    }

    void loanAndEventControls()
    {
        Inventory inventory;
        auto returned = inventory.store.add(&QNP_Model::loans, "L1", "Lent to Sam");
        returned->itemID = "A";
        returned->returned = true;
        auto out = inventory.store.add(&QNP_Model::loans, "L2", "Lent to Kim");
        out->itemID = "A";
        Screen screen;
        QCOMPARE(screen.tabRowCount(Screen::Tab::Loans), 2);
        control<QCheckBox>(screen, "loanHideReturned")->click();
        QCOMPARE(UserDefaults::value("InventoryViewController_loansHideReturnedKey"),
                 QVariant(true));
        // L1 is marked as returned and drops out, leaving L2.
        QCOMPARE(screen.tabRowCount(Screen::Tab::Loans), 1);

        control<QCheckBox>(screen, "loanSearchAllCheck")->click();
        QCOMPARE(UserDefaults::value("InventoryViewController_loansSearchAllKey"), QVariant(true));
        control<QToolButton>(screen, "loanSortOrderButton")->click();
        QCOMPARE(UserDefaults::value("InventoryViewController_loansSortOrderKey"), QVariant(false));
        control<QLineEdit>(screen, "loanTableSearch")->setText("sam");
        // "sam" fits L1 alone, and that loan is still hidden as returned, so even a search across
        // items finds nothing.
        QCOMPARE(screen.tabRowCount(Screen::Tab::Loans), 0);

        QCOMPARE(screen.tabRowCount(Screen::Tab::Events), 0);
        auto event = inventory.store.add(&QNP_Model::events, "E1", "Service");
        event->itemID = "A";
        // A record added to the store directly does not show up by itself; this notification makes
        // the events tab read them again.
        NotificationCenter::defaultCenter()->post(NotificationNames::EventsSave);
        QCOMPARE(screen.tabRowCount(Screen::Tab::Events), 1);
    }

    void failedSaveIsShownAndTheChangeStays()
    {
        Inventory inventory;
        Screen screen;
        inventory.store.model().assetscat->at(0)->Name = "Zebra (striped)";
        WriteSeam seam;
        seam.failWith("No space left on device");
        // Has to be in place before the save starts, as the error dialog it records is opened
        // during the save.
        ScriptedDialogs dialogs;
        bool followedUp = false;
        screen.saveUnderProgressOverlay([&] { followedUp = true; });
        // The save finishes later, so the callback is polled for. It must run after a failed save
        // too.
        QTRY_VERIFY(followedUp);
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests().first().text.startsWith("ERROR: "));
        QVERIFY(dialogs.requests().first().text.endsWith("No space left on device"));
        // A failed save does not undo the edit: the new name stays in memory and can be saved
        // again.
        QCOMPARE(*inventory.store.model().assetscat->at(0)->Name, QString("Zebra (striped)"));
    }

    void commandBarsFollowTheAppearance()
    {
        TempInventory home;
        Screen screen;
        const auto bars = screen.findChildren<CommandBarView*>();
        // Also guards the loops below, which would pass without checking anything if no bars were
        // found.
        QCOMPARE(bars.size(), 7);
        for (const auto* bar : bars)
            QCOMPARE(bar->noiseOpacity(), 0.03);
        QPalette dark = screen.palette();
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        screen.setPalette(dark);
        // The dark look is taken from the screen's own palette, here white text on a nearly black
        // window.
        QVERIFY(screen.isDarkMode());
        // There is no wait before this loop, so the bars must have followed by the time
        // setPalette() returns.
        for (const auto* bar : bars)
            QCOMPARE(bar->noiseOpacity(), 0.3);
    }

private:
    // Gives the ids in the order of the list passed in, unlike shownIDs(), which follows the
    // screen. The items must have an id, as it is read without a check.
    static QStringList idsOf(const QList<std::shared_ptr<SB_InventoryItem>>& items)
    {
        QStringList ids;
        for (const auto& item : items)
            ids << *item->ID;
        return ids;
    }
};

QTEST_MAIN(TestInventoryViewController)
#include "tst_inventoryviewcontroller.moc"
