/*
 * Keeps one process-wide atomic count of the holds in force, so holds can be taken, moved and
 * given up on different threads while isHeld() only asks whether the count is above zero.
 */
#include "InventoryHold.h"

#include <QCoreApplication>

#include <atomic>

namespace {

std::atomic_int holders{0};

} // namespace

InventoryHold::~InventoryHold()
{
    release();
}

InventoryHold::InventoryHold(InventoryHold&& other) noexcept : m_held(other.m_held)
{
    other.m_held = false;
}

InventoryHold& InventoryHold::operator=(InventoryHold&& other) noexcept
{
    if (this != &other) {
        release();
        m_held = other.m_held;
        // The count stays as it was: its share moves over, and the other's destructor then takes
        // nothing off.
        other.m_held = false;
    }
    return *this;
}

InventoryHold InventoryHold::take()
{
    InventoryHold hold;
    hold.m_held = true;
    ++holders;
    return hold;
}

bool InventoryHold::isHeld()
{
    return holders.load() > 0;
}

QString InventoryHold::busyText()
{
    return QCoreApplication::translate(
        "InventoryHold", "A report is being made. Please try again when it has finished.");
}

void InventoryHold::release()
{
    if (m_held) {
        m_held = false;
        --holders;
    }
}
