#pragma once

#include "items/core/ItemListEngine.h"
#include "items/core/ItemScreenSettings.h"
#include "items/core/ItemTabLists.h"
#include "media/editors/PreviewPanelController.h"
#include "platform/NotificationCenter.h"
#include "ui/common/TagTokenField.h"
#include "ui/common/TokenFieldDelegate.h"

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class AGHoverButton;
class AGImageEditor;
class QMimeData;
class QNEditorImageView;
class QUrl;
class RBLAskDeleteDocumentViewController;
class RBLAskDeleteFileViewController;
class SBPreviewItem;
class CommandBarButton;
class ConfirmationPrompt;
class EditorOpener;
class CommandBarView;
class DocumentDetailArea;
class GenericSelectionVC;
class HoverTableView;
class ItemDetailForm;
class ItemListPane;
class MergeItemsVC;
class MonthCalendarView;
class RBLAskDeleteCategoryViewController;
class RBLAskDuplicateCategoryViewController;
class SBAssignVC;
class Popover;
class QAbstractItemView;
class QAction;
class QCheckBox;
class QDate;
class QComboBox;
class QGraphicsOpacityEffect;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPropertyAnimation;
class QTabWidget;
class QToolButton;
class SB_InventoryItem;
class SegmentedControl;
template <class T> class RecordTableModel;

// The items section of the main window: the item list with its search field, count and
// command bar on the left; on the right the selected item's tabs (the detail form, documents,
// journal, insurance, claims, events and loans), each tab list with its own search, sort
// direction and command bar. The shell makes it once and keeps it for the process.
//
// Every list is rebuilt by an explicit reload from the store and the screen's settings (see
// ItemListEngine, ItemTabLists); the tables only show the rows so built. Controls carry the
// names the screen gives them as object names ("tableViewA", "itemListSearchCtl", ...).
class InventoryViewController : public QWidget,
                                public TokenFieldDelegate,
                                public PreviewPanelController {
    Q_OBJECT

public:
    static constexpr const char* ClassName = "InventoryViewController";
    // The record tabs, in the order they are shown after the detail form.
    using Tab = RecordTabs::Tab;
    static constexpr int TabCount = RecordTabs::count;
    // The filter box's height when open, and the item table's top with the box open and shut.
    static constexpr int FILTER_BOX_HEIGHT = 141;
    static constexpr int itemTableTop_1 = 176;
    static constexpr int itemTableTop_2 = 30;

    // The screen, selecting the item with that ID (none: no item) when it first appears.
    explicit InventoryViewController(const QString& preselectedItemID = {},
                                     QWidget* parent = nullptr);
    ~InventoryViewController() override;

    // The shell's calls, each time it shows the section: clears the location, room,
    // collection, heir and tag filters (stored too; the tag relation back to AND), rebuilds the
    // filter box and reloads; then, for "JumpToItem", the item to select the next time the
    // screen appears.
    void filterClearHandler();
    void setPreselectedItemID(const QString& itemID);
    const QString& preselectedItemID() const { return m_preselectedItemID; }

    // Rebuilds every list from the store: the item list and the selected item's tabs.
    void reloadData();
    // "EventsSave": the events of the selected item again.
    void reloadEvent();
    // "firstRecordSelect": the first row is selected shortly after.
    void onFirstRecordSelect();

    // The one selected item, or, with no selection, the clicked one; the row is written when
    // one is found. None with several rows selected (row left as it was).
    std::shared_ptr<SB_InventoryItem> getSelectedInventoryItem(qint64* row) const;
    // The items of the selected rows, in row order.
    QList<std::shared_ptr<SB_InventoryItem>> getMultipleSelectedInventoryItems() const;
    std::shared_ptr<SB_InventoryItem> selectedInventoryItem() const
    {
        return m_selectedInventoryItem;
    }
    const QString& editedItemInventoryItemID() const { return m_editedItemInventoryItemID; }
    void setEditedItemInventoryItemID(const QString& itemID)
    {
        m_editedItemInventoryItemID = itemID;
    }

    // Saves the store under the "Saving ..." overlay; a failure is shown as "ERROR: %1" and the
    // change stays in memory for the next save. followUp runs afterwards in either case.
    void saveUnderProgressOverlay(std::function<void()> followUp);

    bool isDarkMode() const;
    void updateCommandBarLook(CommandBarView* bar);
    void darkModeChanged();
    void helpButtonCLick();

    const ItemScreenSettings& settings() const { return m_settings; }
    const ItemListEngine& itemList() const { return m_itemList; }
    // What the item list shows now: filters, search text, sort and value type.
    ItemListSettings itemListSettings() const;
    // The rows of one record tab, as last built.
    int tabRowCount(Tab tab) const;
    // The row height of one of the screen's seven tables; 0 for any other.
    int heightOfRow(const QAbstractItemView* table) const;
    // The document kept selected in the documents tab across its rebuilds; none while no
    // document row is selected.
    std::shared_ptr<QNP_InventoryDocument> selectedDocumentRecord() const
    {
        return m_selectedDocumentRecord;
    }

    // ---- The item editor -------------------------------------------------------------------
    // Each opening makes a new editor in a new popover; a second request while one is shown
    // closes it without saving. Once the popover has closed, editedItemInventoryItemID holds
    // the ID of the item the editor saved, none when it saved nothing.
    // The add button: the editor for a new item, at the button.
    void addNewInventoryItemHandler(QWidget* sender);
    // The edit button: the editor for the selected item.
    void categoryEditClickHandler();
    // A double-click in the item list; from any other table nothing happens.
    void inventoryItemDoubleClickHandler(QObject* sender);
    // The editor for the one selected item (with no selection, the clicked one), at its row;
    // nothing with several or no items selected.
    void inventoryItemEditHandler();
    Popover* RBLEditCategoryPopover() const;

    // ---- Selection and detail form ---------------------------------------------------------
    // Exactly one item row is selected.
    bool hasSelectedRecordA() const { return m_hasSelectedRecordA; }
    // The General tab shows the selected item's fields, or nothing without one.
    void setInventoryDetails();
    void clearInventoryDetails();
    // A row of the record tab (not the documents tab) is selected; the record of its first
    // selected row. Both are cleared whenever the tab's list is rebuilt or the selected item
    // changes.
    bool hasSelectedRecord(Tab which) const { return m_tabRecords[size_t(which)].isValid(); }
    template <class T> std::shared_ptr<T> selectedRecord(Tab which) const
    {
        return m_tabRecords[size_t(which)].value<std::shared_ptr<T>>();
    }
    // The loan commands of the loans tab's context menu: edit, delete, mark returned.
    QList<QAction*> loanMenuCommands() const { return m_loanMenuCommands; }
    void disableLoanMenuCommands(bool disable);

    // ---- Refresh ---------------------------------------------------------------------------
    // "ApPSettingsChanged": only the captions of the custom fields.
    void apPSettingsChanged();
    // "allDataDeleted": no item and no document stay selected.
    void qnDeleteAllHandler();
    // "AssetCategorySave": closes the editor; the saved item's row is selected again when it is
    // listed, and the form and tabs show the selected item afresh.
    void reloadAssetCategory(const std::shared_ptr<SB_InventoryItem>& item);
    // "NewInventoryRecordSave": closes the editor, clears the location, room, collection, heir
    // and tag filters (stored too) so that the new item is listed, and selects and scrolls to
    // it.
    void addedNewInventoryItemNotifHandler(const std::shared_ptr<SB_InventoryItem>& item);

    // ---- Keys and the clicked row ------------------------------------------------------------
    // The Delete key: the delete command of the table's selection, its confirmation anchored at
    // the tab's delete button (items, journal, insurance, claims) or at the row (the others).
    void deleteSelectionFromTableView(QAbstractItemView* table);
    // The space bar: a preview of the selected document; in the other tables nothing.
    void previewFromTableView(QAbstractItemView* table);
    // The clicked item row, selected alone first; nothing below the last row.
    void editAssetCategory();
    void deleteAssetCategory();
    // The editor for the selected item, the selection left as it is.
    void editInventoryItemMenuHandler();

    // ---- Filter box ------------------------------------------------------------------------
    // Above the item list: drop-downs of a location, a room, a collection and an heir, the tag
    // tokens with their AND/OR control, the archived, flagged and only-missing options, and the
    // clear button; the on/off button slides it open and shut. The filters live in
    // settings().filter and, once "ItemFilterChangeEvent" was handled, in the user defaults.
    // While any of them is in force the funnel is lit and the clear button shows.
    // Builds the drop-downs and the tag tokens from the stored filters; a stored ID that names
    // no record leaves its drop-down on the all entry and that filter off (the key stays). A
    // stored filter, the archived and flagged options included, opens the box at once. Nothing
    // without a root record: the build then runs again at the next reload or appearance. A
    // reload builds the menus only the first time, and again once another inventory is open.
    void setFilteringMenus();
    bool didFinishSettingFilterMenu() const { return m_didFinishSettingFilterMenu; }
    // "ItemFilterChangeEvent": the drop-downs' records into the filter IDs, every filter key
    // stored (an absent filter removes its key), and the screen reloaded.
    void filterChangeHandler();
    // The clear button: filterClearHandler() and the archived, flagged and only-missing options
    // off, so that the list holds every item again.
    void filterClearAllAction();
    // The controls' actions; each changes the filter and posts "ItemFilterChangeEvent".
    void filterDropDownChanged();
    void tagsRelationshipChanged();
    void filterArchivedChanged();
    void filterFlaggedChanged();
    void onlyShowMissingChanged();
    void listMissingChanged();
    // A click on a tag token opens the tag selection popover, or closes it while it is shown.
    void didClickOnToken(TokenField* field) override;
    Popover* RBLSelectionTagsPopover() const;
    const QStringList& tokenFieldArray() const { return m_tokenFieldArray; }
    // "GenericSelectSelected" and "GenericSelectClosed" of the screen's selection popovers;
    // another screen's popover changes nothing here.
    void genericSelect_Selected(const NotificationCenter::Notification& notification);
    void genericSelect_Closed(const NotificationCenter::Notification& notification);

    // The on/off button; showFilterBox slides the box open or shut.
    void showFilterBoxClick();
    void showFilterBox(bool open);
    bool isFilterBoxOn() const { return m_isFilterBoxOn; }
    // The box as drawn now: the table's top, the box's height and alpha, the button's image
    // ("FilterA" lit while a filter is in force, else "FilterN" open, "FilterS" shut).
    int itemsTableTop() const;
    int filterBoxHeight() const;
    qreal filterBoxAlpha() const;
    const QString& filterOnOffImage() const { return m_filterOnOffImage; }

    // ---- Tab switch and sort menus -----------------------------------------------------------
    // The chosen tab's list is rebuilt; the loans tab's loan commands start disabled.
    void tabViewDidSelectTabViewItem(int index);
    QWidget* selectedTabView() const { return m_selectedTabView; }
    // The sort menus, each on its list's direction button: entry i sorts by sort field i.
    QMenu* inventorySortMenu() const { return m_inventorySortMenu; }
    QMenu* sortMenu(Tab which) const { return m_sortMenus[size_t(which)]; }
    // A menu entry: it alone is checked, its value becomes the sort field and is stored, and
    // its list is sorted anew. Nothing without a sender.
    void inventorySortMenuHandler(QAction* sender, qint64 value);
    void tabSortMenuHandler(Tab which, QAction* sender, qint64 value);
    static void checkUncheckMenu(QAction* item);
    // Entry i checked exactly when i is the sort field; none for a value outside the menu.
    void setInventorySortMenuCheckmark();
    void setSortMenuCheckmark(Tab which);

    // ---- Item commands ---------------------------------------------------------------------
    // Each acts on the selected items. Those with a popover open it next to the sender when it
    // is a command-bar button, else at the first selected row of the table; a second request
    // while it is shown closes it. The calendars are shown again instead.
    // One item or several: the delete confirmation; "CategoryDelete" from it deletes them.
    void deleteInventoryItemHandler(QWidget* sender);
    // Exactly one item: the duplicate confirmation; "CategoryDuplicate" from it copies it.
    void duplicateInventoryItemHandler(QWidget* sender);
    void assignLocationToItemHandler(QWidget* sender);
    void assignRoomToItemHandler(QWidget* sender);
    void assignCollectionToItemHandler(QWidget* sender);
    void assignHeirToItemHandler(QWidget* sender);
    void assignToPacketList(QWidget* sender);
    // The assign popover of that type (SBAssignVC) for the selection, at the table's first
    // selected row unless the sender is a command-bar button. Type 4 (move documents) opens only
    // with a selected item; object is then the one document to move.
    void showAssignForm(unsigned type, QWidget* sender, QAbstractItemView* table,
                        const std::optional<QString>& object);
    void mergeItemsIntoOneMenuHandler(QWidget* sender);
    // Empties the selected items' tag lists and saves.
    void clearTagsToItemHandler();
    // The tag selection popover; its choice adds the chosen tags to the items and saves.
    void assignTagsToItemHandler(QWidget* sender);
    void assignPurchaseDateToItemHandler(QWidget* sender);
    void assignCreateDateToItemHandler(QWidget* sender);
    // A day chosen in one of the two calendars: that calendar's items get the date and are
    // saved; nothing without items.
    void didSelectDate(const QDate& date, QObject* sender);
    // Observers of the screen's own confirmations.
    void inventoryItemDeleteNotifHandler(const NotificationCenter::Notification& notification);
    void inventoryItemDuplicateNotifHandler(const NotificationCenter::Notification& notification);
    Popover* RBLAskDeletePopover() const { return m_askDeletePopover; }
    Popover* RBLAskDuplicatePopover() const { return m_askDuplicatePopover; }
    Popover* RBLAssignToItem() const { return m_assignPopover; }
    Popover* RBLMergeItems() const { return m_mergePopover; }
    Popover* RBLSelectionPopover() const;
    Popover* calendarPopover() const { return m_calendarPopover; }
    Popover* calendarPopoverCreateTS() const { return m_calendarPopoverCreateTS; }
    MonthCalendarView* calendarView() const { return m_calendarView; }
    MonthCalendarView* calendarViewCreateTS() const { return m_calendarViewCreateTS; }

    // ---- Collapse, value history, web link, document file ------------------------------------
    bool collapsedMode() const { return m_collapsedMode; }
    void collapseItemListClick();
    // Collapsed, the item list is a narrow strip of its rows without its search and commands.
    void collapseItemTable(bool collapse);
    int expandedItemListWidth() const;
    // The selected item's values of the monthly snapshots in a popover at its row; a second
    // request while it is shown closes it.
    void showAssetLogs();
    Popover* categoryLogPopover() const;
    // Opens the selected item's web link in the browser: an http or https address only.
    void openInSafariHandler();
    // The selected document's file: opened with its application, when it is a document inside
    // the inventory folder, or shown in the file manager.
    void openButtonClick();
    void revealButtonClick();

    // ---- Documents tab ---------------------------------------------------------------------
    // The first selected document row, or with none the clicked one; the row is written when a
    // document is found.
    std::shared_ptr<QNP_InventoryDocument> getSelectedInventoryDocument(qint64* row) const;
    // The documents of the selected rows, in row order; the clicked row does not count.
    QList<std::shared_ptr<QNP_InventoryDocument>> getMultipleSelectedDocumentItems() const;
    // The document sheet in a new popover, replacing one still open: for a new document of the
    // selected item (isAdding), else for the selected document, whose file the URL or the
    // picture replaces when given. At the sender when it is a command-bar button, else at the
    // document's row.
    void addOrEditDocument(QWidget* sender, const QUrl& fileURL, const QImage& image,
                           bool isAdding);
    // The add button and the tab's media command: the new-document sheet, or closes it; nothing
    // while no single item is selected.
    void addDOCFileMenuHandler();
    void mediaAction(QWidget* sender);
    // The camera button: the camera for a new document, or closes it; nothing without an item.
    void addDOCFromCameraMenuHandler();
    // "imageCaptureDone": the new-document sheet with the picture; the camera closes.
    void imageCaptureNotifHandler(const QImage& picture);
    void editDOCHandler(QWidget* sender);
    // A double click in the documents table; from any other table nothing happens.
    void documentDoubleClickHandler(QObject* sender);
    // Local files dropped on the documents table go to the selected item, named after it, as
    // photos (the first of an item without documents becomes its main photo) and are saved
    // together. Refused (false) on any other table or without an item.
    bool acceptDrop(QAbstractItemView* table, const QMimeData* data);
    // Attaches the files to the selected item under their own names, saves once and posts
    // "DocRecordSave" when saved.
    void addOrEditDocuments(const QList<QUrl>& fileURLs);
    // The delete confirmation for the selected documents, or closes it.
    void deleteDOCHandler(QWidget* sender);
    // "DocDelete" from the screen's own confirmation: the pending documents go with their files,
    // the item's main photo and invoice references follow, and the inventory is saved.
    void documentDeleteNotifHandler(const NotificationCenter::Notification& notification);
    // "DocRecordSave": the tab and the item list again; the sheet closes.
    void refreshAfterInventoryDocumentSaved();
    Popover* RBLImportMediaPopover() const;
    Popover* RBLCameraCapturePopover() const;
    Popover* RBLAskDeleteDocumentPopover() const { return m_askDeleteDocumentPopover; }
    Popover* RBLAskDeleteFilePopover() const { return m_askDeleteFilePopover; }

    // ---- Document files ----------------------------------------------------------------------
    // The space bar: the preview panel for the selected document, or hides it.
    void imagePreviewHandler(QObject* sender);
    std::shared_ptr<SBPreviewItem> previewItem() override;
    bool previewPanelHandleKeyPress(QKeyEvent* event) override;
    QRect sourceFrameOnScreen() override;
    QImage transitionImage() override;
    // The image editor over the screen for the selected document.
    void editImageHandler();
    AGImageEditor* editImageVC() const { return m_editImageVC; }
    void openDocumentMenuHandler() { openButtonClick(); }
    void imageDoubleClick() { openButtonClick(); }
    void revealInFinderMenuHandler() { revealButtonClick(); }
    // The assign popover that moves the selected document, or every document of the selected
    // item, to another item.
    void moveDocumentMenuHandler(QWidget* sender);
    void moveItemDocumentMenuHandler(QWidget* sender);
    // The confirmation that removes the selected document's file and thumbnail but keeps the
    // record; a second press closes it.
    void retakeMenuDeleteCommand();
    // A file chosen for the selected document: the sheet that replaces its file.
    void retakeMenuAddFromFileCommand();
    // The camera for a new picture of the selected document, or closes it.
    void retakeMenuAddFromCameraCommand();
    // "imageCaptureModifyDone": the selected document's sheet with the picture.
    void imageCaptureModifyNotifHandler(const QImage& picture);
    // The crop sheet: a window-modal sheet around IKV that crops its picture; closing it saves
    // nothing.
    QWidget* imageEditorSheet();
    QNEditorImageView* IKV() const { return m_IKV; }
    void cropStartHandler();
    void cropConfirmHandler();
    void closeImageEditorSheet();

    // ---- Record tabs: journal, insurance, claims, events, loans ---------------------------
    // The tab's record of its first selected row, or with none of its clicked row; the row is
    // written when one is found.
    template <class T> std::shared_ptr<T> getSelectedRecord(Tab which, qint64* row) const
    {
        const int found = selectedOrClickedRow(which);
        if (found < 0)
            return nullptr;
        if (row)
            *row = found;
        return tabModel<T>()->recordAt(found);
    }
    // The editor of the tab's selected record; a second request while it is shown closes it.
    // At the row's cell, or with fromView at the sender.
    void recordEditHandler(Tab which, QWidget* sender, bool isDoubleClick, bool fromView);
    // The edit button's command (at the row) and the same at the edit button.
    void recordEditClickHandler(Tab which) { recordEditHandler(which, nullptr, false, false); }
    void recordEditButtonHandler(Tab which);
    // A double click in the tab's own table (below the last row too: the selected record).
    void recordDoubleClickHandler(Tab which, QObject* sender);
    // The editor for a new record of the selected item, at the sender (none: the add button).
    void addNewRecordHandler(Tab which, QWidget* sender);
    // The tab's delete confirmation for its selected record, at the sender when it is a
    // command-bar button, else at the row; a second request closes it. Its OK deletes the
    // record and saves.
    void deleteRecordHandler(Tab which, QWidget* sender);
    // Closes the tab's confirmation when it is shown for a selected record; for events the
    // pending event's reminder is withdrawn first.
    void closeRecordConfirmation(Tab which);
    // The save notification of the tab's editor: the editor closes and the tab is rebuilt.
    void reloadRecordTab(Tab which);
    EditorOpener* recordEditor(Tab which) const { return m_tabs[size_t(which)].editor; }
    ConfirmationPrompt* recordConfirmation(Tab which) const
    {
        return m_tabs[size_t(which)].confirmation;
    }
    // The acknowledge button of an event row: a repeating event moves to its next instance, a
    // one-off one is acknowledged or no longer; then saved.
    void ackButtonHandler(int row);
    // The loan menu's return command: the selected loan is marked returned and saved.
    void returnLoanMenuHandler();

    // ---- Context menus -------------------------------------------------------------------------
    // The item list's menu for the item table, none for the others.
    QMenu* tableViewMenuForRows(const QAbstractItemView* table) const;
    QMenu* inventiryItemsContextMenu() const { return m_itemsContextMenu; }
    QMenu* documentContextMenu() const { return m_documentContextMenu; }
    QMenu* contextMenu(Tab which) const { return m_tabs[size_t(which)].contextMenu; }
    // The menu's commands enabled for what is selected, as it opens.
    void menuWillOpen(QMenu* menu);

signals:
    // "Edit ..." or "Delete" of a row of one of the seven tables, from its swipe actions or its
    // context menu; the table's selected row is the one meant.
    void rowEditRequested(QAbstractItemView* table);
    void rowDeleteRequested(QAbstractItemView* table);
    // The acknowledge button of an event row was pressed.
    void eventAckRequested(int row);
    // The delete command of a table's selected rows (the Delete key, the clicked item row's
    // delete action); its confirmation is anchored at anchor, or at the row when there is none.
    void deleteCommandRequested(QAbstractItemView* table, QWidget* anchor);
    // The space bar in the documents table.
    void documentPreviewRequested(QAbstractItemView* table);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The buttons of a command bar; only the documents bar adds from the camera.
    struct CommandButtons {
        CommandBarButton* deleteButton = nullptr;
        CommandBarButton* addCameraButton = nullptr;
        CommandBarButton* addButton = nullptr;
        CommandBarButton* editButton = nullptr;
        // A bar's buttons by their stems.
        static CommandButtons of(const QList<CommandBarButton*>& buttons);
    };
    // The controls of one record tab and its search text.
    struct TabControls {
        QLineEdit* search = nullptr;
        QCheckBox* searchAll = nullptr;
        QToolButton* direction = nullptr;
        HoverTableView* table = nullptr;
        CommandBarView* bar = nullptr;
        CommandButtons buttons;
        // Where the Delete key's confirmation points; none: at the row.
        QWidget* deleteAnchor = nullptr;
        QString searchText;
        // The record tabs' editor, delete confirmation and context menu (not the documents').
        EditorOpener* editor = nullptr;
        ConfirmationPrompt* confirmation = nullptr;
        QMenu* contextMenu = nullptr;
        int clickedRow = -1;
    };
    template <class T> using TabModel = RecordTableModel<T>*;
    QWidget* buildItemList();
    QWidget* buildFilterBox();
    void setItemListTabOrder();
    void buildSortMenus();
    // The box's end state at once, without animation.
    void setFilterBoxShown(bool open);
    // Runs the animation under its key, stopping one still running under it or on the same
    // property.
    QPropertyAnimation* animate(const QString& key, QObject* target, const QByteArray& property,
                                const QVariant& from, const QVariant& to, int easing);
    void stopFilterBoxAnimations();
    void showFilterOnOffImage();
    void takeKeysFromFilterBox();
    // Shows the tags as tokens, or the placeholder token when there are none.
    void showTagTokens(const TagTokenField::TagList& tags);
    void showTokenFieldFocus(bool focused);
    // Focus and keys of the tag filter's token field; true when the key was taken.
    bool tokenFieldEvent(const QEvent* event);
    // A tag of the tag filter deleted since its token was shown leaves the filter; the others
    // stay in it.
    void dropDeletedFilterTags();
    // The clear button shows, and the funnel is lit, while any filter of the box is in force.
    void showFiltersInForce();
    void postFilterChange();
    QTabWidget* buildTabs();
    QWidget* buildTab(Tab which);
    // The painted cells, row heights and row actions of the seven tables.
    void installCells();
    // The item table, then the record tabs' tables in tab order.
    QList<HoverTableView*> tables() const;
    void observeNotifications();
    // The item commands' popovers, made once.
    void buildCommandPopovers();
    // Opens the popover at the sender, when it is a command-bar button, else at the row's cell
    // in the table, in sight: when row is negative, the selected row the context menu was
    // opened on, else the first selected row in sight, else the first selected row (or row 0)
    // scrolled into sight.
    void showCommandPopover(Popover* popover, QWidget* sender, QAbstractItemView* table, qint64 row,
                            Qt::Edge edge);
    // Opens (made on first use) or shows again one of the two calendars.
    void showCalendar(bool createTS, QWidget* sender);
    // Every item's sortOrder becomes its position in the store's item list.
    static void renumberItems();
    // The duplicate as a command (see SaveRunner::saveCommand); afterwards the screen and the
    // dashboard refresh.
    void saveItemCommand(std::function<void()> change);
    // Tags given to or taken from items as a command; the tag popover closes either way.
    void saveTagCommand(std::function<void()> change);
    void tagsChosen(const GenericSelectionVC& picker);
    void closeSelectionPopover();
    bool ownsSelectionPopover(const NotificationCenter::Notification& notification) const;

    // Item list.
    void searchAction(const QString& text);
    void itemsSortButtonAction();
    void reloadItemTable();
    // What a rebuild of the item list keeps of its selection: the items selected, the one the
    // keyboard is on, and the rows beside the first of them that are not selected, after it
    // and before it.
    struct ListPosition {
        QStringList selectedIDs;
        QString currentID;
        QStringList neighbourIDs;
    };
    ListPosition listPosition() const;
    void restoreItemSelection(const ListPosition& before, bool toNeighbour);
    void selectItemRow(qsizetype row, bool scroll);
    bool itemTableKeyPress(const QKeyEvent* event);
    void selectPreselectedItem(const QString& itemID);
    void itemSelectionChanged();
    // As itemSelectionChanged with no row selected; the edited item's ID stays.
    void clearInventoryItemSelection();
    // The selected item, the form and the tabs for that many selected item rows.
    void showItemSelection(qsizetype selected);
    // The record editors and the document sheet of an item the list no longer shows selected
    // stay with that item.
    void letRecordEditorsOfOtherItemsGo();
    void clearFilterIDs();
    void closeEditorPopover();
    void openEditor(const std::shared_ptr<SB_InventoryItem>& item, const QRect& rect,
                    QWidget* anchor, Qt::Edge edge);
    // The rectangle of the row's cell in the item table's viewport.
    QRect itemRowRect(qint64 row) const;

    // Record tabs.
    TabControls& tab(Tab which) { return m_tabs[size_t(which)]; }
    void tabSearchAction(Tab which, const QString& text);
    void tabSearchAllHandler(Tab which, bool on);
    void tabSortOrderChangeHandler(Tab which);
    void loanHideReturnedHandler(bool on);
    void reloadTab(Tab which);
    void reloadTabs();
    // The rebuilt rows in the tab's table: the journal's with their total, the documents' with
    // their selection kept.
    template <class T> void showRows(ItemTabLists::Rows<T> rows, const SB_InventoryItem* item);
    void showRows(ItemTabLists::Rows<QNP_Journal> rows, const SB_InventoryItem* item);
    void showRows(ItemTabLists::Rows<QNP_InventoryDocument> rows, const SB_InventoryItem* item);
    template <class T> RecordTableModel<T>* tabModel() const
    {
        return std::get<TabModel<T>>(m_tabModels);
    }
    void restoreDocumentSelection(const std::shared_ptr<QNP_InventoryDocument>& wanted);
    void documentSelectionChanged();
    void recordTabSelectionChanged(Tab which);
    TabListSettings tabListSettings(Tab which) const;

    // Record tabs' commands and the context menus.
    void buildRecordTabCommands();
    template <class T> void buildRecordTab(Tab which);
    template <class T>
    void openRecordEditor(Tab which, const std::shared_ptr<T>& record, QWidget* anchor,
                          const QRect& rect);
    template <class T> void askDeleteRecord(Tab which, QWidget* sender);
    template <class T> void deleteRecord(Tab which, const std::shared_ptr<T>& record);
    int selectedOrClickedRow(Tab which) const;
    QRect recordRowRect(Tab which, qint64 row) const;
    void buildContextMenus();
    void buildItemsContextMenu();
    void buildDocumentContextMenu();
    void showContextMenu(QAbstractItemView* table, QMenu* menu, const QPoint& at);
    void enableItemsMenu();
    void enableDocumentMenu();

    // Documents tab.
    void buildDocumentCommands();
    // A new document needs the one item it is for: the add and camera buttons are off without.
    void showDocumentAddCommands();
    void showDocumentSheet(const std::shared_ptr<QNP_InventoryDocument>& document,
                           const QUrl& fileURL, const QImage& image, const QRect& rect,
                           QWidget* anchor);
    // A new camera popover, or closes the one shown.
    void toggleCamera(bool updating, QWidget* anchor);
    QRect documentRowRect(qint64 row) const;
    void attachDroppedFiles(const QStringList& paths);
    // One document of the selected item goes; whether a main photo or invoice reference went.
    bool deleteDocument(const std::shared_ptr<QNP_InventoryDocument>& document, bool& wasPrimary);
    void removeRetakenFile();

    ItemScreenSettings m_settings;
    QString m_incSearchText;
    int m_valueTypeSelected = 0;
    ItemListEngine m_itemList;
    // What the item list was last built for.
    std::optional<ItemListSettings> m_shownListSettings;

    QString m_preselectedItemID;
    QString m_editedItemInventoryItemID;
    std::shared_ptr<SB_InventoryItem> m_selectedInventoryItem;
    std::shared_ptr<QNP_InventoryDocument> m_selectedDocumentRecord;
    bool m_hasSelectedRecordA = false;
    qsizetype m_selectionShown = 0; // rows selected when the details and tabs were shown
    // While a keystroke in the search field rebuilds the rows: the records are the same, so
    // the list may narrow the rows it had, and a selection that comes back unchanged keeps its
    // details and tabs as they are.
    bool m_keepShownSelection = false;
    int m_clickedRow = -1;
    int m_clickedDocumentRow = -1;
    std::array<QVariant, TabCount> m_tabRecords; // the documents tab's is m_selectedDocumentRecord
    bool m_collapsedMode = false;
    QPointer<Popover> m_editCategoryPopover;
    QPointer<Popover> m_selectionTagsPopover;
    QPointer<Popover> m_categoryLogPopover;
    QPointer<Popover> m_selectionPopover;
    Popover* m_askDeletePopover = nullptr;
    RBLAskDeleteCategoryViewController* m_askDelete = nullptr;
    Popover* m_askDuplicatePopover = nullptr;
    RBLAskDuplicateCategoryViewController* m_askDuplicate = nullptr;
    Popover* m_assignPopover = nullptr;
    SBAssignVC* m_assign = nullptr;
    Popover* m_mergePopover = nullptr;
    MergeItemsVC* m_merge = nullptr;
    Popover* m_calendarPopover = nullptr;
    MonthCalendarView* m_calendarView = nullptr;
    Popover* m_calendarPopoverCreateTS = nullptr;
    MonthCalendarView* m_calendarViewCreateTS = nullptr;
    // What the open command popover will act on.
    std::shared_ptr<SB_InventoryItem> m_deleteInventoryItem;
    QList<std::shared_ptr<SB_InventoryItem>> m_deleteInventoryItems;
    std::shared_ptr<SB_InventoryItem> m_duplicateInventoryItem;
    QList<std::shared_ptr<SB_InventoryItem>> m_tagsAssignInventoryItems;
    QList<std::shared_ptr<SB_InventoryItem>> m_purchaseTSAssignInventoryItems;
    QList<std::shared_ptr<SB_InventoryItem>> m_createTSAssignInventoryItems;
    QList<std::shared_ptr<SB_InventoryItem>> m_assignInventoryItems;
    unsigned m_assignType = 0;
    std::optional<QString> m_assignObject;

    QWidget* m_itemListPane = nullptr;
    AGHoverButton* m_colapseItemList = nullptr;
    QList<QWidget*> m_itemListHeader; // hidden while collapsed
    ItemListPane* m_listArea = nullptr;
    QWidget* m_filterBoxContent = nullptr; // the controls inside the box
    QGraphicsOpacityEffect* m_filterBoxAlpha = nullptr;
    // Location, room, collection, heir.
    std::array<QComboBox*, 4> m_filterPopups{};
    SegmentedControl* m_tagRelationshipCtl = nullptr;
    TagTokenField* m_filterTokenField = nullptr;
    QCheckBox* m_filterShowArchived = nullptr;
    QCheckBox* m_filterShowFlagged = nullptr;
    QCheckBox* m_onlyShowMissing = nullptr;
    SegmentedControl* m_listMissingSeg = nullptr;
    QToolButton* m_filterClearBtn = nullptr;
    AGHoverButton* m_filterOnOffbtn = nullptr;
    QString m_filterOnOffImage;
    QStringList m_tokenFieldArray;
    TagTokenField::TagList m_tokenObjectArray;
    bool m_didFinishSettingFilterMenu = false;
    std::weak_ptr<QNP_Model> m_filterMenusModel; // the root record the menus were built from
    bool m_isFilterBoxOn = false;
    bool m_isStoredFilterBoxOn = false;
    bool m_isStoredFilterClearButtonHiden = true;
    QHash<QString, QPointer<QPropertyAnimation>> m_boxAnimations;
    QMenu* m_inventorySortMenu = nullptr;
    std::array<QMenu*, TabCount> m_sortMenus{};
    QWidget* m_selectedTabView = nullptr;
    HoverTableView* m_tableViewA = nullptr;
    RecordTableModel<SB_InventoryItem>* m_itemsModel = nullptr;
    QLineEdit* m_itemListSearchCtl = nullptr;
    QLabel* m_itemListCount = nullptr;
    QToolButton* m_itemsSortButton = nullptr;
    CommandBarView* m_buttonViewA = nullptr;
    CommandButtons m_buttonsA;
    QTabWidget* m_mainInventoryTabView = nullptr;
    ItemDetailForm* m_detailForm = nullptr;
    DocumentDetailArea* m_documentDetails = nullptr;
    QList<QAction*> m_loanMenuCommands;
    QMenu* m_itemsContextMenu = nullptr;
    QAction* m_editItemMenuItem = nullptr;
    QAction* m_mergeItemsMenuItem = nullptr;
    QAction* m_moveItemDocumentMenuItem = nullptr;
    QMenu* m_documentContextMenu = nullptr;
    // Open, move, reveal, edit; then delete.
    QList<QAction*> m_documentMenuItems;
    QAction* m_deleteDocumentMenuItem = nullptr;
    QLabel* m_totalJournalAmountPaid = nullptr;
    QCheckBox* m_loanHideReturned = nullptr;
    std::array<TabControls, TabCount> m_tabs;
    QPointer<Popover> m_importMediaPopover;
    QPointer<Popover> m_cameraCapturePopover;
    Popover* m_askDeleteDocumentPopover = nullptr;
    RBLAskDeleteDocumentViewController* m_askDeleteDocument = nullptr;
    std::shared_ptr<QNP_InventoryDocument> m_deleteDocumentItem;
    QList<std::shared_ptr<QNP_InventoryDocument>> m_deleteDocumentItems;
    QString m_deleteDocumentText;
    Popover* m_askDeleteFilePopover = nullptr;
    RBLAskDeleteFileViewController* m_askDeleteFile = nullptr;
    std::shared_ptr<QNP_InventoryDocument> m_retakeDocumentItem;
    AGImageEditor* m_editImageVC = nullptr;
    std::shared_ptr<QNP_InventoryDocument> m_previewDocItem;
    int m_selectedPreviewDocumentIndex = -1;
    std::shared_ptr<SBPreviewItem> m_previewItem;
    QWidget* m_imageEditorSheet = nullptr;
    QNEditorImageView* m_IKV = nullptr;
    std::tuple<TabModel<QNP_InventoryDocument>, TabModel<QNP_Journal>, TabModel<QNP_Insurance>,
               TabModel<QNP_Claim>, TabModel<QNP_Event>, TabModel<QNP_Loan>>
        m_tabModels;
};
