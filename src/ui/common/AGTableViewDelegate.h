#pragma once

#include <functional>

// The operations by which a table hands keys to its owner, each optional: an empty one is not
// implemented, and its key gets the table's normal handling. The tables offer them as signals
// of the same names (AGTableView, AGOutlineView); a connected signal is an implemented
// operation.
struct AGTableViewDelegate {
    std::function<void()> previewFromTableView;         // space bar
    std::function<void()> deleteSelectionFromTableView; // Delete key
    std::function<void()> goLeftFromTableView;          // left arrow
    std::function<void()> goRightFromTableView;         // right arrow
};
