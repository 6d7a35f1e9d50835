/*
 * Words a report's filters and keeps a tally of which of them at least one offered item has
 * passed. selects() and matches() hand the item to offer(), which updates the tally, and then
 * answer by the combined test of the head and the dates. emptyReason() reads the tally afterwards,
 * so it means something only once the items have gone through one of those two.
 */
#include "ReportFilters.h"

#include "ReportDates.h"
#include "ReportText.h"
#include "store/records/SB_InventoryItem.h"

namespace {

// A filter is named when it is set, or when the screen gave it a name.
bool named(const ReportHead::Text& id, const ReportHead::Text& name)
{
    // A filter with a name but no ID is printed too, while isSet() goes by the ID alone, so such a
    // filter never gets a reason of its own.
    return id || (name && !name->isEmpty());
}

QString nameOf(const ReportHead::Text& name)
{
    return ReportText::isolated(ReportText::oneLine(name.value_or(QString())));
}

} // namespace

ReportFilters::ReportFilters(const ReportHead& head, const ReportHead::PurchaseDates& dates)
    : m_head(head), m_dates(dates)
{
}

QString ReportFilters::text(const ReportHead& head, const ReportHead::PurchaseDates& dates)
{
    QStringList parts;
    if (named(head.filterByLocationID, head.filterByLocationName))
        parts.append(tr("Location: %1").arg(nameOf(head.filterByLocationName)));
    if (named(head.filterByRoomID, head.filterByRoomName))
        parts.append(tr("Room: %1").arg(nameOf(head.filterByRoomName)));
    if (named(head.filterByCollectionID, head.filterByCollectionName))
        parts.append(tr("Collection: %1").arg(nameOf(head.filterByCollectionName)));
    if (named(head.filterByTagID, head.filterByTagName))
        parts.append(tr("Tag: %1").arg(nameOf(head.filterByTagName)));
    if (dates.applies)
        parts.append(tr("Purchased between %1 and %2")
                         .arg(ReportDates::mediumDate(dates.from.date()),
                              ReportDates::mediumDate(dates.to.date())));
    return parts.join(QStringLiteral(" · "));
}

bool ReportFilters::isSet(Filter filter) const
{
    switch (filter) {
    case Location:
        return m_head.filterByLocationID.has_value();
    case Room:
        return m_head.filterByRoomID.has_value();
    case Collection:
        return m_head.filterByCollectionID.has_value();
    case Tag:
        return m_head.filterByTagID.has_value();
    case Dates:
        return m_dates.applies;
    case Count:
        break;
    }
    return false;
}

bool ReportFilters::passes(Filter filter, const SB_InventoryItem& item) const
{
    // A head with just this one filter set: matchesFilters() lets unset filters pass, so the item
    // is tested against this filter alone, by the same rule as the full selection.
    ReportHead one;
    switch (filter) {
    case Location:
        one.filterByLocationID = m_head.filterByLocationID;
        break;
    case Room:
        one.filterByRoomID = m_head.filterByRoomID;
        break;
    case Collection:
        one.filterByCollectionID = m_head.filterByCollectionID;
        break;
    case Tag:
        one.filterByTagID = m_head.filterByTagID;
        break;
    case Dates:
        return m_dates.passes(item);
    case Count:
        break;
    }
    return one.matchesFilters(item);
}

void ReportFilters::offer(const SB_InventoryItem& item)
{
    m_offered = true;
    // A flag once set is never cleared, so a filter is tested only until the first item that
    // passes it.
    for (int filter = 0; filter < Count; ++filter)
        if (!m_passed[filter] && isSet(Filter(filter)) && passes(Filter(filter), item))
            m_passed[filter] = true;
}

bool ReportFilters::selects(const SB_InventoryItem& item)
{
    // Turned away before offer(), so that archived items leave no trace in the tally: when the
    // only item with a tag is archived, the reason still says that no item has the tag.
    if (item.archived)
        return false;
    offer(item);
    return m_head.selects(item, m_dates);
}

bool ReportFilters::matches(const SB_InventoryItem& item)
{
    offer(item);
    return m_head.matchesFilters(item) && m_dates.passes(item);
}

QString ReportFilters::emptyReason() const
{
    // With no item offered, the filters are not what left the report empty.
    if (!m_offered)
        return {};
    QStringList reasons;
    bool anySet = false;
    for (int filter = 0; filter < Count; ++filter) {
        if (!isSet(Filter(filter)))
            continue;
        anySet = true;
        if (m_passed[filter])
            continue;
        switch (Filter(filter)) {
        case Location:
            reasons.append(tr("No item for this report is at the location “%1”.")
                               .arg(nameOf(m_head.filterByLocationName)));
            break;
        case Room:
            reasons.append(tr("No item for this report is in the room “%1”.")
                               .arg(nameOf(m_head.filterByRoomName)));
            break;
        case Collection:
            reasons.append(tr("No item for this report belongs to the collection “%1”.")
                               .arg(nameOf(m_head.filterByCollectionName)));
            break;
        case Tag:
            reasons.append(tr("No item for this report has the tag “%1”.")
                               .arg(nameOf(m_head.filterByTagName)));
            break;
        case Dates:
            reasons.append(tr("No item for this report was purchased between %1 and %2.")
                               .arg(ReportDates::mediumDate(m_dates.from.date()),
                                    ReportDates::mediumDate(m_dates.to.date())));
            break;
        case Count:
            break;
        }
    }
    // One item is at the location but lacks the tag, another has the tag but lies elsewhere: both
    // flags are set and no single filter is to blame. The flags look the same when an item passed
    // everything, so the answer holds only for an empty report.
    if (anySet && reasons.isEmpty())
        reasons.append(tr("No item for this report passes all of these filters together."));
    return reasons.join(QLatin1Char('\n'));
}

QString ReportFilters::firstPageText(bool empty) const
{
    // The reason is asked for only when nothing was selected, since emptyReason() cannot tell that
    // itself.
    const QString reason = empty ? emptyReason() : QString();
    const QString filters = text();
    if (reason.isEmpty())
        return filters;
    return filters.isEmpty() ? reason : filters + QLatin1Char('\n') + reason;
}
