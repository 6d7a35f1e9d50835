/*
 * Turns the kept rows into the lists the grid shows. A rebuild brings the rows up to date, then
 * their arrangement, then filters each group's sorted rows by the search text and the
 * main-document switch and collects the entries that are left. Groups with nothing left get no key
 * and no section. The setters just store their values, so loadAllDocumentInformation has to follow
 * them; until then the section methods read the new grouping but the old lists.
 */
#include "AlbumEntries.h"

#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/ShownName.h"
#include "util/NameOrder.h"
#include "util/TextFold.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

// The walk over a group's rows asks for a later row's texts ahead: the rows lie apart in
// memory once sorted, and asking early hides most of the wait.
constexpr qsizetype prefetchDistance = 8;

} // namespace

QString AlbumEntries::searchSubjectKey()
{
    return QStringLiteral("albumIncrementalSearchKey");
}

QString AlbumEntries::sortCriterionKey()
{
    return QStringLiteral("albumSortingKey");
}

QString AlbumEntries::sortOrderKey()
{
    return QStringLiteral("albumSortingOrderKey");
}

QString AlbumEntries::groupByKey()
{
    return QStringLiteral("albumGroupByKey");
}

QString AlbumEntries::mainDocOnlyKey()
{
    return QStringLiteral("albumMainDocOnlyKey");
}

AlbumEntries::Settings AlbumEntries::storedSettings()
{
    // Settings is filled by position, so this order must stay that of its members; the
    // main-document switch is not among them.
    return {UserDefaults::integerForKey(searchSubjectKey()),
            UserDefaults::integerForKey(sortCriterionKey()),
            UserDefaults::integerForKey(sortOrderKey()), UserDefaults::integerForKey(groupByKey())};
}

void AlbumEntries::loadSearchSettings(const Settings& settings)
{
    m_groupBy = int(settings.groupBy);
    m_searchType = settings.searchSubject != 0 ? 1 : 0;
    m_sortOrder = settings.sortOrder != 0 ? 1 : 0;
    // A value such as -1 or 7 becomes 3, the purchase date; the grouping needs no such check
    // because kindOf takes an unknown number as none.
    m_sortOn = settings.sortCriterion >= 0 && settings.sortCriterion <= 2
                   ? int(settings.sortCriterion)
                   : 3;
}

void AlbumEntries::setSearchText(const std::optional<QString>& text)
{
    m_searchText = text;
}

void AlbumEntries::loadAllDocumentInformation()
{
    const auto model = QNData::shared()->appData();
    const AlbumRows::Changes changes = m_rows.update(model.get());
    // Must follow the update of the rows: it reads their new indexes and changed flags.
    m_arrangement.update(m_rows, changes, {m_groupBy, m_sortOn, m_sortOrder});

    m_documentList.clear();
    m_groups.clear();
    m_recordNames.clear();
    const bool searching = m_searchText && !m_searchText->isEmpty();
    // Folded once here; the rows hold their names folded already, so matching is a plain substring
    // test.
    const QString needle = searching ? TextFold::folded(*m_searchText) : QString();
    const auto kind = AlbumArrangement::kindOf(m_groupBy);
    const QList<AlbumArrangement::Group>& groups = m_arrangement.groups();
    m_listed.resize(groups.size());
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const Listed& listed = listedOf(g, needle);
        if (listed.entries.isEmpty())
            continue;
        if (!kind) {
            m_documentList = listed.entries;
            continue;
        }
        const AlbumRows::Place& place = m_rows.place(*kind, groups.at(g).place);
        // The items without an ID of the kind share the group of the ID "undefined"; its
        // record counts only when a listed item gives that ID.
        if (place.record && listed.givesID)
            m_recordNames.insert(place.key, place.name);
        m_groups.insert(place.key, listed.entries);
    }
    orderKeys();
}

const AlbumEntries::Listed& AlbumEntries::listedOf(qsizetype group, const QString& needle)
{
    const QList<qsizetype>& order = m_arrangement.groups().at(group).sorted;
    Listed& kept = m_listed[group];
    // Without a filter this is the order itself, shared and not copied. The test below asks
    // whether the order is still the very list seen last time; kept.from holds on to that list, so
    // its memory can't be reused by a newer one and a re-sorted group is noticed.
    const QList<qsizetype> rows = passing(order, needle);
    // Entries are made anew only with their rows, which also re-sorts their group.
    if (kept.from.isSharedWith(order) && kept.rows == rows)
        return kept;
    const auto kind = AlbumArrangement::kindOf(m_groupBy);
    kept.from = order;
    kept.rows = rows;
    kept.entries.clear();
    kept.entries.reserve(rows.size());
    kept.givesID = false;
    for (qsizetype i : rows) {
        const AlbumRows::Row& row = m_rows.rows().at(i);
        kept.entries.append(row.entry);
        // Tells a real ID "undefined" from a missing one, as both land in the same place.
        kept.givesID = kept.givesID || (kind && m_rows.item(row.item).placeIDs[*kind]);
    }
    return kept;
}

void AlbumEntries::prefetchTexts(const AlbumRows::Row& row) const
{
    const AlbumRows::Text& subject =
        m_searchType == 1 ? m_rows.item(row.item).foldedName : row.foldedName;
    if (subject)
        __builtin_prefetch(subject->constData());
}

QList<qsizetype> AlbumEntries::passing(const QList<qsizetype>& order, const QString& needle) const
{
    if (needle.isEmpty() && !m_mainDocOnly)
        return order;
    const auto& rows = m_rows.rows();
    QList<qsizetype> passed;
    // At i = 10 this asks for the row at place 26 and for the text of the row at place 18, which
    // was itself asked for at i = 2.
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Two steps ahead: the row, then the text it points to once it is at hand.
        if (i + 2 * prefetchDistance < order.size())
            __builtin_prefetch(&rows.at(order.at(i + 2 * prefetchDistance)));
        if (i + prefetchDistance < order.size() && !needle.isEmpty())
            prefetchTexts(rows.at(order.at(i + prefetchDistance)));
        const AlbumRows::Row& row = rows.at(order.at(i));
        if (!needle.isEmpty()) {
            const AlbumRows::Text& subject =
                m_searchType == 1 ? m_rows.item(row.item).foldedName : row.foldedName;
            // A row without the name searched for never matches, though it is listed while the
            // search is empty.
            if (!subject || !QStringView(*subject).contains(QStringView(needle)))
                continue;
        }
        if (m_mainDocOnly && !row.isMain)
            continue;
        passed.append(order.at(i));
    }
    return passed;
}

const QHash<QString, AlbumEntries::EntryList>& AlbumEntries::groups() const
{
    return m_groups;
}

std::optional<std::optional<QString>> AlbumEntries::recordNameOfKey(const QString& key) const
{
    // There are two levels of absence: no outer value means the key has no record, no inner one
    // that the record has no name.
    if (const auto it = m_recordNames.constFind(key); it != m_recordNames.cend())
        return *it;
    return std::nullopt;
}

void AlbumEntries::orderKeys()
{
    if (!isGrouped()) {
        m_sortedKeys.reset();
        return;
    }
    struct Named {
        QString key;
        std::optional<std::optional<QString>> name;
    };
    std::vector<Named> named;
    for (const QString& key : groups().keys())
        named.push_back({key, recordNameOfKey(key)});
    // Keys without a record keep a fixed order among themselves, whatever the hash's order.
    std::sort(named.begin(), named.end(),
              [](const Named& a, const Named& b) { return a.key < b.key; });
    // Keys without a record go first; equal names keep the key order of the sort above. With k1
    // "Kitchen", k2 without a record and k3 "Attic" the result is k2, k3, k1.
    std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        if (a.name && b.name)
            return NameOrder::lessThan(a.name->value_or(QString()), b.name->value_or(QString()));
        return !a.name && b.name;
    });
    QStringList keys;
    keys.reserve(qsizetype(named.size()));
    for (const Named& n : named)
        keys.append(n.key);
    m_sortedKeys = keys;
}

int AlbumEntries::sectionCount() const
{
    if (isGrouped() && !groups().isEmpty())
        return int(groups().size());
    // Grouped without a match still counts one section; it has no key, so its entries are empty
    // and its title is "(Untagged)".
    return 1;
}

std::optional<QString> AlbumEntries::sectionKey(int section) const
{
    if (!isGrouped())
        return std::nullopt;
    const QStringList keys = m_sortedKeys ? *m_sortedKeys : groups().keys();
    if (section < 0 || section >= keys.size())
        return std::nullopt;
    return keys.at(section);
}

AlbumEntries::EntryList AlbumEntries::sectionEntries(int section) const
{
    if (!isGrouped())
        return section == 0 ? m_documentList : EntryList();
    const auto key = sectionKey(section);
    return key ? groups().value(*key) : EntryList();
}

QString AlbumEntries::sectionTitle(int section) const
{
    if (!isGrouped())
        return {};
    const auto key = sectionKey(section);
    if (!key)
        return QCoreApplication::translate("AlbumEntries", "(Untagged)");
    // A record without a name still gets its title from ShownName; the texts below are for keys
    // without a record.
    if (const auto name = recordNameOfKey(*key))
        return ShownName::of(*name);
    switch (m_groupBy) {
    case 1:
        return QCoreApplication::translate("AlbumEntries", "(Location not specified)");
    case 2:
        return QCoreApplication::translate("AlbumEntries", "(Room not specified)");
    default:
        return QCoreApplication::translate("AlbumEntries", "(Collection not specified)");
    }
}
