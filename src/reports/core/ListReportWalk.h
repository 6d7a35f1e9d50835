#pragma once

#include "ListReportContent.h"
#include "ReportElement.h"

#include <QList>

// The layout walk of the list reports: one pass over the grouped rows that places location
// headings, room headings, rows, photos and location totals on the content pages. Its tested
// steps are numbered in walk order from 1; a page that ends at a step is resumed at that very
// step on the next page, at y = 25. The same walk counts the pages and places what each page
// draws, so the pages drawn are the pages counted.
class ListReportWalk {
public:
    static constexpr double kContentTop = 25;
    static constexpr double kRoomTableOffset = 5;
    static constexpr double kLocationNameH = 20;
    static constexpr double kLocationInfoH = 30;
    static constexpr double kRoomInfoH = 20;
    static constexpr double kRoomInfoSpacing = 3;
    static constexpr double kItemH = 20;
    static constexpr double kItemSpacing = 3;
    static constexpr double kBottomReserve = 20;

    ListReportWalk(const ListReportContent& content, double pageWidth, double pageHeight);

    // Lays out content page `page` (1 for the first), resumed at the ordinal its predecessor
    // ended at (0 for the first), adding its elements to `out` when given. Answers the ordinal
    // at which the page ended, or 0 when the walk came to its end. A resumed step is placed even
    // when it cannot fit on an empty page, so every page moves the walk on.
    int walkPage(int page, int resumeAt, QList<ReportElement>* out) const;
    // The ordinal each content page resumes at, one entry per content page; empty without rows.
    QList<int> pageStarts() const;

    // The widths of the location and room headings on a page that wide.
    static double locationHeadingWidth(double pageWidth) { return 0.7 * pageWidth - 30; }
    static double roomHeadingWidth(double pageWidth) { return 0.9 * (pageWidth - 35); }

    double rowHeight(const ListReportContent::Row& row) const;
    double roomStart(const ListReportContent::Room& room) const;
    double locationStart(const ListReportContent::Location& location) const;
    double photoHeight() const { return (kItemH + kItemSpacing) * m_content.imageSizeMultiplier; }

private:
    struct Cursor;
    bool photoOf(const ListReportContent::Row& row) const;
    int ordinalsOf(const ListReportContent::Location& location) const;
    void placeRow(const ListReportContent::Row& row, double y, QList<ReportElement>& out) const;
    void placeLocationEnd(const ListReportContent::Location& location, int page, double y,
                          QList<ReportElement>& out) const;

    const ListReportContent& m_content;
    double m_width;
    double m_height;
    QList<int> m_locationOrdinals;
};
