#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// A currency with its rate against the euro, for a currency choice. Never stored.
class QNP_Currency : public RecordOf<QNP_Currency> {
public:
    static constexpr const char* ClassName = "QNP_Currency";
    static const KeyTable<QNP_Currency>& keyTable();

    QNP_Currency() = default;
    QNP_Currency(const QString& symbol, const QString& shortName, const QString& fullName,
                 const QString& imageName, double exchangeRate);

    std::optional<QString> ShortName;
    std::optional<QString> FullName;
    std::optional<QString> Symbol;
    std::optional<QString> ImageName;
    double exchangeRate = 0;
};
