#pragma once

#include "reports/core/ListReportOptions.h"
#include "reports/core/ReportHead.h"

class ReportsViewController;

// Reads a report's request from the report screen's controls, found by their names, at the
// moment the user generates it.
class ReportRequests {
public:
    struct ItemList {
        ReportHead head;
        ListReportOptions options;
    };

    // The filter step: clears the screen's location, room, collection and tag filter IDs, then
    // copies those of the chosen records and takes their names for the head.
    static ReportHead head(ReportsViewController& screen, const QString& subTitle,
                           const QString& titleField);
    static ItemList itemList(ReportsViewController& screen);
};
