/*
 * Keeps the rows found for each search text and answers a new text by filtering the narrowest kept
 * result that must contain its rows. setBase has to run before find, because the first entry, with
 * its empty needle, is where every search can start. Positions index the item list passed in, so
 * find needs the same list that setBase was given. A running use counter decides which search is
 * dropped once the limit is reached.
 */
#include "ItemSearchResults.h"

#include "ItemTextCache.h"
#include "util/ReadAhead.h"

#include <algorithm>

namespace {

// Enough for the texts of one session typed, corrected and typed again; each holds at most
// the rows of the base.
constexpr size_t keptSearches = 32;

ItemSearchResults::Items rowsAt(const ItemSearchResults::Positions& positions,
                                const ItemSearchResults::Items& items)
{
    // Written in place: an append each is a call each.
    ItemSearchResults::Items rows(positions.size());
    std::shared_ptr<SB_InventoryItem>* out = rows.data();
    for (qsizetype i = 0; i < positions.size(); ++i) {
        // The bound keeps the look-ahead index inside the positions; the last rows are simply
        // copied without it.
        if (i + ReadAhead::distance < positions.size())
            ReadAhead::start(items.at(positions.at(i + ReadAhead::distance)).get());
        out[i] = items.at(positions.at(i));
    }
    return rows;
}

} // namespace

void ItemSearchResults::setBase(Positions base, const Items& items, bool stillHolds)
{
    // The positions are compared as well, because a record changed under the same settings, such
    // as one newly flagged, can alter which rows the base holds.
    if (stillHolds && !m_found.empty() && m_found.front().positions == base)
        return;
    m_found.clear();
    Found found;
    // Reads base before the next line moves it away, so these two lines cannot be swapped.
    found.rows = rowsAt(base, items);
    found.positions = std::move(base);
    m_found.push_back(std::move(found));
}

void ItemSearchResults::forgetSearches()
{
    if (m_found.size() > 1)
        m_found.erase(m_found.begin() + 1, m_found.end());
}

const ItemSearchResults::Found& ItemSearchResults::find(const QString& needle, const Items& items,
                                                        const ItemTextCache& texts)
{
    // With "", "la" and "lam" kept, "lamp" looks only among the rows of "lam"; going back to "la"
    // hits its own entry and returns at once, and "l" starts from the base again.
    const qsizetype among = narrowest(needle);
    Found& kept = m_found[size_t(among)];
    // The entry being narrowed counts as used too, so forgetLeastUsed does not drop the text that
    // is just being extended. The reference kept must not be used after that call or the
    // push_back, since both can move the entries.
    kept.lastUse = ++m_uses;
    if (kept.needle == needle)
        return kept;
    Found found;
    found.needle = needle;
    found.positions = narrowed(kept.positions, ItemTextCache::Needle(needle), items.size(), texts);
    // A text that finds every row of the one it narrows shares that one's rows.
    if (found.positions.size() == kept.positions.size()) {
        // Narrowing only leaves positions out, so equal sizes mean equal lists, and assigning a
        // QList shares its data instead of copying it.
        found.positions = kept.positions;
        found.rows = kept.rows;
    } else {
        found.rows = rowsAt(found.positions, items);
    }
    found.lastUse = m_uses;
    if (m_found.size() >= keptSearches)
        forgetLeastUsed();
    m_found.push_back(std::move(found));
    return m_found.back();
}

ItemSearchResults::Positions ItemSearchResults::narrowed(const Positions& among,
                                                         const ItemTextCache::Needle& needle,
                                                         qsizetype count,
                                                         const ItemTextCache& texts)
{
    Positions kept;
    kept.reserve(among.size());
    // Many rows are read in the store's order, the order their texts lie in memory; the
    // list's order then only picks those found.
    if (among.size() > count / 8) {
        // Marks per store position: 0 is not asked for or not found, 1 is to be looked at, 2 is
        // found. With 8000 items this pass serves more than 1000 rows; exactly 1000 take the
        // direct loop below.
        std::vector<char> looked(static_cast<size_t>(count));
        for (const qsizetype position : among)
            looked[size_t(position)] = 1;
        for (qsizetype position = 0; position < count; ++position)
            if (looked[size_t(position)])
                looked[size_t(position)] = texts.finds(position, needle) ? 2 : 0;
        for (const qsizetype position : among)
            if (looked[size_t(position)] == 2)
                kept.append(position);
        return kept;
    }
    for (const qsizetype position : among)
        if (texts.finds(position, needle))
            kept.append(position);
    return kept;
}

qsizetype ItemSearchResults::narrowest(const QString& needle) const
{
    // The base is always a valid answer, since every text contains the empty needle.
    qsizetype best = 0;
    for (size_t i = 1; i < m_found.size(); ++i) {
        const QString& kept = m_found[i].needle;
        if (kept.size() > m_found[size_t(best)].needle.size() && needle.contains(kept))
            best = qsizetype(i);
    }
    return best;
}

void ItemSearchResults::forgetLeastUsed()
{
    // Starts after the base, which must stay in front; the caller comes here only with a full
    // list, so there is a search to drop.
    const auto oldest =
        std::min_element(m_found.begin() + 1, m_found.end(),
                         [](const Found& a, const Found& b) { return a.lastUse < b.lastUse; });
    m_found.erase(oldest);
}
