/*
 * Fills the tag rows with their counts and the detail side with the items of the selected tag.
 * Both go through TagItems::of and share m_itemValues; a row asks for the totals alone, while
 * detailsOf asks for the items as well.
 */
#include "TagsViewController.h"

#include "TagItems.h"
#include "lists/editors/QN_TagBgView.h"
#include "lists/editors/TagAskDeleteControl.h"
#include "platform/NotificationNames.h"
#include "ui/cells/ListedItemCells.h"

namespace {

const RecordListScreen::Description kTags{
    TagsViewController::ClassName,
    QT_TRANSLATE_NOOP("RecordListScreen", "Inventory Tags"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Tagged items"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Delete selected tag"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Add a new tag"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Edit selected tag"),
    NotificationNames::TagRecordSave,
    NotificationNames::TagDelete,
    []() -> ConfirmationVC* { return new TagAskDeleteControl; },
    QT_TRANSLATE_NOOP("RecordListScreen", "Multiple (%1) tags"),
    true,
    RowActions::Commands::EditOnly,
    true,
};

} // namespace

// The cell function captures this while the base is still being built. It must not be called
// before the constructor is done, because tagCell uses m_itemValues, which is created after the
// base.
TagsViewController::TagsViewController(QWidget* parent)
    : RecordListScreenOf(kTags,
                         {&QNP_Model::tags, [this](const QNP_Tags& tag) { return tagCell(tag); },
                          &QNData::deleteTagRecord, &QNData::deleteTagRecords},
                         new QN_TagBgView, parent)
{
}

QNTagCellView TagsViewController::tagCell(const QNP_Tags& tag)
{
    QNTagCellView cell = QNTagCellView::forTag(tag);
    const auto model = QNData::shared()->appData();
    // Without a loaded model the row shows a count of 0 and a total of 0.
    const TagItems items =
        model ? TagItems::of(*model, tag.ID, m_itemValues, TagItems::Keep::Totals) : TagItems();
    cell.countField.text = QLocale().toString(items.count);
    cell.countField.toolTip = ListedItemCells::tallyToolTip(items.count, items.total);
    return cell;
}

std::optional<RecordListScreen::Details> TagsViewController::detailsOf(int row)
{
    const auto tag = recordAt(row);
    if (!tag)
        return std::nullopt;
    // A tag without a loaded model gives empty Details, whereas a row without a tag gives nullopt.
    const auto model = QNData::shared()->appData();
    if (!model)
        return Details();
    const TagItems items = TagItems::of(*model, tag->ID, m_itemValues);
    return Details{m_itemRows.rowsFor(items.items, true), items.total};
}
