// Opens the event editor and its delete confirmation over a stand-in screen of one item, in a
// throwaway inventory, so that they can be tried by hand until a screen opens them:
//
//     event_editor_opener
//
// The inventory lives under a temporary home and is removed on exit; nothing of the user's is
// touched. Reminders go to a stand-in and are listed under the events.

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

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
#include "ui/common/SaveRunner.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Shared by the sample event's itemID and the editor's owner, so that both refer to the same item.
const QString kOwner = QStringLiteral("ITEM-1");

QString eventLine(const QNP_Event& event)
{
    // A missing name leaves the part before the colon empty; a missing date becomes an invalid
    // QDateTime, which prints as nothing.
    return event.name.value_or(QString()) + ": " +
           QLocale().toString(event.date.value_or(QDateTime()), QLocale::ShortFormat);
}

QString reminderLine(const UserNotification& reminder)
{
    // Zero repeat months means a single reminder and adds no suffix; a value of 12 adds ", every
    // 12 months".
    return reminder.subtitle + " / " + reminder.informativeText + " at " +
           QLocale().toString(reminder.deliveryDate, QLocale::ShortFormat) +
           (reminder.deliveryRepeatMonths
                ? QStringLiteral(", every %1 months").arg(reminder.deliveryRepeatMonths)
                : QString());
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The temporary home is created before the store and, as locals are destroyed in reverse,
    // removed after it.
    TempInventory home;
    StoreFixture store;
    auto tuning = store.add(&QNP_Model::events, QStringLiteral("E1"), QStringLiteral("Tuning"));
    tuning->itemID = kOwner;
    tuning->date = QDateTime::currentDateTime().addDays(20);
    tuning->repeats = true;
    tuning->repeatPeriod = QNP_Event::Yearly;
    tuning->createNotification = true;
    // Called after the date, repeat and notification fields are set, so the reminder can be built
    // from them and is there for the first listing.
    tuning->scheduleSystemNotificationForItem(QStringLiteral("Piano"));

    EventsBgView screen;
    screen.setWindowTitle(QStringLiteral("Piano: events"));
    auto* events = new QListWidget;
    auto* reminders = new QListWidget;
    auto* add = new QPushButton(QStringLiteral("Add event"));
    auto* edit = new QPushButton(QStringLiteral("Edit event"));
    auto* remove = new QPushButton(QStringLiteral("Delete event"));
    // The layout is installed on the screen, which thereby becomes parent and owner of the widgets
    // added below; none of them needs deleting.
    auto* grid = new QGridLayout(&screen);
    grid->addWidget(events, 0, 0, 1, 3);
    grid->addWidget(add, 1, 0);
    grid->addWidget(edit, 1, 1);
    grid->addWidget(remove, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Scheduled reminders:")), 2, 0, 1, 3);
    grid->addWidget(reminders, 3, 0, 1, 3);

    // Rebuilds both lists from the store and the scheduled reminders. Rows follow the order of the
    // store's event list with none left out, which current() relies on. Clearing also drops the
    // current row.
    const auto reload = [&] {
        events->clear();
        for (const auto& record : *store.model().events)
            events->addItem(eventLine(*record));
        reminders->clear();
        for (const auto& reminder : home.reminders().scheduledNotifications())
            reminders->addItem(reminderLine(reminder));
    };
    // Fills the lists once by hand; later calls come from the EventsSave notification and from the
    // delete handler.
    reload();
    NotificationCenter::defaultCenter()->observe(NotificationNames::EventsSave, &screen,
                                                 [&](const auto&) { reload(); });
    // Uses the row number directly as an index into the store's list. Returns null when there is
    // no current row (-1) or the row is past the end, and callers must check for that.
    const auto current = [&]() -> std::shared_ptr<QNP_Event> {
        const int row = events->currentRow();
        const auto& list = *store.model().events;
        return row >= 0 && row < list.size() ? list.at(row) : nullptr;
    };

    const EditorOpener::Owner owner{kOwner, QStringLiteral("Piano")};
    auto* editor = new EditorOpener(&screen);
    auto* ask = new ConfirmationPrompt(&screen, new RBLAskDeleteEventViewController,
                                       NotificationNames::EventsDelete);
    // A null record opens the editor for a new event. The record type is spelled out because it
    // cannot be deduced from nullptr; the edit button passes a typed record and can leave it out.
    QObject::connect(add, &QPushButton::clicked, &screen,
                     [&] { editor->open<EditEventsCtl, QNP_Event>(add, {}, nullptr, owner); });
    QObject::connect(edit, &QPushButton::clicked, &screen, [&] {
        if (auto record = current())
            editor->open<EditEventsCtl>(edit, {}, record, owner);
    });
    QObject::connect(remove, &QPushButton::clicked, &screen, [&] {
        auto record = current();
        if (!record)
            return;
        // The record is captured by value: the shared pointer keeps the event alive while the
        // question is open, and the answer applies to the event that was asked about even if the
        // current row changes meanwhile.
        ask->ask(record->name.value_or(QString()), remove, {}, [&, record] {
            // The reminder is withdrawn while the event is still in the store, and reload() then
            // shows both lists without it. The save comes last, so it covers the deletion; the
            // dashboard notification is handed to it as a callback.
            record->withdrawSystemNotification();
            QNData::shared()->deleteEvent(record);
            reload();
            SaveRunner::saveScreen(&screen, [] {
                NotificationCenter::defaultCenter()->post(NotificationNames::DashboardEventChange);
            });
        });
    });

    screen.resize(560, 480);
    screen.show();
    // Blocks until the application quits. The lambdas above capture locals of main by reference,
    // which works because those locals stay alive for as long as events are handled here.
    return app.exec();
}
