#pragma once

#include "TableReportContent.h"

#include <QDateTime>

// The generic list report's own choices.
struct GenericListReportOptions {
    // Kept as given; the rows stay in the store's order.
    qint32 firstSortBy = 0;
    TableColumns columns;
    // Only items purchased from filterByDateFrom to filterByDateTo, both included.
    bool filterByDate = false;
    QDateTime filterByDateFrom;
    QDateTime filterByDateTo;
};
