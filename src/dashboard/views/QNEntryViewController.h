#pragma once

#include "SnapshotRows.h"
#include "ui/common/Popover.h"

#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class HoverEditTableView;
class QLabel;
class QLineEdit;
class QNCategoryLogCellView;
class QNDateListView;
class QNEntryItemsModel;
class QNP_QNLog;
class QPushButton;
class SB_InventoryItem;
class UnsavedChangeQuestion;

// The content of the monthly value snapshot popover: the month and the year, a searchable
// table with one value per item, their total and a note. A new snapshot starts from values
// proposed from the newest snapshot or the purchase prices, depreciated to the chosen month;
// until a value is edited, choosing another month proposes them again. Save refuses a month
// that another snapshot holds, writes the snapshot into the open inventory, saves it and
// posts "dataReFetched" and then "qnRecordSave" with the editor as its object, on which the
// opener closes the popover. Save first reads the value still being typed; a value that is no
// amount stops it, with its error shown, until it is typed again. Cancel closes without a
// word; a close the user starts otherwise (Escape, the command again) asks first whether to
// discard the values, note or month changed.
//
// One editor serves one opening. It handles the value fields' edit notifications from its
// creation until it closes; Tab and Shift-Tab move editing to the next and previous row.
class QNEntryViewController : public QWidget, public PopoverContent {
    Q_OBJECT

public:
    explicit QNEntryViewController(QWidget* parent = nullptr);

    // Sent before setValuesForQNLog() for a new snapshot: the newest snapshot, or none.
    void setPreviousEntry(std::shared_ptr<QNP_QNLog> previous);
    // With a record the editor edits it; with none it prepares a new snapshot. The year and
    // the month are not used: a new snapshot starts at the current month.
    void setValuesForQNLog(std::shared_ptr<QNP_QNLog> record, int year, int month);

    void saveButtonHandler();
    // Closes the popover; nothing is written.
    void cancelButtonHandler();
    void searchAction();

    const std::shared_ptr<QNP_QNLog>& qnLogRecord() const { return m_rows.record(); }
    const QList<EntryCategoryValue>& assetRecords() const { return m_rows.rows(); }
    // The items the table lists, row by row.
    const QList<std::shared_ptr<SB_InventoryItem>>& listedItems() const { return m_listed; }
    bool anyValueHasChanged() const { return m_anyValueHasChanged; }
    double assetsTotal() const { return m_assetsTotal; }
    // None until the user chooses one for a snapshot stored without it.
    std::optional<int> selectedYear() const;
    std::optional<int> selectedMonth() const;
    int firstYear() const { return m_firstYear; }

    QNDateListView* monthTableView() const { return m_monthTableView; }
    QNDateListView* yearTableView() const { return m_yearTableView; }
    HoverEditTableView* assetsTableView() const { return m_assetsTableView; }
    QNCategoryLogCellView* cells() const { return m_cells; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* totalAssetLabel() const { return m_totalAssetLabel; }
    QLabel* deletedItemsLabel() const { return m_deletedItemsLabel; }
    QLineEdit* noteLabel() const { return m_noteLabel; }
    QLineEdit* searchField() const { return m_searchField; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QPushButton* saveButton() const { return m_saveButton; }

    // Closes at once without changes, during a save and after it; otherwise asks.
    bool popoverShouldClose(Popover* popover) override;
    // A value edited, the note or the month or year changed since the editor was filled.
    bool hasUnsavedChanges() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Whether the snapshot, and the inventory whose items the rows are of, are still the open
    // inventory's; when not, the user is told and asked (RecordGoneOffer).
    bool snapshotIsThere();
    void scrollToSelectedYear();
    void observeEdits();
    void stopObserving();
    // What the editor shows now counts as unchanged.
    void rememberFilled();
    void fillYears(std::optional<int> shownYear);
    void updateDisplay();
    void updateEstimatedValueChanges();
    void reloadTable();
    void updateTotals();
    // A value field's editing ended in row; false when the row shows no row record.
    bool applyValue(int row, const QString& text);
    void moveEditing(int row, const QString& movement);
    // The text of the open value field.
    QString valueText() const;
    void showError(const QString& text);
    static QString unreadValueError(const EntryCategoryValue& record);
    // Ends a value edit still open, so its notification is handled before the rows are read.
    void endValueEditing();
    std::optional<EntryCategoryValue> rowAt(int row) const;

    SnapshotRows m_rows;
    QList<std::shared_ptr<SB_InventoryItem>> m_listed;
    QString m_incSearchText;
    bool m_anyValueHasChanged = false;
    // The items whose value field last ended with a text that is no amount.
    QSet<QString> m_unreadValues;
    double m_assetsTotal = 0;
    int m_firstYear = 0;
    bool m_yearChosen = true;
    bool m_monthChosen = true;
    bool m_saving = false;
    bool m_saved = false;
    UnsavedChangeQuestion* m_closeQuestion;
    int m_filledMonthRow = -1;
    int m_filledYear = 0;

    QLabel* m_titleLabel;
    QNDateListView* m_monthTableView;
    QNDateListView* m_yearTableView;
    QLineEdit* m_searchField;
    HoverEditTableView* m_assetsTableView;
    QNEntryItemsModel* m_items;
    QNCategoryLogCellView* m_cells;
    QLabel* m_deletedItemsLabel;
    QLabel* m_totalAssetLabel;
    QLineEdit* m_noteLabel;
    QLabel* m_errorLabel;
    QPushButton* m_saveButton;
};
