#pragma once

#include "EntryCategoryValue.h"
#include "store/mapping/RecordTypes.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class QNData;
class QNP_CategoryLog;
class QNP_Model;
class QNP_QNLog;
class SB_InventoryItem;

// The snapshot editor's rows without its widgets: the proposed values of a new monthly
// snapshot, the rows of an existing one, their total, the listed items of a search, and the
// writing of the snapshot record from the rows.
//
// Rows are rebuilt from the whole item list in its order. The first entry of an item counts;
// the previous snapshot's entries are indexed again only when its list of entries changes.
class SnapshotRows {
public:
    explicit SnapshotRows(std::shared_ptr<QNP_Model> model);

    // The inventory the rows are of.
    const std::shared_ptr<QNP_Model>& model() const { return m_model; }

    // The snapshot a new one starts from; none when there is none yet.
    void setPreviousEntry(std::shared_ptr<QNP_QNLog> previous);
    // The snapshot being edited; none while a new one is made.
    void setRecord(std::shared_ptr<QNP_QNLog> record);
    const std::shared_ptr<QNP_QNLog>& record() const { return m_record; }
    bool isEditing() const { return m_record != nullptr; }

    // The rows of the edited snapshot while editing, else the proposals for the month.
    void rebuild(int year, int month);
    void rebuildProposals(int year, int month);
    void rebuildFromRecord();

    const QList<EntryCategoryValue>& rows() const { return m_rows; }
    // The edited snapshot's entries of items deleted since: kept as rows after the items' own,
    // listed by no search, written back and counted in the total.
    qsizetype deletedItemCount() const { return m_deletedItemCount; }
    // The row of an item of the store's list; none for an item added since the rebuild.
    EntryCategoryValue* rowFor(const SB_InventoryItem& item);
    const EntryCategoryValue* rowFor(const SB_InventoryItem& item) const;

    // The rows' values plus units × purchase price of every tracked, active item without a row.
    double total() const;

    // The items the table lists: those taking part whose name or description contains the
    // search text (case and accents aside), in list order.
    QList<std::shared_ptr<SB_InventoryItem>> listedItems(const QString& searchText) const;

    // A typed value: money text or a plain number; none for anything else, or a number that
    // is not finite. An empty text is 0.
    static std::optional<double> readAmount(const QString& text);
    // The typed value replaces the row's; it stays a proposal when its whole part is unchanged.
    static void setTypedValue(EntryCategoryValue& row, double value);

    // Whole days from the start of the day count to the first of the month, between the two
    // local midnights.
    static qint64 dayNumber(const QDateTime& startDate, int year, int month);

    // Why the rows cannot be saved in that month; a null text when they can. A month or year
    // of none has not been chosen.
    QString refusal(const QNData& store, std::optional<int> year, std::optional<int> month) const;
    // Writes the snapshot (inserting a new one through the store while none is edited) with
    // one entry per row, and keeps it as the edited record. The store's snapshots are then in
    // newest-first order.
    void write(QNData& store, const QString& note, int year, int month);

    static QString takenMessage();
    static QString unchosenMessage();

private:
    // The units a purchase price counts for.
    double units(const SB_InventoryItem& item) const;
    double purchaseValue(const SB_InventoryItem& item) const;
    static bool takesPart(const SB_InventoryItem& item);
    void append(const SB_InventoryItem& item, EntryCategoryValue row);
    void appendDeletedItems(const QHash<QString, const QNP_CategoryLog*>& entries);

    std::shared_ptr<QNP_Model> m_model;
    std::shared_ptr<QNP_QNLog> m_previous;
    std::shared_ptr<QNP_QNLog> m_record;
    QList<EntryCategoryValue> m_rows;
    QHash<const SB_InventoryItem*, qsizetype> m_rowIndex;
    // The previous snapshot's first entry of each item, and the list it was made from.
    QHash<QString, const QNP_CategoryLog*> m_previousEntries;
    RecordList<QNP_CategoryLog> m_previousList;
    QList<std::shared_ptr<QNP_CategoryLog>> m_previousCopy;
    // The item IDs the edited snapshot holds an entry for.
    QSet<QString> m_recordEntries;
    qsizetype m_deletedItemCount = 0;
};
