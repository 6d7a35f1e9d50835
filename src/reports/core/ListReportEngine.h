#pragma once

#include "ListReportContent.h"
#include "ListReportWalk.h"
#include "ReportElement.h"
#include "ReportHead.h"
#include "ReportPrintView.h"

#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QImage>

// The page engine of the list reports: a title page, then content pages on which the walk
// places the grouped rows, each with an optional column heading row and a footer with the date
// and the page number. A report of the family fills the content, the totals and the column
// headings on the GUI thread; pages are then drawn from copies only.
class ItemValues;
class QNP_Model;
class ReportFilters;
class SB_InventoryItem;

class ListReportEngine : public ReportPrintView {
    Q_DECLARE_TR_FUNCTIONS(ListReportEngine)

public:
    struct Columns {
        QString name, quantity, third;
    };

    ListReportEngine(const QPageLayout& layout, const ReportHead& head);

    double pageWidth() const { return m_width; }
    double pageHeight() const { return m_height; }
    // W: the paper width less the side margins. H: the paper height less the top and bottom
    // margins, a height of exactly 842 points counting as 841.889862.
    static double pageWidthOf(const QPageLayout& layout);
    static double pageHeightOf(const QPageLayout& layout);

    // The totals label of the value types: 0 purchase, 1 replacement, any other the plain one.
    static QString totalsLabel(qint32 valueType);
    static QString currencyText(double amount);
    static QString decimalText(double amount);
    // The text on one line: line and paragraph breaks become spaces.
    static QString oneLine(const std::optional<QString>& text);

    // The units a price of the item counts: its quantity as a whole number when the inventory
    // keeps unit prices and the item has one, else 1.
    static double units(const SB_InventoryItem& item, const QNP_Model& model);
    // The value of an item by the value type, for every report that totals one: the units times
    // the purchase price for value type 0 and any unknown type; times the replacement cost when
    // above 0, else 0, for type 1; for type 2 the newest snapshot's entry as logged, else as for
    // type 0. A missing price or logged value counts as 0.
    static double itemValue(const SB_InventoryItem& item, const QNP_Model& model,
                            const ItemValues& snapshot, qint32 valueType);
    // The replacement cost of one unit as a total counts it: above 0, else 0, never the
    // purchase price in its place.
    static double replacementValue(const SB_InventoryItem& item);

    const ListReportContent& content() const { return m_content; }
    QString filterNames() const { return m_filterNames; }
    QString totalsTitle() const { return m_totalsTitle; }
    QString totalValueString() const { return m_totalValueString; }

    int totalPages() const override { return m_totalPages; }
    void drawPage(QPainter& painter, int pageIndex) override;
    // What page pageIndex draws, pictures as the space they keep and every line text cut to
    // its width.
    QList<ReportElement> elementsOfPage(int pageIndex) const;

    // The font and alignment of a text set, and its colour.
    QFont fontOf(ReportStyle style) const;
    Qt::Alignment alignmentOf(ReportStyle style) const;
    QColor colourOf(ReportStyle style) const;
    // Where a photo of that picture size is drawn in its space: as high as the space, as wide as
    // its shape makes it, centred on the page width less 10.
    QRectF photoRect(const ReportElement& space, const QSize& pictureSize) const;

protected:
    // Lays the pages out once the report has filled its content, totals and headings.
    void layOut(ListReportContent content, bool displayColumnNames, Columns headings,
                QString totalsTitle, QString totalValue);
    // For the reports that lay out their own content pages: the title page without totals,
    // then one content page per list of elements, each with its footer.
    void layOutPages(QList<QList<ReportElement>> contentPages);
    // Replaces the title page's filter block (the head's filters named, by default) with the
    // filters the report used, what they left out when the report is empty, and a note of the
    // report's own on a line below. Called before laying out.
    void setFilterLine(const ReportFilters& filters, bool empty, const QString& note = {});
    // The page height as a whole number of points (no special case for A4), for the reports
    // whose positions are all whole points. Called before laying out.
    void useWholePageHeight();

private:
    void addTitlePage(QList<ReportElement>& out) const;
    void addColumnHeadings(int pageIndex, QList<ReportElement>& out) const;
    void addFooter(int pageIndex, QList<ReportElement>& out) const;
    double lineHeight(ReportStyle style) const;
    void draw(QPainter& painter, const ReportElement& element) const;

    ReportHead m_head;
    double m_width = 0;
    double m_height = 0;
    ListReportContent m_content;
    QString m_filterNames;
    // Whether the block names filters, under "Applied filters", or only says why it is empty.
    bool m_filtersNamed = false;
    QString m_totalsTitle;
    QString m_totalValueString;
    bool m_displayColumnNames = false;
    Columns m_headings;
    QString m_footerDate;
    QList<int> m_pageStarts;
    QList<QList<ReportElement>> m_contentPages;
    bool m_ownPages = false;
    int m_totalPages = 1;
};
