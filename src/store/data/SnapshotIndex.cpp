/*
 * Turns the entry lists of snapshots into parallel arrays of integer keys and values, so that
 * later searches compare numbers instead of texts. entries() first lets follow() drop what belongs
 * to snapshots that are gone, then reuses the indexed list or has index() make a new one. Each
 * indexed list keeps an implicitly shared copy of its source, and a source that no longer shares
 * its data with that copy is out of date.
 */
#include "SnapshotIndex.h"

#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"

#include <algorithm>

namespace {

const std::shared_ptr<const SnapshotIndex::Entries>& noEntries()
{
    static const auto none = std::make_shared<const SnapshotIndex::Entries>();
    return none;
}

} // namespace

qsizetype SnapshotIndex::Entries::firstOf(qint32 key) const
{
    // Entries without an ID carry -1, so a search for it would wrongly find one of them.
    if (key < 0)
        return -1;
    const auto found = std::find(m_keys.cbegin(), m_keys.cend(), key);
    return found == m_keys.cend() ? -1 : found - m_keys.cbegin();
}

qsizetype SnapshotIndex::Entries::firstOfSharedText(const QString& id) const
{
    if (!m_sharedTexts) {
        // Keys are numbered across all lists, so the largest one here may exceed this list's size.
        // With no entry that has an ID the maximum is -1 and the table is empty.
        const auto last = std::max_element(m_keys.cbegin(), m_keys.cend());
        std::vector<qsizetype> firstOfKey(m_keys.empty() ? 0 : size_t(*last + 1));
        // Going backwards leaves the lowest position in place: keys 4, 7, 4 end with 0 for key 4
        // and 1 for key 7.
        for (qsizetype i = size() - 1; i >= 0; --i)
            if (const qint32 key = keyAt(i); key >= 0)
                firstOfKey[size_t(key)] = i;
        auto texts = std::make_unique<QHash<const QChar*, SharedText>>();
        texts->reserve(size());
        for (qsizetype i = 0; i < size(); ++i)
            if (const qint32 key = keyAt(i); key >= 0) {
                const QString& text = *at(i)->categoryID;
                // Equal texts at different addresses each get a row, and all lead to the first
                // position of their key.
                texts->insert(text.constData(), {firstOfKey[size_t(key)], text.size()});
            }
        m_sharedTexts = std::move(texts);
    }
    const auto found = m_sharedTexts->constFind(id.constData());
    return found != m_sharedTexts->cend() && found->size == id.size() ? found->first : -1;
}

SnapshotIndex& SnapshotIndex::shared()
{
    static SnapshotIndex index;
    return index;
}

SnapshotIndex::SnapshotIndex() : m_keys(std::make_shared<Keys>()) {}

std::shared_ptr<const SnapshotIndex::Entries>
SnapshotIndex::entries(const QNP_Model& model, const QNP_QNLog& log, Member member)
{
    // Has to run before the look-up, as it may replace m_byList.
    follow(model);
    const RecordList<QNP_CategoryLog>& list = log.*member;
    if (!list)
        return noEntries();
    // This reference points into m_byList, so index() must not insert into that table while it is
    // in use.
    std::shared_ptr<const Entries>& held = m_byList[list.get()];
    if (!held || !held->m_list.isSharedWith(*list))
        held = index(list);
    return held;
}

SnapshotIndex::Lists SnapshotIndex::lists(const QNP_Model& model, Member member)
{
    Lists lists;
    if (!model.qnLogArray)
        return lists;
    lists.reserve(size_t(model.qnLogArray->size()));
    for (const auto& log : std::as_const(*model.qnLogArray))
        lists.push_back(log ? entries(model, *log, member) : nullptr);
    return lists;
}

std::shared_ptr<const SnapshotIndex::Entries> SnapshotIndex::held(const QNP_QNLog& log,
                                                                  Member member) const
{
    const RecordList<QNP_CategoryLog>& list = log.*member;
    // Does not call follow(), so the result may belong to a snapshot that has left the model.
    return list ? m_byList.value(list.get()) : nullptr;
}

void SnapshotIndex::follow(const QNP_Model& model)
{
    const QList<std::shared_ptr<QNP_QNLog>> logs =
        model.qnLogArray ? *model.qnLogArray : QList<std::shared_ptr<QNP_QNLog>>();
    // Shared data proves equality without comparing elements. Holding m_logs also keeps the
    // followed snapshots alive.
    if (logs.isSharedWith(m_logs))
        return;
    // A non-const access detaches the list without changing it: the same snapshots.
    const bool same = logs == m_logs;
    // Taken even when the content is the same, so that the next call succeeds at the quick test
    // above.
    m_logs = logs;
    if (same)
        return;
    QHash<const void*, std::shared_ptr<const Entries>> kept;
    for (const auto& log : std::as_const(m_logs)) {
        if (!log)
            continue;
        for (const Member member : {&QNP_QNLog::assetLogs, &QNP_QNLog::liabilityLogs}) {
            const RecordList<QNP_CategoryLog>& list = (*log).*member;
            const auto held = list ? m_byList.value(list.get()) : nullptr;
            if (held && held->m_list.isSharedWith(*list))
                kept.insert(list.get(), held);
        }
    }
    m_byList = std::move(kept);
    m_previous.reset();
    // The slots hold raw pointers into m_previous and keys of the current table. They must go
    // whenever the former is released or the latter is replaced.
    m_seen.clear();
    // Keys of another inventory's items would only grow the table.
    if (m_byList.isEmpty())
        m_keys = std::make_shared<Keys>();
}

std::shared_ptr<const SnapshotIndex::Entries>
SnapshotIndex::index(const RecordList<QNP_CategoryLog>& list)
{
    auto made = std::make_shared<Entries>();
    made->m_source = list;
    // Shares the data instead of copying it; this second reference is what makes a later change to
    // the source detach.
    made->m_list = *list;
    const size_t count = size_t(made->m_list.size());
    made->m_keys.resize(count);
    made->m_values.resize(count);
    // Earlier slots survive the resize, which is what allows keys to be carried over. New slots
    // have size -1 and match no text.
    m_seen.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const auto& entry = made->m_list.at(qsizetype(i));
        Seen& seen = m_seen[i];
        if (!entry || !entry->categoryID) {
            seen = {};
            made->m_keys[i] = -1;
            continue;
        }
        const QString& id = *entry->categoryID;
        // Cheapest test first: address and size, then the characters, then the hash table. If the
        // last list was A, B, C with keys 0, 1, 2 and this one is A, X, C, only X is looked up,
        // and it gets key 3.
        if (!(seen.text == id.constData() && seen.size == id.size()) &&
            !(seen.id && *seen.id == id))
            seen.key = addedKey(id);
        // Points the slot at this list's text. The old list must stay alive until the loop ends,
        // since later slots still point into it.
        seen = {&id, id.constData(), id.size(), seen.key};
        made->m_keys[i] = seen.key;
        made->m_values[i] = entry->value.value_or(0);
    }
    // What m_seen points to lives as long as the list indexed last.
    m_previous = made;
    return made;
}

qint32 SnapshotIndex::addedKey(const QString& id)
{
    const auto found = m_keys->constFind(id);
    if (found != m_keys->cend())
        return *found;
    // Nothing is removed from a table, so its size is the next free number and keys run from 0
    // without gaps.
    const auto key = qint32(m_keys->size());
    m_keys->insert(id, key);
    return key;
}
