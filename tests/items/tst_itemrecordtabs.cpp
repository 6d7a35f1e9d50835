/*
 * Drives a shown inventory screen through its journal, insurance, claims, events and loans tabs
 * and checks what reaches the editors, the store, the data file, the notifications and the
 * reminders. A test builds Records first, changes them if it needs to, and then opens a
 * ShownScreen on that data and selects an item. It acts through the screen's handlers or through
 * real clicks, and waits out the save before it looks at results. Fakes for dialogs, file writes,
 * the clock and reminders must be in place before the action they answer or observe. The store and
 * the notification center are shared, so listeners are created just ahead of the step they count.
 */
#include "ItemScreenTesting.h"

#include "support/FakeClock.h"
#include "support/FakeUserNotificationCenter.h"
#include "support/WriteSeam.h"
#include "support/ui/MouseGestures.h"
#include "support/ui/RecordTabTables.h"
#include "support/ui/ScriptedDialogs.h"

#include "lists/editors/EditJournalCtl.h"
#include "lists/editors/RBLAskDeleteJournalViewController.h"
#include "people/editors/RBLAskDeleteInsuranceViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/mapping/ReadContext.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "ui/cells/EventsCellView.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/ConfirmationVC.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/RBLAskDeleteCategoryViewController.h"
#include "ui/common/RecordEditor.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>

using namespace ItemScreenTesting;
using Tab = InventoryViewController::Tab;

namespace {

// Takes a save as over once the screen has no ProgressHud child left. It also passes at once when
// no save was started, so a caller that needs proof of a save must check its effects as well.
void waitForSave(const Screen& screen)
{
    QTRY_VERIFY(!screen.findChild<ProgressHud*>());
}

// Apple (A) has one record in each tab, named "<tab> of Apple"; Bee has none.
struct Records : Inventory {
    // These point at the same objects the store holds. A test can therefore change a record in
    // place and later compare pointers to tell which record survived.
    std::shared_ptr<QNP_Journal> entry;
    std::shared_ptr<QNP_Insurance> policy;
    std::shared_ptr<QNP_Claim> claim;
    std::shared_ptr<QNP_Event> event;
    std::shared_ptr<QNP_Loan> loan;

    Records()
    {
        entry = store.add(&QNP_Model::journal, "J1", "Oil change");
        // The item ID is what ties a record to Apple. It has to be set before a screen is built
        // and Apple selected, or the tab's row 0 that the tests select would be missing.
        entry->itemID = "A";
        policy = store.add(&QNP_Model::insurance, "P1");
        policy->company = "Acme Mutual";
        policy->itemID = "A";
        claim = store.add(&QNP_Model::claims, "C1");
        claim->title = "Water damage";
        claim->itemID = "A";
        event = store.add(&QNP_Model::events, "E1", "Service");
        event->itemID = "A";
        // This date is the base for the acknowledgement tests: one month on gives 10 April 2030,
        // one year on gives 10 March 2031, both still at 9:30.
        event->date = QDateTime(QDate(2030, 3, 10), QTime(9, 30));
        loan = store.add(&QNP_Model::loans, "L1", "To Ann");
        loan->itemID = "A";
    }
};

// Row 0 of the item list is Apple, row 1 is Bee and row 2 is Cat. The ID check makes a changed
// sort order show up here and not as a puzzling failure later in the test.
void selectApple(Screen& screen)
{
    selectRows(itemTable(screen), {0});
    QCOMPARE(idOf(screen.selectedInventoryItem()), QStringLiteral("A"));
}

// Counts the notifications of one name and keeps the last object.
struct Heard : QObject {
    int count = 0;
    // Stays an invalid QVariant until the first notification arrives, and a later one replaces it.
    QVariant object;
    explicit Heard(QLatin1String name)
    {
        // Posts made before construction are not counted, so each Heard is built just before the
        // action under test. The handler captures this, so the object must outlive the posts it is
        // meant to count.
        NotificationCenter::defaultCenter()->observe(
            name, this, [this](const NotificationCenter::Notification& n) {
                ++count;
                object = n.object;
            });
    }
};

// The trace lines written while it lives.
struct LogLines {
    // Static because qInstallMessageHandler takes a plain function pointer, and a lambda that
    // captures nothing cannot reach an instance. Two of these alive at once would share and clear
    // one list, so a test keeps one.
    static inline QStringList lines;
    QtMessageHandler previous;
    LogLines()
    {
        lines.clear();
        // Keeps debug messages that start with "DELETE " and drops other messages while it is
        // installed. The handler it replaces is remembered for the destructor.
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                if (type == QtDebugMsg && text.startsWith(QLatin1String("DELETE ")))
                    lines << text;
            });
    }
    // Puts the earlier handler back, so that messages of later tests are printed as usual again.
    ~LogLines() { qInstallMessageHandler(previous); }
};

bool confirmationShown(const Screen& screen, Tab which)
{
    return screen.recordConfirmation(which)->popover()->isShown();
}

// Waits for the popover first, because the handler that asks may return before it is on screen.
// The OK press goes straight to the confirmation's controller, without a mouse click.
void confirm(Screen& screen, Tab which)
{
    QTRY_VERIFY(confirmationShown(screen, which));
    screen.recordConfirmation(which)->confirmation()->okButtonClick();
}

// A file that cannot be opened gives an empty array. A caller comparing before and after must
// therefore check that the first reading is not empty, or two failed reads would count as equal.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One entry per action in menu order. A separator is an action too and takes a place in the list.
QList<bool> enabledStates(const QMenu* menu)
{
    QList<bool> states;
    for (const QAction* action : menu->actions())
        states << action->isEnabled();
    return states;
}

// Finds an action by its object name and gives null when there is none. The callers use the result
// at once, so the names they pass must match the menu's actions.
QAction* menuItem(const QMenu* menu, const char* name)
{
    return menu->findChild<QAction*>(QLatin1String(name));
}

} // namespace

// Qt Test runs each private slot as a test, once per row of the slot with the same name plus
// "_data". The data and the screen are locals of the test, so each row starts afresh.
class TestItemRecordTabs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Fixes the default locale so that text formatted by it does not vary with the machine
        // running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A delete's trace line is heard as a debug build writes it.
        QLoggingCategory::setFilterRules(QStringLiteral("stowbook.trace.debug=true"));
    }

    // ---- Editors -------------------------------------------------------------------------

    void editorsGetTheirOwner_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("adding");
        // Says whether the editor is told the item's name as well as its ID. The journal and loan
        // editors are expected to have no name at all, which std::nullopt keeps distinct from an
        // empty one.
        QTest::addColumn<bool>("named");
        // Five tabs times two ways of opening give ten rows. Adding and editing take different
        // handlers but must hand over the same owner.
        for (bool adding : {false, true}) {
            const char* how = adding ? "add" : "edit";
            QTest::addRow("journal %s", how) << int(Tab::Journal) << adding << false;
            QTest::addRow("insurance %s", how) << int(Tab::Insurance) << adding << true;
            QTest::addRow("claims %s", how) << int(Tab::Claims) << adding << true;
            QTest::addRow("events %s", how) << int(Tab::Events) << adding << true;
            QTest::addRow("loans %s", how) << int(Tab::Loans) << adding << false;
        }
    }
    void editorsGetTheirOwner()
    {
        QFETCH(int, tab);
        QFETCH(bool, adding);
        QFETCH(bool, named);
        const Tab which = Tab(tab);
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        // Adding needs just the selected item, while editing works on the record selected in the
        // tab's table, so that row has to be selected first.
        if (adding) {
            screen.addNewRecordHandler(which, nullptr);
        } else {
            selectRows(table(screen, tableName(which)), {0});
            screen.recordEditClickHandler(which);
        }
        EditorOpener* opener = screen.recordEditor(which);
        // Here and below, the QTRY macros keep running the event loop until the condition holds or
        // time runs out, since the popover may appear only after the handler returns.
        QTRY_VERIFY(opener->isShown());
        QCOMPARE(opener->editor()->inventoryItemID(), QStringLiteral("A"));
        QCOMPARE(opener->editor()->inventoryItemName(),
                 named ? std::optional<QString>("Apple") : std::nullopt);
    }

    // The user adds an entry for Apple and clicks Bee in the item list: an untouched editor
    // closes; one typed in asks first, and kept open names Apple, is not asked about again when
    // Cat is clicked, and saves the entry for Apple.
    void aNewJournalEntryStaysWithTheItemItWasStartedFor_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        // NoButton stands for no answer, because an untouched editor must not ask anything.
        QTest::newRow("untouched") << false << int(QMessageBox::NoButton);
        QTest::newRow("typed, Keep Editing") << true << int(QMessageBox::Cancel);
        QTest::newRow("typed, Discard") << true << int(QMessageBox::Discard);
    }
    void aNewJournalEntryStaysWithTheItemItWasStartedFor()
    {
        QFETCH(bool, typed);
        QFETCH(int, answer);
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        // Brings the tab with the add button to the front. The button is then clicked with the
        // mouse, which needs it visible.
        control<QTabWidget>(screen, "mainInventoryTabView")->setCurrentIndex(2);
        auto* add = control<QAbstractButton>(screen, "addButtonJ");
        QTRY_VERIFY(add->isVisible());
        QTest::mouseClick(add, Qt::LeftButton);
        EditorOpener* opener = screen.recordEditor(Tab::Journal);
        QTRY_VERIFY(opener->isShown());
        auto* editor = qobject_cast<EditJournalCtl*>(opener->editor());
        // Created even when nothing is typed, so that the number of questions asked can be checked
        // to be zero in that case.
        ScriptedDialogs dialogs;
        // The answer is queued before the click that raises the question, so it is ready when the
        // dialog asks for it.
        if (typed) {
            QTest::keyClicks(editor->categoryNameCtl(), QStringLiteral("New tyres"));
            dialogs.answerButton(QMessageBox::StandardButton(answer));
        }

        QTableView* items = itemTable(screen);
        // The spy must exist before the click, or the signal sent when the popover is kept open
        // would be missed.
        QSignalSpy keptOpen(opener->popover(), &Popover::popoverKeptOpen);
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                          items->visualRect(items->model()->index(1, 0)).center());
        // The list moves on to Bee whatever the answer is. Keep Editing holds the editor open but
        // does not hold the selection back.
        QTRY_COMPARE(idOf(screen.selectedInventoryItem()), QStringLiteral("B"));
        QCOMPARE(dialogs.requests().size(), typed ? 1 : 0);
        // Cancel is the button behind Keep Editing. For NoButton and Discard this is false and the
        // test ends once the editor has closed.
        const bool kept = answer == QMessageBox::Cancel;
        QTRY_COMPARE(opener->isShown(), kept);
        if (!kept)
            return;
        QTRY_COMPARE(keptOpen.size(), 1); // the answer given
        QCOMPARE(dialogs.requests().first().text, QStringLiteral("Discard your changes?"));
        // With Bee now selected, the label is what tells the user that the open entry still
        // belongs to Apple.
        QVERIFY(editor->ownerLabel()->isVisible());
        QCOMPARE(editor->ownerLabel()->text(), QStringLiteral("For \"Apple\""));
        // Kept for Apple once, it is not asked about again as the selection moves on.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                          items->visualRect(items->model()->index(2, 0)).center());
        QTRY_COMPARE(idOf(screen.selectedInventoryItem()), QStringLiteral("C"));
        // The count still includes the first question, so 1 means that the click on Cat added
        // none.
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(opener->isShown());
        // Saves while Cat is selected, so an editor that took its owner from the current selection
        // would store "C" and fail the check at the end.
        QTest::mouseClick(editor->findChild<QAbstractButton*>(QStringLiteral("saveButton")),
                          Qt::LeftButton);
        waitForSave(screen);

        // Looks in the application's data and not in the tab, because the tab now follows Cat
        // while the new entry belongs to Apple.
        const auto& entries = *QNData::shared()->appData()->journal;
        const auto added = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
            return entry->name == QStringLiteral("New tyres");
        });
        QVERIFY(added != entries.end());
        QCOMPARE((*added)->itemID, std::optional<QString>(QStringLiteral("A")));
    }

    // Every record tab's editor of the item left, untouched, closes as the list's selection
    // moves on.
    void anUntouchedEditorClosesAsTheSelectionMovesOn_data()
    {
        QTest::addColumn<int>("tab");
        // Takes the row names from tableName, so that a failure names the table concerned.
        for (const Tab which : {Tab::Journal, Tab::Insurance, Tab::Claims, Tab::Events, Tab::Loans})
            QTest::newRow(tableName(which)) << int(which);
    }
    void anUntouchedEditorClosesAsTheSelectionMovesOn()
    {
        QFETCH(int, tab);
        const Tab which = Tab(tab);
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(table(screen, tableName(which)), {0});
        screen.recordEditClickHandler(which);
        EditorOpener* opener = screen.recordEditor(which);
        QTRY_VERIFY(opener->isShown());
        // No answer is queued: an untouched editor must close without a question, and the last
        // check confirms that none was raised.
        ScriptedDialogs dialogs;
        selectRows(itemTable(screen), {1});
        QTRY_VERIFY(!opener->isShown());
        QVERIFY(dialogs.requests().isEmpty());
    }

    // A new record's editor takes typing at once, into its first field to type in, spaces
    // and all.
    void aNewRecordsEditorTakesTheTypingAtOnce_data()
    {
        QTest::addColumn<int>("tab");
        for (const Tab which : {Tab::Journal, Tab::Insurance, Tab::Claims, Tab::Events, Tab::Loans})
            QTest::newRow(tableName(which)) << int(which);
    }
    void aNewRecordsEditorTakesTheTypingAtOnce()
    {
        QFETCH(int, tab);
        const Tab which = Tab(tab);
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        screen.addNewRecordHandler(which, nullptr);
        EditorOpener* opener = screen.recordEditor(which);
        // The keys must wait until the popover's window has the focus. Sent earlier, they could
        // arrive before a field in the editor is ready to take them.
        QTRY_COMPARE(QGuiApplication::focusWindow(), opener->popover()->windowHandle());
        // The QByteArray keeps the loop to the nine characters, where a bare string literal would
        // also yield its closing zero byte. Keys go to the window and not to a chosen widget, so
        // the editor's own focus decides where they land. The space would press a focused button
        // instead of being typed, which is why the text has one.
        for (const char key : QByteArray("New tyres"))
            QTest::keyClick(opener->popover()->windowHandle(), key);
        // The loan's first field is its note, after the borrower's button.
        QWidget* field = QApplication::focusWidget();
        // Focus must be on a widget inside the editor. The null check comes first because
        // focusWidget gives null when nothing has the focus.
        QVERIFY(field && opener->editor()->isAncestorOf(field));
        // At most one of the two casts succeeds. If the focus is on some other kind of widget, the
        // comparison below sees an empty string and fails.
        const auto* line = qobject_cast<QLineEdit*>(field);
        const auto* note = qobject_cast<QPlainTextEdit*>(field);
        QCOMPARE(line   ? line->text()
                 : note ? note->toPlainText()
                        : QString(),
                 QStringLiteral("New tyres"));
        // A multi-line note is the first typing field for loans alone; the other four tabs must
        // start in a single-line field.
        QCOMPARE(bool(note), which == Tab::Loans);
        // Typing alone must not bring up the editor's error text.
        QVERIFY(opener->editor()->errorLabel()->isHidden());
        QVERIFY(opener->isShown());
    }

    void theEditButtonTwiceClosesTheEditor()
    {
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(table(screen, "journalTable"), {0});
        auto* edit = control<QAbstractButton>(screen, "editButtonJ");
        edit->click();
        QTRY_VERIFY(screen.recordEditor(Tab::Journal)->isShown());
        edit->click();
        QTRY_VERIFY(!screen.recordEditor(Tab::Journal)->isShown());
        // A third click shows that closing by the button leaves the editor ready to open again.
        edit->click();
        QTRY_VERIFY(screen.recordEditor(Tab::Journal)->isShown());
    }

    // A double click below the last row, pressed as a person does, opens the selected record
    // of every record tab, and nothing while none is selected; the selection stays.
    void aDoubleClickBelowTheRowsOpensTheSelectedRecord_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("selected");
        for (const Tab which :
             {Tab::Journal, Tab::Insurance, Tab::Claims, Tab::Events, Tab::Loans}) {
            QTest::addRow("%s, a row selected", tableName(which)) << int(which) << true;
            QTest::addRow("%s, none selected", tableName(which)) << int(which) << false;
        }
    }
    void aDoubleClickBelowTheRowsOpensTheSelectedRecord()
    {
        QFETCH(int, which);
        QFETCH(bool, selected);
        const Tab tab = Tab(which);
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        QTableView* records = table(screen, tableName(tab));
        auto* tabs = control<QTabWidget>(screen, "mainInventoryTabView");
        // Steps through the tabs until the table becomes visible, so the test does not depend on
        // tab positions. Events are processed after each switch so that visibility is up to date;
        // if no tab shows the table, the next check fails.
        for (int i = 0; i < tabs->count() && !records->isVisible(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(records->isVisible());
        if (selected)
            selectRows(records, {0});
        // The table has one row, so a point 20 pixels past that row's height lies in the empty
        // space below it. With a row height of 30, for example, y is 50.
        const QPoint below(20, records->rowHeight(0) + 20);
        MouseGestures::doubleClick(records->viewport(), below);
        // A fixed wait, because half the rows expect nothing to happen and there is no event to
        // wait for. An editor opened by mistake gets time to appear before the check.
        QTest::qWait(50);
        QCOMPARE(screen.recordEditor(tab)->isShown(), selected);
        // A click in empty space can clear a table's selection. Here it must leave the selection
        // as it was, or there would be no record to open.
        QCOMPARE(records->selectionModel()->selectedRows().size(), selected ? 1 : 0);
    }

    void theEditorClosesAndTheTabReloadsOnItsSave()
    {
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        screen.addNewRecordHandler(Tab::Claims, nullptr);
        QTRY_VERIFY(screen.recordEditor(Tab::Claims)->isShown());
        // Adds the claim straight to the store and posts the save notification by hand. Nothing is
        // saved through the editor, so both the closing and the reload must come from hearing
        // ClaimSave.
        auto claim = inventory.store.add(&QNP_Model::claims, "C2");
        claim->itemID = "A";
        NotificationCenter::defaultCenter()->post(NotificationNames::ClaimSave);
        QTRY_VERIFY(!screen.recordEditor(Tab::Claims)->isShown());
        // Two rows are the fixture's C1 and the new C2. The tab was filled before C2 existed, so a
        // count of 2 proves a reload.
        QCOMPARE(screen.tabRowCount(Tab::Claims), 2);
    }

    // ---- Deletes -------------------------------------------------------------------------

    void theDeleteCommandsOpenTheConfirmation()
    {
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        QTableView* claims = table(screen, "claimTable");
        selectRows(claims, {0});
        // The delete command is reached in two ways: here by a direct call with the table, and
        // below by the screen's rowDeleteRequested signal, which works only if the screen listens
        // to it. In both, the table passed in decides which tab asks.
        screen.deleteSelectionFromTableView(claims);
        QTRY_VERIFY(confirmationShown(screen, Tab::Claims));
        QCOMPARE(screen.recordConfirmation(Tab::Claims)->confirmation()->nameField()->text(),
                 QStringLiteral("Water damage"));
        // Closes the claim's question without confirming it, before the loan's is asked for.
        screen.recordConfirmation(Tab::Claims)->popover()->close();
        QTRY_VERIFY(!confirmationShown(screen, Tab::Claims));
        QTableView* loans = table(screen, "loanTable");
        selectRows(loans, {0});
        emit screen.rowDeleteRequested(loans);
        QTRY_VERIFY(confirmationShown(screen, Tab::Loans));
    }

    void deletes_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("posted");
        // Tells when the notification is due: true if it must be out while the write is still held
        // back, false if it must wait until the save has ended.
        QTest::addColumn<bool>("postedAsTheSaveStarts");
        const auto none = QString();
        QTest::newRow("journal") << int(Tab::Journal) << "DELETE journal Oil change" << none
                                 << false;
        // An insurance delete is expected to write no trace line, so its log text is empty.
        QTest::newRow("insurance") << int(Tab::Insurance) << none
                                   << QString(NotificationNames::DashboardInsuranceChange) << false;
        QTest::newRow("claims") << int(Tab::Claims) << "DELETE claim Water damage" << none << false;
        QTest::newRow("loans") << int(Tab::Loans) << "DELETE loan To Ann"
                               << QString(NotificationNames::LoanDeleted) << false;
        // Events are the one tab whose notification goes out as the save starts. Its trace line
        // also carries a count, unlike the others.
        QTest::newRow("events") << int(Tab::Events) << "DELETE 1 event Service"
                                << QString(NotificationNames::DashboardEventChange) << true;
    }
    void deletes()
    {
        QFETCH(int, tab);
        QFETCH(QString, logLine);
        QFETCH(QString, posted);
        QFETCH(bool, postedAsTheSaveStarts);
        const Tab which = Tab(tab);
        Records inventory;
        FakeUserNotificationCenter reminders;
        // The reminder is set up for each row of the data, not just for events. Deleting a loan or
        // a claim can then be seen to leave the event's reminder alone.
        inventory.event->createNotification = true;
        inventory.event->scheduleSystemNotificationForItem("Apple");
        QVERIFY(reminders.find("E1"));
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(table(screen, tableName(which)), {0});
        // A tab that posts nothing listens under the name "nothing", so its count stays at 0 and
        // the same checks serve every row.
        Heard heard(QLatin1String(posted.isEmpty() ? "nothing" : qPrintable(posted)));
        // These three listen whatever the row is, so that a notification meant for another tab's
        // delete is caught too.
        Heard insurance(NotificationNames::DashboardInsuranceChange);
        Heard loanDeleted(NotificationNames::LoanDeleted);
        Heard eventChange(NotificationNames::DashboardEventChange);
        screen.deleteRecordHandler(which, nullptr);
        WriteSeam seam;
        // Holds back the write before the delete is confirmed. The test can then look at the
        // screen in the middle of a save, which would otherwise be over too quickly to observe.
        seam.hold();
        LogLines log;
        confirm(screen, which);
        QVERIFY(seam.waitUntilHeld());
        // The row goes from the tab at once, while the file has not yet been written.
        QCOMPARE(screen.tabRowCount(which), 0);
        // With the write still held, an event delete has posted once and the other tabs have
        // posted nothing.
        QCOMPARE(heard.count, postedAsTheSaveStarts && !posted.isEmpty() ? 1 : 0);
        seam.release();
        waitForSave(screen);
        QCOMPARE(LogLines::lines, logLine.isEmpty() ? QStringList() : QStringList{logLine});
        // Exactly what the tab posts, once.
        QCOMPARE(insurance.count + loanDeleted.count + eventChange.count, posted.isEmpty() ? 0 : 1);
        // The sum over the three names is 1 when the tab posts; this adds that the one post was
        // the expected one. For loans the sum is 0 + 1 + 0, and heard counts the LoanDeleted post
        // as well.
        QCOMPARE(heard.count, posted.isEmpty() ? 0 : 1);
        QCOMPARE(bool(reminders.find("E1")), which != Tab::Events);
        // One delete leads to one write of the data file, so nothing saves a second time in
        // reaction to the notifications.
        QCOMPARE(seam.writtenPaths().count(inventory.home.dataFile()), 1);
        // The deleted loan was the selected one, so its commands must be off without the menu
        // being opened to refresh them.
        if (which == Tab::Loans)
            for (QAction* command : screen.loanMenuCommands())
                QVERIFY(!command->isEnabled());
    }

    // A delete of the record an editor is open on, or of its item, asks about the editor's
    // typing first: Keep Editing keeps the record and the editor as they were; Discard (or an
    // untouched editor) lets the delete go and closes the editor with the record.
    void aDeleteAsksAboutTheEditorOpenOnWhatGoes_data()
    {
        QTest::addColumn<int>("tab");
        // Chooses between deleting the record itself and deleting the item that owns it. The item
        // case is covered by one row for each answer.
        QTest::addColumn<bool>("ofTheItem");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        for (const Tab which :
             {Tab::Journal, Tab::Insurance, Tab::Claims, Tab::Events, Tab::Loans}) {
            QTest::addRow("%s, untouched", tableName(which))
                << int(which) << false << false << int(QMessageBox::NoButton);
            QTest::addRow("%s, typed, Keep Editing", tableName(which))
                << int(which) << false << true << int(QMessageBox::Cancel);
            QTest::addRow("%s, typed, Discard", tableName(which))
                << int(which) << false << true << int(QMessageBox::Discard);
        }
        QTest::newRow("item of a journal entry, typed, Keep Editing")
            << int(Tab::Journal) << true << true << int(QMessageBox::Cancel);
        QTest::newRow("item of a loan, typed, Discard")
            << int(Tab::Loans) << true << true << int(QMessageBox::Discard);
    }
    void aDeleteAsksAboutTheEditorOpenOnWhatGoes()
    {
        QFETCH(int, tab);
        QFETCH(bool, ofTheItem);
        QFETCH(bool, typed);
        QFETCH(int, answer);
        const Tab which = Tab(tab);
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(table(screen, tableName(which)), {0});
        screen.recordEditClickHandler(which);
        EditorOpener* opener = screen.recordEditor(which);
        QTRY_VERIFY(opener->isShown());
        // Text is typed into the first plain text field found in the editor. Each tab's editor
        // must have one for this test to run.
        auto* notes = opener->editor()->findChild<QPlainTextEdit*>();
        QVERIFY(notes);
        ScriptedDialogs dialogs;
        if (typed) {
            QTest::keyClicks(notes, QStringLiteral("Typed"));
            dialogs.answerButton(QMessageBox::StandardButton(answer));
        }
        // An item delete has its own popover and controller, so it is confirmed through those and
        // not through confirm.
        if (ofTheItem) {
            screen.deleteInventoryItemHandler(nullptr);
            qobject_cast<RBLAskDeleteCategoryViewController*>(
                screen.RBLAskDeletePopover()->contentWidget())
                ->okButtonClick();
        } else {
            screen.deleteRecordHandler(which, nullptr);
            confirm(screen, which);
        }
        // Returns at once when Keep Editing has stopped the delete, as no save is then under way.
        waitForSave(screen);
        QCOMPARE(dialogs.requests().size(), typed ? 1 : 0);
        if (typed)
            QCOMPARE(dialogs.requests().first().text, QStringLiteral("Discard your changes?"));
        // False for an untouched editor too, since its answer is NoButton: the delete goes ahead
        // and the editor closes.
        const bool kept = answer == QMessageBox::Cancel;
        QCOMPARE(opener->isShown(), kept);
        if (kept)
            QVERIFY(notes->toPlainText().endsWith(QStringLiteral("Typed")));
        const auto& items = *inventory.store.model().assetscat;
        // The inventory starts with three items. Only a confirmed item delete brings it to 2; a
        // record delete, or an item delete stopped by Keep Editing, leaves 3.
        QCOMPARE(items.size(), kept || !ofTheItem ? 3 : 2);
        // The tab's rows are checked for record deletes alone: 1 if the record was kept, 0 if it
        // went.
        if (!ofTheItem)
            QCOMPARE(screen.tabRowCount(which), kept ? 1 : 0);
    }

    void anotherScreensConfirmationDeletesOnlyItsOwnPolicy()
    {
        Records inventory;
        auto other = inventory.store.add(&QNP_Model::insurance, "P2");
        // Gives the second policy an owner other than Apple, so it is not among the rows of the
        // tab being tested.
        other->itemID = "LOC1";
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(table(screen, "insuranceTable"), {0});
        // The screen asks about Apple's policy and the question is closed unanswered. That leaves
        // the screen with a policy it once asked about, which the OK pressed elsewhere must not
        // delete.
        screen.deleteRecordHandler(Tab::Insurance, nullptr);
        QTRY_VERIFY(confirmationShown(screen, Tab::Insurance));
        screen.recordConfirmation(Tab::Insurance)->popover()->close();
        QTRY_VERIFY(!confirmationShown(screen, Tab::Insurance));

        // Another screen asks about its own policy and confirms.
        QWidget locations;
        locations.resize(400, 300);
        locations.show();
        QVERIFY(QTest::qWaitForWindowExposed(&locations));
        // This prompt is given the same kind of controller and the InsuranceDelete notification
        // name, so an OK here could be heard by more than the prompt that asked.
        auto* prompt = new ConfirmationPrompt(&locations, new RBLAskDeleteInsuranceViewController,
                                              NotificationNames::InsuranceDelete);
        // The callback holds its own copy of the pointer, so the policy stays alive until the
        // delete has run.
        prompt->ask("Other", &locations, {}, [other] { QNData::shared()->deleteInsurance(other); });
        QTRY_VERIFY(prompt->popover()->isShown());
        prompt->confirmation()->okButtonClick();
        // Leaves time for a wrong reaction by the item screen, which would remove the first policy
        // as well or start a save of its own.
        QTest::qWait(50);
        const auto& policies = *inventory.store.model().insurance;
        QCOMPARE(policies.size(), 1);
        // Compares pointers: what remains is the very policy of the fixture, not one that looks
        // like it.
        QCOMPARE(policies.first(), inventory.policy);
        QVERIFY(!screen.findChild<ProgressHud*>());
    }

    void aFailedDeleteSaveAlertsAndLeavesTheFile()
    {
        Records inventory;
        // Writes the file once beforehand so there is content to compare with later. An empty
        // result is taken to mean that the save succeeded.
        QVERIFY(QNData::shared()->saveData(false).isEmpty());
        const QByteArray before = fileBytes(inventory.home.dataFile());
        QVERIFY(!before.isEmpty());
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(table(screen, "journalTable"), {0});
        screen.deleteRecordHandler(Tab::Journal, nullptr);
        // Must be in place before the save fails, so that the alert is recorded instead of
        // stopping the test.
        ScriptedDialogs dialogs;
        WriteSeam seam;
        // Set before the confirmation, since the delete's save starts from there. The same text is
        // then looked for in the alert, which shows that the cause reaches the user.
        seam.failWith("disk full");
        confirm(screen, Tab::Journal);
        waitForSave(screen);
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests().first().text.contains("disk full"));
        // The failed write must leave the earlier content byte for byte, not an emptied or
        // half-written file.
        QCOMPARE(fileBytes(inventory.home.dataFile()), before);
        // The delete is taken back: the entry stays, in memory and on the tab.
        QCOMPARE(*inventory.store.model().journal, QList{inventory.entry});
        QCOMPARE(screen.tabRowCount(Tab::Journal), 1);
    }

    void eventDeleteWithdrawsTheReminderAndCloses()
    {
        Records inventory;
        FakeUserNotificationCenter reminders;
        inventory.event->scheduleSystemNotificationForItem("Apple");
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(table(screen, "eventsTable"), {0});
        screen.deleteRecordHandler(Tab::Events, nullptr);
        QTRY_VERIFY(confirmationShown(screen, Tab::Events));
        // Closes the question by the screen's own call and without pressing OK, so no delete runs
        // and the event is still in the store at the end.
        screen.closeRecordConfirmation(Tab::Events);
        QTRY_VERIFY(!confirmationShown(screen, Tab::Events));
        QVERIFY(!reminders.find("E1"));
        QCOMPARE(inventory.store.model().events->size(), 1);
    }

    // ---- Context menus -------------------------------------------------------------------

    void theItemListMenu_data()
    {
        QTest::addColumn<QList<int>>("rows");
        // Three kinds of command are told apart: those for exactly one item, those for one or
        // more, and the merge, which is off for one item and on for three.
        QTest::addColumn<bool>("onlyOne");
        QTest::addColumn<bool>("oneOrMore");
        QTest::addColumn<bool>("merge");
        QTest::newRow("none") << QList<int>{} << false << false << false;
        QTest::newRow("one") << QList<int>{0} << true << true << false;
        QTest::newRow("three") << QList<int>{0, 1, 2} << false << true << true;
    }
    void theItemListMenu()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, onlyOne);
        QFETCH(bool, oneOrMore);
        QFETCH(bool, merge);
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectRows(itemTable(screen), rows);
        QMenu* menu = screen.tableViewMenuForRows(itemTable(screen));
        QCOMPARE(menu, screen.inventiryItemsContextMenu());
        // The other direction matters too: a record table gets no menu from this function.
        QVERIFY(!screen.tableViewMenuForRows(table(screen, "journalTable")));
        // The menu is not popped up in the test, so the call that brings its commands up to date
        // is made by hand. It has to come after the selection and before the checks.
        screen.menuWillOpen(menu);
        const QList<QAction*> items = menu->actions();
        // Fixes the layout the numbers below rely on. An action inserted near the top would move
        // the separators from 3 and 5 and fail here first.
        QVERIFY(items[3]->isSeparator() && items[5]->isSeparator());
        QCOMPARE(items[0]->isEnabled(), onlyOne);
        QCOMPARE(items[2]->isEnabled(), onlyOne);
        // Leaves out 0 and 2, which need a single item, and the separators at 3 and 5.
        for (int position : {1, 4, 6, 7, 8, 9, 10, 11, 12, 13})
            QCOMPARE(items[position]->isEnabled(), oneOrMore);
        QCOMPARE(menuItem(menu, "mergeItemsMenuItem")->isEnabled(), merge);
        QCOMPARE(menuItem(menu, "moveItemDocumentMenuItem")->isEnabled(), onlyOne);
    }

    void theDocumentsMenu_data()
    {
        QTest::addColumn<QList<int>>("rows");
        // The expected state shared by four commands that need exactly one document with a path.
        // Delete follows other rules: it is on for two documents, yet off for a single one without
        // a path.
        QTest::addColumn<bool>("four");
        QTest::addColumn<bool>("remove");
        QTest::newRow("no document") << QList<int>{} << false << false;
        QTest::newRow("with a path") << QList<int>{0} << true << true;
        QTest::newRow("without a path") << QList<int>{1} << false << false;
        QTest::newRow("two") << QList<int>{0, 1} << false << true;
    }
    void theDocumentsMenu()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, four);
        QFETCH(bool, remove);
        Records inventory;
        // The row numbers in the data rest on this order: row 0 is "A doc", which has a file, and
        // row 1 is "B doc", which has none.
        inventory.store.document("D1", "A", StoreFixture::writeFile("a.pdf"))->name = "A doc";
        inventory.store.document("D2", "A")->name = "B doc";
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        selectRows(table(screen, "documentListTable"), rows);
        QMenu* menu = screen.documentContextMenu();
        screen.menuWillOpen(menu);
        for (const char* name : {"openDocumentMenuItem", "moveDocumentMenuItem",
                                 "revealInFinderMenuItem", "editDocumentMenuItem"})
            QCOMPARE(menuItem(menu, name)->isEnabled(), four);
        QCOMPARE(menuItem(menu, "deleteDocumentMenuItem")->isEnabled(), remove);
    }

    void theRecordMenusFollowTheSelection()
    {
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        QMenu* menu = screen.contextMenu(Tab::Claims);
        // The same menu is refreshed twice, first with nothing selected and then with a claim, so
        // its state must follow the selection and not stay as first set.
        screen.menuWillOpen(menu);
        QCOMPARE(enabledStates(menu), (QList<bool>{false, false}));
        selectRows(table(screen, "claimTable"), {0});
        screen.menuWillOpen(menu);
        QCOMPARE(enabledStates(menu), (QList<bool>{true, true}));
    }

    void theLoanMenu_data()
    {
        QTest::addColumn<bool>("returned");
        QTest::newRow("open") << false;
        QTest::newRow("returned") << true;
    }
    void theLoanMenu()
    {
        QFETCH(bool, returned);
        Records inventory;
        // Set before the screen is built, so the loan is already returned when it is first listed.
        inventory.loan->returned = returned;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        QMenu* menu = screen.contextMenu(Tab::Loans);
        screen.menuWillOpen(menu);
        QCOMPARE(enabledStates(menu), (QList<bool>{false, false, false}));
        selectRows(table(screen, "loanTable"), {0});
        screen.menuWillOpen(menu);
        // The third command is the return. An open loan gives true, true, true and a returned one
        // gives true, true, false.
        QCOMPARE(enabledStates(menu), (QList<bool>{true, true, !returned}));
        // The menu's actions and loanMenuCommands are the same objects in the same order, which is
        // why other tests can use index 2 for the return command.
        QCOMPARE(menu->actions(), screen.loanMenuCommands());
    }

    // ---- Acknowledge ---------------------------------------------------------------------

    void aRepeatingEventMovesToItsNextInstance()
    {
        Records inventory;
        FakeUserNotificationCenter reminders;
        auto& event = *inventory.event;
        event.repeats = true;
        event.repeatPeriod = 0;
        event.createNotification = true;
        // Asks the event's own function for the next date, before the acknowledgement changes the
        // current one. This test therefore checks that the handler applies and saves that result;
        // the time of day is checked separately below.
        const auto expected = QNP_Event::getNextEventInstanceFromACKDate(event.date, 0, true);
        QVERIFY(expected);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        Heard change(NotificationNames::DashboardEventChange);
        WriteSeam seam;
        screen.ackButtonHandler(0);
        // Unlike on a delete, the change is not announced as the save starts: the count is still 0
        // here and reaches 1 once the save is over.
        QCOMPARE(change.count, 0);
        waitForSave(screen);
        QCOMPARE(event.date, expected);
        QCOMPARE(event.date->time(), QTime(9, 30));
        // A repeating event is moved on instead of being marked, so it must stay unacknowledged
        // and ready for its next date.
        QVERIFY(!event.acked);
        QCOMPARE(change.count, 1);
        QCOMPARE(seam.writtenPaths().count(inventory.home.dataFile()), 1);
        // The test scheduled no reminder itself, so this one comes from the acknowledgement.
        QVERIFY(reminders.find("E1"));
    }

    void aOneOffEventTogglesItsAcknowledgement()
    {
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        QTableView* events = table(screen, "eventsTable");
        // A template class cannot carry Q_OBJECT, so qobject_cast is no use here and dynamic_cast
        // finds the delegate's type.
        auto* cells = dynamic_cast<RecordCellDelegate<EventsCellView>*>(events->itemDelegate());
        QVERIFY(cells);
        // Asks for the cell anew on each call, so the image names reflect the event as it stands
        // at that moment.
        const auto images = [&] {
            const auto cell = cells->cellFor(events->model()->index(0, 0));
            return QStringList{cell->ackButton.name, cell->calendarView.name};
        };
        screen.ackButtonHandler(0);
        waitForSave(screen);
        QVERIFY(inventory.event->acked);
        QCOMPARE(images(), (QStringList{"Check_ON", "QNCalendar3_OFF"}));
        // The second call undoes the first: with no repeat there is no next date to move to, so
        // the flag and both images go back.
        screen.ackButtonHandler(0);
        waitForSave(screen);
        QVERIFY(!inventory.event->acked);
        QCOMPARE(images(), (QStringList{"Check_OFF", "QNCalendar3"}));
    }

    void theReminderOfAnEventWithoutItsItemHasNoSubtitle()
    {
        Records inventory;
        FakeUserNotificationCenter reminders;
        inventory.event->repeats = true;
        inventory.event->repeatPeriod = 1;
        inventory.event->createNotification = true;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        // The event's item is gone while the event is still listed.
        inventory.event->itemID = "gone";
        // The item ID was changed after Apple's events were listed, so the handler meets a row
        // whose item can no longer be found. The acknowledgement must still save and set a
        // reminder, just without an item name.
        screen.ackButtonHandler(0);
        waitForSave(screen);
        const auto reminder = reminders.find("E1");
        QVERIFY(reminder);
        QCOMPARE(reminder->subtitle, QString());
    }

    void aPeriodOutsideTheMenuMovesOnMonthly()
    {
        Records inventory;
        inventory.event->repeats = true;
        // The value has no matching choice in the menu, so the event must fall back to monthly
        // steps: 10 March 2030 becomes 10 April 2030 with its time unchanged.
        inventory.event->repeatPeriod = 7;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        Heard change(NotificationNames::DashboardEventChange);
        WriteSeam seam;
        screen.ackButtonHandler(0);
        waitForSave(screen);
        QCOMPARE(inventory.event->date, QDateTime(QDate(2030, 4, 10), QTime(9, 30)));
        QCOMPARE(seam.writtenPaths().count(inventory.home.dataFile()), 1);
        QCOMPARE(change.count, 1);
    }

    // Each click on the check mark acknowledges once; the two clicks of a double click count as
    // one and open no editor.
    void theCheckMarkAnswersEachClickOnce_data()
    {
        // One entry per gesture: true is a double click, false a single one. The expected years
        // equal the number of entries, so a double click followed by a click makes 2, although the
        // button is pressed three times.
        QTest::addColumn<QList<bool>>("doubleClicks");
        QTest::addColumn<int>("yearsOn");
        QTest::newRow("a click") << QList<bool>{false} << 1;
        QTest::newRow("a double click") << QList<bool>{true} << 1;
        QTest::newRow("a double click, then a click") << QList<bool>{true, false} << 2;
        QTest::newRow("two clicks") << QList<bool>{false, false} << 2;
    }
    void theCheckMarkAnswersEachClickOnce()
    {
        QFETCH(QList<bool>, doubleClicks);
        QFETCH(int, yearsOn);
        Records inventory;
        inventory.event->repeats = true;
        // Steps of a year make the acknowledgements easy to count, as each adds exactly one to the
        // year.
        inventory.event->repeatPeriod = QNP_Event::Yearly;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        control<QTabWidget>(screen, "mainInventoryTabView")->setCurrentIndex(5);
        QTableView* events = table(screen, "eventsTable");
        QTRY_VERIFY(events->isVisible());
        for (const bool twice : doubleClicks) {
            // Worked out again for each gesture, because the save before it may have refreshed the
            // table.
            const QRect cell = events->visualRect(events->model()->index(0, 0));
            const QPoint at = EventsCellView::ackButtonRect(cell).center();
            if (twice)
                MouseGestures::doubleClick(events->viewport(), at, [&] { waitForSave(screen); });
            else
                QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, at);
            waitForSave(screen);
        }
        // Gives an editor opened by mistake, or a late second acknowledgement, time to show
        // itself.
        QTest::qWait(50);
        // Two acknowledgements give 2032 and one gives 2031. A double click counted twice would be
        // a year too far on.
        QCOMPARE(inventory.event->date, QDateTime(QDate(2030 + yearsOn, 3, 10), QTime(9, 30)));
        QVERIFY(!screen.recordEditor(Tab::Events)->isShown());
    }

    void aDoubleClickBesideTheCheckMarkOpensTheEvent()
    {
        Records inventory;
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        control<QTabWidget>(screen, "mainInventoryTabView")->setCurrentIndex(5);
        QTableView* events = table(screen, "eventsTable");
        QTRY_VERIFY(events->isVisible());
        const QRect cell = events->visualRect(events->model()->index(0, 0));
        // The middle of the cell lies beside the check mark, so here the gesture counts as a
        // double click on the row and the event stays unacknowledged.
        MouseGestures::doubleClick(events->viewport(), cell.center());
        QTRY_VERIFY(screen.recordEditor(Tab::Events)->isShown());
        QVERIFY(!inventory.event->acked);
    }

    // ---- Loan return ---------------------------------------------------------------------

    // Returned as the loan editor's tick stores it: the flag, one unit returned, and a return
    // date (the agreed one stays); nothing else changes.
    void returningALoanStoresWhatTheEditorsTickStores_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<bool>("agreed"); // a return date was agreed
        QTest::newRow("row on screen, no return date") << true << false;
        // The two conditions are paired in two rows, not crossed. The off-screen case shows that
        // the return does not depend on the loan's tab being in front.
        QTest::newRow("row off screen, an agreed return date") << false << true;
    }
    void returningALoanStoresWhatTheEditorsTickStores()
    {
        QFETCH(bool, onScreen);
        QFETCH(bool, agreed);
        const QDateTime now(QDate(2024, 3, 9), QTime(14, 30));
        const QDateTime dueBack(QDate(2024, 2, 1), QTime(0, 0));
        // Stops the clock at a known moment, so that a return date filled in by the command can be
        // compared exactly.
        FakeClock clock(now);
        Records inventory;
        auto& loan = *inventory.loan;
        loan.loanDate = QDateTime(QDate(2024, 1, 5), QTime(0, 0));
        loan.numItemsLoaned = 1;
        loan.numItemsReturned = 0;
        if (agreed) {
            loan.returnDate = dueBack;
            loan.returnDateSet = true;
        }
        WriteContext writing;
        // Taken before the return and used as the base for the full comparison further on.
        QJsonObject expected = loan.toJson(writing);
        ShownScreen window;
        Screen& screen = window.screen;
        selectApple(screen);
        auto* tabs = control<QTabWidget>(screen, "mainInventoryTabView");
        // The loans tab is the last one; index 0 puts another tab in front while the loan stays
        // selected in its table.
        tabs->setCurrentIndex(onScreen ? tabs->count() - 1 : 0);
        selectRows(table(screen, "loanTable"), {0});
        Heard updated(NotificationNames::LoansUpdated);
        screen.returnLoanMenuHandler();
        waitForSave(screen);
        QVERIFY(loan.returned);
        QCOMPARE(loan.numItemsReturned, 1.0);
        // Without an agreed date the moment of return is stored, 9 March 2024 at 14:30. With one,
        // 1 February stays, although the loan came back later.
        QCOMPARE(loan.returnDate, agreed ? dueBack : now);
        // Filling in the return moment does not count as an agreed date, so the flag stays false
        // in that case.
        QCOMPARE(loan.returnDateSet, agreed);
        const QJsonObject after = loan.toJson(writing);
        // Copies the three fields that may change into the earlier snapshot. The comparison of
        // whole objects then fails if a fourth field differs, which separate checks could miss.
        for (const char* changed : {"returned", "num_returned", "return_date"})
            expected[QLatin1String(changed)] = after[QLatin1String(changed)];
        QCOMPARE(after, expected);
        // The data file holds it so.
        const QJsonObject saved =
            QJsonDocument::fromJson(inventory.home.read(QNData::DataFileName))["loans"]
                .toArray()
                .first()
                .toObject();
        // Read back from the data file, where the fixture's loan is the first and only entry, so
        // the change is known to have been written and not just held in memory.
        QCOMPARE(saved["num_returned"].toInt(), 1);
        QVERIFY(saved["returned"].toBool());
        QVERIFY(!saved["return_date"].toString().isEmpty());
        QCOMPARE(updated.count, 1);
        // The notification carries the loan itself, so a listener can tell which one was returned.
        QCOMPARE(updated.object.value<std::shared_ptr<QNP_Loan>>(), inventory.loan);
        // Once returned, the menu no longer offers it, and the command does nothing.
        screen.menuWillOpen(screen.contextMenu(Tab::Loans));
        QVERIFY(!screen.loanMenuCommands()[2]->isEnabled());
        // Calls the handler directly, past the disabled command. The missing progress display and
        // the unchanged count show that neither a save nor a second notification follows.
        screen.returnLoanMenuHandler();
        QVERIFY(!screen.findChild<ProgressHud*>());
        QCOMPARE(updated.count, 1);
    }
};

// Provides main with an application object for the widgets. The moc output is included after it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestItemRecordTabs)
#include "tst_itemrecordtabs.moc"
