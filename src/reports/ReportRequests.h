#pragma once

#include "reports/core/DetailedReportFrame.h"
#include "reports/core/EstateListReport.h"
#include "reports/core/ListReportOptions.h"
#include "reports/core/LoanReport.h"
#include "reports/core/PackingReport.h"
#include "reports/core/ReportHead.h"
#include "reports/core/WarrantyReportOptions.h"

class ReportsViewController;

// Reads a report's request from the report screen's controls, found by their names, at the
// moment the user generates it.
class ReportRequests {
public:
    struct ItemList {
        ReportHead head;
        ListReportOptions options;
    };

    struct DateFilter {
        bool filterByDate = false;
        QDateTime filterByDateFrom;
        QDateTime filterByDateTo;
    };
    struct Comprehensive {
        ReportHead head;
        qint32 firstSortBy = 0;
        bool isAscending = true;
        bool includeImage = false;
        bool includeTotals = false;
        bool appendInvoice = false;
        bool includeTwoPerPage = false;
        // 1 or more; 0 when no count is chosen.
        qint32 numOfPhotos = 0;
        qint32 valueType = 0;
        DateFilter dates;
    };
    struct Warranty {
        ReportHead head;
        WarrantyReportOptions options;
    };
    struct Summary {
        ReportHead head;
        qint32 valueType = 0;
        DateFilter dates;
    };
    struct Photo {
        ReportHead head;
        qint32 documentType = 0;
        bool includePhotoName = false;
        bool includeQuantity = false;
        bool includePageBreakForRooms = false;
        qint32 photoQuality = 0;
        qint32 groupBy = 0;
        DateFilter dates;
    };
    struct Estate {
        // 0 the item list (EstateListReport), any other an heirs form.
        qint32 form = 0;
        ReportHead head;
        EstateListReport::Options itemList;
        // The heirs forms.
        std::optional<QString> heirID;
        std::optional<QString> heirName;
        bool addInventoryItemList = false;
        bool showItemPhoto = false;
        qint32 valueType = 0;
    };
    struct Insurance {
        ReportHead head;
        bool isInsurance = true;
        QDateTime dateFrom;
        QDateTime dateTo;
    };
    struct Loans {
        ReportHead head;
        LoanReport::Options options;
    };
    struct Packing {
        ReportHead head;
        PackingReport::Options options;
    };

    // The titles, the custom title and the colours, with no filter.
    static ReportHead titles(const ReportsViewController& screen, const QString& subTitle,
                             const QString& titleField);
    // The filter step: clears the screen's location, room, collection and tag filter IDs, then
    // copies those of the chosen records and takes their names for the head.
    static ReportHead head(ReportsViewController& screen, const QString& subTitle,
                           const QString& titleField);
    static ItemList itemList(ReportsViewController& screen);
    static DateFilter dateFilter(const ReportsViewController& screen);
    // The value basis and date range of the detailed reports.
    static DetailedReportFrame::Choices choices(qint32 valueType, const DateFilter& dates);
    static Comprehensive comprehensive(ReportsViewController& screen);
    static Warranty warranty(ReportsViewController& screen);
    static Summary summary(ReportsViewController& screen);
    static Photo photo(ReportsViewController& screen);
    // The heirs forms keep the screen's record filters as they are.
    static Estate estate(ReportsViewController& screen);
    static Insurance insurance(ReportsViewController& screen);
    static Loans loans(ReportsViewController& screen);
    static Packing packing(ReportsViewController& screen);
};
