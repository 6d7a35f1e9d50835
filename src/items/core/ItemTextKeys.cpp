#include "ItemTextKeys.h"

#include "PositionMoves.h"
#include "store/records/SB_InventoryItem.h"
#include "util/TextFold.h"

void ItemTextKeys::resize(qsizetype count)
{
    // Once most of the buffer is unused, the keys are laid out anew in the order of the
    // positions, which a sort of all reads them in.
    if (m_unused > m_chars.size() / 2)
        compact();
    m_made = true;
    m_stamps.resize(count);
    m_held.resize(count);
    m_keys.resize(size_t(count));
}

void ItemTextKeys::reorder(const QList<qsizetype>& from)
{
    for (const Key& key : m_keys)
        m_unused += key.offset >= 0 ? key.size : 0;
    PositionMoves::apply(m_stamps, from);
    PositionMoves::apply(m_held, from);
    PositionMoves::apply(m_keys, from);
    for (const Key& key : m_keys)
        m_unused -= key.offset >= 0 ? key.size : 0;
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
    forget(key);
    if (text) {
        key.offset = m_chars.size();
        TextFold::appendCaseFolded(m_chars, *text);
        key.size = m_chars.size() - key.offset;
    }
    key.setAt = ++m_version;
}

void ItemTextKeys::forget(Key& key)
{
    if (key.offset >= 0)
        m_unused += key.size;
    key.offset = -1;
    key.size = 0;
}

void ItemTextKeys::compact()
{
    QString compact;
    compact.reserve(m_chars.size() - m_unused);
    for (Key& key : m_keys) {
        if (key.offset < 0)
            continue;
        const qsizetype offset = compact.size();
        compact.append(QStringView(m_chars).mid(key.offset, key.size));
        key.offset = offset;
    }
    m_chars = std::move(compact);
    m_unused = 0;
}
