#pragma once

#include "lists/editors/PackingCellView.h"
#include "lists/editors/PackingEditControl.h"
#include "store/data/CategoryRowCache.h"
#include "store/records/QNP_PackingList.h"
#include "ui/lists/RecordListScreenOf.h"

class PackingItemPicker;
class QPushButton;

// The packing lists screen: the lists by name, added and edited in PackingEditControl; at the
// right the items of the selected list in name order, with their total weight, and the
// commands that add items to the list, take them off, open an item and jump to it.
class PackingViewController
    : public RecordListScreenOf<QNP_PackingList, PackingCellView, PackingEditControl> {
    Q_OBJECT

public:
    static constexpr const char* ClassName = "PackingViewController";
    static constexpr int itemRowHeight = 79;

    explicit PackingViewController(QWidget* parent = nullptr);

    // The list of the master list's current row; none without one.
    std::shared_ptr<QNP_PackingList> getSelectedPackingObject() const;
    // The list whose items are shown.
    const std::shared_ptr<QNP_PackingList>& selectedPackingObject() const
    {
        return m_selectedPackingObject;
    }

    bool itemListSortOrderAscending() const { return m_itemListSortOrderAscending; }
    const QString& itemsSortOrderKey() const { return m_itemsSortOrderKey; }
    void itemsSortOrderChangeHandler();

    // Opens the item selection at sender (the items table without one), or closes it.
    void addItemsToPackingListClick(QWidget* sender);
    // Takes every occurrence of the selected items' IDs off the list.
    void removeItemFromPackingListClick();
    void updateTotalWeight();
    void disableItemRelatedCommands(bool disable);
    void disableItemSelectionCommands(bool disable);
    Popover* RBLSelectionPopover() const;
    PackingItemPicker* picker() const { return m_picker; }

    QLabel* totalWeightCtl() const { return m_totalWeightCtl; }
    QToolButton* itemsSortOrderButton() const { return m_itemsSortOrderButton; }
    QPushButton* addItemsBtn() const { return m_addItemsBtn; }
    QPushButton* removeItemsBtn() const { return m_removeItemsBtn; }
    QAction* addItemsMenu() const { return m_addItemsMenu; }
    QAction* removeItemsMenu() const { return m_removeItemsMenu; }
    QAction* jumpItemsMenu() const { return m_jumpItemsMenu; }
    QAction* editItemsMenu() const { return m_editItemsMenu; }

protected:
    std::optional<Details> detailsOf(int row) override;
    QNCategoryCellView detailCell(const SB_InventoryItem& item) const override;
    void recordSelectionChanged(bool selected) override;
    void dataReloaded() override;

private:
    QWidget* buildItemsBar();
    void buildItemsMenu();
    void addChosenItems(const PackingItems::Items& items);
    // The list's new IDs, saved; the detail list follows at once.
    void changeItemList(const QStringList& ids);
    PackingItems::Items shownItems() const;

    std::shared_ptr<QNP_PackingList> m_selectedPackingObject;
    CategoryRowCache m_itemRows;
    const QString m_itemsSortOrderKey;
    bool m_itemListSortOrderAscending = true;
    PackingItemPicker* m_picker;
    QLabel* m_totalWeightCtl = nullptr;
    QToolButton* m_itemsSortOrderButton = nullptr;
    QPushButton* m_addItemsBtn = nullptr;
    QPushButton* m_removeItemsBtn = nullptr;
    QAction* m_addItemsMenu = nullptr;
    QAction* m_removeItemsMenu = nullptr;
    QAction* m_jumpItemsMenu = nullptr;
    QAction* m_editItemsMenu = nullptr;
};
