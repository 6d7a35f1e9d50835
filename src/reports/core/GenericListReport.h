#pragma once

#include "GenericListReportOptions.h"
#include "PDFReportTableDefinition.h"
#include "ReportHead.h"
#include "TableReportEngine.h"

#include <memory>

class SB_InventoryItem;

// The generic list report: the items that pass its location, room, tag and purchase-date
// filters, in the store's order, two row heights each, with the item's value. It carries a
// description of its table in data (rTable) that its drawing does not consult. No screen offers
// it. Made on the GUI thread, where it reads the store once.
class GenericListReport : public TableReportEngine {
public:
    GenericListReport(const QPageLayout& layout, const ReportHead& head,
                      const GenericListReportOptions& options);

    // The store's own item records, in print order.
    const QList<std::shared_ptr<SB_InventoryItem>>& recordsArray() const { return m_rows; }
    const PDFReportTableDefinition& rTable() const { return m_table; }
    void setRTable(const PDFReportTableDefinition& table) { m_table = table; }
    // The definition a new view carries: three columns, item name, location and value.
    static PDFReportTableDefinition tableDefinition();

private:
    TableReportContent placedContent(const ReportHead& head) const;

    GenericListReportOptions m_options;
    ReportHead m_filters;
    QList<std::shared_ptr<SB_InventoryItem>> m_rows;
    PDFReportTableDefinition m_table;
};
