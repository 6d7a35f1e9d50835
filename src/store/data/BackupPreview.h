#pragma once

#include <QString>
#include <QStringList>

class SBFilesModel;

// What restoring a backup archive would do, read before anything is unpacked, so that the
// question asked first can say it: which inventories the backup holds, and whether the open
// inventory is among them or the window opens another once it is restored. Reads the archive's
// inventory list alone (an archive without one holds the primary inventory alone); the restore
// itself checks the whole archive again.
class BackupPreview {
public:
    // current: the inventory list as it is now; documentsFolder: where the restore unpacks.
    static BackupPreview of(const QString& archive, const SBFilesModel& current,
                            const QString& documentsFolder);

    // Why the archive cannot be restored; null when it can.
    QString error;
    // The backup's inventories by the names the user reads, in its order.
    QStringList inventories;
    // The open inventory is in the backup and stays open; else openedAfterwards opens.
    bool keepsOpenInventory = true;
    QString openInventory;
    QString openedAfterwards;

    // The confirmation's explanation: what is replaced, and the inventory the window then
    // shows when it is another.
    QString question() const;
};
