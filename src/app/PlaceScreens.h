#pragma once

#include "places/CollectionsVC.h"
#include "places/RoomsVC.h"
#include "ui/common/SortableListScreen.h"

// The rooms and collections screens as the shell talks to them. The shell sets the modes
// right after making a screen; the screen's set-up, at its first showing, reads them.
template <class Screen> class PlaceScreen : public Screen, public SortableListScreen {
public:
    void setCanSort(bool canSort) override { Screen::setCanSort(canSort); }
    void setCanReorder(bool canReorder) override { Screen::setCanReorder(canReorder); }
};

using RoomsScreen = PlaceScreen<RoomsVC>;
using CollectionsScreen = PlaceScreen<CollectionsVC>;
