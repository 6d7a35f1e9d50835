#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

// A dated journal entry about an item, with an amount ("journal").
class QNP_Journal : public RecordOf<QNP_Journal> {
public:
    static constexpr const char* ClassName = "QNP_Journal";
    static const KeyTable<QNP_Journal>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> itemID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QDateTime> date;
    std::optional<double> amount;
};
