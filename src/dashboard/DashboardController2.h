#pragma once

#include "QNCellView.h"
#include "dashboard/core/DashboardTotals.h"
#include "platform/NotificationCenter.h"
#include "ui/common/Popover.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class AskDeleteContentViewController;
class AutosaveSplitter;
class CommandBarButton;
class CommandBarView;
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

    // The cell of a snapshot row.
    static QNCellView valueCell(const QNP_QNLog& log);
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
    bool closeIfShown(QPointer<Popover>& popover);
    Popover* newEntryPopover(const std::shared_ptr<QNP_QNLog>& log);
    void showNoItemsWarning();
    void showAt(Popover* popover, QWidget* sender, int row);

    DashboardTotals m_totals;
    std::shared_ptr<QNP_QNLog> m_deleteQNLog;
    int m_clickedRow = -1;

    QLabel* m_currentInventoryValue = nullptr;
    HoverTableView* m_tableView = nullptr;
    RecordTableModel<QNP_QNLog>* m_valueModel = nullptr;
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
};
