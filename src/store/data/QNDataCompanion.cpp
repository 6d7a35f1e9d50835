/*
 * Writes the loaded inventory as a JSON packet for iOS, and makes a new item record from one
 * received from there.
 */
#include "QNData.h"

#include "store/mapping/ReadContext.h"
#include "store/records/BACKSYNC_InventoryItem.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/SYNC_Model.h"

QByteArray QNData::generateBonjourSyncPacketForIOS() const
{
    // As long as something still owns what m_restore watches, callers get an empty packet, the
    // same answer as after a failed write.
    if (!m_appData || !m_restore.expired())
        return {};
    WriteContext context;
    QByteArray packet;
    SYNC_Model::initWith(*m_appData)->toJsonText(packet, context);
    if (context.failed()) {
        qWarning("The model packet cannot be written: %s", qPrintable(context.error));
        return {};
    }
    return packet;
}

std::shared_ptr<SB_InventoryItem> QNData::newItemFromIOS(const BACKSYNC_InventoryItem& received)
{
    auto item = std::make_shared<SB_InventoryItem>();
    item->ID = received.ID;
    item->updateFromIOS(received);
    return item;
}
