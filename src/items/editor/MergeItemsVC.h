#pragma once

#include "util/AGTuple.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class SB_InventoryItem;

// Popover content that merges the items selected on the item screen into one of them, chosen
// in a combo box: the others' documents move to it, the others are deleted with their events,
// journal entries, loans, policies and claims. Cancel is the default button. Merge finds the
// items again in the open inventory by their IDs (and merges nothing when one is gone), saves
// and posts "dataReFetched", and
// closes the popover only once the save has succeeded; a failed save shows its reason, takes
// the merge back and posts "dataReFetched" too, so that the lists show the items as before.
class MergeItemsVC : public QWidget {
    Q_OBJECT

public:
    explicit MergeItemsVC(QWidget* parent = nullptr);

    // The items in the item screen's row order; the first one survives until another is chosen.
    void setParams(const QList<std::shared_ptr<SB_InventoryItem>>& items);

    QComboBox* itemsCombo() const { return m_itemsCombo; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* errorStrLabel() const { return m_errorStrLabel; }
    const QList<AGTuple>& itemsArray() const { return m_itemsArray; }
    std::shared_ptr<SB_InventoryItem> itemRow() const { return m_itemRow; }

    // The entry chosen by position, so that two items of one name can both be chosen; typed
    // text that names no entry leaves the survivor as it was.
    void itemChanged();
    void saveButtonClick();
    void cancelButtonClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadView();
    bool itemsAreThere();
    // Merges in memory.
    void merge();

    QList<std::shared_ptr<SB_InventoryItem>> m_selectedInventoryItems;
    QList<AGTuple> m_itemsArray;
    std::shared_ptr<SB_InventoryItem> m_itemRow;
    QLabel* m_titleLabel;
    QComboBox* m_itemsCombo;
    QLabel* m_errorStrLabel;
    QPushButton* m_saveButton;
    QPushButton* m_cancelButton;
    bool m_typedTextFinishing = false;
};
