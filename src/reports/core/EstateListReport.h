#pragma once

#include "ListReportEngine.h"
#include "ReportFilters.h"
#include "ReportGrouping.h"

// The estate report's item list: the items that pass the filters and have an heir (or all of
// them), grouped by location and room in the store's order, each row with its name and its
// heir's name. The heir names are looked up at construction, on the GUI thread; pages are laid
// out in whole points.
class EstateListReport : public ListReportEngine {
    Q_DECLARE_TR_FUNCTIONS(EstateListReport)

public:
    struct Options {
        // Kept as the screen passes them; they change nothing here.
        qint32 firstSortBy = 0;
        bool isAscending = true;
        bool includeLocation = true;
        bool includeRoom = true;
        bool includeSN = true;
        bool includeTotalValue = false;
        // Every item that passes the filters, not only those with an heir.
        bool includeAll = false;
        qint32 valueType = 0;
    };

    EstateListReport(const QPageLayout& layout, const ReportHead& head, const Options& options);

    const Options& options() const { return m_options; }
    const ReportGrouping::Locations& locationDictionary() const { return m_locations; }
    double totalValue() const { return m_totalValue; }

private:
    void getReportData();
    ListReportContent placedContent() const;

    Options m_options;
    ReportFilters m_filters;
    ReportGrouping::Locations m_locations;
    double m_totalValue = 0;
    // Whether some item in the inventory has an heir.
    bool m_anyHeir = false;
};
