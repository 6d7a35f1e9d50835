/*
 * Switches the whole application between the system, light and dark palettes. apply() changes
 * nothing for values other than 1 and 2, while setAppearance() treats those as a return to the
 * system palette. Both rely on the palette remembered by systemPalette().
 */
#include "Appearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

void Appearance::apply(int selectedAppearance)
{
    // Called for its side effect: the original palette must be captured before the first
    // setPalette(), or a later return to the system look would restore the chosen one.
    systemPalette();
    if (selectedAppearance == 1)
        QApplication::setPalette(QApplication::style()->standardPalette());
    else if (selectedAppearance == 2)
        QApplication::setPalette(darkPalette());
}

void Appearance::setAppearance(int selectedAppearance)
{
    if (selectedAppearance == 1 || selectedAppearance == 2)
        apply(selectedAppearance);
    else
        QApplication::setPalette(systemPalette());
}

QPalette Appearance::systemPalette()
{
    // Initialised once, on the first call, and unaffected by later palette changes.
    static const QPalette system = QApplication::palette();
    return system;
}

QPalette Appearance::darkPalette()
{
    const QColor window(0x2d, 0x2f, 0x33);
    const QColor base(0x1f, 0x21, 0x24);
    const QColor text(0xe6, 0xe6, 0xe6);
    // Light enough that a chosen segment or row stands out from the window by 4.5:1, with
    // dark text on it.
    const QColor highlight(0x6a, 0xa6, 0xf8);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9d, 0xa3));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, QColor(0x15, 0x17, 0x1a));
    palette.setColor(QPalette::Link, highlight);
    palette.setColor(QPalette::Mid, QColor(0x45, 0x48, 0x4e));
    palette.setColor(QPalette::Dark, QColor(0x18, 0x19, 0x1b));
    // setColor() without a group sets every group, so the disabled greys must come after the
    // general text colours or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x70, 0x73, 0x78));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x73, 0x78));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x70, 0x73, 0x78));
    return palette;
}
