#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// One currency's rate against the euro, as the central bank's daily list gives it. Never
// stored.
class QNP_ExchangeRate : public RecordOf<QNP_ExchangeRate> {
public:
    static constexpr const char* ClassName = "QNP_ExchangeRate";
    static const KeyTable<QNP_ExchangeRate>& keyTable();

    QNP_ExchangeRate() = default;
    QNP_ExchangeRate(const QString& shortName, double exchangeRate);

    std::optional<QString> ShortName;
    double exchangeRate = 0;
};
