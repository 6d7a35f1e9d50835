#pragma once

// The lock's animations: the overlay's slide, the panel's shake and the padlock's turn. Tests
// switch them off; each then ends as soon as it starts.
class LockAnimations {
public:
    static constexpr int SlideMs = 800;
    static constexpr int ShakeMs = 300;
    // The padlock's spring turn is cut off here.
    static constexpr int TurnMs = 500;

    // The given length, or 0 while the animations are switched off.
    static int duration(int milliseconds);
    static bool enabled();
    static void setEnabled(bool enabled);
};
