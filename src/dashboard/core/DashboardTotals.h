#pragma once

#include <QString>

class QNP_Model;

// The open inventory's current total value and item count, as the dashboard's top line shows
// them. Each item counts its purchase price (times the whole units of its quantity when prices
// are per unit), archived items nothing; an entry of the newest snapshot replaces its item's
// value, and counts also for an archived item or an ID that matches no item. Older snapshots,
// the second item list and the liabilities play no part.
struct DashboardTotals {
    double totalAssets = 0;
    int totalItems = 0;

    // Absent lists count as empty, a missing price as 0 and a missing quantity as 1.
    static DashboardTotals of(const QNP_Model* model);
    // The total as money in whole units, a negative one in parentheses.
    QString amountText() const;
};
