/*
 * Describes a currency to the shared record code and builds one from its parts.
 */
#include "QNP_Currency.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Currency>;

const KeyTable<QNP_Currency>& QNP_Currency::keyTable()
{
    using R = QNP_Currency;
    static const KeyTable<R> table({
        field("ShortName", "short_name", &R::ShortName),
        field("FullName", "full_name", &R::FullName),
        field("Symbol", "symbol", &R::Symbol),
        field("ImageName", "image_name", &R::ImageName),
        field("exchangeRate", "exchange_rate", &R::exchangeRate),
    });
    return table;
}

// The symbol comes first here, although ShortName is the first member. The four texts have one
// type, so swapped arguments still compile. Each text counts as present afterwards, even an empty
// one.
QNP_Currency::QNP_Currency(const QString& symbol, const QString& shortName, const QString& fullName,
                           const QString& imageName, double exchangeRate)
    : ShortName(shortName), FullName(fullName), Symbol(symbol), ImageName(imageName),
      exchangeRate(exchangeRate)
{
}
