/*
 * Checks an image well that takes dropped files and gives its picture out as a drag. Most drops go
 * straight to performDragOperation with mime data and a drag source, while the tests of entering
 * and of refused drops send Qt events. The delegate hears the outcome before that call returns,
 * but the picture is decoded on a worker, so the tests read the recorded paths at once and wait
 * for loading to end before they look at the image. Sample files go into one temporary folder
 * shared between tests, so each test uses file names of its own.
 */
#include "media/core/SampleFiles.h"

#include "media/core/LatestImageJob.h"
#include "media/editors/DragDropImageView.h"
#include "media/editors/DragDropImageViewDelegate.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <sys/stat.h>

#include <memory>

namespace {

struct DropRecorder : DragDropImageViewDelegate {
    // Null paths are kept as entries: a refused drop leaves one null string here, an ignored drop
    // leaves the list empty.
    QStringList paths;
    void dropComplete(const QString& path) override { paths.append(path); }
};

// Callers pass the result as a temporary that dies at the end of the statement, so the well must
// have read what it needs from the mime data before performDragOperation returns.
std::unique_ptr<QMimeData> filesDrag(const QList<QUrl>& urls)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls(urls);
    return mime;
}

// The 40 x 30 size matches none of the sample files, so comparing with such an image also proves
// that no file's picture took its place.
QImage colour(const QColor& c)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

} // namespace

class TestDragDropImageView : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Whether an entering drag was taken, and whether it lit the drop frame.
    static QPair<bool, bool> enter(DragDropImageView& well, const QMimeData& mime,
                                   Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        QDragEnterEvent event(QPoint(10, 10), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        // Starts out refused, so that an accepted event can only be the well's doing.
        event.ignore();
        QCoreApplication::sendEvent(&well, &event);
        const bool accepted = event.isAccepted();
        // Has to be read before the leave event below, which puts the frame out again.
        const bool lit = well.highlight();
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(&well, &leave);
        return {accepted, lit};
    }

private Q_SLOTS:
    void aPictureFileIsShownAndReported()
    {
        const QString path =
            SampleFiles::picture(m_dir.path(), "red.jpg", {320, 200}, Qt::red, "jpeg");
        DragDropImageView well;
        DropRecorder recorder;
        well.setDelegate(&recorder);
        // The null source stands for a drag that began somewhere other than in this well.
        QVERIFY(well.performDragOperation(filesDrag({QUrl::fromLocalFile(path)}).get(), nullptr));
        QCOMPARE(recorder.paths, QStringList{path});
        QTRY_VERIFY(!well.isLoading());
        QCOMPARE(well.image().size(), QSize(320, 200));
        // JPEG is lossy, so the red is checked against a threshold and not for an exact value.
        QVERIFY(qRed(well.image().pixel(5, 5)) > 200);
    }

    // The picture is decoded on a worker: the drop returns at once, and of two quick drops, or
    // of a drop and a picture set after it, the later one shows.
    void theLatestOfQuickDropsShows()
    {
        const QString heic =
            SampleFiles::picture(m_dir.path(), "first.heic", {640, 480}, Qt::red, "heic");
        const QString png =
            SampleFiles::picture(m_dir.path(), "second.png", {64, 48}, Qt::blue, "png");
        DragDropImageView well;
        // Waits until the workers are done, then delivers what they posted. A result that is out
        // of date has thus had its chance to show before the checks run.
        const auto settle = [] {
            LatestImageJob::pool()->waitForDone();
            QCoreApplication::processEvents();
        };
        QVERIFY(well.performDragOperation(filesDrag({QUrl::fromLocalFile(heic)}).get(), nullptr));
        // Checked before the event loop runs again: the drop has returned, and no picture is in
        // place yet.
        QVERIFY(well.isLoading());
        QVERIFY(well.image().isNull());
        // The 64 x 48 PNG may well be decoded before the 640 x 480 HEIC dropped ahead of it. The
        // order of the drops must decide, not the order in which the decoding ends.
        QVERIFY(well.performDragOperation(filesDrag({QUrl::fromLocalFile(png)}).get(), nullptr));
        settle();
        QVERIFY(!well.isLoading());
        QCOMPARE(well.image().size(), QSize(64, 48));
        QVERIFY(well.performDragOperation(filesDrag({QUrl::fromLocalFile(heic)}).get(), nullptr));
        // A picture set directly also overrules a load still under way, so the HEIC must not
        // replace the green one.
        well.setImage(colour(Qt::green));
        settle();
        QCOMPARE(well.image(), colour(Qt::green));
        // A HEIC shows as the picture it is, not as a small preview.
        QVERIFY(well.performDragOperation(filesDrag({QUrl::fromLocalFile(heic)}).get(), nullptr));
        QTRY_VERIFY(!well.isLoading());
        QCOMPARE(well.image().size(), QSize(640, 480));
    }

    // A file that is not a picture shows its preview or its icon, and counts.
    void otherFilesShowAPreviewOrIcon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << "notes.txt" << QByteArray("shopping list\n");
        QTest::newRow("spreadsheet") << "sums.ods" << QByteArray("PK\x03\x04 not really");
        // The name promises a picture but the bytes cannot be decoded as one, so the well has to
        // fall back after the attempt instead of staying empty.
        QTest::newRow("broken picture") << "broken.jpg" << QByteArray("\xFF\xD8\xFF");
    }
    void otherFilesShowAPreviewOrIcon()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = SampleFiles::file(m_dir.path(), name, bytes);
        DragDropImageView well;
        DropRecorder recorder;
        well.setDelegate(&recorder);
        QVERIFY(well.performDragOperation(filesDrag({QUrl::fromLocalFile(path)}).get(), nullptr));
        QCOMPARE(recorder.paths, QStringList{path});
        QTRY_VERIFY(!well.isLoading());
        QVERIFY(!well.image().isNull());
        // The bounds tell a preview or icon from a picture shown at its own size.
        QVERIFY(well.image().width() <= 128 && well.image().height() <= 140);
    }

    // Each row is a drop that must be turned down: the call returns false, the delegate gets
    // exactly one null path, and the picture shown before stays.
    void onlyLocalRegularFilesCount_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("remote address") << "remote";
        QTest::newRow("picture without a file") << "picture";
        QTest::newRow("nothing usable") << "text";
    }
    void onlyLocalRegularFilesCount()
    {
        QFETCH(QString, kind);
        auto mime = std::make_unique<QMimeData>();
        if (kind == "missing") {
            mime->setUrls({QUrl::fromLocalFile(m_dir.filePath("gone.jpg"))});
        } else if (kind == "folder") {
            QDir(m_dir.path()).mkdir("album");
            mime->setUrls({QUrl::fromLocalFile(m_dir.filePath("album"))});
        } else if (kind == "fifo") {
            const QString fifo = m_dir.filePath("pipe.png");
            // mkfifo fails if the pipe is already there, which is just as good for this test.
            // Opening a FIFO for reading can block until a writer appears, so the well has to turn
            // it down by its file type, despite the .png name.
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 ||
                    QFileInfo::exists(fifo));
            mime->setUrls({QUrl::fromLocalFile(fifo)});
        } else if (kind == "remote") {
            mime->setUrls({QUrl("https://example.org/photo.jpg")});
            // The drag also carries usable image data, but that does not make up for the lack of a
            // local file.
            mime->setImageData(colour(Qt::blue));
        } else if (kind == "picture") {
            mime->setImageData(colour(Qt::blue));
        } else {
            mime->setText("just words");
        }
        DragDropImageView well;
        well.setImage(colour(Qt::green));
        DropRecorder recorder;
        well.setDelegate(&recorder);
        QVERIFY(!well.performDragOperation(mime.get(), nullptr));
        QCOMPARE(recorder.paths.size(), 1);
        // isNull is stricter than isEmpty: an empty but non-null string would fail here.
        QVERIFY(recorder.paths.first().isNull());
        QCOMPARE(well.image(), colour(Qt::green));
    }

    void aDropFromItselfChangesNothing()
    {
        const QString path =
            SampleFiles::picture(m_dir.path(), "self.png", {50, 50}, Qt::red, "png");
        DragDropImageView well;
        well.setImage(colour(Qt::green));
        DropRecorder recorder;
        well.setDelegate(&recorder);
        // The file is a valid picture, so only the source argument, the well itself, makes the
        // difference. The drop counts as handled, yet the delegate is not called.
        QVERIFY(well.performDragOperation(filesDrag({QUrl::fromLocalFile(path)}).get(), &well));
        QVERIFY(recorder.paths.isEmpty());
        QCOMPARE(well.image(), colour(Qt::green));
    }

    void entering()
    {
        const QString picture =
            SampleFiles::picture(m_dir.path(), "enter.png", {20, 20}, Qt::red, "png");
        const QString text = SampleFiles::file(m_dir.path(), "enter.txt", "words");
        DragDropImageView well;
        QMimeData pictureFile;
        pictureFile.setUrls({QUrl::fromLocalFile(picture)});
        QMimeData pictureData;
        pictureData.setImageData(colour(Qt::red));
        QMimeData textFile;
        textFile.setUrls({QUrl::fromLocalFile(text)});
        QMimeData custom;
        custom.setData("com.ashgrove.coinmeredraganddrop", "item");

        // Any drag is taken as a copy; only picture drags that allow copying light the frame.
        QCOMPARE(enter(well, pictureFile), qMakePair(true, true));
        // Bare image data lights the frame on entry, although onlyLocalRegularFilesCount shows
        // that dropping it is turned down for want of a file.
        QCOMPARE(enter(well, pictureData), qMakePair(true, true));
        // With only a move on offer the drag is still taken, but the frame stays dark.
        QCOMPARE(enter(well, pictureData, Qt::MoveAction), qMakePair(true, false));
        QCOMPARE(enter(well, textFile), qMakePair(true, false));
        QCOMPARE(enter(well, custom), qMakePair(true, false));
        QVERIFY(!well.highlight());

        // Refusing drops overrides the kind of drag: nothing is accepted and nothing lights up.
        well.setAllowDrop(false);
        for (const QMimeData* mime : {&pictureFile, &pictureData, &textFile, &custom})
            QCOMPARE(enter(well, *mime), qMakePair(false, false));
    }

    // Unlike a drop with unusable content, this one does not reach the delegate at all, not even
    // with a null path.
    void aDropWhileDropsAreRefusedIsIgnored()
    {
        const QString path =
            SampleFiles::picture(m_dir.path(), "late.png", {20, 20}, Qt::red, "png");
        DragDropImageView well;
        well.setAllowDrop(false);
        DropRecorder recorder;
        well.setDelegate(&recorder);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&well, &drop);
        QVERIFY(!drop.isAccepted());
        QVERIFY(recorder.paths.isEmpty());
        QVERIFY(well.image().isNull());
    }

    // The picture goes out as image data and as a PNG in a folder of the drag's own, so that
    // neither an earlier drag's file nor anything at the destination is written over.
    void dragOutCarriesThePictureAndAPrivatePng()
    {
        DragDropImageView well;
        // An empty well has nothing to drag and returns null.
        QVERIFY(!well.dragData());
        well.setImage(colour(Qt::red));
        // The caller owns the returned mime data, hence the unique_ptr.
        const std::unique_ptr<QMimeData> first(well.dragData());
        QVERIFY(first);
        QCOMPARE(qvariant_cast<QImage>(first->imageData()), colour(Qt::red));
        QCOMPARE(first->urls().size(), 1);
        const QString firstFile = first->urls().first().toLocalFile();
        QCOMPARE(QFileInfo(firstFile).fileName(), QStringLiteral("test.png"));
        QVERIFY(firstFile.startsWith(QDir::tempPath()));
        // The reader names a format only when it can read the content, so the file's extension
        // alone would not pass.
        QCOMPARE(QImageReader(firstFile).format(), QByteArray("png"));

        well.setImage(colour(Qt::blue));
        const std::unique_ptr<QMimeData> second(well.dragData());
        const QString secondFile = second->urls().first().toLocalFile();
        // Both files are called test.png, so only separate folders keep them apart.
        QVERIFY(QFileInfo(secondFile).path() != QFileInfo(firstFile).path());
        // Read after the second drag was made, so this also proves that the first file still
        // exists with its own colour. PNG is lossless, which allows an exact comparison.
        QCOMPARE(QImage(firstFile).pixel(1, 1), colour(Qt::red).pixel(1, 1));
        QCOMPARE(QImage(secondFile).pixel(1, 1), colour(Qt::blue).pixel(1, 1));
    }

    void noDragWhenDraggingIsOff()
    {
        DragDropImageView well;
        well.setImage(colour(Qt::red));
        well.setAllowDrag(false);
        // Large enough for both the press at 10, 10 and the move to 60, 60 to fall inside the
        // well.
        well.resize(100, 100);
        // A drag would block in exec(); with dragging off the press and move just pass.
        QTest::mousePress(&well, Qt::LeftButton, {}, QPoint(10, 10));
        // The left button is among the held buttons and the pointer travels 50 pixels each way, so
        // with dragging allowed this would look like the start of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 60), well.mapToGlobal(QPointF(60, 60)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&well, &move);
        QTest::mouseRelease(&well, Qt::LeftButton, {}, QPoint(60, 60));
        QVERIFY(!well.highlight());
    }
};

QTEST_MAIN(TestDragDropImageView)
#include "tst_dragdropimageview.moc"
