#pragma once

#include "PdfInsert.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPageLayout>
#include <QString>

class QIODevice;

// Draws pages of PDF documents into a report's PDF after it is written: each page goes in as
// a form of its own (what it draws, its fonts and its text, copied as they are), so a receipt
// stays sharp on paper and its words stay searchable. Any thread; a document is read by the
// thread that asks.
class PdfInserter {
    Q_DECLARE_TR_FUNCTIONS(PdfInserter)

public:
    // The pages of the PDF document at path; 0 with the reason, in the user's words, when it
    // cannot be read (damaged, locked with a password, no pages).
    static int pageCount(const QString& path, QString* reason = nullptr);

    // The report's PDF with the pages inserted, written to out. A page that can no longer be
    // read is left out of its box (and logged); null on success, else why the report could not
    // be written. layout is the paper and margins the report was drawn on.
    static QString insert(const QByteArray& report, const QList<PdfInsert>& inserts,
                          const QPageLayout& layout, QIODevice& out);
};
