#pragma once

#include <QColor>

class QPalette;

// The application's named colours. Each has a light and a dark form; the form is chosen by how
// dark the palette's window colour is, so a named colour follows the appearance by itself.
class NamedColors {
public:
    // "RowTracking", "RowSelectedStroke", "RowSelectedBg", "CommandBarBG1", "CommandBarBG2",
    // "OrangeConnectArrow", "AlertText"; an unknown name gives an invalid colour.
    static QColor named(const QString& name, const QPalette& palette);
    static QColor named(const QString& name, bool dark);
    static bool isDark(const QPalette& palette);
    // A style sheet that paints a label's text in "AlertText" of the palette's appearance.
    static QString alertStyleSheet(const QPalette& palette);
};
