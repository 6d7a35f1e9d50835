#pragma once

#include "util/NameOrder.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

class SB_InventoryItem;

// The sort keys of one text of every item (its name or its make), that the list sorts by in
// the order of names (NameOrder). A key is made anew only when its item's text is no longer
// the very one it was made from, and each position notes when its key last changed, so that a
// kept order asks which positions to place anew instead of holding copies of the keys.
class ItemTextKeys {
public:
    using Text = std::optional<QString> SB_InventoryItem::*;

    explicit ItemTextKeys(Text text) : m_text(text) {}

    // Whether keys were ever made.
    bool isMade() const { return m_made; }
    qsizetype count() const { return m_stamps.size(); }
    // Makes room for that many positions, the new ones without a key; a rebuild then brings
    // each position up to date.
    void resize(qsizetype count);
    // Moves the keys with their items: from[i] is the old position of what goes to position i,
    // or -1.
    void reorder(const QList<qsizetype>& from);
    // Brings the key at the position up to date with the item there, none for no item. The
    // keys of changed texts are made by makeKeys(), which must follow before keys are read.
    void update(qsizetype position, const SB_InventoryItem* item);
    // Makes the keys that update() left to make: on several threads when there are many, as
    // at the first rebuild of a large list, each thread with its collator.
    void makeKeys();

    // The key at the position, none for a missing text. Valid until the next change.
    const std::optional<NameOrder::Key>& key(qsizetype position) const
    {
        return m_keys[size_t(position)].key;
    }
    // A number that grows whenever a key changes.
    quint64 version() const { return m_version; }
    // The positions whose key changed after that version, in order.
    std::vector<qsizetype> changedSince(quint64 version) const;

    // The buffer that stands for the very text (see Stamp); none for a missing text, unlike
    // an empty one.
    static const QChar* bufferOf(const std::optional<QString>& text)
    {
        return text ? text->constData() : nullptr;
    }

private:
    // What a key was made from: the item and its text's buffer, which stands for the very
    // text, since the held copy shares it and a write to the text would detach it. The stamps
    // lie apart from the rest, so that a rebuild that finds nothing changed reads little.
    struct Stamp {
        const SB_InventoryItem* item = nullptr;
        const QChar* buffer = nullptr;
    };
    // The key (none for a missing text) and the version that set it.
    struct Key {
        std::optional<NameOrder::Key> key;
        quint64 setAt = 0;
    };

    // Notes that the key at the position changes; a text's key is made by makeKeys().
    void changed(qsizetype position);

    Text m_text;
    bool m_made = false;
    QList<Stamp> m_stamps;
    // The texts the keys were made from, held so that no other text takes their buffers.
    QList<std::optional<QString>> m_held;
    std::vector<Key> m_keys;
    // The positions whose texts changed since the last makeKeys().
    std::vector<qsizetype> m_unmade;
    quint64 m_version = 0;
};
