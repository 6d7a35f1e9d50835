#pragma once

#include <QString>

// The sort direction and the search-all flag of a list screen, kept in the user defaults under
// the screen's class name, "_vcSortOrderKey" and "_vcSearchAllKey".
class ListScreenSettings {
public:
    explicit ListScreenSettings(const QString& className);

    // Reads the search-all flag and, in name order, the direction; a flag without a stored
    // value keeps its initial value and that value is written at once. Outside name order the
    // direction's key is neither read nor written.
    void load(bool canSort);
    void setAscending(bool ascending);
    void setSearchAll(bool on);

    const QString vcSortOrderKey;
    const QString vcSearchAllKey;
    bool sortOrderAscending = true;
    bool searchAllIsON = false;
};
