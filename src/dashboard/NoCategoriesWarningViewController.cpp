/*
 * Builds a short notice, a bold title over a wrapped message with one button below, and closes
 * whatever holds it. The click runs closeHandler, which looks for an enclosing popover only at
 * that moment, so the widget works in a popover and in a plain window alike.
 */
#include "NoCategoriesWarningViewController.h"

#include "ui/common/Popover.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NoCategoriesWarningViewController::NoCategoriesWarningViewController(QWidget* parent)
    : QWidget(parent), m_closeButton(new QPushButton(tr("Close")))
{
    setObjectName(QStringLiteral("NoCategoriesWarningViewController"));
    auto* title = new QLabel(tr("No items to value"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    auto* message = new QLabel(tr("A monthly value record holds the values of your inventory "
                                  "items. Add an item first, then record its value here."));
    message->setWordWrap(true);
    // Word wrap needs a definite width to break the lines at.
    message->setFixedWidth(300);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this,
            &NoCategoriesWarningViewController::closeHandler);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    // Setting the layout on this widget makes it the parent, and so the owner, of the labels and
    // the button.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 12);
    column->addWidget(title);
    column->addWidget(message);
    column->addLayout(buttons);
}

void NoCategoriesWarningViewController::closeHandler()
{
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}
