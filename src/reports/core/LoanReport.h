#pragma once

#include "ListReportEngine.h"
#include "LoanReportRecord.h"

class ReportFilters;

// The loans out (or only the overdue ones) as a numbered list in the loan list's order: the
// item and the borrower on a first line, the loan date and the agreed return date on a second.
// Names and dates are copied at construction, on the GUI thread; pages are laid out in whole
// points.
class LoanReport : public ListReportEngine {
    Q_DECLARE_TR_FUNCTIONS(LoanReport)

public:
    struct Options {
        // Kept as the screen passes them; they change nothing here.
        qint32 firstSortBy = 0;
        bool isAscending = true;
        bool includeLocation = false;
        bool includeRoom = false;
        bool onlyOverdue = false;
    };

    LoanReport(const QPageLayout& layout, const ReportHead& head, const Options& options);

    const Options& options() const { return m_options; }
    const QList<LoanReportRecord>& nongroupedItemArray() const { return m_records; }

private:
    void getReportData(ReportFilters& filters);
    QList<QList<ReportElement>> contentPages() const;

    Options m_options;
    QList<LoanReportRecord> m_records;
};
