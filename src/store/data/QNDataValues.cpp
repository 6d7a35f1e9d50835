#include "QNData.h"

#include "RecordScan.h"
#include "SnapshotIndex.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"

#include <algorithm>
#include <vector>

using RecordScan::sameText;
using RecordScan::wholeNumber;

namespace {

using Entries = RecordList<QNP_CategoryLog> QNP_QNLog::*;

std::shared_ptr<QNP_CategoryLog> firstEntryOf(const QNP_QNLog& log, Entries entries,
                                              const std::optional<QString>& itemID)
{
    return RecordScan::firstWith(log.*entries, &QNP_CategoryLog::categoryID, itemID);
}

// The item's first entry of each snapshot, newest snapshot first.
QList<std::shared_ptr<QNP_CategoryLog>> entriesOf(const std::shared_ptr<QNP_Model>& model,
                                                  Entries entries,
                                                  const std::optional<QString>& itemID)
{
    QList<std::shared_ptr<QNP_CategoryLog>> found;
    if (!model || !model->qnLogArray || !itemID)
        return found;
    SnapshotIndex& index = SnapshotIndex::shared();
    // Every list first: an ID's key is known once the lists that name it are indexed.
    const SnapshotIndex::Lists lists = index.lists(*model, entries);
    const qint32 key = index.keyOf(*itemID);
    if (key < 0)
        return found;
    found.reserve(qsizetype(lists.size()));
    for (const auto& list : lists)
        if (list)
            if (const qsizetype at = list->firstOf(key); at >= 0)
                found.append(list->at(at));
    return found;
}

using PointOfEntry = QNChartLog (*)(const QNP_CategoryLog&);

// Points of the entries, which come newest first.
QList<QNChartLog> pointsOf(const QList<std::shared_ptr<QNP_CategoryLog>>& entries,
                           PointOfEntry pointOf, bool oldestFirst)
{
    QList<QNChartLog> points;
    points.reserve(entries.size());
    for (const auto& entry : entries)
        points.append(pointOf(*entry));
    if (oldestFirst)
        std::reverse(points.begin(), points.end());
    return points;
}

// Which keys the IDs of the matching items have: a mark per key of the index.
template <class Match>
std::vector<char> keysOfItems(const SnapshotIndex& index, const RecordList<SB_InventoryItem>& items,
                              Match matches)
{
    std::vector<char> chosen(size_t(index.keyCount()));
    if (!items)
        return chosen;
    for (const auto& item : std::as_const(*items))
        if (item && item->ID && matches(*item))
            if (const qint32 key = index.keyOf(*item->ID); key >= 0)
                chosen[size_t(key)] = 1;
    return chosen;
}

// Every entry of the chosen items counts, a second one of the same item too.
double sumOf(const SnapshotIndex::Entries& entries, const std::vector<char>& chosen)
{
    double sum = 0;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (const qint32 key = entries.keyAt(i); key >= 0 && chosen[size_t(key)])
            sum += entries.valueAt(i);
    return sum;
}

// One point per snapshot, oldest first, from the sums of the matching asset items and, with
// liabilities, of the matching liability items.
template <class Match>
QList<QNChartLog> groupPoints(const std::shared_ptr<QNP_Model>& model, Match matches,
                              bool liabilities)
{
    QList<QNChartLog> points;
    if (!model || !model->qnLogArray)
        return points;
    SnapshotIndex& index = SnapshotIndex::shared();
    // The lists first, so that the items' keys are known.
    const SnapshotIndex::Lists assetLists = index.lists(*model, &QNP_QNLog::assetLogs);
    const SnapshotIndex::Lists liabilityLists =
        liabilities ? index.lists(*model, &QNP_QNLog::liabilityLogs) : SnapshotIndex::Lists();
    const std::vector<char> assetItems = keysOfItems(index, model->assetscat, matches);
    const std::vector<char> liabilityItems =
        liabilities ? keysOfItems(index, model->liabilitycat, matches) : std::vector<char>();
    const auto& logs = *model->qnLogArray;
    points.reserve(logs.size());
    for (qsizetype i = logs.size() - 1; i >= 0; --i) {
        const auto& log = logs.at(i);
        if (!log)
            continue;
        QNChartLog point;
        point.year = wholeNumber(log->year);
        point.month = wholeNumber(log->month);
        point.assets = sumOf(*assetLists[size_t(i)], assetItems);
        if (liabilities)
            point.liabilities = sumOf(*liabilityLists[size_t(i)], liabilityItems);
        point.qn = point.assets - point.liabilities;
        points.append(point);
    }
    return points;
}

bool carriesAnyTag(const SB_InventoryItem& item, const QStringList& tagIDs)
{
    return item.tags && std::any_of(tagIDs.cbegin(), tagIDs.cend(),
                                    [&](const QString& id) { return item.tags->contains(id); });
}

} // namespace

double QNData::getCurrentItemValue(const std::shared_ptr<SB_InventoryItem>& item) const
{
    if (!item)
        return 0;
    std::optional<double> value = item->purchasePrice;
    if (const auto newest = m_appData ? m_appData->currentLog() : nullptr)
        if (const auto entry = firstEntryOf(*newest, &QNP_QNLog::assetLogs, item->ID))
            value = entry->value;
    return value.value_or(0);
}

bool QNData::haveQNLogWithYear(qint32 year, qint32 month) const
{
    if (!m_appData || !m_appData->qnLogArray)
        return false;
    return std::any_of(m_appData->qnLogArray->cbegin(), m_appData->qnLogArray->cend(),
                       [&](const std::shared_ptr<QNP_QNLog>& log) {
                           return log && log->year && log->month &&
                                  wholeNumber(log->year) == year &&
                                  wholeNumber(log->month) == month;
                       });
}

QList<std::shared_ptr<QNP_CategoryLog>>
QNData::recordsForAssetCategoryLogs(const Text& itemID) const
{
    return entriesOf(m_appData, &QNP_QNLog::assetLogs, itemID);
}

QList<std::shared_ptr<QNP_CategoryLog>>
QNData::recordsForLiabilityCategoryLogs(const Text& itemID) const
{
    return entriesOf(m_appData, &QNP_QNLog::liabilityLogs, itemID);
}

QList<QNChartLog> QNData::arrayOfAssetLogsFor(const Text& itemID) const
{
    return pointsOf(recordsForAssetCategoryLogs(itemID), &QNChartLog::initWithAssetLog, true);
}

QList<QNChartLog> QNData::arrayOfSortedAssetLogsFor(const Text& itemID) const
{
    return pointsOf(recordsForAssetCategoryLogs(itemID), &QNChartLog::initWithAssetLog, false);
}

QList<QNChartLog> QNData::arrayOfLiabilityLogsFor(const Text& itemID) const
{
    return pointsOf(recordsForLiabilityCategoryLogs(itemID), &QNChartLog::initWithLiabilityLog,
                    true);
}

QList<QNChartLog> QNData::arrayOfSortedLiabilityLogsFor(const Text& itemID) const
{
    return pointsOf(recordsForLiabilityCategoryLogs(itemID), &QNChartLog::initWithLiabilityLog,
                    false);
}

QList<QNChartLog> QNData::arrayOfCollectionItemLogs(const Text& collectionID) const
{
    return groupPoints(
        m_appData,
        [&](const SB_InventoryItem& item) { return sameText(item.collectionID, collectionID); },
        false);
}

QList<QNChartLog> QNData::arrayOfLocationItemLogs(const Text& locationID) const
{
    return groupPoints(
        m_appData,
        [&](const SB_InventoryItem& item) { return sameText(item.locationID, locationID); }, false);
}

QList<QNChartLog> QNData::arrayOfTaggedCategoryLogs() const
{
    return groupPoints(
        m_appData,
        [this](const SB_InventoryItem& item) { return carriesAnyTag(item, selectedTagIDs); }, true);
}

QString QNData::getTagNames(const QStringList& tagIDs) const
{
    QString names = QStringLiteral("(");
    if (m_appData && m_appData->tags)
        for (const auto& tag : std::as_const(*m_appData->tags)) {
            if (!tag || !tag->ID)
                continue;
            for (const QString& tagID : tagIDs) {
                if (tagID != *tag->ID)
                    continue;
                if (names.size() > 1)
                    names += QLatin1Char(',');
                names += ShownName::of(tag->name);
            }
        }
    return names + QLatin1Char(')');
}
