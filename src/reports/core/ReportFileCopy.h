#pragma once

#include <QString>

// A saved copy of a report file: written whole or not at all, the report file left in place.
class ReportFileCopy {
public:
    // The name with ".pdf" appended unless it already ends in ".pdf" in any case ("Report" and
    // "x.txt" get it, "x.Pdf" keeps its name).
    static QString withPdfExtension(const QString& path);
    // Null on success, otherwise the reason; a failed copy leaves an existing target whole.
    static QString copy(const QString& source, const QString& target);
};
