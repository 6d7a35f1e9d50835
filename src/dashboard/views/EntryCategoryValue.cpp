/*
 * Builds a row on top of the struct's defaults, so the unit count starts at 0 and both item flags
 * at false.
 */
#include "EntryCategoryValue.h"

// foreignValue and exchangeRate have the same type, so swapping them in a call still compiles.
EntryCategoryValue EntryCategoryValue::initWithName(
    const QString& categoryName, double categoryValue, bool prePopulated, const QString& categoryID,
    bool isForeignCurrency, std::optional<QString> currencyName, std::optional<double> foreignValue,
    std::optional<double> exchangeRate)
{
    EntryCategoryValue row;
    row.categoryName = categoryName;
    row.categoryValue = categoryValue;
    row.prePopulated = prePopulated;
    row.categoryID = categoryID;
    row.isForeignCurrency = isForeignCurrency;
    row.currencyName = std::move(currencyName);
    row.foreignValue = foreignValue;
    row.exchangeRate = exchangeRate;
    return row;
}
