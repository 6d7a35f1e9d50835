/*
 * Calls the stored handler if there is one, otherwise QApplication::beep().
 */
#include "SystemBeep.h"

#include <QApplication>

namespace {

std::function<void()>& handler()
{
    // Made on first use, empty until setHandler() fills it.
    static std::function<void()> instance;
    return instance;
}

} // namespace

void SystemBeep::beep()
{
    if (handler())
        handler()();
    else
        QApplication::beep();
}

void SystemBeep::setHandler(std::function<void()> replacement)
{
    handler() = std::move(replacement);
}
