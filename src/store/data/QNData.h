#pragma once

#include "BackupResult.h"
#include "DeletionCounts.h"
#include "FileFingerprint.h"
#include "QNChartLog.h"
#include "platform/OwnFiles.h"
#include "store/mapping/RecordTypes.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ArchiveGuard;
class BACKSYNC_InventoryItem;
class CsvImportJob;
class QImage;
class QObject;
class QNP_InventoryDocument;
class QNP_Model;
class QNP_QNLog;
class QSize;
class QUrl;
class RecordIndexes;
class MergeJob;
class ModelCheckpoint;
class RestoreJob;
class SBFilesModel;
class StagedRemovals;
// Records of the lookups, inserts, deletes, copies and value queries.
class QNPAssetLocation;
class QNP_CategoryLog;
class QNP_Claim;
class QNP_Collections;
class QNP_Contact;
class QNP_Event;
class QNP_Insurance;
class QNP_InventoryDocument;
class QNP_Journal;
class QNP_Loan;
class QNP_PackingList;
class QNP_Rooms;
class QNP_Tags;
class SB_InventoryItem;
template <typename T> class QFuture;

// The store: one instance for the process, holding the open inventory's root record and the
// state that goes with it. Records are changed on the GUI thread only, and read there too, but
// for a save's conversion, which reads them on its worker while they are held (recordsHeld());
// other background work gets bytes or fresh records and hands its results back to the GUI
// thread.
class QNData {
public:
    static constexpr const char* DataFileName = OwnFiles::DataFileName;

    static QNData* shared();

    // A store as it is at creation; the application uses shared().
    QNData();
    ~QNData();
    QNData(const QNData&) = delete;
    QNData& operator=(const QNData&) = delete;

    // Root record of the open inventory; none until the first load.
    std::shared_ptr<QNP_Model> appData() const { return m_appData; }
    // Replaces the root record; nothing is saved, and only "inventoryWillChange" is posted, first,
    // when another root record replaces one.
    void setAppData(std::shared_ptr<QNP_Model> model);
    // Posts "inventoryWillChange" at once.
    static void announceInventoryChange();
    // Folder of the open inventory, set by each load; unset until the first one.
    const std::optional<QString>& BASE_PATH() const { return m_basePath; }
    // BASE_PATH, or the documents folder while it is unset.
    QString inventoryFolder() const;
    QString dataFilePath() const;

    QDateTime startDate; // origin of the snapshots' day count
    bool supportsForeignCurrencies = false;
    bool exchangeRateIsUpToDate = false;
    QHash<QString, double> exchangeRates;  // euro reference rates by currency code
    RecordList<QNP_QNLog> chartQnLogArray; // snapshots, oldest month first
    QHash<QString, QColor> tagColors;
    QStringList selectedTagIDs; // tag filter of the value-history chart
    QStringList sbColumns;      // CSV column titles
    QSet<QString> purchaseFromList;
    QSet<QString> makeList;

    // Held by whoever changes the events list or its events' next dates: the hourly event pass,
    // the event editor, the item screen. The store's own event operations take no lock.
    QRecursiveMutex& eventsLock() const { return m_eventsLock; }

    // The four logs shown by the log sheet. Each line carries its own line ends. Safe from any
    // thread; the getters return copies.
    void appendOpenLog(const QString& line);
    void clearOpenLog();
    QStringList lastOpenLog() const;
    QStringList lastSaveLog() const;
    void clearSaveLog();
    void appendBackupLog(const QString& line);
    void clearBackupLog();
    QStringList backupLogArray() const;
    void appendRestoreLog(const QString& line);
    void clearRestoreLog();
    QStringList restoreLogArray() const;

    // "file:" followed by a local path gives that file's URL; other texts are parsed as URLs.
    // An empty URL when the text is none.
    static QUrl UrlFromPath(const QString& text);

    // What became of a restore that the end of the last run cut off, for the user; no text
    // when there was none. failed: the restore could be neither finished nor undone.
    struct RestoreNote {
        QString text;
        bool failed = false;
    };
    // Loading. getApplicationData() is the whole load on the GUI thread. A load that must not
    // block the GUI runs prepareLoad() there, readApplicationData() on a worker and install()
    // back on the GUI thread.
    struct LoadRequest {
        QString documentsFolder;
        QString appVersion;
        bool firstLaunch = false;
        std::shared_ptr<SBFilesModel> fileList; // copy of the list in memory
        // The store's first load finishes or undoes a restore cut off, before anything is read.
        bool finishInterruptedRestore = false;
    };
    struct LoadResult {
        std::shared_ptr<QNP_Model> model; // read, new, or empty after a failed read
        QString folder;
        QString error; // null unless the data file could not be read
        QString unreadableFile;
        QStringList openLog;
        std::shared_ptr<SBFilesModel> fileList; // as read; none when it could not be read
        FileFingerprint fileListRead;           // the inventory list file as read
        FileFingerprint dataFileRead;           // the data file as read, or its absence
        RestoreNote interruptedRestore;
        // What the user is told of the load: an inventory list made anew, a listed inventory
        // without its data file.
        QStringList notices;
        // What the user is told of the records read: values kept that no field could read,
        // records sharing an ID (see ReadingNote); empty when they read as they are.
        QString readingNote;
    };
    // Null when an inventory was installed, else the reason the data file could not be read.
    // "dataReFetched" follows from the event loop after a successful load.
    QString getApplicationData();
    LoadRequest prepareLoad();
    static LoadResult readApplicationData(const LoadRequest& request);
    QString install(LoadResult result);
    // The note of the load that found a restore cut off, once; then no text until the next.
    RestoreNote takeInterruptedRestoreNote();
    // The notices of the last load, once.
    QStringList takeLoadNotices() { return std::exchange(m_loadNotices, {}); }
    // What the last load, restore or import of records found in the records it read that they
    // could not all read or share an ID, once; empty when there was nothing.
    QString takeReadingNote() { return std::exchange(m_readingNote, {}); }
    // An inventory left the inventory list: its reminders are withdrawn.
    void inventoryListChanged();

    // The make and seller lists of the item editor, from all items.
    void updateMakeAndPurchaseFromSets();
    // The root record's snapshots become a new list ordered newest month first, and
    // chartQnLogArray a new one ordered oldest month first.
    void sortQNArray(const RecordList<QNP_QNLog>& list);

    // Saving. The root record becomes bytes, which are written to the data file atomically.
    // Null on success, else the reason (conversion or write); the save log holds the lines.
    // notify posts "dataReFetched" after the write.
    // saveData() is the whole save on the calling (GUI) thread, after any save in flight.
    QString saveData(bool notify);
    // Converts and writes on a worker, now or after the save in flight. The future finishes on
    // the GUI thread once the follow-up (log, snapshot order, notification) has run.
    QFuture<QString> saveDataInBackground(bool notify);
    // A save in the background reads the records on its worker until they are converted, so
    // that the GUI thread stays free meanwhile; nothing may change them in that time. The HUD
    // holds all input then (SaveRunner), and whatever else would change records (a timer, the
    // companion, a follow-up) waits through whenRecordsFree().
    bool recordsHeld() const;
    // Runs then on the GUI thread once no save reads the records: at once when none does, else
    // once the reading ends, in the order asked. Dropped when the context goes first.
    void whenRecordsFree(QObject* context, std::function<void()> then);
    // Test seam: runs on the worker of each save in the background, and of each checkpoint
    // kept in the background, before it reads the records. An empty function removes it.
    static void setConversionHook(std::function<void()> hook);

    // A save writes the data file only while it is still the one the store loaded or last wrote
    // (or still absent). When another program changed or removed it, the save writes nothing
    // over it: the open inventory goes beside it, into a file of its own named as the user's
    // version, and the save fails with a text that says so. From then until a load, or a save
    // that finds the data file as expected again, dataFileConflict() tells of it, and each
    // refused save renews that same file.
    struct DataFileConflict {
        QString dataFile;
        QString ownVersionFile;  // empty when it could not be written
        QString ownVersionError; // why not
    };
    const std::optional<DataFileConflict>& dataFileConflict() const { return m_conflict; }
    struct SaveResult {
        QString error;                            // null when saved
        std::optional<DataFileConflict> conflict; // set when this save was refused so
        // Where saveOverChangedDataFile() put the other program's version; empty when it had
        // removed the data file, or when nothing was put aside.
        QString otherVersionFile;
    };
    // Whether the last save failed, so that the records in memory may hold changes the data
    // file lacks; until a save succeeds or an inventory is loaded.
    bool lastSaveFailed() const { return m_lastSaveFailed; }
    // saveDataInBackground() for a caller that treats a refused save apart.
    QFuture<SaveResult> saveInBackground(bool notify);
    // The user's answer to a refused save, keeping their version: as saveInBackground(), but
    // a data file changed by another program is first moved beside it, as "Stowbook (other
    // program's version <date>).json", and the open inventory becomes the data file; the own
    // version of the refused save goes, the data file holding it now. From then on the saves go
    // on from the file written, as after any save.
    QFuture<SaveResult> saveOverChangedDataFile(bool notify);

    // ---- Lookups and name checks -------------------------------------------------------
    // Each answers what a scan of one list of the root record in list order finds, comparing
    // texts exactly (case, accents and blanks count); the first match wins. Lookups by ID go
    // through an index of the list, which follows every change of the list (see IdIndex); the
    // others scan. No root record, no list, an absent argument or no match give none, false or
    // an empty list. Records come back as the live records of the inventory. Items are looked
    // up in assetscat only, item documents in documents only (never locdocs).
    using Text = std::optional<QString>;
    std::shared_ptr<SB_InventoryItem> getInventoryFromID(const Text& itemID) const;
    // Whether no two items share an ID, so that each item is the one its ID finds.
    bool inventoryIDsAreUnique() const;
    // A number that changes whenever assetscat may have changed: items looked up by ID stay
    // the answers for as long as it stays.
    quint64 inventoryGeneration() const;
    Text getInventoryItemNameFromID(const Text& itemID) const;
    Text getAssetCategoryIdFromCategoryName(const Text& name) const;
    std::shared_ptr<QNPAssetLocation> getLocationFromID(const Text& locationID) const;
    std::shared_ptr<QNPAssetLocation> getLocationFromName(const Text& name) const;
    std::shared_ptr<QNP_Rooms> getRoomFromID(const Text& roomID) const;
    std::shared_ptr<QNP_Rooms> getRoomFromName(const Text& name) const;
    std::shared_ptr<QNP_Collections> getCollectionFromID(const Text& collectionID) const;
    std::shared_ptr<QNP_Collections> getCollectionFromName(const Text& name) const;
    std::shared_ptr<QNP_Contact> getHeirFromID(const Text& contactID) const;
    std::shared_ptr<QNP_Contact> getContactFromID(const Text& contactID) const;
    std::shared_ptr<QNP_Contact> getHeirFromName(const Text& name) const;
    std::shared_ptr<QNP_Tags> getTagFromID(const Text& tagID) const;
    std::shared_ptr<QNP_Tags> getTagFromName(const Text& name) const;
    std::shared_ptr<QNP_InventoryDocument> getDocumentfromID(const Text& documentID) const;
    std::shared_ptr<QNP_Insurance> getInsuranceFromID(const Text& policyID) const;
    // The first policy with that number (a claim names its policy by number).
    std::shared_ptr<QNP_Insurance> findInsurance(const Text& policyNo) const;
    std::shared_ptr<QNP_Claim> getClaimFromID(const Text& claimID) const;
    std::shared_ptr<QNP_PackingList> getPackingListInfo(const Text& packingListID) const;
    Text getLiabilityCategoryIdFromCategoryName(const Text& name) const;
    Text getLiabilityCategoryNameFromCategoryId(const Text& itemID) const;

    // The item's documents in store order; none (not an empty list) when it has none.
    RecordList<QNP_InventoryDocument> getInventoryItemDocuments(const Text& itemID) const;
    // The item document with the given ID, whoever owns it; else the item's first document.
    std::shared_ptr<QNP_InventoryDocument>
    getAnyOrMainDocumentForItemID(const Text& itemID, const Text& mainDocID) const;
    // The items the packing list names, in its order; IDs of items that are gone are skipped.
    QList<std::shared_ptr<SB_InventoryItem>> itemsInPackingList(const Text& packingListID) const;

    // Duplicate-name checks of the editors.
    bool haveTagWithName(const Text& name) const;
    bool haveLocationWithName(const Text& name) const;
    bool haveRoomWithName(const Text& name) const;
    bool haveContactWithName(const Text& name) const;
    bool haveCollectionWithName(const Text& name) const;
    bool havePackingListWithName(const Text& name) const;
    bool haveAssetCategoryWithName(const Text& name) const;
    bool haveLiabilityCategoryWithName(const Text& name) const;
    bool haveJournalWithName(const Text& name, const Text& inventoryID) const;
    bool haveLoanWithUser(const Text& contactID, const Text& inventoryID) const;
    // Whether an item (of assetscat, failing that of liabilitycat) with that ID carries any of
    // the tags.
    bool isCategoryTagged(const Text& itemID, const QStringList& selectedTagIDs) const;

    // The item's first loan that is not returned; none when it is not lent.
    std::shared_ptr<QNP_Loan> openLoanOf(const Text& itemID) const;
    // The borrower's name as shown: the contact's ("(unnamed)" for a contact without one), or the
    // name the loan was recorded with when the contact is gone.
    Text borrowerName(const QNP_Loan& loan) const;
    // A new list of the loans not returned, in store order; with overdueOnly only those whose
    // set return date is at or before now. None when the inventory has no loan list.
    RecordList<QNP_Loan> getAllLoanedItems(bool overdueOnly) const;

    // ---- Inserts ---------------------------------------------------------------------------
    // Each makes a record with a new ID and the fields its arguments give (an absent argument
    // leaves its field absent), appends it last to its list, making the list when it is missing,
    // and returns it. Nothing is checked, saved or posted. With no inventory open the record is
    // returned but belongs to none.
    // A new record ID: a random UUID, upper case, without braces.
    static QString GetUUID();
    std::shared_ptr<SB_InventoryItem> insertNewAssetCategory(const Text& name, const Text& desc);
    std::shared_ptr<QNPAssetLocation> insertNewLocation(const Text& name, const Text& desc,
                                                        const Text& address);
    std::shared_ptr<QNP_Rooms> insertNewRoom(const Text& name, const Text& desc);
    std::shared_ptr<QNP_Collections> insertNewCollection(const Text& name, const Text& desc);
    std::shared_ptr<QNP_Contact> insertNewContact(const Text& name, const Text& notes);
    // colorName: one of the eight tag colour names.
    std::shared_ptr<QNP_Tags> insertNewTag(const Text& name, const Text& desc,
                                           const Text& colorName);
    std::shared_ptr<QNP_Event> insertNewEvent(const Text& name, const Text& desc,
                                              const std::optional<QDateTime>& date,
                                              const Text& inventoryID);
    std::shared_ptr<QNP_Journal> insertNewJournal(const Text& name, const Text& desc,
                                                  const std::optional<QDateTime>& date,
                                                  const Text& inventoryID,
                                                  const std::optional<double>& amount);
    // Stores the note, loan date and item; the loan editor sets the name and counts.
    std::shared_ptr<QNP_Loan> insertNewLoan(const Text& name, const Text& desc,
                                            const std::optional<QDateTime>& date,
                                            const Text& inventoryID,
                                            const std::optional<double>& amount);
    // ownerID: an item's or a location's ID.
    std::shared_ptr<QNP_Insurance> insertNewInsurance(const Text& ownerID);
    std::shared_ptr<QNP_Claim> insertNewClaim(const Text& ownerID);
    std::shared_ptr<QNP_PackingList> insertNewPackingList(const Text& name, const Text& desc);
    // The caller sets the owner (itemID) and the type.
    std::shared_ptr<QNP_InventoryDocument>
    insertNewInventoryDocument(const Text& name, const Text& desc, const Text& path,
                               const Text& thumbnail, const std::optional<QDateTime>& dateAdded);
    std::shared_ptr<QNP_InventoryDocument>
    insertNewLocationDocument(const Text& name, const Text& desc, const Text& path,
                              const Text& thumbnail, const std::optional<QDateTime>& dateAdded);
    // An empty snapshot, without even an ID; it stands last until the next save sorts the list.
    std::shared_ptr<QNP_QNLog> insertNewQNLog();
    // Also gives every snapshot a liability entry of 0 for the new item.
    std::shared_ptr<SB_InventoryItem> insertNewLiabilityCategory(const Text& name,
                                                                 const Text& desc);

    // ---- Deletes and cascades --------------------------------------------------------------
    // Each takes records as held in the store's lists and removes them by value (every equal
    // record goes). They change only the in-memory inventory and the attached files; nothing
    // is saved or posted. What a delete leaves behind is an ID that finds no record. Attached
    // files of deleted documents are only moved aside, into a staging folder inside
    // inventoryFolder() (StagedRemovals): they leave the disk once a save has recorded the
    // delete, go back with checkpoint()'s take-back, and a run that ends before either
    // leaves them for the next load to sort out by its data file. Only regular files inside
    // inventoryFolder() are touched; for any other path only the record goes and a warning is
    // logged. Every event that leaves the inventory has its reminder withdrawn. Records and
    // lists are taken by value, so that a caller may pass an element of the store's own list,
    // or the list itself.
    void deleteRoom(std::shared_ptr<QNP_Rooms> room);
    void deleteRooms(QList<std::shared_ptr<QNP_Rooms>> rooms);
    void deleteCollection(std::shared_ptr<QNP_Collections> collection);
    void deleteCollections(QList<std::shared_ptr<QNP_Collections>> collections);
    // Items lose the contact as heir; loans lose it as borrower but keep its name.
    void deleteContact(std::shared_ptr<QNP_Contact> contact);
    void deleteEvent(std::shared_ptr<QNP_Event> event);
    void deleteJournal(std::shared_ptr<QNP_Journal> journal);
    void deleteInsurance(std::shared_ptr<QNP_Insurance> policy);
    void deleteClaim(std::shared_ptr<QNP_Claim> claim);
    void deleteLoan(std::shared_ptr<QNP_Loan> loan);
    // The tag also leaves every item's tag list.
    void deleteTagRecord(std::shared_ptr<QNP_Tags> tag);
    void deleteTagRecords(QList<std::shared_ptr<QNP_Tags>> tags);
    // The list also leaves every trip.
    void deletePackingRecord(std::shared_ptr<QNP_PackingList> packingList);
    // Items lose the location (not their room); its documents go with their files, its
    // policies and claims with it, and items lose the cover of those policies.
    void deleteLocationRecord(std::shared_ptr<QNPAssetLocation> location);
    // With the item go its positive snapshot entries (taken off the snapshot's totals), events,
    // journal entries, loans, policies, claims and documents with their files.
    void deleteInventoryItem(std::shared_ptr<SB_InventoryItem> item);
    // The same for each item, as if one after the other, in one pass over each list: the
    // items' IDs are gathered once, so that thousands of items of a large inventory take no
    // longer than a few scans of it.
    void deleteInventoryItems(QList<std::shared_ptr<SB_InventoryItem>> items);
    // For a command that stands only if its save succeeds (a delete, a bulk change, an
    // import): keeps the whole open inventory as it is now (see ModelCheckpoint), the charts'
    // snapshot order and a mark of the attached files staged so far. The function returned
    // puts it all back (unless another inventory was opened since), the files staged since
    // included, and schedules the reminders again.
    std::function<void()> checkpoint();
    // The same, kept on a worker while the records are held (recordsHeld()), so that the window
    // goes on painting while tens of thousands of records are copied. Once they are kept, then
    // runs on the GUI thread with the take-back, before any step that waited for the records;
    // when the context has gone by then, the records are only let go.
    void checkpointInBackground(QObject* context,
                                std::function<void(std::function<void()> takeBack)> then);
    // Removes the files and the record; the owner item gets its first other document as main
    // photo when wasPrimary is set, or when checkForPrimary is set and this was its main photo.
    void deleteInventoryDocument(std::shared_ptr<QNP_InventoryDocument> document, bool wasPrimary,
                                 bool checkForPrimary);
    // Item or location documents, in order: files, the main-photo succession of an owner item
    // whose main photo goes, and the record from whichever list holds it.
    void deleteInventoryDocuments(QList<std::shared_ptr<QNP_InventoryDocument>> documents);
    void deleteLocationDocument(std::shared_ptr<QNP_InventoryDocument> document);
    // The document keeps its record but loses its file and thumbnail: they are staged as a
    // delete's are, and the record's path and thumbnail cleared.
    void removeFilesOfDocument(std::shared_ptr<QNP_InventoryDocument> document);
    void deleteLocationDocuments(QList<std::shared_ptr<QNP_InventoryDocument>> documents);
    // Empties every record list and the custom field labels, with the charts' snapshots, and
    // stages the attached files of every document, as the other deletes do; nothing is saved
    // or posted. Null when done; refused, with the reason and nothing changed, while an
    // InventoryHold is held, as are restores, merges and the sample data.
    QString deleteAllRecords();

    // ---- Item copy -------------------------------------------------------------------------
    // A new item "<name> (copy)", appended last, with the source's data, new dates and no value
    // history; with duplicateDocuments also copies of its documents and their files under new
    // IDs (a document whose file cannot be copied is left out). None for no source. The source
    // is taken by value: the insert may move the list element it was passed from.
    std::shared_ptr<SB_InventoryItem> copyInventoryItem(std::shared_ptr<SB_InventoryItem> source,
                                                        bool duplicateDocuments);

    // ---- Item values and value snapshots ---------------------------------------------------
    // The item's value in the first snapshot of qnLogArray (the newest at the last save), else
    // its purchase price, else 0.
    double getCurrentItemValue(const std::shared_ptr<SB_InventoryItem>& item) const;
    bool haveQNLogWithYear(qint32 year, qint32 month) const;
    // The item's first entry of each snapshot, newest snapshot first; the live entries.
    QList<std::shared_ptr<QNP_CategoryLog>> recordsForAssetCategoryLogs(const Text& itemID) const;
    QList<std::shared_ptr<QNP_CategoryLog>>
    recordsForLiabilityCategoryLogs(const Text& itemID) const;

    // ---- Value series for charts -----------------------------------------------------------
    // One item's entries as points, oldest first (the Sorted ones newest first).
    QList<QNChartLog> arrayOfAssetLogsFor(const Text& itemID) const;
    QList<QNChartLog> arrayOfSortedAssetLogsFor(const Text& itemID) const;
    QList<QNChartLog> arrayOfLiabilityLogsFor(const Text& itemID) const;
    QList<QNChartLog> arrayOfSortedLiabilityLogsFor(const Text& itemID) const;
    // One point per snapshot, oldest first: the summed entries of the items now in the
    // collection, at the location, or carrying a tag of selectedTagIDs (net of their
    // liabilities); 0 where none has an entry.
    QList<QNChartLog> arrayOfCollectionItemLogs(const Text& collectionID) const;
    QList<QNChartLog> arrayOfLocationItemLogs(const Text& locationID) const;
    QList<QNChartLog> arrayOfTaggedCategoryLogs() const;
    // "(Garage,Tools)": the names of those tags in the store's tag order; "()" for none.
    QString getTagNames(const QStringList& tagIDs) const;

    // ---- Export ----------------------------------------------------------------------------
    // Each export builds its whole file in memory and writes it atomically in UTF-8, without a
    // byte-order mark. False with the reason in *error when no inventory is open (nothing is
    // written) or the write fails (a file already at the path is left as it was); *error is
    // left alone on success.

    // A header of 41 column titles, then one line per item of assetscat in list order.
    bool exportToCSV(const QString& path, QString* error) const;
    // {"items":[...]}: per item of assetscat its texts, with references resolved to names.
    bool exportToJSON(const QString& path, QString* error) const;
    // Texts that no file holds: the texts joined by ","; ",<ID>" for every item of assetscat,
    // then of liabilitycat; the items' values in the snapshot in the same order, "0" for an
    // item without an entry, separated by ",".
    static QString exportTagsAsCSV(const QStringList& texts);
    QString exportCategoryIDs() const;
    QString exportCategoryValues(const QNP_QNLog& log) const;

    // ---- CSV import ------------------------------------------------------------------------
    // A file becomes lines of fields; lines become items, with the tags, rooms, locations,
    // collections and heir contacts they name and the pictures and receipts they list, through
    // a column mapping (one target title of sbColumns, a custom field's "CustomA" to "CustomG"
    // or label, or an empty text, per column).

    // The two picture steps the import takes from its caller (the store cannot link the media
    // library): whether a file's extension names an image type, and the preview of a file at
    // most the size, in icon mode. The preview runs where the files are copied: on the worker
    // in the three steps below, so it must be safe there. Either missing: no photo is taken, no
    // thumbnail made.
    struct CsvImportPictures {
        std::function<bool(const QString& path)> isImage;
        std::function<QImage(const QString& path, const QSize& size)> preview;
    };
    struct CsvImportRequest {
        QList<QStringList> lines;  // the title line first
        QStringList fromColumns;   // the title line's titles, trimmed
        QStringList toColumns;     // the mapping
        QString imageFolder;       // where "Image name" and relative paths point; empty: none
        QString dateFormat;        // of the date cells; empty: "yyyy-MM-dd"
        bool overwriteOld = false; // replace everything in the inventory
        CsvImportPictures pictures;
        // The decimal mark ('.' or ',') of amounts that read two ways; null: they are left out.
        QChar amountDecimalMark = {};
    };
    // What the lines that make items held that an import did not take as it stood, column by
    // column, in column order and then in the order of the reasons.
    struct CsvColumnLeftOut {
        enum class Reason {
            NotImported,   // the column feeds no field
            FieldFilled,   // an earlier column of the line feeds the same field
            NoImageFolder, // image names, without a folder to find them in
            // Cells that do not read as a number, an amount or a date; the field is left empty.
            UnreadNumber,
            UnreadAmount,
            TwoWayAmount, // an amount each decimal mark reads otherwise, and none was chosen
            UnreadDate,
            DateOutOfRange, // a year the data file cannot keep; left empty
            FractionCut,    // a whole-number field took the whole part
            DateRestCut,    // a date read from its first ten characters, the rest left out
        };
        qsizetype column = 0;
        QString title; // of the column, in the title line
        QString field; // the target it is mapped to; empty when none
        Reason reason = Reason::NotImported;
        int count = 0;
        QString example; // the first such cell
    };
    // Beside the columns: fields beyond the title line's columns, and lines that hold something
    // but no name.
    struct CsvValuesLeftOut {
        QList<CsvColumnLeftOut> columns;
        int extraFields = 0;
        int linesWithoutName = 0;
        QString datePattern; // the pattern the dates were read with
        bool any() const { return !columns.isEmpty() || extraFields || linesWithoutName; }
        // The cells left out for the reason, over all columns.
        int count(CsvColumnLeftOut::Reason reason) const
        {
            int all = 0;
            for (const CsvColumnLeftOut& column : columns)
                all += column.reason == reason ? column.count : 0;
            return all;
        }
    };
    struct CsvImportResult {
        // Null when imported; else the text to show, and the inventory is as it was.
        QString message;
        // After an import: the items it made, and a line for each file the file names that was
        // not stored.
        int items = 0;
        QStringList filesLeftOut;
        // After an import.
        CsvValuesLeftOut valuesLeftOut;
        // Where the data file an import replacing all data replaced was kept; empty when there
        // was none.
        QString keptAs;
    };

    // Reads the file, UTF-16 with a byte-order mark, UTF-8 or else Windows-1252, separated as
    // its title line is, and appends its lines to *lineArray; the NUL characters it dropped go
    // to *droppedNuls when given. Null on success, else the text to show (and nothing is
    // appended).
    static QString importCSVFromFilePath(const QString& path, QList<QStringList>* lineArray,
                                         qsizetype* droppedNuls = nullptr);
    // The whole import on the calling (GUI) thread: the records, the copies of the files with
    // their thumbnails, and a save without notification.
    CsvImportResult importFromCSV(const QList<QStringList>& lines, const QStringList& fromColumns,
                                  const QStringList& toColumns, const QString& imageFolder,
                                  const QString& dateFormat, bool overwriteOld,
                                  const CsvImportPictures& pictures);
    // The same in three steps, so that the copies can run under a progress HUD: begin on the GUI
    // thread plans the records, none of them in the inventory yet (none, with *refused set,
    // when there is nothing to import, the lines are the title line alone, or no column is
    // mapped to "SB_Name"); CsvImportJob::run() on a worker copies the files and makes the
    // thumbnails; finishCsvImport() back on the GUI thread puts the records in place in one step
    // and saves. A failed save takes them out again and
    // removes the copies.
    std::shared_ptr<CsvImportJob> beginCsvImport(CsvImportRequest request,
                                                 CsvImportResult* refused);
    CsvImportResult finishCsvImport(const std::shared_ptr<CsvImportJob>& job);

    // What the import reads of one line for a target title: the field of the first column mapped
    // to it that the line has. Text: the empty text without such a column. Numbers, money and
    // dates: none without a column or for a cell that does not read. Records: the ID of the first
    // record with exactly that name, none when there is none (or the cell is empty), the empty text
    // without a column.
    static QString findCSVStringColumn(const QString& title, const QStringList& line,
                                       const QStringList& mappedColumns);
    static std::optional<double> findCSVNumberColumn(const QString& title, const QStringList& line,
                                                     const QStringList& mappedColumns);
    static std::optional<double> findCSVDecimalColumn(const QString& title, const QStringList& line,
                                                      const QStringList& mappedColumns);
    static std::optional<double> findCSVMoneyColumn(const QString& title, const QStringList& line,
                                                    const QStringList& mappedColumns);
    static std::optional<QDateTime> findCSVDateColumn(const QString& title, const QStringList& line,
                                                      const QStringList& mappedColumns,
                                                      const QString& dateFormat);
    Text findCSVTagColumn(const QString& title, const QStringList& line,
                          const QStringList& mappedColumns) const;
    Text findCSVRoomColumn(const QString& title, const QStringList& line,
                           const QStringList& mappedColumns) const;
    Text findCSVLocationColumn(const QString& title, const QStringList& line,
                               const QStringList& mappedColumns) const;
    Text findCSVCollectionColumn(const QString& title, const QStringList& line,
                                 const QStringList& mappedColumns) const;
    Text findCSVHeirColumn(const QString& title, const QStringList& line,
                           const QStringList& mappedColumns) const;

    // Back to the state of creation; tests start each case from it.
    void reset();

    // ---- Companion exchange ----------------------------------------------------------------
    // The model packet for the companion device: compact UTF-8 JSON of every item with the
    // tags, rooms, locations and collections, built anew on each call. Null when no inventory
    // is open, while a restore runs (the items sent back would be acknowledged, then replaced
    // with the inventory), or when a value cannot be written (a number that is not finite).
    QByteArray generateBonjourSyncPacketForIOS() const;
    // A new item with the received ID and fields; the caller adds it to the store.
    static std::shared_ptr<SB_InventoryItem> newItemFromIOS(const BACKSYNC_InventoryItem& received);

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
        // Set by the cloud-drive folder's errors only.
        QString failureReason = {};
        QString recoverySuggestion = {};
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
    // the GUI thread. The inventory list then names the backup's inventories and those made
    // since (RestoredInventoryList). Null on success, else the reason: a refusal, the
    // unpacking's failure (the documents folder is then unchanged) or the reload's failure.
    QString restoreFromFilePath(const QString& path);
    // The same in three steps, so that the unpacking can run under a progress HUD: begin on the
    // GUI thread (none, with *error set, when the restore cannot start), RestoreJob::run() on a
    // worker, finishRestore() back on the GUI thread, which returns what restoreFromFilePath()
    // would. Saves are refused from the start until the finish.
    std::shared_ptr<RestoreJob> beginRestore(const QString& path, QString* error);
    QString finishRestore(const std::shared_ptr<RestoreJob>& job);
    // Adds the records of a backup archive whose IDs the open inventory lacks (tags,
    // collections, rooms, contacts, packing lists, locations and items, with the documents,
    // policies and claims of new locations and items), copies their files into the open folder
    // and saves without notification, on the GUI thread. Null when merged and saved, else the
    // reason; the inventory and its folder are then as they were.
    QString importFromFilePath(const QString& path);
    // The same in three steps, as for a restore: beginMerge() on the GUI thread (none, with
    // *error set, when the merge cannot start), MergeJob::run() on a worker, finishMerge() back
    // on the GUI thread.
    std::shared_ptr<MergeJob> beginMerge(const QString& path, QString* error);
    QString finishMerge(const std::shared_ptr<MergeJob>& job);
    // Called on the GUI thread, from the event loop, after each restore's reload: the shell
    // renews the window title with the open inventory's name.
    void setWindowTitleRefresh(std::function<void()> refresh);

    // ---- Cloud-drive backups (CloudDrive): one archive a day in its Backups folder --------
    static constexpr int CloudFolderErrorCode = -42;
    static constexpr const char* TempBackupName = OwnFiles::CloudBackupTemporaryName;

    // Zips the documents folder into "temp_backup.zip" beside it and moves that over the day's
    // archive in the Backups folder, on the calling thread (a worker: it touches no record).
    // Done; done with warnings when the archive was stored without some files; failed, with
    // why nothing was stored (the day's earlier archive then stays). The backup log tells what
    // happened. The argument is not used.
    BackupResult backupToICloudDriveFolder(const QString& unused = {});
    // The items that the last cloud-drive backup stored, over all the inventories it holds,
    // for its record in the backup history; once, then 0 until the next backup. Safe on the
    // backup's worker.
    qint64 takeCloudBackupItemCount() { return m_cloudBackupItems.exchange(0); }
    // Whether the drive's container is there; makes the Backups folder when it is missing (a
    // failure to make it goes to *error, if given, but not into the answer).
    bool createICloudDriveFolder(BackupError* error);
    // Every file at any depth of the Backups folder; none when the drive is not available.
    std::optional<QStringList> getAlliCloudBackupFiles();
    // Restores the archive of that name (its last path component) from the Backups folder, as
    // restoreFromFilePath() restores a file: on the calling (GUI) thread, or in steps with
    // beginCloudRestore(), RestoreJob::run() and finishRestore().
    QString restoreFromCloudFilePath(const QString& name);
    std::shared_ptr<RestoreJob> beginCloudRestore(const QString& name, QString* error);

    // The copies kept beside the primary data file: "Stowbook.json.before-sample-<time>" before
    // the sample replaces it, "Stowbook.json.before-put-back-<time>" before such a copy does;
    // and beside the open one "Stowbook.json.before-import-<time>" before a CSV import
    // replaces all its data.
    static constexpr const char* BeforeSampleInfix = ".before-sample-";
    static constexpr const char* BeforePutBackInfix = ".before-put-back-";
    static constexpr const char* BeforeImportInfix = ".before-import-";
    struct SampleDataResult {
        QString error;     // null on success, else what went wrong (the caller says what failed)
        QString keptAs;    // where the primary data file was copied first, or empty
        QString inventory; // the open inventory afterwards, by the name the user reads
        // What to tell the user: the error, or where the sample went; and where the earlier
        // data file is.
        QString message() const;
    };
    // Restores the sample inventory over the documents folder like a backup, on the GUI thread,
    // after keeping a copy of a primary data file that holds records of the user's (one that
    // holds only the sample is not kept again, see SampleInventory); the primary inventory,
    // which holds the sample, is then open. Posts "dataReFetched" on the calling thread,
    // whatever happened.
    SampleDataResult
    getTrialApplicationData(const QString& archive = QLatin1String(TrialDatasetResource));
    // A copy kept before the sample data.
    struct KeptCopy {
        QString path;
        QDateTime kept; // when it was kept, from its name
        qsizetype items = 0;
    };
    // The newest copy kept before the sample data that reads, holds the user's work (by
    // content, as keeping decides: the sample's records edited count) and differs from the
    // primary data file; copies of the sample as loaded, and those the primary inventory holds
    // already, are passed over. None when there is no such copy.
    static std::optional<KeptCopy>
    keptBeforeSample(const QString& documentsFolder,
                     const QString& archive = QLatin1String(TrialDatasetResource));
    // The items of the primary inventory, the archived ones apart: the open records when it is
    // open, else its data file's (none when it does not read).
    DeletionCounts::Inventory primaryItemCounts() const;
    struct PutBackResult {
        QString error;              // null once the copy is back and the primary inventory open
        QString keptAs;             // where the primary data file it replaced was kept, or empty
        qsizetype items = 0;        // the items of the copy put back
        int sampleFilesRemoved = 0; // the sample's files taken out of the documents folder
    };
    // Puts keptBeforeSample() back as the primary data file, on the GUI thread, and opens the
    // primary inventory. A primary data file holding records of the user's is kept beside it
    // first; one holding only the sample is not, and the sample's files that the copy does not
    // name leave the documents folder. The copy is removed once it is in place. Refused, with
    // nothing changed, when there is no such copy or an archive job or hold runs.
    PutBackResult putBackBeforeSample(const QString& archive = QLatin1String(TrialDatasetResource));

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
    // The first record with the ID in the looked-up list of its class.
    template <class T> std::shared_ptr<T> recordWithID(const Text& id) const;
    // Appends the record last to the root record's list (made when missing) and returns it.
    template <class T>
    std::shared_ptr<T> appendTo(RecordList<T> QNP_Model::*list, std::shared_ptr<T> record);
    // The item documents whose owner ID owned() accepts leave, their files staged.
    template <class Owned> void removeOwnedDocuments(const Owned& owned);
    // Moves a document's file and thumbnail aside until a save records the delete.
    void stageDocumentFiles(const QNP_InventoryDocument& document);
    void rebuildReminders();
    static std::pair<QString, QStringList> reminderGroups();
    // Lets go of an inventory that is no longer open on a worker.
    static void releaseOffTheGuiThread(std::shared_ptr<QNP_Model> model);
    static void assertGuiThread();
    SaveJob beginSave(bool overrule = false);
    // The records converted, and the bytes written; converted() runs once the records are read.
    static WriteOutcome convertAndWrite(const SaveJob& job, const std::function<void()>& converted);
    static void writeSave(const SaveJob& job, const QByteArray& bytes, WriteOutcome& outcome);
    static void keepOwnVersion(const SaveJob& job, const QByteArray& bytes, WriteOutcome& outcome);
    static bool putOtherVersionAside(const SaveJob& job, WriteOutcome& outcome);
    QFuture<SaveResult> queueSave(bool notify, bool overrule);
    SaveResult endSave(const SaveJob& job, const WriteOutcome& outcome, bool notify);
    void startNextSave();
    void completeSaveInFlight(quint64 generation);
    void drainSaves();
    void releaseRecords(quint64 generation);
    void runWhenRecordsFree();
    std::shared_ptr<const ModelCheckpoint> keptModel(std::shared_ptr<QNP_Model> model) const;
    std::function<void()> takingBackTo(std::shared_ptr<const ModelCheckpoint> kept);

    std::shared_ptr<QNP_Model> m_appData;
    // Follows the lists by itself; emptied whenever another root record is installed, so that
    // the old records go.
    std::unique_ptr<RecordIndexes> m_indexes;
    std::optional<QString> m_basePath;
    // A data file that could not be read; the first save into its place keeps it aside.
    QString m_unreadableFile;
    // The data file as it was loaded or last written, at that path.
    QString m_dataFilePath;
    FileFingerprint m_dataFileFingerprint;
    std::optional<DataFileConflict> m_conflict;
    bool m_lastSaveFailed = false;
    std::unique_ptr<StagedRemovals> m_staged;

    mutable QMutex m_logMutex;
    mutable QRecursiveMutex m_eventsLock;
    QStringList m_openLog;
    QStringList m_saveLog;
    QStringList m_backupLog;
    QStringList m_restoreLog;

    std::unique_ptr<SaveQueue> m_saves;

    // ---- Backups, restores, the sample inventory and document export ----------------------
    // The backup of backupToFilePath() for a caller that holds the ArchiveGuard.
    void backupToFilePathHoldingGuard(const QString& path, BackupError* error);
    // What a cloud backup gives once the temporary archive is made or failed.
    // replacesOwn: the target is this installation's archive of the day, which it replaces.
    BackupResult storeCloudBackup(const QString& temporary, const QString& target, bool replacesOwn,
                                  QDate day, const BackupResult& made);
    // Copies the data file to "<data file><infix><yyyyMMdd-HHmmss>[-n]" beside it, never over
    // another file; the copy's path, or empty with the reason in *error.
    static QString keepDataFileBeside(const QString& dataFile, const char* infix, QString* error);
    // Makes the primary inventory the open one and loads it; null when it is open.
    QString openPrimaryInventory();
    // Runs the begun restore to its end; the refusal when none was begun.
    QString restoreNow(const std::shared_ptr<RestoreJob>& job, const QString& refusal);
    // The restore log's first lines; the documents folder.
    QString startRestoreLog(const QString& archive);
    std::shared_ptr<RestoreJob> makeRestoreJob(ArchiveGuard guard, const QString& archive,
                                               const QString& documents);
    QString refusalWhileRestoring() const; // null unless a restore runs
    // Finishes or undoes a restore that the end of an earlier run cut off, and removes the
    // staging folders such runs left beside the documents folder; the log gets a line for each.
    static RestoreNote finishInterruptedRestore(const QString& documents, QStringList* log);
    void appendMerged(MergeJob& job);
    void removeMerged(const MergeJob& job);
    std::weak_ptr<RestoreJob> m_restore;        // a restore between its begin and its finish
    std::atomic<qint64> m_cloudBackupItems = 0; // written by the backup's worker
    bool m_interruptedRestoreChecked = false;
    RestoreNote m_interruptedRestore;
    QStringList m_loadNotices;
    QString m_readingNote;
    std::function<void()> m_windowTitleRefresh;
};
