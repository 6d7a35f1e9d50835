/*
 * Drives the item screen's commands against a small sample inventory: delete, duplicate, merge,
 * room, tags and dates. A test builds an Inventory, shows a Screen over it, selects table rows,
 * calls a command handler, answers the popover that opens, then checks the store, the
 * notifications posted and the popover's state. Two orders matter throughout: the store holds the
 * items as C, A, B (Cat, Apple, Bee), while the table lists them as Apple, Bee, Cat, so table row
 * 0 is store index 1. A confirmed command finishes later on the event loop, so a test waits for
 * the progress HUD to go before it reads results.
 */
#include "ItemScreenTesting.h"

#include "support/RefetchCounter.h"
#include "support/WriteSeam.h"
#include "support/ui/EnglishPlurals.h"
#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "items/RBLAskDuplicateCategoryViewController.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "items/editor/MergeItemsVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "ui/cells/RowActions.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/MonthCalendarView.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/RBLAskDeleteCategoryViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <optional>

using namespace ItemScreenTesting;

namespace {

// The names heard, in order.
struct Heard : QObject {
    // Both notification names land in this one list, so a comparison checks their order relative
    // to each other and that none came twice.
    QStringList names;
    Heard()
    {
        // Counting starts at construction, so a test creates its Heard just before the step whose
        // notifications it wants to judge.
        for (const QString name :
             {NotificationNames::dataReFetched, NotificationNames::DashboardEventChange})
            NotificationCenter::defaultCenter()->observe(
                name, this, [this](const NotificationCenter::Notification& n) { names << n.name; });
    }
};

// Gives the IDs in store order, not table order: the untouched sample inventory reads C, A, B.
QStringList itemIDs(const Inventory& inventory)
{
    QStringList ids;
    for (const auto& item : *inventory.store.model().assetscat)
        ids << idOf(item);
    return ids;
}

// True when each item's sortOrder equals its index in the store's list, counting from 0 without
// gaps. After a delete this fails if the remaining items kept their old numbers, for example 0 and
// 2 instead of 0 and 1.
bool numberedInOrder(const Inventory& inventory)
{
    const auto& items = *inventory.store.model().assetscat;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i)->sortOrder != i)
            return false;
    return true;
}

// The HUD is a child of the screen for as long as a command is working, so its absence marks the
// end. QTRY_VERIFY runs the event loop while it polls, which is what lets the deferred work happen
// at all. On a timeout it returns from this helper only: the test is recorded as failed, but the
// caller's next lines still run.
void waitForSave(const Screen& screen)
{
    QTRY_VERIFY(!screen.findChild<ProgressHud*>());
}

QWidget* deleteButton(const Screen& screen)
{
    return control(screen, "deleteButtonA");
}

// Reads the popover's widget as the expected controller type. The cast gives null when the popover
// holds something else, and the popover itself must not be null, so call this only after the
// command that opens it.
template <class T> T* content(Popover* popover)
{
    return qobject_cast<T*>(popover->contentWidget());
}

// Needs a delete question that is already open; the click answers it and the wait covers the
// removal and the save.
void confirmDelete(Screen& screen)
{
    content<RBLAskDeleteCategoryViewController>(screen.RBLAskDeletePopover())->okButtonClick();
    waitForSave(screen);
}

// Gives each item a reminder-carrying event.
void giveEachItemAnEvent(Inventory& inventory)
{
    for (const auto& item : *inventory.store.model().assetscat) {
        // The event's ID is derived from the item's, so Apple's becomes "EA" and no two events
        // collide.
        auto event = inventory.store.add(&QNP_Model::events, "E" + idOf(item), "Service");
        event->itemID = item->ID;
        event->createNotification = true;
        // The date lies ahead so that the reminder is still due while the test runs, and the
        // number of scheduled notifications can stand for the number of items left.
        event->date = QDateTime::currentDateTime().addDays(5);
        event->scheduleSystemNotificationForItem(item->Name.value_or(QString()));
    }
}

} // namespace

// Qt Test runs each private slot once, or once per row when a slot of the same name ending in
// _data supplies rows. Each test makes its own Inventory before its ShownScreen, and since locals
// are destroyed in reverse order, the screen goes while the data it shows still exists.
class TestItemCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The expected texts are written out in US English with proper
    // plurals, such as "1 loan" and "2 loans", so neither the machine's locale nor missing plural
    // forms may decide them.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(EnglishPlurals::install());
    }

    // The label is the item's name for one item and a count for several. The row without a
    // selection uses a null QString, not an empty one, because the test tells "nothing opens" by
    // isNull().
    void theDeleteConfirmationNamesWhatGoes_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("label"); // null: nothing opens
        QTest::addColumn<bool>("german");
        QTest::addColumn<QStringList>("question"); // the title and the line above the label
        QTest::newRow("one") << QList<int>{1} << "Bee" << false
                             << QStringList{"Delete inventory item?", "This item will be deleted:"};
        QTest::newRow("one, German")
            << QList<int>{1} << "Bee" << true
            << QStringList{"Inventargegenstand löschen?", "Dieser Gegenstand wird gelöscht:"};
        QTest::newRow("three") << QList<int>{0, 1, 2} << "Multiple (3) items" << false
                               << QStringList{"Delete inventory items?",
                                              "These items will be deleted:"};
        QTest::newRow("three, German")
            << QList<int>{0, 1, 2} << "Mehrere (3) Gegenstände" << true
            << QStringList{"Inventargegenstände löschen?", "Diese Gegenstände werden gelöscht:"};
        QTest::newRow("none") << QList<int>{} << QString() << false << QStringList();
    }
    void theDeleteConfirmationNamesWhatGoes()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, label);
        QFETCH(bool, german);
        QFETCH(QStringList, question);
        // Being optional, the German translation is loaded only for the rows that ask for it. It
        // is emplaced before the screen is built, so texts set during construction are translated
        // too, and it is declared first so that it outlives the window.
        std::optional<GermanTranslation> translation;
        if (german)
            QVERIFY(translation.emplace().installed());
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), rows);
        screen.deleteInventoryItemHandler(nullptr);
        // The popover object exists even when no question is asked, so the check is on whether it
        // is shown.
        QCOMPARE(screen.RBLAskDeletePopover()->isShown(), !label.isNull());
        if (label.isNull())
            return;
        auto* ask = content<RBLAskDeleteCategoryViewController>(screen.RBLAskDeletePopover());
        QCOMPARE(ask->itemNameCtl()->text(), label);
        QStringList shown;
        // Collects the visible labels other than the one with the item's name. Hidden labels are
        // left out, since their text is not part of what the user reads.
        for (const QLabel* line : ask->findChildren<QLabel*>())
            if (line->isVisible() && line != ask->itemNameCtl())
                shown << line->text();
        // Only the title and the line above the name are compared here; anything further down,
        // such as the record counts, belongs to another test.
        QCOMPARE(shown.mid(0, 2), question);
    }

    // An item without a name, such as one whose name the data file held as a number, is
    // "(unnamed)" wherever the screen names it. The editor's name field stays empty under that
    // hint, so that Save asks for a name and never stores the stand-in.
    void aNamelessItemIsShownUnnamed_data()
    {
        // The two loops cross six places that show a name with two languages, which makes twelve
        // rows, named for example "list" and "list, German".
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("german");
        for (const bool german : {false, true})
            for (const char* view : {"list", "details", "delete question", "duplicate question",
                                     "merge choice", "editor"})
                QTest::addRow("%s%s", view, german ? ", German" : "") << QString(view) << german;
    }
    void aNamelessItemIsShownUnnamed()
    {
        QFETCH(QString, view);
        QFETCH(bool, german);
        std::optional<GermanTranslation> translation;
        if (german)
            QVERIFY(translation.emplace().installed());
        const QString unnamed = german ? QString("(ohne Namen)") : QString("(unnamed)");
        Inventory inventory;
        // Store index 2 is Bee. The name is cleared before the window is built, so the screen
        // never sees the old one.
        const auto bee = inventory.store.model().assetscat->at(2);
        bee->Name.reset();
        ShownScreen window;
        Screen& screen = window.screen;
        // The row is looked up instead of assumed, because an item without a name need not stand
        // where "Bee" stood in the list.
        const int row = int(screen.itemList().rows().indexOf(bee));
        QVERIFY(row >= 0);
        selectRows(itemTable(screen), {row});

        QString shown;
        if (view == "list") {
            // The text comes from the table's model, so it is what the list displays and not the
            // record's own field.
            shown = itemTable(screen)->model()->index(row, 0).data().toString();
        } else if (view == "details") {
            shown = control<QLineEdit>(screen, "nameCtl")->text();
        } else if (view == "delete question") {
            screen.deleteInventoryItemHandler(nullptr);
            shown = content<RBLAskDeleteCategoryViewController>(screen.RBLAskDeletePopover())
                        ->itemNameCtl()
                        ->text();
        } else if (view == "duplicate question") {
            screen.duplicateInventoryItemHandler(nullptr);
            shown = content<RBLAskDuplicateCategoryViewController>(screen.RBLAskDuplicatePopover())
                        ->itemNameCtl()
                        ->text();
        } else if (view == "merge choice") {
            // Merging is asked for with two rows: the nameless item and some other one. Row 0
            // serves as the other unless the nameless item is itself there, in which case row 1
            // does.
            selectRows(itemTable(screen), {row, row == 0 ? 1 : 0});
            screen.mergeItemsIntoOneMenuHandler(nullptr);
            QComboBox* choice = content<MergeItemsVC>(screen.RBLMergeItems())->itemsCombo();
            // The other selected item is Apple or Cat, so the entry with neither name is the
            // nameless item's, wherever it stands in the combo box.
            for (int i = 0; i < choice->count(); ++i)
                if (choice->itemText(i) != "Apple" && choice->itemText(i) != "Cat")
                    shown = choice->itemText(i);
        } else {
            screen.categoryEditClickHandler();
            auto* editor =
                content<EditAssetCategoryViewController>(screen.RBLEditCategoryPopover());
            auto* name = control<QLineEdit>(*editor, "categoryNameCtl");
            QCOMPARE(name->text(), QString());
            shown = name->placeholderText();
            // Saving with the empty field must bring up the error label instead of accepting the
            // item.
            editor->saveButtonClick();
            QVERIFY(control<QLabel>(*editor, "errorLabel")->isVisible());
            waitForSave(screen);
        }
        QCOMPARE(shown, unnamed);
        QCOMPARE(bee->Name, std::nullopt);
    }

    // The question names every kind of record that goes with the selected items, with its
    // count as the delete will take it: Bee's records, and Apple's loan beside them; Cat has
    // one snapshot value alone.
    void theDeleteQuestionCountsWhatGoesWithTheItems_data()
    {
        // Each expected list starts with the heading and then has one line per kind of record,
        // leaving out kinds with a count of zero. That is why Cat, which has no documents or
        // events, gets a heading and a single line.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Bee")
            << QList<int>{1} << false
            << QStringList{"With it go:",
                           "• 2 photos and documents, with their files",
                           "• 1 event",
                           "• 1 journal entry",
                           "• 1 loan",
                           "• 1 insurance policy",
                           "• 2 claims",
                           "• 2 values recorded in monthly snapshots, taken off their totals"};
        // Counts are summed over the selection: Bee's loan L1 and Apple's L2 give "2 loans", while
        // the other kinds of record outside the snapshots stay at Bee's numbers.
        QTest::newRow("Apple and Bee")
            << QList<int>{0, 1} << false
            << QStringList{"With them go:",
                           "• 2 photos and documents, with their files",
                           "• 1 event",
                           "• 1 journal entry",
                           "• 2 loans",
                           "• 1 insurance policy",
                           "• 2 claims",
                           "• 3 values recorded in monthly snapshots, taken off their totals"};
        QTest::newRow("Bee, German")
            << QList<int>{1} << true
            << QStringList{
                   "Mit ihm werden gelöscht:",
                   "• 2 Fotos und Dokumente, mit ihren Dateien",
                   "• 1 Termin",
                   "• 1 Journaleintrag",
                   "• 1 Ausleihe",
                   "• 1 Versicherungspolice",
                   "• 2 Schadensfälle",
                   "• 2 in monatlichen Werteständen erfasste Werte, von deren Summen abgezogen"};
        QTest::newRow("Cat")
            << QList<int>{2} << false
            << QStringList{"With it go:",
                           "• 1 value recorded in a monthly snapshot, taken off its total"};
    }
    void theDeleteQuestionCountsWhatGoesWithTheItems()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, german);
        QFETCH(QStringList, lines);
        std::optional<GermanTranslation> translation;
        if (german)
            QVERIFY(translation.emplace().installed());
        Inventory inventory;
        StoreFixture& store = inventory.store;
        // The records are stored before the window is shown, so the screen starts with them. All
        // but the loan L2 belong to Bee.
        for (const char* id : {"D1", "D2"})
            store.document(QLatin1String(id), "B");
        store.add(&QNP_Model::events, "E1", "Service")->itemID = "B";
        store.add(&QNP_Model::journal, "J1", "Bought")->itemID = "B";
        store.add(&QNP_Model::loans, "L1", "Ann")->itemID = "B";
        store.add(&QNP_Model::loans, "L2", "Ben")->itemID = "A";
        store.add(&QNP_Model::insurance, "P1")->itemID = "B";
        for (const char* id : {"C1", "C2"})
            store.add(&QNP_Model::claims, QLatin1String(id))->itemID = "B";
        // The delete takes the first positive entry of each snapshot.
        store.snapshot(2024, 2, {{"B", 10}, {"B", 5}, {"A", 3}, {"C", 7}});
        // Bee counts 10 in February and 4 in January, where the 0 is passed over: two values, the
        // second February entry of 5 not being counted. Apple counts only its 3 in February, as
        // its January entry is 0, so Apple and Bee together give three. Cat has just the 7.
        store.snapshot(2024, 1, {{"B", 0}, {"B", 4}, {"A", 0}});
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), rows);
        QTest::mouseClick(deleteButton(screen), Qt::LeftButton);
        QTRY_VERIFY(screen.RBLAskDeletePopover()->isShown());
        auto* question = content<RBLAskDeleteCategoryViewController>(screen.RBLAskDeletePopover());
        QStringList shown;
        // One label can hold several lines, so each text is split at its line breaks and every
        // record kind becomes an entry of its own to compare.
        for (const QLabel* label : question->findChildren<QLabel*>())
            if (label->isVisible() && label != question->itemNameCtl())
                shown << label->text().split(u'\n');
        QCOMPARE(shown.mid(2), lines); // below the title and the line the test above reads
    }

    // Three ways for the user to ask for the same thing. They differ in where the popover points,
    // which the test checks as well.
    void eachDeleteRequestOpensTheConfirmation_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("Delete key") << "key";
        QTest::newRow("delete button") << "button";
        QTest::newRow("row's Delete action") << "row";
    }
    void eachDeleteRequestOpensTheConfirmation()
    {
        QFETCH(QString, request);
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        QTableView* items = itemTable(screen);
        // The selection comes first, because each of these requests acts on the selected row.
        selectRows(items, {0});
        if (request == "key")
            QTest::keyClick(items, Qt::Key_Delete);
        else if (request == "button")
            QTest::mouseClick(deleteButton(screen), Qt::LeftButton);
        else
            items->findChild<RowActions*>()->deleteAction()->trigger();
        // Checked without waiting: the question opens within the request itself.
        QVERIFY(screen.RBLAskDeletePopover()->isShown());
        // At the button, except the row's own action.
        QCOMPARE(screen.RBLAskDeletePopover()->anchorWidget(),
                 request == "row" ? items->viewport() : deleteButton(screen));
        // A second request closes it.
        screen.deleteInventoryItemHandler(nullptr);
        QVERIFY(!screen.RBLAskDeletePopover()->isShown());
    }

    void deletingRenumbersWithdrawsRemindersAndRefreshes_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("left");
        // Rows are table rows and the expected IDs are in store order. Row 1 is Bee, which leaves
        // C, A; rows 0 and 2 are Apple and Cat, which leaves B.
        QTest::newRow("one") << QList<int>{1} << QStringList{"C", "A"};
        QTest::newRow("several") << QList<int>{0, 2} << QStringList{"B"};
    }
    void deletingRenumbersWithdrawsRemindersAndRefreshes()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, left);
        Inventory inventory;
        // The reminders have to be scheduled before the delete, so that there is something to
        // withdraw: three at first, then one per item left.
        giveEachItemAnEvent(inventory);
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), rows);
        screen.deleteInventoryItemHandler(nullptr);
        // Created after the question is open and before it is answered, so that only what the
        // delete posts is heard.
        Heard heard;
        confirmDelete(screen);
        QCOMPARE(itemIDs(inventory), left);
        QVERIFY(numberedInOrder(inventory));
        // An exact list: each notification comes once, however many items were deleted, and the
        // data's comes before the dashboard's.
        QCOMPARE(heard.names, (QStringList{"dataReFetched", "DashboardEventChange"}));
        QCOMPARE(inventory.home.reminders().scheduledNotifications().size(), left.size());
        QCOMPARE(screen.itemList().count(), left.size());
        QVERIFY(!screen.RBLAskDeletePopover()->isShown());
    }

    // The HUD covers the screen before the first item leaves: a delete of thousands of items
    // takes a while on the GUI thread.
    void theDeleteRunsUnderTheHud()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0, 2});
        screen.deleteInventoryItemHandler(nullptr);
        // The button is clicked directly instead of through confirmDelete, which would wait for
        // the HUD to go and so miss the state in between.
        content<RBLAskDeleteCategoryViewController>(screen.RBLAskDeletePopover())->okButtonClick();
        QVERIFY(screen.findChild<ProgressHud*>());
        // All three items are still there when the click returns, because the removal waits for
        // the event loop. Deleting within the click would block the thread before the HUD could be
        // painted.
        QCOMPARE(itemIDs(inventory).size(), 3);
        waitForSave(screen);
        QCOMPARE(itemIDs(inventory), QStringList{"B"});
    }

    // A delete that the data file does not record is taken back: the items, their documents and
    // the documents' files are all there again, and every screen is told.
    void aFailedDeleteSaveAlertsAndTakesTheDeleteBack()
    {
        Inventory inventory;
        const QString photo = StoreFixture::writeFile("D1.jpg", "a photo of the apple");
        const QString thumbnail = StoreFixture::writeFile("D1_t.jpg", "a small photo");
        // The document belongs to Apple, one of the two items deleted, and names both files, so
        // the delete reaches the files too.
        inventory.store.document("D1", "A", "D1.jpg", "D1_t.jpg");
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0, 1});
        screen.deleteInventoryItemHandler(nullptr);
        // Records the alert, so that the test can read its text afterwards.
        ScriptedDialogs dialogs;
        WriteSeam seam;
        // Writing is made to fail only now, after the fixture and the screen are set up, so the
        // delete's own save is the one that meets the error.
        seam.failWith("disk full");
        Heard heard;
        confirmDelete(screen);
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests().first().text.contains("disk full"));
        // Once: the take-back has every screen reload, the dashboard's events among them.
        QCOMPARE(heard.names, QStringList{"dataReFetched"});
        // The original store order is back, not just the same set of items; items appended again
        // at the end would read C, A, B only by luck.
        QCOMPARE(itemIDs(inventory), (QStringList{"C", "A", "B"}));
        QVERIFY(numberedInOrder(inventory));
        QCOMPARE(screen.itemList().count(), 3);
        QCOMPARE(inventory.store.model().documents->size(), 1);
        // The contents are compared, not just the files' presence, so an empty or swapped file
        // would be noticed.
        QCOMPARE(inventory.home.read("D1.jpg"), "a photo of the apple");
        QCOMPARE(inventory.home.read("D1_t.jpg"), "a small photo");
    }

    void anotherScreensConfirmationIsIgnored()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0});
        screen.deleteInventoryItemHandler(nullptr);
        // This screen's question is open while a second confirmation of the same class, which it
        // does not own, is answered. Only the sender tells the two apart.
        RBLAskDeleteCategoryViewController other;
        other.show();
        other.okButtonClick();
        // The same notification with no sender at all must not count as an answer either.
        NotificationCenter::defaultCenter()->post(NotificationNames::CategoryDelete);
        // A confirmed delete runs later on the event loop, so an immediate check would pass even
        // if one had been started. The short wait gives it time to show.
        QTest::qWait(20);
        QCOMPARE(itemIDs(inventory).size(), 3);
    }

    void duplicating_data()
    {
        // Only the string "YES" copies the documents, which takes the count from 1 to 2. "NO", a
        // missing answer and a value of another type all leave the single original.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("documents");
        QTest::newRow("YES") << QVariant("YES") << 2;
        QTest::newRow("NO") << QVariant("NO") << 1;
        QTest::newRow("none") << QVariant() << 1;
        QTest::newRow("something else") << QVariant(1) << 1;
    }
    void duplicating()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, documents);
        Inventory inventory;
        StoreFixture::writeFile("d.txt");
        inventory.store.document("D", "A", "d.txt");
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0}); // Apple
        screen.duplicateInventoryItemHandler(nullptr);
        auto* ask = content<RBLAskDuplicateCategoryViewController>(screen.RBLAskDuplicatePopover());
        QCOMPARE(ask->itemNameCtl()->text(), QString("Apple"));
        Heard heard;
        // For the "none" row the key is left out of the map altogether, which is a different case
        // from a key with an unexpected value.
        QVariantMap info;
        if (answer.isValid())
            info[RBLAskDuplicateCategoryViewController::DuplicateDocumentsKey] = answer;
        // The notification is posted by hand so that answers the dialog itself would not give can
        // be tried. The open question is passed as sender, because the screen ignores answers from
        // others.
        NotificationCenter::defaultCenter()->post(NotificationNames::CategoryDuplicate,
                                                  QVariant::fromValue<QObject*>(ask), info);
        waitForSave(screen);
        const auto& items = *inventory.store.model().assetscat;
        QCOMPARE(items.size(), 4);
        // The copy is appended at the end of the store, at index 3, and so takes the next sort
        // number.
        QCOMPARE(items.last()->Name, std::optional<QString>("Apple (copy)"));
        QVERIFY(numberedInOrder(inventory));
        QCOMPARE(inventory.store.model().documents->size(), documents);
        QCOMPARE(heard.names, (QStringList{"dataReFetched", "DashboardEventChange"}));
        // Store index 1 is Apple, the item that was duplicated.
        QCOMPARE(screen.selectedInventoryItem(), items.at(1)); // the copy is not selected
    }

    void theCopysNameIsInTheUsersLanguage()
    {
        // Installed before the command runs, because the suffix is translated when the copy is
        // made and then stored as part of its name.
        GermanTranslation german;
        QVERIFY(german.installed());
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0}); // Apple
        screen.duplicateInventoryItemHandler(nullptr);
        content<RBLAskDuplicateCategoryViewController>(screen.RBLAskDuplicatePopover())
            ->okButtonClick();
        waitForSave(screen);
        QCOMPARE(inventory.store.model().assetscat->last()->Name,
                 std::optional<QString>("Apple (Kopie)"));
    }

    void theDuplicateConfirmationAnswersFromItsCheckBox()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0});
        screen.duplicateInventoryItemHandler(nullptr);
        auto* ask = content<RBLAskDuplicateCategoryViewController>(screen.RBLAskDuplicatePopover());
        QVariantList answers;
        // Listens beside the screen for the same notification, to see the exact value the dialog
        // sends.
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::CategoryDuplicate, this,
            [&answers](const NotificationCenter::Notification& n) {
                answers << n.userInfo.value(
                    RBLAskDuplicateCategoryViewController::DuplicateDocumentsKey);
            });
        ask->duplicateCheckBox()->setChecked(true);
        // isHidden() asks whether the note itself was hidden, regardless of whether its parents
        // are on screen.
        QVERIFY(ask->duplicateInfoStr()->isHidden());
        ask->okButtonClick();
        waitForSave(screen);
        // The observer writes to the local list by reference, so it must be gone before the list
        // is; a later duplicate would otherwise write to a dead object.
        NotificationCenter::defaultCenter()->removeObservers(this);
        QCOMPARE(answers, QVariantList{"YES"});
    }

    void duplicatingTwoItemsOpensNothing()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        // Duplicating works on a single item, so with two selected the command does nothing
        // instead of picking one of them.
        selectRows(itemTable(screen), {0, 1});
        screen.duplicateInventoryItemHandler(nullptr);
        QVERIFY(!screen.RBLAskDuplicatePopover()->isShown());
    }

    void aSecondCommandClosesItsPopover()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0, 1});
        // Each command is paired with a function that fetches its popover, not with the popover
        // itself, because the pointer can change between calls: the tag popover's becomes null
        // once it is closed.
        const QList<std::pair<std::function<void()>, std::function<Popover*()>>> commands = {
            {[&] { screen.assignRoomToItemHandler(nullptr); },
             [&] { return screen.RBLAssignToItem(); }},
            {[&] { screen.mergeItemsIntoOneMenuHandler(nullptr); },
             [&] { return screen.RBLMergeItems(); }},
            {[&] { screen.assignTagsToItemHandler(nullptr); },
             [&] { return screen.RBLSelectionPopover(); }},
        };
        for (const auto& [command, popover] : commands) {
            command();
            QVERIFY(popover() && popover()->isShown());
            command();
            // Closed may mean either a hidden popover or none at all; the test accepts both.
            QVERIFY(!popover() || !popover()->isShown());
        }
        // The calendars are shown again instead.
        screen.assignPurchaseDateToItemHandler(nullptr);
        screen.assignPurchaseDateToItemHandler(nullptr);
        QVERIFY(screen.calendarPopover()->isShown());
    }

    // A row command's popover points at a selected row the user sees: the one the list's
    // context menu was opened on, else the first selected in sight, else the first selected
    // scrolled into sight, with the list scrolled to its end and many items selected.
    void aRowCommandPointsAtASelectedRowInSight_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("menuOn"); // -1: from no context menu
        QTest::addColumn<int>("pointedAt");
        // With 30 rows and the list scrolled to its end, rows 0 to 2 are out of sight and 25 to 28
        // are visible. Selecting 0, 25 and 27 therefore points at 25, unless the menu was opened
        // on 27. With only 1 and 2 selected, row 1 is scrolled into view, and a menu on the
        // unselected row 28 changes nothing.
        QTest::newRow("the first selected out of sight") << QList<int>{0, 25, 27} << -1 << 25;
        QTest::newRow("the menu on a selected row") << QList<int>{0, 25, 27} << 27 << 27;
        QTest::newRow("none in sight") << QList<int>{1, 2} << -1 << 1;
        QTest::newRow("the menu on a row not selected") << QList<int>{1, 2} << 28 << 1;
    }
    void aRowCommandPointsAtASelectedRowInSight()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, menuOn);
        QFETCH(int, pointedAt);
        Inventory inventory;
        // Adds 27 items to the three samples for 30 rows. The numbers are padded to two digits so
        // that text order matches number order, with "Item 02" before "Item 10".
        for (int i = 0; i < 27; ++i)
            inventory.store.item(qPrintable(QStringLiteral("I%1").arg(i)),
                                 qPrintable(QStringLiteral("Item %1").arg(i, 2, 10, QChar('0'))));
        ShownScreen window;
        Screen& screen = window.screen;
        QTableView* items = itemTable(screen);
        QCOMPARE(items->model()->rowCount(), 30);
        const QList<std::pair<std::function<void()>, std::function<Popover*()>>> commands = {
            {[&] { screen.assignTagsToItemHandler(nullptr); },
             [&] { return screen.RBLSelectionPopover(); }},
            {[&] { screen.assignRoomToItemHandler(nullptr); },
             [&] { return screen.RBLAssignToItem(); }},
            {[&] { screen.mergeItemsIntoOneMenuHandler(nullptr); },
             [&] { return screen.RBLMergeItems(); }},
        };
        for (const auto& [command, popover] : commands) {
            // Selection and scroll position are set again for each command, since the one before
            // may have scrolled the list to reach its row.
            selectRows(items, selected);
            items->scrollToBottom();
            if (menuOn >= 0) {
                const QModelIndex row = items->model()->index(menuOn, 0);
                // Opens the context menu as a right click on the middle of the row would, with the
                // position in viewport coordinates. The menu is hidden again before the command
                // runs, and the row it was opened on must still be remembered.
                emit items->customContextMenuRequested(items->visualRect(row).center());
                screen.findChild<QMenu*>(QStringLiteral("inventiryItemsContextMenu"))->hide();
            }
            command();
            QVERIFY(popover() && popover()->isShown());
            const QRect inSight = items->viewport()->rect();
            QCOMPARE(popover()->anchorWidget(), items->viewport());
            // The row's rectangle is read after the command, since the command may have scrolled.
            // It is cut to the viewport because a row at the edge can be partly out of sight, and
            // the popover should point at the visible part.
            QCOMPARE(popover()->anchorRect(),
                     items->visualRect(items->model()->index(pointedAt, 0)).intersected(inSight));
            QVERIFY(!popover()->anchorRect().isEmpty());
            QVERIFY(popover()->arrowShown());
            command();
            // The second call closes the popover, and the next command starts only once it is
            // gone.
            QTRY_VERIFY(!popover() || !popover()->isShown());
        }
    }

    void addingTags()
    {
        Inventory inventory;
        for (const char* id : {"T1", "T2"})
            inventory.store.add(&QNP_Model::tags, id, id)->hexColorString = "BLUE";
        auto& items = *inventory.store.model().assetscat;
        // Apple already has T2, one of the two tags to be chosen, and T0, which is not among the
        // tags on offer. Bee has no list at all, so one must be created for it.
        items[1]->tags = std::make_shared<QStringList>(QStringList{"T0", "T2"}); // Apple
        items[2]->tags.reset();                                                  // Bee
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0, 1});
        screen.assignTagsToItemHandler(nullptr);
        auto* picker = content<GenericSelectionVC>(screen.RBLSelectionPopover());
        QVERIFY(picker);
        // Another screen's choice and the tag filter's leave the data alone.
        GenericSelectionVC other;
        NotificationCenter::defaultCenter()->post(NotificationNames::GenericSelectSelected,
                                                  QVariant::fromValue<QObject*>(&other));
        QVERIFY(screen.RBLSelectionPopover()->isShown());
        // Ticks both tags, T1 and T2, before the choice is confirmed.
        for (int row = 0; row < 2; ++row)
            picker->selectionCheckBoxHandler(row);
        picker->selectAndClose();
        waitForSave(screen);
        // New tags are appended and existing ones keep their place: T2 is not added twice, T0
        // stays, and T1 goes to the end. Bee's new list simply follows the picker's order.
        QCOMPARE(*items[1]->tags, (QStringList{"T0", "T2", "T1"}));
        QCOMPARE(*items[2]->tags, (QStringList{"T1", "T2"}));
        QVERIFY(!items[0]->tags || items[0]->tags->isEmpty()); // Cat was not selected
        QVERIFY(!screen.RBLSelectionPopover());
    }

    void choosingNoTagStillSavesAndCloses()
    {
        Inventory inventory;
        inventory.store.add(&QNP_Model::tags, "T1", "T1");
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0});
        screen.assignTagsToItemHandler(nullptr);
        // Created once the picker is open, so the single refetch counted is the one from
        // confirming the empty choice.
        RefetchCounter refetches;
        content<GenericSelectionVC>(screen.RBLSelectionPopover())->selectAndClose();
        waitForSave(screen);
        QCOMPARE(refetches.count, 1);
        QVERIFY(!screen.RBLSelectionPopover());
    }

    void clearingTagsLeavesEmptyLists()
    {
        Inventory inventory;
        auto& items = *inventory.store.model().assetscat;
        // Cat starts with a tag and Apple with no list, so both an existing list and a missing one
        // go through the clearing.
        items[0]->tags = std::make_shared<QStringList>(QStringList{"T1"});
        items[1]->tags.reset();
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), {0, 1, 2});
        screen.clearTagsToItemHandler();
        waitForSave(screen);
        for (const auto& item : items)
            QVERIFY(item->tags && item->tags->isEmpty());
    }

    void theCreationDateGoesToTheItemsSelectedWhenItsCalendarOpened()
    {
        Inventory inventory;
        auto& items = *inventory.store.model().assetscat;
        ShownScreen window;
        Screen& screen = window.screen;
        // The creation date's calendar is opened for Apple and Bee. The selection then moves to
        // Cat and the purchase date's calendar is opened, so a target list shared by the two
        // calendars, or one read when the date is chosen, would send the date to Cat.
        selectRows(itemTable(screen), {0, 1}); // Apple, Bee
        screen.assignCreateDateToItemHandler(nullptr);
        selectRows(itemTable(screen), {2});
        screen.assignPurchaseDateToItemHandler(nullptr);
        // Store index 0 is Cat and index 1 is Apple. These values are kept to show that a creation
        // date touches neither the purchase date nor the time of the last update.
        const auto purchase = items[0]->purchaseTS;
        const auto updated = items[1]->updateTS;
        RefetchCounter refetches;
        // Emits the calendar's signal directly, as if the user had clicked the day.
        emit screen.calendarViewCreateTS()->dateChosen(QDate(2020, 3, 4));
        waitForSave(screen);
        QCOMPARE(items[1]->createTS->date(), QDate(2020, 3, 4)); // Apple
        QCOMPARE(items[2]->createTS->date(), QDate(2020, 3, 4)); // Bee
        // Cat may have no creation date at all, so the pointer is tested before the date is read.
        QVERIFY(!items[0]->createTS || items[0]->createTS->date() != QDate(2020, 3, 4));
        QCOMPARE(items[0]->purchaseTS, purchase);
        QCOMPARE(items[1]->updateTS, updated);
        QCOMPARE(refetches.count, 1);
        QVERIFY(!screen.calendarPopoverCreateTS()->isShown());
    }

    void aDateForNoItemsSavesNothing()
    {
        Inventory inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        // The calendar is opened with nothing selected, so the chosen date has no item to go to.
        itemTable(screen)->clearSelection();
        screen.assignPurchaseDateToItemHandler(nullptr);
        RefetchCounter refetches;
        emit screen.calendarView()->dateChosen(QDate(2020, 3, 4));
        // Gives a save that was wrongly started the time to show itself before its absence is
        // checked.
        QTest::qWait(20);
        QVERIFY(!screen.findChild<ProgressHud*>());
        QCOMPARE(refetches.count, 0);
        QVERIFY(!screen.calendarPopover()->isShown());
    }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestItemCommands)
#include "tst_itemcommands.moc"
