#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class QNP_Model;
class SB_InventoryItem;

// The newest monthly snapshot, indexed once so that a list can ask every item's value without
// scanning the snapshot per item. A list keeps it from one rebuild to the next only while
// indexes() says the snapshot still holds the very entries it was made from.
class ItemValues {
public:
    ItemValues() = default;
    explicit ItemValues(const QNP_Model& model);

    bool hasSnapshot() const { return m_hasSnapshot; }
    // The model's newest snapshot has the entries, in order, and the unit-price rule this was
    // made from: comparing them costs far less than indexing them again.
    bool indexes(const QNP_Model& model) const;
    // The store's current value (QNData::getCurrentItemValue): the snapshot entry's value,
    // else the purchase price, else 0.
    double currentValue(const SB_InventoryItem& item) const;
    // The current value the item's detail form shows: the entry's value, else (no entry, or one
    // without a value) the purchase price; none when the item has neither.
    std::optional<double> currentValueShown(const SB_InventoryItem& item) const;
    // The logged value: the entry's value divided by the whole quantity when the inventory
    // keeps unit prices (a quantity below 1 divides by 1), 0 without an entry; none without a
    // snapshot.
    std::optional<double> loggedValue(const SB_InventoryItem& item) const;

private:
    // The snapshot's first entry for each item ID, as the lookups find it.
    const std::optional<double>* entryOf(const SB_InventoryItem& item) const;

    bool m_hasSnapshot = false;
    bool m_unitPrice = false;
    QHash<QString, std::optional<double>> m_entries;
    // The snapshot's entries as read: item ID (none for an entry without one) and value.
    QList<QPair<std::optional<QString>, std::optional<double>>> m_source;
};
