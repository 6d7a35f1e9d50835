#pragma once

#include "ItemTextKeys.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class SB_InventoryItem;

// The sort keys of the item texts that the list sorts by and the folded forms of those it
// searches, kept from one rebuild to the next so that a keystroke does not make them for 50,000
// names again. An entry follows its item when the item moves to another position (a delete or
// an insert before it), and is used only while its texts are the very ones it was made from;
// anything else makes it anew.
// Each form is checked only while it is needed: the name keys while the list is sorted by
// name, the make keys while it is sorted by make, the folded names and descriptions while it
// is searched.
class ItemTextCache {
public:
    using Items = QList<std::shared_ptr<SB_InventoryItem>>;

    // A folded search text as the entries look for it.
    class Needle {
    public:
        explicit Needle(const QString& folded);

    private:
        friend class ItemTextCache;
        QString m_text;
        // A needle that holds the joining character is looked for in the name and the
        // description apart.
        bool m_joined = false;
    };

    ItemTextCache();

    // Moves the entries with their items; true when any moved, or came or went.
    bool follow(const Items& items);
    // Whether the entries stand where the items do.
    bool follows(const Items& items) const;

    // The forms a rebuild needs.
    struct Needs {
        bool nameKeys = false;
        bool makeKeys = false;
        bool searchTexts = false;
    };
    // Brings the forms needed up to date with the items that follow() was given last, reading
    // each item once; true when a search text changed since they were last brought up to date.
    bool update(const Items& items, Needs needs);

    // The sort keys of the names and makes, as brought up to date.
    const ItemTextKeys& nameKeys() const { return m_names; }
    const ItemTextKeys& makeKeys() const { return m_makes; }
    // Whether the folded name or description at the position contains the needle, as brought
    // up to date.
    bool finds(qsizetype position, const Needle& needle) const;

private:
    // What the folded search texts were made from: the item and its texts' buffers (see
    // ItemTextKeys). The stamps lie apart from the rest, so that a rebuild that finds nothing
    // changed reads little.
    struct SearchStamp {
        const SB_InventoryItem* item = nullptr;
        const QChar* name = nullptr;
        const QChar* desc = nullptr;
    };
    struct HeldTexts {
        std::optional<QString> name;
        std::optional<QString> desc;
    };
    // The folded name, the joining character and the folded description, where they lie in
    // the store of folded texts; no offset while not folded.
    struct Folded {
        qsizetype offset = -1;
        qsizetype nameLength = 0;
        qsizetype length = 0;
    };
    // True when a text that was folded changed.
    bool updateSearch(qsizetype position, const SB_InventoryItem* item);
    void fold(qsizetype position, const SB_InventoryItem& item);
    void forget(Folded& folded);
    void compactFoldedTexts();
    static bool holds(QStringView text, QStringView needle);

    // The items as follow() saw them last.
    QList<const SB_InventoryItem*> m_items;
    ItemTextKeys m_names;
    ItemTextKeys m_makes;
    QList<SearchStamp> m_searchStamps;
    QList<HeldTexts> m_searchTexts;
    QList<Folded> m_folded;
    // The folded search texts one after the other, each followed by the joining character, in
    // the order of the positions when last compacted; a text that changed leaves its old place
    // unused.
    QString m_foldedTexts;
    qsizetype m_unused = 0;
};
