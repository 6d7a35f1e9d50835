/*
 * Turns a packing list's stored IDs into items and works out the texts, ID lists and rows shown
 * for them. itemsOf resolves IDs against the shared store and yields the sorted items that the
 * total and the ID set are taken from; withAdded and withoutIDs return a new ID list and leave
 * saving it to the caller. Nothing is kept between calls, so a result must be worked out again
 * once the list or the store changes.
 */
#include "PackingItems.h"

#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/cells/ListedItemCells.h"
#include "util/NameOrder.h"
#include "util/WeightUnit.h"

#include <QImage>

#include <algorithm>

Q_LOGGING_CATEGORY(packingWeights, "stowbook.packing.weights", QtWarningMsg)

PackingItems::Items PackingItems::itemsOf(const IdList& ids, bool ascending)
{
    Items items;
    if (!ids)
        return items;
    const QNData* store = QNData::shared();
    items.reserve(ids->size());
    // An ID the store no longer knows is dropped here, so the result holds no null pointer;
    // totalWeight, withAdded and idsOf rely on that, as they dereference each item unchecked.
    for (const QString& id : std::as_const(*ids))
        if (auto item = store->getInventoryFromID(id))
            items.append(std::move(item));
    sortByName(items, ascending);
    return items;
}

void PackingItems::sortByName(Items& items, bool ascending)
{
    NameOrder::sort(items, ascending, [](const std::shared_ptr<SB_InventoryItem>& item) {
        return item->Name.value_or(QString());
    });
}

QString PackingItems::weightUnit(const std::optional<QString>& stored, const QLocale& locale)
{
    return WeightUnit::shown(stored, locale.measurementSystem());
}

QString PackingItems::totalWeight(const Items& items, const std::optional<QString>& storedUnit,
                                  const QLocale& locale)
{
    if (items.isEmpty())
        return {};
    double sum = 0;
    for (const auto& item : items) {
        // Weights of 1.5, none and 2 give 3.5. If no item has a weight the sum stays 0 and is
        // still shown with the unit.
        if (!item->weight)
            continue;
        sum += *item->weight;
        // The macro evaluates its arguments only while the category is enabled, so these strings
        // normally cost nothing.
        qCDebug(packingWeights, "%s - %s", qUtf8Printable(item->Name.value_or(QString())),
                qUtf8Printable(QString::number(*item->weight)));
    }
    // One arg() call fills both places at once, so a percent sequence inside a stored unit is not
    // taken for a place marker.
    return QStringLiteral("%1 %2").arg(WeightUnit::text(sum, locale),
                                       weightUnit(storedUnit, locale));
}

QStringList PackingItems::withAdded(const Items& chosen, const IdList& ids)
{
    // Duplicates are kept: chosen C with the list A, B, A, where B's item is gone, gives C, A, A.
    QStringList result;
    for (const auto& item : chosen)
        result.append(item->ID.value_or(QString()));
    if (ids) {
        const QNData* store = QNData::shared();
        for (const QString& id : std::as_const(*ids))
            if (store->getInventoryFromID(id))
                result.append(id);
    }
    return result;
}

QStringList PackingItems::withoutIDs(const IdList& ids, const QSet<QString>& removed)
{
    QStringList result;
    if (ids)
        for (const QString& id : std::as_const(*ids))
            if (!removed.contains(id))
                result.append(id);
    return result;
}

GenericSelectionRecordList PackingItems::offer(const QNP_Model& model, const QSet<QString>& present)
{
    GenericSelectionRecordList records;
    if (!model.assetscat)
        return records;
    for (const auto& item : std::as_const(*model.assetscat)) {
        // An item without an ID cannot match present, so it is offered too, with an empty ID in
        // its record.
        if (!item || (item->ID && present.contains(*item->ID)))
            continue;
        const QString thumbnail = ItemScreenCells::thumbnailPath(*item);
        records.append(GenericSelectionRecord::make(
            item->ID.value_or(QString()), ShownName::of(item->Name), item->desc.value_or(QString()),
            thumbnail.isEmpty() ? QImage() : QImage(thumbnail)));
    }
    return records;
}

QSet<QString> PackingItems::idsOf(const Items& items)
{
    QSet<QString> ids;
    for (const auto& item : items)
        if (item->ID)
            ids.insert(*item->ID);
    return ids;
}

QNCategoryCellView PackingItems::itemCell(const SB_InventoryItem& item, const QString& unit)
{
    QNCategoryCellView cell = ListedItemCells::itemCell(item);
    if (item.weight)
        cell.weightField.text = QStringLiteral("%1 %2").arg(WeightUnit::text(*item.weight), unit);
    ItemScreenCells::fillLoanTag(cell.loanTagView, item);
    return cell;
}
