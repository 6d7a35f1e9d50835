/*
 * Holds a location's values side by side, with no checks between them: the type itself accepts any
 * combination. Other records are referred to by ID texts, not by pointers, so whoever needs the
 * record behind an ID has to look it up.
 */
#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

// A property location: a house, flat or other place where items stay ("locations").
class QNPAssetLocation : public RecordOf<QNPAssetLocation> {
public:
    static constexpr const char* ClassName = "QNPAssetLocation";
    static const KeyTable<QNPAssetLocation>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> address;
    // Longitude and latitude are absent independently of each other, so test both before using
    // them as a point.
    std::optional<double> longitude;
    std::optional<double> latitude;
    // A plain bool: unlike the optional members it cannot tell an absent value from false.
    bool useGeoLocation = false;
    std::optional<double> zoomLevel;
    std::optional<QDateTime> purchaseTS;
    std::optional<double> purchasePrice;
    std::optional<double> estimatedValue;
    std::optional<double> mortgageAmount;
    std::optional<double> interestRate;
    std::optional<QString> zillowID;
    std::optional<QString> zillowURL;
    std::optional<QString> managerInfo;
    std::optional<QString> tenantInfo;
    std::optional<QString> bankInfo;
    // The areas are texts, not numbers, and need parsing before any arithmetic.
    std::optional<QString> floorArea;
    std::optional<QString> lotArea;
    std::optional<QString> PrimaryDocumentID;
    std::optional<QString> propertyTypeID;
    std::optional<QString> tenantID;
    std::optional<QString> managerID;
    std::optional<QString> hoaInfo;
    std::optional<double> hoaFee;
    std::optional<double> hoaPeriod;
};
