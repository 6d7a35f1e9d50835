#pragma once

#include "DocumentViewItem.h"
#include "util/NameOrder.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QNP_InventoryDocument;
class QNP_Model;
class SB_InventoryItem;

// The album's rows, one per item document in the store's order, kept from one rebuild to the
// next: each document's entry, the texts the search and the sorts read, folded or keyed once,
// and the places its item is grouped by. Every update looks at every document, item and place,
// but makes a row anew only when its document, its item or one of the item's places changed,
// so that a keystroke in the search field folds and copies nothing.
//
// A kept text stands for the record's text while it holds the same buffer: a changed text is
// a new buffer, since the kept copy shares the old one and a write would detach it.
class AlbumRows {
public:
    using Text = std::optional<QString>;
    enum PlaceKind { Location = 0, Room = 1, Collection = 2 };
    static constexpr int placeKinds = 3;

    // A location, room or collection ID that an item gives, or the group of the items without
    // one ("undefined"), with the record the ID finds.
    struct Place {
        QString key;
        std::shared_ptr<const void> record; // none when no record has the ID
        Text name;                          // the record's name
        bool changed = true;                // found or renamed by the last update
    };
    // An item that documents belong to, with what the album takes of it.
    struct Item {
        std::shared_ptr<const SB_InventoryItem> record;
        Text id;
        Text name;
        Text placeIDs[placeKinds];
        Text primaryDocumentID;
        std::optional<QDateTime> purchased;
        Text foldedName;                       // the name folded for the search
        std::optional<NameOrder::Key> nameKey; // the name's sort key
        // Per kind: the place of the item's ID, or the "undefined" one when it gives none.
        int places[placeKinds] = {-1, -1, -1};
        bool changed = true; // made anew by the last update
    };
    struct Row {
        std::shared_ptr<const QNP_InventoryDocument> document;
        Text id;
        Text itemID;
        Text name;
        Text path;
        int item = -1; // none: no item has the document's item ID, and the row is not listed
        std::shared_ptr<const DocumentViewItem> entry; // set when listed
        Text foldedName;                               // the document name folded
        std::optional<NameOrder::Key> nameKey;         // the document name's sort key
        bool isMain = false;                           // the item's main document
        bool changed = true;                           // made anew by the last update
    };
    struct Changes {
        bool renumbered = false; // rows, items or places stand at other indexes
        bool changed = false;    // that, or any row made anew
    };

    // Brings the rows up to the documents of the model (none: no rows).
    Changes update(const QNP_Model* model);

    const QList<Row>& rows() const { return m_rows; }
    const Item& item(int index) const { return m_items.at(index); }
    const Place& place(PlaceKind kind, int index) const { return m_places[kind].at(index); }
    qsizetype placeCount(PlaceKind kind) const { return m_places[kind].size(); }

    static const QString undefinedKey;

    // Whether the kept text is the record's text, the very buffer.
    static bool same(const Text& kept, const Text& now);

private:
    using Documents = QList<std::shared_ptr<QNP_InventoryDocument>>;

    // True when any row moved: after an insert or a delete, rows follow their documents.
    bool followMovedDocuments(const Documents& documents);
    void refreshPlaces();
    void refreshItems();
    // Whether the row still shows the document as it is; looks the item up again when asked.
    bool isCurrent(const Row& row, const QNP_InventoryDocument& document, bool lookUp) const;
    void renewRow(Row& row, const std::shared_ptr<QNP_InventoryDocument>& document);
    int itemSlot(const std::shared_ptr<SB_InventoryItem>& item);
    void renewItem(Item& slot);
    int placeSlot(PlaceKind kind, const Text& id);
    qsizetype unusedItems() const;
    // Drops the items and places that no row names any more.
    void compact();

    QList<Row> m_rows;
    QList<Item> m_items;
    QHash<const SB_InventoryItem*, int> m_itemSlots;
    QList<Place> m_places[placeKinds];
    QHash<QString, int> m_placeSlots[placeKinds];
    // The document list the rows were made from, shared while nobody changes it.
    Documents m_seen;
    quint64 m_generation = 0;
    bool m_made = false;
};
