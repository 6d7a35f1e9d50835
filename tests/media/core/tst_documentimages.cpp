/*
 * Checks which image stands for a file: its own picture scaled into a box, the desktop's cached
 * preview, a type icon, or nothing. Sample files are made in a temporary inventory and then read
 * back through DocumentFileHandler or straight through the DocumentImages functions. The sample
 * pictures are filled with one colour, so the size and a single sampled pixel are enough to tell
 * what was drawn. Table-driven tests come in pairs: the slot ending in _data lists the rows, and
 * its partner runs once for each row.
 */
#include "SampleFiles.h"
#include "support/TempInventory.h"

#include "media/core/DocumentFileHandler.h"
#include "media/core/DocumentImages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <cstdlib>
#include <functional>

namespace {

using MakeFile = std::function<QString(const QString& folder)>;

// The desktop's cached preview of the file, written where the freedesktop thumbnail cache
// keeps it, stamped with the modification time it was made for.
void cachePreview(const QString& file, qint64 modified)
{
    // The cache names a preview after the MD5 of the file's URL, so the bytes hashed here must be
    // the percent-encoded absolute URL; a relative path or an unencoded space would give another
    // name and the preview would not be found.
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/thumbnails/large");
    // Saving an image does not create missing folders, so the cache folder has to exist first.
    QDir().mkpath(folder);
    // Twice as wide as high, so that a fitted preview can be told by its shape from a square icon.
    QImage preview(256, 128, QImage::Format_ARGB32);
    preview.fill(Qt::magenta);
    // The time is stored as text inside the PNG, in whole seconds, and must be set before the
    // image is saved.
    preview.setText(QStringLiteral("Thumb::MTime"), QString::number(modified));
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex());
    if (!preview.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        qFatal("could not write the preview");
}

// Lossy formats shift colours a little.
bool near(const QColor& a, const QColor& b)
{
    // The limit holds for each channel by itself: a difference of 23 passes, 24 fails. Alpha is
    // not compared.
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

QColor centre(const QImage& image)
{
    // Needs an image that is not null. With even sizes it takes the pixel right of and below the
    // middle, (75, 50) for 150 x 100.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestDocumentImages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The handler's thumbnail chain, which the item screen's previews share.
    void thumbnailOfEveryKindOfFile_data()
    {
        // Rows hold a function rather than a path, because they are built before the test body has
        // made its temporary folder.
        QTest::addColumn<MakeFile>("make");
        QTest::addColumn<QSize>("size");    // invalid: no thumbnail
        QTest::addColumn<QColor>("colour"); // invalid: not compared
        const QColor red(200, 30, 30), green(30, 160, 60), blue(40, 60, 200);
        // The colours are captured by value since the function runs after this slot has returned.
        // The smaller of 150/600 and 210/400 sets the scale: 0.25 gives 150 x 100.
        QTest::newRow("JPEG") << MakeFile([=](const QString& d) {
            return SampleFiles::picture(d, "photo.jpg", {600, 400}, red, "jpeg");
        }) << QSize(150, 100) << red;
        // Here the height is the limit: 210/400 is 0.525, and 200 x 0.525 gives a width of 105.
        QTest::newRow("PNG") << MakeFile([=](const QString& d) {
            return SampleFiles::picture(d, "scan.png", {200, 400}, green, "png");
        }) << QSize(105, 210) << green;
        QTest::newRow("one-page PDF") << MakeFile([=](const QString& d) {
            return SampleFiles::pdf(d, "manual.pdf", {300, 420}, blue);
        }) << QSize(150, 210) << blue;
        // 480 x 150/640 is 112.5, which is expected to round up to 113.
        QTest::newRow("HEIC") << MakeFile([=](const QString& d) {
            return SampleFiles::picture(d, "IMG_0001.HEIC", {640, 480}, red, "heic");
        }) << QSize(150, 113) << red;
        QTest::newRow("TIFF") << MakeFile([=](const QString& d) {
            return SampleFiles::picture(d, "receipt.tiff", {300, 300}, green, "tiff");
        }) << QSize(150, 150) << green;
        QTest::newRow("WebP") << MakeFile([=](const QString& d) {
            return SampleFiles::picture(d, "web.webp", {300, 150}, blue, "webp");
        }) << QSize(150, 75) << blue;
        QTest::newRow("text file: its type icon") << MakeFile([](const QString& d) {
            return SampleFiles::file(d, "notes.txt", "Warranty until 2031\n");
        }) << QSize(150, 210) << QColor();
        QTest::newRow("corrupt JPEG")
            << MakeFile([](const QString& d) { return SampleFiles::corruptJpeg(d, "broken.jpg"); })
            << QSize() << QColor();
        // At four bytes a pixel this picture would take 160 GB once decoded, so the expected
        // outcome is no thumbnail.
        QTest::newRow("PNG of 200000 x 200000")
            << MakeFile([](const QString& d) { return SampleFiles::hugePng(d, "huge.png"); })
            << QSize() << QColor();
    }
    void thumbnailOfEveryKindOfFile()
    {
        QFETCH(MakeFile, make);
        QFETCH(QSize, size);
        QFETCH(QColor, colour);
        TempInventory home;
        DocumentFileHandler handler;
        const QString path = make(home.path(QStringLiteral("sources")));
        // Has to come first: the source URL and the thumbnail read below are those of the file
        // handed over here.
        handler.cacheTheDocument(path);
        QCOMPARE(handler.sourceFileURL(), QUrl::fromLocalFile(path));
        const QImage thumbnail = handler.thumbnail();
        // A null image reports 0 x 0, whereas an invalid QSize is -1 x -1, so the null case is
        // translated before comparing.
        QCOMPARE(thumbnail.isNull() ? QSize() : thumbnail.size(), size);
        // Rows without a thumbnail also have no colour, so the centre of a null image is never
        // sampled.
        if (colour.isValid())
            QVERIFY2(near(centre(thumbnail), colour), qPrintable(centre(thumbnail).name()));
        // Icon mode draws the same.
        QCOMPARE(DocumentImages::imageWithPreviewOfFileAtPath(path, handler.thumbNailSize, true),
                 thumbnail);
    }

    void imageIsFittedIntoTheSizeAndNeverEnlarged_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shown");
        // The tighter side decides: 100/400 is smaller than 100/300, so 400 x 300 becomes 100 x
        // 75.
        QTest::newRow("wide photo") << QSize(400, 300) << QSize(100, 100) << QSize(100, 75);
        QTest::newRow("tall photo") << QSize(300, 600) << QSize(100, 100) << QSize(50, 100);
        // 200 / 3 is 66.67; cutting off the fraction would give 66.
        QTest::newRow("rounded, not cut") << QSize(300, 200) << QSize(100, 100) << QSize(100, 67);
        // Filling the box would double this picture to 100 x 80; it must keep its stored size
        // instead.
        QTest::newRow("small picture") << QSize(50, 40) << QSize(100, 100) << QSize(50, 40);
    }
    void imageIsFittedIntoTheSizeAndNeverEnlarged()
    {
        QFETCH(QSize, stored);
        QFETCH(QSize, size);
        QFETCH(QSize, shown);
        TempInventory home;
        const QString path = SampleFiles::picture(home.documentsFolder(), QStringLiteral("a.png"),
                                                  stored, Qt::darkCyan, "png");
        QCOMPARE(DocumentImages::imageAtPath(path, size, false).size(), shown);
    }

    // Goes through the fallbacks in order. With an outdated preview in the cache there is no image
    // unless an icon is allowed; once the preview matches the file, it is used whether or not an
    // icon is allowed.
    void aFileWithoutPictureShowsTheDesktopsCurrentPreviewElseItsIcon()
    {
        TempInventory home;
        // The bytes start like a PDF but hold no document, so no page can be drawn from the file
        // itself.
        home.write(QStringLiteral("manual.pdf"), "%PDF-1.4 not really");
        const QString path = home.path(QStringLiteral("manual.pdf"));
        // Taken in seconds because that is the unit cachePreview stamps into the PNG.
        const qint64 modified = QFileInfo(path).lastModified().toSecsSinceEpoch();
        cachePreview(path, modified - 60);
        QVERIFY2(DocumentImages::imageAtPath(path, {200, 200}, false).isNull(),
                 "a preview of an earlier state of the file");
        const QImage icon = DocumentImages::imageAtPath(path, {200, 200}, true);
        // The icon fills the whole square, while the cached preview would come out as 200 x 100.
        QCOMPARE(icon.size(), QSize(200, 200));
        QVERIFY(centre(icon) != QColor(Qt::magenta));
        // This function falls back to the icon even when its last argument is false, unlike
        // imageAtPath above.
        QCOMPARE(DocumentImages::imageWithPreviewOfFileAtPath(path, {200, 200}, false), icon);

        // The path is unchanged, so the name is too, and this preview replaces the outdated one.
        // The document has not been written since its time was read, so the stamp matches.
        cachePreview(path, modified);
        for (bool asIcon : {false, true}) {
            const QImage preview = DocumentImages::imageAtPath(path, {200, 200}, asIcon);
            // 256 x 128 scaled by 200/256 gives 200 x 100.
            QCOMPARE(preview.size(), QSize(200, 100));
            QCOMPARE(centre(preview), QColor(Qt::magenta));
        }
    }

    void nothingForAMissingFileOrAFolder()
    {
        TempInventory home;
        // Makes sure the folder is there, so that the second path tests an existing folder and not
        // just another missing file.
        QDir().mkpath(home.documentsFolder());
        for (const QString& path :
             {home.path(QStringLiteral("gone.jpg")), home.documentsFolder(), QString()}) {
            // Icons are allowed here, so a null result shows that even the icon fallback needs an
            // existing file.
            QVERIFY(DocumentImages::imageAtPath(path, {64, 64}, true).isNull());
            QVERIFY(DocumentImages::imageWithPreviewOfFileAtPath(path, {64, 64}, false).isNull());
        }
    }

    // The test creates none of these paths, so the answer has to come from the name alone.
    void imageTypesAreKnownByTheExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension"); // null: no extension asked for
        QTest::addColumn<bool>("image");
        // The extension asked for only has to occur within the file's own: "jp" is found in
        // "jpeg", while "jpg" in the row further down is not.
        QTest::newRow("part of the extension") << "/d/a.jpeg"
                                               << "jp" << true;
        QTest::newRow("text, none asked") << "/d/a.txt" << QString() << false;
        QTest::newRow("jpg is no part of jpeg") << "/d/a.jpeg"
                                                << "jpg" << false;
        QTest::newRow("upper-case file") << "/d/a.JPG"
                                         << "jpg" << true;
        // Only the file's extension is lowered: "JPG" is looked for in "jpg" and not found.
        QTest::newRow("upper-case extension asked") << "/d/photo.JPG"
                                                    << "JPG" << false;
        QTest::newRow("png, none asked") << "/d/scan.png" << QString() << true;
        QTest::newRow("heic") << "/d/IMG_0001.HEIC"
                              << "heic" << true;
        QTest::newRow("pdf") << "/d/manual.pdf" << QString() << false;
        // The extension matches, but that alone is not enough; it must be an image type as well.
        QTest::newRow("asked, but no image type") << "/d/notes.txt"
                                                  << "txt" << false;
        QTest::newRow("no extension") << "/d/photo" << QString() << false;
    }
    void imageTypesAreKnownByTheExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QFETCH(bool, image);
        // The table cannot leave a cell out, so a null string stands for no extension and is
        // turned into an empty optional.
        const std::optional<QString> asked =
            extension.isNull() ? std::nullopt : std::optional<QString>(extension);
        QCOMPARE(DocumentImages::isAnImageAtPath(path, asked), image);
    }

    // The handler's picture thumbnails: a canvas of exactly 150 x 210 with the picture fitted.
    void pictureThumbnailsFillTheCanvasAlongOneSide_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("drawn"); // where the picture lands on the canvas
        // Scaled by 1.5 to 150 x 75, which leaves 210 - 75 = 135 rows; half of that is 67.5,
        // rounded to 68.
        QTest::newRow("wide: centred vertically") << QSize(100, 50) << QRect(0, 68, 150, 75);
        QTest::newRow("equal size: unscaled") << QSize(150, 210) << QRect(0, 0, 150, 210);
        // Enlarged five times, unlike imageAtPath, which leaves small pictures at their size.
        QTest::newRow("small: scaled up") << QSize(30, 42) << QRect(0, 0, 150, 210);
        QTest::newRow("tall: centred horizontally") << QSize(50, 210) << QRect(50, 0, 50, 210);
    }
    void pictureThumbnailsFillTheCanvasAlongOneSide()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, drawn);
        // The picture has no alpha, so clear pixels in the result can only belong to the bare
        // canvas.
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::blue);
        DocumentFileHandler handler;
        handler.createThumbnail(image);
        const QImage thumbnail = handler.thumbnail();
        QCOMPARE(thumbnail.size(), QSize(150, 210));
        QCOMPARE(thumbnail.pixelColor(drawn.center()), QColor(Qt::blue));
        // Looks two pixels outside the picture, row 66 for a top of 68, which leaves one row of
        // slack for rounding. Without a margin there is nothing to look at.
        if (drawn.top() > 1)
            QCOMPARE(thumbnail.pixelColor(75, drawn.top() - 2).alpha(), 0);
        if (drawn.left() > 1)
            QCOMPARE(thumbnail.pixelColor(drawn.left() - 2, 105).alpha(), 0);
    }
};

QTEST_MAIN(TestDocumentImages)
#include "tst_documentimages.moc"
