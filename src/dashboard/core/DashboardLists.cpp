#include "DashboardLists.h"

#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "util/NSDate.h"
#include "util/ReadAhead.h"

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr qint64 secondsPerDay = 86'400;

// Sorts the records stably by a key worked out once for each: comparing date-times again and
// again converts their time zone each time.
template <class T, class Key>
void stableSortByKey(QList<std::shared_ptr<T>>& records, const Key& key)
{
    std::vector<std::pair<qint64, std::shared_ptr<T>>> keyed;
    keyed.reserve(size_t(records.size()));
    for (auto& record : records)
        keyed.emplace_back(key(*record), std::move(record));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype n = 0; n < records.size(); ++n)
        records[n] = std::move(keyed[size_t(n)].second);
}

// Items are large records spread over the heap, and most are out of the warranty window after
// their first two fields are read: the scan waits on memory, not on work. Asking for the fields
// of an item that many places ahead lets those waits overlap.
constexpr qsizetype prefetchDistance = 16;

void prefetchWarrantyFields(const QList<std::shared_ptr<SB_InventoryItem>>& items, qsizetype n)
{
    const SB_InventoryItem* item = ReadAhead::ahead(items, n, prefetchDistance);
    ReadAhead::field(item, &SB_InventoryItem::warrantyTerm);
    ReadAhead::field(item, &SB_InventoryItem::purchaseTS);
}

} // namespace

DashboardLists::Rows<QNP_Event> DashboardLists::events(QNP_Model& model,
                                                       QRecursiveMutex& eventsLock, bool hideAcked)
{
    Rows<QNP_Event> rows;
    QMutexLocker lock(&eventsLock);
    if (!model.events)
        return rows;
    QList<std::shared_ptr<QNP_Event>>& events = *model.events;
    events.removeAll(nullptr);
    for (const auto& event : std::as_const(events))
        if (!event->nextDate)
            event->nextDate = event->GetNextEventInstance();
    // Undated first.
    stableSortByKey(events, [](const QNP_Event& event) {
        return event.nextDate ? event.nextDate->toMSecsSinceEpoch()
                              : std::numeric_limits<qint64>::min();
    });
    for (const auto& event : std::as_const(events))
        if (!hideAcked || !event->acked)
            rows.append(event);
    return rows;
}

QList<ExpireWarrantyClass> DashboardLists::warranties(const RecordList<SB_InventoryItem>& items,
                                                      qint64 days, const QDateTime& now)
{
    QList<ExpireWarrantyClass> rows;
    if (!items)
        return rows;
    const QDateTime limit = now.addSecs(days * secondsPerDay);
    // A warranty ends at the start of its local day: a day outside the window's local days
    // is out without working out the moment.
    const QDate firstDay = now.toLocalTime().date();
    const QDate lastDay = limit.toLocalTime().date();
    for (qsizetype n = 0; n < items->size(); ++n) {
        prefetchWarrantyFields(*items, n);
        const auto& item = items->at(n);
        const double term = item ? item->warrantyTerm.value_or(0) : 0;
        if (!(term >= 1) || !item->purchaseTS)
            continue;
        const int months = int(std::min(term, double(std::numeric_limits<int>::max())));
        const QDate day = item->purchaseTS->date().addMonths(months);
        if (!day.isValid() || day < firstDay || day > lastDay)
            continue;
        const QDateTime expiry = NSDate::nextMonth(*item->purchaseTS, unsigned(months));
        if (!expiry.isValid() || expiry <= now || expiry > limit)
            continue;
        rows.append({.expireTS = expiry,
                     .inventoryID = item->ID.value_or(QString()),
                     .inventoryName = ShownName::of(item->Name),
                     .inventoryDescription = item->desc.value_or(QString()),
                     .inventoryPhoto = item->PrimaryDocumentID.value_or(QString()),
                     .warrantyInfo = QStringLiteral("%1 - %2").arg(
                         item->warrantyIssuer.value_or(QString()),
                         item->warrantyContract.value_or(QString()))});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.expireTS < b.expireTS; });
    return rows;
}

DashboardLists::Rows<QNP_Insurance>
DashboardLists::policies(const RecordList<QNP_Insurance>& policies, qint64 days, bool hideExpired,
                         const QDateTime& now)
{
    Rows<QNP_Insurance> rows;
    if (!policies)
        return rows;
    const QDateTime limit = now.addSecs(days * secondsPerDay);
    for (const auto& policy : std::as_const(*policies))
        if (policy && policy->dateTo && *policy->dateTo < limit &&
            (!hideExpired || *policy->dateTo > now))
            rows.append(policy);
    // Local date-times further apart than a day compare without a time-zone conversion.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return *a->dateTo < *b->dateTo; });
    return rows;
}

QColor DashboardLists::eventNameColor(const QNP_Event& event, const QDateTime& now)
{
    if (event.repeats || !event.date)
        return {};
    const bool past = *event.date < now;
    if (event.acked && past)
        return QColor::fromRgbF(0.652f, 0.652f, 0.652f);
    if (!event.acked && past)
        return QColor::fromRgbF(1.0f, 0.383f, 0.391f);
    return QColor::fromRgbF(0.424f, 0.424f, 0.424f);
}

QString DashboardLists::eventTitle(const QNP_Event& event, const QString& ownerName)
{
    const QString name = event.name.value_or(QString());
    return ownerName.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, ownerName);
}
