/*
 * Gathers the items that pass the filters, values and groups them by location and room, and hands
 * the engine ready-made texts to lay out. All of this happens in the constructor: the data step
 * fills the groups, the value per row and the grand total, and the content step reads those to
 * build headings, rows and location totals. One test, whether a numeric custom field is chosen,
 * decides both what is summed and whether the sums print as money or as plain numbers. The store
 * model is held until the layout is done and then released.
 */
#include "ListReport.h"

#include "DetailedReportFrame.h"
#include "ReportImageLoader.h"
#include "ReportTextFit.h"
#include "items/core/RowSort.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItemEx.h"

ListReport::ListReport(const QPageLayout& layout, const ReportHead& head,
                       const ListReportOptions& options)
    : ListReportEngine(layout, head), m_options(options),
      m_filters(head, {options.filterByDate, options.filterByDateFrom, options.filterByDateTo}),
      m_model(QNData::shared()->appData())
{
    // This must come first: the filter line depends on whether any item was found, and the content
    // and the grand total are read from what this step fills.
    getReportData();
    setFilterLine(m_filters, m_locations.isEmpty());
    layOut(placedContent(), m_options.showColumnNames, headings(), totalsText(),
           amountText(m_totalValue));
    // headings() and totalsText() take the custom field's label from the model, so it can be
    // released only once layOut's arguments are built.
    m_model.reset();
}

double ListReport::imageSizeMultiplier(qint32 imageSz)
{
    switch (imageSz) {
    case 0:
        return 6.0;
    case 2:
        return 2.1;
    default:
        return 3.7;
    }
}

// Custom fields 0 and 1 hold numbers and can be summed; 2 and 3 hold text, so with them the values
// and totals stay those of valueType.
bool ListReport::customNumberColumn() const
{
    return m_options.includeCustom &&
           (m_options.customValueID == 0 || m_options.customValueID == 1);
}

// A custom number is multiplied as a price would be: with unitPrice set and a quantity of 3, a
// customA of 2.5 counts as 7.5, without unitPrice as 2.5. An item with nothing in the field counts
// as 0.
double ListReport::valueOf(const SB_InventoryItem& item, const QNP_Model& model,
                           const ItemValues& snapshot) const
{
    if (!customNumberColumn())
        return itemValue(item, model, snapshot, m_options.valueType);
    const double q = model.unitPrice && item.quantity ? RecordScan::wholeNumber(item.quantity) : 1;
    return q * (m_options.customValueID == 0 ? item.customA : item.customB).value_or(0);
}

void ListReport::getReportData()
{
    m_locations.clear();
    m_totalValue = 0;
    // Without a model or an item list the groups stay empty and the total stays 0; the constructor
    // still lays out a report.
    if (!m_model || !m_model->assetscat)
        return;
    // The newest snapshot's entries, indexed once for the whole report.
    const ItemValues snapshot(*m_model);
    for (const std::shared_ptr<SB_InventoryItem>& item : std::as_const(*m_model->assetscat)) {
        if (!item || !m_filters.selects(*item))
            continue;
        std::shared_ptr<SB_InventoryItemEx> row = DetailedReportFrame::makeRow(*item);
        const double value = valueOf(*item, *m_model, snapshot);
        // The key is the address of the row object, so placedContent() must look up the very
        // object that went into the group; a copy of it would read as 0.
        m_values.insert(row.get(), value);
        ReportGrouping::addToRoom(m_locations, row, value, true);
        m_totalValue += value;
    }
}

QString ListReport::amountText(double amount) const
{
    return customNumberColumn() ? decimalText(amount) : currencyText(amount);
}

// The value passed in is the one valueOf() computed, so a custom number appears here already
// multiplied by the quantity, and an unset one prints as 0, not as a blank.
QString ListReport::thirdColumnText(const SB_InventoryItemEx& row, double value) const
{
    if (m_options.includeSN)
        return oneLine(row.serialNumber);
    if (m_options.includeCustom) {
        switch (m_options.customValueID) {
        case 0:
        case 1:
            return decimalText(value);
        case 2:
            return oneLine(row.customC);
        case 3:
            return oneLine(row.customD);
        default:
            return {};
        }
    }
    if (m_options.includeValue)
        return currencyText(value);
    return {};
}

ListReportContent ListReport::placedContent() const
{
    ListReportContent content;
    content.includeTotalValue = m_options.includeTotalValue;
    content.includeQuantity = m_options.includeQuantities;
    content.hasThirdColumn =
        m_options.includeSN || m_options.includeValue || m_options.includeCustom;
    content.includeMainImage = m_options.includeImage;
    content.imageSizeMultiplier = imageSizeMultiplier(m_options.imageSz);
    const QString undefined = ReportGrouping::undefinedKey();
    ReportTextFit fit;
    // A heading keeps its count: only the name is cut to the heading's width.
    const auto counted = [&](ReportStyle style, const QString& heading, qint32 count,
                             double width) {
        if (!m_options.includeQuantities)
            return heading;
        const QString format = tr("%1 - %Ln item(s)", nullptr, count);
        return fit.fittedName(style, format, heading, width);
    };
    const double locationWidth = ListReportWalk::locationHeadingWidth(pageWidth());
    const double roomWidth = ListReportWalk::roomHeadingWidth(pageWidth());
    for (const auto location : ReportGrouping::inNameOrder(m_locations)) {
        const SummaryLocationInfo& group = **location;
        ListReportContent::Location placed;
        // The undefined key marks the group of items without a location; it is compared as a key,
        // and a readable text is printed in its place.
        placed.heading =
            counted(ReportStyle::LocationName,
                    location.key() == undefined ? tr("(items with unspecified location)")
                                                : oneLine(group.locationName),
                    group.numberOfItems, locationWidth);
        placed.total = amountText(group.totalValue);
        for (const auto room : ReportGrouping::inNameOrder(*group.roomDictionary)) {
            const SummaryRoomInfo& roomGroup = **room;
            ListReportContent::Room placedRoom;
            placedRoom.heading = counted(ReportStyle::RoomInfo,
                                         room.key() == undefined ? tr("(room not specified)")
                                                                 : oneLine(roomGroup.roomName),
                                         roomGroup.numberOfItems, roomWidth);
            // The sort reorders a copy, so the groups that locationDictionary() returns keep the
            // order the data step gave them.
            SummaryRoomInfo::Rows rows = *roomGroup.itemDictionary;
            RowSort::stableSortBy(rows, m_options.isAscending,
                                  [](const auto& row) { return RowSort::byName(row->Name); });
            for (const auto& row : std::as_const(rows)) {
                ListReportContent::Row line;
                line.name = oneLine(row->Name);
                line.quantity = QString::number(RecordScan::wholeNumber(row->quantity));
                line.third = thirdColumnText(*row, m_values.value(row.get()));
                // Recorded even when images are off; the path is resolved only when they are to be
                // printed.
                line.hasPhoto = row->PrimaryDocumentID && !row->PrimaryDocumentID->isEmpty();
                if (line.hasPhoto && m_options.includeImage)
                    line.photoPath =
                        ReportImageLoader::resolvedDocumentPath(row->PrimaryDocumentID);
                placedRoom.rows.append(std::move(line));
            }
            placed.rooms.append(std::move(placedRoom));
        }
        content.locations.append(std::move(placed));
    }
    return content;
}

QString ListReport::customLabel(const QNP_Model* model) const
{
    if (!model)
        return {};
    switch (m_options.customValueID) {
    case 0:
        return model->customA.value_or(QString());
    case 1:
        return model->customB.value_or(QString());
    case 2:
        return model->customC.value_or(QString());
    case 3:
        return model->customD.value_or(QString());
    default:
        return {};
    }
}

// The label follows what valueOf() sums. With a text custom field the sum is still that of
// valueType, but the general wording is used.
QString ListReport::totalsText() const
{
    if (!m_options.includeTotalValue)
        return {};
    if (!m_options.includeCustom)
        return totalsLabel(m_options.valueType);
    if (customNumberColumn())
        return tr("Total value of custom item field: %1").arg(customLabel(m_model.get()));
    return tr("Total value of listed items: ");
}

// The third heading stays empty when the custom field has no label; the engine then prints no
// heading there, though the column itself remains.
ListReportEngine::Columns ListReport::headings() const
{
    Columns columns{tr("Item name"), tr("Quantity"), {}};
    if (m_options.includeSN)
        columns.third = tr("Serial #");
    else if (m_options.includeValue)
        columns.third = tr("Value");
    else if (m_options.includeCustom)
        columns.third = customLabel(m_model.get());
    return columns;
}
