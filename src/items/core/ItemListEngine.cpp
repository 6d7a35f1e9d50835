#include "ItemListEngine.h"

#include "RowSort.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/ReadAhead.h"
#include "util/TextFold.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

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
    m_hasItems = model && model->assetscat;
    m_filterInForce = isFilterInForce(settings);
    m_rowsByID.reset();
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
        m_rows.clear();
        m_list.reset();
        m_searches = {};
        return;
    }
    renumberSortOrder(*model);
    const auto& items = *model->assetscat;
    const bool moved = m_texts.follow(items);
    // The texts are looked at only while they sort or are searched: a text changed meanwhile
    // shows as they are needed again.
    const QString needle = TextFold::folded(settings.incSearchText);
    const bool textsChanged = m_texts.update(
        items, {settings.sortInventoryBy == 0, settings.sortInventoryBy == 4, !needle.isEmpty()});
    const bool byLoggedValue = settings.sortInventoryBy == 1 && settings.valueTypeSelected == 2;
    const Positions& order =
        m_orders.order(items, settings, m_texts, byLoggedValue ? &values() : nullptr, moved);
    // Every rebuild, a keystroke's too, looks at the records, so whatever changed since shows;
    // the rows kept from the rebuilds before serve while their records are unchanged.
    m_searches.setBase(listedWithoutSearch(*model, settings, order), items,
                       sameList && !moved && !textsChanged && sameButSearch(settings, m_settings));
    m_rows = m_searches.find(needle, items, m_texts).rows;
    m_list = model->assetscat;
    m_settings = settings;
}

void ItemListEngine::foldSearchTexts()
{
    const auto model = m_model.lock();
    if (!model || !model->assetscat || m_list.owner_before(model->assetscat) ||
        model->assetscat.owner_before(m_list))
        return;
    const auto& items = *model->assetscat;
    // Items that moved since are left to the next rebuild, which follows them; texts that
    // changed make the rows kept for the searches before stale.
    if (m_texts.follows(items) && m_texts.update(items, {false, false, true}))
        m_searches.forgetSearches();
}

ItemListEngine::Positions ItemListEngine::listedWithoutSearch(const QNP_Model& model,
                                                              const ItemListSettings& settings,
                                                              const Positions& order) const
{
    const auto& items = *model.assetscat;
    const ItemFilter& filter = settings.filter;
    ItemListSettings unsearched = settings;
    unsearched.incSearchText.clear();
    const bool inForce = isFilterInForce(unsearched);
    const std::optional<QStringList> tagIDs =
        filter.filterTagID ? std::optional(filter.tagIDs()) : std::nullopt;
    const auto listed = [&](qsizetype i) {
        const auto& item = items.at(i);
        if (!item)
            return false;
        return !inForce || (passes(*item, filter) &&
                            (!tagIDs || passesTags(*item, *tagIDs, filter.isTagRelationship_AND)));
    };
    // The items are read in the store's order, the order they lie in memory; the sorted order
    // then only picks the positions that passed.
    std::vector<char> passed(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (inForce)
            ReadAhead::field(ReadAhead::ahead(items, i), &SB_InventoryItem::archived);
        passed[size_t(i)] = listed(i);
    }
    // Written in place: an append each is a call each.
    Positions rows(order.size());
    qsizetype* out = rows.data();
    for (const qsizetype i : order)
        if (passed[size_t(i)])
            *out++ = i;
    rows.resize(out - rows.data());
    return rows;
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
    if (!m_rowsByID) {
        QHash<QString, qsizetype>& rows = m_rowsByID.emplace();
        rows.reserve(m_rows.size());
        for (qsizetype row = 0; row < m_rows.size(); ++row)
            if (const auto& id = m_rows.at(row)->ID; id && !rows.contains(*id))
                rows.insert(*id, row);
    }
    return m_rowsByID->value(itemID, -1);
}

bool ItemListEngine::renumberSortOrder(QNP_Model& model)
{
    if (!model.assetscat)
        return false;
    auto& items = *model.assetscat;
    if (std::any_of(items.cbegin(), items.cend(),
                    [](const auto& item) { return item && item->sortOrder > 0; }))
        return false;
    numberInListOrder(model);
    return true;
}

void ItemListEngine::numberInListOrder(QNP_Model& model)
{
    if (!model.assetscat)
        return;
    // Read as a constant list: the records change, the list does not, and a list that the
    // store's index shares would otherwise be copied.
    const auto& items = std::as_const(*model.assetscat);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i))
            items.at(i)->sortOrder = qint32(i);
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
