#include "support/TempInventory.h"

#include "media/core/DocumentImages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

namespace {

QString writeImage(const TempInventory& home, const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = home.path(name);
    if (!image.save(path))
        qFatal("could not write %s", qPrintable(path));
    return path;
}

// The desktop's cached preview of the file, written where the freedesktop thumbnail cache
// keeps it, stamped with the modification time it was made for.
void cachePreview(const QString& file, qint64 modified)
{
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/thumbnails/large");
    QDir().mkpath(folder);
    QImage preview(256, 128, QImage::Format_ARGB32);
    preview.fill(Qt::magenta);
    preview.setText(QStringLiteral("Thumb::MTime"), QString::number(modified));
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex());
    if (!preview.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        qFatal("could not write the preview");
}

} // namespace

class TestDocumentImages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void imageIsFittedIntoTheSizeAndNeverEnlarged_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("wide photo") << QSize(400, 300) << QSize(100, 100) << QSize(100, 75);
        QTest::newRow("tall photo") << QSize(300, 600) << QSize(100, 100) << QSize(50, 100);
        QTest::newRow("small picture") << QSize(50, 40) << QSize(100, 100) << QSize(50, 40);
    }
    void imageIsFittedIntoTheSizeAndNeverEnlarged()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, size);
        QFETCH(QSize, shown);
        TempInventory home;
        const QString path = writeImage(home, QStringLiteral("photo.png"), stored);
        QCOMPARE(DocumentImages::imageAtPath(path, size, false).size(), shown);
    }

    void aFileThatIsNoImageShowsTheDesktopsCurrentPreview()
    {
        TempInventory home;
        home.write(QStringLiteral("manual.pdf"), "%PDF-1.4 not really");
        const QString path = home.path(QStringLiteral("manual.pdf"));
        QVERIFY(DocumentImages::imageAtPath(path, {200, 200}, false).isNull());

        const qint64 modified = QFileInfo(path).lastModified().toSecsSinceEpoch();
        cachePreview(path, modified - 60);
        QVERIFY2(DocumentImages::imageAtPath(path, {200, 200}, false).isNull(),
                 "a preview of an earlier state of the file");
        cachePreview(path, modified);
        const QImage preview = DocumentImages::imageAtPath(path, {200, 200}, false);
        QCOMPARE(preview.size(), QSize(200, 100));
        QCOMPARE(preview.pixelColor(100, 50), QColor(Qt::magenta));
    }

    void nothingForAMissingFileOrAFolder()
    {
        TempInventory home;
        QVERIFY(DocumentImages::imageAtPath(home.path(QStringLiteral("gone.jpg")), {64, 64}, true)
                    .isNull());
        QVERIFY(DocumentImages::imageAtPath(home.documentsFolder(), {64, 64}, true).isNull());
        QVERIFY(DocumentImages::imageAtPath(QString(), {64, 64}, true).isNull());
    }

    void imageTypesAreKnownByTheExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension"); // null: no extension asked for
        QTest::addColumn<bool>("image");
        QTest::newRow("jpg") << "/d/photo.jpg"
                             << "jpg" << true;
        QTest::newRow("upper-case file") << "/d/photo.JPG"
                                         << "jpg" << true;
        QTest::newRow("upper-case extension asked") << "/d/photo.JPG"
                                                    << "JPG" << false;
        QTest::newRow("other image extension") << "/d/photo.jpeg"
                                               << "png" << false;
        QTest::newRow("png, none asked") << "/d/scan.png" << QString() << true;
        QTest::newRow("pdf") << "/d/manual.pdf" << QString() << false;
        QTest::newRow("asked, but no image type") << "/d/notes.txt"
                                                  << "txt" << false;
        QTest::newRow("no extension") << "/d/photo" << QString() << false;
    }
    void imageTypesAreKnownByTheExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QFETCH(bool, image);
        const std::optional<QString> asked =
            extension.isNull() ? std::nullopt : std::optional<QString>(extension);
        QCOMPARE(DocumentImages::isAnImageAtPath(path, asked), image);
    }
};

QTEST_MAIN(TestDocumentImages)
#include "tst_documentimages.moc"
