#pragma once

#include <QDateTime>
#include <QString>

// One year's values: its totals, the date and note it stands for, and whether it is a point of
// a trend line rather than a recorded year.
struct QNAnnualLog {
    bool isTrendPoint = false;
    qint32 year = 0;
    double assets = 0;
    double liabilities = 0;
    QDateTime date;
    QString note;
};
