/*
 * Turns the store's locations into list rows and a table of item tallies keyed by location ID. A
 * rebuild renews both, a retally only the table, and the lookups read what the last of these calls
 * left.
 */
#include "LocationListEngine.h"

#include "store/mapping/RecordSearch.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/NameOrder.h"
#include "util/TextFold.h"

void LocationListEngine::rebuild(QNP_Model* model, const PlaceListSettings& settings)
{
    m_rows.clear();
    m_valueDict.clear();
    m_listed = model && model->locationsArray;
    if (!m_listed)
        return;
    QList<std::shared_ptr<QNPAssetLocation>>& locations = *model->locationsArray;
    // A null or unnamed location sorts as an empty name.
    NameOrder::sort(locations, settings.ascending, [](const std::shared_ptr<QNPAssetLocation>& l) {
        return l && l->name ? *l->name : QString();
    });
    const QString needle = TextFold::folded(settings.searchText);
    for (const auto& location : std::as_const(locations))
        if (location &&
            (needle.isEmpty() || RecordSearch::matches(*location, needle, settings.searchAll)))
            m_rows.append(location);
    m_valueDict = PlaceTally::byPlace(*model, &SB_InventoryItem::locationID, m_values);
}

void LocationListEngine::retally(const QNP_Model* model)
{
    // Before a successful rebuild m_listed is false, so the table stays empty even with a model.
    m_valueDict = model && m_listed
                      ? PlaceTally::byPlace(*model, &SB_InventoryItem::locationID, m_values)
                      : QHash<QString, PlaceTally>();
}

std::shared_ptr<QNPAssetLocation> LocationListEngine::recordAt(qsizetype row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

int LocationListEngine::rowOf(const std::shared_ptr<QNPAssetLocation>& location) const
{
    // Compares pointers, so a copy of a listed location gives -1 even with the same ID.
    return location ? int(m_rows.indexOf(location)) : -1;
}

PlaceTally LocationListEngine::tally(const QNPAssetLocation& location) const
{
    return location.ID ? m_valueDict.value(*location.ID) : PlaceTally();
}

double LocationListEngine::estimateOf(const QNPAssetLocation& location)
{
    // An estimate of 0 with a price of 500 gives 0; no estimate with that price gives 500.
    return location.estimatedValue.value_or(location.purchasePrice.value_or(0));
}
