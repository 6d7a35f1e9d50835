/*
 * Holds one pending action between a delete command and its answer: ask() stores it before showing
 * the popover, and the notification observer takes it out before running it.
 */
#include "ConfirmationPrompt.h"

#include "ConfirmationVC.h"
#include "Popover.h"
#include "platform/NotificationCenter.h"

#include <QLabel>

ConfirmationPrompt::ConfirmationPrompt(QWidget* screen, ConfirmationVC* confirmation,
                                       const QString& notificationName)
    : QObject(screen), m_confirmation(confirmation), m_popover(new Popover(screen))
{
    m_popover->setContentWidget(confirmation);
    m_popover->setCanBecomeKey(true);
    connect(m_popover, &Popover::popoverDidClose, this, [this] { m_confirmed = nullptr; });
    NotificationCenter::defaultCenter()->observe(
        notificationName, this, [this](const NotificationCenter::Notification& notification) {
            if (!m_confirmation->isShownConfirmation(notification) || !m_confirmed)
                return;
            // Moved to a local first, because close() can lead to the popoverDidClose handler,
            // which empties m_confirmed; the action may then also call ask() again without
            // replacing the function being run.
            const std::function<void()> confirmed = std::move(m_confirmed);
            m_confirmed = nullptr;
            m_popover->close();
            confirmed();
        });
}

void ConfirmationPrompt::ask(const QString& name, QWidget* anchor, const QRect& rect,
                             std::function<void()> confirmed)
{
    // While shown, a second command only closes the popover, and its own action is dropped.
    if (m_popover->isShown()) {
        m_popover->close();
        return;
    }
    m_confirmed = std::move(confirmed);
    m_popover->setBehavior(Popover::Transient);
    m_confirmation->nameField()->setText(name);
    m_popover->showRelativeTo(rect, anchor, Qt::TopEdge);
}
