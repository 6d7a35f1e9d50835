/*
 * Shows the contacts and, in two tabs, the items the selected contact is heir to and the items on
 * loan to it. The base screen fills the heirs list from detailsOf, and the reset of that list's
 * model makes the loaned list refill itself, so both follow the selection. The contact tallies,
 * the heirs total and the loaned total take item values from the shared m_itemValues. Each tab has
 * its own sort direction, kept in the user defaults and loaded at the first show. The delete key
 * in either tab concerns the selected contact, not the item under the cursor.
 */
#include "ContactsVC.h"

#include "HeirItems.h"

#include "items/editor/EditAssetCategoryViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/DeletionCounts.h"
#include "store/records/QNP_CategoryEx.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/cells/ListedItemCells.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/RBLAskDeleteItemVC.h"
#include "util/NameOrder.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The names under which the two sort directions are stored; renaming one loses the user's choice
// and starts again with ascending.
const char* const itemsSortOrderKey = "ContactsVC_vcItemsSortOrderKey";
const char* const loanedItemsSortOrderKey = "ContactsVC_vcLoanedItemsSortOrderKey";

// Marked for translation but kept in the source language: file-level constants are built before a
// translator can be installed, so tr() is applied at each use.
const char* const kDeleteQuestion =
    QT_TRANSLATE_NOOP("ContactsVC", "Please confirm that you want to delete the selected contacts. "
                                    "Deleting this record will remove it from all assigned items!");

const RecordListScreen::Description kContacts{
    ContactsVC::ClassName,
    QT_TRANSLATE_NOOP("RecordListScreen", "Contacts"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Items of the contact"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Delete selected contact"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Add a new contact"),
    QT_TRANSLATE_NOOP("RecordListScreen", "Edit selected contact"),
    NotificationNames::ContactsSave,
    NotificationNames::ContactsDelete,
    []() -> ConfirmationVC* {
        auto* ask = new RBLAskDeleteItemVC;
        ask->setFormTitle(ContactsVC::tr("Confirm deleting selected contact"));
        // This is the general question; deletionOf replaces it with one that counts what the
        // selected contact is tied to.
        ask->setFormDescription(ContactsVC::tr(kDeleteQuestion));
        ask->setNotificationName(NotificationNames::ContactsDelete);
        return ask;
    },
    QT_TRANSLATE_NOOP("RecordListScreen", "Multiple (%1) contacts"),
    false,
    RowActions::Commands::EditOnly,
    false,
};

using Rows = QList<std::shared_ptr<QNP_CategoryEx>>;

// Rows in the order of the items' names; equal names keep the store's order.
void sortByName(Rows& rows, bool ascending)
{
    NameOrder::sort(rows, ascending, [](const std::shared_ptr<QNP_CategoryEx>& row) {
        // Each row must carry an item, as it is dereferenced without a test. An item without a
        // name sorts as an empty string.
        return row->category->Name.value_or(QString());
    });
}

QToolButton* sortButton(const char* name)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(ContactsVC::tr("Sort by item name"));
    return button;
}

void showDirection(QToolButton* button, bool ascending)
{
    // A click has already flipped the checkable button, so it is set from the stored direction to
    // keep the two in step. setChecked does not emit clicked, so the sort handlers are not called
    // again.
    button->setChecked(ascending);
    button->setArrowType(ascending ? Qt::UpArrow : Qt::DownArrow);
}

// A tab's list with its sort button above it, at the right, and its summary line below it.
QWidget* tabPage(QToolButton* sortButton, QWidget* table, QLabel* summary)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    column->addWidget(sortButton, 0, Qt::AlignRight);
    // The stretch of 1 gives the list all the spare height; the button and the summary keep their
    // own.
    column->addWidget(table, 1);
    column->addWidget(summary);
    return page;
}

} // namespace

ContactsVC::ContactsVC(QWidget* parent)
    : RecordListScreenOf(kContacts,
                         {&QNP_Model::contacts,
                          [this](const QNP_Contact& contact) { return contactCell(contact); },
                          &QNData::deleteContact, nullptr},
                         nullptr, parent)
{
    // Has to come before the modelReset connection, because the refill it triggers uses the loaned
    // model and summary label created here.
    buildTabs();
    // The delete key in either item list asks to delete the selected contact.
    connect(detailTable(), &AGTableView::deleteSelectionFromTableView, this,
            [this] { deleteCategoryHandler(deleteButtonA()); });
    // The loaned list follows every refill and every emptying of the heirs list.
    connect(detailModel(), &QAbstractItemModel::modelReset, this,
            &ContactsVC::refetchLoanedInventoryItems);
}

void ContactsVC::buildTabs()
{
    m_itemsSortOrderButton = sortButton("itemsSortOrderButton");
    connect(m_itemsSortOrderButton, &QToolButton::clicked, this,
            &ContactsVC::itemsSortOrderChangeHandler);
    m_tabView = new QTabWidget;
    m_tabView->setObjectName(QStringLiteral("tabView"));
    // The heirs table and its summary move from the panel into the first tab, so that each
    // tab's summary line stands under its own list.
    QLayout* panel = detailTable()->parentWidget()->layout();
    // replaceWidget hands back the old layout item, which the caller owns, hence the delete. The
    // table itself is not deleted; tabPage gives it a new parent below.
    delete panel->replaceWidget(detailTable(), m_tabView);
    // Takes the label out of the layout but leaves it alive for the first tab.
    panel->removeWidget(itemINfoField());
    m_tabView->addTab(tabPage(m_itemsSortOrderButton, detailTable(), itemINfoField()), tr("Heirs"));
    m_tabView->addTab(buildLoanedList(), tr("Loaned items"));
}

QWidget* ContactsVC::buildLoanedList()
{
    m_loanedItemsSortOrderButton = sortButton("loanedItemsSortOrderButton");
    connect(m_loanedItemsSortOrderButton, &QToolButton::clicked, this,
            &ContactsVC::loanedItemsSortOrderChangeHandler);
    auto* table = HoverTableView::makeList("loanedItemsTableView", QNCategoryCellView::rowHeight);
    m_loanedItemsTableView = table;
    m_loanedModel = new RecordTableModel<QNP_CategoryEx>(
        [](const QNP_CategoryEx& row) {
            return row.category ? ShownName::of(row.category->Name) : QString();
        },
        {}, this);
    table->setModel(m_loanedModel);
    table->setItemDelegate(new RecordCellDelegate<QNCategoryCellView>(
        [this](const QModelIndex& index) -> std::optional<QNCategoryCellView> {
            // A row without an item gets no cell, so the delegate never dereferences a null item.
            const auto row = m_loanedModel->recordAt(index.row());
            if (!row || !row->category)
                return std::nullopt;
            return ListedItemCells::itemCell(*row->category);
        },
        table));
    // Lets eventFilter note the row under each mouse press, which getSelectedLoanedInventoryItem
    // falls back on when no row is selected.
    table->viewport()->installEventFilter(this);
    connect(table, &QAbstractItemView::doubleClicked, this,
            &ContactsVC::inventoryLoanedItemDoubleClickHandler);
    connect(table, &AGTableView::deleteSelectionFromTableView, this,
            [this] { deleteCategoryHandler(deleteButtonA()); });
    // The context menu is left to this screen because it offers a second command, "Show in
    // Inventory", besides editing.
    m_loanedActions =
        new RowActions(table, RowActions::Commands::EditOnly, RowActions::ContextMenu::LeftToOwner);
    connect(m_loanedActions, &RowActions::editRequested, this, [this](QAbstractItemView* view) {
        // With both flags false the editor opens at the item's row, whatever view is passed as
        // sender.
        inventoryLoanedItemEditHandler(view, false, false);
    });

    m_loanedItemsContextMenu = new QMenu(this);
    m_loanedItemsContextMenu->setObjectName(QStringLiteral("loanedItemsContextMenu"));
    connect(m_loanedItemsContextMenu->addAction(tr("Edit ...")), &QAction::triggered, this,
            [this] { inventoryLoanedItemEditHandler(m_loanedItemsTableView, false, false); });
    connect(m_loanedItemsContextMenu->addAction(tr("Show in Inventory")), &QAction::triggered, this,
            &ContactsVC::inventoryLoanedItemDoubleClickHandler);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // No menu opens over the empty space below the rows. The position is in viewport
        // coordinates, as scroll areas report it, so the viewport also does the mapping to the
        // screen.
        if (m_loanedItemsTableView->indexAt(at).isValid())
            m_loanedItemsContextMenu->popup(m_loanedItemsTableView->viewport()->mapToGlobal(at));
    });
    m_loanedItemsInfoField = new QLabel;
    m_loanedItemsInfoField->setObjectName(QStringLiteral("loanedItemsInfoField"));
    return tabPage(m_loanedItemsSortOrderButton, table, m_loanedItemsInfoField);
}

void ContactsVC::loadItemSortOrders()
{
    // The defaults are read once; from then on the members hold the directions, and the sort
    // handlers write each change back.
    if (m_sortOrdersLoaded)
        return;
    m_sortOrdersLoaded = true;
    m_itemListSortOrderAscending =
        UserDefaults::boolForKeyOrWrite(QLatin1String(itemsSortOrderKey), true);
    m_loanedItemListSortOrderAscending =
        UserDefaults::boolForKeyOrWrite(QLatin1String(loanedItemsSortOrderKey), true);
    showDirection(m_itemsSortOrderButton, m_itemListSortOrderAscending);
    showDirection(m_loanedItemsSortOrderButton, m_loanedItemListSortOrderAscending);
}

void ContactsVC::showEvent(QShowEvent* event)
{
    // Comes before the base class's handling, so that a list filled while showing is already
    // sorted in the stored direction.
    loadItemSortOrders();
    RecordListScreenOf::showEvent(event);
}

bool ContactsVC::eventFilter(QObject* watched, QEvent* event)
{
    // The press is noted, not consumed: it still goes to the base filter and on to the table.
    // rowAt gives -1 below the last row, which clears an earlier note.
    if (event->type() == QEvent::MouseButtonPress && m_loanedItemsTableView &&
        watched == m_loanedItemsTableView->viewport())
        m_clickedLoanedRow = m_loanedItemsTableView->rowAt(
            static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return RecordListScreenOf::eventFilter(watched, event);
}

// ---- Contacts ----------------------------------------------------------------------------

QNContactCellView ContactsVC::contactCell(const QNP_Contact& contact)
{
    QNContactCellView cell = QNContactCellView::forContact(contact);
    // The tallies of all contacts are worked out together for the first cell and shared by the
    // others painted in the same pass. With 30 visible contacts this is one run over the model
    // instead of 30.
    if (!m_paintTallies) {
        const auto model = QNData::shared()->appData();
        // Without a model the hash is empty, and each contact then counts 0 items.
        m_paintTallies =
            model ? HeirItems::tallies(*model, m_itemValues) : QHash<QString, HeirItems::Tally>();
        // A zero timer fires once control is back in the event loop, so the tallies last for the
        // current pass and the next paint sees changed data.
        QTimer::singleShot(0, this, [this] { m_paintTallies.reset(); });
    }
    // A contact without an ID gets an empty tally, as does one whose ID is missing from the hash.
    const HeirItems::Tally tally =
        contact.ID ? m_paintTallies->value(*contact.ID) : HeirItems::Tally();
    cell.countField.text = QLocale().toString(tally.count);
    cell.countField.toolTip = ListedItemCells::tallyToolTip(tally.count, tally.total);
    return cell;
}

void ContactsVC::openEditor(QWidget* anchor, const QRect& rect, int row)
{
    if (auto* editor = recordEditor()->open<EditContact>(anchor, rect, recordAt(row), {}))
        editor->setCanReorder(m_canReorder);
}

// Asked as the confirmation opens: the question says what the delete takes along.
std::function<void()> ContactsVC::deletionOf(const QList<int>& rows)
{
    const auto contact = rows.isEmpty() ? nullptr : recordAt(rows.first());
    const auto model = QNData::shared()->appData();
    // If the confirmation is of another type, or contact or model is missing, the general question
    // stays as it was.
    if (auto* ask = qobject_cast<RBLAskDeleteItemVC*>(askDelete()->confirmation());
        ask && contact && model)
        ask->setFormDescription(deleteQuestion(DeletionCounts::ofContact(*model, *contact)));
    // The contact is captured now, so OK deletes the one the question was about even if the
    // selection has moved since.
    return [contact] { QNData::shared()->deleteContact(contact); };
}

QString ContactsVC::deleteQuestion(const DeletionCounts::Contact& counts)
{
    // A sentence is added only for a count above zero. With 3 heir items and no open loans, the
    // text is the general question followed by the heir sentence alone.
    QStringList sentences{tr(kDeleteQuestion)};
    if (counts.heirItems > 0)
        sentences << tr("The contact is the heir of %Ln item(s), which will then have no heir.",
                        nullptr, int(counts.heirItems));
    if (counts.openLoans > 0)
        sentences << tr("%Ln open loan(s) to the contact keep its name as the borrower.", nullptr,
                        int(counts.openLoans));
    return sentences.join(QLatin1Char(' '));
}

// ---- Heirs list --------------------------------------------------------------------------

std::optional<RecordListScreen::Details> ContactsVC::detailsOf(int row)
{
    const auto contact = recordAt(row);
    if (!contact)
        return std::nullopt;
    // A missing model gives empty details, that is no rows and a total of nothing, whereas a
    // missing contact above gives no details at all.
    const auto model = QNData::shared()->appData();
    if (!model)
        return Details();
    const HeirItems items = HeirItems::of(*model, contact->ID, m_itemValues);
    Details details{m_heirRows.rowsFor(items.items, true), items.total};
    sortByName(details.rows, m_itemListSortOrderAscending);
    return details;
}

void ContactsVC::itemsSortOrderChangeHandler()
{
    m_itemListSortOrderAscending = !m_itemListSortOrderAscending;
    UserDefaults::setValue(QLatin1String(itemsSortOrderKey), m_itemListSortOrderAscending);
    showDirection(m_itemsSortOrderButton, m_itemListSortOrderAscending);
    // The rows are sorted in detailsOf, so the new direction shows once the base screen has
    // fetched them again.
    refetchCategories();
}

// ---- Loaned list -------------------------------------------------------------------------

void ContactsVC::refetchLoanedInventoryItems()
{
    Rows rows;
    const QList<int> selected = selectedRows();
    // Exactly one contact must be selected; with none or several the loaned list is emptied.
    const auto contact = selected.size() == 1 ? recordAt(selected.first()) : nullptr;
    const auto model = QNData::shared()->appData();
    // The ID test matters: an unset ID equals an unset loanedToID, so a contact without one would
    // otherwise collect every loan that has no borrower ID. It also guards the uses of *model
    // below.
    const bool listed = contact && contact->ID && model && model->loans;
    if (listed) {
        for (const auto& loan : std::as_const(*model->loans)) {
            // Returned loans and loans to others are skipped. If a contact has three loans, one
            // returned and one whose item is gone, a single row remains.
            if (!loan || loan->returned || loan->loanedToID != contact->ID)
                continue;
            // A loan whose item is gone has no row.
            if (auto item = QNData::shared()->getInventoryFromID(loan->itemID))
                rows.append(QNP_CategoryEx::initFrom(item, true));
        }
        sortByName(rows, m_loanedItemListSortOrderAscending);
    }
    // The noted row number belonged to the old rows and could point at a different item in the new
    // ones.
    m_clickedLoanedRow = -1;
    m_loanedModel->setRows(rows);
    // A contact with nothing on loan still gets a summary, for zero items; the line is blank only
    // when no list could be made.
    if (listed)
        m_loanedItemsInfoField->setText(loanedSummary(*model, rows));
    else
        m_loanedItemsInfoField->clear();
}

// The rows counted as listed; an item lent twice to the contact is worth its value once.
QString ContactsVC::loanedSummary(const QNP_Model& model, const Rows& rows)
{
    // The values must be brought up to date with the model before currentValue is asked for any of
    // them.
    m_itemValues.update(model);
    // Plain pointers serve as keys because the rows own the items for the length of this call.
    QSet<const SB_InventoryItem*> valued;
    double total = 0;
    // An item worth 100 lent twice and another worth 50 give three rows and a total of 150.
    for (const auto& row : rows)
        if (!valued.contains(row->category.get())) {
            valued.insert(row->category.get());
            total += m_itemValues.currentValue(*row->category);
        }
    return ListedItemCells::itemsInfo(int(rows.size()), total);
}

void ContactsVC::loanedItemsSortOrderChangeHandler()
{
    m_loanedItemListSortOrderAscending = !m_loanedItemListSortOrderAscending;
    UserDefaults::setValue(QLatin1String(loanedItemsSortOrderKey),
                           m_loanedItemListSortOrderAscending);
    showDirection(m_loanedItemsSortOrderButton, m_loanedItemListSortOrderAscending);
    // Only the loaned list is refilled here; the heirs list has its own direction and stays as it
    // is.
    refetchLoanedInventoryItems();
}

std::shared_ptr<SB_InventoryItem> ContactsVC::getSelectedLoanedInventoryItem(int* row) const
{
    const QModelIndexList selected = m_loanedItemsTableView->selectionModel()->selectedRows();
    // A selected row wins over the last pressed one. With neither, r is -1 and no item is found.
    const int r = selected.isEmpty() ? m_clickedLoanedRow : selected.first().row();
    const auto record = m_loanedModel->recordAt(r);
    auto item = record ? record->category : nullptr;
    // The caller gets a usable row number exactly when an item is returned, and -1 otherwise.
    if (row)
        *row = item ? r : -1;
    return item;
}

std::optional<QString> ContactsVC::getSelectedLoanedInventoryItemID() const
{
    const auto item = getSelectedLoanedInventoryItem();
    return item ? item->ID : std::nullopt;
}

void ContactsVC::inventoryLoanedItemDoubleClickHandler()
{
    // An item without an ID cannot be jumped to, so nothing is posted for it.
    if (const auto id = getSelectedLoanedInventoryItemID())
        NotificationCenter::defaultCenter()->post(NotificationNames::JumpToItem, *id);
}

// As the heirs list's item editor, but a save from here is no secondary edit: saving an
// existing item also posts "dataReFetched".
void ContactsVC::inventoryLoanedItemEditHandler(QWidget* sender, bool isDoubleClick, bool fromView)
{
    int row = -1;
    const auto item = getSelectedLoanedInventoryItem(&row);
    if (!item)
        return;
    // Asking again while the editor is open closes it and opens no second one.
    if (Popover::closeIfShown(m_loanedItemPopover))
        return;
    auto* editor = new EditAssetCategoryViewController;
    auto* popover = new Popover(this);
    popover->setContentWidget(editor);
    popover->setCanBecomeKey(true);
    popover->setDefaultProperties_ItemEdit();
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    // The values are filled in just before showing, by which time setAssetRecord below has
    // supplied the item. Showing first would leave the form without its record.
    connect(popover, &Popover::popoverWillShow, editor, [editor] { editor->setValues(); });
    // The item editor's save closes it, as it closes the heirs list's.
    NotificationCenter::defaultCenter()->observe(NotificationNames::AssetCategorySave, popover,
                                                 [popover](const auto&) {
                                                     // The notification may also come from another
                                                     // editor's save, or while this popover is closing
                                                     // but not yet deleted; the test avoids closing it
                                                     // twice.
                                                     if (popover->isShown())
                                                         popover->close();
                                                 });
    m_loanedItemPopover = popover;
    editor->setAssetRecord(item);
    // The editor hangs from the sender only for a call that comes from the view and is no double
    // click; otherwise it hangs from the item's row.
    if (!isDoubleClick && fromView && sender) {
        popover->showRelativeTo(sender->rect(), sender, Qt::BottomEdge);
        return;
    }
    // row is valid here, since an item was found. visualRect answers in viewport coordinates, so
    // the viewport, not the table, is the anchor.
    const QRect cell = m_loanedItemsTableView->visualRect(m_loanedModel->index(row, 0));
    popover->showRelativeTo(cell, m_loanedItemsTableView->viewport(), Qt::BottomEdge);
}
