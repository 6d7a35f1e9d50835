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
    // The copy a mail attaches, under the name Save proposes (a mail program names the
    // attachment by its file): in the reports' mail folder, replacing an earlier mail's copy of
    // that name. Its path, or empty with the reason in error.
    static QString forMail(const QString& source, const QString& name, QString* error);
};
