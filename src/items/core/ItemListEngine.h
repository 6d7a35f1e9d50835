#pragma once

#include "ItemFilter.h"
#include "ItemSearchResults.h"
#include "ItemSortOrders.h"
#include "ItemTextCache.h"
#include "store/data/ItemValues.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QNP_Model;
class SB_InventoryItem;

// What the item list shows: its filters, search text and sort.
struct ItemListSettings {
    ItemFilter filter;
    QString incSearchText;
    // 0 name, 1 value, 2 purchase date, 3 create date, 4 make; any other leaves the order.
    qint64 sortInventoryBy = 0;
    bool itemsSortOrderAscending = true;
    // The value that sort field 1 sorts by: 0 purchase price, 1 replacement cost, 2 logged
    // value.
    int valueTypeSelected = 0;

    bool operator==(const ItemListSettings&) const = default;
};

// The rows of the item list, built from the store's items by an explicit rebuild() and kept
// until the next one; asking for rows never rebuilds. The store's item array is never
// reordered: the rows are sorted, so a save that reads the array meanwhile sees it whole.
class ItemListEngine {
public:
    // Runs on the GUI thread, which owns the records. Gives the items their list positions as
    // sortOrder while none has a positive one, then filters, searches and sorts.
    // Each rebuild looks at every item but redoes only what changed: the sorted orders and
    // the rows found for the search texts of the rebuilds before stay while their items'
    // keys, texts and filter results do, so a typed character looks only among the rows of
    // a text it contains, and a character taken back or a cleared search finds its rows again.
    // A keystroke in the search field is such a rebuild.
    void rebuild(const std::shared_ptr<QNP_Model>& model, const ItemListSettings& settings);

    // Folds the search texts of the last rebuild's items that are not folded yet, so that the
    // first search need not; the screen calls it once idle after a reload.
    void foldSearchTexts();

    // The last rebuild found a root record with an item array.
    bool hasItems() const { return m_hasItems; }
    // The rows were filtered: an ID or tag filter, a search text, the flagged or missing
    // option, or archived items hidden.
    bool filterInForce() const { return m_filterInForce; }
    qsizetype count() const { return m_rows.size(); }
    const QList<std::shared_ptr<SB_InventoryItem>>& rows() const { return m_rows; }
    // None past the end.
    std::shared_ptr<SB_InventoryItem> itemAt(qsizetype row) const;
    // The row that shows the item with that ID (exact text), -1 when it is not shown. The
    // rows are indexed by ID at the first request after a rebuild, so that finding the rows of
    // many items takes one pass over the rows, not one each.
    qsizetype rowOfItem(const QString& itemID) const;
    // The newest snapshot, indexed at the first request (the value sort indexes it during the
    // rebuild); the rebuilds of the same root record keep the index and renew it only when the
    // snapshot changed.
    const ItemValues& values() const;

    // Sets every item's sortOrder to its position when no item has a positive one; true when
    // it renumbered. Nothing is saved.
    static bool renumberSortOrder(QNP_Model& model);
    // Every item's sortOrder becomes its position in the store's list (after a delete or a
    // copy). Nothing is saved.
    static void numberInListOrder(QNP_Model& model);
    // Whether a filter is in force for these settings.
    static bool isFilterInForce(const ItemListSettings& settings);
    // The item sort button's tooltip; none for a sort field that leaves it unchanged.
    static std::optional<QString> sortTooltip(qint64 sortInventoryBy, int valueTypeSelected);

private:
    // Positions in the store's item array, filtered and sorted.
    using Positions = QList<qsizetype>;
    // The positions, among those of the order in that order, that the settings list when
    // their search text is left out.
    Positions listedWithoutSearch(const QNP_Model& model, const ItemListSettings& settings,
                                  const Positions& order) const;

    bool m_hasItems = false;
    bool m_filterInForce = false;
    std::weak_ptr<QNP_Model> m_model;
    mutable std::optional<ItemValues> m_values;
    ItemTextCache m_texts;
    ItemSortOrders m_orders;
    ItemSearchResults m_searches;
    QList<std::shared_ptr<SB_InventoryItem>> m_rows;
    // The first row of each ID among the rows; built on request, dropped by a rebuild.
    mutable std::optional<QHash<QString, qsizetype>> m_rowsByID;
    // What the last rebuild listed from: the list and the settings.
    std::weak_ptr<const void> m_list;
    ItemListSettings m_settings;
};
