/*
 * Lists the items that pass the head's filters and the purchase dates as a table of name, place
 * and value. The constructor first collects the matching records in m_rows, placedContent then
 * turns them into texts and numbers, and the table engine lays those out. The column description
 * from tableDefinition is stored last and plays no part in these steps.
 */
#include "GenericListReport.h"

#include "ListReportEngine.h"
#include "ReportFonts.h"
#include "platform/Clock.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"

#include <QLocale>

namespace {

const QColor kSystemRed(0xFF, 0x3B, 0x30);

PDFReportColumnDefinition column(const QString& name)
{
    PDFReportColumnDefinition column;
    column.setColumnType(1);
    column.setNumberOfLines(1);
    column.setFontName(QString());
    column.setFgColor(kSystemRed);
    column.setName(name);
    return column;
}

} // namespace

GenericListReport::GenericListReport(const QPageLayout& layout, const ReportHead& head,
                                     const GenericListReportOptions& options)
    : TableReportEngine(layout), m_options(options), m_filters(head)
{
    // This report has no collection filter.
    m_filters.filterByCollectionID.reset();
    const ReportHead::PurchaseDates dates{m_options.filterByDate, m_options.filterByDateFrom,
                                          m_options.filterByDateTo};
    // Must be done before layOut, since placedContent reads m_rows. With no inventory loaded the
    // report is laid out without rows.
    if (const auto model = QNData::shared()->appData(); model && model->assetscat)
        for (const std::shared_ptr<SB_InventoryItem>& item : std::as_const(*model->assetscat))
            if (item && m_filters.selects(*item, dates))
                m_rows.append(item);
    layOut(placedContent(head));
    setRTable(tableDefinition());
}

PDFReportTableDefinition GenericListReport::tableDefinition()
{
    PDFReportTableDefinition table;
    QList<PDFReportColumnDefinition> columns{column(QStringLiteral("Item name")),
                                             column(QStringLiteral("Location, Room, SN")),
                                             column(QStringLiteral("Value"))};
    // The value column is found by being last, so this line has to follow any change in the column
    // order.
    columns.last().setNumFractionDigits(0);
    table.setColumns(columns);
    return table;
}

TableReportContent GenericListReport::placedContent(const ReportHead& head) const
{
    TableReportContent content;
    content.columns = m_options.columns;
    content.mainTitle = head.mainTitle;
    content.customTitle = head.customTitle;
    content.subtitle = head.subTitle;
    content.titleColor = head.titleColor;
    content.subtitleColor = head.subTitleColor;
    content.customTitleFont = ReportFonts::regular(12.5);
    content.customTitleTop = 17;
    // These headings are repeated as column names in tableDefinition and have to be changed in
    // both places.
    content.nameHeader = QStringLiteral("Item name");
    content.locationHeader = QStringLiteral("Location, Room, SN");
    content.valueHeader = QStringLiteral("Value");
    content.totalLabel = QStringLiteral("Total value:");
    // Fixed when the report is built, not when a page is drawn.
    content.footerDate = QLocale().toString(Clock::now(), QLocale::ShortFormat);
    content.pageFormat = QStringLiteral("Page %1 of %2");
    content.rowFactor = 2;
    const auto model = QNData::shared()->appData();
    const ItemValues snapshot = model ? ItemValues(*model) : ItemValues();
    QNData* store = QNData::shared();
    for (const auto& item : m_rows) {
        TableReportContent::Row line;
        line.name = ListReportEngine::oneLine(ShownName::of(item->Name));
        // Each stays unset when its record is not found, and locationText receives it that way.
        std::optional<QString> location, room;
        if (const auto found = store->getLocationFromID(item->locationID))
            location = ShownName::of(found->name);
        if (const auto found = store->getRoomFromID(item->roomID))
            room = ShownName::of(found->name);
        line.location = locationText(location, room, m_options.columns);
        line.serial = ListReportEngine::oneLine(item->serialNumber);
        line.value = item->purchasePrice;
        // An item with a snapshot entry takes the entry's value in place of the purchase price,
        // whether or not the entry holds one.
        if (const QNP_CategoryLog* entry = snapshot.rawEntry(*item))
            line.value = entry->value;
        // Text is made only above half a unit: a value of 0.4 or 0.5 leaves valueText empty, while
        // line.value keeps the number.
        if (line.value && *line.value > 0.5)
            line.valueText = ListReportEngine::currencyText(*line.value);
        content.rows.append(std::move(line));
    }
    return content;
}
