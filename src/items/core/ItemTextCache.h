#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class SB_InventoryItem;

// The folded forms of the item texts that the list searches and sorts by, kept from one
// rebuild to the next so that a keystroke does not fold 50,000 names again. An entry follows
// its item when the item moves to another position (a delete or an insert before it), and is
// used only while its texts are the very ones it was folded from; anything else folds anew.
class ItemTextCache {
public:
    struct Entry {
        std::optional<QString> name;
        std::optional<QString> desc;
        std::optional<QString> make;
        // The name and the description accent- and case-folded for the search, joined by a
        // character that no typed text holds; the name's length.
        QString search;
        qsizetype nameLength = 0;
        std::optional<QString> nameKey; // case-folded, for the sorts
        std::optional<QString> makeKey;

        // Whether the folded name or description contains the folded needle.
        bool finds(const QString& needle) const;

    private:
        static bool holds(QStringView text, QStringView needle);
    };

    struct Changes {
        bool moved = false;   // entries moved to other positions, or came or went
        bool changed = false; // that, or any entry made anew
    };

    // The entries of the items at their positions.
    Changes update(const QList<std::shared_ptr<SB_InventoryItem>>& items);
    const Entry& at(qsizetype position) const { return m_entries.at(position); }

private:
    // What an entry was made from: its item and its texts' buffers. Kept apart from the
    // entries, so that a rebuild that finds nothing changed reads little memory.
    struct Stamp {
        const SB_InventoryItem* item = nullptr;
        const QChar* name = nullptr;
        const QChar* desc = nullptr;
        const QChar* make = nullptr;
    };

    // True when any entry moved.
    bool followMovedItems(const QList<std::shared_ptr<SB_InventoryItem>>& items);
    void renew(qsizetype position, const SB_InventoryItem& item, bool known);

    QList<Entry> m_entries;
    QList<Stamp> m_stamps;
};
