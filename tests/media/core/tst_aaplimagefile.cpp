/*
 * Checks a single image file: its facts, its tags and its preview. Previews are decoded on a
 * thread pool and delivered through the event loop of the test. A test therefore either waits for
 * previewImageChanged, or first waits for the pool and then processes events; the other way round,
 * a delivery posted late would be missed. The samples lie in a temporary folder that goes with the
 * test.
 */
#include "SampleFiles.h"

#include "media/core/AAPLImageFile.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <sys/xattr.h>

namespace {

QUrl urlOf(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

} // namespace

class TestAAPLImageFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPhotoGetsASmallPreviewAndItsDimensions()
    {
        QTemporaryDir dir;
        const QString path =
            SampleFiles::picture(dir.path(), "4A1F-77.jpg", {4000, 3000}, Qt::darkYellow, "jpeg");
        AAPLImageFile file(urlOf(path));
        file.DocumentName = QStringLiteral("Living room");
        QSignalSpy arrived(&file, &AAPLImageFile::previewImageChanged);
        file.requestPreviewImage();
        QVERIFY(arrived.wait());
        // The preview keeps the proportions: 4000 / 160 = 25 and 3000 / 25 = 120. The dimensions
        // reported next are still those of the photo.
        QCOMPARE(file.previewImage().size(), QSize(160, 120));
        QCOMPARE(file.dimensionsDescription(), QStringLiteral("4000 x 3000"));
        QCOMPARE(file.pixelsWide(), 4000);
        QCOMPARE(file.filename(), QStringLiteral("4A1F-77.jpg"));
        // DocumentName takes the place of the file's own base name here, while filename above
        // still gives the real one.
        QCOMPARE(file.filenameWithoutExtension(), QStringLiteral("Living room"));
        QCOMPARE(file.fileType(), QStringLiteral("image/jpeg"));
        QVERIFY(!file.localizedTypeDescription().isEmpty());
        QCOMPARE(file.fileSize(), quint64(QFileInfo(path).size()));
        QCOMPARE(file.dateLastUpdated(), QFileInfo(path).lastModified());

        // There is one: nothing more is decoded. The pool's thread may still be winding down
        // from the first decode, so wait for it rather than count active threads.
        file.requestPreviewImage();
        QVERIFY(AAPLImageFile::previewLoadingOperationQueue()->waitForDone(5000));
        // A second result would be delivered here, so the count is taken after it.
        QCoreApplication::processEvents();
        QCOMPARE(arrived.count(), 1);
    }

    void filesThatAreNoPictureHaveNoPreviewAndNoDimensions_data()
    {
        QTest::addColumn<QString>("name");
        // A null array and an empty one differ here: null leaves the file out altogether, which
        // the test also uses to tell whether a type is expected.
        QTest::addColumn<QByteArray>("bytes"); // null: no file
        QTest::newRow("missing file") << "gone.jpg" << QByteArray();
        QTest::newRow("text") << "notes.txt" << QByteArray("a receipt\n");
        QTest::newRow("not a real PDF") << "manual.pdf" << QByteArray("%PDF-1.4\n");
    }
    void filesThatAreNoPictureHaveNoPreviewAndNoDimensions()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path =
            bytes.isNull() ? dir.filePath(name) : SampleFiles::file(dir.path(), name, bytes);
        AAPLImageFile file(urlOf(path));
        file.requestPreviewImage();
        // The worker posts its result before the pool is done, so the events processed next
        // include any delivery there is.
        AAPLImageFile::previewLoadingOperationQueue()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(file.previewImage().isNull());
        QCOMPARE(file.dimensionsDescription(), QStringLiteral("0 x 0"));
        // A file that exists has a type even if it is no picture; only the missing one has none.
        QCOMPARE(file.fileType().isEmpty(), bytes.isNull());
    }

    void anEmptyImageFileHasNothing()
    {
        AAPLImageFile file;
        // There is no URL to load from, so the request has to pass without effect.
        file.requestPreviewImage();
        QCOMPARE(file.filename(), QString());
        QCOMPARE(file.dimensionsDescription(), QStringLiteral("0 x 0"));
        QVERIFY(file.localizedTypeDescription().isNull());
        QCOMPARE(file.description(), QStringLiteral("{ImageFile: , tags=()}"));
    }

    void aTypeChangeIsAlsoADescriptionChange()
    {
        AAPLImageFile file;
        // The signal is taken from the property itself, so the test covers what a binding to the
        // description would listen to, and not just a signal known by name.
        const int index = file.metaObject()->indexOfProperty("localizedTypeDescription");
        const QMetaProperty property = file.metaObject()->property(index);
        QSignalSpy changed(&file, property.notifySignal());
        file.setFileType(QStringLiteral("image/png"));
        QCOMPARE(changed.size(), 1);
        // The text depends on the system's type database and language, so it is compared with what
        // that database says.
        QCOMPARE(file.localizedTypeDescription(),
                 QMimeDatabase().mimeTypeForName("image/png").comment());
    }

    void tagsComeFromTheFilesAttribute()
    {
        QTemporaryDir dir;
        // The content is no picture at all: the tags are read whatever the file holds.
        const QString path = SampleFiles::file(dir.path(), "tagged.png", "x");
        const QByteArray tags = "Kitchen,Insured";
        if (::setxattr(QFile::encodeName(path).constData(), "user.xdg.tags", tags.constData(),
                       size_t(tags.size()), 0) != 0)
            QSKIP("this file system keeps no user attributes");
        AAPLImageFile file(urlOf(path));
        // The tags keep the order of the attribute: Kitchen stays before Insured.
        QCOMPARE(file.tagNames(), (QStringList{"Kitchen", "Insured"}));
        QCOMPARE(file.description(),
                 "{ImageFile: " + urlOf(path).toString() + ", tags=(Kitchen, Insured)}");
    }

    void aPreviewForAnImageFileThatIsGoneIsDropped()
    {
        QTemporaryDir dir;
        const QString path =
            SampleFiles::picture(dir.path(), "a.jpg", {1600, 1200}, Qt::red, "jpeg");
        auto* file = new AAPLImageFile(urlOf(path));
        file->requestPreviewImage();
        file->requestPreviewImage();
        // The requests may be waiting, decoding or already posted at this point, and none of them
        // may reach the deleted object.
        delete file;
        AAPLImageFile::previewLoadingOperationQueue()->waitForDone();
        QCoreApplication::processEvents(); // the deliveries find no image file and do nothing
        QCOMPARE(AAPLImageFile::previewLoadingOperationQueue()->objectName(),
                 QStringLiteral("AAPLImageFile Preview Loading Queue"));
    }

    void twoRequestsBothDeliverAndThePreviewIsSet()
    {
        QTemporaryDir dir;
        const QString path =
            SampleFiles::picture(dir.path(), "b.jpg", {800, 600}, Qt::blue, "jpeg");
        AAPLImageFile file(urlOf(path));
        QSignalSpy arrived(&file, &AAPLImageFile::previewImageChanged);
        file.requestPreviewImage();
        file.requestPreviewImage();
        // Neither request finds a preview yet, since deliveries need the event loop, so both
        // decode and both signal. Once a preview is there, a further request adds nothing, as the
        // first test shows.
        QVERIFY(QTest::qWaitFor([&] { return arrived.size() == 2; }));
        QCOMPARE(file.previewImage().size(), QSize(160, 120));
    }
};

QTEST_MAIN(TestAAPLImageFile)
#include "tst_aaplimagefile.moc"
