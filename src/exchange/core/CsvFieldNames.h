#pragma once

#include <QString>

// The names the import shows for the fields a column can feed. The mapping keeps the fields'
// titles ("SB_Name", "Tag1", "CustomA"); the user reads each in the chosen language. A custom
// field's label is the user's own and shows as it is.
class CsvFieldNames {
public:
    static QString displayName(const QString& title);
};
