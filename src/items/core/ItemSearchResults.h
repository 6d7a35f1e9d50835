#pragma once

#include "ItemTextCache.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class SB_InventoryItem;

// The rows found for the search texts of a typing session, kept so that a typed character
// looks only among the rows of a text it contains, and a character taken back or a cleared
// search finds its rows again without a search. They all rest on the base rows, those the
// list shows without a search text, and on the items' texts: while both stay as they were the
// kept rows are the ones a full search would find.
class ItemSearchResults {
public:
    using Positions = QList<qsizetype>;
    using Items = QList<std::shared_ptr<SB_InventoryItem>>;

    struct Found {
        QString needle;      // the folded search text
        Positions positions; // in the store's item list, in the list's order
        Items rows;          // the items at those positions
        quint64 lastUse = 0;
    };

    // The base rows as positions in items. The kept rows stay when stillHolds (the texts and
    // the settings but the search are unchanged) and the base is the kept one.
    void setBase(Positions base, const Items& items, bool stillHolds);
    // Keeps the base rows alone, as after texts changed.
    void forgetSearches();
    // The rows whose texts contain the folded needle, from the base rows in their order.
    const Found& find(const QString& needle, const Items& items, const ItemTextCache& texts);

private:
    // The kept rows whose needle the needle contains, the longest such needle: they hold
    // every row the needle finds.
    qsizetype narrowest(const QString& needle) const;
    // The positions among those given whose texts contain the needle, in the given order.
    static Positions narrowed(const Positions& among, const ItemTextCache::Needle& needle,
                              qsizetype count, const ItemTextCache& texts);
    void forgetLeastUsed();

    // The base first (empty needle), then the searches in the order they were made.
    std::vector<Found> m_found;
    quint64 m_uses = 0;
};
