/*
 * Puts one wrapping label in a layout; its text is plain, so markup in a message shows literally.
 */
#include "SimpleAlertViewController.h"

#include <QLabel>
#include <QVBoxLayout>

SimpleAlertViewController::SimpleAlertViewController(QWidget* parent)
    : QWidget(parent), m_alert(new QLabel)
{
    m_alert->setTextFormat(Qt::PlainText);
    m_alert->setWordWrap(true);
    m_alert->setMinimumWidth(240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_alert);
}
