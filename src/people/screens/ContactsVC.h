#pragma once

#include "HeirItems.h"
#include "QNContactCellView.h"
#include "people/editors/EditContact.h"
#include "store/data/CategoryRowCache.h"
#include "store/data/DeletionCounts.h"
#include "store/data/ItemValues.h"
#include "store/records/QNP_Contact.h"
#include "ui/common/SortableListScreen.h"
#include "ui/lists/RecordListScreenOf.h"

class QLabel;
class QNP_CategoryEx;
class QNP_Model;
class QTabWidget;

// The contacts screen: the contacts with their photos and the number and value of the items
// each is heir to, searched and sorted by name, added and edited in EditContact, deleted one at
// a time. At the right two tabs: the items the selected contact is heir to (archived ones
// included) and the items on open loan to them, one row per loan; each list sorted by item name
// in its own stored direction.
class ContactsVC : public RecordListScreenOf<QNP_Contact, QNContactCellView, EditContact>,
                   public SortableListScreen {
    Q_OBJECT

public:
    static constexpr const char* ClassName = "ContactsVC";

    explicit ContactsVC(QWidget* parent = nullptr);

    void setCanSort(bool canSort) override { RecordListScreen::setCanSort(canSort); }
    void setCanReorder(bool canReorder) override { m_canReorder = canReorder; }
    bool CanReorder() const { return m_canReorder; }

    bool itemListSortOrderAscending() const { return m_itemListSortOrderAscending; }
    bool loanedItemListSortOrderAscending() const { return m_loanedItemListSortOrderAscending; }
    void itemsSortOrderChangeHandler();
    void loanedItemsSortOrderChangeHandler();

    // ---- Loaned list ----
    void refetchLoanedInventoryItems();
    std::shared_ptr<SB_InventoryItem> getSelectedLoanedInventoryItem(int* row = nullptr) const;
    std::optional<QString> getSelectedLoanedInventoryItemID() const;
    // Posts "JumpToItem" with the item's ID.
    void inventoryLoanedItemDoubleClickHandler();
    // The item editor on the current loaned item, or closes the one shown.
    void inventoryLoanedItemEditHandler(QWidget* sender, bool isDoubleClick, bool fromView);

    HoverTableView* loanedItemsTableView() const { return m_loanedItemsTableView; }
    RecordTableModel<QNP_CategoryEx>* loanedModel() const { return m_loanedModel; }
    QMenu* loanedItemsContextMenu() const { return m_loanedItemsContextMenu; }
    Popover* loanedItemPopover() const { return m_loanedItemPopover; }
    QTabWidget* tabView() const { return m_tabView; }
    QToolButton* itemsSortOrderButton() const { return m_itemsSortOrderButton; }
    QToolButton* loanedItemsSortOrderButton() const { return m_loanedItemsSortOrderButton; }

protected:
    std::optional<Details> detailsOf(int row) override;
    void openEditor(QWidget* anchor, const QRect& rect, int row) override;
    // The contact leaves the store; the items it was heir to have no heir, and its loans keep
    // its name as the borrower's.
    std::function<void()> deletionOf(const QList<int>& rows) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The heir count and its tooltip are worked out again at every paint, from one pass over
    // the items shared by the rows of that paint.
    QNContactCellView contactCell(const QNP_Contact& contact);
    void buildTabs();
    QWidget* buildLoanedList();
    void loadItemSortOrders();
    // The delete confirmation's text, with what the delete changes besides the contact.
    static QString deleteQuestion(const DeletionCounts::Contact& counts);
    // The loaned list's summary line: its rows' count and the items' current value.
    QString loanedSummary(const QNP_Model& model,
                          const QList<std::shared_ptr<QNP_CategoryEx>>& rows);

    bool m_canReorder = false;
    bool m_itemListSortOrderAscending = true;
    bool m_loanedItemListSortOrderAscending = true;
    bool m_sortOrdersLoaded = false;
    int m_clickedLoanedRow = -1;
    // Kept from one paint to the next, so an unchanged snapshot is not indexed again.
    ItemValues m_itemValues;
    CategoryRowCache m_heirRows;
    // The tallies of the current paint; dropped when the event loop turns.
    std::optional<QHash<QString, HeirItems::Tally>> m_paintTallies;

    QTabWidget* m_tabView = nullptr;
    QToolButton* m_itemsSortOrderButton = nullptr;
    QToolButton* m_loanedItemsSortOrderButton = nullptr;
    HoverTableView* m_loanedItemsTableView = nullptr;
    QLabel* m_loanedItemsInfoField = nullptr;
    RecordTableModel<QNP_CategoryEx>* m_loanedModel = nullptr;
    RowActions* m_loanedActions = nullptr;
    QMenu* m_loanedItemsContextMenu = nullptr;
    QPointer<Popover> m_loanedItemPopover;
};
