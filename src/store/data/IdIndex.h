#pragma once

#include "store/mapping/RecordTypes.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

class QNP_Model;

// One list of the root record by ID: in constant time, what a scan in list order finds, the
// first record when several share an ID.
//
// The store's own changes go through append(), removeIf() and changeID(), which update the
// index by what they change, whatever the list's length. Screens also change the lists in
// place, so the index cannot rely on being told: it keeps a shallow copy of the list it
// indexed, which shares the list's data for as long as nobody changes the list. Any change
// detaches the list from that copy, and the next lookup compares the two: the records between
// the common start and the common end leave and enter the index, unless they are most of the
// list, when it is rebuilt. Records change their IDs only through changeID().
template <class T> class IdIndex {
public:
    using Member = RecordList<T> QNP_Model::*;
    using List = QList<std::shared_ptr<T>>;

    explicit IdIndex(Member member) : m_member(member) {}
    IdIndex(const IdIndex&) = delete;
    IdIndex& operator=(const IdIndex&) = delete;

    Member member() const { return m_member; }

    std::shared_ptr<T> find(const QNP_Model* model, const std::optional<QString>& id)
    {
        if (!model || !id || !(model->*m_member))
            return nullptr;
        QMutexLocker lock(&m_mutex);
        refresh(*(model->*m_member));
        const auto found = m_holders.constFind(*id);
        return found == m_holders.cend() ? nullptr : found->first;
    }

    // Whether no two records of the list share an ID: then each record is the one its ID finds.
    bool idsAreUnique(const QNP_Model* model)
    {
        if (!model || !(model->*m_member))
            return true;
        QMutexLocker lock(&m_mutex);
        refresh(*(model->*m_member));
        return m_twins == 0;
    }

    // A number that changes whenever the list may have changed, so that a caller can keep what
    // it looked up by ID for as long as the number stays.
    quint64 generation(const QNP_Model* model)
    {
        QMutexLocker lock(&m_mutex);
        if (model && model->*m_member)
            refresh(*(model->*m_member));
        else
            forget();
        return m_generation;
    }

    // Appends the record to the list.
    void append(List& list, std::shared_ptr<T> record)
    {
        QMutexLocker lock(&m_mutex);
        refresh(list);
        ++m_generation;
        // Letting go of the shared data first spares the append a copy of the whole list.
        m_seen = {};
        list.append(record);
        m_seen = list;
        add(record, true);
    }

    // Removes the records that match from the list; returns how many.
    template <class Match> qsizetype removeIf(List& list, Match matches)
    {
        QMutexLocker lock(&m_mutex);
        refresh(list);
        return removeMatching(list, matches);
    }

    // Removes the records of the list that equal the record; returns how many. Equal records
    // share its ID, so while one record of the list holds that ID, the index finds it and no
    // other record is read.
    qsizetype removeEqual(List& list, const T& record)
    {
        const auto equal = [&](const std::shared_ptr<T>& one) {
            return one && one->equals(record);
        };
        QMutexLocker lock(&m_mutex);
        refresh(list);
        const auto found = record.ID ? m_holders.constFind(*record.ID) : m_holders.cend();
        if (found == m_holders.cend())
            return record.ID ? 0 : removeMatching(list, equal);
        if (found->count > 1)
            return removeMatching(list, equal);
        const std::shared_ptr<T> held = found->first;
        if (!equal(held))
            return 0;
        // The list holds it once; a record made lately, the one most often taken back, is
        // found at once from the end.
        const qsizetype at =
            std::find(list.crbegin(), list.crend(), held).base() - list.cbegin() - 1;
        m_seen = {};
        list.removeAt(at);
        m_seen = list;
        ++m_generation;
        drop(held);
        return 1;
    }

    // Gives a record of the list (or one outside it) another ID.
    void changeID(const List& list, T& record, std::optional<QString> id)
    {
        QMutexLocker lock(&m_mutex);
        refresh(list);
        if (record.ID == id)
            return;
        const auto [held, copies] = heldRecord(record);
        if (!held) {
            record.ID = std::move(id);
            return;
        }
        ++m_generation;
        for (qsizetype i = 0; i < copies; ++i)
            drop(held);
        record.ID = std::move(id);
        for (qsizetype i = 0; i < copies; ++i)
            add(held, false);
        settle();
    }

    // Lets go of the records, as when another inventory is installed.
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        forget();
    }

private:
    struct Holders {
        std::shared_ptr<T> first; // none while settle() has to find it again
        qsizetype count = 0;
    };

    bool isCurrent(const List& list) const { return m_list == &list && m_seen.isSharedWith(list); }

    // removeIf() on a current index.
    template <class Match> qsizetype removeMatching(List& list, Match matches)
    {
        m_seen = {};
        List removed;
        list.removeIf([&](const std::shared_ptr<T>& record) {
            if (!matches(record))
                return false;
            removed.append(record);
            return true;
        });
        m_seen = list;
        if (removed.isEmpty())
            return 0;
        ++m_generation;
        for (const auto& record : std::as_const(removed))
            drop(record);
        settle();
        return removed.size();
    }

    void refresh(const List& list)
    {
        if (isCurrent(list))
            return;
        ++m_generation;
        if (m_list != &list || !follow(list))
            rebuild(list);
        m_list = &list;
        m_seen = list;
    }

    // Brings the index from m_seen to the list by the records that differ between their common
    // start and common end; false, changing nothing, when that is most of the list.
    bool follow(const List& list)
    {
        const qsizetype before = m_seen.size();
        const qsizetype after = list.size();
        qsizetype head = 0;
        while (head < before && head < after && m_seen.at(head) == list.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < before - head && tail < after - head &&
               m_seen.at(before - 1 - tail) == list.at(after - 1 - tail))
            ++tail;
        const qsizetype gone = before - head - tail;
        const qsizetype come = after - head - tail;
        if (gone + come > after)
            return false;
        for (qsizetype i = head; i < head + gone; ++i)
            drop(m_seen.at(i));
        // Records that come before the common end may come before records of their ID.
        for (qsizetype i = head; i < head + come; ++i)
            add(list.at(i), tail == 0);
        settle(list);
        return true;
    }

    void rebuild(const List& list)
    {
        forget();
        m_holders.reserve(list.size());
        for (const auto& record : list)
            add(record, true);
    }

    // Counts a record of the list under its ID. A record that comes after every other of its
    // ID does not change which is first; otherwise settle() finds the first again.
    void add(const std::shared_ptr<T>& record, bool last)
    {
        if (!record || !record->ID)
            return;
        Holders& holders = m_holders[*record->ID];
        if (holders.count++ == 0) {
            holders.first = record;
            return;
        }
        ++m_twins;
        if (!last)
            unsettle(holders, *record->ID);
    }

    // Takes a record that leaves the list off its ID's count.
    void drop(const std::shared_ptr<T>& record)
    {
        if (!record || !record->ID)
            return;
        const auto found = m_holders.find(*record->ID);
        if (found == m_holders.end())
            return;
        if (--found->count == 0) {
            m_holders.erase(found);
            return;
        }
        --m_twins;
        if (found->first == record)
            unsettle(*found, *record->ID);
    }

    void unsettle(Holders& holders, const QString& id)
    {
        holders.first = nullptr;
        m_unsettled.insert(id);
    }

    // Finds the first record of each ID whose first may have changed; only IDs that several
    // records share get here.
    void settle() { settle(m_seen); }
    void settle(const List& list)
    {
        if (m_unsettled.isEmpty())
            return;
        for (const auto& record : list) {
            if (!record || !record->ID || !m_unsettled.contains(*record->ID))
                continue;
            const auto holders = m_holders.find(*record->ID);
            if (holders != m_holders.end() && !holders->first)
                holders->first = record;
        }
        m_unsettled.clear();
    }

    // The list's own pointer to the record and how often the list holds it; none when it
    // does not. Only an ID that several records share needs a look at the list.
    std::pair<std::shared_ptr<T>, qsizetype> heldRecord(const T& record) const
    {
        const auto found = record.ID ? m_holders.constFind(*record.ID) : m_holders.cend();
        if (found == m_holders.cend())
            return {};
        if (found->count == 1)
            return {found->first.get() == &record ? found->first : nullptr, 1};
        std::shared_ptr<T> held;
        qsizetype copies = 0;
        for (const auto& one : m_seen)
            if (one.get() == &record) {
                held = one;
                ++copies;
            }
        return {held, copies};
    }

    void forget()
    {
        if (m_list)
            ++m_generation;
        m_list = nullptr;
        m_seen = {};
        m_holders.clear();
        m_unsettled.clear();
        m_twins = 0;
    }

    const Member m_member;
    QMutex m_mutex;               // the merge import looks records up from a worker
    const List* m_list = nullptr; // the list indexed
    List m_seen;                  // its data as indexed
    QHash<QString, Holders> m_holders;
    QSet<QString> m_unsettled; // IDs whose first record settle() has to find
    qsizetype m_twins = 0;     // records whose ID an earlier record holds
    quint64 m_generation = 0;
};
