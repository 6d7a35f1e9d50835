#pragma once

#include <QColor>

#include <array>

class QPalette;

// The row-view classes of the lists. A list draws its rows the way its class does; most lists
// use AGGenericTableRowView, a few keep the fixed colours of an older class.
enum class RowViewClass {
    AGGenericTableRowView,
    GenericSelRowView, // the selection popover
    // Fixed orange, grey separator.
    QNTableRowView,
    ClaimRowView,
    QNRoomRowView,
    CSVRowView,
    LnChartSettingsRowView,
    QNCollectionRowView,
    QNDocRowView,
    BulkRowView,
    QNContactRowView,
    PackingRowView,
    QNTagRowView,
    ContactSearchRV,
    EventsRowView,
    InsuranceRowView,
    QNLocRowView,
    NSCategoryLogRowView,
    QNCategoryRowView,
    CatLogRowView,
    // Fixed orange, lighter separator.
    LoanRowView,
    QNJournalRowView,
    // Fixed orange with their own separators.
    QNDateRowView,
    QNCompareDateRowView,
    DashEventsRowView, // no separator
};

// How one row is drawn beneath its cells: a background, a hover band while the pointer is over
// the row, a rounded outline with a translucent fill while it is selected, and a one-point
// separator along its bottom edge. Band and separator are gradients from transparent to the
// colour and back, placed at the four stops.
struct RowChrome {
    QColor hoverColor;
    QColor selectionStrokeColor;
    QColor selectionFillColor;
    QColor separatorColor; // invalid: the row draws no separator
    qreal selectionBorderWidth = 1.0;
    qreal selectionBorderRadius = 1.0;
    // Positions of transparent, colour, colour, transparent. Stops that do not ascend are taken
    // in ascending order, and where two meet the stronger colour wins: 0, 1, 0, 1 gives a band
    // of even colour across the row.
    std::array<qreal, 4> stops{0.0, 0.35, 0.65, 1.0};

    bool drawsSeparator() const { return separatorColor.isValid(); }

    // The chrome of a row-view class; named colours take the light or dark form of palette.
    static RowChrome of(RowViewClass rowView, const QPalette& palette);
};
