/*
 * Pairs the members of a snapshot entry with their keys, several of them shortened: categoryID is
 * "cat", exchangeRate is "exch" and foreignValue is "fvalue".
 */
#include "QNP_CategoryLog.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_CategoryLog>;

const KeyTable<QNP_CategoryLog>& QNP_CategoryLog::keyTable()
{
    using R = QNP_CategoryLog;
    static const KeyTable<R> table({
        field("year", "year", &R::year),
        field("month", "month", &R::month),
        field("value", "value", &R::value),
        field("categoryID", "cat", &R::categoryID),
        field("exchangeRate", "exch", &R::exchangeRate),
        field("foreignValue", "fvalue", &R::foreignValue),
    });
    return table;
}
