#pragma once

#include <QString>

// While a report is made, its pages are drawn on a worker from the open inventory's records and
// its file is shown as that inventory's report. A held hold keeps the inventory in place until
// then: opening another inventory, restores, merges, Delete All Data and the sample data are
// refused with busyText(). It is given up when destroyed, from whichever thread; holds may
// overlap.
class InventoryHold {
public:
    InventoryHold() = default; // holds nothing
    ~InventoryHold();
    InventoryHold(InventoryHold&& other) noexcept;
    InventoryHold& operator=(InventoryHold&& other) noexcept;
    InventoryHold(const InventoryHold&) = delete;
    InventoryHold& operator=(const InventoryHold&) = delete;

    static InventoryHold take();
    // Whether any hold is held.
    static bool isHeld();
    static QString busyText();

    void release();

private:
    bool m_held = false;
};
