#pragma once

#include <QString>

#include <optional>

class QComboBox;

// The drop-downs that limit the item list to one location, room, collection, heir or tag. An
// entry carries its record's ID, not the record: the record is looked up when the choice is
// read, so one deleted from the inventory meanwhile drops out of the choice.
class FilterChoices {
public:
    enum class Kind { Location, Room, Collection, Heir, Tag };

    // Empties the drop-down and fills it: the all entry, carrying nothing, then one entry per
    // record of the store's list (locations, rooms, collections, contacts or tags), in its
    // order, titled with its name. Selects the entry of the record whose ID equals storedID
    // (exact text), else the all entry; true when a record matched.
    static bool fill(QComboBox* chooser, Kind kind, const QString& allEntry,
                     const std::optional<QString>& storedID);
    // The ID of the chosen record, when it is still in the store; none for the all entry.
    static std::optional<QString> chosenID(const QComboBox* chooser, Kind kind);
    // Selects the all entry.
    static void chooseAll(QComboBox* chooser);
};
