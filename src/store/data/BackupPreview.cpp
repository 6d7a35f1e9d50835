/*
 * Works out the outcome of a restore without unpacking the archive. of() reads the inventory list,
 * or checks for a data file when there is none, then lets RestoredInventoryList merge the backup's
 * list with a copy of the current one and compares the open inventory before and after. question()
 * turns the stored result into the text of the confirmation, and is meaningful only when error is
 * null.
 */
#include "BackupPreview.h"

#include "FileModelStore.h"
#include "QNData.h"
#include "RestoreJob.h"
#include "RestoredInventoryList.h"
#include "SBFileInfo.h"
#include "SBFilesModel.h"
#include "files/core/ZipBackups.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

// An inventory list is a few hundred bytes an inventory.
constexpr qint64 kMaxListBytes = 16 << 20;

// An ID that the list does not hold stands for itself, so the text still names something.
QString nameOf(const SBFilesModel& list, const QString& id)
{
    for (const auto& entry : std::as_const(list.FileList))
        if (entry->ID == id)
            return entry->displayName();
    return id;
}

} // namespace

BackupPreview BackupPreview::of(const QString& archive, const SBFilesModel& current,
                                const QString& documentsFolder)
{
    BackupPreview preview;
    std::shared_ptr<SBFilesModel> backupList;
    const ZipBackups::EntryRead list = ZipBackups::readEntry(
        archive, QLatin1String(FileModelStore::applicationModelFileName), kMaxListBytes);
    if (list.found && list.error.isNull())
        preview.error = RestoreJob::readInventoryList(list.data, &backupList);
    else if (!list.error.isNull())
        preview.error = list.error;
    else {
        // An archive without a list must at least hold a data file at its top; backupList then
        // stays null.
        const ZipBackups::EntryRead data =
            ZipBackups::readEntry(archive, QLatin1String(QNData::DataFileName), -1);
        if (!data.found)
            preview.error = data.error.isNull() ? RestoreJob::notABackup() : data.error;
    }
    if (!preview.error.isNull())
        return preview;
    const RestoredInventoryList restored(backupList, current.copy());
    preview.inventories = restored.backupNames();
    const std::shared_ptr<SBFilesModel> after = restored.merged(documentsFolder);
    preview.openInventory = nameOf(current, current.openID());
    preview.openedAfterwards = nameOf(*after, after->openID());
    // Compared by ID, as two inventories can show the same name.
    preview.keepsOpenInventory = after->openID() == current.openID();
    return preview;
}

QString BackupPreview::question() const
{
    // The sentence about the open inventory is added only when another one opens afterwards.
    QString text = Messages::tr("Restoring replaces the records of the backup's inventories with "
                                "those saved in it.") +
                   QLatin1Char(' ') + RestoreJob::inventoriesText(inventories);
    if (!keepsOpenInventory) {
        const QLocale locale;
        text += QLatin1Char(' ') +
                Messages::tr("The open inventory %1 is not in the backup and stays as it is; the "
                             "window then opens %2.")
                    .arg(locale.quoteString(openInventory), locale.quoteString(openedAfterwards));
    }
    return text;
}
