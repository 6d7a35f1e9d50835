/*
 * Checks the way of a report picture from a stored document to a decoded QImage. A test writes a
 * file into a temporary inventory, resolves its path through a document record or against the
 * inventory folder, and hands the result to load() with the box to fill. Refusal shows in two
 * places: resolving gives an empty path for a file outside the folder or an unknown document, and
 * load() gives a null image for what it cannot decode. Each test creates its Fixture before it
 * uses StoreFixture's static file helpers, and announces an expected warning before the call that
 * causes it.
 */
#include "support/Fixture.h"
#include "support/NoisyPhoto.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "reports/core/ReportImageLoader.h"
#include "store/data/QNData.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray encoded(const QImage& image, const char* format)
{
    // The buffer writes straight into this array, so it holds the whole encoded file once save()
    // returns.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A PNG whose header announces a picture of the given size and that holds no pixels.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray png = encoded(QImage(4, 4, QImage::Format_RGB32), "PNG");
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so the width sits at byte 16 and the height at byte 20, both big-endian.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    return png;
}

} // namespace

class TestReportImageLoader : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built from top to bottom and destroyed in reverse, so the temporary
        // inventory exists before the store and outlives it.
        TempInventory home;
        StoreFixture store;
        QImage photo = NoisyPhoto::make({1600, 1200}, Qt::red, Qt::blue, 7, 20);

        // The resolved path of a document whose path is that file's.
        QString documentWith(const QString& path)
        {
            // The document is looked up again by the same ID, "D", so the path takes the route
            // through the store.
            store.document(QStringLiteral("D"), QStringLiteral("A"), path);
            return ReportImageLoader::resolvedDocumentPath(QStringLiteral("D"));
        }
    };

private slots:
    void aPhotoIsDecodedToThreeTimesItsBoxAtMost()
    {
        Fixture f;
        StoreFixture::writeFile(QStringLiteral("p.jpg"), encoded(f.photo, "JPG"));
        const QString path = f.documentWith(QStringLiteral("p.jpg"));
        // The canonical form is compared because a temporary folder may itself be reached through
        // a link.
        QCOMPARE(path, QFileInfo(StoreFixture::filePath("p.jpg")).canonicalFilePath());
        const QImage image = ReportImageLoader::load(path, {100, 50});
        // Three times the box is 300 x 150. The 4:3 photo is limited by the height: 150 x 4 / 3 =
        // 200 wide.
        QCOMPARE(image.size(), QSize(200, 150));
        // A picture smaller than the box stays as it is.
        QCOMPARE(ReportImageLoader::load(path, {1000, 1000}).size(), QSize(1600, 1200));
    }

    void unusableFilesGiveNoPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray png = encoded(NoisyPhoto::make({64, 64}, Qt::red, Qt::blue, 1, 9), "PNG");
        QTest::newRow("not an image") << "n.jpg" << QByteArray("plain text, no picture");
        QTest::newRow("truncated") << "t.png" << png.left(png.size() / 2);
        // 20000 x 10000 announces 200 million pixels in a file of a few bytes, so the refusal
        // cannot depend on the file's size.
        QTest::newRow("huge") << "h.png" << pngHeaderOnly(20000, 10000);
        // An empty name tells the test to write no file and use a path where nothing exists.
        QTest::newRow("missing") << QString() << QByteArray();
    }
    void unusableFilesGiveNoPicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        Fixture f;
        if (!name.isEmpty())
            StoreFixture::writeFile(name, bytes);
        // The missing file skips the document and goes straight to load(), so it is load() that
        // has to cope with it.
        const QString path =
            name.isEmpty() ? StoreFixture::filePath("gone.jpg") : f.documentWith(name);
        // This must come before the call. QTest also fails the test if the message never appears,
        // so the warning itself is required.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Report: "));
        QVERIFY(ReportImageLoader::load(path, {100, 100}).isNull());
    }

    // A receipt kept as a PDF document gives its first page, on white paper, fitted like a photo.
    void aPdfGivesItsFirstPage()
    {
        Fixture f;
        // The leading :: picks the global Fixture, which the nested struct of the same name hides
        // here.
        StoreFixture::writeFile(QStringLiteral("r.pdf"),
                                ::Fixture::read(QStringLiteral("media/receipt-laptop.pdf")));
        const QImage page =
            ReportImageLoader::load(f.documentWith(QStringLiteral("r.pdf")), {100, 100});
        QVERIFY(!page.isNull());
        // A Letter page is taller than wide; three times the box at most.
        QCOMPARE(page.height(), 300);
        // A Letter page is 8.5 x 11 inches, so at a height of 300 it is about 232 wide.
        QVERIFY(page.width() < 300);
        QCOMPARE(page.pixelColor(2, 2), QColor(Qt::white));
        // Each comparison adds 0 or 1. White paper has a grey value of 255, so only drawn content
        // falls below 128.
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128;
        QVERIFY2(dark > 20, "the page's text is not drawn");

        // It has the opening of a PDF but no usable body. The path resolves, as the file lies in
        // the folder, and the failure comes only in load().
        StoreFixture::writeFile(QStringLiteral("bad.pdf"), "%PDF-1.4\nnot really a PDF");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Report: "));
        const QString bad = ReportImageLoader::resolvedPath(StoreFixture::filePath("bad.pdf"),
                                                            QNData::shared()->inventoryFolder());
        QVERIFY(!bad.isEmpty());
        QVERIFY(ReportImageLoader::load(bad, {100, 100}).isNull());
    }

    void aFileOutsideTheFolderIsNeverRead()
    {
        Fixture f;
        // A second temporary folder, unrelated to the inventory and removed when the test ends.
        QTemporaryDir outside;
        const QString elsewhere = outside.filePath("p.jpg");
        StoreFixture::writeFile(elsewhere, encoded(f.photo, "JPG"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside"));
        QVERIFY(f.documentWith(elsewhere).isEmpty());
        // A link inside the folder that leads out of it.
        QVERIFY(QFile::link(elsewhere, StoreFixture::filePath("link.jpg")));
        // The link's own path lies inside the folder, so only following it to its target shows
        // that it leads out.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside"));
        QVERIFY(ReportImageLoader::resolvedPath(StoreFixture::filePath("link.jpg"),
                                                QNData::shared()->inventoryFolder())
                    .isEmpty());
        // An empty path, which is what a refused file resolves to, can be passed on to load() and
        // gives a null image.
        QVERIFY(ReportImageLoader::load(QString(), {10, 10}).isNull());
        QVERIFY(ReportImageLoader::resolvedDocumentPath(QStringLiteral("nope")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReportImageLoader)
#include "tst_reportimageloader.moc"
