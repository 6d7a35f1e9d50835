#pragma once

#include "store/mapping/RecordTypes.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

class QNP_Model;

// One list of the root record by ID: in constant time, what a scan in list order finds, the
// first record when several share an ID. Screens change the lists in place, so the index cannot
// rely on being told: it keeps a shallow copy of the list it indexed, which shares the list's
// data for as long as nobody changes the list. Any change detaches the list from that copy, and
// the next lookup sees it: records only appended are added, anything else rebuilds the index.
// The store's own inserts go through append(), which keeps the index current without that.
// Records keep their IDs while they are in a list.
template <class T> class IdIndex {
public:
    using Member = RecordList<T> QNP_Model::*;

    explicit IdIndex(Member member) : m_member(member) {}
    IdIndex(const IdIndex&) = delete;
    IdIndex& operator=(const IdIndex&) = delete;

    Member member() const { return m_member; }

    std::shared_ptr<T> find(const QNP_Model* model, const std::optional<QString>& id)
    {
        if (!model || !id || !(model->*m_member))
            return nullptr;
        const QList<std::shared_ptr<T>>& list = *(model->*m_member);
        QMutexLocker lock(&m_mutex);
        refresh(list);
        const auto found = m_positions.constFind(*id);
        return found == m_positions.cend() ? nullptr : m_seen.at(*found);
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

    // Appends the record to the list, keeping the index current when it was.
    void append(QList<std::shared_ptr<T>>& list, std::shared_ptr<T> record)
    {
        QMutexLocker lock(&m_mutex);
        const bool current = isCurrent(list);
        ++m_generation;
        // Letting go of the shared data first spares the append a copy of the whole list.
        m_seen = {};
        list.append(std::move(record));
        if (current) {
            m_seen = list;
            add(m_seen.size() - 1);
        } else {
            forget();
        }
    }

    // Lets go of the records, as when another inventory is installed.
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        forget();
    }

private:
    bool isCurrent(const QList<std::shared_ptr<T>>& list) const
    {
        return m_list == &list && m_seen.isSharedWith(list);
    }

    void refresh(const QList<std::shared_ptr<T>>& list)
    {
        if (isCurrent(list))
            return;
        ++m_generation;
        // Records only appended since: the positions known still hold.
        qsizetype from = m_list == &list ? m_seen.size() : -1;
        for (qsizetype i = 0; i < from; ++i)
            if (i >= list.size() || m_seen.at(i) != list.at(i))
                from = -1;
        if (from < 0) {
            forget();
            m_positions.reserve(list.size());
            from = 0;
        }
        m_list = &list;
        m_seen = list;
        for (qsizetype i = from; i < m_seen.size(); ++i)
            add(i);
    }

    // The first record with an ID keeps it; the later ones are counted as twins.
    void add(qsizetype position)
    {
        const auto& record = m_seen.at(position);
        if (!record || !record->ID)
            return;
        if (m_positions.contains(*record->ID))
            ++m_twins;
        else
            m_positions.insert(*record->ID, position);
    }

    void forget()
    {
        if (m_list)
            ++m_generation;
        m_list = nullptr;
        m_seen = {};
        m_positions.clear();
        m_twins = 0;
    }

    const Member m_member;
    QMutex m_mutex; // the merge import looks records up from a worker
    const QList<std::shared_ptr<T>>* m_list = nullptr; // the list indexed
    QList<std::shared_ptr<T>> m_seen;                  // its data as indexed
    QHash<QString, qsizetype> m_positions;
    qsizetype m_twins = 0; // records whose ID an earlier record holds
    quint64 m_generation = 0;
};
