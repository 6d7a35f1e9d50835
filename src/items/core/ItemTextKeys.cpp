/*
 * Keeps one sort key per position in two steps: update() compares an item's text buffer with the
 * stamp and, when they differ, holds the new text, drops the key and queues the position;
 * makeKeys() then builds the queued keys in one go. The queue names positions, so whatever resizes
 * or moves the arrays empties it first. Each change also marks its key with a rising version
 * number, which changedSince() compares.
 */
#include "ItemTextKeys.h"

#include "PositionMoves.h"
#include "store/records/SB_InventoryItem.h"

#include <QThread>

#include <algorithm>
#include <thread>

void ItemTextKeys::resize(qsizetype count)
{
    // The queue may name positions that a smaller count cuts off, so it is emptied while they
    // still exist.
    makeKeys();
    m_made = true;
    m_stamps.resize(count);
    m_held.resize(count);
    m_keys.resize(size_t(count));
}

void ItemTextKeys::reorder(const QList<qsizetype>& from)
{
    // Queued positions are the old ones; after the move they would stand for other items' texts.
    makeKeys();
    PositionMoves::apply(m_stamps, from);
    PositionMoves::apply(m_held, from);
    PositionMoves::apply(m_keys, from);
}

void ItemTextKeys::update(qsizetype position, const SB_InventoryItem* item)
{
    Stamp& stamp = m_stamps[position];
    if (!item) {
        // A position that had no item before either is left alone, so the version does not rise
        // for it.
        if (stamp.item) {
            stamp = {};
            m_held[position].reset();
            changed(position);
        }
        return;
    }
    const std::optional<QString>& now = item->*m_text;
    if (stamp.item == item && stamp.buffer == bufferOf(now))
        return;
    std::optional<QString>& held = m_held[position];
    held = now;
    stamp = {item, bufferOf(held)};
    changed(position);
}

void ItemTextKeys::makeKeys()
{
    const auto make = [this](size_t from, size_t to) {
        const NameOrder::KeyMaker maker;
        for (size_t i = from; i < to; ++i) {
            const qsizetype p = m_unmade[i];
            m_keys[size_t(p)].key = maker.key(m_held[p]);
        }
    };
    // A position changed twice is made once, by one thread.
    std::sort(m_unmade.begin(), m_unmade.end());
    m_unmade.erase(std::unique(m_unmade.begin(), m_unmade.end()), m_unmade.end());
    // A key takes about a microsecond; below some thousands a thread would not pay for itself.
    constexpr size_t PerThread = 4096;
    const size_t count = m_unmade.size();
    // With 8191 keys the quotient is 1 and the caller does all the work; 12289 allow up to 3
    // threads, whose share rounds up to 4097, leaving 4095 for the last.
    const size_t threads =
        std::min({size_t(std::max(1, QThread::idealThreadCount())), size_t(8), count / PerThread});
    if (threads < 2) {
        make(0, count);
    } else {
        // Each thread fills keys of positions of its own; the texts are only read.
        std::vector<std::thread> helpers;
        const size_t share = (count + threads - 1) / threads;
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(make, std::min(count, t * share),
                                 std::min(count, (t + 1) * share));
        make(0, share);
        for (std::thread& helper : helpers)
            helper.join();
    }
    m_unmade.clear();
}

std::vector<qsizetype> ItemTextKeys::changedSince(quint64 version) const
{
    std::vector<qsizetype> changed;
    for (size_t p = 0; p < m_keys.size(); ++p)
        if (m_keys[p].setAt > version)
            changed.push_back(qsizetype(p));
    return changed;
}

void ItemTextKeys::changed(qsizetype position)
{
    Key& key = m_keys[size_t(position)];
    // A missing text is not queued and its key stays empty, yet the version rises, so the position
    // still counts as changed.
    key.key.reset();
    key.setAt = ++m_version;
    if (m_held[position])
        m_unmade.push_back(position);
}
