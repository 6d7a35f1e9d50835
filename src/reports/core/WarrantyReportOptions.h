#pragma once

#include "TableReportContent.h"

#include <QtGlobal>

// The warranty report's own choices, as the report screen's controls give them.
struct WarrantyReportOptions {
    // 1 location name, 2 room name, any other the item name.
    qint32 firstSortBy = 0;
    bool isAscending = true;
    // The expired warranties alone when set, else the running ones alone.
    bool includeExpired = false;
    TableColumns columns;
};
