#pragma once

#include "store/mapping/RecordTypes.h"

#include <QString>
#include <QStringList>

class KeptReader;
class QNP_Model;
class Record;
class SB_InventoryItem;

// What the user is told of records read from a data file that are not all as this version reads
// them: the values kept as the file had them because no field could read them, the entries of
// keys no class knows, and the records that share an ID with another of their list. Said once,
// after a load, a restore or an import of records.
class ReadingNote {
public:
    // Counts what the records of the read keep, and the records of the inventory read that
    // share an ID.
    static ReadingNote of(const QNP_Model& model, const KeptReader& read);

    // Counts what the record keeps; an item is named by its name.
    void count(const Record& record);
    template <class T> void countAll(const QList<std::shared_ptr<T>>& records)
    {
        for (const auto& record : records)
            if (record)
                count(*record);
    }

    // The sentences for the user; empty when there is nothing to say.
    QString text() const;

private:
    template <class T> void countSharedIDs(const RecordList<T>& list, const KeptReader& read);

    int m_values = 0;    // kept because no field could read them
    int m_records = 0;   // holding such values
    int m_items = 0;     // of those, items
    int m_members = 0;   // of keys no class knows
    QStringList m_named; // the first items holding values
    int m_twins = 0;     // records whose ID an earlier one of their list holds
    int m_itemTwins = 0; // of those, items
    QStringList m_twinNames;
};
