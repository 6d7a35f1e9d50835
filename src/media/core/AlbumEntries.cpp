#include "AlbumEntries.h"

#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "util/TextFold.h"

#include <QCoreApplication>

#include <algorithm>

const QString AlbumEntries::undefinedKey = QStringLiteral("undefined");

namespace {

// The sort key of an entry, pointing into it (none for an absent value), so that sorting moves
// no texts.
struct Keyed {
    const QString* text = nullptr;
    const QDateTime* date = nullptr;
    AlbumEntries::Entry entry;
};

bool lessAscending(const Keyed& a, const Keyed& b)
{
    if (a.date || b.date)
        return !a.date ? bool(b.date) : (b.date && *a.date < *b.date);
    if (!a.text || !b.text)
        return !a.text && b.text;
    return a.text->compare(*b.text, Qt::CaseInsensitive) < 0;
}

template <class Record>
std::shared_ptr<Record> cached(QHash<QString, std::shared_ptr<Record>>& cache,
                               const std::optional<QString>& id,
                               std::shared_ptr<Record> (QNData::*lookup)(const QNData::Text&) const)
{
    if (!id)
        return {};
    auto found = cache.constFind(*id);
    if (found != cache.constEnd())
        return *found;
    auto record = (QNData::shared()->*lookup)(id);
    if (record)
        cache.insert(*id, record);
    return record;
}

template <class Record> std::optional<QString> nameOf(const std::shared_ptr<Record>& record)
{
    return record ? record->name : std::nullopt;
}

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
    return {UserDefaults::integerForKey(searchSubjectKey()),
            UserDefaults::integerForKey(sortCriterionKey()),
            UserDefaults::integerForKey(sortOrderKey()), UserDefaults::integerForKey(groupByKey())};
}

void AlbumEntries::loadSearchSettings(const Settings& settings)
{
    m_groupBy = int(settings.groupBy);
    m_searchType = settings.searchSubject != 0 ? 1 : 0;
    m_sortOrder = settings.sortOrder != 0 ? 1 : 0;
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
    m_documentList.clear();
    m_byLocation.clear();
    m_byRoom.clear();
    m_byCollection.clear();
    m_locations.clear();
    m_rooms.clear();
    m_collections.clear();

    QNData* store = QNData::shared();
    const auto model = store->appData();
    if (model && model->documents) {
        const bool searching = m_searchText && !m_searchText->isEmpty();
        const QString needle = searching ? TextFold::folded(*m_searchText) : QString();
        // An item's documents mostly follow one another: the item, its places and its group
        // are taken over from the entry before when it belongs to the same item.
        std::shared_ptr<SB_InventoryItem> lastItem;
        std::shared_ptr<const DocumentViewItem> lastEntry;
        EntryList* list = nullptr;
        for (const auto& document : std::as_const(*model->documents)) {
            std::shared_ptr<SB_InventoryItem> item;
            if (lastItem && document->itemID == lastItem->ID)
                item = lastItem;
            if (searching) {
                const std::optional<QString>* subject = &document->name;
                if (m_searchType == 1) {
                    if (!item)
                        item = store->getInventoryFromID(document->itemID);
                    if (!item)
                        continue;
                    subject = &item->Name;
                }
                if (!*subject || !TextFold::containsFolded(**subject, needle))
                    continue;
            }
            if (!item)
                item = store->getInventoryFromID(document->itemID);
            if (!item)
                continue;
            if (m_mainDocOnly &&
                (!item->PrimaryDocumentID || item->PrimaryDocumentID != document->ID))
                continue;

            const bool sameItem = item == lastItem && lastEntry;
            auto entry = std::make_shared<const DocumentViewItem>(DocumentViewItem{
                document->ID,
                document->name,
                item->ID,
                item->Name && document->name && *item->Name == *document->name
                    ? std::optional<QString>(QStringLiteral(""))
                    : item->Name,
                document->path,
                item->purchaseTS,
                sameItem
                    ? lastEntry->LocationName
                    : nameOf(cached(m_locations, item->locationID, &QNData::getLocationFromID)),
                sameItem ? lastEntry->RoomName
                         : nameOf(cached(m_rooms, item->roomID, &QNData::getRoomFromID)),
                sameItem ? lastEntry->CollectionName
                         : nameOf(cached(m_collections, item->collectionID,
                                         &QNData::getCollectionFromID)),
                std::nullopt,
            });
            // The list stays where it is while no new group is made, so until the item changes.
            if (!sameItem)
                list = &listFor(groupKeyOf(item->locationID, item->roomID, item->collectionID));
            list->append(entry);
            lastItem = item;
            lastEntry = entry;
        }
    }
    sortLists();
    orderKeys();
}

std::optional<QString> AlbumEntries::groupKeyOf(const std::optional<QString>& locationID,
                                                const std::optional<QString>& roomID,
                                                const std::optional<QString>& collectionID) const
{
    const std::optional<QString>* id = nullptr;
    switch (m_groupBy) {
    case 1:
        id = &locationID;
        break;
    case 2:
        id = &roomID;
        break;
    case 3:
        id = &collectionID;
        break;
    default:
        return std::nullopt;
    }
    return id->value_or(undefinedKey);
}

AlbumEntries::EntryList& AlbumEntries::listFor(const std::optional<QString>& groupKey)
{
    switch (m_groupBy) {
    case 1:
        return m_byLocation[*groupKey];
    case 2:
        return m_byRoom[*groupKey];
    case 3:
        return m_byCollection[*groupKey];
    default:
        return m_documentList;
    }
}

const QHash<QString, AlbumEntries::EntryList>& AlbumEntries::groups() const
{
    static const QHash<QString, EntryList> none;
    switch (m_groupBy) {
    case 1:
        return m_byLocation;
    case 2:
        return m_byRoom;
    case 3:
        return m_byCollection;
    default:
        return none;
    }
}

void AlbumEntries::sortLists()
{
    if (m_sortOn == 0)
        return;
    auto sortList = [this](EntryList& list) {
        std::vector<Keyed> keyed;
        keyed.reserve(list.size());
        for (const Entry& entry : std::as_const(list)) {
            Keyed k{nullptr, nullptr, entry};
            const auto& date = entry->InvItemPurchaseDate;
            const auto& text = m_sortOn == 1 ? entry->DocumentName : entry->InventoryName;
            if (m_sortOn == 3 && date)
                k.date = &*date;
            else if (m_sortOn != 3 && text)
                k.text = &*text;
            keyed.push_back(std::move(k));
        }
        std::stable_sort(keyed.begin(), keyed.end(), [this](const Keyed& a, const Keyed& b) {
            return m_sortOrder == 1 ? lessAscending(b, a) : lessAscending(a, b);
        });
        for (qsizetype i = 0; i < list.size(); ++i)
            list[i] = std::move(keyed[size_t(i)].entry);
    };
    if (m_groupBy >= 1 && m_groupBy <= 3) {
        auto& map = m_groupBy == 1 ? m_byLocation : m_groupBy == 2 ? m_byRoom : m_byCollection;
        for (auto it = map.begin(); it != map.end(); ++it)
            sortList(*it);
    } else {
        sortList(m_documentList);
    }
}

std::optional<std::optional<QString>> AlbumEntries::recordNameOfKey(const QString& key) const
{
    switch (m_groupBy) {
    case 1:
        if (auto it = m_locations.constFind(key); it != m_locations.constEnd())
            return (*it)->name;
        break;
    case 2:
        if (auto it = m_rooms.constFind(key); it != m_rooms.constEnd())
            return (*it)->name;
        break;
    case 3:
        if (auto it = m_collections.constFind(key); it != m_collections.constEnd())
            return (*it)->name;
        break;
    default:
        break;
    }
    return std::nullopt;
}

void AlbumEntries::orderKeys()
{
    if (m_groupBy < 1 || m_groupBy > 3) {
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
    std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        if (a.name && b.name)
            return a.name->value_or(QString()).compare(b.name->value_or(QString())) < 0;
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
    if (m_groupBy >= 1 && m_groupBy <= 3 && !groups().isEmpty())
        return int(groups().size());
    return 1;
}

std::optional<QString> AlbumEntries::sectionKey(int section) const
{
    if (m_groupBy < 1 || m_groupBy > 3)
        return std::nullopt;
    const QStringList keys = m_sortedKeys ? *m_sortedKeys : groups().keys();
    if (section < 0 || section >= keys.size())
        return std::nullopt;
    return keys.at(section);
}

AlbumEntries::EntryList AlbumEntries::sectionEntries(int section) const
{
    if (m_groupBy < 1 || m_groupBy > 3)
        return section == 0 ? m_documentList : EntryList();
    const auto key = sectionKey(section);
    return key ? groups().value(*key) : EntryList();
}

QString AlbumEntries::sectionTitle(int section) const
{
    if (m_groupBy < 1 || m_groupBy > 3)
        return {};
    const auto key = sectionKey(section);
    if (!key)
        return QCoreApplication::translate("AlbumEntries", "(Untagged)");
    if (const auto name = recordNameOfKey(*key))
        return name->value_or(QString());
    switch (m_groupBy) {
    case 1:
        return QCoreApplication::translate("AlbumEntries", "(Location not specified)");
    case 2:
        return QCoreApplication::translate("AlbumEntries", "(Room not specified)");
    default:
        return QCoreApplication::translate("AlbumEntries", "(Collection not specified)");
    }
}
