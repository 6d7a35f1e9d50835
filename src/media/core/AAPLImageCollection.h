#pragma once

#include "AAPLFileTreeWatcherThread.h"
#include "AAPLImageFile.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QUrl>

class AAPLTag;
class QThreadPool;

// The image files of one folder (its direct children), in the order the scans found them, by
// tag and untagged, each sorted by name. Scans list the folder on a one-thread queue and are
// applied on the GUI thread; a watcher thread starts a new scan after each change in the
// folder or below it. The lists change on the GUI thread only. Insertions into and removals
// from imageFiles are told with their index; so are removals from a tag's list.
//
// The owner starts the first scan and stops watching when done:
//
//     auto* pictures = new AAPLImageCollection(QUrl::fromLocalFile(folder), owner);
//     pictures->startOrRestartFileTreeScan();
//     ...
//     pictures->stopWatchingFolder();
class AAPLImageCollection : public QObject {
    Q_OBJECT

public:
    // The name of the scan queue.
    static constexpr char fileTreeScanQueueName[] = "AAPLImageCollection File Tree Scan Queue";

    // Starts watching the folder; does not scan it.
    explicit AAPLImageCollection(const QUrl& rootURL, QObject* parent = nullptr);
    ~AAPLImageCollection() override;

    QUrl rootURL() const { return m_rootURL; }
    const QList<AAPLImageFile*>& imageFiles() const { return m_imageFiles; }
    const QList<AAPLImageFile*>& untaggedImageFiles() const { return m_untaggedImageFiles; }
    const QList<AAPLTag*>& tags() const { return m_tags; }

    AAPLImageFile* imageFileForURL(const QUrl& url) const;
    // The collection takes the file over.
    void addImageFile(AAPLImageFile* imageFile);
    void insertImageFile(AAPLImageFile* imageFile, int index);
    // The file is taken out; the caller keeps it.
    void removeImageFile(AAPLImageFile* imageFile);
    void removeImageFileAtIndex(int index);
    void moveImageFileFromIndex(int from, int to);

    AAPLTag* tagWithName(const QString& name) const;
    AAPLTag* addTagWithName(const QString& name);

    // Drops a scan still waiting and queues a new one.
    void startOrRestartFileTreeScan();
    // Drops the scans still waiting; a running one finishes.
    void stopFileTreeScan();
    void stopWatchingFolder();
    // The watcher, until watching stops.
    AAPLFileTreeWatcherThread* fileTreeWatcherThread() const { return m_fileTreeWatcherThread; }

    // What a scan finds: the facts of the folder's image files, in listing order. Safe on any
    // thread.
    static QList<AAPLImageFile::FileFacts> scanFolder(const QString& folder);
    // Brings the lists in line with a scan's findings.
    void applyScan(const QList<AAPLImageFile::FileFacts>& found);

signals:
    void imageFileInserted(int index);
    void imageFileRemoved(int index);
    // A scan's findings were applied.
    void fileTreeScanFinished();

private:
    QUrl m_rootURL;
    QList<AAPLImageFile*> m_imageFiles;
    QList<AAPLImageFile*> m_untaggedImageFiles;
    QList<AAPLTag*> m_tags;
    QHash<QUrl, AAPLImageFile*> m_imageFilesByURL;
    QHash<QString, AAPLTag*> m_tagsByName;
    QThreadPool* m_fileTreeScanQueue = nullptr;
    QMutex m_scanQueueLock;
    QPointer<AAPLFileTreeWatcherThread> m_fileTreeWatcherThread;
};
