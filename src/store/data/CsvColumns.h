#pragma once

#include <QStringList>

// The item columns of a CSV file, as the export writes them and the import offers them: a file
// the export wrote maps back field by field. Between the two parts the export writes the seven
// custom fields under the inventory's labels.
namespace CsvColumns {

inline const QStringList& itemFields()
{
    static const QStringList titles = {"SB_Name",
                                       "Description",
                                       "Serial number",
                                       "Quantity",
                                       "Year built",
                                       "Make",
                                       "Model",
                                       "Condition",
                                       "Warranty issuer",
                                       "Warranty contract",
                                       "Warranty term",
                                       "Purchased from",
                                       "Purchase date",
                                       "Price",
                                       "Replacement cost",
                                       "Property address",
                                       "Property manager",
                                       "Floor area",
                                       "Lot area",
                                       "Notes"};
    return titles;
}

inline const QStringList& placesAndTags()
{
    static const QStringList titles = {"Location", "Room", "Collection", "Heir", "Tag1",
                                       "Tag2",     "Tag3", "Tag4",       "Tag5", "Tag6",
                                       "Tag7",     "Tag8", "Tag9",       "Tag10"};
    return titles;
}

} // namespace CsvColumns
