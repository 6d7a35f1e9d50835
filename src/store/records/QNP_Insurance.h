#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

// An insurance policy of an item or of a location ("insurance"); itemID names either.
class QNP_Insurance : public RecordOf<QNP_Insurance> {
public:
    static constexpr const char* ClassName = "QNP_Insurance";
    static const KeyTable<QNP_Insurance>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> itemID;
    std::optional<QString> company;
    std::optional<QString> desc;
    std::optional<QString> contactInfo;
    std::optional<QString> web;
    std::optional<QString> policyNo;
    std::optional<QDateTime> dateFrom;
    std::optional<QDateTime> dateTo;
    std::optional<double> policyLimit;
    std::optional<double> policyPremium;
    std::optional<double> policyDeductible;
    std::optional<double> liability;
    std::optional<double> liabilityPremium;
    std::optional<double> liabilityDeductible;
    bool isCanceled = false;
    std::optional<double> payPeriod;

    // A policy with copies of every field value, kept by the editors beside the one they edit.
    std::shared_ptr<QNP_Insurance> deepCopy() const;
};
