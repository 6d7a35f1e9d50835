/*
 * Builds a two-pane screen and keeps its parts in step: a change in the records on the left drives
 * the items on the right, the command buttons and the connector. The constructor only makes
 * widgets; a subclass then hands over its model through installRows, and the first show runs
 * loadView, which subscribes to notifications and fills the lists. From then on reloadList
 * rebuilds the rows and ends in selectionDidChange, the one place that derives button states,
 * detail rows and connector from the selection. Edits and deletes leave through popovers and come
 * back as notifications or save callbacks that reload.
 */
#include "RecordListScreen.h"

#include "dashboard/views/QNCategoryLogsController.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "lists/editors/QN_TagBgView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_CategoryEx.h"
#include "store/records/ShownName.h"
#include "ui/cells/ListedItemCells.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/ConfirmationVC.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordEditor.h"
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
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Stem = CommandBarButton::Stem;

// The master pane's width; the connector runs in the gap between it and the items.
constexpr int listWidth = 400;
// Where the items' title stands, level with the connector's arrow.
constexpr int itemsTop = 96;

} // namespace

// The description is kept by reference, so it must outlive the screen. m_background and
// m_connector are the same widget when a background is given; otherwise a plain widget carries the
// layout and m_connector stays null, which every connector method checks. No virtual of the
// subclass may be needed here, since its part does not exist yet.
RecordListScreen::RecordListScreen(const Description& description, int rowHeight,
                                   QN_TagBgView* background, QWidget* parent)
    : ListScreenBase(description.className, true, parent), m_description(description),
      m_background(background ? static_cast<QWidget*>(background) : new QWidget),
      m_connector(background),
      m_screenLayout(background ? background->screenLayout() : QN_TagBgView::ScreenLayout())
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_background);
    // The columns lie inside the background widget, so whatever it paints shows in the gap between
    // the two panes.
    auto* columns = new QHBoxLayout(m_background);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(m_screenLayout.connectorGap);
    columns->addWidget(buildList(rowHeight));
    columns->addWidget(buildItemsPanel(), 1);
    m_recordEditor = new EditorOpener(this);
    // Needs the command bar that buildList has made, so it cannot move above the panes.
    darkModeChanged();
}

// Stacks header, table and command bar without margins or spacing, so the table starts exactly
// listTop below the pane's top. The master table has no model yet; installRows supplies it.
QWidget* RecordListScreen::buildList(int rowHeight)
{
    auto* pane = new QWidget;
    pane->setFixedWidth(listWidth);
    m_formNameLabel = makeTitle(QString(), "formNameLabel");
    auto* header = new QWidget;
    header->setFixedHeight(m_screenLayout.listTop);
    QVBoxLayout* rows = makeListHeader(m_formNameLabel);
    // The stretch goes in after the header's first entry and pushes the entries behind it to the
    // bottom of the fixed height.
    rows->insertStretch(1, 1);
    header->setLayout(rows);

    m_masterTable =
        HoverTableView::makeList("tableViewTag", rowHeight,
                                 m_description.deletesSeveral ? QAbstractItemView::ExtendedSelection
                                                              : QAbstractItemView::SingleSelection);
    setListTable(m_masterTable);
    m_masterTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_masterTable, &QAbstractItemView::doubleClicked, this,
            [this] { categoryEditHandler(m_masterTable, true); });
    // Scrolling moves the selected row without changing the selection, so the connector has to be
    // placed again here.
    connect(m_masterTable->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &RecordListScreen::doTheMasterDetailArrowLine);
    // Passing the Delete button as sender makes the confirmation point at the button; the context
    // menu passes the table and gets it at the row.
    connect(m_masterTable, &AGTableView::deleteSelectionFromTableView, this,
            [this] { deleteCategoryHandler(m_deleteButtonA); });
    m_mainTableContextMenu = new QMenu(this);
    m_mainTableContextMenu->setObjectName(QStringLiteral("mainTableContextMenu"));
    m_editMenuEntry = m_mainTableContextMenu->addAction(tr("Edit ..."));
    m_editMenuEntry->setData(0);
    connect(m_editMenuEntry, &QAction::triggered, this,
            [this] { categoryEditHandler(m_masterTable, false); });
    m_deleteMenuEntry = m_mainTableContextMenu->addAction(tr("Delete"));
    m_deleteMenuEntry->setData(1);
    connect(m_deleteMenuEntry, &QAction::triggered, this,
            [this] { deleteCategoryHandler(m_masterTable); });
    // The entries are enabled or disabled before the menu pops up, so that they match the
    // selection at that moment.
    connect(m_masterTable, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menuWillOpen();
        m_mainTableContextMenu->popup(m_masterTable->viewport()->mapToGlobal(at));
    });

    // Creates m_buttonViewA, which the column below takes in as its last widget.
    buildCommandBar();
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_masterTable, 1);
    column->addWidget(m_buttonViewA);
    return pane;
}

void RecordListScreen::buildCommandBar()
{
    m_buttonViewA = new CommandBarView;
    m_buttonViewA->setObjectName(QStringLiteral("buttonViewA"));
    // Only Add starts enabled, as it needs no record; Edit and Delete wait for selectionDidChange.
    // The last argument is the place in the bar: Delete 0, Add 1, Edit 2.
    const auto make = [this](Stem stem, const char* name, const char* toolTip, int slot) {
        auto* button = new CommandBarButton(stem, tr(toolTip));
        button->setObjectName(QLatin1String(name));
        button->setEnabled(stem == Stem::Add);
        m_buttonViewA->pinFramed(button, slot);
        return button;
    };
    m_deleteButtonA = make(Stem::Delete, "deleteButtonA", m_description.deleteToolTip, 0);
    m_addButtonA = make(Stem::Add, "addButtonA", m_description.addToolTip, 1);
    m_editButtonA = make(Stem::Edit, "editButtonA", m_description.editToolTip, 2);
    connect(m_addButtonA, &QToolButton::clicked, this, &RecordListScreen::addNewCategoryHandler);
    connect(m_editButtonA, &QToolButton::clicked, this,
            &RecordListScreen::categoryEditClickHandler);
    connect(m_deleteButtonA, &QToolButton::clicked, this,
            [this] { deleteCategoryHandler(m_deleteButtonA); });
}

// Builds the title, the item table and the info line under it. The lambdas given to the model and
// the delegate run only later, when rows are shown, so calling the virtual detailCell from them
// reaches a subclass's version although this runs in the base constructor.
QWidget* RecordListScreen::buildItemsPanel()
{
    auto* panel = new QWidget;
    m_formItemsLabel = makeTitle(QString(), "formItemsLabel");
    m_detailTable = HoverTableView::makeList("tableViewCategoryA", QNCategoryCellView::rowHeight);
    m_detailModel = new RecordTableModel<QNP_CategoryEx>(
        [](const QNP_CategoryEx& row) {
            return row.category ? ShownName::of(row.category->Name) : QString();
        },
        {}, this);
    m_detailTable->setModel(m_detailModel);
    m_detailTable->setItemDelegate(new RecordCellDelegate<QNCategoryCellView>(
        [this](const QModelIndex& index) -> std::optional<QNCategoryCellView> {
            const auto row = m_detailModel->recordAt(index.row());
            // A row may have no item behind it; it then yields no cell instead of dereferencing
            // null.
            if (!row || !row->category)
                return std::nullopt;
            return detailCell(*row->category);
        },
        m_detailTable));
    // Mouse presses in an item view arrive at its viewport, not at the table itself, so the filter
    // must sit there for eventFilter to learn the clicked row.
    m_detailTable->viewport()->installEventFilter(this);
    connect(m_detailTable, &QAbstractItemView::doubleClicked, this,
            &RecordListScreen::inventoryItemDoubleClickHandler);
    // The context menu is left to this class, which builds its own in buildItemsContextMenu with
    // entries beyond the row actions.
    m_detailActions = new RowActions(m_detailTable, m_description.itemActions,
                                     RowActions::ContextMenu::LeftToOwner);
    connect(m_detailActions, &RowActions::editRequested, this,
            [this](QAbstractItemView* table) { inventoryItemEditHandler(table, false, false); });
    buildItemsContextMenu();
    m_itemINfoField = new QLabel;
    m_itemINfoField->setObjectName(QStringLiteral("itemINfoField"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, itemsTop, 12, 8);
    column->addWidget(m_formItemsLabel);
    column->addWidget(m_detailTable, 1);
    column->addWidget(m_itemINfoField);
    m_itemsColumn = column;
    return panel;
}

// Widgets are appended in call order, below the info line. The column exists once the base
// constructor is done, so a subclass constructor can already call this.
void RecordListScreen::addToItemsPanel(QWidget* widget)
{
    m_itemsColumn->addWidget(widget);
}

// Called for each item cell the delegate asks for, so an override should stay cheap and must not
// change the model.
QNCategoryCellView RecordListScreen::detailCell(const SB_InventoryItem& item) const
{
    return ListedItemCells::itemCell(item);
}

// Edit, jump and (where the screen has it) the value history, for the row under the pointer.
void RecordListScreen::buildItemsContextMenu()
{
    m_itemsContextMenu = new QMenu(this);
    m_itemsContextMenu->setObjectName(QStringLiteral("itemsContextMenu"));
    connect(m_itemsContextMenu->addAction(tr("Edit ...")), &QAction::triggered, this,
            [this] { inventoryItemEditHandler(m_detailTable, false, false); });
    connect(m_itemsContextMenu->addAction(tr("Show in Inventory")), &QAction::triggered, this,
            &RecordListScreen::inventoryItemDoubleClickHandler);
    if (m_description.valueHistory)
        connect(m_itemsContextMenu->addAction(tr("Value History ...")), &QAction::triggered, this,
                &RecordListScreen::showAssetLogs);
    m_detailTable->setContextMenuPolicy(Qt::CustomContextMenu);
    // A request over the empty area below the rows opens nothing, as the entries all act on an
    // item.
    connect(m_detailTable, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_detailTable->indexAt(at).isValid())
            m_itemsContextMenu->popup(m_detailTable->viewport()->mapToGlobal(at));
    });
}

// Must run before the screen is first shown: the reload there and rowRect both rely on the table
// having a model.
void RecordListScreen::installRows(QAbstractItemModel* model, QAbstractItemDelegate* cells)
{
    m_masterTable->setModel(model);
    m_masterTable->setItemDelegate(cells);
    // setModel creates the selection model, so this connection has to follow it. A later setModel
    // would bring another selection model that nothing here listens to, which is why the model is
    // installed once and only its rows are replaced.
    connect(m_masterTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecordListScreen::selectionDidChange);
    m_masterActions = new RowActions(m_masterTable, RowActions::Commands::EditAndDelete,
                                     RowActions::ContextMenu::LeftToOwner);
    connect(m_masterActions, &RowActions::editRequested, this,
            [this](QAbstractItemView*) { categoryEditHandler(m_masterTable, false); });
    connect(m_masterActions, &RowActions::deleteRequested, this,
            [this](QAbstractItemView*) { deleteCategoryHandler(m_masterTable); });
}

// Called once, from loadView; a second call would register the handlers again and make each
// notification reload twice.
void RecordListScreen::observeNotifications()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    // Swapped out, the screen catches up at its next show (ScreenRefresh).
    ScreenRefresh::follow(this, NotificationNames::dataReFetched, [this] { reloadData(); });
    // The editor has saved: the lists show it and the editor closes.
    center->observe(m_description.saveNotification, this, [this](const N&) {
        reloadData();
        m_recordEditor->close();
    });
    center->observe(NotificationNames::AssetCategorySave, this,
                    [this](const N&) { inventoryItemSaved(); });
    center->observe(NotificationNames::CustmAppearanceChanged, this,
                    [this](const N&) { darkModeChanged(); });
}

// Runs at the first show instead of in the constructor because the reload calls pure virtuals of
// the subclass. It also makes m_askDelete, so deleteCategoryHandler may be used only after it.
void RecordListScreen::loadView()
{
    if (m_loaded)
        return;
    // Set before the work starts, so a nested call during the set-up returns at once.
    m_loaded = true;
    m_formNameLabel->setText(tr(m_description.listTitle));
    m_formItemsLabel->setText(tr(m_description.itemsTitle));
    observeNotifications();
    m_askDelete = new ConfirmationPrompt(this, m_description.makeConfirmation(),
                                         m_description.deleteNotification);
    // The stored direction and search-all flag must be in place before the reload, which sorts and
    // searches by them.
    loadListSettings();
    reloadData();
}

// Runs at every show; after the first one loadView returns immediately.
void RecordListScreen::showEvent(QShowEvent* event)
{
    loadView();
    QWidget::showEvent(event);
}

// The dataReloaded hook fires only on this path. A confirmed deletion calls reloadList directly
// and so does not trigger it.
void RecordListScreen::reloadData()
{
    reloadList();
    dataReloaded();
}

void RecordListScreen::reloadList()
{
    // The return value tells a missing store array from an empty result; without the array the
    // count shown is 0 and the row count is not asked for.
    const bool listed =
        rebuildRows(settings().sortOrderAscending, searchText(), settings().searchAllIsON);
    showCount(listed ? rowCount() : 0);
    // A reset of the rows drops the selection without telling; the detail list follows.
    selectionDidChange();
}

// ---- Selection ---------------------------------------------------------------------------

void RecordListScreen::selectionDidChange()
{
    // With no row selected, Edit and Delete are off and the details are empty. With one, both are
    // on and its items are fetched. With three, only Delete stays on, the item rows are cleared
    // and the connector still marks the current row.
    const QList<int> rows = selectedRows();
    m_hasSelectedRecordA = rows.size() == 1;
    m_deleteButtonA->setEnabled(!rows.isEmpty());
    m_editButtonA->setEnabled(rows.size() == 1);
    if (!rows.isEmpty()) {
        if (rows.size() == 1)
            refetchCategories();
        else
            clearCategories();
        doTheMasterDetailArrowLine();
        // The hook gets true for several selected records as well, so an override that needs
        // exactly one has to check hasSelectedRecordA.
        recordSelectionChanged(true);
        return;
    }
    m_itemINfoField->clear();
    clearCategories();
    if (m_connector) {
        m_connector->setRecordSelected(false);
        m_connector->update();
    }
    recordSelectionChanged(false);
}

// Remembers the row under each mouse press in the item table, or -1 below the last row. It only
// observes: the event goes on to the base class, so selecting and double clicking work as usual.
bool RecordListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_detailTable->viewport())
        m_clickedItemRow =
            m_detailTable->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return ListScreenBase::eventFilter(watched, event);
}

// With two records selected, Delete is enabled and Edit is not; with no current row both are
// disabled.
void RecordListScreen::menuWillOpen()
{
    const bool record = getSelectedRow() >= 0;
    m_editMenuEntry->setEnabled(record && selectedRows().size() == 1);
    m_deleteMenuEntry->setEnabled(record);
}

// The rectangle is in viewport coordinates, so a row scrolled out above has a negative top.
// Anchors that use it must therefore be the viewport, not the table.
QRect RecordListScreen::rowRect(int row) const
{
    return m_masterTable->visualRect(m_masterTable->model()->index(row, 0));
}

// Decides where a popover is attached: at the button that was clicked, or at the row for any other
// sender, a null one included.
bool RecordListScreen::isCommandButton(const QWidget* sender) const
{
    return sender &&
           (sender == m_addButtonA || sender == m_editButtonA || sender == m_deleteButtonA);
}

// ---- Record editor -----------------------------------------------------------------------

void RecordListScreen::addNewCategoryHandler()
{
    // Row -1 stands for a record that does not exist yet; the empty rectangle goes with the button
    // as anchor.
    openEditor(m_addButtonA, {}, -1);
}

void RecordListScreen::categoryEditClickHandler()
{
    categoryEditHandler(m_editButtonA, false);
}

// A double click opens the editor as any other command does.
void RecordListScreen::categoryEditHandler(QWidget* sender, bool)
{
    const int row = getSelectedRow();
    if (row < 0)
        return;
    if (isCommandButton(sender))
        openEditor(sender, {}, row);
    else
        openEditor(m_masterTable->viewport(), rowRect(row), row);
}

// ---- Delete ------------------------------------------------------------------------------

void RecordListScreen::deleteCategoryHandler(QWidget* sender)
{
    // A screen that deletes one record at a time keeps just the first row, even if more are
    // reported.
    QList<int> rows = getMultipleSelectedRows();
    if (!m_description.deletesSeveral && rows.size() > 1)
        rows = {rows.first()};
    if (rows.isEmpty())
        return;
    const bool several = rows.size() > 1;
    const QString name =
        several ? tr(m_description.askDeleteSeveral).arg(QLocale().toString(rows.size()))
                : nameAt(rows.first());
    // Records and IDs are taken before the question is asked. Row numbers could mean other records
    // by the time the user confirms, since a notification may re-sort the list while the popover
    // is open.
    auto deletion = deletionOf(rows);
    QStringList ids;
    for (int row : std::as_const(rows))
        ids.append(idAt(row));
    const auto confirmed = [this, deletion, ids, several] {
        confirmedDeletion(deletion, ids, several);
    };
    if (isCommandButton(sender))
        m_askDelete->ask(name, sender, {}, confirmed);
    else
        m_askDelete->ask(name, m_masterTable->viewport(), rowRect(rows.first()), confirmed);
}

// A failed save takes the delete back and every screen shows the records again.
void RecordListScreen::confirmedDeletion(const std::function<void()>& deletion,
                                         const QStringList& ids, bool several)
{
    // Asked after the confirmation and before anything is changed, so a refusal leaves the records
    // and the list untouched.
    if (!UnsavedChangeQuestion::mayDeleteRecords(this, ids))
        return;
    // The deletion may outlast the screen, so the callback holds a guarded pointer and stops after
    // deleting when the screen is gone. The failure callback uses no screen at all and reaches
    // every list through the notification.
    QPointer<RecordListScreen> self = this;
    SaveRunner::saveCommand(
        this,
        [self, deletion, several] {
            deletion();
            if (!self)
                return;
            self->reloadList();
            if (several)
                self->clearCategories();
        },
        [] { NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched); });
}

// Safe to call before the set-up, when no confirmation prompt has been made yet.
void RecordListScreen::assetCategorydDelete()
{
    if (m_askDelete && m_askDelete->popover()->isShown())
        m_askDelete->popover()->close();
}

// ---- Connector ---------------------------------------------------------------------------

void RecordListScreen::doTheMasterDetailArrowLine()
{
    // Nothing is drawn without a connector, a current row or a selection; switching the connector
    // off is left to selectionDidChange.
    const int row = getSelectedRow();
    if (!m_connector || row < 0 || selectedRows().isEmpty())
        return;
    const qreal visible = m_masterTable->viewport()->height();
    // Keeps the arrow beside the table when the row is scrolled away. In a viewport 500 high, a
    // row top of -40 gives 0 and one of 620 gives 500; the offset is added afterwards.
    const qreal y = std::clamp<qreal>(rowRect(row).top(), 0, visible);
    m_connector->setRecordSelected(true);
    m_connector->setRecordPosition(y + m_screenLayout.selectionOffset);
    m_connector->update();
}

// Places the connector after a resize. Unlike doTheMasterDetailArrowLine it takes the first
// selected row, and it measures from the top of the list, not of the viewport.
void RecordListScreen::viewDidLayout()
{
    const QList<int> rows = selectedRows();
    if (!m_connector || rows.isEmpty())
        return;
    // The row's place in the whole list, whatever part of it is scrolled into view.
    const qreal top = m_masterTable->verticalHeader()->sectionPosition(rows.first());
    m_connector->setRecordSelected(true);
    // Capped at 130 above the screen's bottom edge: at a height of 700 the position never exceeds
    // 570, however far down the list the row stands.
    m_connector->setRecordPosition(
        std::min<qreal>(top + m_screenLayout.layoutOffset, height() - 130));
    m_connector->update();
}

void RecordListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    viewDidLayout();
}

// ---- Look --------------------------------------------------------------------------------

bool RecordListScreen::isDarkMode() const
{
    return NamedColors::isDark(palette());
}

// Also called from the constructor and on the appearance notification, so it must depend on
// nothing but the palette and the command bar.
void RecordListScreen::darkModeChanged()
{
    m_buttonViewA->setDark(isDarkMode());
}

// The palette's change stands for the desktop's switch between light and dark.
void RecordListScreen::changeEvent(QEvent* event)
{
    // The base class handles the change first; the command bar then reads the resulting palette.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        darkModeChanged();
}

// ---- Detail list -------------------------------------------------------------------------

void RecordListScreen::refetchCategories()
{
    // Checks the selection itself, because a saved item can bring it here while no record or
    // several are selected. In that case, or when the record has no details, the table and the
    // info line are emptied.
    const QList<int> rows = selectedRows();
    const std::optional<Details> details =
        rows.size() == 1 ? detailsOf(rows.first()) : std::nullopt;
    if (!details) {
        m_itemINfoField->clear();
        clearCategories();
        return;
    }
    m_numberOfAssets = int(details->rows.size());
    m_detailModel->setRows(details->rows);
    m_itemINfoField->setText(ListedItemCells::itemsInfo(m_numberOfAssets, details->total));
}

// Resets the count together with the rows so that numberOfAssets agrees with the table. The info
// line is not touched; callers that want it empty clear it themselves.
void RecordListScreen::clearCategories()
{
    m_numberOfAssets = 0;
    m_detailModel->setRows({});
}

// The selected row wins; without a selection the last clicked row is used. When no item is found,
// the result is null and the row, if asked for, is -1, so callers test the item and need not check
// the row.
std::shared_ptr<SB_InventoryItem> RecordListScreen::getSelectedInventoryItem(int* row) const
{
    const QModelIndexList selected = m_detailTable->selectionModel()->selectedRows();
    const int r = selected.isEmpty() ? m_clickedItemRow : selected.first().row();
    const auto record = m_detailModel->recordAt(r);
    auto item = record ? record->category : nullptr;
    if (row)
        *row = item ? r : -1;
    return item;
}

// Empty both when there is no item and when the item has no ID, so one test covers both cases for
// the jump.
std::optional<QString> RecordListScreen::getSelectedInventoryItemID() const
{
    const auto item = getSelectedInventoryItem();
    return item ? item->ID : std::nullopt;
}

void RecordListScreen::inventoryItemDoubleClickHandler()
{
    if (const auto id = getSelectedInventoryItemID())
        NotificationCenter::defaultCenter()->post(NotificationNames::JumpToItem, *id);
}

// The same command closes a shown popover of its kind (true).
bool RecordListScreen::closeShown(QPointer<Popover>& popover)
{
    // The pointer is cleared at once, since the closed popover is only deleted later and would
    // otherwise still be reachable through it.
    if (!popover || !popover->isShown())
        return false;
    popover->close();
    popover = nullptr;
    return true;
}

// A new popover around content, dropped once closed.
Popover* RecordListScreen::newPopover(QPointer<Popover>& popover, QWidget* content)
{
    auto* made = new Popover(this);
    made->setContentWidget(content);
    made->setCanBecomeKey(true);
    // deleteLater waits for the event loop, so other handlers of popoverDidClose still find the
    // popover alive. The guarded pointer turns null by itself once the object is destroyed.
    connect(made, &Popover::popoverDidClose, made, &QObject::deleteLater);
    popover = made;
    return made;
}

// Without an item nothing happens, not even the closing of a shown editor. The menu and row action
// here pass false for both flags, so their editor opens at the item's cell; only a call with
// fromView and a sender attaches it to that widget.
void RecordListScreen::inventoryItemEditHandler(QWidget* sender, bool isDoubleClick, bool fromView)
{
    int row = -1;
    const auto item = getSelectedInventoryItem(&row);
    if (!item || closeShown(m_editItemPopover))
        return;
    auto* editor = new EditAssetCategoryViewController;
    Popover* popover = newPopover(m_editItemPopover, editor);
    popover->setDefaultProperties_ItemEdit();
    // The values are filled in as the popover is about to show, which is why the record must be
    // set before showRelativeTo below.
    connect(popover, &Popover::popoverWillShow, editor, [editor] {
        editor->setValues();
        editor->setSecondaryEdit(true);
    });
    connect(popover, &Popover::popoverDidClose, this,
            [this, editor] { m_editedItemInventoryItemID = editor->editedItemInventoryItemID(); });
    editor->setAssetRecord(item);
    if (!isDoubleClick && fromView && sender) {
        popover->showRelativeTo(sender->rect(), sender, Qt::BottomEdge);
        return;
    }
    const QRect cell = m_detailTable->visualRect(m_detailModel->index(row, 0));
    popover->showRelativeTo(cell, m_detailTable->viewport(), Qt::BottomEdge);
}

// Only the item list is refilled, with the master list left in its order and selection. The refill
// goes through ScreenRefresh under its own key instead of running directly.
void RecordListScreen::inventoryItemSaved()
{
    if (m_editItemPopover && m_editItemPopover->isShown())
        m_editItemPopover->close();
    ScreenRefresh::of(this)->request(QStringLiteral("itemsChanged"),
                                     [this] { refetchCategories(); });
}

// Works on the row noted by eventFilter at the last press, not on the selection, and then selects
// that row so the table shows which item the history belongs to. The selecting happens even when
// the command merely closes a shown history.
void RecordListScreen::showAssetLogs()
{
    const int row = m_clickedItemRow;
    const auto record = m_detailModel->recordAt(row);
    if (!record || !record->category)
        return;
    m_detailTable->selectRow(row);
    if (closeShown(m_categoryLogPopover))
        return;
    auto* logs = new QNCategoryLogsController;
    Popover* popover = newPopover(m_categoryLogPopover, logs);
    popover->setBehavior(Popover::Transient);
    // The lambda's shared pointer keeps the item alive for as long as the connection exists,
    // because the controller is handed only a raw pointer.
    const auto item = record->category;
    connect(popover, &Popover::popoverWillShow, logs,
            [logs, item] { logs->setCategory(item.get(), true); });
    popover->showRelativeTo(m_detailTable->visualRect(m_detailModel->index(row, 0)),
                            m_detailTable->viewport(), Qt::BottomEdge);
}
