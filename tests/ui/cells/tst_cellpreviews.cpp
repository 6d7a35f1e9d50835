/*
 * Checks preview making, the asynchronous loader and the cell that uses both, on files written to
 * temporary folders. makePreview() and getPreviewImage() give their result within the call,
 * whereas requestPreviewImage() and preview() queue work, so finishPreviews() must run before the
 * outcome or the previewArrived signal is compared. Loader tests create their own loader, which
 * keeps remembered previews apart, but the thread pool is shared.
 */
#include "ui/cells/PreviewImageLoader.h"
#include "ui/cells/QNCategoryCellView.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

// Lets every queued preview be made and handed to the GUI thread.
void finishPreviews()
{
    // The order matters: the wait ends the work on the pool's threads, and only then are the
    // posted results delivered. The other way round, a result posted after the delivery would be
    // missed.
    PreviewImageLoader::previewLoadingOperationQueue()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

QString writeImage(const QTemporaryDir& folder, const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    const QString path = folder.filePath(name);
    // The null format makes QImage choose it from the file suffix, so the name decides between
    // JPEG and PNG. A failure ends the whole run, since no later comparison would mean anything.
    if (!image.save(path, nullptr, 50))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString writeBytes(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // write() returns the number of bytes written or -1, so the comparison catches a short write
    // as well as an error.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QNCategoryCellView cellFor(const QString& path)
{
    QNCategoryCellView cell;
    if (!path.isEmpty())
        cell.url = QUrl::fromLocalFile(path);
    return cell;
}

} // namespace

class TestCellPreviews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewFitsTheLongerSide_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("preview");
        // The longer side is limited to 160: 4000 x 3000 shrinks by 160 / 4000 to 160 x 120, and
        // 600 x 1200 by 160 / 1200 to 80 x 160. 100 x 50 already fits and is not enlarged.
        QTest::newRow("landscape JPEG") << "wide.jpg" << QSize(4000, 3000) << QSize(160, 120);
        QTest::newRow("portrait PNG") << "tall.png" << QSize(600, 1200) << QSize(80, 160);
        QTest::newRow("small stays small") << "small.png" << QSize(100, 50) << QSize(100, 50);
    }
    void previewFitsTheLongerSide()
    {
        QFETCH(QString, name);
        QFETCH(QSize, stored);
        QFETCH(QSize, preview);
        QTemporaryDir folder;
        const QString path = writeImage(folder, name, stored);
        QCOMPARE(PreviewImageLoader::makePreview(path).size(), preview);

        QNCategoryCellView cell = cellFor(path);
        QVERIFY(cell.createImageSource());
        QVERIFY(cell.loadMetadata());
        // The properties describe the stored picture, not the preview: 4000 here beside a picture
        // 160 wide.
        QCOMPARE(cell.imageProperties().value("PixelWidth").toInt(), stored.width());
        QCOMPARE(cell.imageProperties().value("PixelHeight").toInt(), stored.height());
        cell.getPreviewImage();
        QCOMPARE(cell.thumbnailView.picture.size(), preview);
    }

    void aFileThatGivesNoPreviewChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("typeKnown");
        QTest::newRow("no url") << "none" << false;
        QTest::newRow("missing file") << "missing" << false;
        QTest::newRow("text file") << "text" << false;
        // The header tells the type; the picture cannot be read.
        QTest::newRow("corrupt JPEG") << "corrupt" << true;
    }
    void aFileThatGivesNoPreviewChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(bool, typeKnown);
        QTemporaryDir folder;
        QString path;
        if (kind == "missing")
            path = folder.filePath("gone.jpg");
        else if (kind == "text")
            path = writeBytes(folder, "notes.txt", "shopping list\n");
        else if (kind == "corrupt")
            path = writeBytes(folder, "broken_t.jpg",
                              QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(300, '\x17'));
        QNCategoryCellView cell = cellFor(path);
        QCOMPARE(cell.createImageSource(), typeKnown);
        // Asked twice because a repeated call must give the same answer, after a failure as after
        // a success.
        QCOMPARE(cell.createImageSource(), typeKnown);
        cell.getPreviewImage();
        QVERIFY(!cell.thumbnailView.hasImage());

        PreviewImageLoader loader;
        QSignalSpy arrived(&loader, &PreviewImageLoader::previewArrived);
        cell.requestPreviewImage(loader);
        finishPreviews();
        QVERIFY(!cell.thumbnailView.hasImage());
        // What gave no preview is not read again while the file stays as it is.
        const qsizetype asked = arrived.size();
        QVERIFY(loader.preview(path).isNull());
        finishPreviews();
        QCOMPARE(arrived.size(), asked);
        // A missing file or an empty path sends no signal. The text and corrupt files are tried
        // once and announce that one attempt, although it gave no picture.
        QCOMPARE(asked, qsizetype(kind == "text" || kind == "corrupt" ? 1 : 0));
    }

    void anOpenedSourceStaysWithTheCell()
    {
        QTemporaryDir folder;
        QNCategoryCellView cell = cellFor(writeImage(folder, "first.png", QSize(30, 20)));
        QVERIFY(cell.createImageSource());
        // The new address names no file, so opening it again would fail; the width of 30 below can
        // only come from the first picture.
        cell.url = QUrl::fromLocalFile(folder.filePath("not-there.png"));
        QVERIFY(cell.createImageSource());
        QVERIFY(cell.loadMetadata());
        QCOMPARE(cell.imageProperties().value("PixelWidth").toInt(), 30);
    }

    void previewsArriveOnceAndAreKept()
    {
        QTemporaryDir folder;
        const QString path = writeImage(folder, "photo_t.jpg", QSize(4000, 3000));
        PreviewImageLoader loader;
        QSignalSpy arrived(&loader, &PreviewImageLoader::previewArrived);

        QNCategoryCellView first = cellFor(path);
        first.requestPreviewImage(loader);
        QNCategoryCellView again = cellFor(path);
        again.requestPreviewImage(loader);
        // Both requests come before any delivery, so the cells are still empty and the two
        // requests for one path must share a single arrival.
        QVERIFY(!first.thumbnailView.hasImage());
        finishPreviews();
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(arrived.first().first().toString(), path);

        // A request made after the arrival gets the kept picture at once, without another signal.
        QNCategoryCellView painted = cellFor(path);
        painted.requestPreviewImage(loader);
        QCOMPARE(painted.thumbnailView.picture.size(), QSize(160, 120));
        finishPreviews();
        QCOMPARE(arrived.size(), 1);
    }

    void aCellWithAnImageQueuesNoWork()
    {
        QTemporaryDir folder;
        PreviewImageLoader loader;
        QSignalSpy arrived(&loader, &PreviewImageLoader::previewArrived);
        QNCategoryCellView cell = cellFor(writeImage(folder, "photo.png", QSize(40, 40)));
        // 8 x 8 differs from the file's 40 x 40, so a replaced picture would show in the size.
        cell.thumbnailView.picture = QImage(8, 8, QImage::Format_RGB32);
        cell.requestPreviewImage(loader);
        finishPreviews();
        QCOMPARE(arrived.size(), 0);
        QCOMPARE(cell.thumbnailView.picture.size(), QSize(8, 8));
    }

    void aChangedFileIsReadAgain()
    {
        QTemporaryDir folder;
        const QString path = writeImage(folder, "photo.png", QSize(400, 200));
        PreviewImageLoader loader;
        QSignalSpy arrived(&loader, &PreviewImageLoader::previewArrived);
        loader.preview(path);
        finishPreviews();
        QCOMPARE(loader.preview(path).size(), QSize(160, 80));

        writeImage(folder, "photo.png", QSize(200, 400));
        QFile file(path);
        // Read-write opening keeps the contents; write-only would empty the new picture.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Two writes in quick succession can carry the same modification time, so it is moved 60
        // seconds ahead to make the change visible.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
        file.close();
        // The old 160 x 80 preview must not be handed out for the changed file; the call gives
        // nothing and queues a new reading, which arrives as 80 x 160.
        QVERIFY(loader.preview(path).isNull());
        finishPreviews();
        QCOMPARE(arrived.size(), 2);
        QCOMPARE(loader.preview(path).size(), QSize(80, 160));
    }

    void aLoaderGoneBeforeItsPreviewIsLeftAlone()
    {
        QTemporaryDir folder;
        const QString path = writeImage(folder, "photo.jpg", QSize(2000, 1500));
        auto* loader = new PreviewImageLoader;
        QSignalSpy arrived(loader, &PreviewImageLoader::previewArrived);
        loader->preview(path);
        // The preview may still be queued or in progress here. The spy outlives the loader, so its
        // count can be read after the pool has finished.
        delete loader;
        finishPreviews();
        QCOMPARE(arrived.size(), 0);
    }

    void theSharedPoolIsNamed()
    {
        QCOMPARE(PreviewImageLoader::previewLoadingOperationQueue()->objectName(),
                 QString("IItemImageFile Preview Loading Queue"));
        QCOMPARE(PreviewImageLoader::previewLoadingOperationQueue(),
                 PreviewImageLoader::previewLoadingOperationQueue());
    }
};

QTEST_MAIN(TestCellPreviews)
#include "tst_cellpreviews.moc"
