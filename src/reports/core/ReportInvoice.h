#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

// An item's invoice as the comprehensive report prints it: a picture, the pages of a PDF
// document, or a line that says why it cannot be printed, so that an invoice page is never
// blank. Its document is found on the GUI thread when the report is made, its file read in the
// report's run.
class ReportInvoice {
    Q_DECLARE_TR_FUNCTIONS(ReportInvoice)

public:
    enum class Kind { Picture, Pdf, Unprintable };
    // The pages of a PDF invoice the report prints; further pages are named, not printed.
    static constexpr int kMaxPdfPages = 4;

    // GUI thread: the document of that ID, its file taken only inside the inventory's folder.
    // Unprintable until its file is read.
    static ReportInvoice of(const std::optional<QString>& documentID, const QString& folder);
    // Any thread, once: reads the file, which tells a picture from a PDF document and counts
    // its pages, or finds why it cannot be printed.
    void readFile();

    Kind kind() const { return m_kind; }
    // The file resolved inside the inventory's folder; empty when it cannot be printed.
    const QString& path() const { return m_path; }
    // The pages of the report the invoice takes: those of a PDF up to kMaxPdfPages, else one.
    int printedPages() const;
    // The caption over page `page` (from 0) of the invoice.
    QString caption(const QString& itemName, int page) const;
    // On the last printed page of a longer PDF: which of its pages are not printed; else empty.
    QString restLine() const;
    // The line printed in place of the invoice: the item, the document and why.
    QString failureLine(const QString& itemName) const;
    // The same when the picture or page turns out unreadable as it is drawn.
    QString unreadableLine(const QString& itemName) const;

private:
    QString line(const QString& itemName, const QString& reason) const;

    Kind m_kind = Kind::Unprintable;
    QString m_path;
    // The document as the household knows it: its name, else its file's.
    QString m_name;
    int m_pdfPages = 0;
    QString m_reason;
};
