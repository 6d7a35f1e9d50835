#pragma once

#include "items/core/ItemListEngine.h"
#include "items/core/ItemScreenSettings.h"
#include "items/core/ItemTabLists.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class CommandBarButton;
class CommandBarView;
class HoverTableView;
class QAbstractItemView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolButton;
class SB_InventoryItem;
template <class T> class RecordTableModel;

// The items section of the main window: the item list with its search field, count and
// command bar on the left; on the right the selected item's tabs (the detail form, documents,
// journal, insurance, claims, events and loans), each tab list with its own search, sort
// direction and command bar. The shell makes it once and keeps it for the process.
//
// Every list is rebuilt by an explicit reload from the store and the screen's settings (see
// ItemListEngine, ItemTabLists); the tables only show the rows so built. Controls carry the
// names the screen gives them as object names ("tableViewA", "itemListSearchCtl", ...).
class InventoryViewController : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* ClassName = "InventoryViewController";
    // The record tabs, in the order they are shown after the detail form.
    enum class Tab { Documents, Journal, Insurance, Claims, Events, Loans };
    static constexpr int TabCount = 6;

    // The screen, selecting the item with that ID (none: no item) when it first appears.
    explicit InventoryViewController(const QString& preselectedItemID = {},
                                     QWidget* parent = nullptr);
    ~InventoryViewController() override;

    // The shell's calls, each time it shows the section: clears the location, room,
    // collection, heir and tag filters (stored too; the tag relation back to AND) and reloads;
    // then, for "JumpToItem", the item to select the next time the screen appears.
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
    // The document kept selected in the documents tab across its rebuilds.
    std::shared_ptr<QNP_InventoryDocument> selectedDocumentRecord() const
    {
        return m_selectedDocumentRecord;
    }

signals:
    // "Edit ..." or "Delete" of a row of one of the seven tables, from its swipe actions or its
    // context menu; the table's selected row is the one meant.
    void rowEditRequested(QAbstractItemView* table);
    void rowDeleteRequested(QAbstractItemView* table);
    // The acknowledge button of an event row was pressed.
    void eventAckRequested(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The controls of one record tab and its search text.
    struct TabControls {
        QLineEdit* search = nullptr;
        QCheckBox* searchAll = nullptr;
        QToolButton* direction = nullptr;
        HoverTableView* table = nullptr;
        CommandBarView* bar = nullptr;
        QList<CommandBarButton*> buttons; // delete, add, edit; documents also add from camera
        QString searchText;
    };
    QWidget* buildItemList();
    QTabWidget* buildTabs();
    QWidget* buildTab(Tab which);
    // The painted cells, row heights and row actions of the seven tables.
    void installCells();
    void observeNotifications();

    // Item list.
    void searchAction(const QString& text);
    void itemsSortButtonAction();
    void reloadItemTable();
    void restoreItemSelection(const QStringList& selectedIDs);
    void selectItemRow(qsizetype row, bool scroll);
    void selectPreselectedItem(const QString& itemID);
    void itemSelectionChanged();
    void clearInventoryItemSelection();

    // Record tabs.
    TabControls& tab(Tab which) { return m_tabs[size_t(which)]; }
    void tabSearchAction(Tab which, const QString& text);
    void tabSearchAllHandler(Tab which, bool on);
    void tabSortOrderChangeHandler(Tab which);
    void loanHideReturnedHandler(bool on);
    void reloadTab(Tab which);
    void reloadTabs();
    void reloadDocuments(const QNP_Model& model, const SB_InventoryItem& item,
                         const TabListSettings& settings);
    void restoreDocumentSelection();
    void documentSelectionChanged();
    TabListSettings tabListSettings(Tab which) const;

    ItemScreenSettings m_settings;
    QString m_incSearchText;
    int m_valueTypeSelected = 0;
    ItemListEngine m_itemList;

    QString m_preselectedItemID;
    QString m_editedItemInventoryItemID;
    std::shared_ptr<SB_InventoryItem> m_selectedInventoryItem;
    std::shared_ptr<QNP_InventoryDocument> m_selectedDocumentRecord;
    bool m_hasSelectedRecordA = false;
    int m_clickedRow = -1;

    HoverTableView* m_tableViewA = nullptr;
    RecordTableModel<SB_InventoryItem>* m_itemsModel = nullptr;
    QLineEdit* m_itemListSearchCtl = nullptr;
    QLabel* m_itemListCount = nullptr;
    QToolButton* m_itemsSortButton = nullptr;
    CommandBarView* m_buttonViewA = nullptr;
    QList<CommandBarButton*> m_buttonsA; // delete, add, edit
    QTabWidget* m_mainInventoryTabView = nullptr;
    QLabel* m_totalJournalAmountPaid = nullptr;
    QCheckBox* m_loanHideReturned = nullptr;
    std::array<TabControls, TabCount> m_tabs;
    RecordTableModel<QNP_InventoryDocument>* m_documentsModel = nullptr;
    RecordTableModel<QNP_Journal>* m_journalModel = nullptr;
    RecordTableModel<QNP_Insurance>* m_insuranceModel = nullptr;
    RecordTableModel<QNP_Claim>* m_claimsModel = nullptr;
    RecordTableModel<QNP_Event>* m_eventsModel = nullptr;
    RecordTableModel<QNP_Loan>* m_loansModel = nullptr;
};
