#pragma once

#include <QtGlobal>

class QNP_CategoryLog;
class QNP_QNLog;

// One point of the value-history charts: one month's values. Made fresh for each series and
// never stored. qn is the value the chart plots: a net value, or one item's or one group's.
struct QNChartLog {
    qint32 year = 0;
    qint32 month = 0; // 1-12
    double assets = 0;
    double liabilities = 0;
    double qn = 0;

    // One item's entry in a snapshot: its month and value; assets and liabilities stay 0.
    static QNChartLog initWithAssetLog(const QNP_CategoryLog& entry);
    // The same for an entry of a snapshot's liability entries.
    static QNChartLog initWithLiabilityLog(const QNP_CategoryLog& entry);
    // A whole snapshot: its month and totals, with qn the net value worked out from the totals
    // (the snapshot's own qn is not read).
    static QNChartLog initWithQNLog(const QNP_QNLog& log);
};
