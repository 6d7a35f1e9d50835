#include "SBBonjourServer.h"

#include "media/core/DocumentFileHandler.h"
#include "platform/AtomicFileWriter.h"
#include "platform/SafePath.h"
#include "store/data/QNData.h"
#include "store/records/BACKSYNC_InventoryItem.h"
#include "store/records/BACKSYNC_InventoryPhoto.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/ImageUtils.h"

#include <QDir>
#include <QFutureWatcher>
#include <QUrl>

#include <exception>

namespace {

QString textOf(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

QString urlText(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

// A line cut to the log's bound, never between the two halves of a character.
QString boundedLine(const QString& line)
{
    if (line.size() <= SBBonjourServer::maxLogLineChars)
        return line;
    qsizetype cut = SBBonjourServer::maxLogLineChars;
    if (line.at(cut - 1).isHighSurrogate())
        --cut;
    return line.left(cut) + u'\u2026';
}

} // namespace

void SBBonjourServer::logMessage(const QString& line)
{
    if (!m_commLog)
        return;
    m_commLog->append(boundedLine(line) + u'\n');
    if (m_commLog->size() > maxLogLines)
        m_commLog->remove(0, m_commLog->size() - maxLogLines);
}

void SBBonjourServer::beginTransfer()
{
    m_saveFailureReported = false;
}

void SBBonjourServer::storeReceivedItem(const BACKSYNC_InventoryItem& received)
{
    QNData& store = *QNData::shared();
    const std::shared_ptr<SB_InventoryItem> item = applyItem(store, received);
    if (!item)
        return;
    logMessage(QStringLiteral("    Saved item %1-%2").arg(textOf(item->Name), textOf(item->ID)));

    const QString folder = store.inventoryFolder();
    DocumentFileHandler handler;
    const auto& photos = received.photos;
    for (const auto& photo : photos ? *photos : QList<std::shared_ptr<BACKSYNC_InventoryPhoto>>()) {
        if (!photo)
            continue;
        const auto document = storePhoto(*photo, *item, folder, handler);
        if (!document)
            continue;
        if (!item->PrimaryDocumentID || item->PrimaryDocumentID->isEmpty())
            item->PrimaryDocumentID = document->ID;
        QNP_Model& model = *store.appData();
        if (!model.documents)
            model.documents = makeRecordList<QNP_InventoryDocument>();
        model.documents->append(document);
        logMessage(QStringLiteral("       Saved item photo %1-%2")
                       .arg(textOf(document->name), textOf(document->ID)));
    }
    saveInBackground(store);
}

std::shared_ptr<SB_InventoryItem> SBBonjourServer::applyItem(QNData& store,
                                                             const BACKSYNC_InventoryItem& received)
{
    const std::shared_ptr<QNP_Model> model = store.appData();
    if (!model) {
        logMessage(QStringLiteral("    Error - no open inventory"));
        return nullptr;
    }
    // Items are found again and referred to by their ID: without one, each would be a stray.
    if (!received.ID || received.ID->isEmpty()) {
        logMessage(QStringLiteral("    Item without ID skipped: %1").arg(textOf(received.Name)));
        return nullptr;
    }
    if (auto item = store.getInventoryFromID(received.ID)) {
        item->updateFromIOS(received);
        return item;
    }
    // Every item has a name; the phone is still told the record arrived.
    if (!received.Name || received.Name->isEmpty()) {
        logMessage(QStringLiteral("    Item without name skipped: %1").arg(textOf(received.ID)));
        return nullptr;
    }
    auto item = QNData::newItemFromIOS(received);
    if (!model->assetscat)
        model->assetscat = makeRecordList<SB_InventoryItem>();
    model->assetscat->append(item);
    return item;
}

std::shared_ptr<QNP_InventoryDocument>
SBBonjourServer::storePhoto(const BACKSYNC_InventoryPhoto& photo, const SB_InventoryItem& item,
                            const QString& folder, DocumentFileHandler& handler)
{
    if (!photo.imageData) {
        logMessage(QStringLiteral("    [310] Error - no image data"));
        return nullptr;
    }
    if (QNData::shared()->getDocumentfromID(photo.ID))
        return nullptr;
    // The ID names the files: anything but a plain name could reach outside the folder.
    const QString id = textOf(photo.ID);
    if (!SafePath::isPlainName(id)) {
        logMessage(QStringLiteral("    Error - invalid photo ID %1").arg(id));
        return nullptr;
    }
    const QString path = QDir(folder).filePath(id + QStringLiteral(".JPG"));
    const QString error = AtomicFileWriter::write(path, *photo.imageData);
    if (!error.isNull()) {
        // Left unrecorded, so that the photo is stored when the phone sends it again.
        logMessage(QStringLiteral("       Error: %1 ").arg(error));
        return nullptr;
    }
    logMessage(QStringLiteral("       Image URL=%1").arg(urlText(path)));

    auto document = std::make_shared<QNP_InventoryDocument>();
    document->ID = id;
    document->itemID = item.ID; // the photo belongs to the item it came with
    document->name = photo.name;
    document->desc = photo.desc;
    document->dateAdded = photo.dateAdded;
    document->type = photo.type;
    document->path = path;
    document->thumbnail = storeThumbnail(path, id, folder, handler);
    return document;
}

std::optional<QString> SBBonjourServer::storeThumbnail(const QString& imagePath, const QString& id,
                                                       const QString& folder,
                                                       DocumentFileHandler& handler)
{
    try {
        handler.cacheTheDocument(imagePath);
    } catch (const std::exception& e) {
        logMessage(QStringLiteral("       Error cacheTheDocument: URL=%1 Exception:%2 ")
                       .arg(urlText(imagePath), QString::fromLocal8Bit(e.what())));
        return std::nullopt;
    }
    if (handler.thumbnail().isNull()) {
        logMessage(QStringLiteral("       Thumbnail is NIL for %1").arg(urlText(imagePath)));
        return std::nullopt;
    }
    const QString path = QDir(folder).filePath(id + QStringLiteral("_t.jpg"));
    QString error;
    if (!ImageUtils::writeToFilePath(DocumentFileHandler::thumbnailToStore(handler.thumbnail()),
                                     path, &error)) {
        logMessage(QStringLiteral("       Error: %1 ").arg(error));
        return std::nullopt;
    }
    return path;
}

// The acknowledgement does not wait for the write; the records stay in memory whatever its
// outcome, so the next save still writes them.
void SBBonjourServer::saveInBackground(QNData& store)
{
    auto* watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QString error = watcher->result();
        if (error.isNull())
            return;
        logMessage(QStringLiteral("    Error saving: %1").arg(error));
        if (m_saveFailureReported)
            return;
        m_saveFailureReported = true;
        emit saveFailed(error);
    });
    watcher->setFuture(store.saveDataInBackground(true));
}
