#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class SB_InventoryItem;

// The folded forms of the item texts that the list searches and sorts by, kept from one
// rebuild to the next so that a keystroke does not fold 50,000 names again. An entry is used
// only while its item is the same record at the same position and its texts are the very ones
// it was folded from; anything else folds anew.
class ItemTextCache {
public:
    struct Entry {
        const SB_InventoryItem* item = nullptr;
        std::optional<QString> name;
        std::optional<QString> desc;
        std::optional<QString> make;
        QString nameSearch; // accent- and case-folded, for the search
        QString descSearch;
        std::optional<QString> nameKey; // case-folded, for the sorts
        std::optional<QString> makeKey;
    };

    // The entries of the items at their positions; true when any entry was made anew.
    bool update(const QList<std::shared_ptr<SB_InventoryItem>>& items);
    const Entry& at(qsizetype position) const { return m_entries.at(position); }

private:
    QList<Entry> m_entries;
};
