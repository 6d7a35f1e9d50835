#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

// A dated event of an item, one-off or repeating ("events"). nextDate is worked out at run
// time and never stored.
class QNP_Event : public RecordOf<QNP_Event> {
public:
    static constexpr const char* ClassName = "QNP_Event";
    static const KeyTable<QNP_Event>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> itemID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QDateTime> date;
    bool repeats = false;
    std::optional<double> repeatPeriod;
    std::optional<double> numRepeats;
    std::optional<QString> repeatDefID;
    bool createNotification = false;
    bool acked = false;
    std::optional<QDateTime> nextDate;
};
