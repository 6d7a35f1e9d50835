#pragma once

#include "ui/common/Popover.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class CommandBarButton;
class CommandBarView;
class EditFileInfoVC;
class HoverTableView;
class QPushButton;
class RBLAskDeleteItemVC;
class SBFileInfo;
template <class T> class RecordTableModel;

// The sheet that lists the inventories, marks the open one and lets the user add, rename,
// delete and open them. The primary inventory can be opened but neither edited nor deleted;
// the open one can be edited but not deleted. A new sheet is made for each File menu command
// and deletes itself when closed.
class FileManagerVC : public QDialog {
    Q_OBJECT

public:
    enum class Mode { New, Open, Manage };
    static constexpr int SelectionDelayMs = 50;

    FileManagerVC(Mode mode, QWidget* parent);
    ~FileManagerVC() override;

    bool isNew() const { return m_mode == Mode::New; }
    bool isOpen() const { return m_mode == Mode::Open; }
    bool isManage() const { return m_mode == Mode::Manage; }

    HoverTableView* tableView() const { return m_tableView; }
    CommandBarView* buttonView() const { return m_buttonView; }
    QPushButton* openButton() const { return m_openButton; }
    QPushButton* closeButton() const { return m_closeButton; }
    // Shown while a copy of the primary data file from before the sample data is kept.
    QPushButton* putBackButton() const { return m_putBackButton; }
    CommandBarButton* addButton() const { return m_addButton; }
    CommandBarButton* editButton() const { return m_editButton; }
    CommandBarButton* deleteButton() const { return m_deleteButton; }
    std::shared_ptr<SBFileInfo> selectedRecord() const { return m_selectedRecord; }
    // The editor's popover while one was opened, else none.
    Popover* popover() const { return m_popover; }
    EditFileInfoVC* editor() const;
    Popover* askDeletePopover() const { return m_askDeletePopover; }
    RBLAskDeleteItemVC* askDelete() const { return m_askDelete; }

    void addRecordHandler();
    void editRecordHandler();
    void deleteRecordHandler();
    void openSelected();
    void closeAction();
    void doubleClickHandler();
    // Asks, then puts the kept copy back as the primary inventory and opens that.
    void putBackBeforeSample();
    // Opens the editor for the entry (none: a new inventory), at the row in work when
    // nextToRow is set and there is one, else at the Add button.
    void showEditForm(const std::shared_ptr<SBFileInfo>& entry, bool nextToRow);
    // The selected row, else -1; sets selectedRecord to its entry.
    int getSelectedRow();
    bool isDarkMode() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildTable();
    void buildCommandBar();
    void observeNotifications();
    void updateCommandBarLook(CommandBarView* bar);
    void tableViewSelectionDidChange();
    void reloadTable();
    void updatePutBackButton();
    void recordSavedWithNotfication(const std::shared_ptr<SBFileInfo>& saved);
    void recordDeletedWithNotfication();
    void deleteEntry(const std::shared_ptr<SBFileInfo>& entry);
    void finishDelete(const QString& id, const QString& removalError, bool missing);
    QRect rowRect(int row) const;
    // The row of the inventory with the ID; -1 when the list does not name it.
    int rowOf(const QString& id) const;
    std::shared_ptr<SBFileInfo> entryAt(int row) const;

    Mode m_mode;
    HoverTableView* m_tableView = nullptr;
    RecordTableModel<SBFileInfo>* m_model = nullptr;
    CommandBarView* m_buttonView = nullptr;
    CommandBarButton* m_addButton = nullptr;
    CommandBarButton* m_deleteButton = nullptr;
    CommandBarButton* m_editButton = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_putBackButton = nullptr;
    std::shared_ptr<SBFileInfo> m_selectedRecord;
    std::shared_ptr<SBFileInfo> m_toDeleteRecord;
    QPointer<Popover> m_popover;
    Popover* m_askDeletePopover = nullptr;
    RBLAskDeleteItemVC* m_askDelete = nullptr;
    bool m_appeared = false;
};
