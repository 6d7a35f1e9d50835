/*
 * Checks how files and pictures become documents of an item or a location: which files appear in
 * the inventory folder, what the records say and which pointers of the owner change. A test builds
 * an Inventory, makes an AttachRequest for one of the roads into the program, attaches it, and
 * compares the result, the shared model and the folder on disk. The model and the folder come from
 * the QNData singleton, so the helpers speak of whatever inventory is installed at that moment.
 * Attaching has two steps, run() for the files and then finish() for the records; some tests call
 * them apart to look in between.
 */
#include "SampleFiles.h"
#include "support/Fixture.h"
#include "support/FolderSnapshot.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "media/core/DocumentAttach.h"
#include "media/core/StagedCopy.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <functional>

#include <sys/stat.h>

namespace {

const QString itemID = QStringLiteral("ITEM-1");
const QString locationID = QStringLiteral("LOC-1");

// The pointer is dereferenced unchecked, so a model has to be installed before the first call. The
// reference is to the live model, which is why tests take copies of what they want to compare
// later.
QNP_Model& model()
{
    return *QNData::shared()->appData();
}

QString folder()
{
    return QNData::shared()->inventoryFolder();
}

// Makes the open inventory's folder another one, as opening an inventory elsewhere does.
void moveInventoryTo(const QString& path)
{
    QNData::LoadResult opened;
    // The model already open goes in again, so the items and records a test holds still belong to
    // it and only the folder differs.
    opened.model = QNData::shared()->appData();
    opened.folder = path;
    QNData::shared()->install(opened);
}

QImage picture(const QSize& size, const QColor& colour = Qt::darkGreen)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture with the colour table, in blocks of 4 x 4 that take the colours in turn.
QImage palettePicture(const QSize& size, QImage::Format format, const QList<QRgb>& colours)
{
    QImage image(size, format);
    image.setColorTable(colours);
    // The column (0 to 3) plus four times the row picks the colour, modulo the table's size.
    // Sixteen colours therefore give each block its own. With two colours, the row adds an even
    // number and drops out, so a 640 pixel wide picture shows upright stripes of 160 pixels.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y, uint((x * 4 / size.width() + 4 * (y * 4 / size.height())) % colours.size()));
    return image;
}

// Equal but for what a JPEG at half quality changes.
bool near(const QColor& one, const QColor& other)
{
    // Each channel may be off by up to 24 of 255, and alpha is ignored. Palettes used with this
    // check need entries that lie further apart than that, or a mixed-up colour would pass.
    return std::abs(one.red() - other.red()) <= 24 && std::abs(one.green() - other.green()) <= 24 &&
           std::abs(one.blue() - other.blue()) <= 24;
}

QSize storedSize(const std::optional<QString>& path)
{
    // Reads the size through the image reader without decoding the picture. A missing path or an
    // unreadable file gives an invalid size, which equals none of the sizes the tests expect.
    return path ? QImageReader(*path).size() : QSize();
}

QByteArray readAll(const QString& path)
{
    // A file that cannot be opened reads as empty, just like a file with nothing in it.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files of the inventory folder other than the data file, by name.
QStringList storedFiles()
{
    QStringList files = FolderSnapshot::files(folder());
    files.removeAll(QString::fromLatin1(QNData::DataFileName));
    return files;
}

// The item and the location are made through the fixture by their initialisers, and members are
// initialised in order of declaration, so the fixture has to stay above them. Sources lie in a
// directory of their own, which lets a test check the inventory folder and the source folder
// separately.
struct Inventory {
    TempInventory home;
    StoreFixture fixture;
    std::shared_ptr<SB_InventoryItem> item = fixture.item(itemID, QStringLiteral("Camera"));
    std::shared_ptr<QNPAssetLocation> location =
        fixture.add(&QNP_Model::locationsArray, locationID, QStringLiteral("Cottage"));
    QTemporaryDir outside; // where sources come from

    QString source(const QString& name, const QByteArray& bytes = "content")
    {
        return SampleFiles::file(outside.path(), name, bytes);
    }
    QString photo(const QString& name, const QSize& size = {400, 300})
    {
        // The format is given as JPEG whatever the name says, so "scan" and "backup.tar.gz" are
        // real pictures too, and a test can vary the name without losing the thumbnail.
        return SampleFiles::picture(outside.path(), name, size, Qt::darkBlue, "jpeg");
    }
};

} // namespace

class TestDocumentAttach : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedFilesAreNamedAfterTheDocument_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("suffix"); // of the stored file, after "<ID>"
        // Without an extension the dot still stays, so the stored name is the ID followed by a
        // bare ".".
        QTest::newRow("no extension") << "scan"
                                      << ".";
        QTest::newRow("upper-case extension kept") << "Photo.JPEG"
                                                   << ".JPEG";
        QTest::newRow("last extension only") << "backup.tar.gz"
                                             << ".gz";
    }
    void storedFilesAreNamedAfterTheDocument()
    {
        QFETCH(QString, source);
        QFETCH(QString, suffix);
        Inventory inventory;
        const QString path = inventory.photo(source);
        const AttachResult result = DocumentAttach::attach(AttachRequest::itemDrop(itemID, {path}));
        // Comparing with an empty list, rather than checking for emptiness, makes a failure print
        // the messages themselves.
        QCOMPARE(result.errors, QStringList());
        QCOMPARE(result.documents.size(), 1);
        const auto& document = *result.documents.first();
        const QString id = *document.ID;
        QCOMPARE(document.path, QDir(folder()).filePath(id + suffix));
        QCOMPARE(readAll(*document.path), readAll(path));
        QCOMPARE(document.thumbnail, QDir(folder()).filePath(id + "_t.jpg"));
        QVERIFY(QFileInfo::exists(*document.thumbnail));
        QCOMPARE(document.itemID, itemID);
        // The document takes its name from the item it is dropped on, not from the file. The
        // source has to be there afterwards as well: attaching copies, it does not move.
        QCOMPARE(document.name, QStringLiteral("Camera"));
        QCOMPARE(document.type, 0.0);
        QVERIFY(QFile::exists(path));
    }

    void aPictureIsStoredAsPng()
    {
        Inventory inventory;
        auto request = AttachRequest::documentSheet(AttachRequest::Owner::Item, itemID);
        request.sources = {AttachSource::bitmap(picture({320, 240}))};
        request.name = QStringLiteral("Snapshot");
        const AttachResult result = DocumentAttach::attach(request);
        QCOMPARE(result.errors, QStringList());
        const auto& document = *result.documents.first();
        QCOMPARE(document.path, QDir(folder()).filePath(*document.ID + ".png"));
        // The signature is checked in the bytes because the ".png" in the name would not show
        // which encoder wrote the file.
        QVERIFY(readAll(*document.path).startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(storedSize(document.path), QSize(320, 240));
        // The picture is 4:3 but the thumbnail 5:7, so for a bitmap from the sheet the thumbnail
        // does not take the picture's proportions. A 4:3 file dropped on an item gives 150 x 113
        // instead, as the worker test below shows.
        QCOMPARE(storedSize(document.thumbnail), QSize(150, 210));
        QCOMPARE(document.name, QStringLiteral("Snapshot"));
    }

    void aFolderNamedWithUrlCharactersKeepsItsPath()
    {
        Inventory inventory;
        // In a URL, "#" starts the fragment, "?" the query and "%" an escape. A path that went
        // through a URL unescaped would be cut short or altered, so the stored paths are compared
        // with the plain folder name.
        const QString odd = inventory.home.path(QStringLiteral("Inventories #2 100% ready?"));
        moveInventoryTo(odd);
        const QString path = inventory.photo(QStringLiteral("photo.jpg"));
        const AttachResult result = DocumentAttach::attach(AttachRequest::itemDrop(itemID, {path}));
        QCOMPARE(result.errors, QStringList());
        const auto& document = *result.documents.first();
        QCOMPARE(document.path, odd + "/" + *document.ID + ".jpg");
        QCOMPARE(document.thumbnail, odd + "/" + *document.ID + "_t.jpg");
        QVERIFY(QFileInfo(*document.path).isFile());
    }

    void copiesCarryNoExecuteBit()
    {
        Inventory inventory;
        const QString path = inventory.source(QStringLiteral("run.sh"), "#!/bin/sh\necho hi\n");
        // These flags make mode 0711: the owner may do everything, the others may only execute.
        // The copy must come out as 0644, so it loses the execute bits and also gains read access
        // for group and others; the mode is set, not derived from the source.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                QFileDevice::ExeOther));
        const AttachResult result = DocumentAttach::attach(AttachRequest::itemDrop(itemID, {path}));
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(*result.documents.first()->path).constData(), &info), 0);
        // The mask leaves the permission bits alone, as st_mode also holds the file type.
        QCOMPARE(info.st_mode & 0777, mode_t(0644));
    }

    void firstRoadsMakeTheFirstDocumentTheMainPhoto_data()
    {
        using Make = std::function<AttachRequest(const QString& path)>;
        // A row carries a function instead of a finished request, because the path exists only
        // once the test has made its Inventory. The alias is local and so repeated in the test;
        // both must name the same type, since QFETCH asks for the column by its exact type.
        QTest::addColumn<Make>("road");
        QTest::addColumn<bool>("location");
        QTest::addColumn<bool>("first"); // the road's rule
        QTest::newRow("item drop")
            << Make([](const QString& path) { return AttachRequest::itemDrop(itemID, {path}); })
            << false << true;
        QTest::newRow("document sheet, location") << Make([](const QString& path) {
            auto request = AttachRequest::documentSheet(AttachRequest::Owner::Location, locationID);
            request.sources = {AttachSource::file(path)};
            return request;
        }) << true << true;
        QTest::newRow("album form") << Make([](const QString& path) {
            auto request = AttachRequest::documentForm(itemID);
            request.sources = {AttachSource::file(path)};
            return request;
        }) << false << true;
        // The one road here that leaves the main photo unset, even when the location has none yet.
        QTest::newRow("location drop") << Make([](const QString& path) {
            return AttachRequest::locationDrop(locationID, {path});
        }) << true << false;
    }
    void firstRoadsMakeTheFirstDocumentTheMainPhoto()
    {
        using Make = std::function<AttachRequest(const QString& path)>;
        QFETCH(Make, road);
        QFETCH(bool, location);
        QFETCH(bool, first);
        Inventory inventory;
        // A reference into the live owner, so each comparison below sees what the attach just
        // before it did.
        std::optional<QString>& mainPhoto =
            location ? inventory.location->PrimaryDocumentID : inventory.item->PrimaryDocumentID;
        const auto one = DocumentAttach::attach(road(inventory.photo("one.jpg"))).documents;
        QCOMPARE(one.size(), 1);
        QCOMPARE(mainPhoto, first ? one.first()->ID : std::nullopt);
        // The owner now has a main photo on the roads that set one, and a second document must not
        // take its place. On the location drop the pointer is still empty after both.
        const auto two = DocumentAttach::attach(road(inventory.photo("two.jpg"))).documents;
        QCOMPARE(two.size(), 1);
        QCOMPARE(mainPhoto, first ? one.first()->ID : std::nullopt);
        // Documents of locations and of items are kept in two lists of the model, and the road's
        // owner decides which one grows.
        QCOMPARE((location ? model().locdocs : model().documents)->size(), 2);
        QCOMPARE(inventory.item->InvoiceDocumentID, std::nullopt);
    }

    void threeDroppedFilesMakeThreeRecordsAndNoSave()
    {
        Inventory inventory;
        WriteSeam writes;
        const QStringList paths = {inventory.photo("a.jpg"), inventory.source("b.pdf"),
                                   inventory.source("c.txt")};
        const AttachResult result = DocumentAttach::attach(AttachRequest::itemDrop(itemID, paths));
        QCOMPARE(result.errors, QStringList());
        QCOMPARE(result.documents.size(), 3);
        QCOMPARE(*model().documents, result.documents);
        QCOMPARE(inventory.item->PrimaryDocumentID, result.documents.first()->ID);
        QVERIFY(result.changed());
        // This list stays empty although the attach puts files into the folder, so those copies do
        // not show up in it.
        QVERIFY2(writes.writtenPaths().isEmpty(), "the caller saves once for the whole drop");
        QVERIFY(result.notification.isEmpty());
        // Three copies and three thumbnails: the PDF and the text get a thumbnail as well, though
        // their bytes are no picture.
        QCOMPARE(storedFiles().size(), 6);
    }

    void theSheetsBoxesSetMainPhotoAndInvoice()
    {
        Inventory inventory;
        inventory.fixture.document(QStringLiteral("OLD-1"), itemID);
        // With a main photo already in place, the rule for the first document would leave it
        // alone. Only the sheet's box can move the pointer to the new document here.
        inventory.item->PrimaryDocumentID = QStringLiteral("OLD-1");
        auto request = AttachRequest::documentSheet(AttachRequest::Owner::Item, itemID);
        request.sources = {AttachSource::file(inventory.source("invoice.pdf"))};
        request.name = QStringLiteral("Invoice");
        request.desc = QStringLiteral("From the shop");
        request.type = 2;
        request.dateAdded = QDateTime(QDate(2024, 3, 1), QTime(12, 0));
        request.mainPhoto = true;
        request.invoice = true;
        const AttachResult result = DocumentAttach::attach(request);
        const auto& document = *result.documents.first();
        QCOMPARE(inventory.item->PrimaryDocumentID, document.ID);
        QCOMPARE(inventory.item->InvoiceDocumentID, document.ID);
        QCOMPARE(document.desc, QStringLiteral("From the shop"));
        QCOMPARE(document.type, 2.0);
        QCOMPARE(document.dateAdded, request.dateAdded);
        QCOMPARE(result.notification, QStringLiteral("DocRecordSave"));
        // The location's notification is read from the request itself, without attaching anything.
        QCOMPARE(
            AttachRequest::documentSheet(AttachRequest::Owner::Location, locationID).notification,
            QStringLiteral("LocDocRecordSave"));
    }

    void thumbnailsLargerThanTheLimitAreRefitted_data()
    {
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("the limit itself") << QSize(229, 280) << QSize(229, 280);
        // Refitting gives the full limit size, not a proportional one: 230 x 100 becomes 229 x
        // 280, not 229 x 100. One side over the limit is enough, while a picture within it, such
        // as 150 x 100, keeps its size and is not enlarged.
        QTest::newRow("one point too wide") << QSize(230, 100) << QSize(229, 280);
        QTest::newRow("too high") << QSize(100, 300) << QSize(229, 280);
        QTest::newRow("small") << QSize(150, 100) << QSize(150, 100);
    }
    void thumbnailsLargerThanTheLimitAreRefitted()
    {
        QFETCH(QSize, shown);
        QFETCH(QSize, stored);
        Inventory inventory;
        auto request = AttachRequest::documentSheet(AttachRequest::Owner::Item, itemID);
        // The second argument is the preview as shown, and the thumbnail is made from it rather
        // than from the file, which is 400 x 300 here.
        request.sources = {AttachSource::file(inventory.photo("a.jpg"), picture(shown))};
        const AttachResult result = DocumentAttach::attach(request);
        QCOMPARE(storedSize(result.documents.first()->thumbnail), stored);
    }

    void thumbnailsAreJpegAtHalfQuality()
    {
        Inventory inventory;
        // At 150 x 100 the preview is within the limit and is stored without refitting. Otherwise
        // its pixels would change first and the bytes could not match the ones encoded below.
        const QImage shown = picture({150, 100}, QColor(120, 80, 40));
        auto request = AttachRequest::documentSheet(AttachRequest::Owner::Item, itemID);
        request.sources = {AttachSource::file(inventory.photo("a.jpg"), shown)};
        const AttachResult result = DocumentAttach::attach(request);
        // The expected bytes come from the same JPEG encoder at quality 50, written to memory. A
        // byte for byte match thus holds for whichever encoder version is installed, which a
        // stored sample file would not.
        QByteArray expected;
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(50);
        QVERIFY(writer.write(shown));
        QCOMPARE(readAll(*result.documents.first()->thumbnail), expected);
    }

    // Palette pictures, as programs write them, keep their colours in the thumbnail, whether
    // they are stored at their size or scaled down first.
    void palettePicturesKeepTheirColoursInTheThumbnail_data()
    {
        QTest::addColumn<QImage>("written"); // null: the ImageMagick fixture
        const QRgb orange = qRgb(0xE8, 0x77, 0x1E);
        QTest::newRow("one colour") << palettePicture({64, 48}, QImage::Format_Indexed8, {orange});
        QTest::newRow("one colour, large")
            << palettePicture({800, 600}, QImage::Format_Indexed8, {orange});
        QTest::newRow("one colour, one bit")
            << palettePicture({800, 600}, QImage::Format_Mono, {orange});
        // Any two of these colours differ by more than near() allows. Neighbours are 53 or 203
        // apart in blue, as the product wraps at 256, and the rest are at least 32 apart in red.
        // Entry 5, for example, is (80, 175, 9).
        QList<QRgb> sixteen;
        for (int i = 0; i < 16; ++i)
            sixteen << qRgb(i * 16, 255 - i * 16, (i * 53) % 256);
        QTest::newRow("sixteen colours")
            << palettePicture({320, 240}, QImage::Format_Indexed8, sixteen);
        QTest::newRow("two colours, one bit")
            << palettePicture({640, 480}, QImage::Format_Mono, {orange, qRgb(0x1E, 0x4E, 0xE8)});
        QTest::newRow("ImageMagick PNG8, one colour, one bit") << QImage();
    }
    void palettePicturesKeepTheirColoursInTheThumbnail()
    {
        QFETCH(QImage, written);
        Inventory inventory;
        // The fixture is the default and is replaced only when the row brings a picture of its
        // own.
        QString path = Fixture::path(QStringLiteral("media/one-colour-palette.png"));
        if (!written.isNull()) {
            path = QDir(inventory.outside.path()).filePath(QStringLiteral("palette.png"));
            QVERIFY(written.save(path, "PNG"));
        }
        // The expected colours are read back from the file that gets attached, not from the image
        // in memory, so they hold for the fixture as well.
        const QImage source = QImage(path).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!source.isNull());
        const AttachResult result = DocumentAttach::attach(AttachRequest::itemDrop(itemID, {path}));
        QCOMPARE(result.errors, QStringList());
        const QImage thumbnail(*result.documents.first()->thumbnail);
        QVERIFY(!thumbnail.isNull());
        // The picture fitted and centred in the thumbnail; each quarter of a block's middle.
        const QSizeF fitted = QSizeF(source.size()).scaled(thumbnail.size(), Qt::KeepAspectRatio);
        // For a source of 800 x 600 and a thumbnail of 150 x 113, the fitted size is 150 x 112.5,
        // the origin (0, 0.25) and the scale 0.1875.
        const QPointF origin((thumbnail.width() - fitted.width()) / 2,
                             (thumbnail.height() - fitted.height()) / 2);
        const qreal scale = fitted.width() / source.width();
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                // The odd multiples of an eighth are the middles of four equal parts: 100, 300,
                // 500 and 700 for a width of 800. Staying away from the block edges keeps the
                // blending of scaling and JPEG out of the comparison. With the numbers above,
                // (100, 75) lands on (19, 14) in the thumbnail.
                const QPoint at((2 * column + 1) * source.width() / 8,
                                (2 * row + 1) * source.height() / 8);
                const QColor expected = source.pixelColor(at);
                const QColor shown = thumbnail.pixelColor((origin + QPointF(at) * scale).toPoint());
                QVERIFY2(near(shown, expected), qPrintable(QStringLiteral("%1 shown as %2 at %3,%4")
                                                               .arg(expected.name(), shown.name())
                                                               .arg(at.x())
                                                               .arg(at.y())));
            }
    }

    void aFileThatGivesNoThumbnailIsStillAttached()
    {
        Inventory inventory;
        const QString broken = SampleFiles::corruptJpeg(inventory.outside.path(), "broken.jpg");
        const AttachResult result =
            DocumentAttach::attach(AttachRequest::itemDrop(itemID, {broken}));
        QCOMPARE(result.errors, QStringList());
        const auto& document = *result.documents.first();
        QCOMPARE(readAll(*document.path), readAll(broken));
        QCOMPARE(document.thumbnail, std::nullopt);
        // Just the copy is in the folder, so the failed thumbnail leaves neither a "_t.jpg" nor a
        // half-written file. Contrast the refusals below, where an empty file named as a JPEG is
        // turned away altogether.
        QCOMPARE(storedFiles(), QStringList{QFileInfo(*document.path).fileName()});
    }

    // A picture of a format that no reader here knows (a camera's raw file) is a file like any.
    void aFileOfAFormatNoReaderKnowsIsAttached()
    {
        Inventory inventory;
        // The length is passed because the bytes contain zeros; without it the array would end
        // after "II*".
        const QString raw = inventory.source("IMG_0001.CR2", QByteArray("II*\0\x10\0\0\0CR", 10));
        const AttachResult result = DocumentAttach::attach(AttachRequest::itemDrop(itemID, {raw}));
        QCOMPARE(result.errors, QStringList());
        QCOMPARE(readAll(*result.documents.first()->path), readAll(raw));
    }

    // Left by a process cut off midway; a file of the user's that merely looks alike stays.
    void leftStagedFilesAreRemoved()
    {
        Inventory inventory;
        const QStringList left = {".attach-Ab12Cd", ".bulk-0f6e2c1a-5d1e_t.jpg",
                                  "INV-2/.attach-XyZ123"};
        // These are near misses: ".attach-notes" has five characters after the dash where the
        // removed names have six, and the last one fits but lies two folders down, while the
        // clean-up goes one folder deep.
        const QStringList kept = {"DOC-1.jpg", ".attach-notes", "INV-2/DOC-2_t.jpg",
                                  "INV-2/deeper/.attach-Qq11Ww"};
        for (const QString& name : left + kept)
            inventory.home.write(name, "bytes");
        // The name fits the pattern, yet a symbolic link is no staged copy, so both the link and
        // the file it points to must survive.
        QVERIFY(
            QFile::link(inventory.source("outside.jpg"), inventory.home.path(".attach-Lnk123")));

        QStringList removed = StagedCopy::removeLeftovers(inventory.home.documentsFolder());
        removed.sort();
        QStringList expected;
        for (const QString& name : left)
            expected.append(inventory.home.path(name));
        // Both lists are sorted, so the order in which files are found does not matter.
        expected.sort();
        QCOMPARE(removed, expected);
        for (const QString& name : kept + QStringList{".attach-Lnk123"})
            QVERIFY2(QFileInfo(inventory.home.path(name)).exists(), qPrintable(name));
        QVERIFY(QFileInfo::exists(inventory.outside.filePath("outside.jpg")));
    }

    void replacingByAPictureKeepsTheRecordAndItsPointers()
    {
        Inventory inventory;
        const auto document =
            DocumentAttach::attach(AttachRequest::itemDrop(itemID, {inventory.source("m.pdf")}))
                .documents.first();
        const QString id = *document->ID;
        // The drop has already made this document the main photo. Setting the invoice too lets the
        // test see that both pointers outlast the replacement.
        inventory.item->InvoiceDocumentID = id;
        const QByteArray oldThumbnail = readAll(*document->thumbnail);
        const AttachResult result = DocumentAttach::attach(
            AttachRequest::replacement(AttachRequest::Owner::Item, document,
                                       AttachSource::bitmap(picture({300, 200}, Qt::red))));
        QCOMPARE(result.errors, QStringList());
        QCOMPARE(result.documents, QList{document});
        QCOMPARE(document->ID, id);
        QCOMPARE(document->path, QDir(folder()).filePath(id + ".png"));
        QCOMPARE(document->thumbnail, QDir(folder()).filePath(id + "_t.jpg"));
        // The thumbnail's path is the same before and after, so only its bytes can show that it
        // was made anew.
        QVERIFY(readAll(*document->thumbnail) != oldThumbnail);
        // The old ".pdf" has to be gone: the new file has another extension and would not
        // overwrite it.
        QCOMPARE(storedFiles(), (QStringList{id + ".png", id + "_t.jpg"}));
        QCOMPARE(inventory.item->PrimaryDocumentID, id);
        QCOMPARE(inventory.item->InvoiceDocumentID, id);
        QCOMPARE(model().documents->size(), 1);
    }

    void aReplacementThatCannotBeCopiedKeepsTheOldFiles()
    {
        Inventory inventory;
        const auto document =
            DocumentAttach::attach(AttachRequest::itemDrop(itemID, {inventory.source("m.pdf")}))
                .documents.first();
        const auto before = *document;
        const QStringList files = FolderSnapshot::of(folder());
        const QString vanishing = inventory.photo(QStringLiteral("new.jpg"));
        // The job is made while the source still exists and runs after it is gone, so the failure
        // arises during the copy. The one-call attach() leaves no room for this.
        DocumentAttach job(AttachRequest::replacement(AttachRequest::Owner::Item, document,
                                                      AttachSource::file(vanishing)));
        QVERIFY(QFile::remove(vanishing));
        job.run();
        const AttachResult result = job.finish();
        QCOMPARE(result.documents.size(), 0);
        QCOMPARE(result.errors.size(), 1);
        QVERIFY2(result.errors.first().contains("new.jpg"), qPrintable(result.errors.first()));
        QCOMPARE(FolderSnapshot::of(folder()), files);
        QCOMPARE(*document, before);
    }

    void aReplacementByTheStoredFileItselfKeepsIt()
    {
        Inventory inventory;
        const auto document =
            DocumentAttach::attach(AttachRequest::itemDrop(itemID, {inventory.photo("a.jpg")}))
                .documents.first();
        const QByteArray bytes = readAll(*document->path);
        // Source and target are the same path here. Clearing away the old file before or after the
        // copy would destroy the only one there is.
        const AttachResult result = DocumentAttach::attach(AttachRequest::replacement(
            AttachRequest::Owner::Item, document, AttachSource::file(*document->path)));
        QCOMPARE(result.errors, QStringList());
        QCOMPARE(readAll(*document->path), bytes);
        QVERIFY(QFileInfo::exists(*document->thumbnail));
    }

    void refusalsRecordNothingAndChangeNothing_data()
    {
        // Sets up the refused attach and gives its request.
        using Setup = std::function<AttachRequest(Inventory&)>;
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("named");
        // Opening a FIFO for reading blocks until something opens it for writing, which nothing
        // does here, so an attach that simply opened its source would hang. A failed set-up ends
        // in qFatal because QVERIFY returns without a value, which a lambda that returns a request
        // does not allow.
        QTest::newRow("a FIFO as source") << Setup([](Inventory& inventory) {
            const QString fifo = inventory.outside.filePath("pipe.jpg");
            if (::mkfifo(QFile::encodeName(fifo).constData(), 0644) != 0)
                qFatal("no FIFO");
            return AttachRequest::itemDrop(itemID, {fifo});
        }) << "pipe.jpg";
        QTest::newRow("a folder as source") << Setup([](Inventory& inventory) {
            QDir(inventory.outside.path()).mkdir("Holiday");
            return AttachRequest::itemDrop(itemID, {inventory.outside.filePath("Holiday")});
        }) << "Holiday";
        QTest::newRow("an inventory folder that cannot be made") << Setup([](Inventory& inventory) {
            // A regular file where a folder would have to be stops its creation for every user,
            // root included, which withdrawn permissions would not.
            inventory.home.write("blocker", "a regular file");
            moveInventoryTo(inventory.home.path("blocker/inventory"));
            return AttachRequest::itemDrop(itemID, {inventory.photo("a.jpg")});
        }) << "a.jpg";
        QTest::newRow("a target outside the folder") << Setup([](Inventory& inventory) {
            auto document = inventory.fixture.document("DOC-1", itemID, "DOC-1.pdf");
            inventory.home.write("DOC-1.pdf", "the old file");
            // The new file would be stored as "DOC-1.jpg", where a link to a file outside the
            // inventory already sits; writing through it would overwrite that file. The link may
            // be made first, since its target need not exist yet.
            QFile::link(inventory.outside.filePath("elsewhere.jpg"),
                        inventory.home.path("DOC-1.jpg"));
            inventory.source("elsewhere.jpg", "not ours");
            return AttachRequest::replacement(AttachRequest::Owner::Item, document,
                                              AttachSource::file(inventory.photo("new.jpg")));
        }) << "new.jpg";
        QTest::newRow("an ID that is no file name") << Setup([](Inventory& inventory) {
            // Joined to the folder, this ID would lead to a file one level above it. The old path
            // is an ordinary one, so only the new name gives a reason to refuse.
            auto document = inventory.fixture.document("../escape", itemID, "old.pdf");
            inventory.home.write("old.pdf", "the old file");
            return AttachRequest::replacement(AttachRequest::Owner::Item, document,
                                              AttachSource::file(inventory.photo("new.jpg")));
        }) << "new.jpg";
        QTest::newRow("an owner that is gone") << Setup([](Inventory& inventory) {
            return AttachRequest::itemDrop("GONE", {inventory.photo("a.jpg")});
        }) << "a.jpg";
        QTest::newRow("a new document without a file") << Setup([](Inventory&) {
            auto request = AttachRequest::documentSheet(AttachRequest::Owner::Item, itemID);
            // An empty source has no file name to report, so the expected text is the reason
            // itself.
            request.sources = {AttachSource()};
            request.name = QStringLiteral("Note only");
            return request;
        }) << "there is no file";
        QTest::newRow("a zero-byte JPEG") << Setup([](Inventory& inventory) {
            return AttachRequest::itemDrop(itemID, {inventory.source("empty.jpg", {})});
        }) << "\"empty.jpg\" cannot be attached: its name says it is a picture";
        // The extension is in capitals, so the check of name against content has to ignore case.
        QTest::newRow("a text named PNG") << Setup([](Inventory& inventory) {
            return AttachRequest::itemDrop(itemID, {inventory.source("note.PNG", "a note\n")});
        }) << "\"note.PNG\" cannot be attached: its name says it is a picture";
    }
    void refusalsRecordNothingAndChangeNothing()
    {
        using Setup = std::function<AttachRequest(Inventory&)>;
        QFETCH(Setup, setup);
        QFETCH(QString, named);
        Inventory inventory;
        // The set-up runs before the snapshots, because it writes files and may add records or
        // move the inventory; taken earlier, they would show its changes as the attach's.
        const AttachRequest request = setup(inventory);
        // Uses the home's own folder instead of folder(), which in one row points to a place that
        // cannot exist.
        const QStringList inside = FolderSnapshot::of(inventory.home.documentsFolder());
        const QStringList sources = FolderSnapshot::files(inventory.outside.path());
        const QList documents = *model().documents;
        const auto item = *inventory.item;
        const AttachResult result = DocumentAttach::attach(request);
        QCOMPARE(result.documents.size(), 0);
        QVERIFY(!result.changed());
        QCOMPARE(result.errors.size(), 1);
        QVERIFY2(result.errors.first().contains(named), qPrintable(result.errors.first()));
        QCOMPARE(*model().documents, documents);
        QCOMPARE(*inventory.item, item);
        QCOMPARE(FolderSnapshot::of(inventory.home.documentsFolder()), inside);
        QCOMPARE(FolderSnapshot::files(inventory.outside.path()), sources);
    }

    void refusedFilesOfADropLeaveTheOthersAttached()
    {
        Inventory inventory;
        QDir(inventory.outside.path()).mkdir("Holiday");
        // The refused folder comes first on purpose: the main photo has to be the first document
        // attached, not the first path dropped.
        const AttachResult result = DocumentAttach::attach(AttachRequest::itemDrop(
            itemID, {inventory.outside.filePath("Holiday"), inventory.photo("a.jpg")}));
        QCOMPARE(result.documents.size(), 1);
        QCOMPARE(result.errors.size(), 1);
        QVERIFY(result.errors.first().contains("Holiday"));
        QCOMPARE(inventory.item->PrimaryDocumentID, result.documents.first()->ID);
    }

    void theCopyRunsOnAWorkerAndRecordsWaitForTheGuiThread()
    {
        Inventory inventory;
        // The job is shared between this thread and the worker's lambda, so it lives until both
        // have let go of it.
        auto job = std::make_shared<DocumentAttach>(
            AttachRequest::itemDrop(itemID, {inventory.photo("a.jpg", {2000, 1500})}));
        QThreadPool::globalInstance()->start([job] { job->run(); });
        QThreadPool::globalInstance()->waitForDone();
        // The worker has finished and still no record exists; the model is touched only by
        // finish(), on the thread that calls it.
        QCOMPARE(model().documents->size(), 0);
        const AttachResult result = job->finish();
        QCOMPARE(result.errors, QStringList());
        // 2000 x 1500 fitted to a width of 150 gives a height of 112.5, rounded to 113.
        QCOMPARE(storedSize(result.documents.first()->thumbnail), QSize(150, 113));
        // Gives up the last pointer to the job. The copy and its thumbnail must outlive it, since
        // finish() has handed them over to the record.
        job.reset();
        QCOMPARE(storedFiles().size(), 2);
    }

    void anUnfinishedAttachLeavesNoFileBehind()
    {
        Inventory inventory;
        {
            // The inner scope destroys the job after run() but before finish(), and the destructor
            // has to remove what was staged. The check below lists the whole folder, so a staged
            // file under a temporary name would be noticed too.
            DocumentAttach job(AttachRequest::itemDrop(itemID, {inventory.photo("a.jpg")}));
            job.run();
        }
        QCOMPARE(FolderSnapshot::files(folder()), QStringList());
        QCOMPARE(model().documents->size(), 0);
    }
};

// The class with Q_OBJECT is defined in a source file rather than a header, so its moc output has
// to be included here, after the class.
QTEST_MAIN(TestDocumentAttach)
#include "tst_documentattach.moc"
