/*
 * Drives the event editor, its background view and the delete confirmation against an inventory in
 * a temporary home, and compares the records in memory with the data file and the scheduled
 * reminders. A test builds its Inventory first, because that sets the clock and stores the item
 * and one reminded event; it then opens an editor through a Screen or makes a LooseEditor. Saves
 * go through save(), which waits for the progress display to end, so the checks after it see the
 * finished result. Posts hears only what is sent after it was built, so it has to exist before the
 * save it watches.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "lists/editors/EditEventsCtl.h"
#include "lists/editors/EventsBgView.h"
#include "lists/editors/RBLAskDeleteEventViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Model.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString kItem = QStringLiteral("ITEM-1");
const QString kItemName = QStringLiteral("Piano");
const QDate kToday(2026, 3, 10);

// An open inventory with the clock at 14:20 on 10 March 2026 and the item's yearly tuning on
// 1 April at 10:00, reminded of.
struct Inventory {
    TempInventory home;
    StoreFixture store;
    FakeClock clock{QDateTime(kToday, QTime(14, 20), Qt::LocalTime)};
    // Built by event(), which uses store, so it has to stay declared below store: members are
    // initialised in the order of their declaration.
    std::shared_ptr<QNP_Event> tuning = event("E1", "Tuning");

    Inventory()
    {
        // Without a fade, a closing popover does not hold up the checks that wait for it.
        Popover::setAnimationDuration(0);
        // The item the events are for: a save checks that it is there.
        store.item(kItem, kItemName);
        tuning->date = QDateTime(QDate(2026, 4, 1), QTime(10, 0), Qt::LocalTime);
        tuning->repeats = true;
        tuning->repeatPeriod = QNP_Event::Yearly;
        tuning->createNotification = true;
        // Comes after the date, repeat and switch are set, because the reminder is made from the
        // record as it stands at this call.
        tuning->scheduleSystemNotificationForItem(kItemName);
        // A null result means that the write succeeded. From here the file holds "Tuning", which
        // lets a test tell the saved state from a later change in memory.
        QVERIFY(QNData::shared()->saveData(false).isNull());
    }

    // Adds an event of the item without a date and without saving; the caller fills in the rest,
    // and the event reaches the file with a later save.
    std::shared_ptr<QNP_Event> event(const QString& id, const QString& name)
    {
        auto event = store.add(&QNP_Model::events, id, name);
        event->itemID = kItem;
        return event;
    }
    // Gives a copy of the list, but its pointers lead to the same records that the store and the
    // editor work on.
    QList<std::shared_ptr<QNP_Event>> events() const { return *store.model().events; }
    // Looks a reminder up by its event's ID and returns a copy, so a value taken before a save
    // stays as it was. The result is empty when nothing is scheduled.
    std::optional<UserNotification> reminder(const QString& id)
    {
        return home.reminders().find(id);
    }
    // The events as saved in the data file.
    QJsonArray saved() const
    {
        QFile file(home.dataFile());
        // A file that cannot be opened counts as one without events, so savedEvent() then returns
        // an empty object.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value("events").toArray();
    }
    QJsonObject savedEvent(const QString& id) const
    {
        for (const QJsonValue& value : saved()) {
            if (value["ID"].toString() == id)
                return value.toObject();
        }
        // An empty object has no values, so checks on it read the defaults given to toBool() or
        // toInt(); those defaults are chosen below to differ from the expected value.
        return {};
    }
};

// A stand-in for the screens that open the editor and ask before deleting an event.
class Screen : public QWidget {
public:
    QPushButton* button = new QPushButton(QStringLiteral("Events"));
    EditorOpener* editor = new EditorOpener(this);
    ConfirmationPrompt* askDelete = new ConfirmationPrompt(
        this, new RBLAskDeleteEventViewController, NotificationNames::EventsDelete);

    Screen()
    {
        (new QVBoxLayout(this))->addWidget(button);
        resize(700, 600);
        show();
        // Waits for the window to be on screen, so that later checks of popover visibility do not
        // race the window system.
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }

    // A null event opens the editor for a new entry. The opener drops the editor after a
    // successful save, so the returned pointer may be used after save() only when the save was
    // refused or failed.
    EditEventsCtl* open(std::shared_ptr<QNP_Event> event = nullptr)
    {
        return editor->open<EditEventsCtl>(button, {}, std::move(event), {kItem, kItemName});
    }
    void askToDelete(std::shared_ptr<QNP_Event> event)
    {
        // The handler runs only once the question is answered with OK, and its copy of the pointer
        // keeps the event alive until then. The reminder is withdrawn first, while the event is
        // still in the store.
        askDelete->ask(event->name.value_or(QString()), button, {}, [event] {
            event->withdrawSystemNotification();
            QNData::shared()->deleteEvent(event);
        });
    }
};

// The names posted, in order.
struct Posts : QObject {
    QStringList heard;

    Posts()
    {
        for (const QString name :
             {NotificationNames::EventsSave, NotificationNames::DashboardEventChange})
            NotificationCenter::defaultCenter()->observe(
                name, this,
                [this](const NotificationCenter::Notification& n) { heard.append(n.name); });
    }
};

// Saves and waits until the HUD is gone again; a save through an opener drops the editor.
void save(RecordEditor& editor)
{
    // Becomes null when the editor is deleted, so the wait below ends either way: with the editor
    // gone, or with the editor still there and its HUD gone. A plain pointer would dangle in the
    // first case.
    const QPointer<RecordEditor> shown = &editor;
    editor.saveButtonClick();
    QTRY_VERIFY(!shown || !shown->findChild<ProgressHud*>());
}

// An editor of its own, not in a popover, for a new event of the item.
struct LooseEditor {
    EditEventsCtl editor;

    // Hands over by hand what an opener would otherwise pass, then fills the controls. No record
    // is set, so the first save creates one, and with no opener to drop the editor it can be saved
    // again.
    LooseEditor()
    {
        editor.setInventoryItemID(kItem);
        editor.setInventoryItemName(kItemName);
        editor.setValues();
        editor.show();
    }
};

// The one thing a row alters besides the name, which each row changes.
enum class Change { Name, Date, Time, Period, RepeatBox, SwitchOff };

} // namespace

// Each test that works with records builds its own Inventory, so no event or reminder carries over
// from one row to the next.
class TestEventEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewEditorShowsTodayWithoutRepeatOrReminder()
    {
        Inventory inventory;
        Screen screen;
        EditEventsCtl* editor = screen.open();
        QCOMPARE(editor->titleLabel()->text(), QString("Add a new event entry"));
        QCOMPARE(editor->inventoryItem()->text(), kItemName);
        QCOMPARE(editor->dateCtl()->date(), kToday);
        // The time is taken from the clock even while its field is hidden, so ticking the reminder
        // box offers 14:20 at once.
        QCOMPARE(editor->notificationTimeCtl()->time(), QTime(14, 20));
        QVERIFY(!editor->repeatingCheck()->isChecked());
        // isHidden() asks about the control itself, whatever the state of its parents, so it shows
        // what the editor decided.
        QVERIFY(editor->periodCtl()->isHidden());
        QCOMPARE(editor->periodCtl()->currentIndex(), 0);
        QCOMPARE(editor->periodCtl()->count(), 4);
        QVERIFY(editor->notificationTimeCtl()->isHidden());
        QVERIFY(editor->notificationTimeLbl()->isHidden());

        editor->repeatingCheck()->setChecked(true);
        editor->createNotificationsCtl()->setChecked(true);
        QVERIFY(!editor->periodCtl()->isHidden());
        QVERIFY(!editor->notificationTimeCtl()->isHidden());
        QVERIFY(!editor->notificationTimeLbl()->isHidden());
        // The way back matters too: clearing a box has to hide its controls again.
        editor->repeatingCheck()->setChecked(false);
        editor->createNotificationsCtl()->setChecked(false);
        QVERIFY(editor->periodCtl()->isHidden());
        QVERIFY(editor->notificationTimeCtl()->isHidden());
        QVERIFY(editor->notificationTimeLbl()->isHidden());
    }

    void theNameMustHoldMoreThanBlanks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("blanks around") << " Service " << true;
    }
    void theNameMustHoldMoreThanBlanks()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        Inventory inventory;
        Screen screen;
        Posts posts;
        EditEventsCtl* editor = screen.open();
        editor->categoryNameCtl()->setText(name);
        // With the reminder switched on, a refused save that scheduled one anyway would raise the
        // count above the single reminder of "Tuning".
        editor->createNotificationsCtl()->setChecked(true);
        save(*editor);

        if (!accepted) {
            // The editor is still open after a refusal, so its label can be read.
            QCOMPARE(editor->errorLabel()->text(), QString("Event name cannot be empty!"));
            QVERIFY(!editor->errorLabel()->isHidden());
            QCOMPARE(inventory.events().size(), 1);
            QCOMPARE(inventory.home.reminders().scheduledNotifications().size(), 1);
            QVERIFY(posts.heard.isEmpty());
            return;
        }
        QCOMPARE(inventory.events().size(), 2);
        // Blanks count only for the check: " Service " is stored with both of its blanks.
        QCOMPARE(inventory.events().last()->name, name);
        QCOMPARE(inventory.events().last()->itemID, kItem);
        QTRY_VERIFY(!screen.editor->popover());
    }

    void aNewEventWithoutReminderIsStoredAtMidnight()
    {
        Inventory inventory;
        Screen screen;
        EditEventsCtl* editor = screen.open();
        editor->categoryNameCtl()->setText("Service");
        editor->categoryDescCtl()->setPlainText("Check the <b>pedals</b>");
        editor->dateCtl()->setDate(QDate(2026, 6, 2));
        save(*editor);

        const auto event = inventory.events().last();
        // With no reminder the time of day is dropped: the clock's 14:20 sits in the hidden field
        // but must not reach the record.
        QCOMPARE(event->date, QDateTime(QDate(2026, 6, 2), QTime(0, 0), Qt::LocalTime));
        // The description is plain text, so the angle brackets come back as typed.
        QCOMPARE(event->desc, QString("Check the <b>pedals</b>"));
        const QJsonObject saved = inventory.savedEvent(*event->ID);
        // The default of true makes a missing key fail here instead of passing as false.
        QCOMPARE(saved["create_notif"].toBool(true), false);
        // The last 14 characters are the time part. The local midnight is expected with its own
        // digits in front of the Z, not shifted by the zone's offset.
        QCOMPARE(saved["date"].toString().right(14), QString("T00:00:00.000Z"));
        QVERIFY(!inventory.reminder(*event->ID));
        QCOMPARE(inventory.home.reminders().scheduledNotifications().size(), 1);
    }

    void aNewEventWithReminderIsStoredAndScheduledAtItsTime()
    {
        Inventory inventory;
        Screen screen;
        EditEventsCtl* editor = screen.open();
        editor->categoryNameCtl()->setText("Service");
        editor->dateCtl()->setDate(QDate(2026, 6, 2));
        editor->createNotificationsCtl()->setChecked(true);
        // The 45 seconds are there to be lost: 09:30:45 has to be stored, saved and scheduled as
        // 09:30:00.
        editor->notificationTimeCtl()->setTime(QTime(9, 30, 45));
        save(*editor);

        const auto event = inventory.events().last();
        const QDateTime moment(QDate(2026, 6, 2), QTime(9, 30), Qt::LocalTime);
        QCOMPARE(event->date, moment);
        QVERIFY(inventory.savedEvent(*event->ID)["date"].toString().endsWith("T09:30:00.000Z"));
        QVERIFY(inventory.savedEvent(*event->ID)["create_notif"].toBool());
        const auto reminder = inventory.reminder(*event->ID);
        QVERIFY(reminder);
        QCOMPARE(reminder->title, QString("Ashgrove Stowbook"));
        QCOMPARE(reminder->subtitle, kItemName);
        QCOMPARE(reminder->informativeText, QString("Service"));
        QCOMPARE(reminder->deliveryDate, moment);
        // Zero months stands for a reminder that does not repeat, as the repeat box was left
        // clear.
        QCOMPARE(reminder->deliveryRepeatMonths, 0);
    }

    void aChangeReplacesTheReminderOnlyWhenItsScheduleChanged_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("kept");
        // The reminder stays exactly as it was, so it still carries the old name "Tuning" although
        // the event is renamed.
        QTest::newRow("name alone") << Change::Name << false << true;
        QTest::newRow("date") << Change::Date << true << true;
        QTest::newRow("time") << Change::Time << true << true;
        QTest::newRow("period") << Change::Period << true << true;
        QTest::newRow("repeat box") << Change::RepeatBox << true << true;
        // The replaced value is not reached in this row, because the test returns once the
        // reminder is found to be gone.
        QTest::newRow("switch off") << Change::SwitchOff << true << false;
    }
    void aChangeReplacesTheReminderOnlyWhenItsScheduleChanged()
    {
        QFETCH(Change, change);
        QFETCH(bool, replaced);
        QFETCH(bool, kept);
        Inventory inventory;
        Screen screen;
        // A copy from before the edit, to compare with the reminder after the save. Inventory has
        // scheduled E1, so there is a value to take.
        const UserNotification before = *inventory.reminder("E1");
        EditEventsCtl* editor = screen.open(inventory.tuning);
        QCOMPARE(editor->titleLabel()->text(), QString("Edit event entry"));
        QCOMPARE(editor->originalCategoryName(), QString("Tuning"));
        QCOMPARE(editor->dateCtl()->date(), QDate(2026, 4, 1));
        QCOMPARE(editor->notificationTimeCtl()->time(), QTime(10, 0));
        // The position in the menu is the stored period's number, so the order of the entries and
        // the values of the enum have to match.
        QCOMPARE(editor->periodCtl()->currentIndex(), int(QNP_Event::Yearly));
        QVERIFY(!editor->periodCtl()->isHidden());
        QVERIFY(!editor->notificationTimeCtl()->isHidden());

        // Every row renames the event, so a replaced reminder carries the new name.
        editor->categoryNameCtl()->setText("Piano tuning");
        switch (change) {
        case Change::Name:
            break;
        case Change::Date:
            editor->dateCtl()->setDate(QDate(2026, 5, 1));
            break;
        case Change::Time:
            editor->notificationTimeCtl()->setTime(QTime(11, 15));
            break;
        case Change::Period:
            editor->periodCtl()->setCurrentIndex(QNP_Event::SixMonthly);
            break;
        case Change::RepeatBox:
            editor->repeatingCheck()->setChecked(false);
            break;
        case Change::SwitchOff:
            editor->createNotificationsCtl()->setChecked(false);
            break;
        }
        save(*editor);

        QCOMPARE(inventory.tuning->name, QString("Piano tuning"));
        const auto after = inventory.reminder("E1");
        QCOMPARE(after.has_value(), kept);
        if (!kept)
            return;
        // Compares whole reminders. Since the name changes in each row, a reminder scheduled anew
        // differs at least in its text, and an equal one was left alone.
        QCOMPARE(*after == before, !replaced);
        // Record and reminder have to name the same moment: the date row gives 1 May at 10:00, the
        // time row 1 April at 11:15, and the period row stays on 1 April at 10:00.
        QCOMPARE(after->deliveryDate, *inventory.tuning->date);
        if (replaced) {
            QCOMPARE(after->informativeText, QString("Piano tuning"));
            QCOMPARE(after->subtitle, kItemName);
        }
    }

    void theRepeatIsWrittenAsTheMenuAndTheSwitchShowIt_data()
    {
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<bool>("ackedAfter");
        QTest::newRow("repeating event loses its acknowledgement") << true << false;
        QTest::newRow("one-off event keeps it") << false << true;
    }
    void theRepeatIsWrittenAsTheMenuAndTheSwitchShowIt()
    {
        QFETCH(bool, repeats);
        QFETCH(bool, ackedAfter);
        Inventory inventory;
        Screen screen;
        auto odd = inventory.event("E2", "Inspection");
        odd->repeats = repeats;
        odd->acked = true;
        // The menu has four entries, 0 to 3, so 7 fits none of them. The editor has to show entry
        // 0, and the save then writes 0 over the 7.
        odd->repeatPeriod = 7;
        odd->date = QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::LocalTime);
        EditEventsCtl* editor = screen.open(odd);
        QCOMPARE(editor->periodCtl()->currentIndex(), 0);
        QCOMPARE(editor->periodCtl()->isHidden(), !repeats);
        save(*editor);

        const QJsonObject saved = inventory.savedEvent("E2");
        QCOMPARE(saved["repeat_def_id"].toString(), QString("E2"));
        // Saving clears the acknowledgement of a repeating event only; the one-off event was
        // acknowledged for good and keeps it.
        QCOMPARE(saved["acked"].toBool(), ackedAfter);
        // The default of -1 tells a missing key from a saved 0.
        QCOMPARE(saved["repeat_period"].toInt(-1), 0);
        QVERIFY(!inventory.reminder("E2"));
    }

    // A monthly event on the 31st that sits on 28 February: a day the user picks is its day
    // from then on, even the last day of a month.
    void aPickedDayBecomesTheScheduleDay_data()
    {
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QJsonValue>("savedDay");
        QTest::newRow("date kept") << QDate(2026, 2, 28) << QJsonValue(31);
        // The empty value is a JSON null: the 31 must be gone once another day is picked.
        QTest::newRow("last day of April picked") << QDate(2026, 4, 30) << QJsonValue();
    }
    void aPickedDayBecomesTheScheduleDay()
    {
        QFETCH(QDate, picked);
        QFETCH(QJsonValue, savedDay);
        Inventory inventory;
        Screen screen;
        auto rent = inventory.event("E2", "Rent");
        rent->repeats = true;
        rent->repeatPeriod = QNP_Event::Monthly;
        rent->date = QDateTime(QDate(2026, 2, 28), QTime(0, 0), Qt::LocalTime);
        // February 2026 has 28 days, so the date alone cannot tell that the event belongs to the
        // 31st; this field keeps it.
        rent->scheduleDay = 31;
        EditEventsCtl* editor = screen.open(rent);
        // In the first row this sets the day already shown, which leaves the field unchanged, so
        // the 31 has to survive the save.
        editor->dateCtl()->setDate(picked);
        save(*editor);
        QCOMPARE(inventory.savedEvent("E2")["schedule_day"], savedDay);
    }

    void eachSavePostsOnceAndASecondSaveChangesTheSameRecord()
    {
        Inventory inventory;
        Posts posts;
        LooseEditor loose;
        EditEventsCtl& editor = loose.editor;
        editor.categoryNameCtl()->setText("Service");
        editor.createNotificationsCtl()->setChecked(true);
        editor.notificationTimeCtl()->setTime(QTime(8, 0));
        save(editor);
        QCOMPARE(posts.heard, QStringList({"EventsSave", "DashboardEventChange"}));
        // After its first save the editor holds the record it created, which is what makes the
        // next save change it instead of adding another.
        const auto event = editor.objectRecord();
        QVERIFY(event && event->ID);
        // A new event starts its own series, so its repeat ID is its own ID.
        QCOMPARE(event->repeatDefID, event->ID);

        // The second save compares with the reminder the first one scheduled.
        editor.categoryNameCtl()->setText("Service visit");
        editor.notificationTimeCtl()->setTime(QTime(9, 0));
        save(editor);
        QCOMPARE(posts.heard, QStringList({"EventsSave", "DashboardEventChange", "EventsSave",
                                           "DashboardEventChange"}));
        // "Tuning" and this one event; a second save that added a record would make it three.
        QCOMPARE(inventory.events().size(), 2);
        QCOMPARE(editor.objectRecord(), event);
        QCOMPARE(inventory.savedEvent(*event->ID)["name"].toString(), QString("Service visit"));
        QCOMPARE(inventory.reminder(*event->ID)->deliveryDate.time(), QTime(9, 0));
        // The new name reaches the reminder only because the time moved from 8:00 to 9:00 as well.
        QCOMPARE(inventory.reminder(*event->ID)->informativeText, QString("Service visit"));
    }

    void aFailedWritePostsNothingAndShowsTheReason()
    {
        Inventory inventory;
        Screen screen;
        Posts posts;
        // Built after Inventory, whose own save has to succeed, and before the editor's save,
        // which has to fail.
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        EditEventsCtl* editor = screen.open(inventory.tuning);
        editor->categoryNameCtl()->setText("Piano tuning");
        editor->createNotificationsCtl()->setChecked(false);
        save(*editor);

        QVERIFY(!editor->errorLabel()->isHidden());
        QVERIFY(editor->errorLabel()->text().contains("No space left on device"));
        QVERIFY(posts.heard.isEmpty());
        // The editor stays open after a failed write, which also keeps the pointer used above
        // valid.
        QVERIFY(screen.editor->isShown());
        // Memory and the reminders agree; the file keeps what it had.
        QCOMPARE(inventory.tuning->name, QString("Piano tuning"));
        QVERIFY(!inventory.reminder("E1"));
        QCOMPARE(inventory.savedEvent("E1")["name"].toString(), QString("Tuning"));
    }

    void okDeletesOnlyOnTheScreenShowingTheConfirmation_data()
    {
        QTest::addColumn<bool>("bothShown");
        // Both screens listen for the same notification name, so an OK on one is heard by the
        // other; the second row has a question open on each.
        QTest::newRow("one screen asks") << false;
        QTest::newRow("both screens ask") << true;
    }
    void okDeletesOnlyOnTheScreenShowingTheConfirmation()
    {
        QFETCH(bool, bothShown);
        Inventory inventory;
        auto inspection = inventory.event("E2", "Inspection");
        Screen itemScreen;
        Screen dashboard;
        itemScreen.askToDelete(inventory.tuning);
        if (bothShown)
            dashboard.askToDelete(inspection);
        auto* confirmation =
            qobject_cast<RBLAskDeleteEventViewController*>(itemScreen.askDelete->confirmation());
        QVERIFY(confirmation);
        QCOMPARE(confirmation->itemName()->text(), QString("Tuning"));
        // A name containing markup has to be shown as typed, not rendered.
        QCOMPARE(confirmation->itemName()->textFormat(), Qt::PlainText);

        confirmation->okButtonClick();
        QTRY_VERIFY(!itemScreen.askDelete->popover()->isVisible());
        // The second event remains in both rows: either nobody asked about it, or its question is
        // still open on the other screen.
        QCOMPARE(inventory.events(), QList<std::shared_ptr<QNP_Event>>({inspection}));
        QVERIFY(!inventory.reminder("E1"));
        // The other screen must keep its own question open and must not take this OK as its
        // answer.
        QCOMPARE(dashboard.askDelete->isWaiting(), bothShown);

        if (!bothShown)
            return;
        dashboard.askDelete->confirmation()->cancelButtonClick();
        QTRY_VERIFY(!dashboard.askDelete->popover()->isVisible());
        QVERIFY(!dashboard.askDelete->isWaiting());
        // Cancel ends the question without running its handler, so "Inspection" stays.
        QCOMPARE(inventory.events().size(), 1);
    }

    void theEventsBackgroundIsLightGrey()
    {
        EventsBgView view;
        view.resize(40, 20);
        const QImage image = view.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(0xf0, 0xf0, 0xf0));
        // The opposite corner of the 40 by 20 view, so the colour has to fill it to the last
        // pixel.
        QCOMPARE(image.pixelColor(39, 19), QColor(0xf0, 0xf0, 0xf0));
    }
};

QTEST_MAIN(TestEventEditor)
#include "tst_eventeditor.moc"
