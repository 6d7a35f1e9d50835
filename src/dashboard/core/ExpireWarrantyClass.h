#pragma once

#include <QDateTime>
#include <QString>

// One row of the dashboard's list of warranties that end soon; the list is sorted by expireTS,
// earliest first.
struct ExpireWarrantyClass {
    QDateTime expireTS;
    QString inventoryID;
    QString inventoryName;
    QString inventoryDescription;
    // The ID of the item's primary document (its picture).
    QString inventoryPhoto;
    // The warranty issuer and contract, "issuer - contract".
    QString warrantyInfo;
};
