/*
 * Asks whether to duplicate an item and whether its documents go along. Toggling the check box
 * changes only the info text; the choice itself is read when OK is pressed and posted as text.
 */
#include "RBLAskDuplicateCategoryViewController.h"

#include "platform/NotificationNames.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

RBLAskDuplicateCategoryViewController::RBLAskDuplicateCategoryViewController(QWidget* parent)
    : ConfirmationVC(tr("Duplicate inventory item?"),
                     tr("A copy of this item will be added at the end of the list:"), parent,
                     DefaultAnswer::Ok),
      m_duplicateCheckBox(new QCheckBox(tr("Duplicate the documents too"))),
      m_duplicateInfoStr(new QLabel(tr("The copy will have no photos or documents.")))
{
    m_duplicateCheckBox->setObjectName(QStringLiteral("duplicateCheckBox"));
    m_duplicateInfoStr->setObjectName(QStringLiteral("duplicateInfoStr"));
    m_duplicateInfoStr->setWordWrap(true);
    // No first call is needed: the box starts unchecked and the info text starts visible, which
    // already match.
    connect(m_duplicateCheckBox, &QCheckBox::toggled, this,
            &RBLAskDuplicateCategoryViewController::duplicateToggled);
    // Below the item's name, above the buttons.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Relies on the base class using a QVBoxLayout with the buttons as its last entry. With 4
    // entries the check box goes in at 3; the count is then 5, so the info text goes in at 4,
    // below the box and above the buttons.
    column->insertWidget(column->count() - 1, m_duplicateCheckBox);
    column->insertWidget(column->count() - 1, m_duplicateInfoStr);
}

void RBLAskDuplicateCategoryViewController::okButtonClick()
{
    const QString answer =
        m_duplicateCheckBox->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");
    postConfirmation(NotificationNames::CategoryDuplicate, {{DuplicateDocumentsKey, answer}});
}

void RBLAskDuplicateCategoryViewController::duplicateToggled()
{
    m_duplicateInfoStr->setVisible(!m_duplicateCheckBox->isChecked());
}
