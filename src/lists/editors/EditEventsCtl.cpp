/*
 * Edits one event, new or existing, as the event-specific part of a RecordEditor. A null
 * m_objectRecord means a new event: setValues shows blank fields, and insertRecord creates the
 * record that writeFields then fills. m_recordCopy holds the event as its reminder was last
 * scheduled, and writeFields compares with it to decide whether to schedule again. For a save that
 * has to be undone, withdrawal removes a new event and restoration puts an edited one back.
 * Inserting, deleting and restoring are done under the store's events lock.
 */
#include "EditEventsCtl.h"

#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/mapping/DetachedCopy.h"
#include "store/records/QNP_Event.h"
#include "util/NSDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPlainTextEdit>
#include <QTimeEdit>

// m_date is set before buildForm runs, because the date field is given its address.
EditEventsCtl::EditEventsCtl(QWidget* parent) : RecordEditor(parent), m_date(Clock::now())
{
    buildForm();
}

EditEventsCtl::~EditEventsCtl() = default;

void EditEventsCtl::buildForm()
{
    m_inventoryItem = plainLabel();
    m_inventoryItem->setObjectName(QStringLiteral("inventoryItem"));
    m_categoryNameCtl = textField(QStringLiteral("categoryNameCtl"));
    m_categoryDescCtl = descriptionField(QStringLiteral("categoryDescCtl"));
    m_dateCtl = makeDateField(&m_date);
    m_dateCtl->setObjectName(QStringLiteral("dateCtl"));

    m_repeatingCheck = new QCheckBox(tr("Repeats"));
    m_repeatingCheck->setObjectName(QStringLiteral("repeatingCheck"));
    m_periodCtl = new QComboBox;
    m_periodCtl->setObjectName(QStringLiteral("periodCtl"));
    // The index is what the event stores as its period.
    m_periodCtl->addItems(
        {tr("monthly"), tr("yearly"), tr("every six months"), tr("every three months")});
    // Hidden to match the unticked box; toggled shows it later. The reminder's time field below
    // works the same way.
    m_periodCtl->hide();
    connect(m_repeatingCheck, &QCheckBox::toggled, this, [this] { repeatCheckHandler(); });

    m_createNotificationsCtl = new QCheckBox(tr("Remind me"));
    m_createNotificationsCtl->setObjectName(QStringLiteral("createNotificationsCtl"));
    m_notificationTimeLbl = plainLabel(tr("at"));
    m_notificationTimeLbl->setWordWrap(false);
    m_notificationTimeCtl = new QTimeEdit;
    m_notificationTimeCtl->setObjectName(QStringLiteral("notificationTimeCtl"));
    m_notificationTimeCtl->setDisplayFormat(QStringLiteral("HH:mm"));
    m_notificationTimeLbl->hide();
    m_notificationTimeCtl->hide();
    connect(m_createNotificationsCtl, &QCheckBox::toggled, this,
            [this] { notificationCheckHandler(); });

    auto* repeat = new QHBoxLayout;
    repeat->setContentsMargins(0, 0, 0, 0);
    repeat->addWidget(m_repeatingCheck);
    repeat->addWidget(m_periodCtl);
    repeat->addStretch();
    auto* reminder = new QHBoxLayout;
    reminder->setContentsMargins(0, 0, 0, 0);
    reminder->addWidget(m_createNotificationsCtl);
    reminder->addWidget(m_notificationTimeLbl);
    reminder->addWidget(m_notificationTimeCtl);
    reminder->addStretch();

    auto* form = new QWidget;
    auto* rows = new QFormLayout(form);
    rows->addRow(m_inventoryItem);
    rows->addRow(tr("Name:"), m_categoryNameCtl);
    rows->addRow(tr("Description:"), m_categoryDescCtl);
    rows->addRow(tr("Date:"), m_dateCtl);
    rows->addRow(repeat);
    rows->addRow(reminder);
    layOut(form);
}

void EditEventsCtl::setObjectRecord(std::shared_ptr<QNP_Event> event)
{
    m_objectRecord = std::move(event);
}

void EditEventsCtl::setValues()
{
    if (inventoryItemName())
        m_inventoryItem->setText(*inventoryItemName());
    // This branch returns without taking m_recordCopy. For a new event writeFields finds no copy
    // and goes by the reminder box alone.
    if (!m_objectRecord) {
        titleLabel()->setText(tr("Add a new event entry"));
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        m_date = Clock::now();
        showDate(m_dateCtl, m_date);
        m_notificationTimeCtl->setTime(m_date.time());
        return;
    }
    const QNP_Event& event = *m_objectRecord;
    // Taken before the user can change anything, so that it describes the schedule as it stood
    // when the editor was filled.
    m_recordCopy = event.deepCopy();
    titleLabel()->setText(tr("Edit event entry"));
    m_categoryNameCtl->setText(event.name.value_or(QString()));
    m_categoryDescCtl->setPlainText(event.desc.value_or(QString()));
    m_repeatingCheck->setChecked(event.repeats);
    m_createNotificationsCtl->setChecked(event.createNotification);
    // setChecked emits toggled only when the state really changes, so both handlers are also
    // called directly to bring the hidden fields in line.
    repeatCheckHandler();
    notificationCheckHandler();
    // The stored period is a floating-point number and must be a whole index of the combo box. 2.0
    // selects "every six months"; 2.5 is cut to 2, differs from the stored value and is ignored. A
    // missing period becomes -1 and is ignored as well.
    const int period = event.repeatPeriod ? int(*event.repeatPeriod) : -1;
    if (event.repeats && period >= QNP_Event::Monthly && period <= QNP_Event::ThreeMonthly &&
        double(period) == *event.repeatPeriod)
        m_periodCtl->setCurrentIndex(period);
    m_originalCategoryName = event.name.value_or(QString());
    // An event without a date starts from the current moment, for both the day and the time field.
    m_date = event.date.value_or(Clock::now());
    showDate(m_dateCtl, m_date);
    m_notificationTimeCtl->setTime(m_date.time());
}

void EditEventsCtl::repeatCheckHandler()
{
    m_periodCtl->setVisible(m_repeatingCheck->isChecked());
}

void EditEventsCtl::notificationCheckHandler()
{
    const bool on = m_createNotificationsCtl->isChecked();
    m_notificationTimeLbl->setVisible(on);
    m_notificationTimeCtl->setVisible(on);
}

void EditEventsCtl::scheduleSystemNotification()
{
    // Does nothing before a record exists. An event without an item name is scheduled with an
    // empty one.
    if (m_objectRecord)
        m_objectRecord->scheduleSystemNotificationForItem(inventoryItemName().value_or(QString()));
}

QStringList EditEventsCtl::requiredTexts() const
{
    // The name is the only text listed as required; the description may stay empty.
    return {m_categoryNameCtl->text()};
}

QString EditEventsCtl::requiredMessage() const
{
    return tr("Event name cannot be empty!");
}

QString EditEventsCtl::recordID() const
{
    // Empty for a new event that has not been inserted yet.
    return m_objectRecord ? m_objectRecord->ID.value_or(QString()) : QString();
}

OpenRecord::Found EditEventsCtl::findRecordAgain()
{
    return OpenRecord::findAgain(m_objectRecord, &QNP_Model::events);
}

void EditEventsCtl::insertRecord()
{
    // The new record is kept in m_objectRecord, since writeFields dereferences it without a check.
    // For a new event this must therefore run before writeFields.
    QNData* data = QNData::shared();
    // The hourly pass walks the same array on its own thread.
    const QMutexLocker lock(&data->eventsLock());
    m_objectRecord =
        data->insertNewEvent(m_categoryNameCtl->text(), m_categoryDescCtl->toPlainText(),
                             Clock::now(), inventoryItemID());
}

// The store's removal withdraws the reminder the save scheduled.
std::function<void()> EditEventsCtl::withdrawal() const
{
    // The function holds the event itself and not the editor, so it still works after the editor
    // is gone. It must be made after insertRecord, because it captures the record as it is at that
    // moment.
    return [event = m_objectRecord] {
        QNData* data = QNData::shared();
        const QMutexLocker lock(&data->eventsLock());
        data->deleteEvent(event);
    };
}

// The failed save scheduled the edited event's reminder; the restored one gets its own again.
std::function<void()> EditEventsCtl::restoration() const
{
    // The copy is taken when this method is called, so call it before writeFields changes the
    // event, and only with a record present. The item's name is captured too, so the function
    // needs nothing from the editor later.
    return [event = m_objectRecord, saved = detachedCopy(*m_objectRecord),
            itemName = inventoryItemName().value_or(QString())] {
        // Compared before the old values are written back; afterwards the two would be equal and
        // no change would be found.
        const bool rescheduled = saved->hasScheduleChangedFromEvent(*event);
        {
            // The inner block releases the lock before the reminder is scheduled. The values are
            // assigned into the same object, so everyone who holds this event sees them restored.
            const QMutexLocker lock(&QNData::shared()->eventsLock());
            *event = *saved;
        }
        if (rescheduled)
            event->scheduleSystemNotificationForItem(itemName);
    };
}

QDateTime EditEventsCtl::composedDate() const
{
    const QDate day = m_dateCtl->date();
    // Without a reminder the time of day is dropped and the date is the start of the day. With
    // one, only hours and minutes are used: 14:35:20 in the field becomes 14:35:00.
    if (!m_createNotificationsCtl->isChecked())
        return NSDate::startOfDay(day);
    const QTime time = m_notificationTimeCtl->time();
    return NSDate::localDateTime(day, QTime(time.hour(), time.minute()));
}

void EditEventsCtl::writeFields()
{
    QNP_Event& event = *m_objectRecord;
    event.name = m_categoryNameCtl->text();
    event.desc = m_categoryDescCtl->toPlainText();
    event.repeats = m_repeatingCheck->isChecked();
    event.createNotification = m_createNotificationsCtl->isChecked();
    // The index is written even when the event does not repeat; setValues reads it back only for a
    // repeating one. "yearly" is stored as 1.
    event.repeatPeriod = m_periodCtl->currentIndex();
    event.repeatDefID = event.ID;
    // Saving a repeating event clears its acknowledgement, while an event that does not repeat
    // keeps the one it has.
    if (event.repeats)
        event.acked = false;
    // Composed before event.date is replaced, because the next test needs the old day. Only days
    // are compared, so moving an event from 09:00 to 10:00 on the same day keeps its scheduleDay.
    const QDateTime date = composedDate();
    // A day the user picks is the schedule's own day from now on.
    if (!event.date || event.date->date() != date.date())
        event.scheduleDay.reset();
    event.date = date;

    // A new event has no reminder yet, so only one it wants is scheduled.
    const bool changed =
        m_recordCopy ? m_recordCopy->hasScheduleChangedFromEvent(event) : event.createNotification;
    // This must follow all the assignments above, since the reminder is scheduled from the record
    // and not from the form.
    if (changed)
        scheduleSystemNotification();
    // A further save of this editor compares with what is scheduled now.
    m_recordCopy = event.deepCopy();
}

QStringList EditEventsCtl::savedNotifications() const
{
    // Only the names are returned; nothing is posted here.
    return {NotificationNames::EventsSave, NotificationNames::DashboardEventChange};
}
