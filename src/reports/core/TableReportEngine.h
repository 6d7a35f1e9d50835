#pragma once

#include "ReportElement.h"
#include "ReportPrintView.h"
#include "TableReportContent.h"

#include <QFont>

// The page engine of the table-style reports: a numbered table with fixed column widths (row
// number, name, an optional location, room and serial-number column, an optional value column)
// and a total line. The first page opens with the title block; every page has the table header
// and a footer with the date and the page number. A report of the family fills the content on
// the GUI thread; the pages are laid out once into placed elements, which is also the page
// count, and each page draws only its own.
class TableReportEngine : public ReportPrintView {
public:
    static constexpr double kRowNumberW = 25;
    static constexpr double kNameW = 200;
    static constexpr double kLocationW = 210;
    static constexpr double kValueW = 90;
    static constexpr double kHeaderStartX = 15;
    static constexpr double kColumnSpacing = 5;
    static constexpr double kRowSpacing = 0;

    explicit TableReportEngine(const QPageLayout& layout);

    double pageWidth() const { return m_width; }
    // The printable height in whole points.
    qint64 pageHeight() const { return m_height; }
    // 200, widened by the location column's width without it and by the value column's width
    // without that.
    static double nameColumnWidth(const TableColumns& columns);
    // The right edge of the table's last column.
    static double tableRight(const TableColumns& columns);
    // "%@ @ %@", the room first, of the names chosen; one alone, or nothing.
    static QString locationText(const std::optional<QString>& location,
                                const std::optional<QString>& room, const TableColumns& columns);
    // The text cut to the subtitle's room: by the ratio of widths, ending in "...)".
    static QString fittedSubtitle(const QString& subtitle, double pageWidth);

    const TableReportContent& content() const { return m_content; }
    QString subtitleShown() const { return m_subtitle; }
    double titleHeight() const { return m_titleHeight; }
    double subtitleHeight() const { return m_subtitleHeight; }
    double tableHeaderHeight() const { return m_headerHeight; }
    double tableRowHeight() const { return m_rowHeight; }
    double tableVerticalOffsetPage1() const { return m_offsetPage1; }
    double tableVerticalOffset() const { return m_offset; }
    double total() const { return m_total; }

    int totalPages() const override { return int(m_pages.size()); }
    void drawPage(QPainter& painter, int pageIndex) override;
    QList<ReportElement> elementsOfPage(int pageIndex) const;

    // The font and colour of a text set as the report style table gives them, with the
    // content's custom title face and title colours.
    QFont fontOf(ReportStyle style) const;
    QColor colourOf(ReportStyle style) const;

protected:
    // Measures the texts and lays every page out, once the report has filled its content.
    void layOut(TableReportContent content);

private:
    double heightOf(ReportStyle style) const;
    void measure();
    void startPage(QList<ReportElement>& page, int pageIndex) const;
    void addTitleBlock(QList<ReportElement>& page) const;
    double customTitleHeight(double ruleY) const;
    void placeRow(const TableReportContent::Row& row, int number, double y,
                  QList<ReportElement>& page) const;
    void addFooters();
    void draw(QPainter& painter, const ReportElement& element) const;

    double m_width = 0;
    qint64 m_height = 0;
    TableReportContent m_content;
    QString m_subtitle;
    double m_nameW = kNameW;
    double m_titleHeight = 0;
    double m_subtitleHeight = 0;
    double m_headerHeight = 0;
    double m_rowHeight = 0;
    double m_offsetPage1 = 0;
    double m_offset = 0;
    double m_total = 0;
    QList<QList<ReportElement>> m_pages;
};
