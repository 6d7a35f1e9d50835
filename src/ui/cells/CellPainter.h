#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>

#include <functional>

class QImage;
class QPainter;
class QPalette;
class QString;
class QStyleOptionViewItem;
struct CellAvatar;
struct CellImage;
struct CellText;

// How the painted cells draw their fields. A cell lays its fields out as places in its
// rectangle, lowest first; painting draws every shown field at its place, and the tooltip at a
// point is the one of the topmost shown field there.
class CellPainter {
public:
    // The colour a text takes from its place when the field has none of its own.
    enum class Tone { Label, Secondary, CalendarHeader, CalendarPage };
    struct Style {
        int pixelSize = 12;
        QFont::Weight weight = QFont::Normal;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        Tone tone = Tone::Label;
    };
    struct Place {
        QRect rect{};
        const CellText* text = nullptr;
        const CellImage* image = nullptr;
        const CellAvatar* avatar = nullptr;
        Style style{};
        // Draws what is none of the above into the place (has no tooltip).
        std::function<void(QPainter& painter, const QRect& rect)> draw{};
    };
    using Layout = QList<Place>;

    // The calendar pictures that split dates are drawn on.
    static constexpr QSize calendarSize{34, 38};

    static void paint(QPainter& painter, const QStyleOptionViewItem& option, const Layout& layout);
    static QString toolTipAt(const Layout& layout, const QPoint& position);

    // A text or image field drawn in the rectangle.
    static Place textAt(const QRect& rect, const CellText& field, const Style& style);
    static Place imageAt(const QRect& rect, const CellImage& field);
    // A name above its description in the column, both vertically centred.
    static void placeTitle(Layout& layout, const QRect& column, const CellText& name,
                           const CellText& desc);
    // An amount right-aligned in its column, below its caption when it has one, else centred.
    static void placeAmount(Layout& layout, const QRect& column, const CellText* caption,
                            const CellText& amount);
    // A split date on its calendar picture, the picture's top left corner at origin: the month
    // in the header, the day on the page and the year below it. A date whose day field is empty
    // places nothing, picture included. Without a picture the date takes the row's text colours.
    static void placeDate(Layout& layout, const QPoint& origin, const CellImage& calendar,
                          const CellText& month, const CellText& day, const CellText& year);

    // The system's red and green, as text colours.
    static QColor systemRed();
    static QColor systemGreen();
    static QColor toneColor(Tone tone, const QPalette& palette);
};
