/*
 * Builds the list row of an item from the shared item cell, adding the full name as a tooltip.
 * What the value field shows follows the list's sort order, and for amounts also the chosen value
 * type. fillValue makes that choice and writes straight into the cell's field; for a sort number
 * it does not know, it leaves the field as the shared cell had it.
 */
#include "ItemListCells.h"

#include "store/data/ItemValues.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/cells/CellFormats.h"
#include "ui/cells/ItemScreenCells.h"

namespace {

void fillValue(CellText& field, const SB_InventoryItem& item,
               const ItemListCells::ItemContext& context)
{
    switch (context.sortInventoryBy) {
    // Sorting by name shows the same amount as sorting by value.
    case 0:
    case 1:
        field.toolTip = ItemListCells::tr("Item's purchase price");
        if (context.valueTypeSelected == 0) {
            field.text = CellFormats::moneyText(item.purchasePrice);
        } else if (context.valueTypeSelected == 1) {
            field.text = CellFormats::moneyText(item.replacementCost);
        } else if (context.valueTypeSelected == 2 && context.values) {
            // An item without a logged value keeps the text the shared cell came with.
            if (const auto logged = context.values->loggedValue(item))
                field.text = CellFormats::moneyText(logged);
        }
        break;
    case 2:
        field.text = CellFormats::shortDate(item.purchaseTS);
        field.toolTip = ItemListCells::tr("Item's purchase date");
        break;
    case 3:
        field.text = CellFormats::shortDate(item.createTS);
        field.toolTip = ItemListCells::tr("Item's create date");
        break;
    case 4:
        field.text = item.make.value_or(QString());
        field.toolTip = ItemListCells::tr("Item's make");
        break;
    default:
        break;
    }
}

} // namespace

QNCategoryCellView ItemListCells::categoryCell(const SB_InventoryItem& item,
                                               const ItemContext& context)
{
    QNCategoryCellView cell = ItemScreenCells::itemCell(item);
    // A name cut short at the row's end is read whole here: an item and its copy differ at
    // the end.
    cell.nameField.toolTip = cell.nameField.text;
    // Has to follow itemCell, whose value field it writes over.
    fillValue(cell.valueField, item, context);
    return cell;
}
