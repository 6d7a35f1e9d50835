#include "PlaceCells.h"

#include "places/core/LocationListEngine.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/common/TagTokenField.h"
#include "util/QNCurrencyFormatter.h"

namespace {

template <class Cell, class T> Cell titled(const T& record)
{
    Cell cell;
    cell.nameField.text = record.name.value_or(QString());
    cell.descField.text = record.desc.value_or(QString());
    cell.descField.toolTip = cell.descField.text;
    return cell;
}

} // namespace

QString PlaceCells::tallyToolTip(const PlaceTally& tally)
{
    const QNCurrencyFormatter money(0, QNCurrencyFormatter::parenthesesFormat.toString());
    return tr("%1 item(s). Total current value: %2")
        .arg(tally.count)
        .arg(money.stringFromNumber(tally.total));
}

QNRoomCellView PlaceCells::roomCell(const QNP_Rooms& room, const PlaceTally& tally)
{
    auto cell = titled<QNRoomCellView>(room);
    cell.countField.text = QString::number(tally.count);
    cell.countField.toolTip = tallyToolTip(tally);
    return cell;
}

QNCollectionCellView PlaceCells::collectionCell(const QNP_Collections& collection,
                                                const PlaceTally& tally)
{
    auto cell = titled<QNCollectionCellView>(collection);
    cell.valueField.text = QNCurrencyFormatter::currencyFormattedString(tally.total, false);
    cell.valueField.toolTip = tallyToolTip(tally);
    return cell;
}

QNLocCellView PlaceCells::locationCell(const QNPAssetLocation& location, const PlaceTally& tally)
{
    auto cell = titled<QNLocCellView>(location);
    cell.estimateField.text = QNCurrencyFormatter::currencyFormattedString(
        LocationListEngine::estimateOf(location), false);
    cell.valueField.text = QNCurrencyFormatter::currencyFormattedString(tally.total, false);
    cell.valueField.toolTip = tallyToolTip(tally);
    return cell;
}

QString PlaceCells::itemsInfo(int count, double total)
{
    const QNCurrencyFormatter money(0, QNCurrencyFormatter::parenthesesFormat.toString());
    return tr("%1 item(s). Current value: %2").arg(count).arg(money.stringFromNumber(total));
}

QNCategoryCellView PlaceCells::itemCell(const SB_InventoryItem& item)
{
    QNCategoryCellView cell;
    cell.nameField.text = item.Name.value_or(QString());
    cell.descField.text = item.desc.value_or(QString());
    cell.descField.toolTip = cell.descField.text;
    cell.tokenField.categoryTags = TagTokenField::tagsForIDs(item.tags);
    for (const auto& tag : std::as_const(cell.tokenField.categoryTags))
        cell.tokenField.objectValue << tag->name.value_or(QString());
    if (item.flagged)
        cell.flagView.name = QStringLiteral("ItemFlag2");
    else
        cell.flagView.hidden = true;
    const QString thumbnail = ItemScreenCells::thumbnailPath(item);
    if (!thumbnail.isEmpty())
        cell.url = QUrl::fromLocalFile(thumbnail);
    return cell;
}
