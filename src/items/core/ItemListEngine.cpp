#include "ItemListEngine.h"

#include "RowSort.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/TextFold.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using Text = std::optional<QString>;

bool missing(const Text& text)
{
    return !text || text->isEmpty();
}

bool sameID(const Text& field, const Text& filter)
{
    return !filter || RecordScan::sameText(field, filter);
}

bool lacksAssignment(const SB_InventoryItem& item, int selection)
{
    switch (selection) {
    case 0:
        return missing(item.roomID);
    case 1:
        return !item.tags || item.tags->isEmpty();
    case 2:
        return missing(item.collectionID);
    case 3:
        return missing(item.locationID);
    case 4:
        return missing(item.heirID);
    default:
        return true;
    }
}

bool passesTags(const SB_InventoryItem& item, const QStringList& tagIDs, bool all)
{
    if (!item.tags || item.tags->isEmpty())
        return false;
    const auto carries = [&](const QString& id) { return item.tags->contains(id); };
    return all ? std::all_of(tagIDs.cbegin(), tagIDs.cend(), carries)
               : std::any_of(tagIDs.cbegin(), tagIDs.cend(), carries);
}

// Every condition of the filter that applies, but the tag filter.
bool passes(const SB_InventoryItem& item, const ItemFilter& filter)
{
    if (!filter.showArchived && item.archived)
        return false;
    if (filter.showFlagged && !item.flagged)
        return false;
    if (!sameID(item.locationID, filter.filterLocationID) ||
        !sameID(item.roomID, filter.filterRoomID) ||
        !sameID(item.collectionID, filter.filterCollectionID) ||
        !sameID(item.heirID, filter.filterHeirID))
        return false;
    return !filter.onlyShowMissingOption || lacksAssignment(item, filter.onlyShowMissingSelection);
}

std::optional<QStringView> view(const Text& text)
{
    return text ? std::optional<QStringView>(*text) : std::nullopt;
}

bool sameButSearch(const ItemListSettings& a, const ItemListSettings& b)
{
    return a.filter == b.filter && a.sortInventoryBy == b.sortInventoryBy &&
           a.itemsSortOrderAscending == b.itemsSortOrderAscending &&
           a.valueTypeSelected == b.valueTypeSelected;
}

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(InventoryViewController)
};

} // namespace

void ItemListEngine::rebuild(const std::shared_ptr<QNP_Model>& model,
                             const ItemListSettings& settings)
{
    build(model, settings, false);
}

void ItemListEngine::rebuildForSearch(const std::shared_ptr<QNP_Model>& model,
                                      const ItemListSettings& settings)
{
    build(model, settings, true);
}

void ItemListEngine::build(const std::shared_ptr<QNP_Model>& model,
                           const ItemListSettings& settings, bool searchOnly)
{
    m_rows.clear();
    m_hasItems = model && model->assetscat;
    m_filterInForce = isFilterInForce(settings);
    // A keystroke leaves the snapshots as they are: their index stays.
    if (!model || model != m_model.lock())
        m_values.reset();
    else if (m_values)
        m_values->update(*model);
    const bool sameList = m_hasItems && model == m_model.lock() &&
                          !m_list.owner_before(model->assetscat) &&
                          !model->assetscat.owner_before(m_list);
    m_model = model;
    if (!m_hasItems) {
        m_list.reset();
        return;
    }
    const bool renumbered = renumberSortOrder(*model);
    const bool textsChanged = m_texts.update(*model->assetscat);

    const QString needle = TextFold::folded(settings.incSearchText);
    const bool narrows = searchOnly && sameList && !renumbered && !textsChanged &&
                         sameButSearch(settings, m_settings) && needle.contains(m_needle);
    Positions rows = filtered(*model, settings, needle, narrows ? &m_positions : nullptr);
    if (!narrows)
        sort(rows, *model, settings);
    m_rows.reserve(rows.size());
    for (const qsizetype position : std::as_const(rows))
        m_rows.append(model->assetscat->at(position));
    m_positions = std::move(rows);
    m_list = model->assetscat;
    m_settings = settings;
    m_needle = needle;
}

ItemListEngine::Positions ItemListEngine::filtered(const QNP_Model& model,
                                                   const ItemListSettings& settings,
                                                   const QString& needle,
                                                   const Positions* among) const
{
    const auto& items = *model.assetscat;
    const ItemFilter& filter = settings.filter;
    const auto found = [&](qsizetype position) {
        const auto& texts = m_texts.at(position);
        return texts.nameSearch.contains(needle) || texts.descSearch.contains(needle);
    };
    const std::optional<QStringList> tagIDs =
        filter.filterTagID ? std::optional(filter.tagIDs()) : std::nullopt;
    const auto listed = [&](qsizetype i) {
        const auto& item = items.at(i);
        if (!item)
            return false;
        return !m_filterInForce ||
               (passes(*item, filter) && (needle.isEmpty() || found(i)) &&
                (!tagIDs || passesTags(*item, *tagIDs, filter.isTagRelationship_AND)));
    };

    Positions rows;
    if (among) {
        for (const qsizetype i : *among)
            if (listed(i))
                rows.append(i);
        return rows;
    }
    rows.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        if (listed(i))
            rows.append(i);
    return rows;
}

void ItemListEngine::sort(Positions& rows, const QNP_Model& model,
                          const ItemListSettings& settings) const
{
    const bool up = settings.itemsSortOrderAscending;
    const auto& items = *model.assetscat;
    const auto item = [&](qsizetype position) -> const SB_InventoryItem& {
        return *items.at(position);
    };
    switch (settings.sortInventoryBy) {
    case 0:
        RowSort::stableSortBy(rows, up, [&](qsizetype p) { return view(m_texts.at(p).nameKey); });
        break;
    case 1:
        if (settings.valueTypeSelected == 0)
            RowSort::stableSortBy(rows, up, [&](qsizetype p) { return item(p).purchasePrice; });
        else if (settings.valueTypeSelected == 1)
            RowSort::stableSortBy(rows, up, [&](qsizetype p) { return item(p).replacementCost; });
        else if (settings.valueTypeSelected == 2 && values().hasSnapshot())
            RowSort::stableSortBy(rows, up,
                                  [&](qsizetype p) { return m_values->loggedValue(item(p)); });
        break;
    case 2:
        RowSort::stableSortBy(rows, up,
                              [&](qsizetype p) { return RowSort::instant(item(p).purchaseTS); });
        break;
    case 3:
        RowSort::stableSortBy(rows, up,
                              [&](qsizetype p) { return RowSort::instant(item(p).createTS); });
        break;
    case 4:
        RowSort::stableSortBy(rows, up, [&](qsizetype p) { return view(m_texts.at(p).makeKey); });
        break;
    default:
        break;
    }
}

const ItemValues& ItemListEngine::values() const
{
    if (!m_values) {
        const auto model = m_model.lock();
        m_values = model ? ItemValues(*model) : ItemValues();
    }
    return *m_values;
}

std::shared_ptr<SB_InventoryItem> ItemListEngine::itemAt(qsizetype row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

qsizetype ItemListEngine::rowOfItem(const QString& itemID) const
{
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&](const auto& item) {
        return item->ID && *item->ID == itemID;
    });
    return found == m_rows.cend() ? -1 : found - m_rows.cbegin();
}

bool ItemListEngine::renumberSortOrder(QNP_Model& model)
{
    if (!model.assetscat)
        return false;
    auto& items = *model.assetscat;
    if (std::any_of(items.cbegin(), items.cend(),
                    [](const auto& item) { return item && item->sortOrder > 0; }))
        return false;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i])
            items[i]->sortOrder = qint32(i);
    return true;
}

bool ItemListEngine::isFilterInForce(const ItemListSettings& settings)
{
    const ItemFilter& f = settings.filter;
    return f.filterLocationID || f.filterRoomID || f.filterCollectionID || f.filterHeirID ||
           f.filterTagID || !settings.incSearchText.isEmpty() || !f.showArchived ||
           f.onlyShowMissingOption || f.showFlagged;
}

std::optional<QString> ItemListEngine::sortTooltip(qint64 sortInventoryBy, int valueTypeSelected)
{
    switch (sortInventoryBy) {
    case 0:
        return Messages::tr("Sort by inventory item's name");
    case 1:
        switch (valueTypeSelected) {
        case 0:
            return Messages::tr("Sort by inventory item's purchase price");
        case 1:
            return Messages::tr("Sort by inventory item's replacement cost");
        case 2:
            return Messages::tr("Sort by inventory item's logged value");
        default:
            return std::nullopt;
        }
    case 2:
        return Messages::tr("Sort by inventory item's purchase date");
    case 3:
        return Messages::tr("Sort by inventory item's create date");
    case 4:
        return Messages::tr("Sort by inventory item's make");
    default:
        return std::nullopt;
    }
}
