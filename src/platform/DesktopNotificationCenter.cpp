#include "DesktopNotificationCenter.h"

#include "Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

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
        if (entry.due.isValid())
            pending.append(entry.notification);
    }
    return pending;
}

void DesktopNotificationCenter::scheduleNotification(const UserNotification& notification)
{
    const qsizetype existing = indexOf(notification.identifier);
    if (existing >= 0)
        m_entries.removeAt(existing);
    m_entries.append({notification, notification.deliveryDate});
    changed();
}

void DesktopNotificationCenter::removeScheduledNotification(const QString& identifier)
{
    const qsizetype existing = indexOf(identifier);
    if (existing < 0)
        return;
    m_entries.removeAt(existing);
    changed();
}

void DesktopNotificationCenter::rebuildScheduledNotifications(
    const QList<UserNotification>& notifications)
{
    const QDateTime now = Clock::now();
    QList<Entry> entries;
    for (const UserNotification& notification : notifications) {
        const qsizetype existing = indexOf(notification.identifier);
        const bool unchanged =
            existing >= 0 &&
            m_entries[existing].notification.deliveryDate == notification.deliveryDate &&
            m_entries[existing].notification.deliveryRepeatMonths ==
                notification.deliveryRepeatMonths;
        entries.append(
            {notification, unchanged ? m_entries[existing].due : firstDueFrom(notification, now)});
    }
    m_entries = std::move(entries);
    changed();
}

void DesktopNotificationCenter::deliverDueNotifications()
{
    if (!m_presenter)
        return;
    const QDateTime now = Clock::now();
    bool shown = false;
    for (Entry& entry : m_entries) {
        if (!entry.due.isValid() || entry.due > now)
            continue;
        m_presenter(entry.notification);
        entry.due = occurrenceAfter(entry.notification, now);
        shown = true;
    }
    if (shown)
        save();
    arm();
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

qsizetype DesktopNotificationCenter::indexOf(const QString& identifier) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].notification.identifier == identifier)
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
        if (entry.due.isValid() && (!next.isValid() || entry.due < next))
            next = entry.due;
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
        entry.due = dateFrom(object.value(QLatin1String("due")));
        if (!entry.notification.identifier.isEmpty() && indexOf(entry.notification.identifier) < 0)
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
        });
    }
    QDir().mkpath(QFileInfo(m_stateFile).absolutePath());
    QSaveFile file(m_stateFile);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(array).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        qWarning("Cannot write the reminder schedule %s: %s", qPrintable(m_stateFile),
                 qPrintable(file.errorString()));
}
