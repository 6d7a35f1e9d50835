#pragma once

#include "lists/editors/QN_TagBgView.h"
#include "ui/cells/QNCategoryCellView.h"
#include "ui/cells/RowActions.h"
#include "ui/common/ListScreenBase.h"
#include "ui/common/Popover.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CommandBarButton;
class CommandBarView;
class ConfirmationPrompt;
class ConfirmationVC;
class EditorOpener;
class HoverTableView;
class QAbstractItemDelegate;
class QAbstractItemModel;
class QAction;
class QLabel;
class QMenu;
class QNP_CategoryEx;
class QVBoxLayout;
class SB_InventoryItem;
template <class T> class RecordTableModel;

// A master-detail screen of one kind of record kept in the store (tags, contacts, packing
// lists): at the left the records, ordered by name, with the search, the search-all check box,
// the sort direction, the row count and the command bar of Add, Edit and Delete; at the right
// the inventory items that belong to the selected record; on the background, where the screen
// has one, the connector from the selected row to the items. The search, the sort direction,
// the count and the selection are ListScreenBase's. What differs between the screens stands in
// their Description; the record class, its cells and its editor in RecordListScreenOf.
//
// The set-up (loadView) runs at the first showing. Every rebuild is explicit (reloadData),
// never inside a row count.
class RecordListScreen : public ListScreenBase {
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
        QLatin1String saveNotification;
        QLatin1String deleteNotification;
        // The delete confirmation's content, made once.
        ConfirmationVC* (*makeConfirmation)();
        // The confirmation's name field for several records, "%1" their number.
        const char* askDeleteSeveral;
        // Several records can be selected and deleted together; else one row at most.
        bool deletesSeveral;
        RowActions::Commands itemActions;
        // The items' context menu offers the value history.
        bool valueHistory;
    };
    // The items of a record, wrapped as rows, and the sum of their current values.
    struct Details {
        QList<std::shared_ptr<QNP_CategoryEx>> rows;
        double total = 0;
    };

    // The set-up, once: the stored direction and search-all flag, the observers, the first
    // rebuild.
    void loadView();
    // The master list (sorted and searched again), then the detail list.
    void reloadData() override;

    bool hasSelectedRecordA() const { return m_hasSelectedRecordA; }

    // Add opens the editor for a new record; Edit, a double click, the context menu and the
    // swipe the editor for the current record. The same command closes a shown editor.
    void addNewCategoryHandler();
    void categoryEditClickHandler();
    void categoryEditHandler(QWidget* sender, bool isDoubleClick);
    EditorOpener* recordEditor() const { return m_recordEditor; }

    // Opens the confirmation for the selected records, or closes it when shown.
    void deleteCategoryHandler(QWidget* sender);
    // Closes a shown confirmation.
    void assetCategorydDelete();
    ConfirmationPrompt* askDelete() const { return m_askDelete; }

    void menuWillOpen();
    QMenu* mainTableContextMenu() const { return m_mainTableContextMenu; }

    // ---- Detail list ----
    void refetchCategories();
    void clearCategories();
    int numberOfAssets() const { return m_numberOfAssets; }
    std::shared_ptr<SB_InventoryItem> getSelectedInventoryItem(int* row = nullptr) const;
    std::optional<QString> getSelectedInventoryItemID() const;
    // Posts "JumpToItem" with the item's ID.
    void inventoryItemDoubleClickHandler();
    void inventoryItemEditHandler(QWidget* sender, bool isDoubleClick, bool fromView);
    // "AssetCategorySave": the item editor closes and the detail list is refilled.
    void inventoryItemSaved();
    // The clicked item's value history, or closes the one shown.
    void showAssetLogs();
    Popover* RBLEditItemPopover() const { return m_editItemPopover; }
    Popover* categoryLogPopover() const { return m_categoryLogPopover; }
    QMenu* itemsContextMenu() const { return m_itemsContextMenu; }

    // The connector after a selection change or a scroll, and after a layout.
    void doTheMasterDetailArrowLine();
    void viewDidLayout();

    bool isDarkMode() const;
    void darkModeChanged();

    HoverTableView* masterTable() const { return m_masterTable; }
    HoverTableView* detailTable() const { return m_detailTable; }
    RowActions* masterActions() const { return m_masterActions; }
    RowActions* detailActions() const { return m_detailActions; }
    QLabel* itemINfoField() const { return m_itemINfoField; }
    CommandBarView* buttonViewA() const { return m_buttonViewA; }
    CommandBarButton* editButtonA() const { return m_editButtonA; }
    CommandBarButton* deleteButtonA() const { return m_deleteButtonA; }
    CommandBarButton* addButtonA() const { return m_addButtonA; }
    RecordTableModel<QNP_CategoryEx>* detailModel() const { return m_detailModel; }

protected:
    // background draws the connector; none for a screen without one.
    RecordListScreen(const Description& description, int rowHeight, QN_TagBgView* background,
                     QWidget* parent);

    // Sorts the store's array, searches and gives the rows to the table, the records selected
    // before selected again; false when the store has no such array.
    virtual bool rebuildRows(bool ascending, const QString& searchText, bool searchAll) = 0;
    virtual QString nameAt(int row) const = 0;
    virtual QString idAt(int row) const = 0;
    // Opens the record editor for the row's record (a new record at -1) at rect of anchor, or
    // closes the one shown.
    virtual void openEditor(QWidget* anchor, const QRect& rect, int row) = 0;
    // What the confirmation's OK deletes: the records of the rows, taken now.
    virtual std::function<void()> deletionOf(const QList<int>& rows) = 0;
    virtual std::optional<Details> detailsOf(int row) = 0;
    // An item's row in the detail list; ListedItemCells' by default.
    virtual QNCategoryCellView detailCell(const SB_InventoryItem& item) const;
    // After every selection change of the master list, with whether a record is selected.
    virtual void recordSelectionChanged(bool /*selected*/) {}
    // After every reloadData(), once both lists are rebuilt.
    virtual void dataReloaded() {}
    // Appends a widget under the detail table.
    void addToItemsPanel(QWidget* widget);

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The master table's model and cells, once.
    void installRows(QAbstractItemModel* model, QAbstractItemDelegate* cells);

private:
    QWidget* buildList(int rowHeight);
    QWidget* buildItemsPanel();
    void buildCommandBar();
    void buildItemsContextMenu();
    void observeNotifications();
    void reloadList();
    void selectionDidChange();
    QRect rowRect(int row) const;
    bool isCommandButton(const QWidget* sender) const;
    void confirmedDeletion(const std::function<void()>& deletion, const QStringList& ids,
                           bool several);
    bool closeShown(QPointer<Popover>& popover);
    Popover* newPopover(QPointer<Popover>& popover, QWidget* content);

    const Description& m_description;
    bool m_loaded = false;
    bool m_hasSelectedRecordA = false;
    int m_clickedItemRow = -1;
    int m_numberOfAssets = 0;
    std::optional<QString> m_editedItemInventoryItemID;

    QWidget* m_background;
    QN_TagBgView* m_connector;
    const QN_TagBgView::ScreenLayout m_screenLayout;
    EditorOpener* m_recordEditor = nullptr;
    ConfirmationPrompt* m_askDelete = nullptr;
    QPointer<Popover> m_editItemPopover;
    QPointer<Popover> m_categoryLogPopover;

    QLabel* m_formNameLabel = nullptr;
    QLabel* m_formItemsLabel = nullptr;
    HoverTableView* m_masterTable = nullptr;
    HoverTableView* m_detailTable = nullptr;
    RowActions* m_masterActions = nullptr;
    RowActions* m_detailActions = nullptr;
    RecordTableModel<QNP_CategoryEx>* m_detailModel = nullptr;
    QLabel* m_itemINfoField = nullptr;
    QVBoxLayout* m_itemsColumn = nullptr;
    CommandBarView* m_buttonViewA = nullptr;
    CommandBarButton* m_deleteButtonA = nullptr;
    CommandBarButton* m_addButtonA = nullptr;
    CommandBarButton* m_editButtonA = nullptr;
    QMenu* m_mainTableContextMenu = nullptr;
    QAction* m_editMenuEntry = nullptr;
    QAction* m_deleteMenuEntry = nullptr;
    QMenu* m_itemsContextMenu = nullptr;
};
