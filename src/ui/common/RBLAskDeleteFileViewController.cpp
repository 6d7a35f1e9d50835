/*
 * Asks before a stored file is deleted and remembers the answer: each setup clears the earlier
 * answer and stores the name to post, and OK records the new one.
 */
#include "RBLAskDeleteFileViewController.h"

#include <QLabel>

RBLAskDeleteFileViewController::RBLAskDeleteFileViewController(QWidget* parent)
    : RBLAskDeleteFileViewController(tr("Delete the stored file?"),
                                     tr("This file will be deleted from the inventory's folder:"),
                                     parent)
{
}

RBLAskDeleteFileViewController::RBLAskDeleteFileViewController(const QString& title,
                                                               const QString& message,
                                                               QWidget* parent)
    : ConfirmationVC(title, message, parent)
{
}

void RBLAskDeleteFileViewController::setPropertiesWithNotificationName(
    const QString& name, const std::optional<QString>& fileDisplayName, const QList<QUrl>&)
{
    // The popover can be shown again for another file, so an OK from an earlier showing must not
    // count.
    m_confirmed = false;
    m_notificationName = name;
    m_nameLabel->setText(fileDisplayName.value_or(QString()));
}

void RBLAskDeleteFileViewController::okButtonClick()
{
    if (m_notificationName.isEmpty())
        return;
    // Set before posting, so that an observer running during the post already reads confirmed() as
    // true.
    m_confirmed = true;
    postConfirmation(m_notificationName);
}
