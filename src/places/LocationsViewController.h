#pragma once

#include "places/core/LocationListEngine.h"
#include "platform/NotificationCenter.h"
#include "ui/common/ListScreenBase.h"
#include "ui/common/Popover.h"

#include <QPointer>

#include <memory>
#include <optional>

class CommandBarButton;
class CommandBarView;
class HoverTableView;
class LocAskDeleteControl;
class LocationDocumentsTab;
class QAction;
class QLabel;
class QMenu;
class QNPAssetLocation;
class QNP_Claim;
class QNP_Insurance;
class ClaimCellView;
class InsuranceCellView;
template <class T, class Cell> class LocationRecordTab;
class QN_LocBgView;
class QTabWidget;
class SB_InventoryItem;
template <class T> class RecordTableModel;

// The property locations screen: at the left the locations, always in name order (ascending or
// descending), with their search, search-all check box and count (ListScreenBase's) and the
// command bar of Add, Edit and Delete; at the right the items of the selected location with their
// count and value, and below them the location's tabs of insurance policies, claims and photos and
// documents, each with its table and command bar. No connector is drawn from the selected row.
//
// The location list keeps its selection across reloads: the location named by
// editedLocationItemID is selected at once; otherwise the location selected before, or else the
// first one, is selected again shortly after the rows are made.
class LocationsViewController : public ListScreenBase {
    Q_OBJECT

public:
    static constexpr const char* ClassName = "LocationsViewController";
    static constexpr int selectionDelayMs = 50;
    // Row heights of the location list, the items, the policies, the claims and the documents.
    static constexpr int locationRowHeight = 98;
    static constexpr int itemRowHeight = 67;
    static constexpr int insuranceRowHeight = 45;
    static constexpr int claimRowHeight = 45;
    static constexpr int documentRowHeight = 58;

    explicit LocationsViewController(QWidget* parent = nullptr);

    // The set-up, once, at the first showing: the stored settings, the first reload.
    void loadView();
    // The totals, the location list (sorted and searched) and its selection.
    void reloadData() override;
    // "dataReFetched": reloadData, the items of the selected location and the record tabs.
    void qnDataReFetchedHandler();
    // "LocRecordSave" with the saved location: it is selected and scrolled into view, and the
    // editor closes.
    void reloadLocationsSave(const NotificationCenter::Notification& notification);

    // The location of the first selected row, else of the clicked row; none when neither is a
    // row of the list as last rebuilt.
    std::shared_ptr<QNPAssetLocation> getSelectedLocationObject(int* row = nullptr) const;
    const std::shared_ptr<QNPAssetLocation>& selectedLocationRecord() const
    {
        return m_selectedLocationRecord;
    }
    bool hasSelectedRecordA() const { return m_hasSelectedRecordA; }
    const std::optional<QString>& editedLocationItemID() const { return m_editedLocationItemID; }
    // The selected location taken again; nothing is drawn.
    void updateLocationMarker();

    // The location editor: Add opens it empty, Edit (the button, the context menu, a double
    // click, a row action) for the selected location; either closes it when it is open.
    void addNewCategoryHandler();
    void categoryEditClickHandler();
    void categoryEditHandler(QWidget* sender, bool isDoubleClick);
    Popover* RBLEditCategoryPopover() const { return m_editPopover; }

    // The delete confirmation for the selected location, or closes it when it is shown.
    void deleteLocationHandler(QWidget* sender);
    // "LocDelete" from this screen's confirmation: deletes the pending location and saves.
    void locationDeleteNotifHandler(const NotificationCenter::Notification& notification);
    // Closes a shown delete confirmation while a location is selected.
    void assetCategorydDelete();
    Popover* RBLAskDeletePopover() const { return m_askDeletePopover; }
    LocAskDeleteControl* askDelete() const { return m_askDelete; }

    // The location list's context menu as it opens: both entries need a location.
    void menuWillOpen();
    QMenu* mainTableContextMenu() const { return m_mainTableContextMenu; }

    // ---- Items of the selected location ----
    void refetchCategories();
    void clearCategories();
    int numberOfAssets() const { return m_numberOfAssets; }
    const QList<std::shared_ptr<SB_InventoryItem>>& categoryArrayA() const;
    std::shared_ptr<SB_InventoryItem> getSelectedInventoryItem(int* row = nullptr) const;
    std::optional<QString> getSelectedInventoryItemID() const;
    // Posts "JumpToItem" with the item's ID.
    void inventoryItemDoubleClickHandler();
    void inventoryItemEditHandler(QWidget* sender, bool isDoubleClick, bool fromView);
    Popover* RBLEditItemPopover() const { return m_editItemPopover; }
    // "AssetCategorySave": the item editor closes, and the list's counts and totals and the
    // items follow the item, whatever editor saved it.
    void inventoryItemSaved();
    // "NewInventoryRecordSave" too: the counts and totals and the items follow.
    void inventoryItemsChanged();

    // ---- Policies and claims of the selected location ----
    void insuranceSearchAction(const QString& text);
    void insuranceSearchAllHandler(bool on);
    void insuranceSortOrderChangeHandler();
    void insuranceSortByNameMenuHandler(QAction* entry);
    void insuranceSortByDateMenuHandler(QAction* entry);
    void setInsuranceSortMenuCheckmark();
    std::shared_ptr<QNP_Insurance> getSelectedInsurance(int* row = nullptr) const;
    void insuranceDoubleClickHandler(QObject* sender);
    void insuranceEditClickHandler();
    void editInsuranceMenuHandler();
    // Sent by nothing in the screen: the editor anchored to the Edit button.
    void insuranceEditButtonHandler();
    void insuranceEditHandler(QWidget* anchor, bool isDoubleClick, bool fromView);
    void addNewInsuranceHandler(QWidget* sender);
    void deleteInsuranceHandler(QWidget* sender);
    void deleteInsuranceMenuHandler(QWidget* sender);
    // Sent by nothing in the screen: closes a shown confirmation while a policy is chosen.
    void insuranceDelete();
    // A confirmed deletion: the policy goes (its claims stay) and the inventory is saved.
    void insuranceDeleteNotifHandler(const std::shared_ptr<QNP_Insurance>& policy);
    // "InsuranceSave": the editor closes and the table is rebuilt.
    void reloadInsurance();
    void initInsuranceTableButtons();

    void claimSearchAction(const QString& text);
    void claimSearchAllHandler(bool on);
    void claimSortOrderChangeHandler();
    void claimSortByNameMenuHandler(QAction* entry);
    void claimSortByDateMenuHandler(QAction* entry);
    void setClaimSortMenuCheckmark();
    std::shared_ptr<QNP_Claim> getSelectedClaim(int* row = nullptr) const;
    void claimDoubleClickHandler(QObject* sender);
    void claimEditClickHandler();
    void editClaimMenuHandler();
    void claimEditButtonHandler();
    void claimEditHandler(QWidget* anchor, bool isDoubleClick, bool fromView);
    void addNewClaimHandler(QWidget* sender);
    void deleteClaimHandler(QWidget* sender);
    void deleteClaimMenuHandler(QWidget* sender);
    void claimDelete();
    // A confirmed deletion, saved; nothing is posted.
    void claimDeleteNotifHandler(const std::shared_ptr<QNP_Claim>& claim);
    // "ClaimSave".
    void reloadClaim();
    void initClaimsTableButtons();

    using PolicyTab = LocationRecordTab<QNP_Insurance, InsuranceCellView>;
    using ClaimTab = LocationRecordTab<QNP_Claim, ClaimCellView>;
    PolicyTab& policyTab() const { return *m_policyTab; }
    ClaimTab& claimTab() const { return *m_claimTab; }

    const LocationListEngine& engine() const { return m_engine; }
    int selectedTabItem() const { return m_selectedTabItem; }

    bool isDarkMode() const;
    void updateCommandBarLook(CommandBarView* bar);
    void darkModeChanged();

    HoverTableView* tableViewLOCATION() const { return m_tableViewLOCATION; }
    HoverTableView* tableViewITEMS() const { return m_tableViewITEMS; }
    HoverTableView* insuranceTable() const { return m_insuranceTable; }
    HoverTableView* claimTable() const { return m_claimTable; }
    HoverTableView* documentListTable() const { return m_documentListTable; }
    LocationDocumentsTab* documentsTab() const { return m_documentsTab; }
    QTabWidget* locationsTabView() const { return m_locationsTabView; }
    QN_LocBgView* background() const { return m_background; }

protected:
    int rowCount() const override { return int(m_engine.rows().size()); }
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RecordTab {
        HoverTableView* table;
        CommandBarView* bar;
        CommandBarButton* add;
        CommandBarButton* edit;
        CommandBarButton* remove;
    };

    QWidget* buildList();
    QWidget* buildDetail();
    QWidget* buildItemsPanel();
    RecordTab buildRecordTab(const char* table, const char* bar, const char* suffix, int height);
    void initLocationTableButtons();
    void initNotificationHandlers();
    void restoreSelection(const std::shared_ptr<QNPAssetLocation>& kept);
    void selectLater(std::weak_ptr<QNPAssetLocation> location);
    void selectRow(int row);
    void scrollToEdited();
    void tableViewSelectionDidChange();
    void showEditor(QWidget* sender, const std::shared_ptr<QNPAssetLocation>& location, int row);
    void reloadRecordTabs();
    // The policy and claim editors of a location the list no longer shows selected stay with
    // that location.
    void letRecordEditorsOfOtherLocationsGo();
    void buildPolicyTabs();
    void loadPolicyTabs();
    // The location whose policies and claims the tabs show: the selected one, else none.
    std::shared_ptr<QNPAssetLocation> tabLocation() const;

    LocationListEngine m_engine;
    // Kept from one refresh of the items to the next, so that an unchanged snapshot is not
    // indexed again.
    ItemValues m_itemValues;
    bool m_loaded = false;
    bool m_hasSelectedRecordA = false;
    std::shared_ptr<QNPAssetLocation> m_selectedLocationRecord;
    std::shared_ptr<QNPAssetLocation> m_deletedLocationObject;
    std::optional<QString> m_editedLocationItemID;
    int m_numberOfAssets = 0;
    int m_clickedItemRow = -1;
    int m_selectedTabItem = 0;
    QPointer<Popover> m_editPopover;
    QPointer<Popover> m_editItemPopover;
    Popover* m_askDeletePopover = nullptr;
    LocAskDeleteControl* m_askDelete = nullptr;

    QN_LocBgView* m_background;
    RecordTableModel<QNPAssetLocation>* m_locationsModel = nullptr;
    RecordTableModel<SB_InventoryItem>* m_itemsModel = nullptr;
    HoverTableView* m_tableViewLOCATION = nullptr;
    HoverTableView* m_tableViewITEMS = nullptr;
    QLabel* m_itemINfoField = nullptr;
    CommandBarView* m_buttonViewA = nullptr;
    CommandBarButton* m_deleteButtonA = nullptr;
    CommandBarButton* m_addButtonA = nullptr;
    CommandBarButton* m_editButtonA = nullptr;
    QMenu* m_mainTableContextMenu = nullptr;
    QAction* m_editMenuEntry = nullptr;
    QAction* m_deleteMenuEntry = nullptr;
    QTabWidget* m_locationsTabView = nullptr;
    RecordTab m_insurance{};
    RecordTab m_claims{};
    HoverTableView* m_insuranceTable = nullptr;
    HoverTableView* m_claimTable = nullptr;
    HoverTableView* m_documentListTable = nullptr;
    PolicyTab* m_policyTab = nullptr;
    ClaimTab* m_claimTab = nullptr;
    LocationDocumentsTab* m_documentsTab = nullptr;
};
