#pragma once

#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTest>

// How a failed comparison shows a backup's result.
inline char* toString(const BackupResult& result)
{
    static const char* const kinds[] = {"done", "done with warnings", "failed"};
    return QTest::toString(
        QStringLiteral("%1 (%2)").arg(QLatin1String(kinds[int(result.kind)]), result.text));
}

// What the backup and restore tests write into an inventory and read back from the store.
namespace BackupTesting {

// A data file with one item of that name.
inline QByteArray inventoryNamed(const QString& itemName)
{
    return QStringLiteral(R"({"a_cat":[{"ID":"ITEM-1","name":"%1"}]})").arg(itemName).toUtf8();
}

// A data file with one item of that name and a photo document for each of the files, which lie
// beside it: a restore brings back only the files the records name.
inline QByteArray inventoryWithPhotos(const QString& itemName, const QStringList& files)
{
    QStringList documents;
    for (const QString& file : files)
        documents.append(QStringLiteral(R"({"ID":"%1","item_id":"ITEM-1","name":"%2",)"
                                        R"("path":"/old/place/%3","type":0})")
                             .arg(file.section(u'.', 0, 0), itemName, file));
    return QStringLiteral(R"({"a_cat":[{"ID":"ITEM-1","name":"%1"}],"documentsarray":[%2]})")
        .arg(itemName, documents.join(u','))
        .toUtf8();
}

// The open inventory's item names in list order, joined by commas.
inline QString itemNames()
{
    QStringList names;
    const auto model = QNData::shared()->appData();
    if (model && model->assetscat)
        for (const auto& item : std::as_const(*model->assetscat))
            names.append(item->Name.value_or(QString()));
    return names.join(QLatin1Char(','));
}

} // namespace BackupTesting
