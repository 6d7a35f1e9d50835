#pragma once

#include <QList>

#include <algorithm>
#include <vector>

// What the kept orders share: the positions of every item of the store's list in the order of
// one sort key and direction, kept from one rebuild to the next. The order is the one a stable
// sort of the store's order makes: by key, a missing key first when ascending and last when
// descending, equal keys in the store's order. Only the items whose key changed are placed
// anew; the whole list is sorted again only when items came, went or moved (a new layout), or
// when many keys changed at once.
class KeptPositions {
public:
    using Positions = QList<qsizetype>;

protected:
    // Whether the order must be sorted whole for these: never sorted, or another count,
    // direction or layout.
    bool needsSortAll(qsizetype count, bool ascending, quint64 layout) const
    {
        return !m_made || count != m_count || ascending != m_ascending || layout != m_layout;
    }
    // Notes what the order was sorted whole for.
    void sortedAll(qsizetype count, bool ascending, quint64 layout)
    {
        m_made = true;
        m_count = count;
        m_ascending = ascending;
        m_layout = layout;
    }
    // Whether so many keys changed that sorting all is sooner than placing each.
    bool tooManyChanged(const std::vector<qsizetype>& changed) const
    {
        return qsizetype(changed.size()) > m_count / 16;
    }

    // Takes the changed positions out and puts each back where its new key belongs;
    // before(a, b) tells whether position a comes before b by their keys now.
    template <class Before> void placeAnew(const std::vector<qsizetype>& changed, Before before)
    {
        std::vector<bool> taken(static_cast<size_t>(m_count));
        for (const qsizetype p : changed)
            taken[size_t(p)] = true;
        m_order.removeIf([&](qsizetype p) { return taken[size_t(p)]; });
        for (const qsizetype p : changed) {
            const auto at = std::lower_bound(m_order.cbegin(), m_order.cend(), p, before);
            m_order.insert(at - m_order.cbegin(), p);
        }
    }

    // The order from the rows sorted by their keys and the positions without a key, which come
    // first when ascending and last when descending.
    // The positions are written in place: an append each is a call each.
    template <class Rows> void takeOrder(const Rows& sorted, const Positions& missing)
    {
        m_order.resize(qsizetype(sorted.size()) + missing.size());
        qsizetype* out = m_order.data();
        if (m_ascending)
            out = std::copy(missing.cbegin(), missing.cend(), out);
        for (const auto& row : sorted)
            *out++ = row.position;
        if (!m_ascending)
            std::copy(missing.cbegin(), missing.cend(), out);
    }

    // Below zero when l comes first ascending, zero when equal: a missing key before any.
    template <class Keyed> static int compare(const Keyed& l, const Keyed& r)
    {
        if (!l || !r)
            return int(bool(l)) - int(bool(r));
        return int(*r < *l) - int(*l < *r);
    }
    // Whether position a, keyed x, comes before position b, keyed y, in the order's direction.
    template <class Keyed>
    bool before(const Keyed& x, qsizetype a, const Keyed& y, qsizetype b) const
    {
        const int order = m_ascending ? compare(x, y) : compare(y, x);
        return order < 0 || (order == 0 && a < b);
    }

    bool m_ascending = true;
    Positions m_order;

private:
    bool m_made = false;
    qsizetype m_count = 0;
    quint64 m_layout = 0;
};
