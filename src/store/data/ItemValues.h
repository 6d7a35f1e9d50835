#pragma once

#include "SnapshotIndex.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QNP_CategoryLog;
class QNP_Model;
class SB_InventoryItem;

// The newest monthly snapshot, indexed so that a list can ask every item's value without
// scanning the snapshot per item. Values are read from the entries themselves, so a value
// changed in place counts at once; update() takes the list's entries by item from the shared
// SnapshotIndex, which indexes a list once for every list, chart and report that asks, and
// again only when it has changed. Entries keep their item IDs while they are in a snapshot.
// GUI thread only.
class ItemValues {
public:
    using Items = QList<std::shared_ptr<SB_InventoryItem>>;

    ItemValues() = default;
    explicit ItemValues(const QNP_Model& model) { update(model); }

    void update(const QNP_Model& model);

    bool hasSnapshot() const { return m_hasSnapshot; }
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
    // What loggedValue() gives for each item of the list, by position; none for a position
    // without an item.
    std::vector<std::optional<double>> loggedValues(const Items& items) const;
    // The newest snapshot's first entry for the item, as stored; none without one.
    const QNP_CategoryLog* rawEntry(const SB_InventoryItem& item) const;

private:
    // The position of the item's first entry, -1 for none; near is where it may well be.
    qsizetype entryPosition(const SB_InventoryItem& item, qsizetype near = -1) const;
    bool sharesID(qsizetype position, const QString& id) const;
    // The position of the key's first entry, -1 for none.
    qsizetype firstOfKey(qint32 key) const;
    std::optional<double> loggedValue(const SB_InventoryItem& item, qsizetype entry) const;
    void readAhead(const Items& items, qsizetype position, qsizetype shift) const;
    // The value of the item's entry, as the lookups find it.
    const std::optional<double>* entryOf(const SB_InventoryItem& item) const;

    static constexpr qsizetype readAheadDistance = 16;

    bool m_hasSnapshot = false;
    bool m_unitPrice = false;
    std::shared_ptr<const SnapshotIndex::Entries> m_entries;
    std::shared_ptr<const SnapshotIndex::Keys> m_keys;
    std::vector<qsizetype> m_firstOfKey; // the position of each key's first entry
};
