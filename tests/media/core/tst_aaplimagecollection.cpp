/*
 * Checks how an image collection follows a folder: what a scan lists and in which order, how tags
 * divide the files, and when the watcher rescans unasked. Tests of scanning write small pictures
 * to a temporary folder and call scan, which waits for the finished signal; tests of the list
 * operations use named and need no folder. Scan results arrive through the event loop, so a check
 * comes after a wait. Checks that need tags are skipped where the file system refuses user
 * attributes.
 */
#include "SampleFiles.h"

#include "media/core/AAPLFileTreeWatcherThread.h"
#include "media/core/AAPLImageCollection.h"
#include "media/core/AAPLTag.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QString jpeg(const QString& folder, const QString& name)
{
    return SampleFiles::picture(folder, name, {8, 6}, Qt::darkCyan, "jpeg");
}

// The order of the list is kept, so comparing the result checks the order as well as the contents.
QStringList names(const QList<AAPLImageFile*>& files)
{
    QStringList result;
    for (const AAPLImageFile* file : files)
        result.append(file->filename());
    return result;
}

// Several tags go into one attribute, parted by commas and without a closing null. False means
// that the attribute could not be set, which callers take as a reason to skip.
bool tag(const QString& path, const QByteArray& tags)
{
    return ::setxattr(QFile::encodeName(path).constData(), "user.xdg.tags", tags.constData(),
                      size_t(tags.size()), 0) == 0;
}

bool scan(AAPLImageCollection& collection)
{
    // The spy has to exist before the scan starts, or a quick finish could be missed. Any finished
    // scan ends the wait, also one that the watcher began; after five seconds without one the
    // result is false.
    QSignalSpy finished(&collection, &AAPLImageCollection::fileTreeScanFinished);
    collection.startOrRestartFileTreeScan();
    return finished.wait(5000);
}

// Files without a file behind them, for the list operations.
AAPLImageFile* named(const QString& name)
{
    return new AAPLImageFile(
        AAPLImageFile::FileFacts{QUrl::fromLocalFile("/nowhere/" + name), "image/png", 1, {}, {}});
}

} // namespace

class TestAAPLImageCollection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyUntilTheFirstScanThenInListingOrder()
    {
        QTemporaryDir dir;
        for (const char* name : {"b.jpg", "a.jpg", "c.jpg", ".hidden.jpg"})
            jpeg(dir.path(), name);
        SampleFiles::file(dir.path(), "notes.txt", "plain text");
        AAPLImageCollection collection(QUrl::fromLocalFile(dir.path()));
        // Runs the event loop for a moment, so that a scan begun by the constructor alone would
        // have a chance to show.
        QTest::qWait(50);
        QVERIFY(collection.imageFiles().isEmpty());
        QVERIFY(scan(collection));
        QStringList listed;
        // The expected order is that of the directory listing, which need not be alphabetical.
        // Hidden files are asked for here because the collection lists them too.
        QDirIterator entries(dir.path(), QDir::Files | QDir::Hidden);
        while (entries.hasNext())
            if (const QString name = QFileInfo(entries.next()).fileName(); name.endsWith(".jpg"))
                listed.append(name);
        QCOMPARE(names(collection.imageFiles()), listed);
        QCOMPARE(collection.untaggedImageFiles().size(), 4);
        // Unlike the main list, the untagged one is sorted, and the dot puts the hidden file
        // first.
        QCOMPARE(names(collection.untaggedImageFiles()).first(), QStringLiteral(".hidden.jpg"));
        QVERIFY(collection.imageFileForURL(QUrl::fromLocalFile(dir.filePath("a.jpg"))));
    }

    void addedFilesComeLastAndDeletedOnesLeaveEveryList()
    {
        QTemporaryDir dir;
        const QString first = jpeg(dir.path(), "first.jpg");
        const QString tagged = jpeg(dir.path(), "tagged.jpg");
        // The result is kept for the end: all but the last check holds without attributes too.
        const bool tags = tag(tagged, "Red");
        AAPLImageCollection collection(QUrl::fromLocalFile(dir.path()));
        QVERIFY(scan(collection));
        jpeg(dir.path(), "zz-new.jpg");
        jpeg(dir.path(), "aa-new.jpg");
        QVERIFY(scan(collection));
        QCOMPARE(collection.imageFiles().size(), 4);
        // The two new files take places 2 and 3, but which comes first depends on the directory,
        // so only their presence after the old ones is checked.
        QVERIFY(names(collection.imageFiles()).mid(2).contains("aa-new.jpg"));
        QVERIFY(names(collection.imageFiles()).mid(2).contains("zz-new.jpg"));

        // Made after the earlier scans, so that it counts nothing but the two deletions.
        QSignalSpy removed(&collection, &AAPLImageCollection::imageFileRemoved);
        QFile::remove(first);
        QFile::remove(tagged);
        QVERIFY(scan(collection));
        QCOMPARE(removed.size(), 2);
        QVERIFY(!names(collection.imageFiles()).contains("first.jpg"));
        QVERIFY(!collection.imageFileForURL(QUrl::fromLocalFile(first)));
        QVERIFY(!names(collection.untaggedImageFiles()).contains("first.jpg"));
        if (!tags)
            QSKIP("this file system keeps no user attributes");
        // The tag is expected to outlive its last file: it is still found by name and is merely
        // empty.
        QVERIFY(collection.tagWithName("Red")->imageFiles().isEmpty());
    }

    void aFileInTwoTagsIsInBothAndNotUntagged()
    {
        QTemporaryDir dir;
        const QString path = jpeg(dir.path(), "desk.jpg");
        jpeg(dir.path(), "plain.jpg");
        if (!tag(path, "Work,Red"))
            QSKIP("this file system keeps no user attributes");
        AAPLImageCollection collection(QUrl::fromLocalFile(dir.path()));
        QVERIFY(scan(collection));
        QCOMPARE(names(collection.tagWithName("Red")->imageFiles()), QStringList{"desk.jpg"});
        QCOMPARE(names(collection.tagWithName("Work")->imageFiles()), QStringList{"desk.jpg"});
        QCOMPARE(names(collection.untaggedImageFiles()), QStringList{"plain.jpg"});
        QCOMPARE(collection.tags().size(), 2);
        // Tags are ordered by name and not as the attribute gives them, where Work stands before
        // Red.
        QCOMPARE(collection.tags().first()->name(), QStringLiteral("Red"));
    }

    void tagsAndUntaggedFilesSortWithoutCase()
    {
        AAPLImageCollection collection(QUrl::fromLocalFile("/nowhere"));
        collection.addTagWithName("beta");
        collection.addTagWithName("Alpha");
        // Adding a name that exists gives back the same tag, so the count below stays at 2.
        QCOMPARE(collection.addTagWithName("beta"), collection.tagWithName("beta"));
        QCOMPARE(collection.tags().size(), 2);
        QCOMPARE(collection.tags().first()->name(), QStringLiteral("Alpha"));
        QCOMPARE(collection.tags().first()->description(), QStringLiteral("{Tag: Alpha}"));
        for (const char* name : {"delta.png", "Bravo.png", "charlie.png"})
            collection.addImageFile(named(name));
        QCOMPARE(names(collection.untaggedImageFiles()),
                 (QStringList{"Bravo.png", "charlie.png", "delta.png"}));
    }

    void movingKeepsTheOrderTheListPromises()
    {
        AAPLImageCollection collection(QUrl::fromLocalFile("/nowhere"));
        for (const char* name : {"A.png", "B.png", "C.png", "D.png", "E.png"})
            collection.addImageFile(named(name));
        QSignalSpy inserted(&collection, &AAPLImageCollection::imageFileInserted);
        // The target index is counted before the file is taken out. A is to stand before D at 3;
        // once A is gone, D has moved to 2, so A lands at 2, and that is the index the signal
        // carries.
        collection.moveImageFileFromIndex(0, 3);
        QCOMPARE(names(collection.imageFiles()),
                 (QStringList{"B.png", "C.png", "A.png", "D.png", "E.png"}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().first().toInt(), 2);
        // Towards the front nothing shifts before the target, so E lands exactly at 0.
        collection.moveImageFileFromIndex(4, 0);
        QCOMPARE(names(collection.imageFiles()).first(), QStringLiteral("E.png"));
        QCOMPARE(collection.untaggedImageFiles().size(), 5);
    }

    void onlyRegularImageFilesOfTheFolderItselfCount()
    {
        QTemporaryDir dir;
        jpeg(dir.path(), "real.jpg");
        // A folder with a picture's name must not be taken for a picture.
        QDir(dir.path()).mkpath("x.jpg");
        QDir(dir.path()).mkpath("sub");
        jpeg(dir.filePath("sub"), "inner.jpg");
        QFile::link(dir.filePath("real.jpg"), dir.filePath("link.jpg"));
        // Opening a pipe that has no writer blocks, so a scan has to rule it out by its kind
        // before it looks at any content.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe.jpg")).constData(), 0600) == 0);
        // A picture under a name of another type counts by its content.
        QFile::copy(dir.filePath("real.jpg"), dir.filePath("noextension"));
        AAPLImageCollection collection(QUrl::fromLocalFile(dir.path()));
        QVERIFY(scan(collection));
        // Sorted here because the listing order of the folder is not fixed.
        QStringList found = names(collection.imageFiles());
        found.sort();
        QCOMPARE(found, (QStringList{"noextension", "real.jpg"}));
    }

    void aChangeInASubfolderRescans()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("sub");
        AAPLImageCollection collection(QUrl::fromLocalFile(dir.path()));
        QVERIFY(scan(collection));
        QTest::qWait(300); // the watcher is watching
        QSignalSpy finished(&collection, &AAPLImageCollection::fileTreeScanFinished);
        jpeg(dir.filePath("sub"), "inner.jpg");
        // The change sets off a scan even though the new file lies too deep to be listed, so the
        // list stays empty.
        QVERIFY(finished.wait(5000));
        QVERIFY(collection.imageFiles().isEmpty());
        // A file in the folder itself comes in the same way, without a scan asked for.
        jpeg(dir.path(), "top.jpg");
        QTRY_COMPARE_WITH_TIMEOUT(collection.imageFiles().size(), 1, 5000);
    }

    void restartingDropsTheWaitingScan()
    {
        QTemporaryDir dir;
        // Enough files for a scan to take some time while the further requests come in.
        for (int i = 0; i < 200; ++i)
            jpeg(dir.path(), QStringLiteral("p%1.jpg").arg(i));
        AAPLImageCollection collection(QUrl::fromLocalFile(dir.path()));
        QSignalSpy finished(&collection, &AAPLImageCollection::fileTreeScanFinished);
        for (int i = 0; i < 5; ++i)
            collection.startOrRestartFileTreeScan();
        QVERIFY(finished.wait(5000));
        // Leaves time for scans that should have been dropped to finish and be counted.
        QTest::qWait(500);
        // The one that may have started already, and the newest.
        QVERIFY(finished.size() <= 2);
        QCOMPARE(collection.imageFiles().size(), 200);
    }

    void aDeletedFolderEmptiesTheCollection()
    {
        // Held by pointer so that the folder can be deleted while the collection still watches it.
        auto dir = std::make_unique<QTemporaryDir>();
        jpeg(dir->path(), "one.jpg");
        AAPLImageCollection collection(QUrl::fromLocalFile(dir->path()));
        QVERIFY(scan(collection));
        QCOMPARE(collection.imageFiles().size(), 1);
        dir.reset();
        // No scan is asked for: the watcher itself has to notice that its folder is gone.
        QTRY_VERIFY_WITH_TIMEOUT(collection.imageFiles().isEmpty(), 5000);
        QVERIFY(collection.untaggedImageFiles().isEmpty());
    }

    void stoppingTheWatcherEndsItsThreadQuickly()
    {
        QTemporaryDir dir;
        AAPLImageCollection collection(QUrl::fromLocalFile(dir.path()));
        // Keeps hold of the thread after the collection has let go of it, without owning it, so
        // that its end can be awaited below.
        QPointer<AAPLFileTreeWatcherThread> watcher = collection.fileTreeWatcherThread();
        QVERIFY(watcher);
        QCOMPARE(watcher->objectName(), QStringLiteral("AAPLFileTreeWatcherThread"));
        QTest::qWait(100);
        QVERIFY(watcher->isRunning());
        QElapsedTimer clock;
        clock.start();
        collection.stopWatchingFolder();
        QVERIFY(!collection.fileTreeWatcherThread());
        QVERIFY(watcher->wait(500));
        QVERIFY(clock.elapsed() < 500);
        // Nothing in the folder rescans any more.
        QSignalSpy finished(&collection, &AAPLImageCollection::fileTreeScanFinished);
        jpeg(dir.path(), "late.jpg");
        // Gives a watcher that was still at work time to notice the late file and finish a scan.
        QTest::qWait(1500);
        QCOMPARE(finished.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestAAPLImageCollection)
#include "tst_aaplimagecollection.moc"
