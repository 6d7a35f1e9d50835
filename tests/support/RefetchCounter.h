/*
 * Registers for one notification on construction and adds one to a public count at each delivery,
 * for a test to compare.
 */
#pragma once

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QObject>

// Counts "dataReFetched" from its making on.
class RefetchCounter : public QObject {
public:
    RefetchCounter()
    {
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::dataReFetched, this,
            [this](const NotificationCenter::Notification&) { ++count; });
    }
    int count = 0;
};
