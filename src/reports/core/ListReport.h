#pragma once

#include "ListReportEngine.h"
#include "ListReportOptions.h"
#include "ReportFilters.h"
#include "ReportGrouping.h"

class ItemValues;
class QNP_Model;
class SB_InventoryItem;

// The item list report: the items that pass its filters, grouped by location and room, one row
// each with its name and, as chosen, its quantity, one further column (serial number, value or
// a custom field) and its main photo, with location totals and a grand total. Made on the GUI
// thread, where it reads the store once.
class ListReport : public ListReportEngine {
    Q_DECLARE_TR_FUNCTIONS(ListReport)

public:
    ListReport(const QPageLayout& layout, const ReportHead& head, const ListReportOptions& options);

    const ListReportOptions& options() const { return m_options; }
    // The groups as the data step built them.
    const ReportGrouping::Locations& locationDictionary() const { return m_locations; }
    double totalValue() const { return m_totalValue; }
    // The photo factor of an image size choice: 6 for 0, 2.1 for 2, 3.7 for any other.
    static double imageSizeMultiplier(qint32 imageSz);

private:
    double valueOf(const SB_InventoryItem& item, const QNP_Model& model,
                   const ItemValues& snapshot) const;
    bool customNumberColumn() const;
    QString amountText(double amount) const;
    QString thirdColumnText(const SB_InventoryItemEx& row, double value) const;
    QString customLabel(const QNP_Model* model) const;
    void getReportData();
    ListReportContent placedContent() const;
    QString totalsText() const;
    Columns headings() const;

    ListReportOptions m_options;
    ReportFilters m_filters;
    ReportGrouping::Locations m_locations;
    QHash<const SB_InventoryItemEx*, double> m_values;
    double m_totalValue = 0;
    std::shared_ptr<QNP_Model> m_model;
};
