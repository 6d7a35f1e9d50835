#pragma once

#include <QString>

#include <optional>

// One editable row of the monthly value snapshot editor: one item's value for the snapshot
// being entered. The editor keeps its rows in a list of these and reads them back on save.
struct EntryCategoryValue {
    QString categoryName;
    QString categoryID; // the item's ID; the saved entry's item ID
    double categoryValue = 0;
    bool prePopulated = false; // the value is a proposal the user has not changed
    qint32 numUnits = 0;       // the item's quantity
    bool archivedItem = false;
    bool trackableItem = false;
    bool isForeignCurrency = false;
    std::optional<QString> currencyName;
    std::optional<double> foreignValue;
    std::optional<double> exchangeRate;

    // A row with the eight fields given; the unit count and the item's flags are left for the
    // caller to set.
    static EntryCategoryValue initWithName(const QString& categoryName, double categoryValue,
                                           bool prePopulated, const QString& categoryID,
                                           bool isForeignCurrency,
                                           std::optional<QString> currencyName,
                                           std::optional<double> foreignValue,
                                           std::optional<double> exchangeRate);
};
