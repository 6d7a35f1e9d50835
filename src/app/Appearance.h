#pragma once

class QPalette;

// The light or dark look the user chose ("SelectedAppearance": 0 the system's, 1 light,
// 2 dark), given to the application as its palette.
class Appearance {
public:
    // 1 and 2 set the application's palette; any other value leaves it as it is.
    static void apply(int selectedAppearance);
    // The General pane's choice: 1 and 2 as apply(), 0 gives back the system's palette.
    static void setAppearance(int selectedAppearance);
    static QPalette darkPalette();
    // The palette the application had before any choice was applied.
    static QPalette systemPalette();
};
