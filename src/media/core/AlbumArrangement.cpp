/*
 * Sorts row indexes into groups and redoes as little as it can. The update first deals the listed
 * rows to their places in store order, then compares each group with what it held before and
 * re-sorts it where its rows differ. The indexes and changed flags it reads come from the rows, so
 * AlbumRows::update must run first and its Changes must be passed on. Sort keys are pointers into
 * the rows and are dropped once a group is sorted.
 */
#include "AlbumArrangement.h"

#include <algorithm>
#include <vector>

namespace {

// A row's sort key, pointing into the rows (none for an absent value).
struct Keyed {
    const NameOrder::Key* name = nullptr;
    const QDateTime* date = nullptr;
    qsizetype row = 0;
};

// Ascending; an absent key first.
int compareKeys(const Keyed& a, const Keyed& b)
{
    // A sort fills either dates or names, so one date is enough to tell that dates are compared.
    if (a.date || b.date) {
        if (!a.date || !b.date)
            return a.date ? 1 : -1;
        return *a.date < *b.date ? -1 : *b.date < *a.date ? 1 : 0;
    }
    if (!a.name || !b.name)
        return a.name ? 1 : b.name ? -1 : 0;
    return a.name->compare(*b.name);
}

// The key of an item name left blank where it is the document's name.
const NameOrder::Key& blankKey()
{
    static const NameOrder::Key blank = NameOrder::key(QString());
    return blank;
}
} // namespace

std::optional<AlbumRows::PlaceKind> AlbumArrangement::kindOf(int groupBy)
{
    switch (groupBy) {
    case 1:
        return AlbumRows::Location;
    case 2:
        return AlbumRows::Room;
    case 3:
        return AlbumRows::Collection;
    default:
        return std::nullopt;
    }
}

void AlbumArrangement::update(const AlbumRows& rows, AlbumRows::Changes changes, const Order& order)
{
    // With renumbered rows the kept indexes would point at other rows or places, so nothing of the
    // old groups can be used.
    const bool anew = !m_made || changes.renumbered || !(order == m_order);
    if (!anew && !changes.changed)
        return;
    m_made = true;
    m_order = order;
    const auto kind = kindOf(order.groupBy);
    QList<QList<qsizetype>> members(kind ? rows.placeCount(*kind) : 1);
    const auto& all = rows.rows();
    // A row with an entry has an item, so its item index is valid here; rows without an entry stay
    // out of the groups.
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all.at(i).entry)
            members[kind ? rows.item(all.at(i).item).places[*kind] : 0].append(i);
    if (anew)
        m_groups.clear();
    m_groups.resize(members.size());
    for (qsizetype g = 0; g < members.size(); ++g) {
        Group& group = m_groups[g];
        group.place = kind ? int(g) : -1;
        const bool touched = std::any_of(members.at(g).cbegin(), members.at(g).cend(),
                                         [&all](qsizetype i) { return all.at(i).changed; });
        // A row that moves to another group is marked as changed there; the group it left has no
        // changed row to show for it, and its differing member list gives it away.
        if (!anew && !touched && members.at(g) == group.members)
            continue;
        group.members = std::move(members[g]);
        sortGroup(rows, group);
    }
}

void AlbumArrangement::sortGroup(const AlbumRows& rows, Group& group) const
{
    group.sorted = group.members;
    if (m_order.sortOn == 0)
        return;
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(group.members.size()));
    for (qsizetype i : std::as_const(group.members)) {
        const AlbumRows::Row& row = rows.rows().at(i);
        const DocumentViewItem& entry = *row.entry;
        Keyed k;
        k.row = i;
        if (m_order.sortOn == 1 && entry.DocumentName) {
            k.name = &*row.nameKey;
        } else if (m_order.sortOn == 2 && entry.InventoryName) {
            // The item's name as shown: blank where it is the document's name.
            const AlbumRows::Item& item = rows.item(row.item);
            k.name = entry.InventoryName->isEmpty() ? &blankKey() : &*item.nameKey;
        } else if (m_order.sortOn == 3 && entry.InvItemPurchaseDate) {
            k.date = &*entry.InvItemPurchaseDate;
        }
        keyed.push_back(k);
    }
    const bool descending = m_order.sortOrder == 1;
    // Ties go by the store's order, which makes the order the one of a stable sort.
    std::sort(keyed.begin(), keyed.end(), [descending](const Keyed& a, const Keyed& b) {
        const int order = compareKeys(a, b);
        if (order != 0)
            return descending ? order > 0 : order < 0;
        // Not reversed when descending: names B, A, B in rows 0, 1, 2 give 0, 2, 1.
        return a.row < b.row;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        group.sorted[qsizetype(i)] = keyed[i].row;
}
