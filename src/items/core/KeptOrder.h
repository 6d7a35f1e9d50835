#pragma once

#include <QList>

#include <algorithm>
#include <numeric>
#include <optional>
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
    // kept. layout counts the times the items moved to other positions.
    template <class KeyOf, class Same>
    const Positions& update(qsizetype count, bool ascending, quint64 layout, KeyOf keyOf, Same same)
    {
        if (!m_made || layout != m_layout || ascending != m_ascending ||
            count != qsizetype(m_keys.size())) {
            m_layout = layout;
            sortAll(count, ascending, keyOf);
            return m_order;
        }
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

    template <class KeyOf> void sortAll(qsizetype count, bool ascending, KeyOf keyOf)
    {
        m_ascending = ascending;
        m_made = true;
        m_keys.clear();
        m_keys.reserve(size_t(count));
        for (qsizetype p = 0; p < count; ++p)
            m_keys.push_back(keyOf(p));
        m_order.resize(count);
        std::iota(m_order.begin(), m_order.end(), 0);
        std::sort(m_order.begin(), m_order.end(),
                  [&](qsizetype a, qsizetype b) { return before(a, b); });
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
    std::vector<Keyed> m_keys;
    Positions m_order;
};
