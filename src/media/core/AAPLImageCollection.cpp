/*
 * Keeps the list of a folder's images in line with the disk, together with its indexes by URL and
 * by tag. A change seen by the watcher thread calls startOrRestartFileTreeScan on the GUI thread;
 * scanFolder then runs on the pool, and its findings are posted back to applyScan. applyScan goes
 * through removeImageFile and addImageFile, which keep the list, the URL index, the tags and the
 * untagged list consistent and emit the signals. Nothing but plain facts crosses between threads;
 * the file objects are made and removed on the GUI thread.
 */
#include "AAPLImageCollection.h"

#include "AAPLFileTreeWatcherThread.h"
#include "AAPLTag.h"
#include "util/NameOrder.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMutexLocker>
#include <QSet>
#include <QThreadPool>

AAPLImageCollection::AAPLImageCollection(const QUrl& rootURL, QObject* parent)
    : QObject(parent), m_rootURL(rootURL), m_fileTreeScanQueue(new QThreadPool(this))
{
    m_fileTreeScanQueue->setObjectName(QLatin1String(fileTreeScanQueueName));
    // With one thread, scans never overlap and their findings are posted in the order the scans
    // ran, so an older listing can't overwrite a newer one.
    m_fileTreeScanQueue->setMaxThreadCount(1);
    // The watcher posts its handler to the application object, not to this collection, so a queued
    // call can arrive after the collection is gone. The guarded pointer makes it do nothing then.
    const QPointer<AAPLImageCollection> self(this);
    m_fileTreeWatcherThread = new AAPLFileTreeWatcherThread(rootURL.toLocalFile(), [self] {
        if (self)
            self->startOrRestartFileTreeScan();
    });
    m_fileTreeWatcherThread->start();
}

AAPLImageCollection::~AAPLImageCollection()
{
    // The order matters: first no new scans from the watcher, then the waiting ones dropped, then
    // the running one awaited while this object still exists, because its task posts to it.
    stopWatchingFolder();
    stopFileTreeScan();
    m_fileTreeScanQueue->waitForDone();
}

AAPLImageFile* AAPLImageCollection::imageFileForURL(const QUrl& url) const
{
    return m_imageFilesByURL.value(url);
}

void AAPLImageCollection::addImageFile(AAPLImageFile* imageFile)
{
    insertImageFile(imageFile, int(m_imageFiles.size()));
}

void AAPLImageCollection::insertImageFile(AAPLImageFile* imageFile, int index)
{
    // The parent makes the collection the owner. Tags the file names are created on demand, and a
    // file without tags goes into the untagged list at its sorted place.
    imageFile->setParent(this);
    const QStringList tagNames = imageFile->tagNames();
    for (const QString& name : tagNames)
        addTagWithName(name)->insertImageFile(imageFile);
    if (tagNames.isEmpty())
        m_untaggedImageFiles.insert(AAPLTag::insertionIndex(m_untaggedImageFiles, imageFile),
                                    imageFile);
    // A negative index inserts at the front and one past the end appends; the signal carries the
    // index actually used.
    index = std::clamp(index, 0, int(m_imageFiles.size()));
    m_imageFiles.insert(index, imageFile);
    emit imageFileInserted(index);
    m_imageFilesByURL.insert(imageFile->url(), imageFile);
}

void AAPLImageCollection::removeImageFile(AAPLImageFile* imageFile)
{
    // A file that is not in the list is ignored without a signal.
    const qsizetype index = m_imageFiles.indexOf(imageFile);
    if (index < 0)
        return;
    // Listeners are told after the removal: the index is the place the file had, and the list is
    // already one shorter.
    m_imageFiles.removeAt(index);
    emit imageFileRemoved(int(index));
    m_imageFilesByURL.remove(imageFile->url());
    const QStringList tagNames = imageFile->tagNames();
    for (const QString& name : tagNames)
        if (AAPLTag* tag = tagWithName(name))
            tag->removeImageFile(imageFile);
    if (tagNames.isEmpty())
        m_untaggedImageFiles.removeOne(imageFile);
}

void AAPLImageCollection::removeImageFileAtIndex(int index)
{
    if (index >= 0 && index < m_imageFiles.size())
        removeImageFile(m_imageFiles.at(index));
}

void AAPLImageCollection::moveImageFileFromIndex(int from, int to)
{
    if (from < 0 || from >= m_imageFiles.size())
        return;
    AAPLImageFile* imageFile = m_imageFiles.at(from);
    removeImageFileAtIndex(from);
    // The target counts places in the list before the move. Moving 1 to 3 in A, B, C, D takes B
    // out, which shifts D to 2, so B is inserted at 2 and the result is A, C, B, D. Listeners see
    // a removal followed by an insertion.
    insertImageFile(imageFile, from < to ? to - 1 : to);
}

AAPLTag* AAPLImageCollection::tagWithName(const QString& name) const
{
    return m_tagsByName.value(name);
}

AAPLTag* AAPLImageCollection::addTagWithName(const QString& name)
{
    if (AAPLTag* tag = tagWithName(name))
        return tag;
    auto* tag = new AAPLTag(name, this);
    m_tagsByName.insert(name, tag);
    // The binary search relies on m_tags being sorted by NameOrder, so tags must enter the list
    // only at the place found here.
    const auto place = std::lower_bound(
        m_tags.cbegin(), m_tags.cend(), name,
        [](AAPLTag* entry, const QString& key) { return NameOrder::lessThan(entry->name(), key); });
    m_tags.insert(place - m_tags.cbegin(), tag);
    return tag;
}

void AAPLImageCollection::startOrRestartFileTreeScan()
{
    QMutexLocker locker(&m_scanQueueLock);
    // This drops only scans that have not started. A running one still delivers its findings, and
    // the scan queued here follows it.
    m_fileTreeScanQueue->clear();
    const QString folder = m_rootURL.toLocalFile();
    const QPointer<AAPLImageCollection> self(this);
    m_fileTreeScanQueue->start([self, folder] {
        const QList<AAPLImageFile::FileFacts> found = scanFolder(folder);
        // Applied on the GUI thread, where every change of the lists is made; dropped when
        // the collection is gone by then.
        QMetaObject::invokeMethod(
            self.data(),
            [self, found] {
                if (self)
                    self->applyScan(found);
            },
            Qt::QueuedConnection);
    });
}

void AAPLImageCollection::stopFileTreeScan()
{
    QMutexLocker locker(&m_scanQueueLock);
    m_fileTreeScanQueue->clear();
}

void AAPLImageCollection::stopWatchingFolder()
{
    if (!m_fileTreeWatcherThread)
        return;
    // The member is cleared first, so a second call, such as the one from the destructor, returns
    // at once.
    AAPLFileTreeWatcherThread* watcher = m_fileTreeWatcherThread;
    m_fileTreeWatcherThread = nullptr;
    // Detached before the cancellation, so a batch of changes that falls due while the thread
    // winds down posts nothing.
    watcher->detachChangeHandler();
    watcher->cancel();
    // It ends on its own within a poll; it is deleted once it has.
    connect(watcher, &QThread::finished, watcher, &QObject::deleteLater);
    // A thread that ended before the connection above sends no further signal, so it is deleted
    // here. Checking after connecting leaves no gap, and a second deleteLater does no harm.
    if (watcher->isFinished())
        watcher->deleteLater();
}

QList<AAPLImageFile::FileFacts> AAPLImageCollection::scanFolder(const QString& folder)
{
    const QMimeDatabase types;
    QList<AAPLImageFile::FileFacts> found;
    // Direct children only, hidden ones included; links are never followed.
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        // Regular files only: a FIFO or device is never opened for its type.
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QString type = types.mimeTypeForFile(entry).name();
        if (!type.startsWith(QLatin1String("image/")))
            continue;
        // The type just found is passed along so that readFacts need not determine it again.
        found.append(AAPLImageFile::readFacts(QUrl::fromLocalFile(entry.filePath()), type));
    }
    return found;
}

void AAPLImageCollection::applyScan(const QList<AAPLImageFile::FileFacts>& found)
{
    QSet<QUrl> seen;
    seen.reserve(found.size());
    for (const AAPLImageFile::FileFacts& facts : found)
        seen.insert(facts.url);
    // A copy, because removeImageFile changes m_imageFiles during the loop. With a and b known and
    // b and c found, a is removed, b keeps its object and c is appended.
    const QList<AAPLImageFile*> known = m_imageFiles;
    for (AAPLImageFile* imageFile : known)
        if (!seen.contains(imageFile->url())) {
            removeImageFile(imageFile);
            // removeImageFile leaves the file to its caller, so it is disposed of here, but only
            // once control is back in the event loop, after the slots of the removal signal have
            // run.
            imageFile->deleteLater();
        }
    for (const AAPLImageFile::FileFacts& facts : found)
        if (!m_imageFilesByURL.contains(facts.url))
            addImageFile(new AAPLImageFile(facts, this));
    // Emitted after every applied scan, also when it changed nothing.
    emit fileTreeScanFinished();
}
