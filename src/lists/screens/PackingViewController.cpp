/*
 * Adds the item side of the packing lists screen to the shared list screen: a bar of commands,
 * menu entries, a sort button and the total weight. detailsOf hands over the items of a list and
 * remembers that list in m_selectedPackingObject, which the add and remove commands then work on.
 * Each refill of the detail rows resets their model, and the reset handler disables the item
 * commands and weighs the rows again. Adding and removing both work out a complete new list of IDs
 * and pass it to changeItemList, which alone writes it to the record.
 */
#include "PackingViewController.h"

#include "lists/editors/PackingAskDeleteControl.h"
#include "lists/editors/PackingBgView.h"
#include "lists/editors/PackingItemPicker.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/SaveRunner.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// The texts are only marked for translation here, because this constant exists before a translator
// can be installed. They must be looked up under the same context, RecordListScreen, when they are
// shown.
const RecordListScreen::Description kPacking{
    PackingViewController::ClassName,
    QT_TRANSLATE_NOOP("RecordListScreen", "Packing Lists"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Items on the list"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Delete selected Packing List"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Add a new Packing List"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Edit selected Packing List"),
    NotificationNames::PListRecordSave,
    NotificationNames::PListDelete,
    []() -> ConfirmationVC* { return new PackingAskDeleteControl; },
    QT_TRANSLATE_NOOP("RecordListScreen", "Multiple (%1) packing lists"),
    false,
    RowActions::Commands::EditAndRemove,
    true,
};

// Read from the model at each call, so no copy of the unit can go stale here. Without a loaded
// model, PackingItems::weightUnit is given nullopt and decides what to use.
QString storedWeightUnit()
{
    const auto model = QNData::shared()->appData();
    return PackingItems::weightUnit(model ? model->weightUnit : std::nullopt);
}

} // namespace

// The order of the steps matters: the bar and the menu must both be built before
// disableItemRelatedCommands runs, since it uses their buttons and actions without checking them.
// The sort key is built from the class name and becomes PackingViewController_vcItemsSortOrderKey.
// The nullptr stands where the tags screen passes its function for deleting several records.
PackingViewController::PackingViewController(QWidget* parent)
    : RecordListScreenOf(
          kPacking,
          {&QNP_Model::packing, &PackingCellView::forList, &QNData::deletePackingRecord, nullptr},
          new PackingBgView, parent),
      m_itemsSortOrderKey(QStringLiteral("%1_vcItemsSortOrderKey").arg(QLatin1String(ClassName))),
      m_picker(new PackingItemPicker(this))
{
    setCanSort(true);
    // Must be known before buildItemsBar, which picks the arrow of the sort button from it.
    m_itemListSortOrderAscending = UserDefaults::boolForKeyOrWrite(m_itemsSortOrderKey, true);
    itemINfoField()->hide();
    detailTable()->verticalHeader()->setDefaultSectionSize(itemRowHeight);
    addToItemsPanel(buildItemsBar());
    buildItemsMenu();
    connect(detailActions(), &RowActions::deleteRequested, this,
            &PackingViewController::removeItemFromPackingListClick);
    // This is tied to the selection model the table has now. Giving the table another model would
    // replace that selection model, and the item commands would no longer follow the selection.
    connect(detailTable()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        disableItemSelectionCommands(!detailTable()->selectionModel()->hasSelection());
    });
    // Every refill of the detail rows, whatever its cause, drops their selection and weighs them
    // again.
    connect(detailModel(), &QAbstractItemModel::modelReset, this, [this] {
        // A model reset clears the selection without emitting selectionChanged, so the handler
        // above would leave Remove enabled with nothing selected.
        disableItemSelectionCommands(true);
        updateTotalWeight();
    });
    connect(m_picker, &PackingItemPicker::itemsChosen, this,
            &PackingViewController::addChosenItems);
    // No list is selected yet; recordSelectionChanged enables the commands once one is.
    disableItemRelatedCommands(true);
}

// The bar is created without a parent and handed to addToItemsPanel. The controls get the bar as
// their parent when they are added to its layout.
QWidget* PackingViewController::buildItemsBar()
{
    auto* bar = new QWidget;
    m_addItemsBtn = new QPushButton(tr("Add Items ..."));
    m_addItemsBtn->setObjectName(QStringLiteral("addItemsBtn"));
    // The button passes itself as the place where the picker opens, while the menu command passes
    // the table.
    connect(m_addItemsBtn, &QPushButton::clicked, this,
            [this] { addItemsToPackingListClick(m_addItemsBtn); });
    m_removeItemsBtn = new QPushButton(tr("Remove"));
    m_removeItemsBtn->setObjectName(QStringLiteral("removeItemsBtn"));
    connect(m_removeItemsBtn, &QPushButton::clicked, this,
            &PackingViewController::removeItemFromPackingListClick);
    m_itemsSortOrderButton = new QToolButton;
    m_itemsSortOrderButton->setObjectName(QStringLiteral("itemsSortOrderButton"));
    m_itemsSortOrderButton->setAutoRaise(true);
    m_itemsSortOrderButton->setToolTip(tr("Sort by name"));
    m_itemsSortOrderButton->setArrowType(m_itemListSortOrderAscending ? Qt::UpArrow
                                                                      : Qt::DownArrow);
    connect(m_itemsSortOrderButton, &QToolButton::clicked, this,
            &PackingViewController::itemsSortOrderChangeHandler);
    m_totalWeightCtl = new QLabel;
    m_totalWeightCtl->setObjectName(QStringLiteral("totalWeightCtl"));
    m_totalWeightCtl->setToolTip(tr("Total weight"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 0);
    row->addWidget(m_addItemsBtn);
    row->addWidget(m_removeItemsBtn);
    row->addWidget(m_itemsSortOrderButton);
    row->addStretch(1);
    row->addWidget(m_totalWeightCtl);
    return bar;
}

// Add and remove come first in the items' menu, before its edit, jump and value history.
void PackingViewController::buildItemsMenu()
{
    QMenu* menu = itemsContextMenu();
    // The actions are picked by position: edit must be first and jump second in the menu at this
    // point. The list is taken before anything is inserted, as the insertions shift the positions.
    // disableItemSelectionCommands uses both pointers unchecked, so both actions must exist.
    const QList<QAction*> base = menu->actions();
    m_editItemsMenu = base.value(0);
    m_jumpItemsMenu = base.value(1);
    m_addItemsMenu = new QAction(tr("Add Items ..."), menu);
    connect(m_addItemsMenu, &QAction::triggered, this,
            [this] { addItemsToPackingListClick(detailTable()); });
    m_removeItemsMenu = new QAction(tr("Remove"), menu);
    connect(m_removeItemsMenu, &QAction::triggered, this,
            &PackingViewController::removeItemFromPackingListClick);
    // Both insertions go before the edit action, so the separator lands between Remove and edit.
    menu->insertActions(base.value(0), {m_addItemsMenu, m_removeItemsMenu});
    menu->insertSeparator(base.value(0));
}

std::shared_ptr<QNP_PackingList> PackingViewController::getSelectedPackingObject() const
{
    return recordAt(getSelectedRow());
}

// Remembers the list as a side effect, so the commands work on the same list the rows came from.
// Nullopt means that the row has no list; a list that exists gives Details, whatever it holds.
std::optional<RecordListScreen::Details> PackingViewController::detailsOf(int row)
{
    m_selectedPackingObject = recordAt(row);
    if (!m_selectedPackingObject)
        return std::nullopt;
    Details details;
    const PackingItems::Items items =
        PackingItems::itemsOf(m_selectedPackingObject->itemList, m_itemListSortOrderAscending);
    details.rows = m_itemRows.rowsFor(items, true);
    return details;
}

QNCategoryCellView PackingViewController::detailCell(const SB_InventoryItem& item) const
{
    return PackingItems::itemCell(item, storedWeightUnit());
}

void PackingViewController::recordSelectionChanged(bool selected)
{
    // The list is only dropped here, never set, because detailsOf does that. Once it is null,
    // adding and removing return without a change.
    if (!selected)
        m_selectedPackingObject = nullptr;
    disableItemRelatedCommands(!selected);
}

// The commands that act on the list's items wait for the next change of the master selection.
void PackingViewController::dataReloaded()
{
    disableItemRelatedCommands(true);
}

void PackingViewController::itemsSortOrderChangeHandler()
{
    // The flag must be turned before the refetch, because detailsOf passes it on as the sort
    // order. From true it becomes false, which is stored, and the arrow points down.
    m_itemListSortOrderAscending = !m_itemListSortOrderAscending;
    UserDefaults::setValue(m_itemsSortOrderKey, m_itemListSortOrderAscending);
    m_itemsSortOrderButton->setArrowType(m_itemListSortOrderAscending ? Qt::UpArrow
                                                                      : Qt::DownArrow);
    refetchCategories();
}

// Taken from the rows of the table and not from the record, so the weight and the picker's IDs
// match what is on screen.
PackingItems::Items PackingViewController::shownItems() const
{
    PackingItems::Items items;
    for (const auto& row : detailModel()->rows())
        items.append(row->category);
    return items;
}

void PackingViewController::updateTotalWeight()
{
    const auto model = QNData::shared()->appData();
    m_totalWeightCtl->setText(
        PackingItems::totalWeight(shownItems(), model ? model->weightUnit : std::nullopt));
}

// The two directions differ. Disabling also turns off the commands that need a selected item, but
// enabling leaves those alone, since they wait for the selection handler to report a selected row.
void PackingViewController::disableItemRelatedCommands(bool disable)
{
    m_addItemsBtn->setEnabled(!disable);
    m_addItemsMenu->setEnabled(!disable);
    if (disable)
        disableItemSelectionCommands(true);
}

void PackingViewController::disableItemSelectionCommands(bool disable)
{
    m_removeItemsBtn->setEnabled(!disable);
    for (QAction* action : {m_removeItemsMenu, m_jumpItemsMenu, m_editItemsMenu})
        action->setEnabled(!disable);
}

Popover* PackingViewController::RBLSelectionPopover() const
{
    return m_picker->RBLSelectionPopover();
}

void PackingViewController::addItemsToPackingListClick(QWidget* sender)
{
    // Needs both a current row in the master list and a list remembered by detailsOf.
    if (getSelectedRow() < 0 || !m_selectedPackingObject)
        return;
    m_picker->toggle(sender ? sender : detailTable(), PackingItems::idsOf(shownItems()));
}

void PackingViewController::addChosenItems(const PackingItems::Items& items)
{
    // The picker answers later, and by then the selection may be gone; the choice is then dropped.
    if (m_selectedPackingObject)
        changeItemList(PackingItems::withAdded(items, m_selectedPackingObject->itemList));
}

void PackingViewController::removeItemFromPackingListClick()
{
    QList<int> rows;
    for (const QModelIndex& index : detailTable()->selectionModel()->selectedRows())
        rows.append(index.row());
    if (!m_selectedPackingObject || rows.isEmpty())
        return;
    // A set, because rows can share an ID. For a list of A, B, A with one row of A selected, the
    // set is {A} and the list that is saved is B.
    QSet<QString> removed;
    // Rows without a record or whose item has no ID are passed over.
    for (int row : rows)
        if (const auto record = detailModel()->recordAt(row); record && record->category->ID)
            removed.insert(*record->category->ID);
    changeItemList(PackingItems::withoutIDs(m_selectedPackingObject->itemList, removed));
}

// A failed save is shown by the runner, and the list is as it was.
void PackingViewController::changeItemList(const QStringList& ids)
{
    // The command holds the list itself, so the change goes to this list even if another one is
    // selected by the time it runs. The screen is held weakly, as it may be closed by then.
    QPointer<PackingViewController> self = this;
    SaveRunner::saveCommand(this,
                            [self, list = m_selectedPackingObject, ids] {
                                // The rows are refetched straight after the change, within the
                                // command, so the order of these two steps must stay.
                                list->itemList = makeIdList(ids);
                                if (self)
                                    self->refetchCategories();
                            },
                            {});
}
