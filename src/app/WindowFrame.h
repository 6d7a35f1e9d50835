#pragma once

#include <QList>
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
    static QRect restore(const QString& text, const QList<QRect>& screens);
    // 1100 × 720, or less on a small screen, centred on the first screen.
    static QRect defaultFrame(const QList<QRect>& screens);
};
