/*
 * Keeps a working list of items beside the stored packing list and changes the record's fields
 * only in writeFields(). Items chosen in the picker are appended and removed ones filtered out;
 * both paths end in showItems(), which brings m_itemsArray, the table's rows and the remove
 * commands into step. For a save, readForm() turns down a duplicate name, insertRecord() makes a
 * list for a form that has none, and writeFields() stores the texts and the item IDs.
 * setPackingRecord() only holds the record, so setValues() has to follow it to fill the form.
 */
#include "PackingEditControl.h"

#include "PackingItemPicker.h"
#include "platform/NotificationNames.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/cells/ListedItemCells.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/UnsavedChange.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// The name, the thumbnail and the tags of an item, and nothing else.
QNCategoryCellView editorCell(const SB_InventoryItem& item)
{
    QNCategoryCellView cell = ListedItemCells::itemCell(item);
    // A long name is cut short in the narrow editor: the tooltip shows it whole.
    cell.nameField.toolTip = cell.nameField.text;
    cell.descField = {};
    cell.flagView = {};
    // Has to come after the reset above, which would otherwise overwrite it with the default.
    cell.flagView.hidden = true;
    return cell;
}

} // namespace

PackingEditControl::PackingEditControl(QWidget* parent)
    : RecordEditor(parent), m_picker(new PackingItemPicker(this))
{
    setObjectName(QStringLiteral("PackingEditControl"));
    buildForm();
    // Joins the chosen items after the present ones into a new list: with A and B listed and C
    // chosen, the table shows A, B, C.
    connect(m_picker, &PackingItemPicker::itemsChosen, this,
            [this](const PackingItems::Items& items) { showItems(m_itemsArray + items); });
}

void PackingEditControl::buildForm()
{
    m_tagNameCtl = textField(QStringLiteral("tagNameCtl"));
    m_tagDescCtl = textField(QStringLiteral("tagDescCtl"));

    m_itemsTableView = new HoverTableView;
    m_itemsTableView->setObjectName(QStringLiteral("itemsTableView"));
    m_itemsTableView->horizontalHeader()->hide();
    m_itemsTableView->horizontalHeader()->setStretchLastSection(true);
    m_itemsTableView->verticalHeader()->hide();
    m_itemsTableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_itemsTableView->verticalHeader()->setDefaultSectionSize(QNCategoryCellView::rowHeight);
    m_itemsTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_itemsTableView->setMinimumHeight(3 * QNCategoryCellView::rowHeight);
    m_itemsModel = new RecordTableModel<SB_InventoryItem>(
        [](const SB_InventoryItem& item) { return ShownName::of(item.Name); }, {}, this);
    m_itemsTableView->setModel(m_itemsModel);
    // The cell is built from the record each time the delegate asks, so it needs no copy of its
    // own. A row without a record yields nullopt instead of a cell.
    m_itemsTableView->setItemDelegate(new RecordCellDelegate<QNCategoryCellView>(
        [this](const QModelIndex& index) -> std::optional<QNCategoryCellView> {
            const auto item = m_itemsModel->recordAt(index.row());
            return item ? std::optional(editorCell(*item)) : std::nullopt;
        },
        m_itemsTableView));
    // The table gets its selection model from setModel(), so this connection must come after that
    // call. Setting another model later would bring a new selection model, and this connection
    // would not cover it.
    connect(m_itemsTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PackingEditControl::selectionDidChange);

    m_addItemBtn = new QPushButton(tr("Add Items ..."));
    m_addItemBtn->setObjectName(QStringLiteral("addItemBtn"));
    connect(m_addItemBtn, &QPushButton::clicked, this, [this] { addItemsClick(m_addItemBtn); });
    m_removeItemBtn = new QPushButton(tr("Remove"));
    m_removeItemBtn->setObjectName(QStringLiteral("removeItemBtn"));
    connect(m_removeItemBtn, &QPushButton::clicked, this, &PackingEditControl::removetemsClick);
    auto* menu = new QMenu(this);
    m_removeItemMenuCommand = menu->addAction(tr("Remove"));
    connect(m_removeItemMenuCommand, &QAction::triggered, this,
            &PackingEditControl::removetemsClick);
    // Without this policy the table does not emit customContextMenuRequested, and the menu would
    // not open.
    m_itemsTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_itemsTableView, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) {
                // For a scroll area such as this table the position is relative to the viewport,
                // not to the widget, so the viewport has to do the mapping.
                menu->popup(m_itemsTableView->viewport()->mapToGlobal(at));
            });
    // Sets the starting state, with nothing selected and removal disabled. It uses both the button
    // and the menu command, so it must run after they are created.
    selectionDidChange();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addItemBtn);
    buttons->addWidget(m_removeItemBtn);
    buttons->addStretch();
    auto* form = new QWidget;
    auto* rows = new QFormLayout(form);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addRow(tr("Name:"), m_tagNameCtl);
    rows->addRow(tr("Note:"), m_tagDescCtl);
    rows->addRow(tr("Items:"), m_itemsTableView);
    rows->addRow(QString(), buttons);
    layOut(form);
    setMinimumWidth(440);
}

void PackingEditControl::setPackingRecord(std::shared_ptr<QNP_PackingList> list)
{
    m_packingRecord = std::move(list);
}

void PackingEditControl::setValues()
{
    if (!m_packingRecord) {
        titleLabel()->setText(tr("Add a new Packing List"));
        m_tagNameCtl->clear();
        m_tagDescCtl->clear();
        return;
    }
    titleLabel()->setText(tr("Edit Packing List"));
    // Remembered as stored, blanks included, because readForm() compares against it to let a list
    // keep its own name.
    m_originalTagName = m_packingRecord->name.value_or(QString());
    m_tagNameCtl->setText(*m_originalTagName);
    m_tagDescCtl->setText(m_packingRecord->note.value_or(QString()));
    showItems(PackingItems::itemsOf(m_packingRecord->itemList, true));
}

// Changes to the working list go through here, so that the array which is saved and the rows which
// are shown stay the same. The remove commands are refreshed by hand because a model reset clears
// the selection without emitting selectionChanged.
void PackingEditControl::showItems(PackingItems::Items items)
{
    m_itemsArray = std::move(items);
    m_itemsModel->setRows(m_itemsArray);
    selectionDidChange();
}

void PackingEditControl::selectionDidChange()
{
    const bool selected = m_itemsTableView->selectionModel()->hasSelection();
    m_removeItemBtn->setEnabled(selected);
    m_removeItemMenuCommand->setEnabled(selected);
}

void PackingEditControl::addItemsClick(QWidget* sender)
{
    // The IDs come from the working list and not from the record, so the picker knows of items
    // added or removed since the last save.
    m_picker->toggle(sender ? sender : m_itemsTableView, PackingItems::idsOf(m_itemsArray));
}

Popover* PackingEditControl::RBLSelectionPopover() const
{
    return m_picker->RBLSelectionPopover();
}

void PackingEditControl::removetemsClick()
{
    // The records are collected before the table changes, since row numbers lose their meaning
    // once rows are replaced. With A, B, C, D listed and rows 1 and 3 selected, B and D are
    // collected and A and C are kept.
    QList<std::shared_ptr<SB_InventoryItem>> removed;
    for (const QModelIndex& index : m_itemsTableView->selectionModel()->selectedRows())
        removed.append(m_itemsModel->recordAt(index.row()));
    if (removed.isEmpty())
        return;
    PackingItems::Items kept;
    // Compares shared pointers, thus item objects and not their names: two different items with
    // the same name are told apart. The order of the kept items does not change.
    for (const auto& item : std::as_const(m_itemsArray))
        if (!removed.contains(item))
            kept.append(item);
    showItems(kept);
}

QStringList PackingEditControl::requiredTexts() const
{
    return {m_tagNameCtl->text()};
}

QString PackingEditControl::requiredMessage() const
{
    return tr("A Packing List name cannot be empty!");
}

bool PackingEditControl::readForm()
{
    // The save is refused only if another list has the name and it is not this list's original
    // one. With "Ski" stored, typing "Beach" while another list is called "Beach" is refused,
    // whereas "Ski " trims to "Ski" and passes. A new list has no original name, so a match alone
    // refuses it. Without a loaded model the check is skipped.
    const QString name = m_tagNameCtl->text();
    const auto model = QNData::shared()->appData();
    // The list's own name, as it was, passes; both sides are compared trimmed, so that a stored
    // name with blanks around it can be saved unchanged. The list itself, in the store since a
    // save that failed, is no other list.
    if (model &&
        RecordScan::otherWith(model->packing, &QNP_PackingList::name, name,
                              m_packingRecord.get()) &&
        (!m_originalTagName || trimWhitespace(name) != trimWhitespace(*m_originalTagName))) {
        showError(tr("A Packing List with the same name already exists!"));
        return false;
    }
    return true;
}

QString PackingEditControl::recordID() const
{
    return m_packingRecord ? m_packingRecord->ID.value_or(QString()) : QString();
}

OpenRecord::Found PackingEditControl::findRecordAgain()
{
    return OpenRecord::findAgain(m_packingRecord, &QNP_Model::packing);
}

void PackingEditControl::insertRecord()
{
    // Only the texts go in here; the items reach the new list through writeFields().
    m_packingRecord =
        QNData::shared()->insertNewPackingList(m_tagNameCtl->text(), m_tagDescCtl->text());
}

std::function<void()> PackingEditControl::withdrawal() const
{
    // Captures the pointer by value, so that the list stays reachable after forgetRecord() has
    // reset the member.
    return [list = m_packingRecord] { QNData::shared()->deletePackingRecord(list); };
}

std::function<void()> PackingEditControl::restoration() const
{
    return UnsavedChange::restoring(m_packingRecord);
}

void PackingEditControl::writeFields()
{
    // Dereferenced without a check: a record must have been set or inserted before this runs.
    QNP_PackingList& list = *m_packingRecord;
    list.name = m_tagNameCtl->text();
    list.note = m_tagDescCtl->text();
    QStringList ids;
    for (const auto& item : std::as_const(m_itemsArray))
        ids.append(item->ID.value_or(QString()));
    list.itemList = makeIdList(ids);
}

QStringList PackingEditControl::savedNotifications() const
{
    return {NotificationNames::dataReFetched, NotificationNames::PListRecordSave};
}
