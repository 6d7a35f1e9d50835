#pragma once

#include <QDate>
#include <QString>

// Dates as the reports print them, in the user's locale: its long form without the weekday
// ("17. Dezember 2026", "17 December 2026", "December 17, 2026"), and its medium form, the same
// with the month abbreviated ("17. Dez. 2026", "17 Dec 2026", "Dec 17, 2026"). Any thread.
class ReportDates {
public:
    static QString longDate(const QDate& date);
    static QString mediumDate(const QDate& date);
};
