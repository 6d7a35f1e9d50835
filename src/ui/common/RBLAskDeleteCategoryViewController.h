#pragma once

#include "ConfirmationVC.h"
#include "store/data/DeletionCounts.h"

// The confirmation before deleting items: the owner writes the item's name, or how many are
// selected, into itemNameCtl(), their number into showItemCount() and what goes with them into
// showCounts(). OK posts
// "CategoryDelete" and leaves the popover open.
class RBLAskDeleteCategoryViewController : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskDeleteCategoryViewController(QWidget* parent = nullptr);

    QLabel* itemNameCtl() const { return m_nameLabel; }
    // Below the name: each kind of record that goes with the items, with its count.
    QLabel* countsCtl() const { return m_countsLabel; }

    void showCounts(const DeletionCounts::Items& counts);
    // The title, the line above the name and the counts speak of one item or of several; call
    // it before showCounts().
    void showItemCount(qsizetype count);

    void okButtonClick() override;

private:
    QLabel* m_countsLabel;
    qsizetype m_itemCount = 0;
};
