/*
 * Declares a snapshot that holds its totals directly and its entries in two lists, one for assets
 * and one for liabilities.
 */
#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

class QNP_CategoryLog;

// A monthly value snapshot with one entry per tracked item ("qn_logs").
class QNP_QNLog : public RecordOf<QNP_QNLog> {
public:
    static constexpr const char* ClassName = "QNP_QNLog";
    static const KeyTable<QNP_QNLog>& keyTable();

    // Optional numbers keep a missing value apart from a stored 0.
    std::optional<double> year;
    std::optional<double> month;
    std::optional<double> TS;
    std::optional<QString> note;
    std::optional<double> assets;
    std::optional<double> liabilities;
    std::optional<double> qn;
    RecordList<QNP_CategoryLog> assetLogs;
    RecordList<QNP_CategoryLog> liabilityLogs;
};
