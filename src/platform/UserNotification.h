#pragma once

#include <QDateTime>
#include <QString>

// One reminder handed to the desktop: shown at its delivery date and, when it has a repeat
// interval, again every that many months counted from the delivery date.
struct UserNotification {
    QString identifier;
    QString title;
    QString subtitle;
    QString informativeText;
    QDateTime deliveryDate;
    // 0 for a reminder that is shown once.
    int deliveryRepeatMonths = 0;
    // The group it belongs to (the reminders of one inventory); the centre fills it in.
    QString group = {};

    bool operator==(const UserNotification&) const = default;
};
