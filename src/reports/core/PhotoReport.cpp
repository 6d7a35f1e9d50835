/*
 * Selects the inventory's documents, lays them out as captioned pictures in three columns and
 * later paints the stored result. The constructor works in a fixed order: getReportData fills the
 * rows and their groups, layOut walks locations, groups and rows with one shared Cursor, and place
 * files the resulting elements under their page in m_pages. Painting a page replays its list and
 * decodes the picture files at that point. Vertical positions run on through the whole report:
 * page times page height, plus the position on the page.
 */
#include "PhotoReport.h"

#include "ReportFilters.h"
#include "ReportImageLoader.h"
#include "ReportStyles.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_InventoryDocumentEx.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItemEx.h"
#include "util/ImageUtils.h"

#include <QPainter>

#include <cmath>

namespace {

// The heights the layout keeps free before a location, a room group and a row of pictures.
constexpr double kLocationNeeds = 256;
// Each need exceeds the next by the advance of the heading between them: 256 - 25 = 231 and 231 -
// 23 = 208. A heading that fits therefore has its first row of pictures on the same page; change
// the advances and these numbers together.
constexpr double kRoomNeeds = 231;
constexpr double kPictureNeeds = 208;

} // namespace

// Where the layout stands: a page (1 for the first after the title page, counted from 0) and a
// position measured from that page's top.
struct PhotoReport::Cursor {
    int page = 1;
    double y = kContentTop;
};

PhotoReport::PhotoReport(const QPageLayout& layout, const ReportHead& head, const Choices& choices,
                         const Options& options)
    : DetailedReportFrame(portrait(layout), head, choices, PaperHeight::A4Trimmed),
      m_options(options),
      m_documentType(options.documentType >= 0 && options.documentType < 5 ? options.documentType
                                                                           : 0),
      m_photoSizeMultiplier(options.photoQuality == 1   ? 2
                            : options.photoQuality == 2 ? 1
                                                        : 3)
{
    // The order matters: the layout reads the groups, and the table records need the final number
    // of pages.
    getReportData();
    layOut();
    computeEntriesFromTableRecords(int(m_pages.size()));
}

QPageLayout PhotoReport::portrait(QPageLayout layout)
{
    layout.setOrientation(QPageLayout::Portrait);
    return layout;
}

void PhotoReport::getReportData()
{
    QNData* store = QNData::shared();
    const std::shared_ptr<QNP_Model> model = store->appData();
    // One main picture per item is of any kind and takes no purchase-date range.
    ReportFilters filters(head(),
                          m_documentType == 4 ? ReportHead::PurchaseDates() : purchaseDates());
    // This kind starts from the items, so an item without a document gives no row and one with
    // several gives a single row.
    if (model && m_documentType == 4) {
        if (model->assetscat)
            for (const std::shared_ptr<SB_InventoryItem>& item : std::as_const(*model->assetscat))
                if (item)
                    if (const auto document =
                            store->getAnyOrMainDocumentForItemID(item->ID, item->PrimaryDocumentID))
                        if (filters.selects(*item))
                            m_rows.append(makeDocumentRow(*document, *item));
    } else if (model && model->documents) {
        for (const std::shared_ptr<QNP_InventoryDocument>& document :
             std::as_const(*model->documents)) {
            // A document without a type is a photo (0); the kinds 1 to 3 ask for types 0 to 2.
            if (!document || (m_documentType != 0 &&
                              RecordScan::wholeNumber(document->type) != m_documentType - 1))
                continue;
            // A document whose item is not found is left out: there would be nothing to filter by
            // or to group it under.
            const std::shared_ptr<SB_InventoryItem> owner =
                store->getInventoryFromID(document->itemID);
            if (owner && filters.selects(*owner))
                m_rows.append(makeDocumentRow(*document, *owner));
        }
    }
    nameFilters(filters, m_rows.isEmpty());
    for (const DocumentRow& row : std::as_const(m_rows)) {
        SummaryRoomInfo& group = ReportGrouping::addNamed(
            m_locations, row->LocationName, groupByRoom() ? row->RoomName : row->CollectionName, 0);
        // The group's address is the key placeLocation looks up later, so the groups must stay
        // where they are in memory until the layout is done.
        m_groupRows[&group].append(row);
    }
}

PhotoReport::DocumentRow PhotoReport::makeDocumentRow(const QNP_InventoryDocument& document,
                                                      const SB_InventoryItem& owner) const
{
    DocumentRow row = QNP_InventoryDocumentEx::initWith(document);
    const Row names = makeRow(owner);
    row->ItemName = names->Name;
    row->quantity = RecordScan::wholeNumber(owner.quantity);
    row->LocationName = names->LocationName;
    row->RoomName = names->RoomName;
    row->CollectionName = names->CollectionName;
    return row;
}

double PhotoReport::testForDrawPageBreak(double y, int& page, double needed, double advance) const
{
    // An exact fit stays: on a page of 800, y 592 with 208 needed gives 800 and is kept, while 593
    // moves on. On a break the advance is dropped, since the new page starts at kContentTop.
    if (y + needed > pageHeight())
        return testForDrawPageBreakForce(y, page, needed, advance);
    return y + advance;
}

double PhotoReport::testForDrawPageBreakForce(double /*y*/, int& page, double /*needed*/,
                                              double /*advance*/) const
{
    ++page;
    return kContentTop;
}

void PhotoReport::layOut()
{
    // One cursor serves the whole report, so a location follows below the previous one while there
    // is room.
    Cursor at;
    for (const auto it : ReportGrouping::inNameOrder(m_locations))
        placeLocation(at, it.key(), *it.value());
}

void PhotoReport::placeLocation(Cursor& at, const QString& key, const SummaryLocationInfo& location)
{
    const double W = pageWidth();
    const double H = pageHeight();
    const QString undefined = ReportGrouping::undefinedKey();
    at.y += 5;
    at.y = testForDrawPageBreak(at.y, at.page, kLocationNeeds, 0);
    const double headingW = 0.7 * W - 30;
    const QString name = key == undefined ? tr("(items with unspecified location)")
                                          : location.locationName.value_or(QString());
    place(at.page, ReportElement::lineText(
                       ReportStyle::LocationName, {kHeaderStartX, at.page * H + at.y}, headingW,
                       ReportStyles::elided(ReportStyle::LocationName, name, headingW)));
    // The title page takes the first page height, so page 1 starts at H: with H 800 and y 30 the
    // rule lies at 835, any fraction cut off.
    const double ruleY = std::trunc(at.page * H + at.y + 5);
    place(at.page, ReportElement::rule({kHeaderStartX, ruleY, W - kHeaderStartX, ruleY}, 0.5, 0.1));
    at.y = testForDrawPageBreak(at.y, at.page, 45, 25);

    bool first = true;
    for (const auto it : ReportGrouping::inNameOrder(*location.roomDictionary)) {
        // The first group stays under its location's heading even when page breaks are asked for;
        // otherwise the heading would be left alone on its page.
        if (first || !m_options.pageBreakForRooms)
            at.y = testForDrawPageBreak(at.y, at.page, kRoomNeeds, 0);
        else
            at.y = testForDrawPageBreakForce(at.y, at.page, kRoomNeeds, 0);
        first = false;
        const double roomW = 0.9 * (W - 35);
        QString roomName = it.value()->roomName.value_or(QString());
        if (it.key() == undefined)
            roomName =
                groupByRoom() ? tr("(room not specified)") : tr("(collection not specified)");
        place(at.page, ReportElement::lineText(
                           ReportStyle::RoomInfo, {20, at.page * H + at.y + 5}, roomW,
                           ReportStyles::elided(ReportStyle::RoomInfo, roomName, roomW)));
        at.y = testForDrawPageBreak(at.y, at.page, 43, 23);
        placeGroup(at, m_groupRows.value(it.value().get()));
    }
    at.y += 30;
}

void PhotoReport::placeGroup(Cursor& at, const QList<DocumentRow>& rows)
{
    for (qsizetype n = 0; n < rows.size(); ++n) {
        const qsizetype column = n % 3;
        // The row's cells share its top, so only its first cell may move to the next page.
        if (column == 0)
            at.y = testForDrawPageBreak(at.y, at.page, kPictureNeeds, 0);
        // On a page 515 wide a cell is (515 - 65) / 3 = 150, so the columns start at 30, 190 and
        // 350, and the last ends at 500, 15 short of the edge.
        placeElement(at, 30 + double(column) * (maxImageW() + kImageHSpacing), *rows.at(n));
        if (column == 2)
            at.y += kRowAdvance;
    }
    // Closes an unfinished row: four pictures advance once after the third and once here, while
    // six have already advanced twice.
    if (rows.size() % 3 != 0)
        at.y += kRowAdvance;
}

void PhotoReport::placeElement(const Cursor& at, double x, const QNP_InventoryDocumentEx& row)
{
    // A document without a file takes its cell and leaves it empty, captions too.
    if (!row.path || row.path->isEmpty())
        return;
    const double top = at.page * pageHeight() + at.y;
    const double w = maxImageW();
    // Resolved here, on the GUI thread; a file outside the inventory's folder is no picture,
    // and neither is one that cannot be read when its page is drawn: the captions stay.
    const QString picture = ReportImageLoader::resolvedPath(*row.path, inventoryFolder());
    if (!picture.isEmpty())
        place(at.page, ReportElement::picture({x, top}, w, kMaxImageH, picture));
    // Names cut in their middle: items named alike but for their end ("... camera (Vol. 1)",
    // "... (Vol. 2)") stay apart.
    const auto caption = [&](double below, const QString& text) {
        place(at.page, ReportElement::lineText(ReportStyle::PhotoCaption, {x, top + below}, w,
                                               ReportStyles::elided(ReportStyle::PhotoCaption, text,
                                                                    w, Qt::ElideMiddle)));
    };
    // Below the cell's top the item's name stands at 163. With both extra lines the document's
    // name is at 173 and the quantity at 183; one alone is at 175.
    const double first = kMaxImageH + 13;
    caption(first, row.ItemName.value_or(QString()));
    // A document named exactly like its item gets no second line, which would repeat the first.
    const bool nameLine =
        m_options.displayPhotoName && row.name && !row.name->isEmpty() && row.name != row.ItemName;
    if (nameLine)
        caption(m_options.displayQuantity ? first + 10 : first + 12, *row.name);
    if (m_options.displayQuantity)
        caption(nameLine ? first + 20 : first + 12, tr("quantity: %1").arg(row.quantity));
}

void PhotoReport::place(int page, ReportElement element)
{
    // Pages count from 1 here and page 1 is index 0. Growing the list first makes the index below
    // valid and gives a page that was passed over an empty list.
    while (m_pages.size() < page)
        m_pages.append(QList<ReportElement>());
    m_pages[page - 1].append(std::move(element));
}

QList<ReportElement> PhotoReport::elementsOfPage(int page) const
{
    // Report pages count from 1 with the title page first, so page 2 is index 0; a number outside
    // the laid-out pages gives an empty list.
    const int index = page - 2;
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : QList<ReportElement>();
}

void PhotoReport::drawContentPage(QPainter& painter, int page)
{
    for (const ReportElement& element : elementsOfPage(page)) {
        if (element.kind == ReportElement::Picture)
            drawPicture(painter, element);
        else
            drawElement(painter, element);
    }
}

void PhotoReport::drawPicture(QPainter& painter, const ReportElement& cell) const
{
    const double m = m_photoSizeMultiplier;
    // Decoded no larger than the fitted image needs: m times the cell.
    const QSizeF box(cell.width * m / ReportImageLoader::kOversampling,
                     cell.height * m / ReportImageLoader::kOversampling);
    const QImage picture = ReportImageLoader::load(cell.path, box);
    // The cell stays empty; the captions are elements of their own and are drawn all the same.
    if (picture.isNull())
        return;
    // With a multiplier of 3, a cell of 150 by 150 asks for 450 by 450 pixels, which are drawn
    // back into the 150 by 150 cell.
    const QSize fitted(int(std::lround(cell.width * m)), int(std::lround(cell.height * m)));
    const QImage image = ImageUtils::resizedToSizeUsingScalingMode(picture, fitted, 1);
    painter.drawImage(QRectF(cell.at, QSizeF(cell.width, cell.height)), image);
}
