#pragma once

#include <QDateTime>

// The item list report's own choices, as the report screen's controls gave them.
struct ListReportOptions {
    qint32 firstSortBy = 0;
    bool isAscending = true;
    bool includeLocation = false;
    bool includeRoom = false;
    bool includeSN = false;
    bool includeTotalValue = false;
    bool includeValue = false;
    bool includeCustom = false;
    qint32 customValueID = 0;
    bool includeQuantities = false;
    bool showColumnNames = false;
    qint32 valueType = 0;
    bool includeImage = false;
    qint32 imageSz = 0;
    bool filterByDate = false;
    QDateTime filterByDateFrom;
    QDateTime filterByDateTo;
};
