#pragma once

#include "store/mapping/RecordTypes.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QNP_CategoryLog;
class QNP_Model;
class QNP_QNLog;

// The snapshots' entries by item, kept from one request to the next, so that the value charts
// add up a group's entries or find an item's, and the item lists find each item's entry,
// without comparing ID texts again. Each distinct item ID text of the entries has a number, its
// key, the same in every list of entries. A list is indexed when it is first asked for, and
// again only after it changed: any change to a list detaches it from the copy kept here.
// Entries keep their item IDs and values while they are in a snapshot (an edited snapshot gets
// new entries), so both are read once, when their list is indexed. Once the model's list of
// snapshots has changed, the lists of snapshots that left it are let go of.
// GUI thread only, like the records.
class SnapshotIndex {
public:
    using Member = RecordList<QNP_CategoryLog> QNP_QNLog::*;
    using Keys = QHash<QString, qint32>;

    // One list of entries as indexed.
    class Entries {
    public:
        qsizetype size() const { return m_list.size(); }
        // The key of the entry's item ID; -1 for an entry without one, or no entry.
        qint32 keyAt(qsizetype i) const { return m_keys[size_t(i)]; }
        // The entry's value as indexed; 0 without one.
        double valueAt(qsizetype i) const { return m_values[size_t(i)]; }
        // The entry itself, as the list holds it.
        const std::shared_ptr<QNP_CategoryLog>& at(qsizetype i) const { return m_list.at(i); }
        // The position of the first entry of the key; -1 when none has it.
        qsizetype firstOf(qint32 key) const;
        // The position of the first entry of an ID that is the very text of one of these
        // entries (as an item's ID is for entries read from the data file or made here); -1
        // for any other text, whose entries firstOf() finds by its key. The texts are looked
        // up by their address, in a table made at the first request.
        qsizetype firstOfSharedText(const QString& id) const;
        // Whether the list still holds what was indexed.
        bool isCurrent() const { return m_source && m_list.isSharedWith(*m_source); }

    private:
        friend class SnapshotIndex;
        struct SharedText {
            qsizetype first = -1;
            qsizetype size = 0;
        };
        RecordList<QNP_CategoryLog> m_source;
        QList<std::shared_ptr<QNP_CategoryLog>> m_list; // the source's data as indexed
        std::vector<qint32> m_keys;
        std::vector<double> m_values;
        mutable std::unique_ptr<const QHash<const QChar*, SharedText>> m_sharedTexts;
    };
    using Lists = std::vector<std::shared_ptr<const Entries>>;

    static SnapshotIndex& shared();

    // That list of the snapshot of the model, indexed; an empty one when it has none.
    std::shared_ptr<const Entries> entries(const QNP_Model& model, const QNP_QNLog& log,
                                           Member member);
    // That list of each snapshot of the model, in the order of qnLogArray; none for a missing
    // snapshot.
    Lists lists(const QNP_Model& model, Member member);
    // That list of the snapshot as last indexed, whether or not the list has changed since
    // (Entries::isCurrent() tells); none when it was never indexed. Indexes nothing.
    std::shared_ptr<const Entries> held(const QNP_QNLog& log, Member member) const;

    // The keys of the lists indexed so far. A key stays its text's for as long as a list
    // indexed with it is held; texts of lists indexed later only add keys.
    std::shared_ptr<const Keys> keys() const { return m_keys; }
    // The key of the text; -1 when no list indexed so far names it.
    qint32 keyOf(const QString& id) const { return m_keys->value(id, -1); }
    qsizetype keyCount() const { return m_keys->size(); }

    // Lets go of the lists of snapshots that are no longer the model's, once its list of
    // snapshots has changed; of the keys too when no list is left.
    void follow(const QNP_Model& model);

private:
    SnapshotIndex();
    std::shared_ptr<const Entries> index(const RecordList<QNP_CategoryLog>& list);
    // The text's key, a new one when it has none yet.
    qint32 addedKey(const QString& id);

    QList<std::shared_ptr<QNP_QNLog>> m_logs; // the model's snapshots as last followed
    QHash<const void*, std::shared_ptr<const Entries>> m_byList;
    std::shared_ptr<Keys> m_keys;
    // The ID at each position of the list indexed last, with its key. Snapshots mostly list
    // the same items in the same order, and entries read from the data file or made here
    // share their item's ID text: an ID that is the very text at its position there, or one
    // that reads the same, takes that key without a look-up.
    struct Seen {
        const QString* id = nullptr;
        const QChar* text = nullptr;
        qsizetype size = -1;
        qint32 key = -1;
    };
    std::vector<Seen> m_seen;
    std::shared_ptr<const Entries> m_previous; // the list the texts of m_seen belong to
};
