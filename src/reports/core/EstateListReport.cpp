/*
 * Gathers the inventory's items that have an heir, or every item the filters pass when asked, and
 * hands them to the list engine as rows under location and room headings. The constructor works in
 * a fixed order: getReportData fills m_locations, m_totalValue and m_anyHeir in one pass over the
 * store, the filter line is chosen from what that pass found, and placedContent then turns the
 * groups into printable text.
 */
#include "EstateListReport.h"

#include "DetailedReportFrame.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItemEx.h"
#include "store/records/ShownName.h"

EstateListReport::EstateListReport(const QPageLayout& layout, const ReportHead& head,
                                   const Options& options)
    : ListReportEngine(layout, head), m_options(options), m_filters(head)
{
    // Forced on, so options() reports it true whatever the caller passed.
    m_options.includeSN = true;
    useWholePageHeight();
    // Must come before the filter line and the layout, which read the groups, the total and
    // m_anyHeir.
    getReportData();
    // A list of the items with an heir, when no item has one, says so rather than nothing.
    const bool noHeir = !m_options.includeAll && !m_anyHeir;
    // The flag reports an empty list only when some item has an heir or all items were asked for;
    // the text covers the other case, so the two reasons are not both given.
    setFilterLine(m_filters, m_locations.isEmpty() && !noHeir,
                  noHeir ? tr("No item has an heir yet. An item's heir is chosen in the item's "
                              "editor.")
                         : QString());
    layOut(placedContent(), false, {}, totalsLabel(m_options.valueType),
           currencyText(m_totalValue));
}

void EstateListReport::getReportData()
{
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    if (!model || !model->assetscat)
        return;
    const ItemValues snapshot(*model);
    for (const std::shared_ptr<SB_InventoryItem>& item : std::as_const(*model->assetscat)) {
        if (!item)
            continue;
        const bool heir = item->heirID && !item->heirID->isEmpty();
        // Noted before the skips below, so it speaks for the whole inventory: an heir on an item
        // the filters reject still counts, an archived item's does not.
        m_anyHeir = m_anyHeir || (heir && !item->archived);
        if (!m_options.includeAll && !heir)
            continue;
        if (!m_filters.selects(*item))
            continue;
        std::shared_ptr<SB_InventoryItemEx> row = DetailedReportFrame::makeRow(*item);
        // The row's own lists, so that a later change of the item's lists never reaches it.
        row->tags = item->tags ? makeIdList(*item->tags) : nullptr;
        row->documentList = item->documentList ? makeIdList(*item->documentList) : nullptr;
        const double value = itemValue(*item, *model, snapshot, m_options.valueType);
        ReportGrouping::addToRoom(m_locations, row, value, true);
        m_totalValue += value;
    }
}

ListReportContent EstateListReport::placedContent() const
{
    ListReportContent content;
    content.includeTotalValue = m_options.includeTotalValue;
    content.hasThirdColumn = true;
    QNData* store = QNData::shared();
    const QString undefined = ReportGrouping::undefinedKey();
    // Locations and their rooms print by name, not in the order the items brought them up.
    for (const auto location : ReportGrouping::inNameOrder(m_locations)) {
        const SummaryLocationInfo& group = **location;
        ListReportContent::Location placed;
        placed.heading = location.key() == undefined ? tr("(items with unspecified location)")
                                                     : oneLine(group.locationName);
        placed.total = currencyText(group.totalValue);
        for (const auto room : ReportGrouping::inNameOrder(*group.roomDictionary)) {
            ListReportContent::Room placedRoom;
            placedRoom.heading =
                room.key() == undefined ? tr("(room not specified)") : oneLine((*room)->roomName);
            // Rows keep the store's order; the heir is the contact as it is now.
            for (const auto& row : std::as_const(*(*room)->itemDictionary)) {
                ListReportContent::Row line;
                line.name = oneLine(row->Name);
                // An heir ID with no contact behind it leaves the third column blank; the row
                // still prints.
                if (const auto heir = store->getHeirFromID(row->heirID))
                    line.third = oneLine(ShownName::of(heir->name));
                placedRoom.rows.append(std::move(line));
            }
            placed.rooms.append(std::move(placedRoom));
        }
        content.locations.append(std::move(placed));
    }
    return content;
}
