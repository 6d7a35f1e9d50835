#pragma once

#include "TextKeySort.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The positions of every item of the store's list in the order of one sort key and direction,
// kept from one rebuild to the next. The order is the one a stable sort of the store's order
// makes: by key, a missing key first when ascending and last when descending, equal keys in
// the store's order. A rebuild hands in every position's key; only the items whose key changed
// are placed anew, and the whole list is sorted again only when items came, went or moved
// (a new layout), or when many keys changed at once.
template <class Key> class KeptOrder {
public:
    using Positions = QList<qsizetype>;
    using Keyed = std::optional<Key>;

    // keyOf(position) gives the item's key now; same(a, b) whether a key is still the one
    // kept. layout counts the times the items moved to other positions. version, when known,
    // changes whenever a key may have: while it stays, the keys are not looked at.
    template <class KeyOf, class Same>
    const Positions& update(qsizetype count, bool ascending, quint64 layout, KeyOf keyOf, Same same,
                            std::optional<quint64> version = std::nullopt)
    {
        const bool sameVersion = version && version == m_version;
        m_version = version;
        if (!m_made || layout != m_layout || ascending != m_ascending ||
            count != qsizetype(m_keys.size())) {
            m_layout = layout;
            sortAll(count, ascending, keyOf);
            return m_order;
        }
        if (sameVersion)
            return m_order;
        std::vector<qsizetype> changed;
        for (qsizetype p = 0; p < count; ++p)
            if (const auto& key = keyOf(p); !same(key, m_keys[size_t(p)])) {
                m_keys[size_t(p)] = key;
                changed.push_back(p);
            }
        if (qsizetype(changed.size()) > count / 16)
            sortAll(count, ascending, keyOf);
        else if (!changed.empty())
            placeAnew(changed);
        return m_order;
    }

private:
    // Whether the item at position a comes before the one at b.
    bool before(qsizetype a, qsizetype b) const
    {
        const Keyed& x = m_keys[size_t(a)];
        const Keyed& y = m_keys[size_t(b)];
        const auto less = [](const Keyed& l, const Keyed& r) { return r && (!l || *l < *r); };
        if (m_ascending ? less(x, y) : less(y, x))
            return true;
        if (m_ascending ? less(y, x) : less(x, y))
            return false;
        return a < b;
    }

    // Below zero when l comes first ascending, zero when equal: a missing key before any.
    static int compare(const Keyed& l, const Keyed& r)
    {
        if (!l || !r)
            return int(bool(l)) - int(bool(r));
        return int(*r < *l) - int(*l < *r);
    }

    template <class KeyOf> void sortAll(qsizetype count, bool ascending, KeyOf keyOf)
    {
        m_ascending = ascending;
        m_made = true;
        m_keys.clear();
        m_keys.reserve(size_t(count));
        for (qsizetype p = 0; p < count; ++p)
            m_keys.push_back(keyOf(p));
        if constexpr (std::is_floating_point_v<Key>)
            sortSideBySide(count, ascending);
        else if constexpr (std::is_same_v<Key, QString>)
            sortTexts(count, ascending);
        else
            sortByDistinctKeys(count, ascending);
    }

    // The missing keys first when ascending, last when descending, each in the store's order.
    // The keys are copied next to each other first: the sort reads them many times over.
    void sortTexts(qsizetype count, bool ascending)
    {
        qsizetype length = 0;
        for (const Keyed& key : m_keys)
            length += key ? key->size() : 0;
        std::u16string texts;
        texts.reserve(size_t(length));
        std::vector<TextKeySort::Row> rows;
        rows.reserve(size_t(count));
        Positions missing;
        for (qsizetype p = 0; p < count; ++p) {
            const Keyed& key = m_keys[size_t(p)];
            if (!key) {
                missing.append(p);
                continue;
            }
            rows.push_back({QStringView(texts.data() + texts.size(), key->size()), p});
            texts.append(QStringView(*key).utf16(), size_t(key->size()));
        }
        TextKeySort::sort(rows, ascending);
        m_order.clear();
        m_order.reserve(count);
        if (ascending)
            m_order.append(missing);
        for (const TextKeySort::Row& row : rows)
            m_order.append(row.position);
        if (!ascending)
            m_order.append(missing);
    }

    // The rows sorted side by side with their keys, which the sort reads without a look-up.
    void sortSideBySide(qsizetype count, bool ascending)
    {
        struct Row {
            Keyed key;
            qsizetype position;
        };
        std::vector<Row> rows;
        rows.reserve(size_t(count));
        for (qsizetype p = 0; p < count; ++p)
            rows.push_back({m_keys[size_t(p)], p});
        std::sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const int order = ascending ? compare(a.key, b.key) : compare(b.key, a.key);
            return order < 0 || (order == 0 && a.position < b.position);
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
            return compare(distinct[size_t(a)], distinct[size_t(b)]) < 0;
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

    // Takes the changed positions out and puts each back where its new key belongs.
    void placeAnew(const std::vector<qsizetype>& changed)
    {
        std::vector<bool> taken(m_keys.size());
        for (const qsizetype p : changed)
            taken[size_t(p)] = true;
        m_order.removeIf([&](qsizetype p) { return taken[size_t(p)]; });
        for (const qsizetype p : changed) {
            const auto at =
                std::lower_bound(m_order.cbegin(), m_order.cend(), p,
                                 [&](qsizetype a, qsizetype b) { return before(a, b); });
            m_order.insert(at - m_order.cbegin(), p);
        }
    }

    bool m_made = false;
    bool m_ascending = true;
    quint64 m_layout = 0;
    std::optional<quint64> m_version;
    std::vector<Keyed> m_keys;
    Positions m_order;
};
