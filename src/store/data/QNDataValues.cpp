#include "QNData.h"

#include "RecordScan.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QSet>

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

// What was decided about the ID at each position of the snapshot before. Snapshots mostly list
// the same items in the same order, and the entries of snapshots taken here share the item's
// ID text: an ID that is the very text decided at its position before takes that decision
// without a look at its characters. A decision depends on the ID's text alone.
class DecisionsByPosition {
public:
    void cover(qsizetype count)
    {
        if (count > qsizetype(m_seen.size()))
            m_seen.resize(size_t(count));
    }

    // The decision kept at the position (one of those covered) when the ID is the same text
    // there, or with readAlike one that reads the same (as in a snapshot read from the file);
    // else decideAnew's.
    template <class Decide>
    bool decide(qsizetype position, const QString& id, bool readAlike, Decide decideAnew)
    {
        Seen& seen = m_seen[size_t(position)];
        const bool same = (seen.text == id.constData() && seen.size == id.size()) ||
                          (readAlike && seen.id && *seen.id == id);
        seen = {&id, id.constData(), id.size(), same ? seen.decision : decideAnew()};
        return seen.decision;
    }

private:
    struct Seen {
        const QString* id = nullptr;
        const QChar* text = nullptr;
        qsizetype size = -1;
        bool decision = false;
    };
    std::vector<Seen> m_seen;
};

// firstEntryOf over successive snapshots, with the same result.
std::shared_ptr<QNP_CategoryLog> firstEntryOf(const RecordList<QNP_CategoryLog>& entries,
                                              const std::optional<QString>& itemID,
                                              DecisionsByPosition& decisions)
{
    if (!entries)
        return nullptr;
    decisions.cover(entries->size());
    for (qsizetype i = 0; i < entries->size(); ++i) {
        const auto& entry = entries->at(i);
        if (entry && entry->categoryID && decisions.decide(i, *entry->categoryID, false, [&] {
                return sameText(entry->categoryID, itemID);
            }))
            return entry;
    }
    return nullptr;
}

QList<std::shared_ptr<QNP_CategoryLog>> entriesOf(const std::shared_ptr<QNP_Model>& model,
                                                  Entries entries,
                                                  const std::optional<QString>& itemID)
{
    QList<std::shared_ptr<QNP_CategoryLog>> found;
    if (!model || !model->qnLogArray || !itemID)
        return found;
    found.reserve(model->qnLogArray->size());
    DecisionsByPosition decisions;
    for (const auto& log : std::as_const(*model->qnLogArray))
        if (log)
            if (auto entry = firstEntryOf((*log).*entries, itemID, decisions))
                found.append(std::move(entry));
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

template <class Match>
QSet<QString> idsOfItems(const RecordList<SB_InventoryItem>& items, Match matches)
{
    QSet<QString> ids;
    if (!items)
        return ids;
    ids.reserve(items->size());
    for (const auto& item : std::as_const(*items))
        if (item && item->ID && matches(*item))
            ids.insert(*item->ID);
    return ids;
}

// Every entry of those items counts, a second one of the same item too.
double sumOf(const RecordList<QNP_CategoryLog>& entries, const QSet<QString>& itemIDs,
             DecisionsByPosition& decisions)
{
    double sum = 0;
    if (!entries || itemIDs.isEmpty())
        return sum;
    decisions.cover(entries->size());
    for (qsizetype i = 0; i < entries->size(); ++i) {
        const auto& entry = entries->at(i);
        if (entry && entry->categoryID && decisions.decide(i, *entry->categoryID, true, [&] {
                return itemIDs.contains(*entry->categoryID);
            }))
            sum += entry->value.value_or(0);
    }
    return sum;
}

// One point per snapshot, oldest first, from the sums of the chosen asset and liability items.
QList<QNChartLog> groupPoints(const std::shared_ptr<QNP_Model>& model,
                              const QSet<QString>& assetItems, const QSet<QString>& liabilityItems)
{
    QList<QNChartLog> points;
    if (!model || !model->qnLogArray)
        return points;
    points.reserve(model->qnLogArray->size());
    DecisionsByPosition assetDecisions, liabilityDecisions;
    for (auto it = model->qnLogArray->crbegin(); it != model->qnLogArray->crend(); ++it) {
        const auto& log = *it;
        if (!log)
            continue;
        QNChartLog point;
        point.year = wholeNumber(log->year);
        point.month = wholeNumber(log->month);
        point.assets = sumOf(log->assetLogs, assetItems, assetDecisions);
        point.liabilities = sumOf(log->liabilityLogs, liabilityItems, liabilityDecisions);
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
    const auto items = m_appData ? m_appData->assetscat : nullptr;
    return groupPoints(m_appData,
                       idsOfItems(items,
                                  [&](const SB_InventoryItem& item) {
                                      return sameText(item.collectionID, collectionID);
                                  }),
                       {});
}

QList<QNChartLog> QNData::arrayOfLocationItemLogs(const Text& locationID) const
{
    const auto items = m_appData ? m_appData->assetscat : nullptr;
    return groupPoints(m_appData,
                       idsOfItems(items,
                                  [&](const SB_InventoryItem& item) {
                                      return sameText(item.locationID, locationID);
                                  }),
                       {});
}

QList<QNChartLog> QNData::arrayOfTaggedCategoryLogs() const
{
    if (!m_appData)
        return {};
    const auto tagged = [this](const SB_InventoryItem& item) {
        return carriesAnyTag(item, selectedTagIDs);
    };
    return groupPoints(m_appData, idsOfItems(m_appData->assetscat, tagged),
                       idsOfItems(m_appData->liabilitycat, tagged));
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
                names += tag->name.value_or(QString());
            }
        }
    return names + QLatin1Char(')');
}
