/*
 * Keeps the title and description both as strings for the getters and in the inherited labels, and
 * on OK posts whatever name was set.
 */
#include "RBLAskDeleteItemVC.h"

#include <QLabel>

RBLAskDeleteItemVC::RBLAskDeleteItemVC(QWidget* parent) : ConfirmationVC({}, {}, parent) {}

void RBLAskDeleteItemVC::setFormTitle(const QString& title)
{
    m_formTitle = title;
    m_titleLabel->setText(title);
}

void RBLAskDeleteItemVC::setFormDescription(const QString& description)
{
    m_formDescription = description;
    m_messageLabel->setText(description);
}

void RBLAskDeleteItemVC::okButtonClick()
{
    if (!m_notificationName.isEmpty())
        postConfirmation(m_notificationName);
}
