#include "ItemTextCache.h"

#include "RowSort.h"
#include "store/records/SB_InventoryItem.h"
#include "util/TextFold.h"

#include <QHash>

namespace {

// The very text the entry was made from: same characters in the same buffer. A changed text
// is a new buffer, since the kept copy shares the old one and a write would detach it.
bool same(const std::optional<QString>& field, const std::optional<QString>& kept)
{
    if (!field || !kept)
        return !field && !kept;
    return field->constData() == kept->constData() && field->size() == kept->size();
}

} // namespace

// After a delete or an insert the items stand at other positions: their entries move with
// them instead of being folded again.
bool ItemTextCache::followMovedItems(const QList<std::shared_ptr<SB_InventoryItem>>& items)
{
    const auto samePlaces = [&] {
        if (items.size() != m_entries.size())
            return false;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (m_entries.at(i).item != items.at(i).get())
                return false;
        return true;
    };
    if (samePlaces())
        return false;
    QHash<const SB_InventoryItem*, qsizetype> previous;
    previous.reserve(m_entries.size());
    for (qsizetype j = 0; j < m_entries.size(); ++j)
        if (m_entries.at(j).item)
            previous.insert(m_entries.at(j).item, j);
    QList<Entry> moved(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        if (const auto found = previous.constFind(items.at(i).get()); found != previous.cend())
            moved[i] = std::move(m_entries[*found]);
    m_entries = std::move(moved);
    return true;
}

bool ItemTextCache::update(const QList<std::shared_ptr<SB_InventoryItem>>& items)
{
    // Moved entries stand at other positions: the rows found before are stale.
    bool changed = followMovedItems(items);
    for (qsizetype i = 0; i < items.size(); ++i) {
        Entry& entry = m_entries[i];
        if (!items.at(i)) {
            changed = changed || entry.item;
            entry = {};
            continue;
        }
        const SB_InventoryItem& item = *items.at(i);
        const bool known = entry.item == &item;
        if (!known || !same(item.Name, entry.name)) {
            entry.name = item.Name;
            entry.nameSearch = TextFold::folded(item.Name.value_or(QString()));
            entry.nameKey = RowSort::caseless(item.Name);
            changed = true;
        }
        if (!known || !same(item.desc, entry.desc)) {
            entry.desc = item.desc;
            entry.descSearch = TextFold::folded(item.desc.value_or(QString()));
            changed = true;
        }
        if (!known || !same(item.make, entry.make)) {
            entry.make = item.make;
            entry.makeKey = RowSort::caseless(item.make);
            changed = true;
        }
        entry.item = &item;
    }
    return changed;
}
