#pragma once

#include "KeptPositions.h"
#include "NumberKeySort.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// A kept order of a number or a time, whose keys it keeps to find the ones that changed. A
// rebuild hands in every position's key.
template <class Key> class KeptOrder : public KeptPositions {
public:
    using Keyed = std::optional<Key>;

    // keyOf(position) gives the item's key now; same(a, b) whether a key is still the one
    // kept. layout counts the times the items moved to other positions.
    template <class KeyOf, class Same>
    const Positions& update(qsizetype count, bool ascending, quint64 layout, KeyOf keyOf, Same same)
    {
        if (needsSortAll(count, ascending, layout)) {
            sortAll(count, ascending, layout, keyOf);
            return m_order;
        }
        std::vector<qsizetype> changed;
        for (qsizetype p = 0; p < count; ++p)
            if (const auto& key = keyOf(p); !same(key, m_keys[size_t(p)])) {
                m_keys[size_t(p)] = key;
                changed.push_back(p);
            }
        if (tooManyChanged(changed))
            sortAll(count, ascending, layout, keyOf);
        else if (!changed.empty())
            placeAnew(changed, [&](qsizetype a, qsizetype b) { return before(a, b); });
        return m_order;
    }

private:
    // Whether the item at position a comes before the one at b.
    bool before(qsizetype a, qsizetype b) const
    {
        return KeptPositions::before(m_keys[size_t(a)], a, m_keys[size_t(b)], b);
    }

    template <class KeyOf>
    void sortAll(qsizetype count, bool ascending, quint64 layout, KeyOf keyOf)
    {
        sortedAll(count, ascending, layout);
        m_keys.clear();
        m_keys.reserve(size_t(count));
        for (qsizetype p = 0; p < count; ++p)
            m_keys.push_back(keyOf(p));
        if constexpr (std::is_floating_point_v<Key>)
            sortNumbers(count, ascending);
        else
            sortByDistinctKeys(count, ascending);
    }

    void sortNumbers(qsizetype count, bool ascending)
    {
        std::vector<NumberKeySort::Row> rows;
        rows.reserve(size_t(count));
        Positions missing;
        for (qsizetype p = 0; p < count; ++p) {
            const Keyed& key = m_keys[size_t(p)];
            if (!key) {
                missing.append(p);
                continue;
            }
            const std::optional<quint64> sortKey = NumberKeySort::keyOf(*key, ascending);
            if (!sortKey) {
                sortSideBySide(count);
                return;
            }
            rows.push_back({*sortKey, p});
        }
        NumberKeySort::sort(rows);
        takeOrder(rows, missing);
    }

    // The rows sorted side by side with their keys by comparing them, for keys that the radix
    // sort cannot order: a NaN, which compares equal to every number.
    void sortSideBySide(qsizetype count)
    {
        struct Row {
            Keyed key;
            qsizetype position;
        };
        std::vector<Row> rows;
        rows.reserve(size_t(count));
        for (qsizetype p = 0; p < count; ++p)
            rows.push_back({m_keys[size_t(p)], p});
        // The direction is the order's own, which sortAll() has noted.
        std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            return KeptPositions::before(a.key, a.position, b.key, b.position);
        });
        m_order.resize(count);
        for (qsizetype i = 0; i < count; ++i)
            m_order[i] = rows[size_t(i)].position;
    }

    // Times repeat (a day): only the distinct keys are sorted, then the rows are dealt out
    // after them by a counting sort, which keeps the rows of a key in the store's order.
    void sortByDistinctKeys(qsizetype count, bool ascending)
    {
        QHash<Key, qsizetype> idOf;
        std::vector<Key> distinct;
        std::vector<qsizetype> idAt(m_keys.size(), -1);
        for (qsizetype p = 0; p < count; ++p) {
            const Keyed& key = m_keys[size_t(p)];
            if (!key)
                continue;
            auto id = idOf.find(*key);
            if (id == idOf.end()) {
                id = idOf.insert(*key, qsizetype(distinct.size()));
                distinct.push_back(*key);
            }
            idAt[size_t(p)] = *id;
        }
        const qsizetype keys = qsizetype(distinct.size());
        std::vector<qsizetype> sorted(distinct.size());
        std::iota(sorted.begin(), sorted.end(), 0);
        std::sort(sorted.begin(), sorted.end(), [&](qsizetype a, qsizetype b) {
            return distinct[size_t(a)] < distinct[size_t(b)];
        });
        // The slot of each key, and of the missing keys: first ascending, last descending.
        std::vector<qsizetype> slotOf(distinct.size());
        for (qsizetype rank = 0; rank < keys; ++rank)
            slotOf[size_t(sorted[size_t(rank)])] = ascending ? rank + 1 : keys - 1 - rank;
        const qsizetype missingSlot = ascending ? 0 : keys;
        const auto slotAt = [&](qsizetype p) {
            const qsizetype id = idAt[size_t(p)];
            return id < 0 ? missingSlot : slotOf[size_t(id)];
        };
        std::vector<qsizetype> start(size_t(keys + 2));
        for (qsizetype p = 0; p < count; ++p)
            ++start[size_t(slotAt(p) + 1)];
        std::partial_sum(start.begin(), start.end(), start.begin());
        m_order.resize(count);
        for (qsizetype p = 0; p < count; ++p)
            m_order[start[size_t(slotAt(p))]++] = p;
    }

    std::vector<Keyed> m_keys;
};
