/*
 * Keeps the items' positions in the order of their text keys from one update() to the next. Each
 * call sorts them whole, places only the changed positions anew or returns the order untouched.
 * m_version is the version of the keys that the order was last made for, and it decides between
 * the last two.
 */
#include "KeptTextOrder.h"

#include "ItemTextKeys.h"

#include <algorithm>
#include <vector>

const KeptPositions::Positions& KeptTextOrder::update(const ItemTextKeys& keys, bool ascending,
                                                      quint64 layout)
{
    const qsizetype count = keys.count();
    if (needsSortAll(count, ascending, layout)) {
        sortAll(keys, ascending, layout);
        return m_order;
    }
    if (keys.version() == m_version)
        return m_order;
    // Asked with the old version, before the next line overwrites it; in the other order the
    // changes since the last call would be missed.
    const std::vector<qsizetype> changed = keys.changedSince(m_version);
    m_version = keys.version();
    if (tooManyChanged(changed)) {
        sortAll(keys, ascending, layout);
        return m_order;
    }
    placeAnew(changed,
              [&](qsizetype a, qsizetype b) { return before(keys.key(a), a, keys.key(b), b); });
    return m_order;
}

void KeptTextOrder::sortAll(const ItemTextKeys& keys, bool ascending, quint64 layout)
{
    const qsizetype count = keys.count();
    // Must come before takeOrder(), which reads the direction noted here to put the missing keys
    // first or last.
    sortedAll(count, ascending, layout);
    m_version = keys.version();
    struct Row {
        const NameOrder::Key* key;
        qsizetype position;
    };
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    Positions missing;
    for (qsizetype p = 0; p < count; ++p) {
        if (const std::optional<NameOrder::Key>& key = keys.key(p))
            rows.push_back({&*key, p});
        else
            missing.append(p);
    }
    // Equal keys in the order of their positions, as a stable sort leaves them.
    std::sort(rows.begin(), rows.end(), [ascending](const Row& a, const Row& b) {
        const int order = a.key->compare(*b.key);
        return (ascending ? order < 0 : order > 0) || (order == 0 && a.position < b.position);
    });
    takeOrder(rows, missing);
}
