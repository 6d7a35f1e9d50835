/*
 * Turns each item into a list of printable lines, has the lines divided into pages, and then
 * either paints a page or lists its elements through one shared routine. The constructor loads and
 * sorts the rows and builds the lines and the total. Without invoices it also lays out the pages;
 * with them, prepare must run first, because the page count depends on the invoice files. Rows,
 * items and invoices share one index, so their order must not change after the constructor.
 * Invoice pages that are PDFs are not painted but handed over as inserts.
 */
#include "ComprehensiveReportPrintView.h"

#include "ListReportEngine.h"
#include "ReportImageLoader.h"
#include "ReportTextFit.h"
#include "items/core/RowSort.h"
#include "media/core/DocumentImages.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItemEx.h"
#include "store/records/ShownName.h"
#include "util/GraphemeCut.h"
#include "util/ImageUtils.h"

#include <QPainter>

#include <cmath>

namespace {

using Line = PDFReportLineInfo;
using Text = PDFReportLineInfo::Text;

constexpr int kStripLength = 3;
constexpr double kStripSpacing = 10;
constexpr double kStripInset = 15;

// Absent and empty text count alike, so an emptied field leaves out its line just as one that was
// never filled in.
bool isSet(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// An absent number prints nothing, never a 0 the household did not enter.
QString wholeText(const std::optional<double>& number)
{
    return number ? QString::number(RecordScan::wholeNumber(number)) : QString();
}

// An absent number gives an empty text, while a 0 that was entered is printed as a number.
Text decimal(const std::optional<double>& number)
{
    return number ? Text(ListReportEngine::decimalText(*number)) : Text();
}

// "Label:", the label cut to its first 35 characters.
QString customPrompt(const std::optional<QString>& label)
{
    return GraphemeCut::left(label.value_or(QString()),
                             ComprehensiveReportPrintView::kCustomLabelLength) +
           QLatin1Char(':');
}

// One label out of the four is enough. linesOf uses the answer to give the notes less room.
bool hasCustomLabels(const QNP_Model& model)
{
    return isSet(model.customA) || isSet(model.customB) || isSet(model.customC) ||
           isSet(model.customD);
}

// A photo that a strip takes besides the main one: a jpg, png or heic picture.
bool isStripPhoto(const QString& path)
{
    for (const char* extension : {"jpg", "png", "heic"})
        if (DocumentImages::isAnImageAtPath(path, QString::fromLatin1(extension)))
            return true;
    return false;
}

} // namespace

ComprehensiveReportPrintView::ComprehensiveReportPrintView(const QPageLayout& layout,
                                                           const ReportHead& head,
                                                           const Options& options,
                                                           const Choices& choices)
    : DetailedReportFrame(layout, head, choices), m_options(options), m_renderer(inventoryFolder())
{
    setRecordsArray(getReportData());
    // Sorted before the loop below, which fills the items and invoices in row order; the later
    // methods find them by that index.
    sortRows();
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    // Without a model there are no items and no invoices, and the total keeps its starting value.
    if (model) {
        // One snapshot serves all rows, for the printed lines as well as the total, so the two
        // can't differ.
        const ItemValues snapshot(*model);
        for (const Row& row : recordsArray()) {
            // Added for each row, also one without an invoice, to keep this list in step with the
            // rows.
            if (m_options.appendInvoice)
                m_invoices.append(ReportInvoice::of(row->InvoiceDocumentID, inventoryFolder()));
            // The last member is the number of invoice pages, 0 until prepare has read the file.
            m_items.append({linesOf(*row, *model, snapshot), row->Name.value_or(QString()), 0});
            m_totalValue += ListReportEngine::itemValue(*row, *model, snapshot, choices.valueType);
        }
    }
    if (m_options.includeTotals)
        setTotalValue(m_totalValue);
    // With invoices the layout has to wait for prepare, which learns how many pages each one
    // prints.
    if (!m_options.appendInvoice)
        layOut();
}

// Reads the invoice files, counts their pages and then lays out the report. After a stop no pages
// exist, so contentPages stays empty, and a further call would begin again at the first row.
void ComprehensiveReportPrintView::prepare(const Progress& progress, const std::atomic_bool* stop)
{
    // Nothing to do when the constructor has laid out the report or an earlier call got to the
    // end.
    if (m_pages)
        return;
    const qsizetype count = m_invoices.size();
    for (qsizetype row = 0; row < count; ++row) {
        if (stop && stop->load())
            return;
        ReportInvoice& invoice = m_invoices[row];
        invoice.readFile();
        // Pages are reserved just for rows that name an invoice; the others stay at 0.
        if (isSet(recordsArray().at(row)->InvoiceDocumentID))
            m_items[row].invoicePages = invoice.printedPages();
        // Reading fills the first part of the bar and drawing the rest. With a reading share of
        // 0.5, say, and 4 rows, the second row reports 0.25.
        if (progress)
            progress(readingShare() * double(row + 1) / double(count));
    }
    layOut();
}

// The page counts of the items must be final by now, since the pages are made from them. The
// number of content pages then goes to the frame.
void ComprehensiveReportPrintView::layOut()
{
    const Sizes size = sizes();
    ReportLinePages::Geometry geometry;
    geometry.pageHeight = pageHeight();
    geometry.bottomGap = kFooterH;
    geometry.titleHeight = size.title;
    geometry.unit = size.unit;
    m_pages = std::make_unique<ReportLinePages>(m_items, m_options.twoPerPage,
                                                m_options.appendInvoice, geometry);
    computeEntriesFromTableRecords(int(m_pages->pages().size()));
}

// Fits the frame's own progress into the part that reading left: with a share of 0.5, a frame
// value of 0.5 becomes 0.75, so the bar goes on from where prepare ended.
double ComprehensiveReportPrintView::progressAfterPage(int pageIndex) const
{
    const double share = readingShare();
    return share + (1 - share) * DetailedReportFrame::progressAfterPage(pageIndex);
}

ComprehensiveReportPrintView::~ComprehensiveReportPrintView() = default;

// Decides where photos go: a single one stands below the title, several go in strips after the
// tags. With images turned off the number doesn't matter.
bool ComprehensiveReportPrintView::severalPhotos() const
{
    return m_options.includeImage && m_options.numberOfPhotos > 1;
}

ComprehensiveReportPrintView::Sizes ComprehensiveReportPrintView::sizes() const
{
    // Tested first, so the tighter sizes for two items a page hold whatever the number of photos.
    if (m_options.twoPerPage)
        return {16, 20, 5, 110};
    if (severalPhotos())
        return {15, 25, 8, 220};
    return {17, 25, 8, 220};
}

const QList<PDFReportLineInfo>& ComprehensiveReportPrintView::lineArray(int row) const
{
    return m_items.at(row).lines;
}

const QList<ReportLinePages::Page>& ComprehensiveReportPrintView::contentPages() const
{
    // The function returns a reference, so an empty list that outlives the call stands in while
    // nothing is laid out.
    static const QList<ReportLinePages::Page> none;
    return m_pages ? m_pages->pages() : none;
}

// Works on a copy and puts it back. The sort is stable, so rows with equal names stay in the order
// in which they were loaded. Types other than 1 and 2 sort by the item's name.
void ComprehensiveReportPrintView::sortRows()
{
    QList<Row> rows = recordsArray();
    const qint32 by = m_options.sortByType;
    RowSort::stableSortBy(rows, m_options.isAscending, [by](const Row& row) {
        switch (by) {
        case 1:
            return RowSort::byName(row->LocationName);
        case 2:
            return RowSort::byName(row->RoomName);
        default:
            return RowSort::byName(row->Name);
        }
    });
    setRecordsArray(std::move(rows));
}

// The order of the calls is the order on paper. The heights come from sizes, so two items a page
// use the same code with smaller numbers.
QList<PDFReportLineInfo> ComprehensiveReportPrintView::linesOf(const SB_InventoryItemEx& row,
                                                               const QNP_Model& model,
                                                               const ItemValues& snapshot) const
{
    const Sizes size = sizes();
    const double L = size.line;
    const double G = size.unit;
    QList<Line> lines;
    lines.append(Line::initWithTitle(row.Name, {}, size.title));
    lines.append(Line::initWithSeparator(G));
    // Just for a single photo; several are added at the end by addPhotos, so an item doesn't get
    // its main photo twice.
    if (m_options.includeImage && m_options.numberOfPhotos == 1)
        addMainPhoto(lines, row);
    lines.append(Line::initWithGap(2 * G));
    if (isSet(row.desc)) {
        // With two items a page the description takes the common line height and a last argument
        // of 1. Otherwise its height is 15, and the argument is 4 beside several photos and 6
        // without them.
        const bool two = m_options.twoPerPage;
        lines.append(Line::initWithSingle({}, tr("Description: "), two ? L : 15));
        lines.append(wholeParagraph(Line::initWithParagraph(row.desc, {}, two ? L : 15,
                                                            two ? 1 : (severalPhotos() ? 4 : 6))));
    }
    // From here to the price, the lines are added whether or not the item has the values.
    lines.append(
        Line::initWithDouble(row.LocationName, tr("Location: "), row.RoomName, tr("Room: "), L));
    lines.append(Line::initWithSingle(row.CollectionName, tr("Collection: "), L));
    lines.append(Line::initWithDouble(wholeText(row.quantity), tr("Quantity: "), row.serialNumber,
                                      tr("Serial number: "), L));
    lines.append(Line::initWithDouble(wholeText(row.yearBuilt), tr("Year made: "), row.condition,
                                      tr("Condition: "), L));
    lines.append(Line::initWithDouble(dateText(row.purchaseTS), tr("Purchase date: "), row.make,
                                      tr("Make: "), L));
    lines.append(Line::initWithDouble(row.purchasedFrom, tr("Purchased from: "), row.model,
                                      tr("Model: "), L));
    // The value printed is the one the total counts: an item without a replacement cost counts
    // 0, so its purchase price is not shown as its replacement value.
    const bool replacement = choices().valueType == 1;
    const double price =
        replacement ? ListReportEngine::replacementValue(row) : row.purchasePrice.value_or(0);
    const QString priceText = ListReportEngine::currencyText(price);
    const QString pricePrompt = replacement ? tr("Replacement value: ") : tr("Purchase price: ");
    // "Current value:" is the value the total counts, when that is the logged value; otherwise
    // the price beside it is, and the line has no second column.
    const QNP_CategoryLog* entry = choices().valueType == 2 ? snapshot.rawEntry(row) : nullptr;
    // The entry is null when another value type is chosen or the snapshot has none for this item.
    // An entry without an amount prints as 0.
    if (entry)
        lines.append(Line::initWithDouble(priceText, pricePrompt,
                                          ListReportEngine::currencyText(entry->value.value_or(0)),
                                          tr("Current value: "), L));
    else
        lines.append(Line::initWithSingle(priceText, pricePrompt, L));
    addWarranty(lines, row);
    // The answer is needed below: with property lines and custom labels both present, the notes
    // get 2 as their last argument instead of 4.
    const bool property = addProperty(lines, row);
    if (isSet(row.notes)) {
        lines.append(Line::initWithGap(G));
        lines.append(Line::initWithSingle({}, tr("Additional notes: "), L));
        lines.append(wholeParagraph(
            Line::initWithParagraph(row.notes, {}, L, property && hasCustomLabels(model) ? 2 : 4)));
    }
    addCustomFields(lines, row, model);
    addTags(lines, row);
    if (severalPhotos())
        addPhotos(lines, row);
    return lines;
}

// Measured with the same left edge and width that drawLines is given later; if the two differed,
// the text would wrap differently on paper than it was measured.
QList<PDFReportLineInfo>
ComprehensiveReportPrintView::wholeParagraph(const PDFReportLineInfo& paragraph) const
{
    return PDFReportLineRenderer::wholeParagraph(paragraph, headerStartX, pageWidth());
}

void ComprehensiveReportPrintView::addMainPhoto(QList<PDFReportLineInfo>& lines,
                                                const SB_InventoryItemEx& row) const
{
    // Ends before the documents are fetched when the item has no main photo.
    if (!isSet(row.PrimaryDocumentID))
        return;
    const auto documents = QNData::shared()->getInventoryItemDocuments(row.ID);
    if (!documents)
        return;
    // The main photo is the document whose ID the item names. If none matches, the item gets
    // neither photo nor separator.
    for (const auto& document : std::as_const(*documents)) {
        if (!document || document->ID != row.PrimaryDocumentID)
            continue;
        const Sizes size = sizes();
        lines.append(Line::initWithImage(
            ReportImageLoader::resolvedPath(document->path.value_or(QString()), inventoryFolder()),
            size.mainPhoto));
        lines.append(Line::initWithGap(size.unit));
        lines.append(Line::initWithSeparator(size.unit));
        return;
    }
}

// The heir is printed here because it shares the line of the warranty term when there is one.
// Without warranty data it gets a line of its own, and without either no line is added.
void ComprehensiveReportPrintView::addWarranty(QList<PDFReportLineInfo>& lines,
                                               const SB_InventoryItemEx& row) const
{
    const double L = sizes().line;
    Text heir;
    if (isSet(row.heirID))
        if (const auto contact = QNData::shared()->getHeirFromID(row.heirID))
            heir = ShownName::of(contact->name);
    const qint32 term = RecordScan::wholeNumber(row.warrantyTerm);
    // One of issuer, contract or a positive term is enough to print the whole block, including
    // those of the three that are missing.
    if (!isSet(row.warrantyIssuer) && !isSet(row.warrantyContract) && term <= 0) {
        if (heir)
            lines.append(Line::initWithSingle(heir, tr("Heir: "), L));
        return;
    }
    lines.append(Line::initWithSingle(row.warrantyIssuer, tr("Warranty issuer: "), L));
    lines.append(Line::initWithSingle(row.warrantyContract, tr("Warranty contract: "), L));
    // The number also picks the singular or plural form of the translation.
    const QString termText = tr("%n month(s)", nullptr, term);
    const QString termPrompt = tr("Warranty term: ");
    if (heir)
        lines.append(Line::initWithDouble(termText, termPrompt, heir, tr("Heir: "), L));
    else
        lines.append(Line::initWithSingle(termText, termPrompt, L));
}

// Returns whether property lines were added, which linesOf uses to size the notes. One filled
// field out of the five is enough.
bool ComprehensiveReportPrintView::addProperty(QList<PDFReportLineInfo>& lines,
                                               const SB_InventoryItemEx& row) const
{
    if (!isSet(row.propertyAddress) && !isSet(row.lotArea) && !isSet(row.floorArea) &&
        !isSet(row.zillowURL) && !isSet(row.managerInfo))
        return false;
    const double L = sizes().line;
    lines.append(Line::initWithSingle(row.propertyAddress, tr("Property address: "), L));
    // Several photos need the room, so the areas and the web address are left out. The return
    // value stays true even if those were the only fields filled.
    if (!severalPhotos()) {
        lines.append(Line::initWithDouble(row.lotArea, tr("Lot area: "), row.floorArea,
                                          tr("Floor area: "), L));
        lines.append(Line::initWithSingle(row.zillowURL, tr("Zillow URL: "), L));
    }
    lines.append(Line::initWithSingle(row.managerInfo, tr("Property manager: "), L));
    return true;
}

// The labels of the inventory decide, not the values of the item: with a label for A or B, each
// item gets that line. A and B are numbers and C and D text, hence the two ways to fill a line.
void ComprehensiveReportPrintView::addCustomFields(QList<PDFReportLineInfo>& lines,
                                                   const SB_InventoryItemEx& row,
                                                   const QNP_Model& model) const
{
    const double L = sizes().line;
    if (isSet(model.customA) || isSet(model.customB))
        lines.append(Line::initWithDouble(decimal(row.customA), customPrompt(model.customA),
                                          decimal(row.customB), customPrompt(model.customB), L));
    if (isSet(model.customC) || isSet(model.customD))
        lines.append(Line::initWithDouble(row.customC, customPrompt(model.customC), row.customD,
                                          customPrompt(model.customD), L));
}

void ComprehensiveReportPrintView::addTags(QList<PDFReportLineInfo>& lines,
                                           const SB_InventoryItemEx& row) const
{
    if (!row.tags)
        return;
    QStringList names;
    // A tag that can't be found is skipped, and with no names left the line is dropped.
    for (const QString& id : std::as_const(*row.tags))
        if (const auto tag = QNData::shared()->getTagFromID(id))
            names.append(ShownName::of(tag->name));
    const QString text = names.join(QStringLiteral(", "));
    if (!text.isEmpty())
        lines.append(Line::initWithSingle(text, tr("Tags: "), sizes().line));
}

// Collects the main photo first and then further pictures in document order, up to the chosen
// number. The main photo is taken without the test for its format and counts towards that number.
void ComprehensiveReportPrintView::addPhotos(QList<PDFReportLineInfo>& lines,
                                             const SB_InventoryItemEx& row) const
{
    const auto documents = QNData::shared()->getInventoryItemDocuments(row.ID);
    if (!documents)
        return;
    const auto resolved = [this](const QNP_InventoryDocument& document) {
        return ReportImageLoader::resolvedPath(document.path.value_or(QString()),
                                               inventoryFolder());
    };
    QStringList paths;
    // Kept so that the second loop can recognise the main photo and not take it again.
    std::shared_ptr<QNP_InventoryDocument> main;
    if (isSet(row.PrimaryDocumentID))
        for (const auto& document : std::as_const(*documents))
            if (document && document->ID == row.PrimaryDocumentID) {
                main = document;
                paths.append(resolved(*document));
                break;
            }
    for (const auto& document : std::as_const(*documents)) {
        if (paths.size() >= m_options.numberOfPhotos)
            break;
        if (document && document != main && isStripPhoto(document->path.value_or(QString())))
            paths.append(resolved(*document));
    }
    const double G = sizes().unit;
    // A single photo is placed as a plain image, lower when two items share the page. With no
    // photo at all, the loop further down adds nothing.
    if (paths.size() == 1) {
        lines.append(Line::initWithImage(paths.first(), m_options.twoPerPage ? 220 : 300));
        lines.append(Line::initWithGap(G));
        return;
    }
    // Up to three photos fill one strip of full height; from four on there are several strips at
    // half of it. Five photos give a strip of 3 and one of 2.
    const double height = paths.size() < 4 ? 300 : 150;
    for (qsizetype first = 0; first < paths.size(); first += kStripLength) {
        const QStringList strip = paths.mid(first, kStripLength);
        const double n = double(strip.size());
        // The photos of a strip share the width left after both insets and one gap for each photo.
        // On a page 540 wide, three get (540 - 30 - 30) / 3 = 160 each and two get 245.
        const double width = (pageWidth() - 2 * kStripInset - n * kStripSpacing) / n;
        lines.append(Line::initWithImageStrip(strip, height, width, kStripSpacing));
        lines.append(Line::initWithGap(G));
    }
}

// Uses the routine that also paints, with a list in place of the painter, so positions don't have
// to be worked out twice.
QList<ReportElement> ComprehensiveReportPrintView::elementsOfPage(int page) const
{
    QList<ReportElement> placed;
    place(page, nullptr, &placed);
    return placed;
}

void ComprehensiveReportPrintView::drawContentPage(QPainter& painter, int page)
{
    place(page, &painter, nullptr);
}

// Takes a painter, a list or both; a null one is left out. Page 2 is the first content page, index
// 0, and numbers outside the content place nothing.
void ComprehensiveReportPrintView::place(int page, QPainter* painter,
                                         QList<ReportElement>* placed) const
{
    const int index = page - 2;
    if (index < 0 || index >= contentPages().size())
        return;
    // Pages follow each other down one long sheet: with a height of 800, page 3 starts at 1600.
    const double top = (page - 1) * pageHeight();
    const ReportLinePages::Page& content = m_pages->pages().at(index);
    // Holds the row whose invoice fills this page; a negative number marks a page of item lines.
    if (content.invoiceOf >= 0)
        placeInvoice(content, top, painter, placed);
    else
        m_pages->drawLines(index, m_renderer, headerStartX, pageWidth(), top, painter, placed);
}

// Measured from the top of its own page: on 500 by 800 it starts at 50, 104 and is 400 by 640.
// placeInvoice moves it down to the page, while pdfInserts passes it on as it is.
QRectF ComprehensiveReportPrintView::invoiceBox() const
{
    const double W = pageWidth();
    const double H = pageHeight();
    return {0.1 * W, 24 + 0.1 * H, 0.8 * W, 0.8 * H};
}

QList<PdfInsert> ComprehensiveReportPrintView::pdfInserts() const
{
    QList<PdfInsert> inserts;
    const QList<ReportLinePages::Page>& pages = contentPages();
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const ReportLinePages::Page& page = pages.at(index);
        if (page.invoiceOf < 0 || m_invoices.at(page.invoiceOf).kind() != ReportInvoice::Kind::Pdf)
            continue;
        // The title page is the report's first: content page k is the report's page k + 1.
        inserts.append(
            {int(index) + 1, m_invoices.at(page.invoiceOf).path(), page.invoicePage, invoiceBox()});
    }
    return inserts;
}

// An invoice that can't be printed gets a single line of explanation. Otherwise the page has a
// caption above the box and, on the invoice's last page, possibly a line about the rest below it.
void ComprehensiveReportPrintView::placeInvoice(const ReportLinePages::Page& page, double top,
                                                QPainter* painter,
                                                QList<ReportElement>* placed) const
{
    const ReportInvoice& invoice = m_invoices.at(page.invoiceOf);
    const QString name = ListReportEngine::oneLine(recordsArray().at(page.invoiceOf)->Name);
    const QRectF box = invoiceBox().translated(0, top);
    const double W = pageWidth();
    // Lists and paints the same element, so the two results agree.
    const auto put = [&](const ReportElement& element) {
        if (placed)
            placed->append(element);
        if (painter)
            drawElement(*painter, element);
    };
    // A line in place of the invoice, wrapped within the width of its picture.
    const auto instead = [&](const QString& text) {
        put(ReportElement::boxText(ReportStyle::LineValue, {0.1 * W, top + 12}, box.width(),
                                   box.height(), text));
    };
    if (invoice.kind() == ReportInvoice::Kind::Unprintable) {
        instead(invoice.failureLine(name));
        return;
    }
    QImage read;
    // The file is loaded just for painting, so listing the elements doesn't find out whether the
    // picture can be read. It happens before the caption because a failure replaces the caption
    // too.
    if (painter && invoice.kind() == ReportInvoice::Kind::Picture) {
        read = ReportImageLoader::load(invoice.path(), box.size());
        if (read.isNull()) {
            instead(invoice.unreadableLine(name));
            return;
        }
    }
    ReportElement caption =
        ReportElement::lineText(ReportStyle::LineValue, {0.1 * W, top + 24}, box.width(),
                                invoice.caption(name, page.invoicePage));
    // Must come before put, so that the listed caption is the fitted one that is painted.
    ReportTextFit().fitLine(caption);
    put(caption);
    // Invoice pages count from 0, so with 3 printed pages this is page 2. An empty rest line means
    // there is nothing to add.
    if (page.invoicePage == invoice.printedPages() - 1 && !invoice.restLine().isEmpty())
        put(ReportElement::boxText(ReportStyle::LineValue, {0.1 * W, box.bottom() + 8}, box.width(),
                                   2 * kFooterH, invoice.restLine()));
    const ReportElement picture =
        ReportElement::picture(box.topLeft(), box.width(), box.height(), invoice.path());
    // Listed for a PDF as well, where the box marks the place that the inserted page will take.
    if (placed)
        placed->append(picture);
    // A PDF page goes in once the report is written (pdfInserts).
    if (!painter || invoice.kind() != ReportInvoice::Kind::Picture)
        return;
    // Fitted whole and centred into the box's shape, at three times its size like every
    // report picture, so that the invoice stays legible on paper.
    const QSize fit(int(std::ceil(box.width() * ReportImageLoader::kOversampling)),
                    int(std::ceil(box.height() * ReportImageLoader::kOversampling)));
    // Painting into the box scales the larger image down again: a box of 400 by 640 gets an image
    // of 1200 by 1920. Sizes are rounded up, so a fraction of a pixel isn't lost.
    painter->drawImage(box, ImageUtils::resizedToSizeUsingScalingMode(read, fit, 1));
}
