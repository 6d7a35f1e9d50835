/*
 * Keeps, as raw JSON text, what a record's key table does not name or could not be read, so that
 * the record can carry it. While the records are being read, note() stores each one with its path
 * through the document; resolve() then turns the paths into a tree and walks the text along it, so
 * places without a noted record below them are passed over. The record and table pointers taken by
 * note() must stay valid until resolve() has run. IdHashes is a separate open-addressed set of
 * hashes that tells whether one was inserted twice.
 */
#include "KeptReader.h"

#include "JsonSpans.h"
#include "KeptValues.h"
#include "ReadContext.h"
#include "Record.h"

#include <algorithm>
#include <map>

using JsonSpans::Span;

// The records noted at one place of the file, and the places below it that hold noted ones: by
// the key of a list in the record there, the places in that list.
struct KeptReader::Node {
    std::vector<const Noted*> records;
    std::map<QByteArray, std::map<qsizetype, std::unique_ptr<Node>>> lists;
};

namespace {

struct Member {
    QByteArray key; // without quotes and escapes
    Span quoted;
    Span value;
};

const Member* lastWithKey(const QList<Member>& members, const QByteArray& key)
{
    // Searched from the back, so that of a key given twice the last one is found.
    for (auto it = members.crbegin(); it != members.crend(); ++it)
        if (it->key == key)
            return &*it;
    return nullptr;
}

} // namespace

void IdHashes::reserve(qsizetype records)
{
    // At most half of the slots are taken.
    size_t wanted = 16;
    // For 18 records this goes from 16 to 64, the first power of two not below 36; insert() needs
    // a power of two for its mask.
    while (wanted < 2 * size_t(records))
        wanted *= 2;
    if (wanted <= m_slots.size())
        return;
    std::vector<size_t> taken;
    taken.reserve(m_count);
    for (const size_t hash : m_slots)
        if (hash != 0)
            taken.push_back(hash);
    // A hash's slot depends on the table's size, so all are inserted anew; zero marks a free slot.
    m_slots.assign(wanted, 0);
    m_count = 0;
    for (const size_t hash : taken)
        insert(hash);
}

void IdHashes::insert(size_t hash)
{
    // Keeping half of the slots free ensures that the probe below ends. With 8 hashes in 16 slots,
    // the next insert makes 64.
    if (2 * (m_count + 1) > m_slots.size())
        reserve(qsizetype(m_count + 1) * 2);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        if (m_slots[at] == 0) {
            m_slots[at] = hash;
            ++m_count;
            return;
        }
        if (m_slots[at] == hash) {
            // Equal hashes need not mean equal IDs, so this only says that there may be a repeat.
            m_alike = true;
            return;
        }
    }
}

bool KeptReader::mayShareIDs(const void* list) const
{
    return std::find(m_mayShareIDs.cbegin(), m_mayShareIDs.cend(), list) != m_mayShareIDs.cend();
}

void KeptReader::note(Record& record, const ReadContext& ctx, const KeyIndex& table,
                      QList<qsizetype> unread)
{
    QList<Step> path;
    // The contexts run from the innermost outwards, so prepending puts the outermost step first.
    for (const ReadContext* at = &ctx; at; at = at->outer) {
        if (at->index >= 0)
            path.prepend({{}, at->index});
        else if (!at->key.isEmpty())
            path.prepend({QByteArray(at->key.data(), at->key.size()), -1});
    }
    m_noted.push_back({&record, &table, std::move(path), std::move(unread)});
}

void KeptReader::resolve(QByteArrayView text)
{
    if (m_noted.empty())
        return;
    Node root;
    for (const Noted& noted : m_noted) {
        Node* node = &root;
        const QList<Step>& path = noted.path;
        // A record's place is pairs of list key and index; an empty path is the document's own
        // object.
        if (path.size() % 2 != 0)
            continue;
        for (qsizetype s = 0; s < path.size(); s += 2) {
            std::unique_ptr<Node>& below = node->lists[path.at(s).key][path.at(s + 1).index];
            if (!below)
                below = std::make_unique<Node>();
            node = below.get();
        }
        // These point into m_noted, which must not change until the walk is done.
        node->records.push_back(&noted);
    }
    readRecordsAt(text, JsonSpans::documentStart(text), root);
    m_noted.clear();
}

// Each record noted at the object there takes, of the object's members, those whose keys its
// table does not name and the values of the fields it could not read. Of a key given twice the
// last counts, as the readers take it.
void KeptReader::readRecordsAt(QByteArrayView text, qsizetype at, const Node& node)
{
    QList<Member> members;
    const bool object = JsonSpans::forEachMember(text, at, [&](Span key, Span value) {
        members.append({JsonSpans::keyOf(key.of(text)), key, value});
    });
    // Members seen before the text broke off are dropped too.
    if (!object)
        return;
    for (const Noted* noted : node.records) {
        KeptValues kept;
        QList<QByteArray> unknownKeys; // beside kept.members
        for (const Member& member : std::as_const(members)) {
            const qsizetype field = noted->table->storedFieldOf(member.key);
            if (field < 0) {
                // With unknown keys a, b, a, what stays is b and then the second a.
                if (const qsizetype earlier = unknownKeys.indexOf(member.key); earlier >= 0) {
                    unknownKeys.removeAt(earlier);
                    kept.members.removeAt(earlier);
                }
                unknownKeys.append(member.key);
                kept.members.append(
                    {member.quoted.of(text).toByteArray(), member.value.of(text).toByteArray()});
            } else if (noted->unread.contains(field)) {
                kept.values.removeIf([&](const KeptValues::Value& v) { return v.field == field; });
                kept.values.append({field, member.value.of(text).toByteArray()});
            }
        }
        std::sort(kept.values.begin(), kept.values.end(),
                  [](const auto& a, const auto& b) { return a.field < b.field; });
        if (kept.isEmpty())
            continue;
        noted->record->setKeptValues(std::make_shared<const KeptValues>(std::move(kept)));
        m_kept.push_back(noted->record);
    }
    for (const auto& [key, places] : node.lists) {
        const Member* list = lastWithKey(members, key);
        if (!list)
            continue;
        // Both the places and the elements come in ascending index order, so one pass matches
        // them.
        auto next = places.cbegin();
        const auto end = places.cend();
        JsonSpans::forEachElement(text, list->value.begin, [&](qsizetype index, Span value) {
            if (next != end && next->first == index) {
                readRecordsAt(text, value.begin, *next->second);
                ++next;
            }
        });
    }
}
