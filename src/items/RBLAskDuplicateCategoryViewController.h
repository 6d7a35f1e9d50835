#pragma once

#include "ui/common/ConfirmationVC.h"

class QCheckBox;

// The confirmation before duplicating an item: the owner writes the item's name into
// itemNameCtl(). OK posts "CategoryDuplicate" with "YES" under DuplicateDocumentsKey when the
// documents are to be copied too, else "NO", and leaves the popover open. The check box keeps
// its state from one use to the next.
class RBLAskDuplicateCategoryViewController : public ConfirmationVC {
    Q_OBJECT

public:
    static constexpr QLatin1String DuplicateDocumentsKey{"duplicateDocuments"};

    explicit RBLAskDuplicateCategoryViewController(QWidget* parent = nullptr);

    QLabel* itemNameCtl() const { return m_nameLabel; }
    QCheckBox* duplicateCheckBox() const { return m_duplicateCheckBox; }
    QLabel* duplicateInfoStr() const { return m_duplicateInfoStr; }

    void okButtonClick() override;
    // The info text shows only while the documents are left out.
    void duplicateToggled();

private:
    QCheckBox* m_duplicateCheckBox;
    QLabel* m_duplicateInfoStr;
};
