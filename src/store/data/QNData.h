#pragma once

#include "store/mapping/RecordTypes.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QNP_InventoryDocument;
class QNP_Model;
class QNP_QNLog;
class QUrl;
class RestoreJob;
class SBFilesModel;
template <typename T> class QFuture;

// The store: one instance for the process, holding the open inventory's root record and the
// state that goes with it. Records are read and changed on the GUI thread only; background work
// gets bytes or fresh records and hands its results back to the GUI thread.
class QNData {
public:
    static constexpr const char* DataFileName = "Stowbook.json";

    static QNData* shared();

    // A store as it is at creation; the application uses shared().
    QNData();
    ~QNData();
    QNData(const QNData&) = delete;
    QNData& operator=(const QNData&) = delete;

    // Root record of the open inventory; none until the first load.
    std::shared_ptr<QNP_Model> appData() const { return m_appData; }
    // Replaces the root record; nothing is saved or posted.
    void setAppData(std::shared_ptr<QNP_Model> model);
    // Folder of the open inventory, set by each load; unset until the first one.
    const std::optional<QString>& BASE_PATH() const { return m_basePath; }
    // BASE_PATH, or the documents folder while it is unset.
    QString inventoryFolder() const;
    QString dataFilePath() const;

    QDateTime startDate; // origin of the snapshots' day count
    bool supportsForeignCurrencies = false;
    bool exchangeRateIsUpToDate = false;
    RecordList<QNP_QNLog> chartQnLogArray; // snapshots, oldest month first
    QHash<QString, QColor> tagColors;
    QStringList selectedTagIDs; // tag filter of the value-history chart
    QStringList sbColumns;      // CSV column titles
    QSet<QString> purchaseFromList;
    QSet<QString> makeList;

    // The four logs shown by the log sheet. Each line carries its own line ends. Safe from any
    // thread; the getters return copies.
    void appendOpenLog(const QString& line);
    void clearOpenLog();
    QStringList lastOpenLog() const;
    QStringList lastSaveLog() const;
    void appendBackupLog(const QString& line);
    void clearBackupLog();
    QStringList backupLogArray() const;
    void appendRestoreLog(const QString& line);
    void clearRestoreLog();
    QStringList restoreLogArray() const;

    // "file:" followed by a local path gives that file's URL; other texts are parsed as URLs.
    // An empty URL when the text is none.
    static QUrl UrlFromPath(const QString& text);

    // Loading. getApplicationData() is the whole load on the GUI thread. A load that must not
    // block the GUI runs prepareLoad() there, readApplicationData() on a worker and install()
    // back on the GUI thread.
    struct LoadRequest {
        QString documentsFolder;
        QString appVersion;
        bool firstLaunch = false;
        std::shared_ptr<SBFilesModel> fileList; // copy of the list in memory
    };
    struct LoadResult {
        std::shared_ptr<QNP_Model> model; // read, new, or empty after a failed read
        QString folder;
        QString error; // null unless the data file could not be read
        QString unreadableFile;
        QStringList openLog;
        std::shared_ptr<SBFilesModel> fileList; // as read; none when it could not be read
    };
    // Null when an inventory was installed, else the reason the data file could not be read.
    // "dataReFetched" follows from the event loop after a successful load.
    QString getApplicationData();
    LoadRequest prepareLoad();
    static LoadResult readApplicationData(const LoadRequest& request);
    QString install(LoadResult result);

    // The make and seller lists of the item editor, from all items.
    void updateMakeAndPurchaseFromSets();
    // The root record's snapshots become a new list ordered newest month first, and
    // chartQnLogArray a new one ordered oldest month first.
    void sortQNArray(const RecordList<QNP_QNLog>& list);

    // Saving. The root record becomes bytes on the GUI thread; the bytes are written to the data
    // file atomically. Null on success, else the reason (conversion or write); the save log
    // holds the lines. notify posts "dataReFetched" after the write.
    // saveData() is the whole save on the calling (GUI) thread, after any save in flight.
    QString saveData(bool notify);
    // Converts now, or after the save in flight, and writes on a worker. The future finishes on
    // the GUI thread once the follow-up (log, snapshot order, notification) has run.
    QFuture<QString> saveDataInBackground(bool notify);

    // Back to the state of creation; tests start each case from it.
    void reset();

    // ---- Backups, restores, the sample inventory and document export ----------------------
    // Backups are zip archives of the whole documents folder. Only one backup, restore or merge
    // runs at a time in the process; another request is refused with a text that says so.

    static constexpr const char* ErrorDomain = "com.ashgrove.tidyset";
    static constexpr int BackupErrorCode = 200;
    static constexpr const char* TrialDatasetResource = ":/trial_dataset.zip";

    // The error out-parameter of a backup: a backup error (ErrorDomain, BackupErrorCode) or a
    // file-system error (domain "POSIX", code errno).
    struct BackupError {
        QString domain;
        int code = 0;
        QString description;
        bool isSet() const { return !description.isNull(); }
    };
    // Zips the documents folder into the archive at path (".zip" is appended unless the path
    // ends in exactly "zip"), through "<archive>.part", on the calling thread; the backup log
    // tells what happened. Returns with *error empty once the archive is written whole, or set
    // when the backup was refused or the archive could not be created. Throws BackupException
    // "Backup Warning" (archive written, some files left out) or "Backup Error" (the archive
    // could not be written whole; nothing is left at the path).
    void backupToFilePath(const QString& path, BackupError* error);

    // Restores a backup archive over the documents folder and reloads the open inventory, on
    // the GUI thread. Null on success, else the reason: a refusal, the unpacking's failure (the
    // documents folder is then unchanged) or the reload's failure.
    QString restoreFromFilePath(const QString& path);
    // The same in three steps, so that the unpacking can run under a progress HUD: begin on the
    // GUI thread (none, with *error set, when the restore cannot start), RestoreJob::run() on a
    // worker, finishRestore() back on the GUI thread, which returns what restoreFromFilePath()
    // would. Saves are refused from the start until the finish.
    std::shared_ptr<RestoreJob> beginRestore(const QString& path, QString* error);
    QString finishRestore(const std::shared_ptr<RestoreJob>& job);
    // Called on the GUI thread, from the event loop, after each restore's reload: the shell
    // renews the window title with the open inventory's name.
    void setWindowTitleRefresh(std::function<void()> refresh);

    struct SampleDataResult {
        QString error;  // null on success, else "Restore failed: ..."
        QString keptAs; // where the primary data file was copied first, or empty
        // What to tell the user: the error, or where the earlier data file is; empty otherwise.
        QString message() const;
    };
    // Restores the sample inventory over the documents folder like a backup, on the GUI thread,
    // after keeping a copy of a primary data file that holds records; then posts
    // "dataReFetched" on the calling thread, whatever happened.
    SampleDataResult
    getTrialApplicationData(const QString& archive = QLatin1String(TrialDatasetResource));

    // Copies the documents' files (not thumbnails) into the folder, never over a file there.
    // Returns how many were not exported. Touches no record; may run on a worker.
    int exportDocumentsToFolder(const QList<std::shared_ptr<QNP_InventoryDocument>>& documents,
                                const QString& folder) const;
    // ---------------------------------------------------------------------------------------

private:
    struct SaveJob;
    struct WriteOutcome;
    struct SaveQueue;

    void initialise();
    void rebuildReminders();
    static void assertGuiThread();
    SaveJob beginSave();
    static WriteOutcome writeSave(const SaveJob& job);
    QString endSave(const SaveJob& job, const WriteOutcome& outcome, bool notify);
    void startNextSave();
    void completeSaveInFlight(quint64 generation);
    void drainSaves();

    std::shared_ptr<QNP_Model> m_appData;
    std::optional<QString> m_basePath;
    // A data file that could not be read; the first save into its place keeps it aside.
    QString m_unreadableFile;

    mutable QMutex m_logMutex;
    QStringList m_openLog;
    QStringList m_saveLog;
    QStringList m_backupLog;
    QStringList m_restoreLog;

    std::unique_ptr<SaveQueue> m_saves;

    // ---- Backups, restores, the sample inventory and document export ----------------------
    QString refusalWhileRestoring() const; // null unless a restore runs
    std::weak_ptr<RestoreJob> m_restore;   // a restore between its begin and its finish
    std::function<void()> m_windowTitleRefresh;
};
