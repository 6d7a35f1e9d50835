/*
 * Fills the cell of a listed item and words the count and total value of a list. The cell's
 * thumbnail comes from the search in ItemScreenCells, and both summary texts format their total
 * through one helper.
 */
#include "ListedItemCells.h"

#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/common/TagTokenField.h"
#include "util/QNCurrencyFormatter.h"

namespace {

QString wholeMoney(double amount)
{
    const QNCurrencyFormatter money(0, QNCurrencyFormatter::parenthesesFormat.toString());
    return money.stringFromNumber(amount);
}

} // namespace

// Unlike ItemScreenCells::itemCell(), this neither colours archived names nor fills the loan mark.
QNCategoryCellView ListedItemCells::itemCell(const SB_InventoryItem& item)
{
    QNCategoryCellView cell;
    cell.nameField.text = ShownName::of(item.Name);
    cell.descField.text = item.desc.value_or(QString());
    cell.descField.toolTip = cell.descField.text;
    cell.tokenField.categoryTags = TagTokenField::tagsForIDs(item.tags);
    for (const auto& tag : std::as_const(cell.tokenField.categoryTags))
        cell.tokenField.objectValue << ShownName::of(tag->name);
    if (item.flagged)
        cell.flagView.name = QStringLiteral("ItemFlag2");
    else
        cell.flagView.hidden = true;
    const QString thumbnail = ItemScreenCells::thumbnailPath(item);
    if (!thumbnail.isEmpty())
        cell.url = QUrl::fromLocalFile(thumbnail);
    return cell;
}

QString ListedItemCells::itemsInfo(int count, double total)
{
    // tr() puts the count in for %Ln and picks the plural form by it, which leaves %1 for the
    // money text.
    return tr("%Ln item(s). Current value: %1", nullptr, count).arg(wholeMoney(total));
}

QString ListedItemCells::tallyToolTip(int count, double total)
{
    return tr("%Ln item(s). Total current value: %1", nullptr, count).arg(wholeMoney(total));
}
