#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct CellText;

// The formats the cells show records' values in.
class CellFormats {
public:
    // Month ("MMM" of the user's locale, in upper case), day and year of the date; an absent
    // date leaves the three fields as they are.
    static void splitDate(const std::optional<QDateTime>& date, CellText& month, CellText& day,
                          CellText& year);
    // The locale's short date, without time; empty for no date.
    static QString shortDate(const std::optional<QDateTime>& date);
    // Whole currency units, negative amounts in parentheses; empty for no amount.
    static QString moneyText(const std::optional<double>& amount);
};
