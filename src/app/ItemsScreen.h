#pragma once

#include <QString>

// What the shell asks of the inventory items screen. The screen's widget implements it beside
// QWidget; the shell finds it with dynamic_cast, so a screen without it is simply not asked.
class ItemsScreen {
public:
    virtual ~ItemsScreen() = default;

    // Clears every item-list filter and reloads the list; sent each time the shell switches to
    // the screen from another section.
    virtual void filterClearHandler() = 0;
    // The item to select and scroll to when the screen appears next.
    virtual void setPreselectedItemID(const QString& itemID) = 0;
};
