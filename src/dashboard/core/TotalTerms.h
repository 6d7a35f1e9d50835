#pragma once

#include "store/mapping/RecordTypes.h"

#include <QList>

#include <vector>

class QNP_CategoryLog;
class QNP_Model;
class SB_InventoryItem;

// The terms of the dashboard's total value in the order it adds them up: for each ID, the
// price of the last item of that ID that is not archived, replaced by the newest snapshot's last
// entry of that ID. Which terms there are, and their order, depend only on the items' IDs and
// archive flags and on the newest snapshot's list of entries (whose entries keep their IDs), so
// they are kept while those stay; prices and values are read at each sum. GUI thread only.
class TotalTerms {
public:
    // The model's total. The terms are made again only when the item list, the items' IDs or
    // archive flags, or the newest snapshot's list of entries changed since the last call.
    static double totalOf(const QNP_Model& model);

private:
    struct Term {
        const SB_InventoryItem* item = nullptr; // its price, when there is no entry
        const QNP_CategoryLog* entry = nullptr;
    };
    // What of an item decides its term.
    struct ItemKey {
        const QChar* id = nullptr;
        qsizetype size = -1; // -1 without an ID
        bool counted = false;
        bool operator==(const ItemKey&) const = default;
    };

    static ItemKey keyOf(const std::shared_ptr<SB_InventoryItem>& item);
    bool isCurrent(const QNP_Model& model) const;
    double sum(bool unitPrice) const;
    // Makes the terms, and gives the total they add up to now.
    double make(const QNP_Model& model);

    QList<std::shared_ptr<SB_InventoryItem>> m_items;
    std::vector<ItemKey> m_itemKeys;
    RecordList<QNP_CategoryLog> m_entryList;
    QList<std::shared_ptr<QNP_CategoryLog>> m_entries; // its data when the terms were made
    std::vector<Term> m_terms;
};
