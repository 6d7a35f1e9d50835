/*
 * Groups the selected items by location and room, sums their values and lays the result out as
 * texts and rules on content pages. The constructor does all of this in a fixed order; one Cursor
 * carries the position through the locations, so that each goes on where the one before it ended.
 * Drawing afterwards only walks the stored elements of a page.
 */
#include "SummaryReportPrintView.h"

#include "ListReportEngine.h"
#include "ReportStyles.h"
#include "ReportTextFit.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItemEx.h"

#include <QPainter>

// Where the layout stands: a content page (1 for the first after the title page, counted from
// 0) and a position measured from that page's top; and the texts it has fitted.
struct SummaryReportPrintView::Cursor {
    // The title page takes the first page height of the view, so content page 1 starts at one page
    // height; its elements are stored at index 0 of m_pages.
    int page = 1;
    double y = kContentTop;
    ReportTextFit fit;
};

SummaryReportPrintView::SummaryReportPrintView(const QPageLayout& layout, const ReportHead& head,
                                               const Choices& choices)
    : DetailedReportFrame(layout, head, choices, PaperHeight::WholePoints)
{
    // The order matters: the data gives the groups and the total that the next two steps read, and
    // the layout makes the pages that the last step counts.
    getReportData();
    setTotalValue(m_totalValue);
    layOut();
    computeEntriesFromTableRecords(int(m_pages.size()));
}

void SummaryReportPrintView::getReportData()
{
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    // Without a model the groups stay empty and the total 0, so the layout makes no content page.
    if (!model)
        return;
    // The newest snapshot's entries, indexed once for the whole report.
    const ItemValues snapshot(*model);
    for (const Row& row : DetailedReportFrame::getReportData()) {
        const double value =
            ListReportEngine::itemValue(*row, *model, snapshot, choices().valueType);
        ReportGrouping::addToRoom(m_locations, row, value, false);
        m_totalValue += value;
    }
}

void SummaryReportPrintView::layOut()
{
    Cursor at;
    for (const auto it : ReportGrouping::inNameOrder(m_locations))
        placeLocation(at, it.key(), *it.value());
}

void SummaryReportPrintView::placeLocation(Cursor& at, const QString& key,
                                           const SummaryLocationInfo& location)
{
    const double W = pageWidth();
    const double H = pageHeight();
    // At a page width of 560, R is 350: the value column starts at 395 and is 150 wide, so it ends
    // at 545, as far from the right edge as the headings are from the left.
    const double R = 0.7 * (W - 60);
    const double valueX = 45 + R;
    const double valueW = W - 60 - R;
    const QString undefined = ReportGrouping::undefinedKey();
    const auto place = [&](const ReportElement& element) {
        // Pages are made when something is first placed on them; nextLine only moves the position.
        while (m_pages.size() < at.page)
            m_pages.append(QList<ReportElement>());
        m_pages[at.page - 1].append(element);
    };
    const auto lineText = [&](ReportStyle style, double x, double y, double width,
                              const QString& text) {
        // View coordinates run on through the pages: with a page height of 800, a line at 45 on
        // content page 2 lies at 1645.
        place(at.fit.elidedLine(style, {x, at.page * H + y}, width, text));
    };
    // A heading's count is never cut, only the name before it.
    const auto heading = [&](ReportStyle style, double x, double width, const QString& format,
                             const QString& name) {
        place(ReportElement::lineText(style, {x, at.page * H + at.y}, width,
                                      at.fit.fittedName(style, format, name, width)));
    };
    const auto nextLine = [&](double advance) {
        at.y += advance;
        // Turns the page when a room line would not fit at the new position: with a height of 800,
        // 780 still stays and 781 goes to 25 on the next page.
        if (at.y + kRoomInfoH > H) {
            ++at.page;
            at.y = kContentTop;
        }
    };

    // A location line needs its own height on the page too: after the previous total the
    // position may already lie at the page's foot.
    nextLine(kRoomTableOffset);
    int count = 0;
    // The count is taken from the room groups, which must exist here: the pointer is not tested.
    for (const std::shared_ptr<SummaryRoomInfo>& room : std::as_const(*location.roomDictionary))
        count += room->numberOfItems;
    const QString name = key == undefined ? tr("(items with unspecified location)")
                                          : location.locationName.value_or(QString());
    heading(ReportStyle::SummaryLocation, kHeaderStartX, 0.7 * W - 30,
            tr("%1 - %Ln item(s)", nullptr, count), name);
    place(ReportElement::rule(
        {kHeaderStartX, at.page * H + at.y + 5, W - kHeaderStartX, at.page * H + at.y + 5}, 0.5,
        0.1));
    nextLine(kLocationNameH + kRoomTableOffset);

    for (const auto it : ReportGrouping::inNameOrder(*location.roomDictionary)) {
        const SummaryRoomInfo& room = *it.value();
        const QString roomName =
            it.key() == undefined ? tr("(not specified)") : room.roomName.value_or(QString());
        // The marker is put back in the same pass as the count, so that it stays open for the
        // name: three items give "%1 - (3)" for fittedName to fill.
        heading(ReportStyle::SummaryRoom, 45, R,
                tr("%1 - (%2)").arg(QStringLiteral("%1"), QLocale().toString(room.numberOfItems)),
                roomName);
        lineText(ReportStyle::SummaryRoomValue, valueX, at.y, valueW,
                 ListReportEngine::currencyText(room.totalValue));
        nextLine(kRoomInfoH + kRoomInfoSpacing);
    }

    // The rule lies in the space the last room left above the position. When that room has just
    // turned the page, the rule is at 10 and the total at 30 on the new one.
    place(ReportElement::rule(
        {valueX, at.page * H + at.y - 15, W - kHeaderStartX, at.page * H + at.y - 15}, 0.5, 0.1));
    lineText(ReportStyle::LocationValue, valueX, at.y + 5, valueW,
             ListReportEngine::currencyText(location.totalValue));
    // The page is not turned here; the next location does that before it places its heading.
    at.y += kLocationInfoH;
}

QList<ReportElement> SummaryReportPrintView::elementsOfPage(int page) const
{
    // Page 2 is index 0; the title page and numbers past the end give an empty list.
    const int index = page - 2;
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : QList<ReportElement>();
}

void SummaryReportPrintView::drawContentPage(QPainter& painter, int page)
{
    for (const ReportElement& element : elementsOfPage(page))
        drawElement(painter, element);
}
