/*
 * Turns the result of claiming the documents folder into a decision to go on or to end with an
 * exit code, and ties later activation requests to a window. Call raiseOnRequest only once
 * handOver has returned no code.
 */
#include "SecondStart.h"

#include "ui/common/Dialogs.h"

#include <QWidget>

#include <cstdlib>

std::optional<int> SecondStart::handOver(InstanceGuard& guard)
{
    switch (guard.claim()) {
    case InstanceGuard::Claim::Serving:
        return std::nullopt;
    case InstanceGuard::Claim::HandedOver:
        return EXIT_SUCCESS;
    case InstanceGuard::Claim::NoAnswer:
        break;
    }
    Dialogs::warning(nullptr,
                     tr("Stowbook is already running on this documents folder, but its window "
                        "does not respond."),
                     tr("Wait until it responds, or end it, then start Stowbook again."));
    return EXIT_FAILURE;
}

void SecondStart::raiseOnRequest(InstanceGuard& guard, QWidget* window)
{
    // With the window as context, the connection ends when the window is destroyed.
    QObject::connect(&guard, &InstanceGuard::activationRequested, window,
                     [window] { bringToFront(window); });
}

void SecondStart::bringToFront(QWidget* window)
{
    // Only the minimised bit is cleared, so a maximised window stays maximised.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
