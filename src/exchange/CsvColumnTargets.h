#pragma once

#include <QString>

#include <array>

// The field the CSV import proposes for a column, by the column's title: a title the export
// writes, a custom field's label, a title other programs give the column, or the name a screen
// of the program shows for the field, in English or in German, with or without its colon
// ("Purchase price", "Kaufpreis:"). All compared exactly, case included.
class CsvColumnTargets {
public:
    using Labels = std::array<QString, 7>; // of custom fields A to G; empty where none

    // The target of a trimmed title: a field title, a custom field's label or "CustomA" to
    // "CustomG", or the empty text. "Location" is the export's own title only once a "SB_Name"
    // column came before it; before that a custom field of that label takes it.
    static QString targetOf(const QString& title, bool afterName, const Labels& labels);
    // The target of custom field A to G (0 to 6): its label, or "CustomA" to "CustomG".
    static QString customTarget(int field, const Labels& labels);
};
