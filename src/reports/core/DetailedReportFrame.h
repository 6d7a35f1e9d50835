#pragma once

#include "ReportElement.h"
#include "ReportHead.h"
#include "ReportPrintView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>

#include <memory>
#include <optional>

class ReportFilters;
class SB_InventoryItem;
class SB_InventoryItemEx;

// The frame of the detailed reports: a column of W x H pages whose first page is, as a rule,
// the title page (main title, subtitle, custom title, the applied filters and the report total),
// each page with a footer of the date and its number. A report built on it gathers its rows and
// every value its pages print on the GUI thread, then calls computeEntriesFromTableRecords with
// its count of content pages; its pages are drawn on a worker from those copies only.
//
// Coordinates are the view's: y grows downwards from the top of page 1, and page k (from 1)
// covers y from (k - 1) x H to k x H. Page k is drawn by the k-th drawing request, once, in page
// order, so a report may carry state from one page to the next; a second run needs a new view.
class DetailedReportFrame : public ReportPrintView {
    Q_DECLARE_TR_FUNCTIONS(DetailedReportFrame)

public:
    using Row = std::shared_ptr<SB_InventoryItemEx>;

    // How the printable height follows the paper: as it is; with a paper height of exactly 842
    // points taken as 841.889862; or cut to whole points.
    enum class PaperHeight { AsIs, A4Trimmed, WholePoints };

    // The value the report shows and the purchase-date range its items are selected by.
    struct Choices {
        // 0 purchase price, 1 replacement cost, 2 logged value.
        qint32 valueType = 0;
        bool doesFilterByDate = false;
        // Both inclusive.
        QDateTime filterFromTS;
        QDateTime filterToTS;
    };

    static constexpr double kTitleTop = 48;
    static constexpr double kFooterH = 20;

    DetailedReportFrame(const QPageLayout& layout, const ReportHead& head, const Choices& choices,
                        PaperHeight paperHeight = PaperHeight::AsIs);

    static double pageWidthOf(const QPageLayout& layout);
    static double pageHeightOf(const QPageLayout& layout, PaperHeight rule);

    double pageWidth() const { return m_pageWidth; }
    double pageHeight() const { return m_pageHeight; }
    const ReportHead& head() const { return m_head; }
    const Choices& choices() const { return m_choices; }
    bool hasTitlePage() const { return m_hasTitlePage; }
    const QList<Row>& recordsArray() const { return m_records; }
    // The filter line of the title page, empty when no filter is named.
    const QString& filterNames() const { return m_filterNames; }
    const QString& totalsTitle() const { return m_totalsTitle; }
    const QString& totalValueString() const { return m_totalValueString; }
    // The height the view needs: totalPages x H.
    double viewHeight() const { return m_totalPages * m_pageHeight; }
    int drawRectPageCounter() const { return m_drawRectPageCounter; }
    // The open inventory's folder when the view was made: every picture must lie inside it.
    const QString& inventoryFolder() const { return m_inventoryFolder; }
    // A date as the reports print it, in the user's long form; empty without one.
    static QString dateText(const std::optional<QDateTime>& date);

    // The choices' purchase-date range, as the head's item selection takes it.
    ReportHead::PurchaseDates purchaseDates() const;
    // GUI thread. The rows of the open inventory's items, in their stored order, that the head
    // selects within the purchase dates; the title page names the filters, and when no row is
    // left, why.
    QList<Row> getReportData();
    // A report row of the item, with lists of its own, its name as shown and the shown names of
    // its location, room and collection (unset when the ID is missing or names nothing).
    static Row makeRow(const SB_InventoryItem& item);

    // What the title page and the footer of page pageIndex (0 for page 1) place, in view
    // coordinates.
    QList<ReportElement> titlePageElements() const;
    QList<ReportElement> footerElements(int pageIndex) const;

    int totalPages() const override { return m_totalPages; }
    // One drawing request: counts it, takes the progress, and draws the next page: the title
    // page or the report's content, then the footer.
    void drawPage(QPainter& painter, int pageIndex) final;
    // drawPage / totalPages as the last request left it.
    double progressAfterPage(int pageIndex) const override;

    // Draws a text or rule of the frame's styles.
    void drawElement(QPainter& painter, const ReportElement& element) const;

protected:
    // Draws content page `page` (from 1) with the painter in view coordinates, clipped to the
    // page; the footer follows. The frame itself has no content.
    virtual void drawContentPage(QPainter& painter, int page);

    void setRecordsArray(QList<Row> rows) { m_records = std::move(rows); }
    void setHasTitlePage(bool hasTitlePage) { m_hasTitlePage = hasTitlePage; }
    // Replaces the title page's filter block: a heading and a line (both may be empty).
    void setFilterBlock(QString heading, QString line);
    // The filter block: the filters the report used under "Applied filters", and when the report
    // is empty, what they left out.
    void nameFilters(const ReportFilters& filters, bool empty);
    // Shows the totals label of the value type and the formatted total on the title page.
    void setTotalValue(double total);
    // Sets totalPages to the content pages and the title page, and answers the view's height.
    double computeEntriesFromTableRecords(int contentPages);

private:
    void initTitlePageObjects();

    ReportHead m_head;
    Choices m_choices;
    double m_pageWidth;
    double m_pageHeight;
    bool m_hasTitlePage = true;
    QList<Row> m_records;
    QString m_filterNames;
    QString m_filterTitle;
    QString m_totalsTitle;
    QString m_totalValueString;
    QString m_footerDate;
    QString m_inventoryFolder;
    double m_titleHeight = 0;
    double m_subtitleHeight = 0;
    double m_filterHeight = 0;
    int m_totalPages = 1;
    int m_drawRectPageCounter = 0;
    int m_drawPage = 1;
    double m_progress = 0;
};
