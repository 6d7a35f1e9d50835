#pragma once

// A list screen whose sorting and drag reordering the shell sets once, right after making it
// (rooms, collections and contacts: sorted by name, no reordering).
class SortableListScreen {
public:
    virtual ~SortableListScreen() = default;

    virtual void setCanSort(bool canSort) = 0;
    virtual void setCanReorder(bool canReorder) = 0;
};
