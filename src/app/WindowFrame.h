#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

#include <optional>

// The main window's frame as kept in the setting "mcmain": the rectangle text form
// "{{x, y}, {width, height}}", with the window's top-left corner in desktop coordinates.
class WindowFrame {
public:
    static QString toString(const QRect& frame);
    // None for a text of another form, or a size that is not positive.
    static std::optional<QRect> fromString(const QString& text);

    // The frame to open with: the stored one when it can be read and its title strip can be
    // reached on one of the screens (given by their available areas), else the default frame.
    // The window system's decoration lies around the frame by `decoration`.
    static QRect restore(const QString& text, const QList<QRect>& screens,
                         const QMargins& decoration);
    // 1100 × 720, or less on a small screen, centred on the first screen with its decoration
    // inside the screen's available area.
    static QRect defaultFrame(const QList<QRect>& screens, const QMargins& decoration);
    // What a window system's title bar and borders take before the window is shown and the
    // real decoration is known.
    static QMargins assumedDecoration();
};
