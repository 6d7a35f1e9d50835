#pragma once

#include "places/core/PlaceItems.h"
#include "places/core/PlaceListEngine.h"
#include "platform/NotificationCenter.h"
#include "ui/common/ListScreenBase.h"

#include <QPointer>

class CommandBarButton;
class CommandBarView;
class HoverTableView;
class PlaceBgView;
class PlaceEditor;
class QAbstractItemDelegate;
class QAbstractItemModel;
class QMimeData;
class RBLAskDeleteItemVC;
class SB_InventoryItem;
template <class T> class RecordTableModel;
class Popover;
class QAction;
class QLabel;
class QMenu;

// A master-detail screen of places (rooms or collections): at the left the list with its
// search, search-all check box, sort direction and row count (ListScreenBase's) and the command
// bar of Add, Edit and Delete; at the right the items panel; on the background the connector
// from the selected row to the items. RoomsVC and CollectionsVC are its two forms; what differs
// stands in their descriptions and in PlaceListScreenOf.
//
// The shell makes the screen, sets CanSort and CanReorder, and shows it; the set-up (loadView)
// runs at the first showing, so it sees the modes. Every rebuild is explicit (reloadData,
// reloadObjects), never inside a row count.
class PlaceListScreen : public ListScreenBase {
    Q_OBJECT

public:
    struct Description {
        const char* className;
        // The titles over the two lists.
        const char* listTitle;
        const char* itemsTitle;
        const char* deleteToolTip;
        const char* addToolTip;
        const char* editToolTip;
        const char* askDeleteTitle;
        const char* askDeleteText;
        // The confirmation's name field for several records, "%1" their number.
        const char* askDeleteSeveral;
        QLatin1String saveNotification;
        QLatin1String deleteNotification;
        // Added to the row's place for the connector after a selection or a scroll.
        qreal arrowOffset;
    };

    bool CanReorder() const { return m_canReorder; }
    void setCanReorder(bool canReorder) { m_canReorder = canReorder; }

    // The set-up, once: the modes, the stored direction and search-all flag, the first rebuild.
    void loadView();
    // The list, then the items panel.
    void reloadData() override;
    // "RoomsSave" ("CollectionsSave"): the list only, then the editor closes.
    void reloadObjects();

    // Add opens the editor for a new record; Edit, a double click and the context menu's edit
    // entry the editor for the selected (or clicked) record. Either closes the editor when it
    // is open.
    void addNewObjectHandler();
    void objectEditClickHandler();
    void objectDoubleClickHandler();
    void editObjectHandler();
    void objectEditHandler(QWidget* sender, bool isDoubleClick);
    int getSelectedItem() const { return getSelectedRow(); }
    Popover* RBLEditObjectPopover() const;

    // The record list's context menu as it opens: edit with exactly one row, delete with a
    // record.
    void menuWillOpen();
    QMenu* mainTableContextMenu() const { return m_mainTableContextMenu; }

    // The connector after a selection change or a scroll, and after a layout.
    void doTheMasterDetailArrowLine();
    void viewDidLayout();

    // ---- Items panel ----
    // The items of the one selected record and their count and value in the status line;
    // with none or several selected the panel is empty and the status line too.
    void refetchCategories();
    // Empties the items list; the status line keeps its text.
    void clearCategories();
    int numberOfAssets() const { return m_numberOfAssets; }
    // The item of the first selected row of the items list, else of its clicked row; none
    // past the end.
    std::shared_ptr<SB_InventoryItem> getSelectedInventoryItem(int* row = nullptr) const;
    std::optional<QString> getSelectedInventoryItemID() const;
    // Posts "JumpToItem" with the item's ID.
    void inventoryItemDoubleClickHandler();
    void editItemContextMenuHandler();
    void jumptToItemContextMenuHandler();
    // Opens the item editor for the selected item, or closes it when it is open.
    void inventoryItemEditHandler(QWidget* sender, bool isDoubleClick, bool fromView);
    Popover* RBLEditItemPopover() const;
    QMenu* itemsContextMenu() const { return m_itemsContextMenu; }
    // "AssetCategorySave": the editor closes, and the list's counts and totals and the panel
    // follow the item, whatever editor saved it.
    void inventoryItemSaved();
    // "NewInventoryRecordSave" too: the counts and totals and the panel follow.
    void inventoryItemsChanged();

    // ---- Delete ----
    // Opens the confirmation for the selected records, or closes it when it is shown.
    void deleteButtonHandler(QWidget* sender);
    void deleteMenuHandler();
    QList<int> getMultipleSelectedItems() const { return getMultipleSelectedRows(); }
    // The confirmation's OK: deletes the pending records and saves.
    void objectDeleteNotifHandler(const NotificationCenter::Notification& notification);
    Popover* RBLAskDeletePopover() const { return m_askDeletePopover; }
    RBLAskDeleteItemVC* askDelete() const { return m_askDelete; }

    // ---- Manual order ----
    // The drag data of the rows (their numbers as plain text); none, so no drag, unless rows
    // can be reordered and no search is active.
    QMimeData* writeRowsWithIndexes(const QList<int>& rows) const;
    // Only rows dragged from this list itself, while they can be reordered.
    bool validateDrop(const QObject* source, const QMimeData* data) const;
    // Moves the dragged record before row (the row count: after the last row) and saves; false
    // when refused.
    bool acceptDrop(const QMimeData* data, int row);

    bool isDarkMode() const;
    void updateCommandBarLook(CommandBarView* bar);
    void darkModeChanged();

    PlaceBgView* background() const { return m_background; }
    HoverTableView* mainTableView() const { return m_mainTableView; }
    HoverTableView* itemsTableView() const { return m_itemsTableView; }

protected:
    PlaceListScreen(const Description& description, PlaceBgView* background, QWidget* parent);

    // Rebuilds the list's rows from the store after listSettings() (search, order and tallies
    // included) and gives them to the table, the records selected before selected again; false
    // when the store has no such list.
    virtual bool rebuildRows() = 0;
    // The rows' counts and totals anew from the store's items, and repainted.
    virtual void retallyRows() = 0;
    // A new editor for the record of the row, or for a new record at row -1.
    virtual PlaceEditor* makeEditor(int row) const = 0;
    // The items of the record of the row; none for a row past the end.
    virtual std::optional<PlaceItems> itemsOf(int row) = 0;
    virtual QString nameAt(int row) const = 0;
    // The records of the rows become the pending delete: one record, or a list of several.
    virtual void setPendingDelete(const QList<int>& rows) = 0;
    // Deletes the pending records from the store, a single one with the others renumbered;
    // true when several were deleted.
    virtual bool deletePending() = 0;
    // The IDs of the pending records.
    virtual QStringList pendingDeleteIDs() const = 0;
    // The store's whole list after a drag from row `from` to before row `to`; false when
    // nothing moved.
    virtual bool moveRecord(int from, int to) = 0;

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The table's model and cells, once.
    void installRows(QAbstractItemModel* model, QAbstractItemDelegate* cells);
    PlaceListSettings listSettings() const;

private:
    QWidget* buildList();
    QWidget* buildItemsPanel();
    void buildCommandBar();
    void observeNotifications();
    void reloadList();
    void selectionDidChange();
    void showEditForm(QWidget* sender, int row);
    void buildAskDelete();
    void buildItemsContextMenu();
    bool filterDrag(QEvent* event);
    void saveAndRefetch(std::function<void()> change);

    const Description& m_description;
    bool m_canReorder = false;
    bool m_loaded = false;
    QPointer<Popover> m_editPopover;
    QPointer<Popover> m_editItemPopover;
    Popover* m_askDeletePopover = nullptr;
    RBLAskDeleteItemVC* m_askDelete = nullptr;
    int m_clickedItemRow = -1;
    int m_numberOfAssets = 0;
    RecordTableModel<SB_InventoryItem>* m_itemsModel = nullptr;
    QMenu* m_itemsContextMenu = nullptr;

    PlaceBgView* m_background;
    QLabel* m_formNameLabel = nullptr;
    QLabel* m_formItemsLabel = nullptr;
    HoverTableView* m_mainTableView = nullptr;
    HoverTableView* m_itemsTableView = nullptr;
    QLabel* m_itemINfoField = nullptr;
    CommandBarView* m_tableButtonsView = nullptr;
    CommandBarButton* m_deleteButtonL = nullptr;
    CommandBarButton* m_addButtonL = nullptr;
    CommandBarButton* m_editButtonL = nullptr;
    QMenu* m_mainTableContextMenu = nullptr;
    QAction* m_editMenuEntry = nullptr;
    QAction* m_deleteMenuEntry = nullptr;
};
