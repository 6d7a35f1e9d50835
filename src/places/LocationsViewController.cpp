/*
 * Runs a screen of property locations: a list made from the store's data and, beside it, the
 * items, policies, claims and documents of the chosen row. The constructor builds and wires the
 * widgets; the first show loads the settings, subscribes to notifications and fills the list. Data
 * passes from the store through m_engine into the table models, and a change of selection then
 * refills the detail panes. Saves and deletions come back as notifications that rebuild the list
 * or refresh its figures. The chosen record, the edited ID and the pending deletion are members
 * handed from step to step, so the order of calls matters.
 */
#include "LocationsViewController.h"

#include "LocationRecordTab.h"

#include "LocationDocumentsTab.h"
#include "PlaceCells.h"
#include "QN_LocBgView.h"
#include "editors/LocAskDeleteControl.h"
#include "editors/LocEditControl.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "places/core/PlaceItems.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Insurance.h"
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
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Stem = CommandBarButton::Stem;

// The list pane keeps this width in pixels; the detail pane has the stretch factor and takes up
// the rest when the window is resized.
constexpr int listWidth = 420;

} // namespace

LocationsViewController::LocationsViewController(QWidget* parent)
    : ListScreenBase(ClassName, true, parent), m_background(new QN_LocBgView)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_background);
    auto* columns = new QHBoxLayout(m_background);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(buildList());
    columns->addWidget(buildDetail(), 1);
    // Has to come after both builders: it walks the command bars they create and goes through
    // m_documentsTab, which is null until buildDetail has run.
    darkModeChanged();
}

// Wires the list but puts no rows in it. The selection handler connected here touches the detail
// widgets, which buildDetail creates afterwards, so nothing may be selected before the constructor
// is done.
QWidget* LocationsViewController::buildList()
{
    auto* pane = new QWidget;
    pane->setFixedWidth(listWidth);
    m_tableViewLOCATION = HoverTableView::makeList("tableViewLOCATION", locationRowHeight);
    m_locationsModel = new RecordTableModel<QNPAssetLocation>(
        [](const QNPAssetLocation& l) { return ShownName::of(l.name); },
        [](const QNPAssetLocation& l) { return l.desc.value_or(QString()); }, this);
    m_tableViewLOCATION->setModel(m_locationsModel);
    m_tableViewLOCATION->setItemDelegate(new RecordCellDelegate<QNLocCellView>(
        [this](const QModelIndex& index) -> std::optional<QNLocCellView> {
            const auto location = m_locationsModel->recordAt(index.row());
            if (!location)
                return std::nullopt;
            // The tally is asked for each time the delegate makes a cell. New totals therefore
            // need only a repaint, which is how inventoryItemsChanged shows them without resetting
            // the rows.
            return PlaceCells::locationCell(*location, m_engine.tally(*location));
        },
        m_tableViewLOCATION));
    setListTable(m_tableViewLOCATION);
    // Must follow setModel, which gives the view a new selection model; a connection to the
    // earlier one would miss the selections.
    connect(m_tableViewLOCATION->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LocationsViewController::tableViewSelectionDidChange);
    connect(m_tableViewLOCATION, &QAbstractItemView::doubleClicked, this,
            [this] { categoryEditHandler(m_tableViewLOCATION, true); });
    // The button is passed as sender so that the confirmation opens at the button; the row action
    // and the menu pass the table, and it opens at the row. The lambda reads m_deleteButtonA when
    // the signal fires, since it is still null at this point.
    connect(m_tableViewLOCATION, &AGTableView::deleteSelectionFromTableView, this,
            [this] { deleteLocationHandler(m_deleteButtonA); });
    // RowActions leaves the context menu to this screen, which builds its own below.
    auto* actions = new RowActions(m_tableViewLOCATION, RowActions::Commands::EditAndDelete,
                                   RowActions::ContextMenu::LeftToOwner);
    connect(actions, &RowActions::editRequested, this,
            [this](QAbstractItemView*) { categoryEditHandler(m_tableViewLOCATION, false); });
    connect(actions, &RowActions::deleteRequested, this,
            [this](QAbstractItemView*) { deleteLocationHandler(m_tableViewLOCATION); });

    m_mainTableContextMenu = new QMenu(this);
    m_mainTableContextMenu->setObjectName(QStringLiteral("mainTableContextMenu"));
    m_editMenuEntry = m_mainTableContextMenu->addAction(tr("Edit ..."));
    m_editMenuEntry->setData(0);
    connect(m_editMenuEntry, &QAction::triggered, this,
            [this] { categoryEditHandler(m_tableViewLOCATION, false); });
    m_deleteMenuEntry = m_mainTableContextMenu->addAction(tr("Delete"));
    m_deleteMenuEntry->setData(1);
    connect(m_deleteMenuEntry, &QAction::triggered, this,
            [this] { deleteLocationHandler(m_tableViewLOCATION); });
    m_tableViewLOCATION->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableViewLOCATION, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // The position is in viewport coordinates, as rowAt and mapToGlobal below expect.
                // The clicked row, -1 over empty space, has to be stored before menuWillOpen,
                // which falls back on it when no row is selected.
                setClickedRow(m_tableViewLOCATION->rowAt(at.y()));
                menuWillOpen();
                m_mainTableContextMenu->popup(m_tableViewLOCATION->viewport()->mapToGlobal(at));
            });
    initLocationTableButtons();

    QVBoxLayout* header = makeListHeader(makeTitle(tr("Property Locations")));
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(m_tableViewLOCATION, 1);
    column->addWidget(m_buttonViewA);
    return pane;
}

void LocationsViewController::initLocationTableButtons()
{
    // The delete button doubles as the mark that the bar is built, so a second call does not
    // create another bar.
    if (m_deleteButtonA)
        return;
    m_buttonViewA = new CommandBarView;
    m_buttonViewA->setObjectName(QStringLiteral("buttonViewA"));
    const auto make = [this](Stem stem, const char* name, const QString& toolTip, int slot) {
        auto* button = new CommandBarButton(stem, toolTip);
        button->setObjectName(QLatin1String(name));
        // Add needs no location and is usable from the start. Edit and Delete wait until
        // tableViewSelectionDidChange sees a selected row.
        button->setEnabled(stem == Stem::Add);
        m_buttonViewA->pinFramed(button, slot);
        return button;
    };
    m_deleteButtonA =
        make(Stem::Delete, "deleteButtonA", tr("Delete selected location/partition"), 0);
    m_addButtonA = make(Stem::Add, "addButtonA", tr("Add a new property location/partition"), 1);
    m_editButtonA =
        make(Stem::Edit, "editButtonA", tr("Edit selected property location/partition"), 2);
    connect(m_addButtonA, &QToolButton::clicked, this,
            &LocationsViewController::addNewCategoryHandler);
    connect(m_editButtonA, &QToolButton::clicked, this,
            &LocationsViewController::categoryEditClickHandler);
    connect(m_deleteButtonA, &QToolButton::clicked, this,
            [this] { deleteLocationHandler(m_deleteButtonA); });
}

QWidget* LocationsViewController::buildItemsPanel()
{
    auto* panel = new QWidget;
    m_tableViewITEMS = HoverTableView::makeList("tableViewITEMS", itemRowHeight);
    m_itemsModel = new RecordTableModel<SB_InventoryItem>(
        [](const SB_InventoryItem& item) { return ShownName::of(item.Name); }, {}, this);
    m_tableViewITEMS->setModel(m_itemsModel);
    m_tableViewITEMS->setItemDelegate(new RecordCellDelegate<QNCategoryCellView>(
        [this](const QModelIndex& index) -> std::optional<QNCategoryCellView> {
            const auto item = m_itemsModel->recordAt(index.row());
            if (!item)
                return std::nullopt;
            QNCategoryCellView cell = ListedItemCells::itemCell(*item);
            cell.descField.toolTip.clear();
            return cell;
        },
        m_tableViewITEMS));
    // Mouse presses in an item view arrive at its viewport, not at the table itself, so the filter
    // that notes the clicked row is installed there.
    m_tableViewITEMS->viewport()->installEventFilter(this);
    connect(m_tableViewITEMS, &QAbstractItemView::doubleClicked, this,
            &LocationsViewController::inventoryItemDoubleClickHandler);
    auto* actions = new RowActions(m_tableViewITEMS, RowActions::Commands::EditOnly);
    // With both flags false the editor opens at the item's row and not at the sender.
    connect(actions, &RowActions::editRequested, this,
            [this](QAbstractItemView* table) { inventoryItemEditHandler(table, false, false); });
    m_itemINfoField = new QLabel;
    m_itemINfoField->setObjectName(QStringLiteral("itemINfoField"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 4);
    column->addWidget(makeTitle(tr("Location items")));
    column->addWidget(m_tableViewITEMS, 1);
    column->addWidget(m_itemINfoField);
    return panel;
}

// A tab's table (no rows until its records are listed) and its bar of Add, Edit and Delete.
LocationsViewController::RecordTab LocationsViewController::buildRecordTab(const char* table,
                                                                           const char* bar,
                                                                           const char* suffix,
                                                                           int height)
{
    RecordTab tab{};
    tab.table = HoverTableView::makeList(table, height);
    tab.bar = new CommandBarView;
    tab.bar->setObjectName(QLatin1String(bar));
    const auto make = [&](Stem stem, const char* stemName, int slot) {
        auto* button = new CommandBarButton(stem, QString());
        // The suffix keeps the names of the two tabs apart: "deleteButton" with "I" gives
        // "deleteButtonI" for policies, and with "C" gives "deleteButtonC" for claims.
        button->setObjectName(QLatin1String(stemName) + QLatin1String(suffix));
        // Add starts disabled as well, unlike the one of the location list, because it waits for a
        // location to be selected.
        button->setEnabled(false);
        tab.bar->pinFramed(button, slot);
        return button;
    };
    tab.remove = make(Stem::Delete, "deleteButton", 0);
    tab.add = make(Stem::Add, "addButton", 1);
    tab.edit = make(Stem::Edit, "editButton", 2);
    new RowActions(tab.table, RowActions::Commands::EditOnly);
    return tab;
}

QWidget* LocationsViewController::buildDetail()
{
    m_insurance = buildRecordTab("insuranceTable", "buttonViewInsurance", "I", insuranceRowHeight);
    m_claims = buildRecordTab("claimTable", "buttonViewClaim", "C", claimRowHeight);
    m_documentsTab = new LocationDocumentsTab(this);
    m_insuranceTable = m_insurance.table;
    m_claimTable = m_claims.table;
    m_documentListTable = m_documentsTab->documentListTable();

    // Must run before the pages are made: they take their headers from m_policyTab and m_claimTab,
    // which are null up to here.
    buildPolicyTabs();
    const auto page = [](QWidget* table, QWidget* bar, QWidget* top = nullptr) {
        auto* widget = new QWidget;
        auto* column = new QVBoxLayout(widget);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (top)
            column->addWidget(top);
        column->addWidget(table, 1);
        column->addWidget(bar);
        return widget;
    };
    m_locationsTabView = new QTabWidget;
    m_locationsTabView->setObjectName(QStringLiteral("locationsTabView"));
    m_locationsTabView->addTab(page(m_insuranceTable, m_insurance.bar, m_policyTab->header),
                               tr("Insurance Policies"));
    m_locationsTabView->addTab(page(m_claimTable, m_claims.bar, m_claimTab->header), tr("Claims"));
    // The doubled ampersand shows as one; a single one would turn the next character into a
    // keyboard shortcut.
    m_locationsTabView->addTab(m_documentsTab->page(), tr("Photos && Documents"));
    // Connected after the tabs are added, so the change signalled by the first addTab is not
    // heard. m_selectedTabItem starts at 0, which is that same first tab.
    connect(m_locationsTabView, &QTabWidget::currentChanged, this,
            [this](int index) { m_selectedTabItem = index; });

    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("locationDetailSplit"));
    split->addWidget(buildItemsPanel());
    split->addWidget(m_locationsTabView);
    // Stops the user from dragging the splitter until the items or the tabs vanish.
    split->setChildrenCollapsible(false);
    return split;
}

// Called from loadView behind its m_loaded check; running it again would subscribe the same
// handlers a second time.
void LocationsViewController::initNotificationHandlers()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    // Swapped out, the screen catches up at its next show (ScreenRefresh).
    ScreenRefresh::follow(this, NotificationNames::dataReFetched,
                          [this] { qnDataReFetchedHandler(); });
    center->observe(NotificationNames::LocRecordSave, this,
                    [this](const N& n) { reloadLocationsSave(n); });
    center->observe(NotificationNames::LocDelete, this,
                    [this](const N& n) { locationDeleteNotifHandler(n); });
    // The two item notifications reach inventoryItemsChanged, which hands its work to
    // ScreenRefresh itself; closing the item editor does not go through it.
    center->observe(NotificationNames::AssetCategorySave, this,
                    [this](const N&) { inventoryItemSaved(); });
    center->observe(NotificationNames::NewInventoryRecordSave, this,
                    [this](const N&) { inventoryItemsChanged(); });
    center->observe(NotificationNames::CustmAppearanceChanged, this,
                    [this](const N&) { darkModeChanged(); });
}

void LocationsViewController::loadView()
{
    // Each show comes through here, and only the first one does the work.
    if (m_loaded)
        return;
    m_loaded = true;
    m_hasSelectedRecordA = false;
    initNotificationHandlers();
    // The settings have to be read before reloadData, which takes the sort direction and the
    // search-all choice from them.
    loadListSettings();
    m_askDelete = new LocAskDeleteControl;
    m_askDeletePopover = new Popover(this);
    m_askDeletePopover->setContentWidget(m_askDelete);
    m_askDeletePopover->setCanBecomeKey(true);
    loadPolicyTabs();
    m_documentsTab->loadView();
    // Comes after the tabs are loaded, because reloadData runs the selection handler, and that
    // reloads the policies, the claims and the documents.
    reloadData();
    updateLocationMarker();
}

void LocationsViewController::showEvent(QShowEvent* event)
{
    loadView();
    QWidget::showEvent(event);
}

// ---- The location list -------------------------------------------------------------------

void LocationsViewController::reloadData()
{
    // A copy is needed: the call of tableViewSelectionDidChange below finds no selection and
    // resets the member, which would lose the location to be selected again.
    const auto kept = m_selectedLocationRecord;
    m_engine.rebuild(QNData::shared()->appData().get(),
                     {true, settings().sortOrderAscending, searchText(), settings().searchAllIsON});
    m_locationsModel->setRows(m_engine.rows());
    showCount(m_engine.rows().size());
    // A reset of the rows drops the selection without telling.
    tableViewSelectionDidChange();
    restoreSelection(kept);
    scrollToEdited();
}

// The edited location wins, at once; otherwise the kept one, or else the first, shortly after.
void LocationsViewController::restoreSelection(const std::shared_ptr<QNPAssetLocation>& kept)
{
    // While an edited ID is set it alone decides. If its location is not among the rows, for
    // instance because the search hides it, nothing is selected and the kept location is not
    // tried.
    if (m_editedLocationItemID) {
        for (qsizetype row = 0; row < m_engine.rows().size(); ++row) {
            const auto& location = m_engine.rows().at(row);
            if (location->ID == m_editedLocationItemID) {
                m_selectedLocationRecord = location;
                selectRow(int(row));
                return;
            }
        }
        return;
    }
    // The first row is taken only when nothing was selected before. With a kept location at row 4,
    // row 4 is selected; with a kept location that the search now hides, no row is; with nothing
    // kept and three rows, row 0 is.
    if (kept && m_engine.rowOf(kept) >= 0)
        selectLater(kept);
    else if (!kept && !m_engine.rows().isEmpty())
        selectLater(m_engine.rows().first());
}

void LocationsViewController::selectLater(std::weak_ptr<QNPAssetLocation> location)
{
    // The list may be rebuilt during the delay, so the row is looked up when the timer fires and
    // not passed in. The weak pointer does not keep a deleted location alive, and the timer is
    // dropped if the screen is destroyed first.
    QTimer::singleShot(selectionDelayMs, this, [this, location] {
        const int row = m_engine.rowOf(location.lock());
        if (row >= 0)
            selectRow(row);
    });
}

void LocationsViewController::selectRow(int row)
{
    // Replaces any earlier selection with the whole row. A real change signals selectionChanged at
    // once, so the detail panes are already refilled when this returns.
    m_tableViewLOCATION->selectionModel()->select(m_locationsModel->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
}

// The row of the edited location in the store's array, as the list shows it without a search.
void LocationsViewController::scrollToEdited()
{
    const auto model = QNData::shared()->appData();
    if (!m_editedLocationItemID || !model || !model->locationsArray)
        return;
    const auto& locations = *model->locationsArray;
    for (qsizetype i = 0; i < locations.size(); ++i)
        if (locations.at(i) && locations.at(i)->ID == m_editedLocationItemID) {
            if (i < m_locationsModel->rowCount())
                m_tableViewLOCATION->scrollTo(m_locationsModel->index(int(i), 0));
            return;
        }
}

void LocationsViewController::qnDataReFetchedHandler()
{
    // The list goes first, because the items are looked up through the rows it has just rebuilt.
    reloadData();
    refetchCategories();
    reloadRecordTabs();
}

void LocationsViewController::reloadRecordTabs()
{
    m_policyTab->reload();
    m_claimTab->reload();
}

void LocationsViewController::reloadLocationsSave(
    const NotificationCenter::Notification& notification)
{
    // A notification without a location leaves nothing to keep, so reloadData falls back to the
    // first row unless an edited ID remains from earlier.
    m_selectedLocationRecord.reset();
    if (const auto location = notification.object.value<std::shared_ptr<QNPAssetLocation>>()) {
        m_selectedLocationRecord = location;
        // Must be set before reloadData, which reads it to select the saved location at once
        // instead of after the delay.
        m_editedLocationItemID = location->ID;
    }
    reloadData();
    refetchCategories();
    reloadRecordTabs();
    // Closing comes last, because the close handler set in showEditor overwrites
    // m_editedLocationItemID with the editor's own value, and the reload above must still see the
    // ID set here.
    if (m_editPopover && m_editPopover->isShown())
        m_editPopover->close();
}

std::shared_ptr<QNPAssetLocation> LocationsViewController::getSelectedLocationObject(int* row) const
{
    const QModelIndexList selected = m_tableViewLOCATION->selectionModel()->selectedRows();
    // The clicked row counts only when nothing is selected; a right click on another row does not
    // override a selection.
    const int r = selected.isEmpty() ? clickedRow() : selected.first().row();
    auto location = m_engine.recordAt(r);
    // The row is written only when a location is found, so callers start it at -1.
    // getSelectedInventoryItem differs and writes -1 itself.
    if (row && location)
        *row = r;
    return location;
}

void LocationsViewController::updateLocationMarker()
{
    // With no row selected the member is left alone, so the clicked row cannot slip in as the
    // chosen location.
    if (m_hasSelectedRecordA)
        m_selectedLocationRecord = getSelectedLocationObject();
}

void LocationsViewController::tableViewSelectionDidChange()
{
    const bool selected = m_tableViewLOCATION->selectionModel()->hasSelection();
    m_hasSelectedRecordA = selected;
    m_deleteButtonA->setEnabled(selected);
    m_editButtonA->setEnabled(selected);
    // A new location may take new policies and claims, so Add follows the selection. Edit and
    // Delete need a chosen policy or claim and are switched off until there is one.
    for (const RecordTab* tab : {&m_insurance, &m_claims}) {
        tab->add->setEnabled(selected);
        tab->edit->setEnabled(false);
        tab->remove->setEnabled(false);
    }
    reloadRecordTabs();
    letRecordEditorsOfOtherLocationsGo();
    if (selected) {
        m_selectedLocationRecord = getSelectedLocationObject();
        refetchCategories();
    } else {
        // clearCategories empties the rows and the count but not this label, so the old total
        // would stay on view without this.
        m_itemINfoField->clear();
        m_selectedLocationRecord.reset();
        clearCategories();
        m_background->setRecordSelected(false);
        m_background->update();
        m_documentsTab->clearLocDocs();
    }
    updateLocationMarker();
    m_documentsTab->clearPreviewImage();
    m_documentsTab->reloadDocuments();
}

bool LocationsViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Notes the row under the press, -1 below the last one, as the fallback for
    // getSelectedInventoryItem. The event still goes on to the base class, so normal selection is
    // not disturbed.
    if (event->type() == QEvent::MouseButtonPress && watched == m_tableViewITEMS->viewport())
        m_clickedItemRow =
            m_tableViewITEMS->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return ListScreenBase::eventFilter(watched, event);
}

void LocationsViewController::menuWillOpen()
{
    const bool location = getSelectedLocationObject() != nullptr;
    m_editMenuEntry->setEnabled(location);
    m_deleteMenuEntry->setEnabled(location);
}

// ---- Editor ------------------------------------------------------------------------------

void LocationsViewController::addNewCategoryHandler()
{
    showEditor(m_addButtonA, nullptr, -1);
}

void LocationsViewController::categoryEditClickHandler()
{
    categoryEditHandler(m_editButtonA, false);
}

// A double click opens the editor like any other edit command.
void LocationsViewController::categoryEditHandler(QWidget* sender, bool)
{
    int row = -1;
    // The row is needed along with the record, because showEditor places the popover by it. With
    // no location the row stays -1 and no editor opens.
    m_selectedLocationRecord = getSelectedLocationObject(&row);
    if (m_selectedLocationRecord)
        showEditor(sender, m_selectedLocationRecord, row);
}

void LocationsViewController::showEditor(QWidget* sender,
                                         const std::shared_ptr<QNPAssetLocation>& location, int row)
{
    // Makes the command a toggle: used while the editor is open, it closes the editor and opens no
    // other.
    if (Popover::closeIfShown(m_editPopover))
        return;
    // A popover that is still alive but not shown is thrown away, since each opening gets a fresh
    // editor.
    if (m_editPopover)
        m_editPopover->deleteLater();
    auto* editor = new LocEditControl;
    auto* popover = new Popover(this);
    popover->setContentWidget(editor);
    popover->setDefaultProperties_ItemEdit();
    popover->setCanBecomeKey(true);
    // The fields are filled as the popover is about to show, so setLocationRecord must be called
    // before showRelativeTo, as it is below.
    connect(popover, &Popover::popoverWillShow, editor, &LocEditControl::setValues);
    // The ID is taken from the editor before the popover is scheduled for deletion. Each close
    // overwrites the member, and the next reloadData goes by it when it restores the selection.
    connect(popover, &Popover::popoverDidClose, this, [this, popover, editor] {
        m_editedLocationItemID = editor->editedLocationItemID();
        popover->deleteLater();
    });
    editor->setLocationRecord(location);
    m_editPopover = popover;
    // Adding has no row to point at (row is -1), so it is anchored to the sender whatever that is.
    // Editing from the table falls through to the row's rectangle.
    if (!location || CommandBarButton::isSender(sender)) {
        popover->showRelativeTo(sender->rect(), sender, Qt::TopEdge);
        return;
    }
    const QRect cell = m_tableViewLOCATION->visualRect(m_locationsModel->index(row, 0));
    popover->showRelativeTo(cell, m_tableViewLOCATION->viewport(), Qt::BottomEdge);
}

// ---- Delete ------------------------------------------------------------------------------

void LocationsViewController::deleteLocationHandler(QWidget* sender)
{
    // The record stays pending here until the confirmation is answered; with no location selected
    // nothing is left pending.
    m_deletedLocationObject.reset();
    int row = -1;
    m_deletedLocationObject = getSelectedLocationObject(&row);
    if (!m_deletedLocationObject)
        return;
    if (m_askDeletePopover->isShown()) {
        m_askDeletePopover->close();
        return;
    }
    m_askDeletePopover->setBehavior(Popover::Transient);
    m_askDelete->itemNameCtl()->setText(ShownName::of(m_deletedLocationObject->name));
    if (const auto model = QNData::shared()->appData())
        m_askDelete->showCounts(DeletionCounts::ofLocation(*model, *m_deletedLocationObject));
    if (CommandBarButton::isSender(sender)) {
        m_askDeletePopover->showRelativeTo(sender->rect(), sender, Qt::TopEdge);
        return;
    }
    const QRect cell = m_tableViewLOCATION->visualRect(m_locationsModel->index(row, 0));
    m_askDeletePopover->showRelativeTo(cell, m_tableViewLOCATION->viewport(), Qt::BottomEdge);
}

void LocationsViewController::locationDeleteNotifHandler(
    const NotificationCenter::Notification& notification)
{
    // The confirmation control does not exist until loadView has made it, and a "LocDelete" that
    // does not belong to this screen's shown confirmation is ignored.
    if (!m_askDelete || !m_askDelete->isShownConfirmation(notification))
        return;
    // Taking the record out of the member means a repeated notification finds null and deletes
    // nothing.
    const auto location = std::exchange(m_deletedLocationObject, nullptr);
    m_askDeletePopover->close();
    // The question about unsaved changes comes after the confirmation has closed. A refusal ends
    // here with the location untouched, and the user has to start the deletion again.
    if (!location || !UnsavedChangeQuestion::mayDeleteRecords(
                         this, UnsavedChangeQuestion::idsOf(QList{location})))
        return;
    // A failed save is shown, and the location comes back with its documents and their files.
    QPointer<LocationsViewController> self = this;
    // Both callbacks hold the screen by a QPointer because it may be gone when they run. The
    // deletion and the "dataReFetched" post do not depend on it; only the updates of the screen
    // are skipped.
    SaveRunner::saveCommand(
        this,
        [self, location] {
            QNData::shared()->deleteLocationRecord(location);
            if (!self)
                return;
            // If the deleted location stayed as the kept one, restoreSelection would find no row
            // for it and select nothing. Once it is reset, the first row is chosen, provided no
            // edited ID is set.
            if (self->m_selectedLocationRecord == location)
                self->m_selectedLocationRecord.reset();
            self->reloadData();
            self->refetchCategories();
        },
        [self] {
            // An ID left over from an editor would decide the selection in the reload that
            // "dataReFetched" sets off, so it is dropped before posting.
            if (self)
                self->m_editedLocationItemID.reset();
            NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        });
}

void LocationsViewController::assetCategorydDelete()
{
    if (m_hasSelectedRecordA && m_askDeletePopover && m_askDeletePopover->isShown())
        m_askDeletePopover->close();
}

// ---- Items of the selected location ------------------------------------------------------

void LocationsViewController::refetchCategories()
{
    // The location is read from the table again and not trusted from the member, since the rows
    // may have been rebuilt since it was stored.
    m_selectedLocationRecord = getSelectedLocationObject();
    m_numberOfAssets = 0;
    const auto model = QNData::shared()->appData();
    if (!m_selectedLocationRecord || !model) {
        m_itemsModel->setRows({});
        return;
    }
    // Picks the items whose locationID is the selected location's ID. m_itemValues is passed in to
    // be reused by the next refresh.
    const PlaceItems items = PlaceItems::of(*model, &SB_InventoryItem::locationID,
                                            m_selectedLocationRecord->ID, m_itemValues);
    m_numberOfAssets = int(items.items.size());
    m_itemsModel->setRows(items.items);
    m_itemINfoField->setText(ListedItemCells::itemsInfo(m_numberOfAssets, items.total));
}

void LocationsViewController::clearCategories()
{
    m_numberOfAssets = 0;
    m_itemsModel->setRows({});
}

const QList<std::shared_ptr<SB_InventoryItem>>& LocationsViewController::categoryArrayA() const
{
    return m_itemsModel->rows();
}

std::shared_ptr<SB_InventoryItem> LocationsViewController::getSelectedInventoryItem(int* row) const
{
    const QModelIndexList selected = m_tableViewITEMS->selectionModel()->selectedRows();
    const int r = selected.isEmpty() ? m_clickedItemRow : selected.first().row();
    auto item = m_itemsModel->recordAt(r);
    // The row is always written, -1 standing for no item, so a caller need not preset it.
    if (row)
        *row = item ? r : -1;
    return item;
}

std::optional<QString> LocationsViewController::getSelectedInventoryItemID() const
{
    const auto item = getSelectedInventoryItem();
    return item ? item->ID : std::nullopt;
}

void LocationsViewController::inventoryItemDoubleClickHandler()
{
    // An item without an ID gives nothing to jump to, so no notification is posted.
    if (const auto id = getSelectedInventoryItemID())
        NotificationCenter::defaultCenter()->post(NotificationNames::JumpToItem, *id);
}

void LocationsViewController::inventoryItemEditHandler(QWidget* sender, bool isDoubleClick,
                                                       bool fromView)
{
    int row = -1;
    const auto item = getSelectedInventoryItem(&row);
    // Tested before the toggle below: with no item to edit, an editor that is already open stays
    // open.
    if (!item)
        return;
    if (Popover::closeIfShown(m_editItemPopover))
        return;
    auto* editor = new EditAssetCategoryViewController;
    auto* popover = new Popover(this);
    popover->setContentWidget(editor);
    popover->setDefaultProperties_ItemEdit();
    popover->setCanBecomeKey(true);
    // The values go in first and the secondary mode is set after them, both just before the
    // popover appears. The item must therefore be handed to the editor before showRelativeTo.
    connect(popover, &Popover::popoverWillShow, editor, [editor] {
        editor->setValues();
        editor->setSecondaryEdit(true);
    });
    // Unlike the location editor, nothing is read back on closing, so the popover simply deletes
    // itself and the QPointer member turns null.
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    editor->setAssetRecord(item);
    m_editItemPopover = popover;
    // Anchors to the sender only for a command given from a view. A double click or a row action
    // opens at the item's row instead.
    if (!isDoubleClick && fromView && sender) {
        popover->showRelativeTo(sender->rect(), sender, Qt::BottomEdge);
        return;
    }
    const QRect cell = m_tableViewITEMS->visualRect(m_itemsModel->index(row, 0));
    popover->showRelativeTo(cell, m_tableViewITEMS->viewport(), Qt::BottomEdge);
}

void LocationsViewController::inventoryItemSaved()
{
    if (m_editItemPopover && m_editItemPopover->isShown())
        m_editItemPopover->close();
    inventoryItemsChanged();
}

// Item editors save without "dataReFetched"; the rows stay (and with them the selection and
// the scroll position), only their figures change.
void LocationsViewController::inventoryItemsChanged()
{
    ScreenRefresh::of(this)->request(QStringLiteral("itemsChanged"), [this] {
        // Only the tallies are worked out again. A full rebuild would reset the rows and lose the
        // selection.
        m_engine.retally(QNData::shared()->appData().get());
        // No model signal is sent; repainting makes the delegate fetch the new tallies for the
        // visible cells.
        m_tableViewLOCATION->viewport()->update();
        refetchCategories();
    });
}

// ---- Look --------------------------------------------------------------------------------

bool LocationsViewController::isDarkMode() const
{
    // Judged by the widget's palette, so a change of palette or style has to be passed on to the
    // bars by changeEvent.
    return NamedColors::isDark(palette());
}

void LocationsViewController::updateCommandBarLook(CommandBarView* bar)
{
    if (bar)
        bar->setDark(isDarkMode());
}

void LocationsViewController::darkModeChanged()
{
    for (CommandBarView* bar :
         {m_buttonViewA, m_insurance.bar, m_claims.bar, m_documentsTab->docButtonView()})
        updateCommandBarLook(bar);
}

void LocationsViewController::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        darkModeChanged();
}
