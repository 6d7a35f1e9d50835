// The item screen's commands: the item editor, the refresh after an item was saved, the keys
// and clicked-row actions, the collapse of the item list, the value history, the web link and
// the document file buttons.
#include "InventoryViewController.h"

#include "ItemDetailForm.h"
#include "dashboard/views/QNCategoryLogsController.h"
#include "editor/EditAssetCategoryViewController.h"
#include "items/core/ItemWebLink.h"
#include "media/core/DocumentLauncher.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/AGHoverButton.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordTableModel.h"

#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int collapsedListWidth = 50;
constexpr int expandedListWidth = 429;
// Room for the list's header row: search field, count and buttons.
constexpr int narrowestListWidth = 290;

// The document's file; empty without a document or a path.
QString pathOf(const QNP_InventoryDocument* document)
{
    return document ? document->path.value_or(QString()) : QString();
}

} // namespace

// ---- The item editor ---------------------------------------------------------------------

void InventoryViewController::addNewInventoryItemHandler(QWidget* sender)
{
    if (Popover::closeIfShown(m_editCategoryPopover))
        return;
    // Above the button, which sits at the bottom of the list.
    openEditor(nullptr, sender->rect(), sender, Qt::TopEdge);
}

void InventoryViewController::categoryEditClickHandler()
{
    inventoryItemEditHandler();
}

void InventoryViewController::inventoryItemDoubleClickHandler(QObject* sender)
{
    if (sender == m_tableViewA)
        inventoryItemEditHandler();
}

void InventoryViewController::inventoryItemEditHandler()
{
    qint64 row = -1;
    const auto item = getSelectedInventoryItem(&row);
    if (!item)
        return;
    if (Popover::closeIfShown(m_editCategoryPopover))
        return;
    openEditor(item, itemRowRect(row), m_tableViewA->viewport(), Qt::BottomEdge);
}

// A new editor for each opening, so that nothing of the last one's form stays. A popover that is
// still closing goes once it has closed.
void InventoryViewController::openEditor(const std::shared_ptr<SB_InventoryItem>& item,
                                         const QRect& rect, QWidget* anchor, Qt::Edge edge)
{
    auto* editor = new EditAssetCategoryViewController;
    auto* popover = new Popover(this);
    popover->setContentWidget(editor);
    popover->setDefaultProperties_ItemEdit();
    popover->setCanBecomeKey(true);
    connect(popover, &Popover::popoverWillShow, editor, [editor] { editor->setValues(); });
    connect(popover, &Popover::popoverDidClose, this, [this, popover, editor] {
        m_editedItemInventoryItemID = editor->editedItemInventoryItemID().value_or(QString());
        popover->deleteLater();
    });
    editor->setAssetRecord(item);
    m_editCategoryPopover = popover;
    popover->showRelativeTo(rect, anchor, edge);
}

void InventoryViewController::closeEditorPopover()
{
    if (m_editCategoryPopover && m_editCategoryPopover->isShown())
        m_editCategoryPopover->close();
    m_editCategoryPopover = nullptr;
}

Popover* InventoryViewController::RBLEditCategoryPopover() const
{
    return m_editCategoryPopover;
}

QRect InventoryViewController::itemRowRect(qint64 row) const
{
    return m_tableViewA->visualRect(m_itemsModel->index(int(row), 0));
}

// ---- Refresh -----------------------------------------------------------------------------

void InventoryViewController::apPSettingsChanged()
{
    m_detailForm->showCustomLabels(QNData::shared()->appData().get());
}

void InventoryViewController::qnDeleteAllHandler()
{
    m_selectedInventoryItem.reset();
    m_selectedDocumentRecord.reset();
    reloadTab(Tab::Documents);
}

// The editor is closed last: its popover hands over the saved item's ID as it closes, and a
// selection made afterwards would clear it again.
void InventoryViewController::reloadAssetCategory(const std::shared_ptr<SB_InventoryItem>& item)
{
    const qsizetype row = item && item->ID ? m_itemList.rowOfItem(*item->ID) : -1;
    if (row >= 0)
        selectItemRow(row, true);
    // The selection may not have changed while the item did.
    itemSelectionChanged();
    if (row >= 0)
        m_editedItemInventoryItemID = *item->ID;
    closeEditorPopover();
}

void InventoryViewController::addedNewInventoryItemNotifHandler(
    const std::shared_ptr<SB_InventoryItem>& item)
{
    m_editedItemInventoryItemID = item ? item->ID.value_or(QString()) : QString();
    clearFilterIDs();
    UserDefaults::setValue(QStringLiteral("isTagRelationship_AND"),
                           m_settings.filter.isTagRelationship_AND);
    // The box shows the filters that still apply, not those just cleared.
    setFilteringMenus();
    // The rebuild selects the edited item's row and scrolls to it, when it is listed.
    reloadItemTable();
    if (!m_tableViewA->selectionModel()->hasSelection())
        clearInventoryItemSelection();
    closeEditorPopover();
}

// ---- Keys and the clicked row ------------------------------------------------------------

void InventoryViewController::deleteSelectionFromTableView(QAbstractItemView* table)
{
    if (table == m_tableViewA) {
        emit deleteCommandRequested(table, m_buttonsA.deleteButton);
        return;
    }
    for (const TabControls& controls : m_tabs)
        if (controls.table == table) {
            emit deleteCommandRequested(table, controls.deleteAnchor);
            return;
        }
}

void InventoryViewController::previewFromTableView(QAbstractItemView* table)
{
    if (table == tab(Tab::Documents).table)
        emit documentPreviewRequested(table);
}

void InventoryViewController::editAssetCategory()
{
    if (m_clickedRow < 0)
        return;
    selectItemRow(m_clickedRow, false);
    inventoryItemEditHandler();
}

void InventoryViewController::deleteAssetCategory()
{
    if (m_clickedRow < 0)
        return;
    selectItemRow(m_clickedRow, false);
    emit deleteCommandRequested(m_tableViewA, m_buttonsA.deleteButton);
}

void InventoryViewController::editInventoryItemMenuHandler()
{
    inventoryItemEditHandler();
}

// ---- Collapse ----------------------------------------------------------------------------

void InventoryViewController::collapseItemListClick()
{
    m_collapsedMode = !m_collapsedMode;
    collapseItemTable(m_collapsedMode);
}

// The filter box shuts with the list and opens again with it, as it was; the clear button
// likewise hides and comes back as it was.
void InventoryViewController::collapseItemTable(bool collapse)
{
    if (collapse) {
        m_isStoredFilterBoxOn = m_isFilterBoxOn;
        showFilterBox(false);
    } else {
        showFilterBox(m_isStoredFilterBoxOn);
    }
    m_filterClearBtn->setHidden(collapse || m_isStoredFilterClearButtonHiden);
    m_itemListPane->setFixedWidth(collapse ? collapsedListWidth : expandedItemListWidth());
    const QString stem = collapse ? QStringLiteral("Expand") : QStringLiteral("Collapse");
    m_colapseItemList->setIcon(NamedImages::icon(stem + QLatin1Char('N'), QIcon::Active,
                                                 stem + QLatin1Char('H'), QSize(20, 20)));
    m_colapseItemList->setToolTip(collapse ? tr("Expand the item list table Ctrl+→")
                                           : tr("Collapse the item list table Ctrl+←"));
    m_colapseItemList->setShortcut(
        QKeySequence(Qt::CTRL | (collapse ? Qt::Key_Right : Qt::Key_Left)));
    for (QWidget* header : std::as_const(m_itemListHeader))
        header->setVisible(!collapse);
    m_buttonViewA->setVisible(!collapse);
}

// The list takes its full width where the screen has room, wider when its filter box needs more
// to show every control whole; a narrow window takes from it what the item's tabs need to show
// every label whole.
int InventoryViewController::expandedItemListWidth() const
{
    const int room = width() - m_mainInventoryTabView->minimumSizeHint().width();
    const int full = std::max(expandedListWidth, m_filterBoxContent->minimumSizeHint().width());
    return std::clamp(room, narrowestListWidth, full);
}

void InventoryViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_collapsedMode)
        m_itemListPane->setFixedWidth(expandedItemListWidth());
}

// ---- Value history, web link, document file ------------------------------------------------

void InventoryViewController::showAssetLogs()
{
    qint64 row = -1;
    const auto item = getSelectedInventoryItem(&row);
    if (!item)
        return;
    selectItemRow(row, false);
    if (m_categoryLogPopover && m_categoryLogPopover->isShown()) {
        m_categoryLogPopover->close();
        m_categoryLogPopover = nullptr;
        return;
    }
    auto* logs = new QNCategoryLogsController;
    auto* popover = new Popover(this);
    popover->setContentWidget(logs);
    popover->setCanBecomeKey(true);
    popover->setBehavior(Popover::Transient);
    // History... again closes it, as the command toggles, rather than opening it anew.
    popover->setOpeningControl(
        m_detailForm->findChild<QWidget*>(QStringLiteral("valueHistoryButton")));
    connect(popover, &Popover::popoverWillShow, logs,
            [logs, item] { logs->setCategory(item.get(), true); });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_categoryLogPopover = popover;
    popover->showRelativeTo(itemRowRect(row), m_tableViewA->viewport(), Qt::BottomEdge);
}

Popover* InventoryViewController::categoryLogPopover() const
{
    return m_categoryLogPopover;
}

void InventoryViewController::openInSafariHandler()
{
    if (!m_selectedInventoryItem || !m_selectedInventoryItem->zillowURL)
        return;
    const QUrl address = ItemWebLink::url(*m_selectedInventoryItem->zillowURL);
    if (!address.isEmpty())
        DesktopLinks::open(this, address);
}

void InventoryViewController::openButtonClick()
{
    const QString path = pathOf(m_selectedDocumentRecord.get());
    if (!path.isEmpty() && !DocumentLauncher::open(path, QNData::shared()->inventoryFolder()))
        Dialogs::warning(this, tr("Unable to open selected file!"));
}

void InventoryViewController::revealButtonClick()
{
    const QString path = pathOf(m_selectedDocumentRecord.get());
    if (!path.isEmpty())
        DesktopLinks::showInFileManager(this, path);
}
