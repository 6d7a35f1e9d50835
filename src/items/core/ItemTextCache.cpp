#include "ItemTextCache.h"

#include "RowSort.h"
#include "store/records/SB_InventoryItem.h"
#include "util/TextFold.h"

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

bool ItemTextCache::update(const QList<std::shared_ptr<SB_InventoryItem>>& items)
{
    bool changed = m_entries.size() != items.size();
    m_entries.resize(items.size());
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
