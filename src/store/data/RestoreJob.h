#pragma once

#include "QNData.h"
#include "files/core/ArchiveGuard.h"

#include <QString>

// One restore of a backup archive over the documents folder, made by QNData::beginRestore() on
// the GUI thread and completed by QNData::finishRestore() there. It holds the right to run
// (ArchiveGuard) until it is finished or dropped.
class RestoreJob {
public:
    // Unpacks the archive (all or nothing) and reads the restored inventory. Null on success,
    // else the reason. Touches no live record, so it may run on a worker; once only.
    QString run();

private:
    friend class QNData;
    RestoreJob(ArchiveGuard guard, QString archive, QString documentsFolder,
               QNData::LoadRequest request);

    static QString verifyBackup(const QString& unpackedFolder);

    ArchiveGuard m_guard;
    QString m_archive;
    QString m_documentsFolder;
    QNData::LoadRequest m_request;
    QNData::LoadResult m_load;
    QString m_error;
    bool m_ran = false;
    bool m_unpacked = false;
};
