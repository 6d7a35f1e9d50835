#include "ItemTextCache.h"

#include "RowSort.h"
#include "store/records/SB_InventoryItem.h"
#include "util/TextFold.h"

#include <QHash>

namespace {

// The buffer of a text, which stands for the very text the entry was made from: a changed text
// is a new buffer, since the kept copy shares the old one and a write would detach it. None
// for a missing text, unlike an empty one.
const QChar* bufferOf(const std::optional<QString>& text)
{
    return text ? text->constData() : nullptr;
}

// A noncharacter, which a needle holds only when pasted in on purpose.
constexpr QChar joint(0xFFFF);

} // namespace

// After a delete or an insert the items stand at other positions: their entries move with
// them instead of being folded again.
bool ItemTextCache::followMovedItems(const QList<std::shared_ptr<SB_InventoryItem>>& items)
{
    const auto samePlaces = [&] {
        if (items.size() != m_stamps.size())
            return false;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (m_stamps.at(i).item != items.at(i).get())
                return false;
        return true;
    };
    if (samePlaces())
        return false;
    QHash<const SB_InventoryItem*, qsizetype> previous;
    previous.reserve(m_stamps.size());
    for (qsizetype j = 0; j < m_stamps.size(); ++j)
        if (m_stamps.at(j).item)
            previous.insert(m_stamps.at(j).item, j);
    QList<Entry> moved(items.size());
    QList<Stamp> movedStamps(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        if (const auto found = previous.constFind(items.at(i).get()); found != previous.cend()) {
            moved[i] = std::move(m_entries[*found]);
            movedStamps[i] = m_stamps.at(*found);
        }
    m_entries = std::move(moved);
    m_stamps = std::move(movedStamps);
    return true;
}

ItemTextCache::Changes ItemTextCache::update(const QList<std::shared_ptr<SB_InventoryItem>>& items)
{
    // Moved entries stand at other positions: the rows found before are stale.
    const bool moved = followMovedItems(items);
    bool changed = moved;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const SB_InventoryItem* item = items.at(i).get();
        const Stamp& stamp = m_stamps.at(i);
        if (!item) {
            changed = changed || stamp.item;
            m_entries[i] = {};
            m_stamps[i] = {};
            continue;
        }
        const bool known = stamp.item == item;
        if (!known || stamp.name != bufferOf(item->Name) || stamp.desc != bufferOf(item->desc) ||
            stamp.make != bufferOf(item->make)) {
            renew(i, *item, known);
            changed = true;
        }
    }
    return {moved, changed};
}

// Folds again the texts of the entry that changed, or all of a new entry's.
void ItemTextCache::renew(qsizetype position, const SB_InventoryItem& item, bool known)
{
    Entry& entry = m_entries[position];
    Stamp& stamp = m_stamps[position];
    const bool nameChanged = !known || stamp.name != bufferOf(item.Name);
    const bool descChanged = !known || stamp.desc != bufferOf(item.desc);
    if (nameChanged) {
        entry.name = item.Name;
        entry.nameKey = RowSort::caseless(item.Name);
    }
    if (descChanged)
        entry.desc = item.desc;
    if (nameChanged || descChanged) {
        const QString name = TextFold::folded(entry.name.value_or(QString()));
        entry.nameLength = name.size();
        entry.search = name + joint + TextFold::folded(entry.desc.value_or(QString()));
    }
    if (!known || stamp.make != bufferOf(item.make)) {
        entry.make = item.make;
        entry.makeKey = RowSort::caseless(item.make);
    }
    stamp = {&item, bufferOf(entry.name), bufferOf(entry.desc), bufferOf(entry.make)};
}

bool ItemTextCache::Entry::finds(const QString& needle) const
{
    if (!needle.contains(joint))
        return holds(search, needle);
    const QStringView all(search);
    return holds(all.left(nameLength), needle) || holds(all.mid(nameLength + 1), needle);
}

// As QStringView::contains, sooner for the short texts of items: each place of the needle's
// first character, which a vectorised scan finds, is checked for the rest.
bool ItemTextCache::Entry::holds(QStringView text, QStringView needle)
{
    if (needle.isEmpty())
        return true;
    const QChar first = needle.front();
    const QStringView rest = needle.mid(1);
    const qsizetype last = text.size() - needle.size();
    for (qsizetype from = 0; from <= last;) {
        const qsizetype at = text.indexOf(first, from);
        if (at < 0 || at > last)
            return false;
        if (text.mid(at + 1, rest.size()) == rest)
            return true;
        from = at + 1;
    }
    return false;
}
