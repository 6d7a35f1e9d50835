#pragma once

#include <QString>

// Where a setting is set, named as the menu and the preferences window read it in the user's
// language: "Edit > Preferences... > Security". A message that sends the user to a setting names
// the place this way, from the very texts the menu and the pane show.
namespace PreferencesPlace {

enum class Pane { Security, Backup };

QString of(Pane pane);

} // namespace PreferencesPlace
