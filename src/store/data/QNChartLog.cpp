/*
 * Turns snapshot records into chart points, counting absent amounts as 0; both entry factories
 * share pointOfEntry(), while a whole snapshot has its net value worked out here.
 */
#include "QNChartLog.h"

#include "RecordScan.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_QNLog.h"

namespace {

QNChartLog pointOfEntry(const QNP_CategoryLog& entry)
{
    QNChartLog point;
    point.year = RecordScan::wholeNumber(entry.year);
    point.month = RecordScan::wholeNumber(entry.month);
    point.qn = entry.value.value_or(0);
    return point;
}

} // namespace

QNChartLog QNChartLog::initWithAssetLog(const QNP_CategoryLog& entry)
{
    return pointOfEntry(entry);
}

QNChartLog QNChartLog::initWithLiabilityLog(const QNP_CategoryLog& entry)
{
    return pointOfEntry(entry);
}

QNChartLog QNChartLog::initWithQNLog(const QNP_QNLog& log)
{
    QNChartLog point;
    point.year = RecordScan::wholeNumber(log.year);
    point.month = RecordScan::wholeNumber(log.month);
    point.assets = log.assets.value_or(0);
    point.liabilities = log.liabilities.value_or(0);
    // Assets of 500 with liabilities of 120 give 380; with no liabilities recorded they give 500.
    point.qn = point.assets - point.liabilities;
    return point;
}
