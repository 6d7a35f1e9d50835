#pragma once

#include "DetailedReportFrame.h"
#include "ReportGrouping.h"

// The summary report: for every location and each of its rooms, the count of the selected
// items and their value by the chosen value type, under a title page with the grand total. The
// body is laid out once, at construction, into the elements of each content page; the same
// layout counts the pages, so the footers' totals are exact and nothing falls past the last page.
class SummaryReportPrintView : public DetailedReportFrame {
    Q_DECLARE_TR_FUNCTIONS(SummaryReportPrintView)

public:
    static constexpr double kHeaderStartX = 15;
    static constexpr double kContentTop = 25;
    static constexpr double kRoomTableOffset = 5;
    static constexpr double kLocationNameH = 20;
    static constexpr double kLocationInfoH = 30;
    static constexpr double kRoomInfoH = 20;
    static constexpr double kRoomInfoSpacing = 3;

    // GUI thread: selects, values and groups the items, then lays the pages out.
    SummaryReportPrintView(const QPageLayout& layout, const ReportHead& head,
                           const Choices& choices);

    const ReportGrouping::Locations& locationDictionary() const { return m_locations; }
    double totalValue() const { return m_totalValue; }
    // What content page `page` (from 2) draws, in view coordinates; the footer is the frame's.
    QList<ReportElement> elementsOfPage(int page) const;

protected:
    void drawContentPage(QPainter& painter, int page) override;

private:
    struct Cursor;
    void getReportData();
    void layOut();
    void placeLocation(Cursor& at, const QString& key, const SummaryLocationInfo& location);

    ReportGrouping::Locations m_locations;
    double m_totalValue = 0;
    // The elements of content pages 2, 3, ...
    QList<QList<ReportElement>> m_pages;
};
