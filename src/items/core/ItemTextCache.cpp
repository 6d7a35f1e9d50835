#include "ItemTextCache.h"

#include "ReadAhead.h"
#include "RowSort.h"
#include "store/records/SB_InventoryItem.h"
#include "util/TextFold.h"

#include <QHash>

namespace {

// None for a missing text, unlike an empty one.
const QChar* bufferOf(const std::optional<QString>& text)
{
    return text ? text->constData() : nullptr;
}

// A noncharacter, which a needle holds only when pasted in on purpose.
constexpr QChar joint(0xFFFF);

// The list in the new order: from[i] is the old position of what goes to position i, or -1.
template <class T> void reorder(QList<T>& list, const QList<qsizetype>& from)
{
    if (list.isEmpty())
        return;
    QList<T> moved(from.size());
    for (qsizetype i = 0; i < from.size(); ++i)
        if (from.at(i) >= 0)
            moved[i] = std::move(list[from.at(i)]);
    list = std::move(moved);
}

} // namespace

ItemTextCache::Needle::Needle(const QString& folded)
    : m_text(folded), m_joined(folded.contains(joint))
{
}

// After a delete or an insert the items stand at other positions: their entries move with
// them instead of being folded again.
bool ItemTextCache::follow(const Items& items)
{
    const auto samePlaces = [&] {
        if (items.size() != m_items.size())
            return false;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (m_items.at(i) != items.at(i).get())
                return false;
        return true;
    };
    if (samePlaces())
        return false;
    QHash<const SB_InventoryItem*, qsizetype> previous;
    previous.reserve(m_items.size());
    for (qsizetype j = 0; j < m_items.size(); ++j)
        if (m_items.at(j))
            previous.insert(m_items.at(j), j);
    // An item the list holds twice takes its entries to its first place only.
    QList<qsizetype> from(items.size(), -1);
    QList<bool> taken(m_items.size());
    QList<const SB_InventoryItem*> now(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        now[i] = items.at(i).get();
        const auto found = previous.constFind(now.at(i));
        if (found != previous.cend() && !taken.at(*found)) {
            from[i] = *found;
            taken[*found] = true;
        }
    }
    // The folded texts of the items that went stay unused.
    for (qsizetype j = 0; j < m_searches.size(); ++j)
        if (!taken.at(j))
            forget(m_searches[j]);
    reorder(m_names, from);
    reorder(m_makes, from);
    reorder(m_searches, from);
    m_items = std::move(now);
    return true;
}

bool ItemTextCache::update(const Items& items, Needs needs)
{
    if (needs.nameKeys)
        m_names.resize(items.size());
    if (needs.makeKeys)
        m_makes.resize(items.size());
    if (needs.searchTexts) {
        // Once most of the store is unused, the texts are laid out anew in the order of the
        // positions, which a search of many rows reads them in.
        if (m_unused > m_foldedTexts.size() / 2)
            compactFoldedTexts();
        m_searches.resize(items.size());
    }
    bool changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const SB_InventoryItem* next = ReadAhead::ahead(items, i);
        if (needs.nameKeys || needs.searchTexts)
            ReadAhead::field(next, &SB_InventoryItem::Name);
        if (needs.makeKeys)
            ReadAhead::field(next, &SB_InventoryItem::make);
        const SB_InventoryItem* item = items.at(i).get();
        if (needs.nameKeys)
            updateKey(m_names[i], item, &SB_InventoryItem::Name);
        if (needs.makeKeys)
            updateKey(m_makes[i], item, &SB_InventoryItem::make);
        if (needs.searchTexts && updateSearch(m_searches[i], item))
            changed = true;
    }
    return changed;
}

void ItemTextCache::updateKey(Key& key, const SB_InventoryItem* item, Text text)
{
    if (!item) {
        key = {};
        return;
    }
    const std::optional<QString>& now = item->*text;
    if (key.item == item && key.buffer == bufferOf(now))
        return;
    key.item = item;
    key.text = now;
    key.buffer = bufferOf(key.text);
    key.key = RowSort::caseless(now);
}

bool ItemTextCache::updateSearch(Search& search, const SB_InventoryItem* item)
{
    if (!item) {
        const bool folded = search.item;
        forget(search);
        search = {};
        return folded;
    }
    if (search.item == item && search.nameBuffer == bufferOf(item->Name) &&
        search.descBuffer == bufferOf(item->desc))
        return false;
    // The rows found before rest on the texts that were folded; a first fold changes none.
    const bool folded = search.item;
    fold(search, *item);
    return folded;
}

void ItemTextCache::fold(Search& search, const SB_InventoryItem& item)
{
    forget(search);
    search.item = &item;
    search.name = item.Name;
    search.desc = item.desc;
    search.nameBuffer = bufferOf(search.name);
    search.descBuffer = bufferOf(search.desc);
    const QString name = search.name ? TextFold::folded(*search.name) : QString();
    const QString desc = search.desc ? TextFold::folded(*search.desc) : QString();
    search.offset = m_foldedTexts.size();
    search.nameLength = name.size();
    search.length = name.size() + 1 + desc.size();
    m_foldedTexts.append(name).append(joint).append(desc).append(joint);
}

void ItemTextCache::forget(Search& search)
{
    if (search.offset >= 0)
        m_unused += search.length + 1;
    search.offset = -1;
}

void ItemTextCache::compactFoldedTexts()
{
    QString compact;
    compact.reserve(m_foldedTexts.size() - m_unused);
    for (Search& search : m_searches) {
        if (search.offset < 0)
            continue;
        const qsizetype offset = compact.size();
        compact.append(QStringView(m_foldedTexts).mid(search.offset, search.length + 1));
        search.offset = offset;
    }
    m_foldedTexts = std::move(compact);
    m_unused = 0;
}

bool ItemTextCache::finds(qsizetype position, const Needle& needle) const
{
    const Search& search = m_searches.at(position);
    if (search.offset < 0)
        return false;
    const QStringView all = QStringView(m_foldedTexts).mid(search.offset, search.length);
    if (!needle.m_joined)
        return holds(all, needle.m_text);
    return holds(all.left(search.nameLength), needle.m_text) ||
           holds(all.mid(search.nameLength + 1), needle.m_text);
}

// As QStringView::contains, sooner for the short texts of items: each place of the needle's
// first character, which a vectorised scan finds, is checked for the rest.
bool ItemTextCache::holds(QStringView text, QStringView needle)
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
