/*
 * Checks how a preview item is built from two URLs, how its image turns from a type icon into a
 * thumbnail, and how it is saved and restored. The image cases follow one path: iconImage() starts
 * a job on a shared thread pool, and the finished picture comes back through the GUI thread's
 * event loop, so the tests wait for the pool or let events run before they look again. The save
 * cases rest on FileBookmark, whose behaviour when a file is swapped or removed is tested last.
 * The test functions share one temporary folder, so their sample files need different names.
 */
#include "SampleFiles.h"

#include "media/core/FileBookmark.h"
#include "media/core/SBPreviewItem.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

class TestSBPreviewItem : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString folder() const { return m_dir.path(); }
    // One file URL serves as both the original and the resolved address; savingAndRestoring()
    // builds its own item because it needs two different ones.
    std::shared_ptr<SBPreviewItem> itemFor(const QString& path) const
    {
        const QUrl url = QUrl::fromLocalFile(path);
        return SBPreviewItem::initWithOriginalURL(url, url);
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void titleIsTheFileAddressNotTheName()
    {
        const QString path = SampleFiles::file(folder(), "My scan.pdf", "%PDF-1.4");
        const auto item = itemFor(path);
        // The slash is excluded from the encoding, so the path keeps its separators while the
        // space in the name becomes %20.
        QCOMPARE(item->previewItemTitle(),
                 QString("file://" + QString(QUrl::toPercentEncoding(path, "/"))));
        QVERIFY(item->previewItemTitle().endsWith("My%20scan.pdf"));
        QCOMPARE(item->previewItemURL(), QUrl::fromLocalFile(path));
        QCOMPARE(item->displayName(), QStringLiteral("My scan.pdf"));
        QCOMPARE(item->description(),
                 QStringLiteral("<SBPreviewItem %1 (from %1)>").arg(item->previewItemTitle()));
    }

    // The type's icon at once and on the second call, one thumbnail job, and its picture then
    // replaces the icon although nothing shows the item any more.
    void iconThenOneThumbnail()
    {
        const QString path = SampleFiles::picture(folder(), "red.png", {200, 100}, Qt::red, "png");
        auto item = itemFor(path);
        // The counter is static and other test functions raise it too, so only the difference from
        // here counts.
        const int before = SBPreviewItem::thumbnailRequests();
        const QImage first = item->iconImage();
        QCOMPARE(item->iconImage(), first);
        QCOMPARE(SBPreviewItem::thumbnailRequests(), before + 1);
        QCOMPARE(first.size(), SBPreviewItem::iconSize);
        // The retry loop runs events while it waits; a plain loop without them would never receive
        // the picture.
        QTRY_VERIFY(item->iconImage() != first);
        const QImage thumbnail = item->iconImage();
        QCOMPARE(thumbnail.size(), QSize(48, 24)); // 200 x 100 fitted into 48 x 48
        QCOMPARE(thumbnail.pixelColor(24, 12), QColor(Qt::red));
        QCOMPARE(SBPreviewItem::thumbnailRequests(), before + 1);
    }

    // The job holds the item until it has run.
    void theJobKeepsTheItem()
    {
        const QString path = SampleFiles::picture(folder(), "blue.png", {64, 64}, Qt::blue, "png");
        auto item = itemFor(path);
        const std::weak_ptr<SBPreviewItem> watched = item;
        item->iconImage();
        item.reset();
        // Queued or running, or its picture on its way to the GUI thread: held either way.
        QVERIFY(!watched.expired());
        // Waiting for the pool blocks without running events, so the hand-over can still be
        // pending afterwards. The retry on the next line runs them.
        QVERIFY(SBPreviewItem::thumbnailQueue().waitForDone(5000));
        QTRY_VERIFY(watched.expired()); // released once the thumbnail was handed over
    }

    void aFileWithoutThumbnailKeepsItsIcon()
    {
        const QString path = SampleFiles::file(folder(), "data.bin", QByteArray(64, '\x01'));
        auto item = itemFor(path);
        const QImage icon = item->iconImage();
        QVERIFY(SBPreviewItem::thumbnailQueue().waitForDone(5000));
        // Delivers whatever the finished job may have posted, so that a picture wrongly replacing
        // the icon would show in the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(item->iconImage(), icon);
        QCOMPARE(icon.size(), SBPreviewItem::iconSize);
    }

    void savingAndRestoring()
    {
        const QString path = SampleFiles::file(folder(), "receipt.pdf", "%PDF-1.4");
        // The original address differs from the local file, so swapping the two on saving or
        // restoring would be noticed.
        const QUrl original(QStringLiteral("https://shop.example/receipts/7?x=1"));
        const auto item = SBPreviewItem::initWithOriginalURL(original, QUrl::fromLocalFile(path));
        const auto saved = item->propertyListForSaving();
        QVERIFY(saved);
        QCOMPARE(saved->value("downloadURL").toString(), original.toString());
        const auto restored = SBPreviewItem::initWithSavedPropertyList(*saved);
        QVERIFY(restored);
        QCOMPARE(restored->originalURL(), original);
        QCOMPARE(restored->resolvedFileURL().toLocalFile(), QFileInfo(path).absoluteFilePath());
    }

    void aMissingFileGivesNoSavedList()
    {
        const auto item = itemFor(folder() + "/gone.pdf");
        QVERIFY(!item->propertyListForSaving());
    }

    void badSavedLists_data()
    {
        QTest::addColumn<QVariant>("list");
        const QString path = SampleFiles::file(folder(), "kept.txt", "kept");
        // A real bookmark of an existing file, so that a row using it is refused only for the
        // defect in its name.
        const QByteArray bookmark = FileBookmark::create(path);
        const QString url = QUrl::fromLocalFile(path).toString();
        QTest::newRow("not a map") << QVariant(QStringList{url});
        QTest::newRow("no downloadURL") << QVariant(QVariantMap{{"bookmark", bookmark}});
        QTest::newRow("no bookmark") << QVariant(QVariantMap{{"downloadURL", url}});
        QTest::newRow("downloadURL a number")
            << QVariant(QVariantMap{{"downloadURL", 42}, {"bookmark", bookmark}});
        // The content is the bookmark's own, only held as a string: the type of the value matters
        // too.
        QTest::newRow("bookmark a string")
            << QVariant(QVariantMap{{"downloadURL", url}, {"bookmark", QString(bookmark)}});
        QTest::newRow("empty downloadURL")
            << QVariant(QVariantMap{{"downloadURL", QString()}, {"bookmark", bookmark}});
        QTest::newRow("bookmark not one")
            << QVariant(QVariantMap{{"downloadURL", url}, {"bookmark", QByteArray("{}")}});
    }
    void badSavedLists()
    {
        QFETCH(QVariant, list);
        QVERIFY(!SBPreviewItem::initWithSavedPropertyList(list));
    }

    // The bookmark finds the file it was made of, not another one put under its name.
    void bookmarksFollowTheFileNotTheName()
    {
        const QString path = SampleFiles::file(folder(), "swap.txt", "first");
        const QByteArray bookmark = FileBookmark::create(path);
        QCOMPARE(FileBookmark::resolve(bookmark), QFileInfo(path).absoluteFilePath());
        // Made while the first file still exists, so the two must differ in identity. Were the
        // first removed before this, the file system could give its inode to the new file and the
        // bookmark might match by chance.
        const QString other = SampleFiles::file(folder(), "other.txt", "second");
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(other, path));
        QVERIFY(FileBookmark::resolve(bookmark).isNull());
        QVERIFY(QFile::remove(path));
        QVERIFY(FileBookmark::resolve(bookmark).isNull());
        QVERIFY(FileBookmark::create(path).isEmpty());
    }
};

QTEST_MAIN(TestSBPreviewItem)
#include "tst_sbpreviewitem.moc"
