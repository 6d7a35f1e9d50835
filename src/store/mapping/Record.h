#pragma once

#include <QList>
#include <QString>

#include <memory>

struct KeptValues;

// Base of every record class of the data file. Records compare by value: two records are equal
// only when they are of exactly the same class and every field is equal.
class Record {
public:
    virtual ~Record() = default;

    virtual QString className() const = 0;
    virtual bool equals(const Record& other) const = 0;
    // Exclusive or of the hashes of all field values.
    virtual size_t hashValue() const = 0;
    // Class name, identity and every field with its value; "search all fields" matches it.
    virtual QString description() const = 0;

    // What the data file held that the record could not read, kept to be written back; none
    // for a record that read whole or was made here. Copies and assignments carry it.
    const std::shared_ptr<const KeptValues>& keptValues() const { return m_kept; }
    void setKeptValues(std::shared_ptr<const KeptValues> kept) { m_kept = std::move(kept); }

protected:
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;

private:
    std::shared_ptr<const KeptValues> m_kept;
};

inline bool operator==(const Record& a, const Record& b)
{
    return a.equals(b);
}

// Removes every record of the list that equals the given one (records without an ID, such as
// snapshot entries, can have several equal copies).
template <class T>
qsizetype removeEqualRecords(QList<std::shared_ptr<T>>& list, const Record& record)
{
    return list.removeIf([&](const std::shared_ptr<T>& r) { return r && r->equals(record); });
}
