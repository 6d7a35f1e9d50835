/*
 * Drives the dashboard's list screen through its tables, switches, menus and handlers, and checks
 * both what the rows show and what happens to the records, the reminders, the saved file and the
 * posted notifications. Screen prepares a small inventory under a fixed clock; a test may adjust
 * its records, then calls show() to build the controller and acts on rows by their current number.
 * Commands that save show a progress hud, and waitForSave() waits for it to go before results are
 * read. Posted, WriteSeam and ScriptedDialogs record side effects, so they are created just before
 * the action they watch.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/MouseGestures.h"
#include "support/ui/ScriptedDialogs.h"

#include "dashboard/DashEventsCellView.h"
#include "dashboard/DashWarrantyCellView.h"
#include "dashboard/DashboardController2.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "lists/editors/EditEventsCtl.h"
#include "lists/editors/RBLAskDeleteEventViewController.h"
#include "people/editors/EditInsuranceCtl.h"
#include "places/editors/LocEditControl.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

using Tab = DashboardController2::ListTab;
const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));

// Counts the posts of one notification and keeps the last object.
struct Posted {
    explicit Posted(const QString& name)
    {
        // The callback keeps a pointer to this object. That stays valid because the QObject member
        // makes Posted impossible to copy or move.
        NotificationCenter::defaultCenter()->observe(
            name, &receiver, [this](const NotificationCenter::Notification& n) {
                ++count;
                object = n.object;
            });
    }
    QObject receiver;
    int count = 0;
    QVariant object;
};

// An item "Drill" with a monthly event with a reminder, a past one-off event, a policy of the
// item and one of a location, and an open loan of the item; and the screen.
struct Screen {
    // Members are built from top to bottom and destroyed in reverse, so the clock and inventory
    // exist before records are added, and the controller goes before the store it shows. Keep the
    // screen last.
    TempInventory home;
    FakeClock clock{now};
    StoreFixture store;
    std::shared_ptr<SB_InventoryItem> drill;
    std::shared_ptr<QNP_Event> monthly;
    std::shared_ptr<QNP_Event> oneOff;
    // Empty until show() is called. The helpers below that reach the tables dereference it, so
    // they may not be used earlier.
    std::unique_ptr<DashboardController2> screen;

    Screen()
    {
        // One test compares "30 Jun 2024" literally, so the default locale must not depend on the
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Popover::setAnimationDuration(0);
        drill = store.item(QStringLiteral("I1"), QStringLiteral("Drill"));
        store.add(&QNP_Model::locationsArray, QStringLiteral("L1"), QStringLiteral("Cottage"));
        monthly = store.add(&QNP_Model::events, QStringLiteral("E1"), QStringLiteral("Oil"));
        monthly->itemID = QStringLiteral("I1");
        monthly->date = QDateTime(QDate(2024, 6, 20), QTime(9, 30));
        monthly->repeats = true;
        monthly->repeatPeriod = QNP_Event::Monthly;
        monthly->createNotification = true;
        // Puts a reminder under the event's ID, E1, into the temporary inventory's reminders,
        // where the tests look it up after moving or deleting the event.
        monthly->scheduleSystemNotificationForItem(QStringLiteral("Drill"));
        oneOff = store.add(&QNP_Model::events, QStringLiteral("E2"), QStringLiteral("Inspect"));
        oneOff->itemID = QStringLiteral("L1");
        // 13 June lies before Oil's 20 June, so Inspect is row 0 and Oil row 1 of the event list.
        // The tests pass these row numbers to the handlers.
        oneOff->date = now.addDays(-2);
        auto policy = store.add(&QNP_Model::insurance, QStringLiteral("P1"));
        policy->company = QStringLiteral("Acme");
        policy->itemID = QStringLiteral("I1");
        policy->dateTo = now.addDays(10);
        auto house = store.add(&QNP_Model::insurance, QStringLiteral("P2"));
        house->company = QStringLiteral("Home Mutual");
        house->itemID = QStringLiteral("L1");
        // Ends ten days after the item's policy, which makes the item's policy row 0 and the
        // location's row 1.
        house->dateTo = now.addDays(20);
        auto loan = store.add(&QNP_Model::loans, QStringLiteral("N1"), QStringLiteral("Ann"));
        loan->itemID = QStringLiteral("I1");
    }
    // Building the controller here and not in the constructor lets a test change records first and
    // have them in the first load. Another call would replace the controller with a new one.
    DashboardController2& show()
    {
        screen = std::make_unique<DashboardController2>();
        screen->resize(1200, 800);
        screen->show();
        return *screen;
    }
    HoverTableView* table(Tab tab) const { return screen->listTable(tab); }
    // Replaces the selection with one whole row through the selection model, so no mouse event and
    // no click signal is involved.
    void select(Tab tab, int row) const
    {
        table(tab)->selectionModel()->select(table(tab)->model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    }
    int rows(Tab tab) const { return table(tab)->model()->rowCount(); }
    // The cast is unchecked: Cell must be the type that the tab's delegate was made with. The cell
    // is returned as a copy, so a test that changes something has to fetch it again to see the new
    // contents.
    template <class Cell> Cell cell(Tab tab, int row) const
    {
        auto* cells = static_cast<RecordCellDelegate<Cell>*>(table(tab)->itemDelegate());
        return *cells->cellFor(table(tab)->model()->index(row, 0));
    }
    // Relies on the handler having put up the hud before it returned; with no hud present this
    // passes at once. On a timeout the macro marks the test failed but returns only from this
    // helper, so the test function itself goes on.
    void waitForSave() const { QTRY_VERIFY(!screen->findChild<ProgressHud*>()); }
    QAction* menuEntry(Tab tab, const QString& text) const
    {
        for (QAction* entry : screen->listMenu(tab)->actions())
            if (entry->text() == text)
                return entry;
        return nullptr;
    }
};

} // namespace

class TestDashboardListScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eventsAreListedByNextDateWithTheirOwnersNames()
    {
        Screen screen;
        screen.show();
        QCOMPARE(screen.rows(Tab::EventsTab), 2);
        const auto first = screen.cell<DashEventsCellView>(Tab::EventsTab, 0);
        QCOMPARE(first.nameField.text, QStringLiteral("Inspect (Cottage)"));
        // The red of an event that is past and unacknowledged: Inspect was due two days before the
        // fixed now.
        QCOMPARE(first.nameField.color, QColor::fromRgbF(1.0f, 0.383f, 0.391f));
        QCOMPARE(screen.cell<DashEventsCellView>(Tab::EventsTab, 1).nameField.text,
                 QStringLiteral("Oil (Drill)"));
        // An owner that is gone leaves the name alone.
        screen.store.model().locationsArray->clear();
        screen.table(Tab::EventsTab)->viewport()->update();
        QCOMPARE(screen.cell<DashEventsCellView>(Tab::EventsTab, 0).nameField.text,
                 QStringLiteral("Inspect"));
    }

    void aMonthlyEventMovesWithItsReminderAndStaysListed()
    {
        Screen screen;
        screen.show();
        // With acknowledged events hidden, Oil would vanish if the command marked it acknowledged.
        // The row count at the end shows that it was moved on instead.
        screen.screen->hideAckedSwitch()->setChecked(true);
        QVERIFY(UserDefaults::boolForKey(QStringLiteral("ackHideName")));
        Posted saved(NotificationNames::EventsSave);
        // The argument is the row in the list as it is shown now, here Oil.
        screen.screen->dashboardAckButtonHandler(1);
        screen.waitForSave();
        const QDateTime moved(QDate(2024, 7, 20), QTime(9, 30));
        QCOMPARE(screen.monthly->date, std::optional(moved));
        QVERIFY(!screen.monthly->acked);
        // The reminder keeps its ID and gets the new delivery date, 20 July at 9:30, so it does
        // not go off for the June date.
        QCOMPARE(screen.home.reminders().find(QStringLiteral("E1"))->deliveryDate, moved);
        QCOMPARE(saved.count, 1);
        QCOMPARE(screen.rows(Tab::EventsTab), 2);
    }

    // A one-off event has no next date to move to, so the same command flips its flag on and off
    // again. Its date stays as it was, which is why it is found in row 0 after both saves.
    void aOneOffEventTogglesItsAcknowledgement()
    {
        Screen screen;
        screen.show();
        screen.screen->dashboardAckButtonHandler(0);
        screen.waitForSave();
        QVERIFY(screen.oneOff->acked);
        auto cell = screen.cell<DashEventsCellView>(Tab::EventsTab, 0);
        QCOMPARE(cell.ackButton.name, QStringLiteral("Check_ON"));
        QCOMPARE(cell.calendarView.name, QStringLiteral("QNCalendar3_OFF"));
        screen.screen->dashboardAckButtonHandler(0);
        screen.waitForSave();
        QVERIFY(!screen.oneOff->acked);
        cell = screen.cell<DashEventsCellView>(Tab::EventsTab, 0);
        QCOMPARE(cell.ackButton.name, QStringLiteral("Check_OFF"));
        QCOMPARE(cell.calendarView.name, QStringLiteral("QNCalendar3"));
    }

    void aPeriodOutsideTheMenuMovesOnMonthly()
    {
        Screen screen;
        // Set before show(), so the controller loads the event with this period already in place.
        screen.monthly->repeatPeriod = 7;
        screen.show();
        WriteSeam seam;
        screen.screen->dashboardAckButtonHandler(1);
        screen.waitForSave();
        // The fallback is one month: 20 June becomes 20 July, with the time of day kept.
        QCOMPARE(screen.monthly->date, QDateTime(QDate(2024, 7, 20), QTime(9, 30)));
        // One acknowledgement writes the data file exactly once.
        QCOMPARE(seam.writtenPaths().count(screen.home.dataFile()), 1);
    }

    // Each click on the check mark acknowledges once; the two clicks of a double click count as
    // one and open no editor.
    void theCheckMarkAnswersEachClickOnce_data()
    {
        // Each entry is one gesture, in order: true for a double click, false for a single one.
        // The second column is the number of months the event should have moved in total.
        QTest::addColumn<QList<bool>>("doubleClicks");
        QTest::addColumn<int>("monthsOn");
        QTest::newRow("a click") << QList<bool>{false} << 1;
        QTest::newRow("a double click") << QList<bool>{true} << 1;
        // The double click moves the event to 20 July and the later click to 20 August. A check
        // mark that went deaf after a double click would stop at July.
        QTest::newRow("a double click, then a click") << QList<bool>{true, false} << 2;
    }
    void theCheckMarkAnswersEachClickOnce()
    {
        QFETCH(QList<bool>, doubleClicks);
        QFETCH(int, monthsOn);
        Screen screen;
        screen.show();
        // The clicks below are real mouse events at a position in the table, so the window must be
        // on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(screen.screen.get()));
        HoverTableView* events = screen.table(Tab::EventsTab);
        QTRY_VERIFY(events->isVisible());
        for (const bool twice : doubleClicks) {
            // Confirms before each gesture that row 1 is still Oil. It stays last because
            // acknowledging only moves it to a later date.
            QCOMPARE(screen.cell<DashEventsCellView>(Tab::EventsTab, 1).nameField.text,
                     QStringLiteral("Oil (Drill)"));
            // Computed anew in each round, since a save reloads the list and may lay its rows out
            // again.
            const QRect cell = events->visualRect(events->model()->index(1, 0));
            const QPoint at = EventsCellView::ackButtonRect(cell).center();
            if (twice)
                MouseGestures::doubleClick(events->viewport(), at, [&] { screen.waitForSave(); });
            else
                QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, at);
            screen.waitForSave();
        }
        // Gives a late second acknowledgement or an editor opening after the click time to show
        // up, so that the two checks below would catch it.
        QTest::qWait(50);
        QCOMPARE(screen.monthly->date, QDateTime(QDate(2024, 6 + monthsOn, 20), QTime(9, 30)));
        QVERIFY(!screen.screen->eventEditor()->isShown());
    }

    // The same row number means different events depending on the filter: with Inspect hidden, row
    // 0 is Oil, and with it shown again, row 0 is Inspect and Oil is row 1. A command that looked
    // rows up in the unfiltered list would act on the wrong event.
    void commandsActOnTheRowShownAfterTheSwitchGoesOnAndOff()
    {
        Screen screen;
        screen.oneOff->acked = true;
        screen.show();
        screen.screen->hideAckedSwitch()->setChecked(true);
        QCOMPARE(screen.rows(Tab::EventsTab), 1);
        screen.select(Tab::EventsTab, 0);
        QCOMPARE(screen.screen->getSelectedEvent(), screen.monthly);
        screen.screen->hideAckedSwitch()->setChecked(false);
        screen.select(Tab::EventsTab, 1);
        QCOMPARE(screen.screen->getSelectedEvent(), screen.monthly);
        screen.select(Tab::EventsTab, 0);
        QCOMPARE(screen.screen->getSelectedEvent(), screen.oneOff);
    }

    void theEditorStaysOpenAcrossReloadsUntilTheInventoryChanges()
    {
        Screen screen;
        screen.show();
        screen.select(Tab::EventsTab, 1);
        screen.screen->eventsEditHandler(screen.table(Tab::EventsTab));
        QVERIFY(screen.screen->eventEditor()->isShown());
        screen.select(Tab::PoliciesTab, 0);
        screen.screen->insuranceEditHandler(screen.table(Tab::PoliciesTab));
        QVERIFY(screen.screen->policyEditor()->isShown());
        // These three posts reload lists while the inventory is still the same one, so neither
        // editor may close and lose what is being edited.
        NotificationCenter::defaultCenter()->post(NotificationNames::DashboardEventChange);
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        NotificationCenter::defaultCenter()->post(NotificationNames::DashboardInsuranceChange);
        QVERIFY(screen.screen->eventEditor()->isShown());
        QVERIFY(screen.screen->policyEditor()->isShown());
        // Puts another, empty inventory in place. The same dataReFetched post that was harmless
        // above must now close both editors, because their records belong to the former inventory.
        StoreFixture other;
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QTRY_VERIFY(!screen.screen->eventEditor()->isShown());
        QTRY_VERIFY(!screen.screen->policyEditor()->isShown());
        QCOMPARE(screen.rows(Tab::EventsTab), 0);
        QCOMPARE(screen.rows(Tab::LoansTab), 0);
    }

    void aCancelledDeletionIsNotCarriedOutByAnotherConfirmation()
    {
        Screen screen;
        screen.show();
        screen.select(Tab::EventsTab, 1);
        screen.screen->deleteEventHandler(screen.table(Tab::EventsTab));
        QVERIFY(screen.screen->askDeleteEvent()->popover()->isShown());
        // Closing the popover counts as cancelling. The next line waits until the controller has
        // stopped waiting for an answer.
        screen.screen->askDeleteEvent()->popover()->close();
        QTRY_VERIFY(!screen.screen->askDeleteEvent()->isWaiting());
        // A separate prompt of the same class, confirmed on its own. If the cancelled request were
        // still listening for confirmations in general, Oil would be deleted here.
        RBLAskDeleteEventViewController other;
        other.okButtonClick();
        QCOMPARE(screen.store.model().events->size(), 2);

        // The second attempt is confirmed in its own prompt, so this time the event, its row and
        // its reminder all go.
        screen.screen->deleteEventHandler(screen.table(Tab::EventsTab));
        screen.screen->askDeleteEvent()->confirmation()->okButtonClick();
        screen.waitForSave();
        QCOMPARE(*screen.store.model().events, QList({screen.oneOff}));
        QVERIFY(!screen.home.reminders().find(QStringLiteral("E1")));
        QCOMPARE(screen.rows(Tab::EventsTab), 1);
    }

    void eventDeleteWithdrawsTheReminderOfTheEventBeingConfirmed()
    {
        Screen screen;
        screen.show();
        screen.select(Tab::EventsTab, 1);
        screen.screen->deleteEventHandler(screen.table(Tab::EventsTab));
        // Asking alone changes nothing: the reminder stays until the deletion is confirmed.
        QVERIFY(screen.home.reminders().find(QStringLiteral("E1")));
        // Called directly, without the OK button. It withdraws the reminder and closes the
        // popover, but the count at the end shows that it does not itself take the event out of
        // the model.
        screen.screen->eventDelete();
        QVERIFY(!screen.home.reminders().find(QStringLiteral("E1")));
        QTRY_VERIFY(!screen.screen->askDeleteEvent()->popover()->isShown());
        QCOMPARE(screen.store.model().events->size(), 2);
    }

    void warrantiesShowTheirItemAndExpiry()
    {
        Screen screen;
        // One month from 31 May is clamped to 30 June, 15 days after now and so inside the window.
        screen.drill->purchaseTS = QDateTime(QDate(2024, 5, 31), QTime(8, 0));
        screen.drill->warrantyTerm = 1;
        screen.drill->warrantyIssuer = QStringLiteral("Acme");
        screen.show();
        QCOMPARE(screen.rows(Tab::WarrantiesTab), 1);
        const auto cell = screen.cell<DashWarrantyCellView>(Tab::WarrantiesTab, 0);
        QCOMPARE(cell.nameField.text, QStringLiteral("Drill"));
        QCOMPARE(cell.warrantyInfoField.text, QStringLiteral("Acme - "));
        QCOMPARE(cell.expireTSField.text, QStringLiteral("30 Jun 2024"));
        // A field left without a number gives the window 0.
        screen.screen->warrantyDaysField()->clear();
        // Return commits the field. The window of 0 days drops the warranty that still has 15 days
        // to run, and the 0 is also stored in the user defaults.
        QTest::keyClick(screen.screen->warrantyDaysField(), Qt::Key_Return);
        QCOMPARE(screen.rows(Tab::WarrantiesTab), 0);
        QCOMPARE(UserDefaults::integerForKey(QStringLiteral("warrantyDays")), 0);
    }

    void doubleClicksOnWarrantiesAndLoansDoNothing()
    {
        Screen screen;
        // Bought on 26 May for one month, so it ends on 26 June and gives the warranties tab a row
        // to double-click.
        screen.drill->purchaseTS = now.addDays(-20);
        screen.drill->warrantyTerm = 1;
        screen.show();
        for (Tab tab : {Tab::WarrantiesTab, Tab::LoansTab}) {
            QCOMPARE(screen.rows(tab), 1);
            // Emitting the signal reaches whatever is connected to it without depending on where
            // the row is drawn.
            emit screen.table(tab)->doubleClicked(screen.table(tab)->model()->index(0, 0));
            QVERIFY(!screen.screen->itemEditorPopover());
            QVERIFY(!screen.screen->eventEditor()->isShown());
            QVERIFY(!screen.screen->policyEditor()->isShown());
        }
    }

    void aLocationsPolicyOpensTheLocationEditorAndCannotJump()
    {
        Screen screen;
        screen.show();
        QCOMPARE(screen.rows(Tab::PoliciesTab), 2);
        // Row 1 is the location's policy. Jumping works for items only, so its menu entry has to
        // be off for this row.
        screen.select(Tab::PoliciesTab, 1);
        QCOMPARE(screen.screen->getSelectedInsurance()->ID, std::optional<QString>("P2"));
        QMenu* menu = screen.screen->listMenu(Tab::PoliciesTab);
        QAction* jump = menu->findChild<QAction*>(QStringLiteral("jumpToItem"));
        // The entry is enabled or disabled when the menu is about to show, so the signal is sent
        // by hand after each change of selection, without opening the menu.
        emit menu->aboutToShow();
        QVERIFY(!jump->isEnabled());
        Posted jumped(NotificationNames::JumpToItem);
        // Even triggered directly, the disabled entry must post nothing.
        jump->trigger();
        QCOMPARE(jumped.count, 0);
        screen.screen->editInventoryItemFrom(Tab::PoliciesTab, screen.table(Tab::PoliciesTab));
        // The editor is chosen by what the policy's itemID refers to; L1 is a location, so the
        // popover holds the location editor.
        QVERIFY(screen.screen->itemEditorPopover()->findChild<LocEditControl*>());

        screen.select(Tab::PoliciesTab, 0);
        emit menu->aboutToShow();
        QVERIFY(jump->isEnabled());
        jump->trigger();
        // The notification carries the ID of the policy's item, not that of the policy, which is
        // P1.
        QCOMPARE(jumped.object.toString(), QStringLiteral("I1"));
    }

    void policiesFollowTheHideExpiredSwitch()
    {
        Screen screen;
        // Ended long ago but still within the list, since the window has no lower limit. Only the
        // switch can remove it.
        screen.store.model().insurance->first()->dateTo = now.addYears(-2);
        screen.show();
        // Switched off explicitly, so the test does not depend on the initial state and the next
        // call is a real change.
        screen.screen->hideExpiredSwitch()->setChecked(false);
        QCOMPARE(screen.rows(Tab::PoliciesTab), 2);
        screen.screen->hideExpiredSwitch()->setChecked(true);
        QCOMPARE(screen.rows(Tab::PoliciesTab), 1);
        QCOMPARE(screen.screen->policyDaysField()->text(), QStringLiteral("90"));
    }

    void markingALoanReturnedDropsIt()
    {
        Screen screen;
        screen.show();
        QCOMPARE(screen.rows(Tab::LoansTab), 1);
        // Fetched beforehand, so that the record can still be checked after its row has gone from
        // the list.
        const auto loan = screen.store.model().loans->first();
        Posted updated(NotificationNames::LoansUpdated);
        screen.select(Tab::LoansTab, 0);
        screen.screen->markAsReturnedFromLoans();
        screen.waitForSave();
        QVERIFY(loan->returned);
        QCOMPARE(updated.count, 1);
        // The notification hands on the very same record, not a copy of it.
        QCOMPARE(updated.object.value<std::shared_ptr<QNP_Loan>>(), loan);
        QCOMPARE(screen.rows(Tab::LoansTab), 0);
    }

    void aLoanReturnedMeanwhileIsLeftAlone()
    {
        Screen screen;
        screen.show();
        screen.select(Tab::LoansTab, 0);
        // Changes the record behind the screen's back, with its row still listed and selected. The
        // command must look at the record's present state and not trust the row.
        screen.store.model().loans->first()->returned = true;
        WriteSeam seam;
        Posted updated(NotificationNames::LoansUpdated);
        screen.screen->markAsReturnedFromLoans();
        // There is no event to wait for when nothing should happen, so a short fixed pause gives
        // an unwanted post or write the chance to occur.
        QTest::qWait(50);
        QCOMPARE(updated.count, 0);
        QVERIFY(seam.writtenPaths().isEmpty());
    }

    void overdueOnlyListsLoansWhoseReturnDatePassed()
    {
        Screen screen;
        auto late = screen.store.add(&QNP_Model::loans, QStringLiteral("N2"));
        late->returnDate = now.addSecs(-3600);
        // N1 has no return date at all and can therefore never be overdue, whereas N2 was due an
        // hour before now. Filtering leaves N2 alone in row 0.
        late->returnDateSet = true;
        screen.show();
        QCOMPARE(screen.rows(Tab::LoansTab), 2);
        screen.screen->overdueSwitch()->setChecked(true);
        QCOMPARE(screen.rows(Tab::LoansTab), 1);
        // Nothing has been selected yet, and the getter answers with a null pointer, so callers
        // have to check for it.
        QCOMPARE(screen.screen->getSelectedLoan(), nullptr);
        screen.select(Tab::LoansTab, 0);
        QCOMPARE(screen.screen->getSelectedLoan(), late);
    }

    void aFailedAcknowledgementSaveIsShownAndTakenBack()
    {
        Screen screen;
        screen.show();
        WriteSeam seam;
        // The failure is arranged before the acknowledgement, so its first write already fails.
        // The dialog recorder must be in place by then too, since it receives the error message.
        seam.failWith(QStringLiteral("The disk is full"));
        ScriptedDialogs dialogs;
        screen.screen->dashboardAckButtonHandler(0);
        screen.waitForSave();
        // Polled because the message may arrive only after the hud has gone.
        QTRY_COMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests()[0].text.startsWith("ERROR: "));
        // The flag was set before the save, so a failed save has to reset it; otherwise the screen
        // would show a state that is not in the file. The cell below must agree with the record.
        QVERIFY(!screen.oneOff->acked);
        auto cell = screen.cell<DashEventsCellView>(Tab::EventsTab, 0);
        QCOMPARE(cell.ackButton.name, QStringLiteral("Check_OFF"));
    }
};

QTEST_MAIN(TestDashboardListScreen)
#include "tst_dashboardlistscreen.moc"
