#include "ItemTextCache.h"

#include "PositionMoves.h"
#include "store/records/SB_InventoryItem.h"
#include "util/ReadAhead.h"
#include "util/TextFold.h"

#include <QHash>

#include <algorithm>

namespace {

// A noncharacter, which a needle holds only when pasted in on purpose.
constexpr QChar joint(0xFFFF);

} // namespace

ItemTextCache::ItemTextCache() : m_names(&SB_InventoryItem::Name), m_makes(&SB_InventoryItem::make)
{
}

ItemTextCache::Needle::Needle(const QString& folded)
    : m_text(folded), m_joined(folded.contains(joint))
{
}

// After a delete or an insert the items stand at other positions: their entries move with
// them instead of being folded again.
bool ItemTextCache::follows(const Items& items) const
{
    if (items.size() != m_items.size())
        return false;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (m_items.at(i) != items.at(i).get())
            return false;
    return true;
}

bool ItemTextCache::follow(const Items& items)
{
    if (follows(items))
        return false;
    // Nothing was made yet: there is nothing to move.
    if (m_items.isEmpty()) {
        m_items.resize(items.size());
        std::transform(items.cbegin(), items.cend(), m_items.begin(),
                       [](const auto& item) { return item.get(); });
        return true;
    }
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
    for (qsizetype j = 0; j < m_folded.size(); ++j)
        if (!taken.at(j))
            forget(m_folded[j]);
    m_names.reorder(from);
    m_makes.reorder(from);
    PositionMoves::apply(m_searchStamps, from);
    PositionMoves::apply(m_searchTexts, from);
    PositionMoves::apply(m_folded, from);
    m_items = std::move(now);
    return true;
}

bool ItemTextCache::update(const Items& items, Needs needs)
{
    // A form made anew reads every text; one brought up to date reads the stamps alone.
    const bool newNames = needs.nameKeys && !m_names.isMade();
    const bool newMakes = needs.makeKeys && !m_makes.isMade();
    if (needs.nameKeys)
        m_names.resize(items.size());
    if (needs.makeKeys)
        m_makes.resize(items.size());
    if (needs.searchTexts) {
        // Once most of the store is unused, the texts are laid out anew in the order of the
        // positions, which a search of many rows reads them in.
        if (m_unused > m_foldedTexts.size() / 2)
            compactFoldedTexts();
        m_searchStamps.resize(items.size());
        m_searchTexts.resize(items.size());
        m_folded.resize(items.size());
    }
    bool changed = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The records two distances ahead, and the texts to be read of those one distance
        // ahead.
        const SB_InventoryItem* far = ReadAhead::ahead(items, i, 2 * ReadAhead::distance);
        const SB_InventoryItem* near = ReadAhead::ahead(items, i);
        if (needs.nameKeys || needs.searchTexts)
            ReadAhead::field(far, &SB_InventoryItem::Name);
        if (needs.makeKeys)
            ReadAhead::field(far, &SB_InventoryItem::make);
        if (newNames)
            ReadAhead::text(near, &SB_InventoryItem::Name);
        if (newMakes)
            ReadAhead::text(near, &SB_InventoryItem::make);
        const SB_InventoryItem* item = items.at(i).get();
        if (needs.nameKeys)
            m_names.update(i, item);
        if (needs.makeKeys)
            m_makes.update(i, item);
        if (needs.searchTexts && updateSearch(i, item))
            changed = true;
    }
    if (needs.nameKeys)
        m_names.makeKeys();
    if (needs.makeKeys)
        m_makes.makeKeys();
    return changed;
}

bool ItemTextCache::updateSearch(qsizetype position, const SB_InventoryItem* item)
{
    SearchStamp& stamp = m_searchStamps[position];
    // The rows found before rest on the texts that were folded; a first fold changes none.
    const bool folded = stamp.item;
    if (!item) {
        forget(m_folded[position]);
        stamp = {};
        m_searchTexts[position] = {};
        return folded;
    }
    if (stamp.item == item && stamp.name == ItemTextKeys::bufferOf(item->Name) &&
        stamp.desc == ItemTextKeys::bufferOf(item->desc))
        return false;
    fold(position, *item);
    return folded;
}

void ItemTextCache::fold(qsizetype position, const SB_InventoryItem& item)
{
    HeldTexts& texts = m_searchTexts[position];
    Folded& folded = m_folded[position];
    forget(folded);
    texts = {item.Name, item.desc};
    m_searchStamps[position] = {&item, ItemTextKeys::bufferOf(texts.name),
                                ItemTextKeys::bufferOf(texts.desc)};
    const QString name = texts.name ? TextFold::folded(*texts.name) : QString();
    const QString desc = texts.desc ? TextFold::folded(*texts.desc) : QString();
    folded.offset = m_foldedTexts.size();
    folded.nameLength = name.size();
    folded.length = name.size() + 1 + desc.size();
    m_foldedTexts.append(name).append(joint).append(desc).append(joint);
}

void ItemTextCache::forget(Folded& folded)
{
    if (folded.offset >= 0)
        m_unused += folded.length + 1;
    folded.offset = -1;
}

void ItemTextCache::compactFoldedTexts()
{
    QString compact;
    compact.reserve(m_foldedTexts.size() - m_unused);
    for (Folded& folded : m_folded) {
        if (folded.offset < 0)
            continue;
        const qsizetype offset = compact.size();
        compact.append(QStringView(m_foldedTexts).mid(folded.offset, folded.length + 1));
        folded.offset = offset;
    }
    m_foldedTexts = std::move(compact);
    m_unused = 0;
}

bool ItemTextCache::finds(qsizetype position, const Needle& needle) const
{
    const Folded& folded = m_folded.at(position);
    if (folded.offset < 0)
        return false;
    const QStringView all = QStringView(m_foldedTexts).mid(folded.offset, folded.length);
    if (!needle.m_joined)
        return holds(all, needle.m_text);
    return holds(all.left(folded.nameLength), needle.m_text) ||
           holds(all.mid(folded.nameLength + 1), needle.m_text);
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
