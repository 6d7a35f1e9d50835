#pragma once

class QPalette;

// The light or dark look the user chose ("SelectedAppearance": 1 light, 2 dark).
class Appearance {
public:
    // 1 and 2 set the application's palette; any other value leaves it as it is.
    static void apply(int selectedAppearance);
    static QPalette darkPalette();
};
