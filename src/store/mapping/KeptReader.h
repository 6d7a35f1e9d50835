#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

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

// The records of one read of a data file that hold what they cannot read. The key tables note
// each such record as they read it, with where it lies in the file; once the whole file is read,
// resolve() gives each its KeptValues, taken from the file's text as it is there. Both readers
// of the data file note alike, so that what is kept does not depend on the reader.
class KeptReader {
public:
    // The record read in the context could not read the fields at these places of its table,
    // or holds keys the table does not name, or both.
    void note(Record& record, const ReadContext& ctx, const KeyIndex& table,
              QList<qsizetype> unread);
    // The text of the data file read; the records noted must still be alive.
    void resolve(QByteArrayView text);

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
};
