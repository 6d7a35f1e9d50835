#pragma once

#include "DetailedReportFrame.h"
#include "PDFReportLineRenderer.h"
#include "ReportInvoice.h"
#include "ReportLinePages.h"

#include <memory>

class ItemValues;
class QNP_Model;

// The comprehensive report: after its title page (with the total of the listed items when
// asked), every item's record on a page of its own, or two items to a page, with its photos and,
// when asked, its invoice after it: a picture on a page, a PDF as its first pages, or a line
// saying why it cannot be printed. Each item's lines are built on the GUI thread when the view
// is made (texts, names looked up, picture and invoice paths resolved inside the inventory's
// folder). The invoices' files are read in the run, which only then knows the pages a PDF
// invoice takes, so with invoices the pages are laid out when the view is prepared, without
// them at once. The pictures are read only when their page is drawn, and the PDF invoices'
// pages go in once the report is written. A description or notes longer than the lines they
// reserve print whole, the block growing; an item too long for its page goes on on the next
// one, which the page count includes.
class ComprehensiveReportPrintView : public DetailedReportFrame {
    Q_DECLARE_TR_FUNCTIONS(ComprehensiveReportPrintView)

public:
    struct Options {
        // 0 item name, 1 location name, 2 room name; any other value the item name.
        qint32 sortByType = 0;
        bool isAscending = true;
        bool includeImage = false;
        bool includeTotals = false;
        bool appendInvoice = false;
        bool twoPerPage = false;
        qint32 numberOfPhotos = 1;
    };
    // The sizes of a layout: text line, title line, separator and gap unit, main photo.
    struct Sizes {
        double line, title, unit, mainPhoto;
    };

    static constexpr double headerStartX = 15;
    static constexpr int kCustomLabelLength = 35;

    ComprehensiveReportPrintView(const QPageLayout& layout, const ReportHead& head,
                                 const Options& options, const Choices& choices);
    ~ComprehensiveReportPrintView() override;

    const Options& options() const { return m_options; }
    bool severalPhotos() const;
    Sizes sizes() const;
    // The lines of row `row` in report order.
    const QList<PDFReportLineInfo>& lineArray(int row) const;
    // Once laid out: none before.
    const QList<ReportLinePages::Page>& contentPages() const;
    double totalValue() const { return m_totalValue; }
    // What content page `page` (from 2) places, in view coordinates: texts, rules and picture
    // boxes (an invoice's picture, or the box its PDF page goes into).
    QList<ReportElement> elementsOfPage(int page) const;
    // The invoice of row `row`, its file read once prepared; only with invoices appended.
    const ReportInvoice& invoice(int row) const { return m_invoices.at(row); }
    // Reads the invoices' files and lays the pages out.
    void prepare(const Progress& progress, const std::atomic_bool* stop) override;
    double progressAfterPage(int pageIndex) const override;
    QList<PdfInsert> pdfInserts() const override;

protected:
    void drawContentPage(QPainter& painter, int page) override;

private:
    void sortRows();
    void layOut();
    // The share of the run that reading the invoices takes.
    double readingShare() const { return m_options.appendInvoice ? 0.1 : 0; }
    // The line list of a row and the value it adds to the total.
    QList<PDFReportLineInfo> linesOf(const SB_InventoryItemEx& row, const QNP_Model& model,
                                     const ItemValues& snapshot) const;
    // A description or notes paragraph with room for all of its text: it grows past the lines
    // it reserves, and its pages break between its lines, so nothing of it is cut.
    QList<PDFReportLineInfo> wholeParagraph(const PDFReportLineInfo& paragraph) const;
    void addPhotos(QList<PDFReportLineInfo>& lines, const SB_InventoryItemEx& row) const;
    void addMainPhoto(QList<PDFReportLineInfo>& lines, const SB_InventoryItemEx& row) const;
    void addWarranty(QList<PDFReportLineInfo>& lines, const SB_InventoryItemEx& row) const;
    bool addProperty(QList<PDFReportLineInfo>& lines, const SB_InventoryItemEx& row) const;
    void addCustomFields(QList<PDFReportLineInfo>& lines, const SB_InventoryItemEx& row,
                         const QNP_Model& model) const;
    void addTags(QList<PDFReportLineInfo>& lines, const SB_InventoryItemEx& row) const;
    void place(int page, QPainter* painter, QList<ReportElement>* placed) const;
    void placeInvoice(const ReportLinePages::Page& page, double top, QPainter* painter,
                      QList<ReportElement>* placed) const;
    // Where an invoice's picture or PDF page goes on its page, from the page's top.
    QRectF invoiceBox() const;

    Options m_options;
    PDFReportLineRenderer m_renderer;
    // Per row; their invoice pages known once the invoices are read.
    QList<ReportLinePages::Item> m_items;
    // Null until laid out.
    std::unique_ptr<ReportLinePages> m_pages;
    // Per row, with invoices appended.
    QList<ReportInvoice> m_invoices;
    double m_totalValue = 0;
};
