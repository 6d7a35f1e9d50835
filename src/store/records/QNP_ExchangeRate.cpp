/*
 * Ties the two members of a rate to their keys and builds a rate from a currency's short name and
 * its value against the euro.
 */
#include "QNP_ExchangeRate.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_ExchangeRate>;

const KeyTable<QNP_ExchangeRate>& QNP_ExchangeRate::keyTable()
{
    using R = QNP_ExchangeRate;
    static const KeyTable<R> table({
        field("ShortName", "short_name", &R::ShortName),
        field("exchangeRate", "exchange_rate", &R::exchangeRate),
    });
    return table;
}

QNP_ExchangeRate::QNP_ExchangeRate(const QString& shortName, double exchangeRate)
    : ShortName(shortName), exchangeRate(exchangeRate)
{
}
