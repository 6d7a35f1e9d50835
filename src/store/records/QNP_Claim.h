#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

// An insurance claim of an item or of a location ("claims"), linked to its policy by the
// policy NUMBER.
class QNP_Claim : public RecordOf<QNP_Claim> {
public:
    static constexpr const char* ClassName = "QNP_Claim";
    static const KeyTable<QNP_Claim>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> itemID;
    std::optional<QString> title;
    std::optional<QString> desc;
    std::optional<QString> policyNo;
    std::optional<QDateTime> date;
    std::optional<double> claimAmount;
    std::optional<double> paidAmount;

    // A claim with copies of its eight fields, kept by the editors beside the one they edit.
    std::shared_ptr<QNP_Claim> deepCopy() const;
};
