#pragma once

#include <QStringList>

#include <memory>

class SBFilesModel;

// The inventory list after a backup was unpacked over the documents folder. The backup's own
// list would hide the inventories made since, whose folders the restore leaves in place, so the
// list names the backup's inventories, then those the list named before, then every other
// inventory folder the documents folder holds. Touches nothing shared; runs on a worker.
class RestoredInventoryList {
public:
    // backup: the list the archive held; none for an archive without one, which holds the
    // primary inventory alone. before: the list as it was before the restore.
    RestoredInventoryList(std::shared_ptr<SBFilesModel> backup,
                          std::shared_ptr<SBFilesModel> before);

    // The list to write. The inventory that was open stays open when the backup holds it, as
    // the user restored into it; else the backup's open inventory is opened.
    std::shared_ptr<SBFilesModel> merged(const QString& documentsFolder) const;
    // The backup's inventories by the names the user reads, in the backup's order.
    QStringList backupNames() const;

private:
    static std::shared_ptr<SBFilesModel> primaryOnly(const SBFilesModel& before);

    std::shared_ptr<SBFilesModel> m_backup;
    std::shared_ptr<SBFilesModel> m_before;
};
