#pragma once

#include "DetailedReportFrame.h"
#include "ReportGrouping.h"

#include <QHash>

class QNP_InventoryDocument;
class QNP_InventoryDocumentEx;

// The photo and document report: the pictures of the items' documents, three to a row, under
// headings of their location and their room or collection, each captioned with its item's name
// and optionally the document's name and the item's quantity. The whole report is laid out once,
// at construction, into the elements of each content page; the same layout counts the pages, so
// the footers' totals are exact and nothing falls past the last page. Each picture file is read
// while its page is drawn, once.
class PhotoReport : public DetailedReportFrame {
    Q_DECLARE_TR_FUNCTIONS(PhotoReport)

public:
    using DocumentRow = std::shared_ptr<QNP_InventoryDocumentEx>;

    struct Options {
        // 0 every item document, 1 photos, 2 documents, 3 receipts, 4 one main picture per
        // item; any other number reads as 0.
        qint32 documentType = 0;
        bool displayPhotoName = false;
        bool displayQuantity = false;
        // Each room or collection group after a location's first starts a new page.
        bool pageBreakForRooms = false;
        // 0 three times the cell's resolution, 1 twice, 2 once; any other number as 0.
        qint32 photoQuality = 0;
        // 1 by location and collection, any other number by location and room.
        qint32 groupBy = 0;
    };

    static constexpr double kHeaderStartX = 15;
    static constexpr double kContentTop = 25;
    static constexpr double kImageHSpacing = 10;
    static constexpr double kMaxImageH = 150;
    // A picture with its spacing and captions: the advance from one row of pictures to the next.
    static constexpr double kRowAdvance = 150 + 3 + 35;

    // GUI thread: selects the documents, groups them and lays the pages out. The layout's
    // orientation is made portrait.
    PhotoReport(const QPageLayout& layout, const ReportHead& head, const Choices& choices,
                const Options& options);

    qint32 documentType() const { return m_documentType; }
    bool groupByRoom() const { return m_options.groupBy != 1; }
    double photoSizeMultiplier() const { return m_photoSizeMultiplier; }
    double maxImageW() const { return (pageWidth() - 65) / 3; }
    const QList<DocumentRow>& rows() const { return m_rows; }
    const ReportGrouping::Locations& locationDictionary() const { return m_locations; }
    QStringList locationKeys() const { return m_locations.keys(); }
    // What content page `page` (from 2) draws, in view coordinates, pictures as their cells;
    // the footer is the frame's.
    QList<ReportElement> elementsOfPage(int page) const;

    // The page-break steps of the layout: when y + needed does not fit on the page, the next
    // page from its top, else y + advance; the forced step always goes to the next page.
    double testForDrawPageBreak(double y, int& page, double needed, double advance) const;
    double testForDrawPageBreakForce(double y, int& page, double needed, double advance) const;

protected:
    void drawContentPage(QPainter& painter, int page) override;

private:
    struct Cursor;
    static QPageLayout portrait(QPageLayout layout);
    void getReportData();
    DocumentRow makeDocumentRow(const QNP_InventoryDocument& document,
                                const SB_InventoryItem& owner) const;
    void layOut();
    void placeLocation(Cursor& at, const QString& key, const SummaryLocationInfo& location);
    void placeGroup(Cursor& at, const QList<DocumentRow>& rows);
    void placeElement(const Cursor& at, double x, const QNP_InventoryDocumentEx& row);
    void place(int page, ReportElement element);
    void drawPicture(QPainter& painter, const ReportElement& cell) const;

    Options m_options;
    qint32 m_documentType = 0;
    double m_photoSizeMultiplier = 3;
    QList<DocumentRow> m_rows;
    ReportGrouping::Locations m_locations;
    // The rows of each room or collection group, in selection order.
    QHash<const SummaryRoomInfo*, QList<DocumentRow>> m_groupRows;
    // The elements of content pages 2, 3, ...
    QList<QList<ReportElement>> m_pages;
};
