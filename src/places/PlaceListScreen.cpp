/*
 * Runs the list and items halves of a master-detail screen for records whose storage stays behind
 * virtual calls. The constructor builds the widgets; the first showing subscribes to
 * notifications, reads the settings and fills the rows. From then on a selection change drives the
 * buttons, the items panel and the connector, all starting from selectedRows(). Editors and the
 * delete confirmation report back through notifications, which rebuild the rows or merely refresh
 * their figures. Deleting and reordering go through saveAndRefetch, which announces the result so
 * that the lists are read again.
 */
#include "PlaceListScreen.h"

#include "PlaceBgView.h"
#include "PlaceCellLayout.h"
#include "PlaceCells.h"
#include "editors/PlaceEditor.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/cells/ListedItemCells.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/cells/RowActions.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "ui/common/RBLAskDeleteItemVC.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/ScreenRefresh.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Stem = CommandBarButton::Stem;

// The list pane's width; the connector runs in the gap between it and the items panel.
constexpr int listWidth = 400;
constexpr int connectorGap = 95;
// Where the items panel's title stands, level with the connector's arrow.
constexpr int itemsTop = 96;

} // namespace

// The description is held by reference, so it must outlive the screen. No rows are loaded here:
// rebuildRows and its companions are pure virtual and can't be called before the derived part
// exists, and the table has no model until installRows. loadView does that work at the first
// showing.
PlaceListScreen::PlaceListScreen(const Description& description, PlaceBgView* background,
                                 QWidget* parent)
    : ListScreenBase(description.className, false, parent), m_description(description),
      m_background(background)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_background);
    // The columns are laid out on the background, not on the screen, so both panes become its
    // children and the spacing between them leaves its connector visible.
    auto* columns = new QHBoxLayout(m_background);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(connectorGap);
    columns->addWidget(buildList());
    columns->addWidget(buildItemsPanel(), 1);
    // Comes last because it colours the command bar, which buildList has just made.
    darkModeChanged();
}

QWidget* PlaceListScreen::buildList()
{
    auto* pane = new QWidget;
    pane->setFixedWidth(listWidth);
    m_formNameLabel = makeTitle(QString(), "formNameLabel");
    // The header is as high as puts the middle of a row level with the connector's bar.
    auto* header = new QWidget;
    // The first row's middle lies half a row below the header, so that half is taken off here.
    // With an offset of 20 and a row height of 60, the header is 115 + 20 - 30 = 105 high and the
    // row's middle falls at 135, which is 115 + 20.
    header->setFixedHeight(int(115 + m_description.arrowOffset - PlaceCellLayout::rowHeight / 2));
    QVBoxLayout* rows = makeListHeader(m_formNameLabel);
    rows->insertStretch(1, 1);
    header->setLayout(rows);

    m_mainTableView = HoverTableView::makeList("mainTableView", PlaceCellLayout::rowHeight,
                                               QAbstractItemView::ExtendedSelection);
    setListTable(m_mainTableView);
    m_mainTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_mainTableView, &QAbstractItemView::doubleClicked, this,
            &PlaceListScreen::objectDoubleClickHandler);
    // The connector's place depends on where the row stands in the viewport, so each scroll step
    // has to move it.
    connect(m_mainTableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PlaceListScreen::doTheMasterDetailArrowLine);
    m_mainTableContextMenu = new QMenu(this);
    m_mainTableContextMenu->setObjectName(QStringLiteral("mainTableContextMenu"));
    m_editMenuEntry = m_mainTableContextMenu->addAction(tr("Edit ..."));
    m_editMenuEntry->setData(0);
    connect(m_editMenuEntry, &QAction::triggered, this, &PlaceListScreen::editObjectHandler);
    m_deleteMenuEntry = m_mainTableContextMenu->addAction(tr("Delete"));
    m_deleteMenuEntry->setData(1);
    connect(m_deleteMenuEntry, &QAction::triggered, this, &PlaceListScreen::deleteMenuHandler);
    // The items list passes no Delete key: only the record list deletes.
    connect(m_mainTableView, &AGTableView::deleteSelectionFromTableView, this,
            [this] { deleteButtonHandler(m_deleteButtonL); });
    // The table offers drags and drops at all times; whether one may go ahead is decided per event
    // by validateDrop, because the reorder mode and the search text can change later.
    m_mainTableView->setDragEnabled(true);
    m_mainTableView->setDragDropMode(QAbstractItemView::DragDrop);
    m_mainTableView->setDefaultDropAction(Qt::MoveAction);
    m_mainTableView->viewport()->setAcceptDrops(true);
    // The entries are enabled or disabled before the menu appears. It opens over empty space too,
    // where the state still follows the selection.
    connect(m_mainTableView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menuWillOpen();
        m_mainTableContextMenu->popup(m_mainTableView->viewport()->mapToGlobal(at));
    });

    buildCommandBar();
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_mainTableView, 1);
    // The bar exists by now only because buildCommandBar ran above.
    column->addWidget(m_tableButtonsView);
    return pane;
}

// Edit and jump, for the item under the pointer (a right-click selects it first).
void PlaceListScreen::buildItemsContextMenu()
{
    m_itemsContextMenu = new QMenu(this);
    m_itemsContextMenu->setObjectName(QStringLiteral("itemsContextMenu"));
    connect(m_itemsContextMenu->addAction(tr("Edit ...")), &QAction::triggered, this,
            &PlaceListScreen::editItemContextMenuHandler);
    connect(m_itemsContextMenu->addAction(tr("Show in Inventory")), &QAction::triggered, this,
            &PlaceListScreen::jumptToItemContextMenuHandler);
    m_itemsTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    // Unlike the record list's menu, this one stays closed over empty space, since its entries
    // need an item.
    connect(m_itemsTableView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_itemsTableView->indexAt(at).isValid())
            m_itemsContextMenu->popup(m_itemsTableView->viewport()->mapToGlobal(at));
    });
}

void PlaceListScreen::buildCommandBar()
{
    m_tableButtonsView = new CommandBarView;
    m_tableButtonsView->setObjectName(QStringLiteral("tableButtonsView"));
    const auto make = [this](Stem stem, const char* name, const char* toolTip, int slot) {
        auto* button = new CommandBarButton(stem, tr(toolTip));
        button->setObjectName(QLatin1String(name));
        // Nothing is selected yet, so Edit and Delete start disabled; selectionDidChange switches
        // them from then on. Add needs no selection and stays enabled.
        button->setEnabled(stem == Stem::Add);
        m_tableButtonsView->pinFramed(button, slot);
        return button;
    };
    m_deleteButtonL = make(Stem::Delete, "deleteButtonL", m_description.deleteToolTip, 0);
    m_addButtonL = make(Stem::Add, "addButtonL", m_description.addToolTip, 1);
    m_editButtonL = make(Stem::Edit, "editButtonL", m_description.editToolTip, 2);
    connect(m_addButtonL, &QToolButton::clicked, this, &PlaceListScreen::addNewObjectHandler);
    connect(m_editButtonL, &QToolButton::clicked, this, &PlaceListScreen::objectEditClickHandler);
    connect(m_deleteButtonL, &QToolButton::clicked, this,
            [this] { deleteButtonHandler(m_deleteButtonL); });
}

QWidget* PlaceListScreen::buildItemsPanel()
{
    auto* panel = new QWidget;
    m_formItemsLabel = makeTitle(QString(), "formItemsLabel");
    m_itemsTableView = HoverTableView::makeList("itemsTableView", QNCategoryCellView::rowHeight,
                                                QAbstractItemView::ExtendedSelection);
    m_itemsModel = new RecordTableModel<SB_InventoryItem>(
        [](const SB_InventoryItem& item) { return ShownName::of(item.Name); }, {}, this);
    m_itemsTableView->setModel(m_itemsModel);
    m_itemsTableView->setItemDelegate(new RecordCellDelegate<QNCategoryCellView>(
        [this](const QModelIndex& index) -> std::optional<QNCategoryCellView> {
            const auto item = m_itemsModel->recordAt(index.row());
            return item ? std::optional(ListedItemCells::itemCell(*item)) : std::nullopt;
        },
        m_itemsTableView));
    // The filter notes the row of each mouse press in m_clickedItemRow, which
    // getSelectedInventoryItem falls back on when no row is selected.
    m_itemsTableView->viewport()->installEventFilter(this);
    connect(m_itemsTableView, &QAbstractItemView::doubleClicked, this,
            &PlaceListScreen::inventoryItemDoubleClickHandler);
    // The row commands offer editing without deletion, and the context menu is left to
    // buildItemsContextMenu.
    auto* actions = new RowActions(m_itemsTableView, RowActions::Commands::EditOnly,
                                   RowActions::ContextMenu::LeftToOwner);
    connect(actions, &RowActions::editRequested, this,
            [this](QAbstractItemView* table) { inventoryItemEditHandler(table, false, false); });
    // Needs m_itemsTableView, so it can't run before the table is made.
    buildItemsContextMenu();
    m_itemINfoField = new QLabel;
    m_itemINfoField->setObjectName(QStringLiteral("itemINfoField"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, itemsTop, 12, 8);
    column->addWidget(m_formItemsLabel);
    column->addWidget(m_itemsTableView, 1);
    column->addWidget(m_itemINfoField);
    return panel;
}

// The model and the painted cells come from the kind's own half (PlaceListScreenOf).
void PlaceListScreen::installRows(QAbstractItemModel* model, QAbstractItemDelegate* cells)
{
    m_mainTableView->setModel(model);
    m_mainTableView->setItemDelegate(cells);
    // Setting a model gives the view a new selection model, so this connection must follow
    // setModel; made earlier, it would listen to the wrong object and the buttons, panel and
    // connector would stop following the selection.
    connect(m_mainTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PlaceListScreen::selectionDidChange);
    auto* actions = new RowActions(m_mainTableView, RowActions::Commands::EditAndDelete,
                                   RowActions::ContextMenu::LeftToOwner);
    connect(actions, &RowActions::editRequested, this,
            [this](QAbstractItemView* table) { objectEditHandler(table, false); });
    connect(actions, &RowActions::deleteRequested, this,
            [this](QAbstractItemView* table) { deleteButtonHandler(table); });
}

void PlaceListScreen::observeNotifications()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    // Swapped out, the screen catches up at its next show (ScreenRefresh).
    ScreenRefresh::follow(this, NotificationNames::dataReFetched, [this] { reloadData(); });
    // A saved record changes the list and ends its editor, while the two item notifications below
    // leave the rows standing and refresh their figures.
    center->observe(m_description.saveNotification, this, [this](const N&) { reloadObjects(); });
    center->observe(NotificationNames::CustmAppearanceChanged, this,
                    [this](const N&) { darkModeChanged(); });
    center->observe(m_description.deleteNotification, this,
                    [this](const N& n) { objectDeleteNotifHandler(n); });
    center->observe(NotificationNames::AssetCategorySave, this,
                    [this](const N&) { inventoryItemSaved(); });
    center->observe(NotificationNames::NewInventoryRecordSave, this,
                    [this](const N&) { inventoryItemsChanged(); });
}

// Made once and kept; it closes when the user clicks elsewhere.
void PlaceListScreen::buildAskDelete()
{
    m_askDelete = new RBLAskDeleteItemVC;
    m_askDelete->setFormTitle(tr(m_description.askDeleteTitle));
    m_askDelete->setFormDescription(tr(m_description.askDeleteText));
    // The confirmation gets the same name that observeNotifications subscribes to; this is how its
    // answer arrives at objectDeleteNotifHandler. Changing one without the other would leave the
    // answer unheard.
    m_askDelete->setNotificationName(m_description.deleteNotification);
    m_askDeletePopover = new Popover(this);
    m_askDeletePopover->setContentWidget(m_askDelete);
    m_askDeletePopover->setCanBecomeKey(true);
}

void PlaceListScreen::loadView()
{
    // Every showing calls this, and the flag lets only the first through. A second pass would
    // subscribe again and handle each notification twice.
    if (m_loaded)
        return;
    m_loaded = true;
    m_formNameLabel->setText(tr(m_description.listTitle));
    m_formItemsLabel->setText(tr(m_description.itemsTitle));
    // Manual reordering exists only while the list is not ordered by name.
    if (CanSort() && m_canReorder)
        m_canReorder = false;
    observeNotifications();
    buildAskDelete();
    // The stored direction and search-all flag must be in place before the rebuild, because
    // listSettings reads them for the first rows.
    loadListSettings();
    reloadData();
}

void PlaceListScreen::showEvent(QShowEvent* event)
{
    loadView();
    QWidget::showEvent(event);
}

PlaceListSettings PlaceListScreen::listSettings() const
{
    // Put together afresh at each call, so a rebuild sees the current search text and direction.
    return {CanSort(), settings().sortOrderAscending, searchText(), settings().searchAllIsON};
}

void PlaceListScreen::reloadData()
{
    reloadList();
}

void PlaceListScreen::reloadList()
{
    // When the store has no such list the shown count is left as it was, but the selection's
    // dependants are still brought up to date below.
    if (rebuildRows())
        showCount(rowCount());
    // A reset of the rows drops the selection without telling.
    selectionDidChange();
}

void PlaceListScreen::reloadObjects()
{
    reloadList();
    // The pointer turns null once a closed popover has deleted itself, so it is tested before use
    // here and in the item editor's counterpart.
    if (m_editPopover && m_editPopover->isShown())
        m_editPopover->close();
}

// ---- Selection ---------------------------------------------------------------------------

void PlaceListScreen::selectionDidChange()
{
    // Three cases: no row disables both buttons and hides the connector; one row enables both and
    // fills the panel; several rows keep Delete, disable Edit and empty the panel, while the
    // connector points at the first of them.
    const QList<int> rows = selectedRows();
    m_deleteButtonL->setEnabled(!rows.isEmpty());
    m_editButtonL->setEnabled(rows.size() == 1);
    if (!rows.isEmpty()) {
        // Several records show no items, and so no figures in the status line either.
        refetchCategories();
        doTheMasterDetailArrowLine();
        return;
    }
    // clearCategories leaves the status line alone, so it is cleared separately.
    m_itemINfoField->clear();
    clearCategories();
    m_background->setRecordSelected(false);
    m_background->update();
}

bool PlaceListScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Handled drag events end here, so the table never applies its own drop handling to the model;
    // the order changes through moveRecord alone.
    if (watched == m_mainTableView->viewport() && filterDrag(event))
        return true;
    if (event->type() == QEvent::MouseButtonPress && watched == m_itemsTableView->viewport())
        m_clickedItemRow =
            m_itemsTableView->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return ListScreenBase::eventFilter(watched, event);
}

void PlaceListScreen::menuWillOpen()
{
    const bool record = getSelectedItem() >= 0;
    // With three rows selected, for example, Delete is enabled and Edit is not.
    m_editMenuEntry->setEnabled(record && selectedRows().size() == 1);
    m_deleteMenuEntry->setEnabled(record);
}

// ---- Editor ------------------------------------------------------------------------------

void PlaceListScreen::addNewObjectHandler()
{
    // Row -1 asks makeEditor for a new record. The popover hangs on the Add button, so the row is
    // never used to find a cell.
    showEditForm(m_addButtonL, -1);
}

void PlaceListScreen::objectEditClickHandler()
{
    objectEditHandler(m_editButtonL, false);
}

void PlaceListScreen::objectDoubleClickHandler()
{
    objectEditHandler(m_mainTableView, true);
}

void PlaceListScreen::editObjectHandler()
{
    objectEditHandler(m_mainTableView, false);
}

// Opening from a double click is no different from any other.
void PlaceListScreen::objectEditHandler(QWidget* sender, bool)
{
    const int row = getSelectedItem();
    if (row >= 0)
        showEditForm(sender, row);
}

Popover* PlaceListScreen::RBLEditObjectPopover() const
{
    return m_editPopover;
}

void PlaceListScreen::showEditForm(QWidget* sender, int row)
{
    // Makes the commands toggles: a second click on Add or Edit closes the open editor and opens
    // nothing, even if another record has been selected meanwhile.
    if (Popover::closeIfShown(m_editPopover))
        return;
    PlaceEditor* editor = makeEditor(row);
    auto* popover = new Popover(this);
    popover->setContentWidget(editor);
    popover->setDefaultProperties_ItemEdit();
    popover->setCanBecomeKey(true);
    // Connected before the popover is shown, or the fields would not be filled. The reorder mode
    // is handed over first so that it is already set when setValues runs. With the editor as
    // context, the connection ends when the editor is destroyed.
    connect(popover, &Popover::popoverWillShow, editor, [this, editor] {
        editor->setCanReorder(m_canReorder);
        editor->setValues();
    });
    // A new popover is made for each opening and removes itself after closing; the guarded pointer
    // m_editPopover then becomes null by itself.
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_editPopover = popover;
    // A command bar button anchors the popover above itself. Any other sender, such as the table,
    // has it open below the record's row.
    if (sender == m_addButtonL || sender == m_editButtonL || sender == m_deleteButtonL) {
        popover->showRelativeTo(sender->rect(), sender, Qt::TopEdge);
        return;
    }
    const QRect cell = m_mainTableView->visualRect(m_mainTableView->model()->index(row, 0));
    popover->showRelativeTo(cell, m_mainTableView->viewport(), Qt::BottomEdge);
}

// ---- Connector ---------------------------------------------------------------------------

void PlaceListScreen::doTheMasterDetailArrowLine()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QRect cell =
        m_mainTableView->visualRect(m_mainTableView->model()->index(rows.first(), 0));
    const qreal visible = m_mainTableView->viewport()->height();
    // A row scrolled out of view keeps the connector at the nearer edge. In a viewport 500 high, a
    // row top of -80 gives 0 and one of 620 gives 500, before the offset is added.
    const qreal p = std::clamp<qreal>(cell.top(), 0, visible);
    m_background->setRecordSelected(true);
    m_background->setRecordPosition(p + m_description.arrowOffset);
    m_background->update();
}

void PlaceListScreen::viewDidLayout()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The row's place in the whole list, whatever part of it is scrolled into view.
    const qreal top = m_mainTableView->verticalHeader()->sectionPosition(rows.first());
    m_background->setRecordSelected(true);
    // The cap keeps the connector 130 above the bottom edge. In a screen 700 high, a row top of
    // 600 gives the smaller of 640 and 570, so 570; a row top of 100 gives 140.
    m_background->setRecordPosition(std::min<qreal>(top + 40, height() - 130));
    m_background->update();
}

void PlaceListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The cap in viewDidLayout depends on the height, so it is worked out again after the base
    // class has taken the new size.
    viewDidLayout();
}

// ---- Look --------------------------------------------------------------------------------

bool PlaceListScreen::isDarkMode() const
{
    return NamedColors::isDark(palette());
}

void PlaceListScreen::updateCommandBarLook(CommandBarView* bar)
{
    // A missing bar is accepted and ignored.
    if (bar)
        bar->setDark(isDarkMode());
}

void PlaceListScreen::darkModeChanged()
{
    updateCommandBarLook(m_tableButtonsView);
}

void PlaceListScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        darkModeChanged();
}

// ---- Items panel -------------------------------------------------------------------------

void PlaceListScreen::refetchCategories()
{
    const QList<int> rows = selectedRows();
    // The store is asked only for a single selected record. Several rows and a row without a
    // record both end in the empty branch, which clears the status line as well as the list.
    const std::optional<PlaceItems> items = rows.size() == 1 ? itemsOf(rows.first()) : std::nullopt;
    if (!items) {
        m_itemINfoField->clear();
        clearCategories();
        return;
    }
    // The count is kept before the rows are set, so numberOfAssets() already agrees with the new
    // list when the model announces it.
    m_numberOfAssets = int(items->items.size());
    m_itemsModel->setRows(items->items);
    m_itemINfoField->setText(ListedItemCells::itemsInfo(m_numberOfAssets, items->total));
}

void PlaceListScreen::clearCategories()
{
    m_numberOfAssets = 0;
    m_itemsModel->setRows({});
}

std::shared_ptr<SB_InventoryItem> PlaceListScreen::getSelectedInventoryItem(int* row) const
{
    const QModelIndexList selected = m_itemsTableView->selectionModel()->selectedRows();
    int r = m_clickedItemRow;
    for (const QModelIndex& index : selected)
        r = r == m_clickedItemRow || index.row() < r ? index.row() : r;
    auto item = m_itemsModel->recordAt(r);
    // The row is reported as -1 whenever there is no record, so a caller never gets a row number
    // without an item.
    if (row)
        *row = item ? r : -1;
    return item;
}

std::optional<QString> PlaceListScreen::getSelectedInventoryItemID() const
{
    const auto item = getSelectedInventoryItem();
    return item ? item->ID : std::nullopt;
}

void PlaceListScreen::inventoryItemDoubleClickHandler()
{
    // An item without an ID posts nothing, just like no item at all.
    if (const auto id = getSelectedInventoryItemID())
        NotificationCenter::defaultCenter()->post(NotificationNames::JumpToItem, *id);
}

void PlaceListScreen::editItemContextMenuHandler()
{
    inventoryItemEditHandler(m_itemsTableView, false, false);
}

void PlaceListScreen::jumptToItemContextMenuHandler()
{
    inventoryItemDoubleClickHandler();
}

void PlaceListScreen::inventoryItemEditHandler(QWidget* sender, bool isDoubleClick, bool fromView)
{
    int row = -1;
    const auto item = getSelectedInventoryItem(&row);
    // Checked before the toggle below: without an item, the call leaves an open item editor open.
    if (!item)
        return;
    if (Popover::closeIfShown(m_editItemPopover))
        return;
    auto* editor = new EditAssetCategoryViewController;
    auto* popover = new Popover(this);
    popover->setContentWidget(editor);
    popover->setDefaultProperties_ItemEdit();
    popover->setCanBecomeKey(true);
    connect(popover, &Popover::popoverWillShow, editor, [editor] {
        editor->setValues();
        editor->setSecondaryEdit(true);
    });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    // The record has to be set before the popover is shown, because showing it runs the setValues
    // connected above.
    editor->setAssetRecord(item);
    m_editItemPopover = popover;
    // The sender is the anchor only for a single click that comes from a view. Both callers in
    // this screen pass false for fromView, so their editor opens below the item's row.
    if (!isDoubleClick && fromView && sender) {
        popover->showRelativeTo(sender->rect(), sender, Qt::BottomEdge);
        return;
    }
    const QRect cell = m_itemsTableView->visualRect(m_itemsModel->index(row, 0));
    popover->showRelativeTo(cell, m_itemsTableView->viewport(), Qt::BottomEdge);
}

Popover* PlaceListScreen::RBLEditItemPopover() const
{
    return m_editItemPopover;
}

void PlaceListScreen::inventoryItemSaved()
{
    // The editor closes whichever editor the save came from, then the figures are refreshed as for
    // any other item change.
    if (m_editItemPopover && m_editItemPopover->isShown())
        m_editItemPopover->close();
    inventoryItemsChanged();
}

// The editors of the items panel and of other screens save without "dataReFetched"; the rows
// stay (and with them the selection and the scroll position), only their figures change.
void PlaceListScreen::inventoryItemsChanged()
{
    ScreenRefresh::of(this)->request(QStringLiteral("itemsChanged"), [this] {
        // The rows are retallied first, then the panel is read again, since a changed item may
        // have joined or left the selected record.
        retallyRows();
        refetchCategories();
    });
}

// ---- Delete ------------------------------------------------------------------------------

void PlaceListScreen::deleteMenuHandler()
{
    deleteButtonHandler(m_mainTableView);
}

void PlaceListScreen::deleteButtonHandler(QWidget* sender)
{
    const QList<int> rows = getMultipleSelectedItems();
    if (rows.isEmpty())
        return;
    // The records are fixed now, while the row numbers are valid. A later selection change or
    // rebuild can't alter what the open confirmation is about.
    setPendingDelete(rows);
    if (m_askDeletePopover->isShown()) {
        m_askDeletePopover->close();
        return;
    }
    m_askDeletePopover->setBehavior(Popover::Transient);
    // One record is shown by its name; several are shown as their number, formatted for the user's
    // locale.
    m_askDelete->itemNameCtl()->setText(
        rows.size() == 1 ? nameAt(rows.first())
                         : tr(m_description.askDeleteSeveral).arg(QLocale().toString(rows.size())));
    if (sender == m_deleteButtonL || sender == m_addButtonL || sender == m_editButtonL) {
        m_askDeletePopover->showRelativeTo(sender->rect(), sender, Qt::TopEdge);
        return;
    }
    const QRect cell =
        m_mainTableView->visualRect(m_mainTableView->model()->index(rows.first(), 0));
    m_askDeletePopover->showRelativeTo(cell, m_mainTableView->viewport(), Qt::BottomEdge);
}

void PlaceListScreen::objectDeleteNotifHandler(const NotificationCenter::Notification& notification)
{
    // The notification name alone is not enough: the confirmation must recognise the answer as its
    // own, or the screen would act on one meant for another.
    if (!m_askDelete || !m_askDelete->isShownConfirmation(notification))
        return;
    m_askDeletePopover->close();
    // Asked while nothing has been deleted yet, so a refusal leaves the store and the list as they
    // were.
    if (!UnsavedChangeQuestion::mayDeleteRecords(this, pendingDeleteIDs()))
        return;
    QPointer<PlaceListScreen> self = this;
    // The change runs inside SaveRunner, so the screen is held by a guarded pointer and nothing is
    // deleted if it is gone by then.
    saveAndRefetch([self] {
        if (!self)
            return;
        // After several deletions only the panel is emptied, and the rows wait for the refetch
        // that follows the save. After a single one the others have been renumbered, so the rows
        // are rebuilt at once.
        if (self->deletePending())
            self->clearCategories();
        else
            self->reloadList();
    });
}

// Every screen reloads after the save; a failed one takes the change back.
void PlaceListScreen::saveAndRefetch(std::function<void()> change)
{
    // The notification is posted from SaveRunner's callback rather than straight after this call.
    // This screen follows it as well, so its own list is reloaded by the same route.
    SaveRunner::saveCommand(this, std::move(change), [] {
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
    });
}

// ---- Manual order ------------------------------------------------------------------------

QMimeData* PlaceListScreen::writeRowsWithIndexes(const QList<int>& rows) const
{
    // While a search is active the rows are not the rows of the whole list.
    if (!m_canReorder || !searchText().isEmpty() || rows.isEmpty())
        return nullptr;
    // Rows 2 and 5 become the text "2,5".
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    auto* data = new QMimeData;
    data->setText(numbers.join(QLatin1Char(',')));
    return data;
}

bool PlaceListScreen::validateDrop(const QObject* source, const QMimeData* data) const
{
    // A drag started by an item view names that view as its source, so the comparison keeps out
    // text dragged from other widgets, even if it looks like a row number.
    return m_canReorder && searchText().isEmpty() && source == m_mainTableView && data &&
           data->hasText();
}

bool PlaceListScreen::acceptDrop(const QMimeData* data, int row)
{
    if (!m_canReorder || !data)
        return false;
    bool ok = false;
    // Only the first number counts: from "2,5" record 2 is moved and 5 stays where it is. Text
    // that isn't a number, or a row outside the list, is refused below.
    const int from = data->text().section(QLatin1Char(','), 0, 0).toInt(&ok);
    // The target is a gap between rows, so it may equal the row count, while the source must be an
    // existing row. In a list of 4, from runs from 0 to 3 and row from 0 to 4.
    if (!ok || from < 0 || from >= rowCount() || row < 0 || row > rowCount())
        return false;
    // The gap right after the dragged row is where it already stands: row 2 dropped before row 3
    // changes nothing, so the drop is accepted without a save.
    if (row == from + 1)
        return true;
    QPointer<PlaceListScreen> self = this;
    saveAndRefetch([self, from, row] {
        // The rows are rebuilt only when something moved. Clearing the selection comes after that,
        // because the rebuild selects the earlier records again.
        if (self && self->moveRecord(from, row)) {
            self->reloadList();
            self->m_mainTableView->clearSelection();
        }
    });
    return true;
}

// The record list takes drags of its own rows only; anything else is refused before its data
// is looked at.
bool PlaceListScreen::filterDrag(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter events derive from move events in Qt, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Refused drags are consumed as well; passed on, they would reach the table's own drag
        // handling.
        if (validateDrop(drag->source(), drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!validateDrop(drop->source(), drop->mimeData())) {
            drop->ignore();
            return true;
        }
        const QPoint at = drop->position().toPoint();
        // Turns the pointer into a gap. The upper half of row 2 gives 2, so before it; the lower
        // half gives 3, so after it. Below the last row there is no row to find, and the row count
        // stands for the end of the list.
        int row = m_mainTableView->rowAt(at.y());
        if (row < 0)
            row = rowCount();
        else if (at.y() >
                 m_mainTableView->visualRect(m_mainTableView->model()->index(row, 0)).center().y())
            ++row;
        if (acceptDrop(drop->mimeData(), row))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        return false;
    }
}
