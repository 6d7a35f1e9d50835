#pragma once

#include "AlbumRows.h"

#include <QList>

// The album's listed rows in groups, each group in display order, for one grouping and sort;
// kept while the settings and the rows stay, so that a keystroke in the search field only
// filters them. A change re-sorts only the groups whose rows it touched; rows that stand at
// other indexes, or other settings, arrange everything anew.
//
// A sort is stable: rows of equal keys keep the store's order. A row without a key comes first
// when ascending, last when descending. Texts compare in the order of names (NameOrder).
class AlbumArrangement {
public:
    struct Order {
        int groupBy = 0;   // 1 location, 2 room, 3 collection, anything else none
        int sortOn = 0;    // 0 none, 1 document name, 2 item name (as shown), 3 purchase date
        int sortOrder = 0; // 0 ascending, 1 descending
        bool operator==(const Order&) const = default;
    };
    struct Group {
        int place = -1;           // the place of the grouping; -1 when not grouped
        QList<qsizetype> members; // the group's listed rows in the store's order
        QList<qsizetype> sorted;  // the same in display order
    };

    void update(const AlbumRows& rows, AlbumRows::Changes changes, const Order& order);
    // Per place of the grouping kind (by its index) or the one group when not grouped; groups
    // without a row too.
    const QList<Group>& groups() const { return m_groups; }
    // The place kind of the grouping; none when not grouped.
    static std::optional<AlbumRows::PlaceKind> kindOf(int groupBy);

private:
    void sortGroup(const AlbumRows& rows, Group& group) const;

    QList<Group> m_groups;
    Order m_order;
    bool m_made = false;
};
