#include "support/RefetchCounter.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "companion/SBBonjourServer.h"
#include "exchange/BulkImportItem.h"
#include "exchange/BulkImportJob.h"
#include "media/core/AttachRequest.h"
#include "media/core/DocumentAttach.h"
#include "media/core/DocumentFileHandler.h"
#include "media/core/DocumentImages.h"
#include "media/core/EditedImageWriter.h"
#include "store/data/QNData.h"
#include "store/mapping/ReadContext.h"
#include "store/records/BACKSYNC_InventoryItem.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "util/ImageUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// Every road that writes a document's thumbnail, with a picture that does not fill the
// thumbnail's frame: the frame's margins are JPEG, which keeps no transparency, and must show
// the backdrop the lists show them on, never black.
namespace {

const QColor pictureColour(0, 128, 128);
// What the editor draws a picture on, and so what its clear parts show in a JPEG.
const QColor editorBackdrop(236, 236, 236);

// The thumbnail the road wrote for the picture file, or empty.
using Road = std::function<QString(const QString& file)>;

QString lastThumbnail()
{
    const auto& documents = QNData::shared()->appData()->documents;
    if (!documents || documents->isEmpty())
        return {};
    return documents->last()->thumbnail.value_or(QString());
}

QString attach(AttachRequest request, const AttachSource& source)
{
    request.sources = {source};
    DocumentAttach::attach(std::move(request));
    return lastThumbnail();
}

// The sheet and the album's form show the file's preview and attach it as the thumbnail.
AttachSource shownFile(const QString& file)
{
    DocumentFileHandler handler;
    handler.cacheTheDocument(file);
    return AttachSource::file(file, handler.thumbnail());
}

QString bulkImport(const QString& file)
{
    BulkImportItem row;
    row.imagePath = file;
    row.imageURL = QUrl::fromLocalFile(file);
    row.imageThumbnail = QImage(8, 8, QImage::Format_RGB32);
    row.inventoryName = u"Lamp"_s;
    BulkImportJob job({row}, {});
    job.run();
    job.finish();
    return lastThumbnail();
}

QString companion(const QString& file)
{
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject photo{{u"ID"_s, u"P1"_s},
                            {u"item_id"_s, u"N1"_s},
                            {u"name"_s, u"Photo"_s},
                            {u"type"_s, 0},
                            {u"image_data"_s, QString::fromLatin1(picture.readAll().toBase64())}};
    const QJsonObject item{
        {u"ID"_s, u"N1"_s}, {u"name"_s, u"Lamp"_s}, {u"photos"_s, QJsonArray{photo}}};
    const auto record = BACKSYNC_InventoryItem::fromJson(item, ReadContext{});
    if (!record)
        return {};
    SBBonjourServer server;
    RefetchCounter saves;
    server.storeReceivedItem(*record);
    if (!QTest::qWaitFor([&saves] { return saves.count > 0; }))
        return {};
    QCoreApplication::processEvents();
    return lastThumbnail();
}

QString csvImport(const QString& file)
{
    const QNData::CsvImportPictures pictures{
        [](const QString& path) { return DocumentImages::isAnImageAtPath(path, {}); },
        [](const QString& path, const QSize& size) {
            return DocumentImages::imageWithPreviewOfFileAtPath(path, size, true);
        }};
    const QList<QStringList> lines{{u"SB_Name"_s, u"Image name"_s},
                                   {u"Lamp"_s, QFileInfo(file).fileName()}};
    QNData::shared()->importFromCSV(lines, lines.first(), lines.first(),
                                    QFileInfo(file).absolutePath(), {}, false, pictures);
    return lastThumbnail();
}

// The editor writes the picture back over the document's file with a fresh thumbnail.
QString imageEditor(const QString& file)
{
    const QString folder = QNData::shared()->inventoryFolder();
    const QString path = QDir(folder).filePath(u"DOC-1.jpg"_s);
    const QString thumbnail = QDir(folder).filePath(u"DOC-1_t.jpg"_s);
    if (!QFile::copy(file, path))
        return {};
    const QString error = EditedImageWriter::save(EditedPicture(QImage(file)), path, thumbnail,
                                                  folder, editorBackdrop);
    return error.isNull() ? thumbnail : QString();
}

const QMap<QString, Road>& roads()
{
    static const QMap<QString, Road> all{
        {u"document sheet"_s,
         [](const QString& file) {
             return attach(AttachRequest::documentSheet(AttachRequest::Owner::Item, u"ITEM"_s),
                           shownFile(file));
         }},
        {u"album form"_s,
         [](const QString& file) {
             return attach(AttachRequest::documentForm(u"ITEM"_s), shownFile(file));
         }},
        // A picture dropped on the form's image view is shown whole and attached with it.
        {u"album form, a dropped picture"_s,
         [](const QString& file) {
             return attach(AttachRequest::documentForm(u"ITEM"_s),
                           AttachSource::file(file, QImage(file)));
         }},
        // The photos browser attaches the library's picture and shows it whole.
        {u"photos browser"_s,
         [](const QString& file) {
             const QImage picture(file);
             return attach(AttachRequest::documentSheet(AttachRequest::Owner::Item, u"ITEM"_s),
                           AttachSource::bitmap(picture, picture));
         }},
        // The camera's small snapshot is the capture fitted into 320 x 240, and the sheet shows
        // the handler's thumbnail of it.
        {u"camera"_s,
         [](const QString& file) {
             const QImage snapshot =
                 ImageUtils::imageByScalingProportionallyToSize(QImage(file), {320, 240});
             DocumentFileHandler handler;
             handler.createThumbnail(snapshot);
             return attach(AttachRequest::documentSheet(AttachRequest::Owner::Item, u"ITEM"_s),
                           AttachSource::bitmap(snapshot, handler.thumbnail()));
         }},
        {u"files dropped on an item"_s,
         [](const QString& file) {
             return attach(AttachRequest::itemDrop(u"ITEM"_s, {file}), AttachSource::file(file));
         }},
        {u"bulk import"_s, bulkImport},
        {u"companion"_s, companion},
        {u"CSV import"_s, csvImport},
        {u"image editor"_s, imageEditor},
    };
    return all;
}

bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 &&
           qAbs(a.blue() - b.blue()) <= 6;
}

} // namespace

class TestThumbnailMargins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marginsShowTheBackdrop_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QSize>("picture");
        for (auto it = roads().cbegin(); it != roads().cend(); ++it) {
            QTest::addRow("%s, landscape", qPrintable(it.key())) << it.key() << QSize(600, 300);
            QTest::addRow("%s, portrait", qPrintable(it.key())) << it.key() << QSize(200, 600);
        }
    }
    void marginsShowTheBackdrop()
    {
        QFETCH(QString, road);
        QFETCH(QSize, picture);
        TempInventory home;
        StoreFixture store;
        store.item(u"ITEM"_s, u"Lamp"_s);
        QTemporaryDir sources;
        const QString file = sources.filePath(u"photo.jpg"_s);
        QImage solid(picture, QImage::Format_RGB32);
        solid.fill(pictureColour);
        QVERIFY(solid.save(file, "JPG", 95));

        const QString written = roads().value(road)(file);
        QVERIFY(!written.isEmpty());
        QImageReader reader(written);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage thumbnail = reader.read();
        QVERIFY(!thumbnail.isNull());
        // Where the frame is wider than the picture's shape, margins lie left and right;
        // where it is taller, above and below; a thumbnail of the picture's own shape has none.
        const double frame = double(thumbnail.width()) / thumbnail.height();
        const double shape = double(picture.width()) / picture.height();
        const bool sideMargins = frame > shape * 1.05;
        const bool topMargins = frame < shape / 1.05;
        const QPoint margin =
            sideMargins ? QPoint(2, thumbnail.height() / 2) : QPoint(thumbnail.width() / 2, 2);
        const QColor seen = thumbnail.pixelColor(margin);
        const QColor expected =
            sideMargins || topMargins ? ImageUtils::viewBackdrop : pictureColour;
        QVERIFY2(near(seen, expected),
                 qPrintable(u"%1 at (%2, %3) of a %4 x %5 thumbnail"_s.arg(seen.name())
                                .arg(margin.x())
                                .arg(margin.y())
                                .arg(thumbnail.width())
                                .arg(thumbnail.height())));
        const QPoint centre(thumbnail.width() / 2, thumbnail.height() / 2);
        QVERIFY(near(thumbnail.pixelColor(centre), pictureColour));
    }

    // A PNG with transparency, as painting programs write it in 8 or 16 bits a channel: its
    // thumbnail shows its colours over the backdrop, as deep as they are stored.
    void transparentPicturesKeepTheirColours_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QImage::Format>("format");
        for (auto it = roads().cbegin(); it != roads().cend(); ++it) {
            QTest::addRow("%s, 8 bits", qPrintable(it.key())) << it.key() << QImage::Format_ARGB32;
            QTest::addRow("%s, 16 bits", qPrintable(it.key())) << it.key() << QImage::Format_RGBA64;
        }
    }
    void transparentPicturesKeepTheirColours()
    {
        QFETCH(QString, road);
        QFETCH(QImage::Format, format);
        TempInventory home;
        StoreFixture store;
        store.item(u"ITEM"_s, u"Lamp"_s);
        QTemporaryDir sources;
        const QString file = sources.filePath(u"drawing.png"_s);
        // Pale yellow, 60 % opaque, larger than a thumbnail so that every road scales it down.
        QImage picture(600, 400, format);
        picture.fill(QColor::fromRgbF(1, 1, 0.8f, 0.6f));
        QVERIFY(picture.save(file, "PNG"));

        const QString written = roads().value(road)(file);
        QVERIFY(!written.isEmpty());
        const QImage thumbnail(written);
        QVERIFY(!thumbnail.isNull());
        const QColor backdrop =
            road == u"image editor"_s ? editorBackdrop : ImageUtils::viewBackdrop;
        const auto over = [&](float top, float bottom) { return 0.6f * top + 0.4f * bottom; };
        const QColor expected = QColor::fromRgbF(
            over(1, backdrop.redF()), over(1, backdrop.greenF()), over(0.8f, backdrop.blueF()));
        const QColor seen = thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2);
        QVERIFY2(near(seen, expected), qPrintable(seen.name() + u" for "_s + expected.name()));
    }
};

QTEST_MAIN(TestThumbnailMargins)
#include "tst_thumbnailmargins.moc"
