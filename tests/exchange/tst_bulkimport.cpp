/*
 * Tests bulk import of photos from a folder: listing the image files, naming the rows, copying
 * files into the inventory and reporting the outcome. The lower layer is tested directly, with
 * rows handed to a job whose run() comes before finish(), which returns the reasons for files left
 * out. The upper layer goes through the panel: listFolder() and importClick() show a progress
 * display that must be gone before results are read. Most tests work in a temporary home with an
 * empty store, then compare items, documents and the files on disk. Dialogs are answered by a
 * script, and notifications are collected in a list.
 */
#include "support/FolderSnapshot.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/EnglishPlurals.h"
#include "support/ui/ScriptedDialogs.h"

#include "exchange/BulkImportItem.h"
#include "exchange/BulkImportJob.h"
#include "exchange/BulkImportListing.h"
#include "exchange/BulkImportModel.h"
#include "exchange/BulkImportPanelVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/HoverEditTableView3.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/QNTableTextField.h"
#include "ui/common/SegmentedControl.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Writes a picture file (the format named apart from the extension when given).
QString writePicture(const QString& folder, const QString& relative, const QSize& size = {60, 40},
                     const char* format = nullptr)
{
    // Missing folders on the way are created. Without a named format the file's suffix decides, so
    // "top.jpg" becomes a JPEG; a name without a suffix needs the format given. Failure ends the
    // program, since the callers cannot go on without their picture.
    const QString path = folder + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path, format ? format : QFileInfo(path).suffix().toLatin1().constData()))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString writeFile(const QString& folder, const QString& relative, const QByteArray& bytes)
{
    // Comparing the count catches a short write. Empty bytes are allowed and leave a file of zero
    // length.
    const QString path = folder + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A picture as a copy broken off midway leaves it: the first part of its bytes.
QString writeCutOffPicture(const QString& folder, const QString& relative, const char* format)
{
    // A full picture of 400 by 300 is written in the same folder, read back and removed, so that a
    // later listing finds just the damaged one.
    const QString whole =
        writePicture(folder, QStringLiteral("whole.") + QLatin1String(format), {400, 300}, format);
    QFile file(whole);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(whole));
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(whole);
    // Keeps the first two thirds: of 9000 bytes, 6000 stay. The header survives, so the file still
    // looks like a picture when opened.
    return writeFile(folder, relative, bytes.left(bytes.size() * 2 / 3));
}

QStringList relativePaths(const BulkImportItemList& items, const QString& folder)
{
    // Keeps the order of the items, so the listing's order is compared as well.
    QStringList paths;
    for (const BulkImportItem& item : items)
        paths << QDir(folder).relativeFilePath(item.imagePath);
    return paths;
}

// Every posting of one notification, with its object.
struct Posts {
    // The handler holds this object's address, so it has to stay where it was made. A posting
    // without an object adds an invalid variant, and thus still counts.
    explicit Posts(const QString& name)
    {
        NotificationCenter::defaultCenter()->observe(
            name, &context, [this](const auto& note) { objects << note.object; });
    }
    QObject context;
    QVariantList objects;
};

QList<std::shared_ptr<SB_InventoryItem>> items()
{
    // Returns a copy of the list whose pointers still lead to the live records. The list itself
    // has to exist.
    return *QNData::shared()->appData()->assetscat;
}

QList<std::shared_ptr<QNP_InventoryDocument>> documents()
{
    // The same for documents; the copy keeps the order in which they were added.
    return *QNData::shared()->appData()->documents;
}

// "name=photos" for every item with photos, sorted.
QStringList photosByItem()
{
    // Items without photos are left out, and sorting makes the result independent of the store's
    // order. Two items named Lamp with one photo apiece give "Lamp=1" twice, while one item with
    // both gives "Lamp=2".
    QStringList lines;
    for (const auto& item : items()) {
        const auto docs = QNData::shared()->getInventoryItemDocuments(item->ID);
        if (docs && !docs->isEmpty())
            lines << QStringLiteral("%1=%2").arg(item->Name.value_or(QString())).arg(docs->size());
    }
    lines.sort();
    return lines;
}

BulkImportItem row(const QString& path, const QString& name = {})
{
    // Fills the fields directly without touching the disk, so a test of names alone can use a path
    // such as "/x/a.jpg" that does not exist. The small image just keeps the thumbnail from being
    // null.
    BulkImportItem item;
    item.imagePath = path;
    item.imageURL = QUrl::fromLocalFile(path);
    item.imageThumbnail = QImage(8, 8, QImage::Format_RGB32);
    item.inventoryName = name;
    return item;
}

void waitForHud(QWidget& panel)
{
    // The panel's work has ended once its progress display is gone. The macro keeps the event loop
    // running meanwhile, for up to 20 seconds, so the work can report back.
    QTRY_VERIFY_WITH_TIMEOUT(!panel.findChild<ProgressHud*>(), 20000);
}

} // namespace

class TestBulkImport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void listsImageFilesOnly();
    void listsNothingForAFolderWithoutImages();
    void namesAndMatchesRows_data();
    void namesAndMatchesRows();
    void storesPhotosWithTheirFiles();
    void keepsMainPhotos();
    void writesThumbnailsWithinTheLimit_data();
    void writesThumbnailsWithinTheLimit();
    void importsFilesWithoutAPictureWithTheirTypeIcon();
    void leavesOutFilesThatCannotBeCopied();
    void leavesOutPicturesThatNoReaderOpens();
    void leavesOutPicturesThatDoNotDecodeWhole_data();
    void leavesOutPicturesThatDoNotDecodeWhole();
    void endsWithAnAccountOfWhatItDid();

    void modelEditsNames();
    void pickerOffersEveryItem();
    void pickingFillsTheRow();
    void tabEndsEditingAtTheEnds();
    void scrollingEndsEditingKeepingTheText();
    void importUsesTheTextBeingTyped();
    void emptyFolderImportsNothingAndSaves();
    void failedSaveLeavesTheInventoryAsItWas();
    void cancelChangesNothing();
    void placeholderFollowsTheNaming();
};

void TestBulkImport::initTestCase()
{
    // Standard locations point to test folders from here on, away from the user's own data.
    // Popovers open and close without animation, which keeps the checks on their visibility short.
    QStandardPaths::setTestModeEnabled(true);
    Popover::setAnimationDuration(0);
    QVERIFY(EnglishPlurals::install());
}

void TestBulkImport::listsImageFilesOnly()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    writePicture(folder, QStringLiteral("top.jpg"));
    // Larger than the 80 by 40 asked for below, so its thumbnail shows whether pictures are scaled
    // down.
    writePicture(folder, QStringLiteral("sub/deeper/inner.png"), QSize(400, 300));
    // Hidden files, and visible files in hidden folders, are both passed over.
    writePicture(folder, QStringLiteral(".hidden.jpg"));
    writePicture(folder, QStringLiteral(".hiddenfolder/inside.jpg"));
    // The name decides whether a file is listed, the content how it is read: PNG data under ".jpg"
    // is listed with a thumbnail, while a real picture without an extension is not listed.
    writePicture(folder, QStringLiteral("png-content.jpg"), {60, 40}, "png");
    writePicture(folder, QStringLiteral("noextension"), {60, 40}, "png");
    // Listed whatever their content: no picture reads from them.
    writeFile(folder, QStringLiteral("garbage.jpg"), "not a picture");
    // The length is given because the data contains zero bytes, at which a plain string would end.
    writeFile(folder, QStringLiteral("raw/IMG_0001.CR2"), QByteArray("II*\0\x10\0\0\0CR", 10));
    writeFile(folder, QStringLiteral("scan.tif"), "MM\0*\0\0\0\x08 broken tiff");
    writeFile(folder, QStringLiteral("notes.txt"), "notes");
    // A link back to its own folder would send a listing that follows it round in circles. The
    // second link has a picture's name but leads nowhere.
    QVERIFY(QFile::link(folder, folder + QStringLiteral("/sub/loop")));
    QVERIFY(QFile::link(folder + QStringLiteral("/gone.jpg"),
                        folder + QStringLiteral("/dangling.jpg")));
    // Opening a FIFO would block the listing for good.
    QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/fifo.jpg")).constData(), 0600),
             0);

    // The list comes sorted by path, subfolders included, and with null thumbnails where no
    // picture could be read.
    BulkImportItemList listed = BulkImportListing::list(folder, QSize(80, 40));
    const QStringList expected{
        QStringLiteral("garbage.jpg"),          QStringLiteral("png-content.jpg"),
        QStringLiteral("raw/IMG_0001.CR2"),     QStringLiteral("scan.tif"),
        QStringLiteral("sub/deeper/inner.png"), QStringLiteral("top.jpg")};
    QCOMPARE(relativePaths(listed, folder), expected);
    // Positions 0, 2 and 3 are garbage.jpg, the CR2 file and scan.tif, the three that no picture
    // reads from.
    const QStringList withoutPicture{expected.at(0), expected.at(2), expected.at(3)};
    for (const BulkImportItem& item : std::as_const(listed))
        QCOMPARE(item.imageThumbnail.isNull(),
                 withoutPicture.contains(QDir(folder).relativeFilePath(item.imagePath)));
    // Those get the icon of their type, at the row's size.
    BulkImportListing::addTypeIcons(listed, QSize(80, 40));
    for (const BulkImportItem& item : std::as_const(listed)) {
        QVERIFY(!item.imageThumbnail.isNull());
        // Icons fill the size asked for exactly, whereas real pictures just have to stay within it
        // and may be smaller.
        if (withoutPicture.contains(QDir(folder).relativeFilePath(item.imagePath)))
            QCOMPARE(item.imageThumbnail.size(), QSize(80, 40));
        QVERIFY(item.imageThumbnail.width() <= 80 && item.imageThumbnail.height() <= 40);
        QCOMPARE(item.imageURL, QUrl::fromLocalFile(item.imagePath));
        // A fresh row has no name and no picked item, and is set to make a new item.
        QVERIFY(item.crateNewItem);
        QVERIFY(!item.inventoryID);
        QVERIFY(item.inventoryName.isEmpty());
    }
}

void TestBulkImport::listsNothingForAFolderWithoutImages()
{
    QTemporaryDir dir;
    // The folder is not empty, so the empty result comes from the file's type.
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("notes");
    text.close();
    QVERIFY(BulkImportListing::list(dir.path(), QSize(80, 40)).isEmpty());
}

void TestBulkImport::namesAndMatchesRows_data()
{
    QTest::addColumn<QStringList>("files");
    // A typed name, "pick:ID" for a picked item, or "pick:ID>text" for a pick retyped.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("newItems");
    // The inventory starts with two items, Kitchen chair and Lamp. An itemCount of 2 therefore
    // means that no item was made, 3 that one was and 4 that two were.
    QTest::addColumn<QStringList>("photos");
    QTest::addColumn<int>("itemCount");

    // Longer than a name taken from a file may be; the expected name keeps the first 128 of these
    // 200 characters.
    const QString longName(200, QLatin1Char('x'));
    QTest::newRow("file name gives an existing item")
        << QStringList{"Kitchen chair.jpeg"} << QStringList{""} << true << false
        << QStringList{"Kitchen chair=1"} << 2;
    QTest::newRow("file name gives a new item") << QStringList{"Sofa.jpg"} << QStringList{""}
                                                << true << false << QStringList{"Sofa=1"} << 3;
    QTest::newRow("long file name is cut")
        << QStringList{longName + ".jpg"} << QStringList{""} << true << false
        << QStringList{longName.left(128) + "=1"} << 3;
    // The second row has to find the item that the first row has just made, which gives 2 + 1 = 3
    // items rather than 4.
    QTest::newRow("one new name twice gives one item")
        << QStringList{"a.jpg", "b.jpg"} << QStringList{"Desk", "Desk"} << false << false
        << QStringList{"Desk=2"} << 3;
    QTest::newRow("an existing name twice")
        << QStringList{"a.jpg", "b.jpg"} << QStringList{"Lamp", "Lamp"} << true << false
        << QStringList{"Lamp=2"} << 2;
    // Here a typed name is not matched with existing items: both rows make a Lamp of their own, 2
    // + 2 = 4, and the old Lamp gets nothing. The empty third row is skipped although automatic
    // naming is on.
    QTest::newRow("new-items mode: an item per named row, empty rows skipped")
        << QStringList{"a.jpg", "b.jpg", "c.jpg"} << QStringList{"Lamp", "Lamp", ""} << true << true
        << QStringList{"Lamp=1", "Lamp=1"} << 4;
    // A picked item is taken by its ID even in this mode, so the existing Lamp gets the photo and
    // the count stays at 2.
    QTest::newRow("new-items mode: a pick still counts")
        << QStringList{"a.jpg"} << QStringList{"pick:LAMP"} << true << true << QStringList{"Lamp=1"}
        << 2;
    // Typing over a pick drops the ID, or the photo would still go to the Lamp.
    QTest::newRow("a retyped pick matches by name")
        << QStringList{"a.jpg"} << QStringList{"pick:LAMP>Kitchen chair"} << false << false
        << QStringList{"Kitchen chair=1"} << 2;
    // The pick carries the name Lamp along with an ID that no item has. The row is dropped instead
    // of being matched by that name, as Lamp gets one photo and not two, and no message is
    // reported for it.
    QTest::newRow("a picked item deleted meanwhile")
        << QStringList{"a.jpg", "b.jpg"} << QStringList{"pick:GONE", "Lamp"} << false << false
        << QStringList{"Lamp=1"} << 2;
    // With automatic naming off an empty name means skip, even though the file name would match an
    // item.
    QTest::newRow("empty rows without automatic naming")
        << QStringList{"Kitchen chair.jpg"} << QStringList{""} << false << false << QStringList{}
        << 2;
}

void TestBulkImport::namesAndMatchesRows()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, names);
    QFETCH(bool, automatic);
    QFETCH(bool, newItems);
    QFETCH(QStringList, photos);
    QFETCH(int, itemCount);

    TempInventory home;
    StoreFixture store;
    store.item(QStringLiteral("CHAIR"), QStringLiteral("Kitchen chair"));
    store.item(QStringLiteral("LAMP"), QStringLiteral("Lamp"));
    QTemporaryDir sources;
    BulkImportItemList rows;
    // Files and names are parallel lists; position i of both describes one row.
    for (qsizetype i = 0; i < files.size(); ++i) {
        BulkImportItem item = row(writePicture(sources.path(), files.at(i)));
        const QString name = names.at(i);
        if (name.startsWith(QLatin1String("pick:"))) {
            // "pick:LAMP>Kitchen chair" loses its first 5 characters and splits into the ID "LAMP"
            // and the typed text "Kitchen chair". Without a ">" there is just the ID.
            const QStringList parts = name.mid(5).split(QLatin1Char('>'));
            item.pick(parts.first(), QStringLiteral("Lamp"));
            if (parts.size() > 1)
                item.setTypedName(parts.at(1));
        } else {
            item.setTypedName(name);
        }
        rows << item;
    }

    BulkImportJob job(rows, {.automaticNaming = automatic, .newItems = newItems});
    // The files are worked through here, and finish() then brings the result into the inventory.
    // Its list holds a line for a file left out, so an empty list means that no file was refused.
    job.run();
    QCOMPARE(job.finish(), QStringList());
    QCOMPARE(photosByItem(), photos);
    QCOMPARE(items().size(), itemCount);
}

void TestBulkImport::storesPhotosWithTheirFiles()
{
    TempInventory home;
    StoreFixture store;
    QTemporaryDir sources;
    // The upper-case extension shows that the stored copy keeps its spelling.
    const QString source =
        writePicture(sources.path(), QStringLiteral("Clock.PNG"), {50, 30}, "png");
    // The row has no name of its own, so the item is called after the file without its extension.
    BulkImportJob job({row(source)}, {.automaticNaming = true});
    job.run();
    QCOMPARE(job.finish(), QStringList());

    QCOMPARE(items().size(), 1);
    const auto item = items().first();
    QCOMPARE(item->Name, QStringLiteral("Clock"));
    QVERIFY(item->trackValues);
    QCOMPARE(documents().size(), 1);
    const auto document = documents().first();
    const QString id = document->ID.value();
    // The links run both ways: the new item names the document as its main photo, and the document
    // names the item.
    QCOMPARE(item->PrimaryDocumentID, id);
    QCOMPARE(document->itemID, item->ID);
    QCOMPARE(document->name, QStringLiteral("Clock"));
    QCOMPARE(document->desc, QString());
    QVERIFY(!document->type);
    QVERIFY(document->dateAdded);
    // Stored files are named after the document's ID, not after the source. Two sources with the
    // same file name therefore do not meet in the documents folder.
    QCOMPARE(document->path, home.path(id + QStringLiteral(".PNG")));
    QCOMPARE(document->thumbnail, home.path(id + QStringLiteral("_t.jpg")));
    QFile copy(*document->path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QFile original(source);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // The photo is copied byte for byte; it is not written anew as a picture.
    QCOMPARE(copy.readAll(), original.readAll());
    // Nothing is left under a temporary name.
    QCOMPARE(FolderSnapshot::files(home.documentsFolder()),
             QStringList({id + QStringLiteral(".PNG"), id + QStringLiteral("_t.jpg")}));
}

void TestBulkImport::keepsMainPhotos()
{
    TempInventory home;
    StoreFixture store;
    // Three starting states are compared: an ID already set, an empty text and, for the item made
    // below, no value at all. The first two stay as they are, so an empty text counts as set and
    // just a missing value is filled.
    store.item(QStringLiteral("A"), QStringLiteral("Has one"))->PrimaryDocumentID =
        QStringLiteral("OLD");
    store.item(QStringLiteral("B"), QStringLiteral("Empty text"))->PrimaryDocumentID = QString();
    QTemporaryDir sources;
    const QString file = writePicture(sources.path(), QStringLiteral("p.jpg"));
    // One source serves four rows, so importing must leave it in place. The last two rows share
    // one new item.
    const BulkImportItemList rows = {
        row(file, QStringLiteral("Has one")), row(file, QStringLiteral("Empty text")),
        row(file, QStringLiteral("New")), row(file, QStringLiteral("New"))};
    BulkImportJob job(rows, {});
    job.run();
    QCOMPARE(job.finish(), QStringList());
    QCOMPARE(items().at(0)->PrimaryDocumentID, QStringLiteral("OLD"));
    QCOMPARE(items().at(1)->PrimaryDocumentID, QString());
    // Documents follow the order of the rows: 0 and 1 belong to the existing items, and 2 is the
    // first photo of the new one. Its second photo, document 3, must not take over.
    QCOMPARE(items().at(2)->PrimaryDocumentID, documents().at(2)->ID);
}

void TestBulkImport::writesThumbnailsWithinTheLimit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("thumbnail");
    // Up to 229 by 280 a picture keeps its size. Beyond either bound the thumbnail is exactly 229
    // by 280, whatever the proportions: 200 by 400 is too tall, and its width grows from 200 to
    // 229.
    QTest::newRow("small") << QSize(100, 60) << QSize(100, 60);
    QTest::newRow("at the limit") << QSize(229, 280) << QSize(229, 280);
    QTest::newRow("wide") << QSize(1000, 500) << QSize(229, 280);
    QTest::newRow("only too tall") << QSize(200, 400) << QSize(229, 280);
}

void TestBulkImport::writesThumbnailsWithinTheLimit()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, thumbnail);
    TempInventory home;
    StoreFixture store;
    QTemporaryDir sources;
    // The name is given because the default options are not relied on to supply one.
    BulkImportJob job({row(writePicture(sources.path(), QStringLiteral("p.png"), picture), "P")},
                      {});
    job.run();
    job.finish();
    // Measured from the file on disk, so it covers what was written and not just what was
    // computed.
    QCOMPARE(QImage(documents().first()->thumbnail.value()).size(), thumbnail);
}

void TestBulkImport::importsFilesWithoutAPictureWithTheirTypeIcon()
{
    TempInventory home;
    StoreFixture store;
    QTemporaryDir sources;
    // Data that no picture reader opens, under an extension that is still accepted as an image.
    const QByteArray raw("II*\0\x10\0\0\0CR\x02\0 raw sensor data", 24);
    const QString source = writeFile(sources.path(), QStringLiteral("IMG_0001.CR2"), raw);
    // Made before the panel, so that the closing message is recorded instead of waiting for a
    // user.
    ScriptedDialogs dialogs;
    BulkImportPanelVC panel;
    panel.listFolder(sources.path());
    waitForHud(panel);
    QCOMPARE(panel.imageArray().size(), 1);
    // The panel supplies the type icon after listing; without it the row would have a null
    // thumbnail.
    QVERIFY(!panel.imageArray().first().imageThumbnail.isNull());
    panel.importClick();
    waitForHud(panel);
    QCOMPARE(dialogs.requests().size(), 1);
    // With no file refused the closing message is plain information; a refusal turns it into a
    // warning.
    QCOMPARE(dialogs.requests().first().kind, Dialogs::Kind::Information);

    QCOMPARE(photosByItem(), QStringList{QStringLiteral("IMG_0001=1")});
    const auto document = documents().first();
    const QString id = document->ID.value();
    QCOMPARE(document->path, home.path(id + QStringLiteral(".CR2")));
    QFile copy(*document->path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), raw);
    QCOMPARE(document->thumbnail, home.path(id + QStringLiteral("_t.jpg")));
    // The reader looks at the content, so this confirms that the thumbnail really is a JPEG. One
    // made from a type icon measures 150 by 210, not the 229 by 280 of a large photo.
    QImageReader thumbnail(*document->thumbnail);
    QCOMPARE(thumbnail.format(), QByteArray("jpeg"));
    QCOMPARE(thumbnail.size(), QSize(150, 210));
    // The panel also saves the inventory, which adds the data file to the copy and its thumbnail.
    // A job run on its own leaves just those two.
    QCOMPARE(FolderSnapshot::files(home.documentsFolder()),
             QStringList({id + QStringLiteral(".CR2"), id + QStringLiteral("_t.jpg"),
                          QFileInfo(QNData::shared()->dataFilePath()).fileName()}));
}

void TestBulkImport::leavesOutFilesThatCannotBeCopied()
{
    TempInventory home;
    StoreFixture store;
    QTemporaryDir sources;
    const QString kept = writePicture(sources.path(), QStringLiteral("kept.jpg"));
    const QString removed = writePicture(sources.path(), QStringLiteral("removed.jpg"));
    const QString replaced = writePicture(sources.path(), QStringLiteral("replaced.jpg"));
    // The rows are made while the files still exist; the changes below happen between listing and
    // import. One path then leads nowhere and the other to a folder.
    const BulkImportItemList rows = {row(removed, "Removed"), row(replaced, "Replaced"),
                                     row(kept, "Kept")};
    QVERIFY(QFile::remove(removed));
    QVERIFY(QFile::remove(replaced));
    QVERIFY(QDir().mkdir(replaced));

    BulkImportJob job(rows, {});
    job.run();
    const QStringList leftOut = job.finish();
    // The messages follow the order of the rows and contain the path, so the user can tell which
    // file is meant.
    QCOMPARE(leftOut.size(), 2);
    QVERIFY(leftOut.at(0).contains(removed));
    QVERIFY(leftOut.at(1).contains(replaced));
    QCOMPARE(photosByItem(), QStringList{QStringLiteral("Kept=1")});
    // No item is made for a refused file, even though its row had a name for a new one.
    QCOMPARE(items().size(), 1);
    for (const auto& document : documents())
        QVERIFY(QFileInfo(document->path.value()).isFile());
    // The copy and the thumbnail of the one good file; the failures leave nothing behind.
    QCOMPARE(FolderSnapshot::files(home.documentsFolder()).size(), 2);
}

// A zero-byte ".jpg" or a text file named ".png" is no photo: named and not counted.
void TestBulkImport::leavesOutPicturesThatNoReaderOpens()
{
    TempInventory home;
    StoreFixture store;
    QTemporaryDir sources;
    const QString empty = writeFile(sources.path(), QStringLiteral("empty.jpg"), {});
    const QString text = writeFile(sources.path(), QStringLiteral("notes.png"), "just a note\n");
    const QString kept = writePicture(sources.path(), QStringLiteral("kept.jpg"));
    // The good file stands last, so the job has to carry on after two refusals.
    BulkImportJob job({row(empty, "Empty"), row(text, "Notes"), row(kept, "Kept")}, {});
    job.run();
    const QStringList leftOut = job.finish();
    // The whole text is compared. A CR2 file that no reader opens is imported with an icon, but
    // names ending in .jpg or .png promise a readable picture.
    QCOMPARE(leftOut, QStringList({empty + QStringLiteral(": its name says it is a picture, but no "
                                                          "picture can be read from it"),
                                   text + QStringLiteral(": its name says it is a picture, but no "
                                                         "picture can be read from it")}));
    QCOMPARE(photosByItem(), QStringList{QStringLiteral("Kept=1")});
    QCOMPARE(items().size(), 1);
    QCOMPARE(FolderSnapshot::files(home.documentsFolder()).size(), 2);
}

// A JPEG cut off by a broken copy still shows its upper part in a viewer; taken, it would be an
// item's photo with its lower part grey. It is left out, naming the file, with no copy behind.
void TestBulkImport::leavesOutPicturesThatDoNotDecodeWhole_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("JPEG") << "jpg";
    QTest::newRow("PNG") << "png";
}

void TestBulkImport::leavesOutPicturesThatDoNotDecodeWhole()
{
    QFETCH(QString, format);
    TempInventory home;
    StoreFixture store;
    QTemporaryDir sources;
    // The file has the right beginning for its format, so the damage shows when the whole picture
    // is decoded and not when it is opened.
    const QString cut =
        writeCutOffPicture(sources.path(), "cut." + format, format.toLatin1().constData());
    const QString kept = writePicture(sources.path(), QStringLiteral("kept.jpg"));
    BulkImportJob job({row(cut, "Cut"), row(kept, "Kept")}, {});
    job.run();
    QCOMPARE(job.finish(),
             QStringList{cut + QStringLiteral(": the picture cannot be read whole; the file is cut "
                                              "off or damaged")});
    QCOMPARE(photosByItem(), QStringList{QStringLiteral("Kept=1")});
    QCOMPARE(items().size(), 1);
    // Just the good file's copy and thumbnail remain, so the cut file's copy was not kept.
    QCOMPARE(FolderSnapshot::files(home.documentsFolder()).size(), 2);
}

// The close says what came of the folder: photos added to items already there, items made,
// and each file refused with its reason.
void TestBulkImport::endsWithAnAccountOfWhatItDid()
{
    TempInventory home;
    StoreFixture store;
    store.item(QStringLiteral("LAMP"), QStringLiteral("Lamp"));
    QTemporaryDir sources;
    // The four files cover the possible outcomes: Lamp.jpg meets the existing item by its file
    // name, "Lamp 2.jpg" is sent to it by hand, Chair.jpg makes a new item and Sofa.jpg is
    // refused.
    writePicture(sources.path(), QStringLiteral("Lamp.jpg"));
    writePicture(sources.path(), QStringLiteral("Lamp 2.jpg"));
    writePicture(sources.path(), QStringLiteral("Chair.jpg"));
    const QString cut = writeCutOffPicture(sources.path(), QStringLiteral("Sofa.jpg"), "jpg");
    ScriptedDialogs dialogs;
    BulkImportPanelVC panel;
    panel.listFolder(sources.path());
    waitForHud(panel);
    QCOMPARE(panel.imageArray().size(), 4);
    // The row is looked up by its path instead of a fixed number, so this does not depend on the
    // sorting of the names.
    for (int row = 0; row < panel.imageArray().size(); ++row)
        if (panel.imageArray().at(row).imagePath.endsWith(QLatin1String("Lamp 2.jpg")))
            panel.model()->setTypedName(row, QStringLiteral("Lamp"));
    panel.importClick();
    waitForHud(panel);

    QCOMPARE(photosByItem(), QStringList({"Chair=1", "Lamp=2"}));
    QCOMPARE(dialogs.requests().size(), 1);
    const Dialogs::Request account = dialogs.requests().first();
    // One refused file is enough to make the message a warning, although three photos went in.
    QCOMPARE(account.kind, Dialogs::Kind::Warning);
    QCOMPARE(account.text, QStringLiteral("3 photos imported."));
    // The parts add up to the headline: 2 photos for the existing Lamp and 1 for the new Chair
    // make 3. The refused file is not in that count and is named with its reason.
    QCOMPARE(account.informativeText,
             QStringLiteral("2 photos added to items already in the inventory.\n\n"
                            "1 new item made for photos of no item in the inventory; it has no "
                            "price or value yet.\n\n"
                            "Some files were not imported:\n") +
                 cut +
                 QStringLiteral(": the picture cannot be read whole; the file is cut off "
                                "or damaged"));
}

void TestBulkImport::modelEditsNames()
{
    BulkImportModel model;
    // Watches the model from the start, so the rebuild and the edits below must send matching
    // signals.
    QAbstractItemModelTester tester(&model);
    BulkImportItem picked = row(QStringLiteral("/x/a.jpg"));
    picked.pick(QStringLiteral("LAMP"), QStringLiteral("Lamp"));
    model.rebuild({picked, row(QStringLiteral("/x/b.jpg"))});
    // Writing back the same text keeps the pick. Opening an editor and leaving it unchanged must
    // not loosen the link to the item.
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("Lamp"), Qt::EditRole));
    QCOMPARE(model.items().at(0).inventoryID, QStringLiteral("LAMP"));
    // A different text removes the picked ID, so the row will be matched by its name.
    model.setTypedName(0, QStringLiteral("Lamp 2"));
    QVERIFY(!model.items().at(0).inventoryID);
    QCOMPARE(model.items().at(0).inventoryName, QStringLiteral("Lamp 2"));
    model.pick(1, QStringLiteral("LAMP"), QStringLiteral("Lamp"));
    // Clearing the name also drops the pick; otherwise an empty-looking row would still import
    // into that item.
    model.setTypedName(1, QString());
    QVERIFY(!model.items().at(1).inventoryID);
    QCOMPARE(model.index(1, 0).data().toString(), QString());
}

void TestBulkImport::pickerOffersEveryItem()
{
    TempInventory home;
    StoreFixture store;
    const QString thumbnail = writePicture(home.documentsFolder(), QStringLiteral("t.jpg"));
    // Alpha has a main photo with a thumbnail, the plain case.
    auto a = store.item(QStringLiteral("A"), QStringLiteral("Alpha"));
    a->desc = QStringLiteral("first");
    a->PrimaryDocumentID = QStringLiteral("DA");
    store.document(QStringLiteral("DA"), QStringLiteral("A"), {}, QStringLiteral("t.jpg"));
    store.item(QStringLiteral("B"), QStringLiteral("Beta"));
    // Beta has no main photo. Its first document has no thumbnail and its second one does, so the
    // search has to go past the first.
    store.document(QStringLiteral("DB1"), QStringLiteral("B"));
    store.document(QStringLiteral("DB2"), QStringLiteral("B"), {}, QStringLiteral("t.jpg"));
    // Gamma names a main photo without a thumbnail. The result is no image, as nothing else is
    // tried in its place.
    store.item(QStringLiteral("C"), QStringLiteral("Gamma"))->PrimaryDocumentID =
        QStringLiteral("DB1");

    const GenericSelectionRecordList records = BulkImportPanelVC::itemRecords();
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0)->ID, QStringLiteral("A"));
    QCOMPARE(records.at(0)->name, QStringLiteral("Alpha"));
    QCOMPARE(records.at(0)->subtitle, QStringLiteral("first"));
    QVERIFY(!records.at(0)->image.isNull());
    QCOMPARE(records.at(1)->name, QStringLiteral("Beta"));
    QVERIFY(!records.at(1)->image.isNull());
    // A main photo without a thumbnail gives none.
    QVERIFY(records.at(2)->image.isNull());
}

void TestBulkImport::pickingFillsTheRow()
{
    TempInventory home;
    StoreFixture store;
    store.item(QStringLiteral("A"), QStringLiteral("Alpha"));
    store.item(QStringLiteral("B"), QStringLiteral("Beta"));
    BulkImportPanelVC panel;
    // Rows are set directly, without a folder; picking an item does not need the files.
    panel.model()->rebuild({row(QStringLiteral("/x/a.jpg")), row(QStringLiteral("/x/b.jpg"))});
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    // A press on the row's picker button opens the picker, not the name's editor.
    const QRect cell = panel.mainTableView()->visualRect(panel.model()->index(1, 0));
    // 18 pixels in from the right edge lies on the picker button, so the number has to follow the
    // cell's layout.
    const QPoint button(cell.right() - 18, cell.center().y());
    QTest::mouseClick(panel.mainTableView()->viewport(), Qt::LeftButton, {}, button);
    // No widget sits on the cell, which means that the press did not open the name's editor as
    // well.
    QVERIFY(!panel.mainTableView()->indexWidget(panel.model()->index(1, 0)));
    QCOMPARE(panel.inventorySelectionRowIndex(), 1);
    // A guarded pointer turns null when the picker is deleted, which the last check relies on.
    QPointer<GenericSelectionVC> picker = panel.itemPicker();
    QVERIFY(picker);
    QTRY_VERIFY(panel.RBLSelectColumnPopover()->isVisible());
    QCOMPARE(picker->ViewTitle(), QStringLiteral("Select Item"));
    QCOMPARE(picker->selectionRecords().size(), 2);

    // Selecting a record is the choice itself, with no further confirmation. Record 1 is Beta, and
    // it goes to row 1, the row whose button was pressed.
    picker->mainTableView()->selectRow(1);
    QCOMPARE(panel.imageArray().at(1).inventoryID, QStringLiteral("B"));
    QCOMPARE(panel.imageArray().at(1).inventoryName, QStringLiteral("Beta"));
    QVERIFY(!panel.itemPicker());
    // The panel lets go of the picker at once, but the object may be deleted later by the event
    // loop, hence the wait.
    QTRY_VERIFY(!picker);
}

void TestBulkImport::tabEndsEditingAtTheEnds()
{
    TempInventory home;
    StoreFixture store;
    BulkImportPanelVC panel;
    panel.model()->rebuild({row(QStringLiteral("/x/a.jpg")), row(QStringLiteral("/x/b.jpg")),
                            row(QStringLiteral("/x/c.jpg"))});
    panel.show();
    panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    HoverEditTableView3* table = panel.mainTableView();
    // Gives null when the focus is somewhere other than a name field.
    const auto editor = [] { return qobject_cast<QNTableTextField*>(QApplication::focusWidget()); };
    // Asks the table itself whether the current cell has an editor, which does not depend on the
    // focus.
    const auto editing = [&] { return table->indexWidget(table->currentIndex()) != nullptr; };

    table->startEditModeForRow(1);
    QVERIFY(editor());
    QTest::keyClicks(editor(), QStringLiteral("Middle"));
    QTest::keyClick(editor(), Qt::Key_Tab);
    // The next row's field may open after the key event has been handled, so the check is repeated
    // until it is there.
    QTRY_VERIFY(editor());
    QCOMPARE(panel.currentlySelectedRow(), 2);
    // Leaving with Tab stores the text in the row it was typed in.
    QCOMPARE(panel.imageArray().at(1).inventoryName, QStringLiteral("Middle"));

    // Row 2 is the last of three: Tab closes the field and neither wraps to the top nor changes
    // the selection.
    QTest::keyClick(editor(), Qt::Key_Tab);
    // The expected result is that nothing opens, so there is no state to wait for; the pause gives
    // a late editor time to appear.
    QTest::qWait(20);
    QVERIFY(!editing());
    QCOMPARE(panel.currentlySelectedRow(), 2);

    table->startEditModeForRow(0);
    QVERIFY(editor());
    // The same at the other end: going back from row 0 does not lead to the last row.
    QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::qWait(20);
    QVERIFY(!editing());
    QCOMPARE(panel.currentlySelectedRow(), 0);
}

void TestBulkImport::scrollingEndsEditingKeepingTheText()
{
    BulkImportPanelVC panel;
    BulkImportItemList rows;
    // Forty rows are meant to be more than the table can show, so that the scroll bar has
    // somewhere to go.
    for (int i = 0; i < 40; ++i)
        rows << row(QStringLiteral("/x/%1.jpg").arg(i));
    panel.model()->rebuild(rows);
    panel.show();
    panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    HoverEditTableView3* table = panel.mainTableView();
    table->startEditModeForRow(0);
    auto* editor = qobject_cast<QNTableTextField*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Scrolled"));
    // Jumps to the end, which takes row 0 and its open field out of view.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    // Checked without waiting: the editor has to close during the scrolling itself, and its text
    // must be stored first.
    QVERIFY(!table->indexWidget(panel.model()->index(0, 0)));
    QCOMPARE(panel.imageArray().at(0).inventoryName, QStringLiteral("Scrolled"));
}

void TestBulkImport::importUsesTheTextBeingTyped()
{
    TempInventory home;
    StoreFixture store;
    ScriptedDialogs dialogs;
    QTemporaryDir sources;
    writePicture(sources.path(), QStringLiteral("one.jpg"));
    BulkImportPanelVC panel;
    Posts imported(NotificationNames::BULKImporterImport);
    // With automatic naming off the file name "one" cannot fill in, so the item's name can come
    // just from the typed text.
    panel.automaticNamingBtn()->setChecked(false);
    panel.show();
    panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    // The answer is queued before the click, because the folder dialog asks for it while the click
    // is being handled.
    dialogs.answerPaths({sources.path()});
    panel.selectFolderBtn()->click();
    waitForHud(panel);
    QCOMPARE(panel.selectedFolderPath()->text(), sources.path());
    QCOMPARE(panel.imageArray().size(), 1);

    panel.mainTableView()->startEditModeForRow(0);
    auto* editor = qobject_cast<QNTableTextField*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("Typed"));
    // The field is still open, without Enter or Tab. The import has to take over its text before
    // it reads the rows.
    panel.importClick();
    waitForHud(panel);
    QCOMPARE(imported.objects.size(), 1);
    QCOMPARE(photosByItem(), QStringList{QStringLiteral("Typed=1")});
    // The notification carries the imported rows, by then with the typed name.
    const auto posted = imported.objects.first().value<BulkImportItemList>();
    QCOMPARE(posted.size(), 1);
    QCOMPARE(posted.first().inventoryName, QStringLiteral("Typed"));
    QCOMPARE(dialogs.requests().size(), 2); // the folder choice, and the account
}

void TestBulkImport::emptyFolderImportsNothingAndSaves()
{
    TempInventory home;
    StoreFixture store;
    QTemporaryDir sources;
    ScriptedDialogs dialogs;
    BulkImportPanelVC panel;
    Posts imported(NotificationNames::BULKImporterImport);
    // A row left from an earlier folder, which the listing has to clear away even when it finds
    // nothing.
    panel.model()->rebuild({row(QStringLiteral("/x/old.jpg"))});
    panel.listFolder(sources.path());
    waitForHud(panel);
    QCOMPARE(panel.model()->rowCount(), 0);
    panel.importClick();
    waitForHud(panel);
    // Importing nothing still counts as finished: the notification is posted with an empty list,
    // and the data file is written.
    QCOMPARE(imported.objects.size(), 1);
    QVERIFY(imported.objects.first().value<BulkImportItemList>().isEmpty());
    QVERIFY(QFileInfo::exists(home.dataFile()));
    QVERIFY(items().isEmpty());
}

void TestBulkImport::failedSaveLeavesTheInventoryAsItWas()
{
    TempInventory home;
    StoreFixture store;
    auto lamp = store.item(QStringLiteral("LAMP"), QStringLiteral("Lamp"));
    QTemporaryDir sources;
    writePicture(sources.path(), QStringLiteral("a.jpg"));
    writePicture(sources.path(), QStringLiteral("b.jpg"));
    ScriptedDialogs dialogs;
    BulkImportPanelVC panel;
    Posts imported(NotificationNames::BULKImporterImport);
    panel.listFolder(sources.path());
    waitForHud(panel);
    // One row adds to an existing item and the other makes a new one, so both kinds of change have
    // to be taken back.
    panel.model()->setTypedName(0, QStringLiteral("Lamp"));
    panel.model()->setTypedName(1, QStringLiteral("New one"));
    // Taken after the listing and before the import. The folder and the list of items are compared
    // with this state afterwards.
    const QStringList before = FolderSnapshot::of(home.documentsFolder());
    const auto itemsBefore = items();

    // Set up after the preparations, so that the failure hits just the writes of the import.
    WriteSeam seam;
    seam.failWith(QStringLiteral("disk full"));
    panel.importClick();
    waitForHud(panel);

    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().kind, Dialogs::Kind::Critical);
    QVERIFY(dialogs.requests().first().text.startsWith(QLatin1String("ERROR: ")));
    QVERIFY(dialogs.requests().first().text.contains(QLatin1String("disk full")));
    // Without a successful save no import is announced, or listeners would take the photos as
    // stored.
    QVERIFY(imported.objects.isEmpty());
    // Compares pointers, so the same item objects must be there, with no new one among them.
    QCOMPARE(items(), itemsBefore);
    QVERIFY(documents().isEmpty());
    // The existing item had been given a main photo during the import; that is undone as well.
    QVERIFY(!lamp->PrimaryDocumentID);
    // Copies and thumbnails already placed in the folder are gone again.
    QCOMPARE(FolderSnapshot::of(home.documentsFolder()), before);
    // The rows stay, ready for another try.
    QCOMPARE(panel.imageArray().size(), 2);
    QCOMPARE(panel.imageArray().at(1).inventoryName, QStringLiteral("New one"));
}

void TestBulkImport::cancelChangesNothing()
{
    TempInventory home;
    StoreFixture store;
    store.item(QStringLiteral("LAMP"), QStringLiteral("Lamp"));
    BulkImportPanelVC panel;
    Posts closed(NotificationNames::BULKImporterClose);
    Posts imported(NotificationNames::BULKImporterImport);
    // The row names an existing item, so there is something that an import would have done.
    panel.model()->rebuild({row(QStringLiteral("/x/a.jpg"), QStringLiteral("Lamp"))});
    const QStringList before = FolderSnapshot::of(home.documentsFolder());
    panel.cancelBtn()->click();
    QCOMPARE(closed.objects.size(), 1);
    // Closing posts no object, unlike an import, which sends its rows.
    QVERIFY(!closed.objects.first().isValid());
    QVERIFY(imported.objects.isEmpty());
    QVERIFY(documents().isEmpty());
    QCOMPARE(FolderSnapshot::of(home.documentsFolder()), before);
}

void TestBulkImport::placeholderFollowsTheNaming()
{
    BulkImportPanelVC panel;
    // Read afresh at each call, since the text depends on two controls.
    const auto placeholder = [&] { return panel.model()->placeholder(); };
    const QString named = QStringLiteral("(item name-leave empty to name after file name)");
    const QString skipped = QStringLiteral("(item name-leave empty to skip the import)");
    QVERIFY(panel.automaticNamingBtn()->isChecked());
    QCOMPARE(placeholder(), named);
    // Selecting the segment and emitting its signal together stand for a user's click.
    panel.namingTypeSegCtl()->setSelectedSegment(1);
    emit panel.namingTypeSegCtl()->segmentClicked(1);
    // In new-items mode an empty row is skipped even with automatic naming on, and the hint has to
    // say so.
    QCOMPARE(placeholder(), skipped);
    panel.namingTypeSegCtl()->setSelectedSegment(0);
    emit panel.namingTypeSegCtl()->segmentClicked(0);
    QCOMPARE(placeholder(), named);
    // Without automatic naming empty rows are skipped in either mode, so the choice between the
    // modes is disabled too.
    panel.automaticNamingBtn()->setChecked(false);
    QCOMPARE(placeholder(), skipped);
    QVERIFY(!panel.namingTypeSegCtl()->isEnabled());
}

QTEST_MAIN(TestBulkImport)
#include "tst_bulkimport.moc"
