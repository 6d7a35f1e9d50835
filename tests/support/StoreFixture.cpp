/*
 * Builds records in memory and appends them to the lists of one root record, which the constructor
 * hands to the shared store. The file-local helpers fill in the common fields, and the public
 * methods choose the list a record goes into. Documents and snapshots refer to items by ID only,
 * and no ID is checked for existence or uniqueness. File paths are resolved against the current
 * documents folder at the time of the call, so the temporary home must be in place first.
 */
#include "StoreFixture.h"

#include "platform/AppPaths.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The null test must come first, because isEmpty() is also true for a null string. Null leaves the
// field absent, an empty string stays a present but empty value, and "a.pdf" becomes a path in the
// documents folder.
std::optional<QString> fileField(const QString& name)
{
    if (name.isNull())
        return std::nullopt;
    if (name.isEmpty() || QFileInfo(name).isAbsolute())
        return name;
    return StoreFixture::filePath(name);
}

// Only a null name falls back to the ID; an empty one is kept, so a test can have an item without
// a visible name.
std::shared_ptr<SB_InventoryItem> newItem(const QString& id, const QString& name)
{
    auto item = std::make_shared<SB_InventoryItem>();
    item->ID = id;
    item->Name = name.isNull() ? id : name;
    item->tags = makeIdList();
    item->documentList = makeIdList();
    return item;
}

// The owner's ID goes into itemID for location documents too; what tells the two kinds apart is
// the list the caller appends to.
std::shared_ptr<QNP_InventoryDocument> newDocument(const QString& id, const QString& ownerID,
                                                   const QString& path, const QString& thumbnail)
{
    auto document = std::make_shared<QNP_InventoryDocument>();
    document->ID = id;
    document->itemID = ownerID;
    document->name = QStringLiteral("Document ") + id;
    document->path = fileField(path);
    document->thumbnail = fileField(thumbnail);
    return document;
}

// No values give an empty list and a total of 0, not a null list. An item ID given twice makes two
// entries, and both count in the total.
RecordList<QNP_CategoryLog> entriesOf(int year, int month, const StoreFixture::Entries& values,
                                      double* total)
{
    auto entries = makeRecordList<QNP_CategoryLog>();
    *total = 0;
    for (const auto& [itemID, value] : values) {
        auto entry = std::make_shared<QNP_CategoryLog>();
        entry->year = year;
        entry->month = month;
        entry->categoryID = itemID;
        entry->value = value;
        *total += value;
        entries->append(entry);
    }
    return entries;
}

} // namespace

StoreFixture::StoreFixture() : m_model(std::make_shared<QNP_Model>())
{
    // The lists must exist before a record is added, since the methods below append to them
    // without a null check.
    m_model->allocateEmptyArrays();
    m_model->version = QStringLiteral("4.0");
    QNData::shared()->setAppData(m_model);
}

// The returned pointer is the record in the list itself, so a test can set further fields on it
// after the call.
std::shared_ptr<SB_InventoryItem> StoreFixture::item(const QString& id, const QString& name)
{
    auto item = newItem(id, name);
    m_model->assetscat->append(item);
    return item;
}

std::shared_ptr<SB_InventoryItem> StoreFixture::liability(const QString& id, const QString& name)
{
    auto item = newItem(id, name);
    m_model->liabilitycat->append(item);
    return item;
}

std::shared_ptr<QNP_InventoryDocument> StoreFixture::document(const QString& id,
                                                              const QString& itemID,
                                                              const QString& path,
                                                              const QString& thumbnail)
{
    auto document = newDocument(id, itemID, path, thumbnail);
    m_model->documents->append(document);
    return document;
}

std::shared_ptr<QNP_InventoryDocument> StoreFixture::locationDocument(const QString& id,
                                                                      const QString& locationID,
                                                                      const QString& path,
                                                                      const QString& thumbnail)
{
    auto document = newDocument(id, locationID, path, thumbnail);
    m_model->locdocs->append(document);
    return document;
}

// Assets of 100 and 50 with a liability of 30 give totals of 150 and 30 and a qn of 120. Nothing
// sorts by year and month, so callers add snapshots in the order they want them stored.
std::shared_ptr<QNP_QNLog> StoreFixture::snapshot(int year, int month, const Entries& assets,
                                                  const Entries& liabilities)
{
    auto log = std::make_shared<QNP_QNLog>();
    log->year = year;
    log->month = month;
    double assetTotal = 0, liabilityTotal = 0;
    log->assetLogs = entriesOf(year, month, assets, &assetTotal);
    log->liabilityLogs = entriesOf(year, month, liabilities, &liabilityTotal);
    log->assets = assetTotal;
    log->liabilities = liabilityTotal;
    log->qn = assetTotal - liabilityTotal;
    m_model->qnLogArray->append(log);
    return log;
}

// Joins strings only: it creates nothing and does not recognise an absolute name, which callers
// must test for beforehand.
QString StoreFixture::filePath(const QString& name)
{
    return AppPaths::documentsFolder() + QLatin1Char('/') + name;
}

QString StoreFixture::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QFileInfo(name).isAbsolute() ? name : filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure too; qFatal ends the run, so a test never goes on with an
    // incomplete file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
