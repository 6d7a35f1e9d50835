#pragma once

#include "QNCellView.h"
#include "dashboard/core/DashboardTotals.h"
#include "dashboard/core/ExpireWarrantyClass.h"
#include "platform/NotificationCenter.h"
#include "ui/common/Popover.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class AskDeleteContentViewController;
class AutosaveSplitter;
class ConfirmationPrompt;
class EditorOpener;
class QCheckBox;
class QLineEdit;
class QNP_Event;
class QNP_Insurance;
class QNP_Loan;
class CommandBarButton;
class CommandBarView;
class DashboardWelcomeView;
class HoverTableView;
class LineChartViewController;
class QAction;
class QLabel;
class QMenu;
class QNP_QNLog;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class SegmentedControl;
template <class T> class RecordTableModel;

// The summary screen of the open inventory: at the top its total value with the number of
// items, below it the monthly value snapshots beside the chart tab, and under them the lists
// of upcoming events, expiring warranties, expiring policies and open loans, one at a time.
// Made once by the shell; it observes the store's notifications from its creation on, also
// while another screen is shown, and keeps its figures current.
//
// Snapshots are added and edited in a new editor popover at each opening; a delete is asked in
// a confirmation made once, and deletes the snapshot named when it was asked, if it still
// exists.
class DashboardController2 : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* ClassName = "DashboardController2";
    static constexpr int valueRowHeight = QNCellView::rowHeight;
    static constexpr int listRowHeight = 45;
    static constexpr int itemSplitPosition = 100;
    static constexpr int minimumHSplitPosition = 234;
    static constexpr int vSplitPosition = 350;
    static constexpr double amountPointSize = 27;
    static inline const QLatin1String hSplitName{"dash_hsplit_as"};
    static inline const QLatin1String vSplitName{"dash_vsplit_as"};
    enum ListTab { EventsTab, WarrantiesTab, PoliciesTab, LoansTab, ListTabCount };

    explicit DashboardController2(QWidget* parent = nullptr);

    // The cell of a snapshot row, its value's column that wide.
    static QNCellView valueCell(const QNP_QNLog& log,
                                int amountWidth = QNCellView::leastAmountWidth);
    // "Mar 2024": the short month name and the year of a snapshot.
    static QString snapshotLabel(const QNP_QNLog& log);

    const DashboardTotals& totals() const { return m_totals; }
    // "dataReFetched" and each appearance: the totals, the summary and the value table.
    void qnDataReFetchedHandler();
    void setTotalsText();
    // Posts "dataReFetched".
    void refreshClickHandler();
    void eventWarrantyTabChange(int segment);

    // The snapshot of the first selected row, else of the clicked row; none without either.
    std::shared_ptr<QNP_QNLog> getSelectedQNLogItem(int* row = nullptr) const;
    // The first snapshot of that year and month.
    static std::shared_ptr<QNP_QNLog> getSelectedQNLogItemFromYear(int year, int month);

    // The add button and "AddNewRecord": the editor for a new snapshot, or the warning when
    // there are no items; either closes when it is shown.
    void addNewRecordClickHandler();
    // The edit commands: toggles the editor for the targeted snapshot.
    void rowEditClickHandler(QWidget* sender);
    void editTheQNLogRecord(QWidget* sender, const std::shared_ptr<QNP_QNLog>& log, int row);
    // The delete commands: toggles the confirmation for the targeted snapshot.
    void deleteNewRecordClickHandler(QWidget* sender);
    // "qnRecordDelete" from this screen's confirmation.
    void qnrecordDelete(const NotificationCenter::Notification& notification);
    // "qnRecordSave": the editor closes.
    void qnrecordSave();
    // Enables the value menu's entries for its row.
    void menuWillOpen();

    bool isDarkMode() const;
    void updateCommandBarLook(CommandBarView* bar);
    void darkModeChanged();

    QLabel* CurrentInventoryValue() const { return m_currentInventoryValue; }
    // Above the summary at the screen's first showing, unless the user switched it off; once
    // closed it stays closed until the next start.
    DashboardWelcomeView* welcomeView() const { return m_welcomeView; }
    HoverTableView* tableView() const { return m_tableView; }
    HoverTableView* listTable(ListTab tab) const { return m_lists[tab].table; }
    CommandBarView* listBar(ListTab tab) const { return m_lists[tab].bar; }
    CommandBarView* valueBar() const { return m_valueBar; }
    CommandBarButton* addButton() const { return m_addButton; }
    CommandBarButton* editButton() const { return m_editButton; }
    CommandBarButton* deleteButton() const { return m_deleteButton; }
    AutosaveSplitter* hSplit() const { return m_hSplit; }
    AutosaveSplitter* vSplit() const { return m_vSplit; }
    QSplitter* itemSplit() const { return m_itemSplit; }
    QStackedWidget* eventsWarrantiesTabView() const { return m_eventsWarrantiesTabView; }
    SegmentedControl* listSwitch() const { return m_listSwitch; }
    QMenu* valueContextMenu() const { return m_valueContextMenu; }
    Popover* qnEntryPopover() const { return m_entryPopover; }
    Popover* noItemsPopover() const { return m_noItemsPopover; }
    Popover* askDeletePopover() const { return m_askDeletePopover; }
    AskDeleteContentViewController* askDelete() const { return m_askDelete; }
    // The snapshot whose deletion the confirmation asks about.
    const std::shared_ptr<QNP_QNLog>& deleteQNLog() const { return m_deleteQNLog; }

    // ---- The four lists ------------------------------------------------------------------
    // Every command acts on the targeted row of its list: the first selected row, else the
    // clicked one. Editors close on their own save; a reload closes one only when its record
    // has left the store.

    // The full reload of the lists.
    void reloadLists();
    // Next dates, the store's events sorted in place, and the rows shown.
    void reloadEvents();
    void dashboardAckButtonHandler(int row);
    void hideAckedHandler(bool on);
    void eventsEditHandler(QWidget* sender);
    void deleteEventHandler(QWidget* sender);
    // "EventsDelete" while this screen's confirmation is shown.
    void eventDeleteNotifHandler(const std::shared_ptr<QNP_Event>& event);
    // Withdraws the reminder of the event being confirmed and closes the confirmation.
    void eventDelete();
    void setWarrantyDays(qint64 days);
    void setPolicyDays(qint64 days);
    void hideExpiredPolicyChanged(bool on);
    void insuranceEditHandler(QWidget* sender);
    void showOverdueButtonClick(bool on);
    void loansUpdated();
    void markAsReturnedFromLoans();
    // The item editor for the row's item; for a location's policy the location editor.
    void editInventoryItemFrom(ListTab tab, QWidget* sender);
    // "JumpToItem" with the row's item ID, when an item has it.
    void jumpToItemPageFrom(ListTab tab);

    std::shared_ptr<QNP_Event> getSelectedEvent(int* row = nullptr) const;
    std::shared_ptr<ExpireWarrantyClass> getSelectedWarranty(int* row = nullptr) const;
    std::shared_ptr<QNP_Insurance> getSelectedInsurance(int* row = nullptr) const;
    std::shared_ptr<QNP_Loan> getSelectedLoan(int* row = nullptr) const;

    QLineEdit* warrantyDaysField() const { return m_warrantyDaysField; }
    QLineEdit* policyDaysField() const { return m_policyDaysField; }
    QCheckBox* hideAckedSwitch() const { return m_hideAckedSwitch; }
    QCheckBox* hideExpiredSwitch() const { return m_hideExpiredSwitch; }
    QCheckBox* overdueSwitch() const { return m_overdueSwitch; }
    QMenu* listMenu(ListTab tab) const { return m_listMenus[tab]; }
    EditorOpener* eventEditor() const { return m_eventEditor; }
    EditorOpener* policyEditor() const { return m_policyEditor; }
    ConfirmationPrompt* askDeleteEvent() const { return m_askDeleteEvent; }
    Popover* itemEditorPopover() const { return m_itemEditorPopover; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    LineChartViewController* lineChartVC() const { return m_lineChartVC; }

private:
    struct ListPage {
        HoverTableView* table = nullptr;
        CommandBarView* bar = nullptr;
    };

    QWidget* buildSummary();
    QWidget* buildValuePane();
    QWidget* buildChartPane();
    QWidget* buildListArea();
    void setButtonView();
    void initNotificationHandlers();
    void viewWillAppear();
    void viewWillDisappear();
    void tableViewSelectionDidChange();
    Popover* newEntryPopover(const std::shared_ptr<QNP_QNLog>& log);
    void showNoItemsWarning();
    void showNextToRow(Popover* popover, HoverTableView* table, QWidget* sender, int row);

    void buildLists();
    void buildListControls();
    void buildListMenus();
    void observeLists();
    template <class T> std::shared_ptr<T> targeted(ListTab tab, int* row) const;
    // The row's item ID and the tab's row, for the item commands.
    std::optional<QString> targetedItemID(ListTab tab, int* row) const;
    void closeEditorsOfGoneRecords();
    // Where an editor or confirmation of a row command opens: at the bar button that sent it,
    // else at the row's cell.
    struct RowAnchor {
        QWidget* widget;
        QRect rect;
    };
    RowAnchor rowAnchor(ListTab tab, QWidget* sender, int row) const;

    DashboardTotals m_totals;
    std::shared_ptr<QNP_QNLog> m_deleteQNLog;
    int m_clickedRow = -1;

    DashboardWelcomeView* m_welcomeView = nullptr;
    bool m_appeared = false;
    QLabel* m_currentInventoryValue = nullptr;
    HoverTableView* m_tableView = nullptr;
    RecordTableModel<QNP_QNLog>* m_valueModel = nullptr;
    // Wide enough for every row's net value.
    int m_valueAmountWidth = QNCellView::leastAmountWidth;
    CommandBarView* m_valueBar = nullptr;
    CommandBarButton* m_addButton = nullptr;
    CommandBarButton* m_editButton = nullptr;
    CommandBarButton* m_deleteButton = nullptr;
    QMenu* m_valueContextMenu = nullptr;
    QAction* m_editMenuEntry = nullptr;
    QAction* m_deleteMenuEntry = nullptr;
    std::array<ListPage, ListTabCount> m_lists{};
    SegmentedControl* m_listSwitch = nullptr;
    QStackedWidget* m_eventsWarrantiesTabView = nullptr;
    QTabWidget* m_chartTabView = nullptr;
    LineChartViewController* m_lineChartVC = nullptr;
    QSplitter* m_itemSplit = nullptr;
    AutosaveSplitter* m_hSplit = nullptr;
    AutosaveSplitter* m_vSplit = nullptr;
    QPointer<Popover> m_entryPopover;
    QPointer<Popover> m_noItemsPopover;
    Popover* m_askDeletePopover = nullptr;
    AskDeleteContentViewController* m_askDelete = nullptr;

    std::array<int, ListTabCount> m_listClickedRows{-1, -1, -1, -1};
    std::array<QMenu*, ListTabCount> m_listMenus{};
    RecordTableModel<QNP_Event>* m_eventsModel = nullptr;
    RecordTableModel<ExpireWarrantyClass>* m_warrantyModel = nullptr;
    RecordTableModel<QNP_Insurance>* m_insuranceModel = nullptr;
    RecordTableModel<QNP_Loan>* m_loansModel = nullptr;
    qint64 m_iWarrantyDays = 30;
    qint64 m_iPolicyExpireDays = 90;
    bool m_hideACKedEvents = false;
    bool m_showOnlyOverdueLoans = false;
    std::shared_ptr<QNP_Event> m_deleteEventItem;
    std::shared_ptr<QNP_Event> m_editedEvent;
    std::shared_ptr<QNP_Insurance> m_editedPolicy;
    QLineEdit* m_warrantyDaysField = nullptr;
    QLineEdit* m_policyDaysField = nullptr;
    QCheckBox* m_hideAckedSwitch = nullptr;
    QCheckBox* m_hideExpiredSwitch = nullptr;
    QCheckBox* m_overdueSwitch = nullptr;
    EditorOpener* m_eventEditor = nullptr;
    EditorOpener* m_policyEditor = nullptr;
    ConfirmationPrompt* m_askDeleteEvent = nullptr;
    QPointer<Popover> m_itemEditorPopover;
};
