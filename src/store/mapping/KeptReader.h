#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <string_view>
#include <vector>

class Record;
struct ReadContext;

// Which stored field of a record class a key names, for a reader that holds only the key.
class KeyIndex {
public:
    // The field's place in the key table, or -1.
    virtual qsizetype storedFieldOf(QByteArrayView key) const = 0;

protected:
    ~KeyIndex() = default;
};

// The hashes of the IDs of a list's records, taken as each record is read, while its ID is at
// hand: that they all differ tells at little cost that no two records share an ID, as in nearly
// every list. The hashes are held in a table of open addressing, so that a hash seen before is
// found as the next one goes in.
class IdHashes {
public:
    void reserve(qsizetype records);
    void add(const QString& id)
    {
        size_t hash = std::hash<std::u16string_view>{}(
            {reinterpret_cast<const char16_t*>(id.constData()), size_t(id.size())});
        insert(hash == 0 ? 1 : hash);
    }
    // Whether no two hashes were alike.
    bool allDiffer() const { return !m_alike; }

private:
    void insert(size_t hash);

    std::vector<size_t> m_slots; // 0 for an empty one; a power of two of them
    size_t m_count = 0;
    bool m_alike = false;
};

// The records of one read of a data file that hold what they cannot read. The key tables note
// each such record as they read it, with where it lies in the file; once the whole file is read,
// resolve() gives each its KeptValues, taken from the file's text as it is there. Both readers
// of the data file note alike, so that what is kept does not depend on the reader. The lists of
// records read note too whether two of their records may share an ID.
class KeptReader {
public:
    // The record read in the context could not read the fields at these places of its table,
    // or holds keys the table does not name, or both.
    void note(Record& record, const ReadContext& ctx, const KeyIndex& table,
              QList<qsizetype> unread);
    // Whether no record was noted.
    bool isEmpty() const { return m_noted.empty(); }
    // The text of the data file read; the records noted must still be alive.
    void resolve(QByteArrayView text);
    // The records that resolve() gave kept values, the root's first and a list's in its order.
    const std::vector<const Record*>& keptRecords() const { return m_kept; }

    // The list read holds records of these IDs' hashes.
    void noteIDs(const void* list, const IdHashes& ids)
    {
        if (!ids.allDiffer())
            m_mayShareIDs.push_back(list);
    }
    // Whether two records of the list read may share an ID; false means they do not.
    bool mayShareIDs(const void* list) const;

private:
    struct Step {
        QByteArray key; // of a list in a record; empty for a place in a list
        qsizetype index = -1;
    };
    struct Noted {
        Record* record;
        const KeyIndex* table;
        QList<Step> path; // from the root record: a list's key, a place in it, and so on
        QList<qsizetype> unread;
    };
    struct Node;

    void readRecordsAt(QByteArrayView text, qsizetype at, const Node& node);

    std::vector<Noted> m_noted;
    std::vector<const Record*> m_kept;
    std::vector<const void*> m_mayShareIDs;
};
