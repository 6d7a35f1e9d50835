#include "ItemTextKeys.h"

#include "PositionMoves.h"
#include "store/records/SB_InventoryItem.h"

void ItemTextKeys::resize(qsizetype count)
{
    m_made = true;
    m_stamps.resize(count);
    m_held.resize(count);
    m_keys.resize(size_t(count));
}

void ItemTextKeys::reorder(const QList<qsizetype>& from)
{
    PositionMoves::apply(m_stamps, from);
    PositionMoves::apply(m_held, from);
    PositionMoves::apply(m_keys, from);
}

void ItemTextKeys::update(qsizetype position, const SB_InventoryItem* item)
{
    Stamp& stamp = m_stamps[position];
    if (!item) {
        if (stamp.item) {
            stamp = {};
            m_held[position].reset();
            set(position, std::nullopt);
        }
        return;
    }
    const std::optional<QString>& now = item->*m_text;
    if (stamp.item == item && stamp.buffer == bufferOf(now))
        return;
    std::optional<QString>& held = m_held[position];
    held = now;
    stamp = {item, bufferOf(held)};
    set(position, held);
}

std::vector<qsizetype> ItemTextKeys::changedSince(quint64 version) const
{
    std::vector<qsizetype> changed;
    for (size_t p = 0; p < m_keys.size(); ++p)
        if (m_keys[p].setAt > version)
            changed.push_back(qsizetype(p));
    return changed;
}

void ItemTextKeys::set(qsizetype position, const std::optional<QString>& text)
{
    Key& key = m_keys[size_t(position)];
    key.key = NameOrder::key(text);
    key.setAt = ++m_version;
}
