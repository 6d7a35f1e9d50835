#pragma once

#include <QWidget>

#include <memory>

class ChromeTableView;
class QLabel;
class QNCategoryLogsModel;
class QNP_CategoryLog;
class QPushButton;
class SB_InventoryItem;

// The content of an item's value-history popover: the item's name over its value in each
// monthly snapshot, newest month first, and a button that closes the popover. It only reads.
class QNCategoryLogsController : public QWidget {
    Q_OBJECT

public:
    explicit QNCategoryLogsController(QWidget* parent = nullptr);

    // Lists the item's values: with isAsset from the snapshots' asset entries, else from their
    // liability entries. No item empties the list and leaves the name as it was.
    void setCategory(const SB_InventoryItem* item, bool isAsset);
    // Closes the window the content is shown in, the popover's.
    void closeButtonClick();

    const QList<std::shared_ptr<QNP_CategoryLog>>& sortedCategoryLogs() const;
    QLabel* categoryNameLbl() const { return m_categoryNameLbl; }
    ChromeTableView* tableView() const { return m_tableView; }
    QNCategoryLogsModel* model() const { return m_model; }

private:
    QLabel* m_categoryNameLbl = nullptr;
    ChromeTableView* m_tableView = nullptr;
    QNCategoryLogsModel* m_model = nullptr;
};
