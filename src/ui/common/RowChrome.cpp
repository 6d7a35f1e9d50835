/*
 * Chooses the colours, border sizes and gradient stops for a list row from its row-view class. Two
 * classes take named colours that depend on the palette; the others share one fixed orange set and
 * differ only in separator and stops.
 */
#include "RowChrome.h"

#include "NamedColors.h"

namespace {

// Full colour from 35% to 65% of the row, fading towards both ends: on a row 200 wide, from 70 to
// 130.
constexpr std::array<qreal, 4> fadingStops{0.0, 0.35, 0.65, 1.0};
constexpr std::array<qreal, 4> evenStops{0.0, 1.0, 0.0, 1.0};

RowChrome generic(const QPalette& palette)
{
    RowChrome chrome;
    chrome.hoverColor = NamedColors::named(QStringLiteral("RowTracking"), palette);
    chrome.separatorColor = NamedColors::named(QStringLiteral("RowTracking"), palette);
    const qreal selectionBorderAlpha = 1.0;
    chrome.selectionStrokeColor = NamedColors::named(QStringLiteral("RowSelectedStroke"), palette);
    // Makes the outline opaque, whatever alpha the named colour carries.
    chrome.selectionStrokeColor.setAlphaF(float(selectionBorderAlpha));
    chrome.selectionFillColor = NamedColors::named(QStringLiteral("RowSelectedBg"), palette);
    chrome.selectionBorderWidth = 2.0;
    chrome.selectionBorderRadius = 1.0;
    chrome.stops = evenStops;
    return chrome;
}

// Takes no palette, so these rows look the same in light and dark mode.
RowChrome fixedOrange(const QColor& separator, const std::array<qreal, 4>& stops)
{
    RowChrome chrome;
    chrome.hoverColor = QColor::fromRgbF(1.0f, 0.67f, 0.0f, 0.2f);
    chrome.selectionStrokeColor = QColor::fromRgbF(1.0f, 0.67f, 0.0f, 1.0f);
    chrome.selectionFillColor = QColor::fromRgbF(0.82f, 0.82f, 0.82f, 0.3f);
    chrome.separatorColor = separator;
    chrome.selectionBorderWidth = 1.0;
    chrome.selectionBorderRadius = 1.0;
    chrome.stops = stops;
    return chrome;
}

} // namespace

RowChrome RowChrome::of(RowViewClass rowView, const QPalette& palette)
{
    switch (rowView) {
    case RowViewClass::AGGenericTableRowView:
    case RowViewClass::GenericSelRowView:
        return generic(palette);
    case RowViewClass::LoanRowView:
    case RowViewClass::QNJournalRowView:
        return fixedOrange(QColor::fromRgbF(0.9f, 0.9f, 0.9f, 1.0f), fadingStops);
    case RowViewClass::QNDateRowView:
        // Both colour stops meet at 0.5, so the colour peaks in the middle and fades at once on
        // either side.
        return fixedOrange(QColor::fromRgbF(0.8f, 0.8f, 0.8f, 0.5f), {0.0, 0.5, 0.5, 1.0});
    case RowViewClass::QNCompareDateRowView:
        return fixedOrange(QColor::fromRgbF(0.36f, 0.79f, 0.99f, 0.07f), evenStops);
    case RowViewClass::DashEventsRowView:
        // A default QColor is invalid, which makes drawsSeparator() return false.
        return fixedOrange(QColor(), fadingStops);
    // Every class without a case above lands here, including one newly added to the enum.
    default:
        return fixedOrange(QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f), fadingStops);
    }
}
