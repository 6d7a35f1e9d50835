/*
 * Turns room, collection and location records into the views their list cells draw. A shared
 * helper fills name and description, and each function then adds its own figures, mostly from the
 * tally. Nothing is kept between calls, so a changed record or tally shows once its cell is made
 * again.
 */
#include "PlaceCells.h"

#include "places/core/LocationListEngine.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/ShownName.h"
#include "ui/cells/ListedItemCells.h"
#include "util/QNCurrencyFormatter.h"

namespace {

// Works for any cell with a nameField and a descField; a missing description becomes empty text.
template <class Cell, class T> Cell titled(const T& record)
{
    Cell cell;
    cell.nameField.text = ShownName::of(record.name);
    // A name too long for its column is cut with an ellipsis; the tooltip holds it whole.
    cell.nameField.toolTip = cell.nameField.text;
    cell.descField.text = record.desc.value_or(QString());
    cell.descField.toolTip = cell.descField.text;
    return cell;
}

} // namespace

QString PlaceCells::tallyToolTip(const PlaceTally& tally)
{
    return ListedItemCells::tallyToolTip(tally.count, tally.total);
}

QNRoomCellView PlaceCells::roomCell(const QNP_Rooms& room, const PlaceTally& tally)
{
    auto cell = titled<QNRoomCellView>(room);
    // Rooms show the number of items, grouped as the default locale does: 1200 reads "1,200" in US
    // English. The total appears in the tooltip.
    cell.countField.text = QLocale().toString(tally.count);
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
    // The estimate comes from the location itself, not from the tally, and so gets no tally
    // tooltip.
    cell.estimateField.text = QNCurrencyFormatter::currencyFormattedString(
        LocationListEngine::estimateOf(location), false);
    cell.valueField.text = QNCurrencyFormatter::currencyFormattedString(tally.total, false);
    cell.valueField.toolTip = tallyToolTip(tally);
    return cell;
}
