#pragma once

#include <QDateTime>
#include <QString>

// One entry of the loan report: the loaned item's and the borrower's names and the loan's
// dates, copied when the report is made.
struct LoanReportRecord {
    QString ItemName;
    QString ContactName;
    QDateTime LoanDate;
    QDateTime ReturnDate;
    bool ReturnDateSpecified = false;
};
