#include "DesktopNotificationCenter.h"

#include "Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace {

// The timer wakes at least this often, so a clock change or a sleeping machine delays a
// reminder by a minute at most.
constexpr qint64 maxWaitMs = 60 * 1000;

QString dateText(const QDateTime& date)
{
    return date.isValid() ? date.toUTC().toString(Qt::ISODateWithMs) : QString();
}

QDateTime dateFrom(const QJsonValue& value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs).toLocalTime();
}

} // namespace

DesktopNotificationCenter::DesktopNotificationCenter(QString stateFile, Presenter presenter,
                                                     QObject* parent)
    : QObject(parent), m_stateFile(std::move(stateFile)), m_presenter(std::move(presenter))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DesktopNotificationCenter::deliverDueNotifications);
    load();
    arm();
}

QList<UserNotification> DesktopNotificationCenter::scheduledNotifications() const
{
    QList<UserNotification> pending;
    for (const Entry& entry : m_entries) {
        if (entry.due.isValid() && entry.notification.group == m_group)
            pending.append(entry.notification);
    }
    return pending;
}

void DesktopNotificationCenter::scheduleNotification(const UserNotification& notification)
{
    const qsizetype existing = indexOf(m_group, notification.identifier);
    if (existing >= 0)
        m_entries.removeAt(existing);
    Entry entry;
    entry.notification = notification;
    entry.notification.group = m_group;
    entry.due = notification.deliveryDate;
    m_entries.append(entry);
    changed();
}

void DesktopNotificationCenter::removeScheduledNotification(const QString& identifier)
{
    const qsizetype existing = indexOf(m_group, identifier);
    if (existing < 0)
        return;
    m_entries.removeAt(existing);
    changed();
}

// Reminders kept from before groups were recorded have none; they were the inventory's that
// was open last, so the first rebuild takes them as its own.
void DesktopNotificationCenter::rebuildScheduledNotifications(
    const QString& group, const QList<UserNotification>& notifications, const QStringList& groups)
{
    const auto ofThisGroup = [&](const Entry& entry) {
        return entry.notification.group == group || entry.notification.group.isEmpty();
    };
    const QDateTime now = Clock::now();
    QList<Entry> entries;
    for (const Entry& entry : std::as_const(m_entries)) {
        if (!ofThisGroup(entry) && (groups.isEmpty() || groups.contains(entry.notification.group)))
            entries.append(entry);
    }
    for (UserNotification notification : notifications) {
        notification.group = group;
        const auto old = std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const Entry& e) {
            return ofThisGroup(e) && e.notification.identifier == notification.identifier;
        });
        const bool unchanged =
            old != m_entries.cend() &&
            old->notification.deliveryDate == notification.deliveryDate &&
            old->notification.deliveryRepeatMonths == notification.deliveryRepeatMonths;
        Entry entry;
        if (unchanged)
            entry = *old;
        else
            entry.due = firstDueFrom(notification, now);
        entry.notification = notification;
        entries.append(entry);
    }
    m_entries = std::move(entries);
    m_group = group;
    changed();
}

QList<UserNotification> DesktopNotificationCenter::unshownNotifications() const
{
    QList<UserNotification> unshown;
    for (const Entry& entry : m_entries) {
        if (entry.unshown && entry.due.isValid())
            unshown.append(entry.notification);
    }
    return unshown;
}

void DesktopNotificationCenter::markNotificationShown(const UserNotification& notification)
{
    const qsizetype index = indexOf(notification.group, notification.identifier);
    if (index < 0 || !m_entries[index].unshown)
        return;
    countAsShown(m_entries[index]);
    changed();
}

void DesktopNotificationCenter::deliverDueNotifications()
{
    if (!m_presenter)
        return;
    const QDateTime now = Clock::now();
    // Taken first: a presenter that answers at once changes the entries while they are walked.
    QList<Entry> due;
    for (Entry& entry : m_entries) {
        if (!isDue(entry, now))
            continue;
        entry.delivering = true;
        due.append(entry);
    }
    for (const Entry& entry : std::as_const(due))
        present(entry.notification, entry.due);
    arm();
}

bool DesktopNotificationCenter::isDue(const Entry& entry, const QDateTime& now)
{
    return entry.due.isValid() && entry.due <= now && !entry.delivering &&
           (!entry.retryAt.isValid() || entry.retryAt <= now);
}

void DesktopNotificationCenter::present(const UserNotification& notification, const QDateTime& due)
{
    QPointer<DesktopNotificationCenter> self(this);
    m_presenter(notification, [self, notification, due](bool shown) {
        if (self)
            self->answered(notification, due, shown);
    });
}

// Only the desktop's answer counts: a reminder it refused stays due, the window is told, and
// the desktop is asked again later. An answer for a reminder changed meanwhile is dropped.
void DesktopNotificationCenter::answered(const UserNotification& notification, const QDateTime& due,
                                         bool shown)
{
    const qsizetype index = indexOf(notification.group, notification.identifier);
    if (index < 0 || m_entries[index].due != due || !m_entries[index].delivering)
        return;
    Entry& entry = m_entries[index];
    entry.delivering = false;
    if (shown) {
        countAsShown(entry);
        changed();
        return;
    }
    entry.retryAt = Clock::now().addMSecs(retryAfterMs);
    // Queued, and once for the reminders refused together: the window may open a message,
    // which must not run inside a delivery.
    if (!std::exchange(entry.unshown, true) && !std::exchange(m_tellingUnshown, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_tellingUnshown = false;
                tellUnshown();
            },
            Qt::QueuedConnection);
    arm();
}

void DesktopNotificationCenter::countAsShown(Entry& entry)
{
    entry.due = occurrenceAfter(entry.notification, Clock::now());
    entry.unshown = false;
    entry.retryAt = {};
}

// The first repetition later than the moment, counted from the delivery date so that a day of
// month that some months lack comes back in the others; none for a one-off reminder.
QDateTime DesktopNotificationCenter::occurrenceAfter(const UserNotification& notification,
                                                     const QDateTime& moment)
{
    const int step = notification.deliveryRepeatMonths;
    const QDateTime first = notification.deliveryDate;
    if (step <= 0 || !first.isValid())
        return {};
    // Start close to the moment instead of walking every step from a distant delivery date.
    const int monthsBetween = (moment.date().year() - first.date().year()) * 12 +
                              moment.date().month() - first.date().month();
    for (int k = qMax(1, monthsBetween / step - 1);; ++k) {
        // addMonths clamps the day to the month's length and moves a skipped time past the gap.
        const QDateTime next = first.addMonths(k * step);
        if (!next.isValid() || next > moment)
            return next;
    }
}

// A reminder that was not scheduled before is not shown late: its first showing is the
// delivery date, or the first repetition after now when that date has passed.
QDateTime DesktopNotificationCenter::firstDueFrom(const UserNotification& notification,
                                                  const QDateTime& now)
{
    if (notification.deliveryDate > now)
        return notification.deliveryDate;
    return occurrenceAfter(notification, now);
}

qsizetype DesktopNotificationCenter::indexOf(const QString& group, const QString& identifier) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const UserNotification& n = m_entries[i].notification;
        if (n.identifier == identifier && n.group == group)
            return i;
    }
    return -1;
}

void DesktopNotificationCenter::changed()
{
    save();
    arm();
}

void DesktopNotificationCenter::arm()
{
    m_timer.stop();
    if (!m_presenter)
        return;
    QDateTime next;
    for (const Entry& entry : m_entries) {
        if (!entry.due.isValid() || entry.delivering)
            continue;
        const QDateTime at = qMax(entry.due, entry.retryAt.isValid() ? entry.retryAt : entry.due);
        if (!next.isValid() || at < next)
            next = at;
    }
    if (!next.isValid())
        return;
    m_timer.start(int(qBound<qint64>(0, Clock::now().msecsTo(next), maxWaitMs)));
}

void DesktopNotificationCenter::load()
{
    QFile file(m_stateFile);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Cannot read the reminder schedule %s: %s", qPrintable(m_stateFile),
                 qPrintable(file.errorString()));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isArray()) {
        qWarning("The reminder schedule %s is damaged and is started afresh",
                 qPrintable(m_stateFile));
        return;
    }
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        Entry entry;
        entry.notification.identifier = object.value(QLatin1String("identifier")).toString();
        entry.notification.title = object.value(QLatin1String("title")).toString();
        entry.notification.subtitle = object.value(QLatin1String("subtitle")).toString();
        entry.notification.informativeText = object.value(QLatin1String("text")).toString();
        entry.notification.deliveryDate = dateFrom(object.value(QLatin1String("deliveryDate")));
        entry.notification.deliveryRepeatMonths =
            object.value(QLatin1String("repeatMonths")).toInt();
        entry.notification.group = object.value(QLatin1String("group")).toString();
        entry.due = dateFrom(object.value(QLatin1String("due")));
        const UserNotification& n = entry.notification;
        if (!n.identifier.isEmpty() && indexOf(n.group, n.identifier) < 0)
            m_entries.append(entry);
    }
}

void DesktopNotificationCenter::save() const
{
    QJsonArray array;
    for (const Entry& entry : m_entries) {
        const UserNotification& n = entry.notification;
        array.append(QJsonObject{
            {QLatin1String("identifier"), n.identifier},
            {QLatin1String("title"), n.title},
            {QLatin1String("subtitle"), n.subtitle},
            {QLatin1String("text"), n.informativeText},
            {QLatin1String("deliveryDate"), dateText(n.deliveryDate)},
            {QLatin1String("repeatMonths"), n.deliveryRepeatMonths},
            {QLatin1String("due"), dateText(entry.due)},
            {QLatin1String("group"), n.group},
        });
    }
    QDir().mkpath(QFileInfo(m_stateFile).absolutePath());
    QSaveFile file(m_stateFile);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(array).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        qWarning("Cannot write the reminder schedule %s: %s", qPrintable(m_stateFile),
                 qPrintable(file.errorString()));
}
