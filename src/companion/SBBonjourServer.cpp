#include "SBBonjourServer.h"

#include "platform/SafePath.h"
#include "store/data/QNData.h"
#include "store/records/BACKSYNC_InventoryItem.h"
#include "store/records/BACKSYNC_InventoryPhoto.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QLocale>
#include <QSet>

namespace {

QString textOf(const std::optional<QString>& text)
{
    return text.value_or(QString());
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
    m_itemsStored = 0;
}

void SBBonjourServer::reportTransfer(bool running)
{
    if (running == m_reportedRunning && m_itemsStored == m_reportedItems)
        return;
    m_reportedRunning = running;
    m_reportedItems = m_itemsStored;
    emit transferChanged(running, m_itemsStored);
}

void SBBonjourServer::storeReceivedItem(const BACKSYNC_InventoryItem& received)
{
    if (!canApply(received))
        return;
    QList<ReceivedPhotos::Entry> photos = choosePhotos(received);
    const std::atomic_bool kept = false;
    ReceivedPhotos::write(photos, *received.ID, QNData::shared()->inventoryFolder(), kept);
    recordItem(received, photos);
}

bool SBBonjourServer::canApply(const BACKSYNC_InventoryItem& received)
{
    if (!QNData::shared()->appData()) {
        logMessage(QStringLiteral("    Error - no open inventory"));
        return false;
    }
    // Items are found again and referred to by their ID: without one, each would be a stray.
    if (!received.ID || received.ID->isEmpty()) {
        logMessage(QStringLiteral("    Item without ID skipped: %1").arg(textOf(received.Name)));
        return false;
    }
    return true;
}

// A photo the store has, or one named twice in the record, is skipped without a line.
QList<ReceivedPhotos::Entry> SBBonjourServer::choosePhotos(const BACKSYNC_InventoryItem& received)
{
    QList<ReceivedPhotos::Entry> entries;
    QSet<QString> chosen;
    const auto& photos = received.photos;
    for (const auto& photo : photos ? *photos : QList<std::shared_ptr<BACKSYNC_InventoryPhoto>>()) {
        if (!photo)
            continue;
        ReceivedPhotos::Entry entry;
        entry.id = textOf(photo->ID);
        if (!photo->imageData) {
            entry.lines << QStringLiteral("    [310] Error - no image data");
        } else if (QNData::shared()->getDocumentfromID(photo->ID) || chosen.contains(entry.id)) {
            continue;
        } else if (!SafePath::isPlainName(entry.id)) {
            // The ID names the files: anything but a plain name could reach outside the folder.
            entry.lines << QStringLiteral("    Error - invalid photo ID %1").arg(entry.id);
        } else {
            entry.photo = photo;
            chosen.insert(entry.id);
        }
        entries << entry;
    }
    return entries;
}

void SBBonjourServer::recordItem(const BACKSYNC_InventoryItem& received,
                                 const QList<ReceivedPhotos::Entry>& photos)
{
    QNData& store = *QNData::shared();
    const std::shared_ptr<SB_InventoryItem> item = applyItem(store, received);
    if (!item) {
        logMessage(QStringLiteral("    Error - no open inventory"));
        ReceivedPhotos::remove(photos);
        return;
    }
    logMessage(QStringLiteral("    Saved item %1-%2").arg(textOf(item->Name), textOf(item->ID)));
    QNP_Model& model = *store.appData();
    for (const ReceivedPhotos::Entry& entry : photos) {
        for (const QString& line : entry.lines)
            logMessage(line);
        const auto& document = entry.document;
        if (!document)
            continue;
        if (!item->PrimaryDocumentID || item->PrimaryDocumentID->isEmpty())
            item->PrimaryDocumentID = document->ID;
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
    if (!model)
        return nullptr;
    if (auto item = store.getInventoryFromID(received.ID)) {
        item->updateFromIOS(received);
        return item;
    }
    auto item = QNData::newItemFromIOS(received);
    // A phone takes the photo first and leaves the name for later; the user finds it by this.
    if (!item->Name || item->Name->isEmpty())
        item->Name = unnamedItemName();
    if (!model->assetscat)
        model->assetscat = makeRecordList<SB_InventoryItem>();
    model->assetscat->append(item);
    return item;
}

// The phone's network address would tell the user nothing.
QString SBBonjourServer::unnamedItemName()
{
    return tr("Item from the phone, %1")
        .arg(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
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
