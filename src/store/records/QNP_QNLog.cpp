/*
 * Maps a value snapshot to its keys in the data file. The full QNP_CategoryLog type is included
 * here, since the header only declares it and the table handles lists of it.
 */
#include "QNP_QNLog.h"

#include "QNP_CategoryLog.h"
#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_QNLog>;

const KeyTable<QNP_QNLog>& QNP_QNLog::keyTable()
{
    using R = QNP_QNLog;
    static const KeyTable<R> table({
        field("year", "year", &R::year),
        field("month", "month", &R::month),
        field("TS", "TS", &R::TS),
        field("note", "note", &R::note),
        field("assets", "assets", &R::assets),
        field("liabilities", "liabilities", &R::liabilities),
        field("qn", "qn", &R::qn),
        field("assetLogs", "a_logs", &R::assetLogs),
        field("liabilityLogs", "l_logs", &R::liabilityLogs),
    });
    return table;
}
