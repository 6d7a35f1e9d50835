#pragma once

#include <QStringView>

// The names of the application's own files and folders in the documents folder and beside it.
// Attached files lie directly in their inventory's folder, named "<document ID>.<extension>"
// and "<document ID>_t.jpg"; a file name taken from a data file, an archive or a peer that is
// one of these is never an attachment, so that no delete, copy or move of attached files can
// reach the inventories themselves.
class OwnFiles {
public:
    // The data file of every inventory.
    static constexpr const char* DataFileName = "Stowbook.json";
    // The list of inventories, in the documents folder.
    static constexpr const char* InventoryListFileName = "sbFiles.json";
    // "version_backup_<version>.json": the list as each version first found it.
    static constexpr const char* VersionBackupPrefix = "version_backup_";
    // The merge import's staging folder, beside the documents folder.
    static constexpr const char* MergeStagingFolderName = "tempimport";
    // The cloud-drive backup's temporary archive, beside the documents folder (older versions
    // left it inside).
    static constexpr const char* CloudBackupTemporaryName = "temp_backup.zip";
    // An archive unpacked over a folder goes first into ".<folder name>-unpack-<random>" beside
    // it.
    static constexpr const char* UnpackStagingInfix = "-unpack-";
    // A file on its way into an inventory's folder, under a hidden name there until it is
    // renamed to its own: ".attach-XXXXXX", or a bulk import's thumbnail ".bulk-<ID>_t.jpg".
    static constexpr const char* StagedCopyPrefix = ".attach-";
    static constexpr const char* BulkThumbnailPrefix = ".bulk-";

    // Whether the file name is one of a file on its way in: never backed up, and removed when
    // the process that made it is gone.
    static bool isStagedFile(QStringView name);

    // Inside an inventory's folder: the attached files of deleted documents, until the save
    // that records the delete has succeeded.
    static constexpr const char* DeleteStagingFolderName = ".staged-deletes";

    // Whether the file name is one of the names above; a file made beside one of the files
    // (a data file set aside, a save's or a zip's temporary file: "<name>.<anything>"); or the
    // folder itself (an empty name, "." or ".."). The other inventories' folders are named by
    // their file IDs, which the inventory list holds.
    static bool isOwnName(QStringView name);
};
