#pragma once

#include <QDate>
#include <QString>

// Dates as the screens write them.
namespace ScreenDate {

// The locale's long date without the weekday and with the month abbreviated ("Mar 5, 2024",
// "5. März 2024").
QString medium(const QDate& date);

} // namespace ScreenDate
