#include "KeptTextOrder.h"

#include "ItemTextKeys.h"
#include "TextKeySort.h"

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
    sortedAll(count, ascending, layout);
    m_version = keys.version();
    std::vector<TextKeySort::Row> rows;
    rows.reserve(size_t(count));
    Positions missing;
    for (qsizetype p = 0; p < count; ++p) {
        if (const std::optional<QStringView> key = keys.key(p))
            rows.push_back({*key, p});
        else
            missing.append(p);
    }
    TextKeySort::sort(rows, ascending);
    takeOrder(rows, missing);
}
