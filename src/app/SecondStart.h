#pragma once

#include "app/core/InstanceGuard.h"

#include <QCoreApplication>

#include <optional>

class QWidget;

// Start-up's side of the instance guard: a second start on a documents folder that another
// process serves ends at once, and that process brings its window to the front.
class SecondStart {
    Q_DECLARE_TR_FUNCTIONS(SecondStart)

public:
    // Claims the folder. None when this process serves it; else the exit code this start ends
    // with: success once the running one has answered, failure (after telling the user) when it
    // has not, for then this start must not open the inventory either.
    static std::optional<int> handOver(InstanceGuard& guard);
    // From now on each later start brings the window to the front.
    static void raiseOnRequest(InstanceGuard& guard, QWidget* window);
    // Un-minimised, shown, raised and active.
    static void bringToFront(QWidget* window);
};
