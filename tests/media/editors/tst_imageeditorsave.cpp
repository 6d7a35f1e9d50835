/*
 * Drives the picture editor's save button and compares what lands on disk with what the editor
 * showed. A typical test makes a picture and its record in a fresh EditorBench, presents it,
 * perhaps turns or brightens it, clicks save and waits for the save count to reach 1 before it
 * reads the files back. Turning work has to finish, seen by the busy flag dropping, before the
 * next step. The helpers on top identify file kinds, detect replaced files and compare colours in
 * 8 or 16 bits. The last test goes the other way: saves that must be refused leave files, record
 * and editor as they were.
 */
#include "EditorBench.h"

#include "support/FolderSnapshot.h"
#include "support/ui/ScriptedDialogs.h"

#include "media/core/ExifData.h"
#include "media/core/HeifImage.h"
#include "media/core/ImageFileReader.h"
#include "media/editors/ImageEditPanel.h"
#include "store/data/QNData.h"
#include "ui/common/ProgressHud.h"

#include <QColorSpace>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTransform>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// What the file's first bytes say it is.
QString kindOf(const QString& path)
{
    // Twelve bytes cover the longest look below, which ends at byte 8. A file that cannot be read
    // should match no branch and end as "other".
    const QByteArray head = EditorBench::bytes(path).left(12);
    if (head.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpeg");
    if (head.startsWith("\x89PNG"))
        return QStringLiteral("png");
    // HEIF files open with a box whose first four bytes are its length, so the type "ftyp" starts
    // at byte 4, not 0.
    if (head.mid(4, 4) == "ftyp")
        return QStringLiteral("heif");
    return QStringLiteral("other");
}

// A file written anew through a rename has another inode.
ino_t inodeOf(const QString& path)
{
    struct stat status {};
    // A failed stat gives 0, so a missing file never passes for a real inode. Callers compare the
    // value from before a save with the one after it.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Compares in 8-bit steps and leaves opacity out, which suits JPEG and other lossy results. Use
// within() where opacity or 16-bit values matter.
bool near(const QColor& a, const QColor& b, int tolerance = 4)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Every channel, opacity too, within the tolerance in steps of 65535.
bool within(const QColor& seen, const QColor& expected, int tolerance)
{
    // rgba64() keeps all 16 bits of a channel, where red() of QColor would cut it to 8. The
    // differences are taken as int, so a smaller minus a larger value does not wrap.
    const QRgba64 a = seen.rgba64(), b = expected.rgba64();
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// Prints the four channels in hex for failure messages, so that a difference below one 8-bit step
// can still be seen.
QString channels(const QColor& colour)
{
    const QRgba64 p = colour.rgba64();
    return QString::asprintf("%04x %04x %04x %04x", p.red(), p.green(), p.blue(), p.alpha());
}

// The colour as it looks drawn over the backdrop.
QColor over(const QColor& colour, const QColor& backdrop)
{
    // Plain source-over blending per channel: a red of 1.0 at opacity 0.6 over a backdrop of 0.5
    // gives 1.0 * 0.6 + 0.5 * 0.4 = 0.8. The result is opaque, like a pixel of a JPEG thumbnail.
    const auto mix = [&](float top, float bottom) {
        return top * colour.alphaF() + bottom * (1 - colour.alphaF());
    };
    return QColor::fromRgbF(mix(colour.redF(), backdrop.redF()),
                            mix(colour.greenF(), backdrop.greenF()),
                            mix(colour.blueF(), backdrop.blueF()));
}

// Tells only whether the data file exists, so it is an answer about a save just made only if the
// file was absent before.
bool storeWasSaved()
{
    return QFile::exists(QNData::shared()->dataFilePath());
}

// Expects exactly one critical alert with the wording of a failed save. A failing QCOMPARE returns
// from this helper alone: the calling test is marked as failed but runs on.
void expectSaveError(const ScriptedDialogs& dialogs)
{
    // The count comes first, as taking entry 0 of an empty list is not allowed.
    QCOMPARE(dialogs.requests().size(), 1);
    const Dialogs::Request& alert = dialogs.requests()[0];
    QCOMPARE(alert.kind, Dialogs::Kind::Critical);
    QCOMPARE(alert.text, QStringLiteral("Error saving the file."));
    QCOMPARE(alert.informativeText,
             QStringLiteral("An error happened while trying to save your image! Your image "
                            "changes have not been saved."));
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which then runs once per
// row; the other slots run once. Each run builds its own bench, so no test depends on another's
// files.
class TestImageEditorSave : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savesInTheFilesOwnFormat_data()
    {
        // The column names must match the QFETCH names below. The thumbnail sizes follow one rule:
        // a picture that fits into 229 x 280 keeps its size, a larger one gets the full 229 x 280.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("JPG, large")
            << "A.JPG" << QByteArray("jpeg") << QSize(2000, 1500) << "jpeg" << QSize(229, 280);
        QTest::newRow("jpeg, small")
            << "A.jpeg" << QByteArray("jpeg") << QSize(200, 100) << "jpeg" << QSize(200, 100);
        // One row over the limit is enough for the full canvas. Scaling alone would give a width
        // of 229 * 280 / 281, about 228, so the expected 229 shows that the canvas size is fixed.
        QTest::newRow("png, one too high")
            << "A.png" << QByteArray("png") << QSize(229, 281) << "png" << QSize(229, 280);
        // The folder's name contains "jpg" while the file is a PNG, so a format picked by
        // searching the whole path would be wrong here.
        QTest::newRow("png in a folder named jpg")
            << "jpg shots/A.png" << QByteArray("png") << QSize(64, 48) << "png" << QSize(64, 48);
        QTest::newRow("heic") << "A.heic" << QByteArray("heic") << QSize(64, 48) << "heif"
                              << QSize(64, 48);
        // The suffix is in capitals and differs from the format name used for writing, and the
        // picture is upright rather than wide.
        QTest::newRow("heif") << "A.HEIF" << QByteArray("heic") << QSize(48, 64) << "heif"
                              << QSize(48, 64);
    }

    // Also a save without any change: the picture is written anew and announced.
    void savesInTheFilesOwnFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(QString, kind);
        QFETCH(QSize, thumbnail);
        EditorBench bench;
        const auto record = bench.document(name, size, format.constData());
        const QString path = *record->path;
        const QString thumbnailPath = *record->thumbnail;
        // Has to be read before the save, since afterwards the path leads to the new file.
        const ino_t before = inodeOf(path);
        bench.present(record);
        bench.editor->saveBtn()->click();
        // The write goes on after the click returns, so this runs the event loop until the save is
        // announced. The files may be read only after that.
        QTRY_COMPARE(bench.saves, 1);
        QCOMPARE(kindOf(path), kind);
        QCOMPARE(ImageFileReader::size(path), size);
        // Writing into the old file would keep its inode. A new one shows that a finished file
        // took the old one's place, even though nothing in the picture had changed.
        QVERIFY(inodeOf(path) != before);
        QImageReader written(thumbnailPath);
        QCOMPARE(written.format(), QByteArray("jpeg"));
        QCOMPARE(written.size(), thumbnail);
        // The record must still point to the same two paths: a save replaces contents and does not
        // rename.
        QCOMPARE(*record->path, path);
        QCOMPARE(*record->thumbnail, thumbnailPath);
        QVERIFY(!storeWasSaved());
        QVERIFY(!bench.presented());
        QVERIFY(bench.showsPlaceholder());
        QVERIFY(!bench.editor->imageChanged());
        // The wait above stops at the first announcement, so a second one arriving late would go
        // unseen without this pause.
        QTest::qWait(20);
        QCOMPARE(bench.saves, 1);
    }

    // Stacks a turn and a brightness change, then checks that both reach the file. The order
    // matters: the turn is confirmed and finished before the edit panel is opened.
    void savesWhatIsShown()
    {
        EditorBench bench;
        const auto record = bench.document("DOC-1.png", {400, 300}, "png", QColor(100, 100, 100));
        bench.present(record);
        bench.editor->rotateBtn()->click();
        // Here -900 has to amount to a quarter turn, as the saved size below swaps from 400 x 300
        // to 300 x 400.
        bench.editor->sliderCtl()->setValue(-900);
        bench.editor->cropConfirmButton()->click();
        QTRY_VERIFY(!bench.editor->IKV()->isBusy());
        bench.editor->editPanelButton()->click();
        ImageEditPanel::existingPanel()->brightnessSlider()->setValue(50);
        bench.editor->saveBtn()->click();
        QVERIFY(bench.editor->findChild<ProgressHud*>()); // the write runs under the HUD
        QTRY_COMPARE(bench.saves, 1);
        const QImage saved(*record->path);
        QCOMPARE(saved.size(), QSize(300, 400));
        // The grey started at 100, so a value near 164 proves that the brightness was written and
        // not just shown. One step is left for rounding.
        QVERIFY(qAbs(saved.pixelColor(150, 200).red() - 164) <= 1);
        QVERIFY(!ImageEditPanel::existingPanel()->isVisible()); // closed by the save
        QCOMPARE(QImageReader(*record->thumbnail).size(), QSize(229, 280));
    }

    // The corners a free turn uncovers, as the editor shows them over its background.
    void turnedCornersAreSavedAsShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("JPEG, turn confirmed") << "DOC-1.jpg" << QByteArray("jpeg") << true;
        // Leaves out the confirm click, so the save itself has to take in a turn that is still
        // being made.
        QTest::newRow("JPEG, saved while turning") << "DOC-1.jpg" << QByteArray("jpeg") << false;
        QTest::newRow("PNG keeps them clear") << "DOC-1.png" << QByteArray("png") << true;
        QTest::newRow("HEIC") << "DOC-1.heic" << QByteArray("heic") << true;
    }

    void turnedCornersAreSavedAsShown()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, confirmed);
        EditorBench bench;
        // The backdrop is read from the editor's palette and not written down as a number, so the
        // test holds under light and dark themes alike.
        const QColor backdrop = bench.editor->palette().color(QPalette::Window);
        const auto record = bench.document(name, {400, 300}, format.constData(), Qt::darkCyan);
        bench.present(record);
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(30 * AGImageEditor::sliderStepsPerDegree);
        if (confirmed)
            bench.editor->cropConfirmButton()->click();
        QTRY_VERIFY(!bench.editor->IKV()->isBusy());
        bench.editor->saveBtn()->click();
        QTRY_COMPARE(bench.saves, 1);
        const QImage saved = ImageFileReader::readOriginal(*record->path);
        // The box around the turned picture, rounded up: 400 cos 30 + 300 sin 30 = 496.4 wide and
        // 400 sin 30 + 300 cos 30 = 459.8 high.
        QCOMPARE(saved.size(), QSize(497, 460));
        // Three pixels in from both edges lies in the triangle the turn uncovered. PNG can leave
        // it clear; the other formats must hold the backdrop there.
        const QColor corner = saved.pixelColor(3, 3);
        if (format == "png")
            QCOMPARE(corner.alpha(), 0);
        else
            QVERIFY2(near(corner, backdrop), qPrintable(corner.name()));
        QVERIFY(near(saved.pixelColor(248, 230), QColor(Qt::darkCyan)));
        // The thumbnail holds the turned picture fitted 229 wide, from y = 34.
        const QImage thumbnail(*record->thumbnail);
        // The 497 x 460 picture scaled to 229 wide is 212 high, and (280 - 212) / 2 = 34 rows stay
        // free above it.
        QCOMPARE(thumbnail.size(), QSize(229, 280));
        // Row 40 is 6 rows into the scaled picture, so this point matches about (11, 13) of the
        // full one, again an uncovered corner. JPEG has no opacity, so the PNG's thumbnail shows
        // the backdrop here too.
        QVERIFY2(near(thumbnail.pixelColor(5, 40), backdrop),
                 qPrintable(thumbnail.pixelColor(5, 40).name()));
        QVERIFY(near(thumbnail.pixelColor(114, 140), QColor(Qt::darkCyan)));
    }

    // The date taken and the camera stay with the photo; the picture is written upright.
    void aPhonePhotoKeepsItsExifData()
    {
        EditorBench bench;
        const QString path =
            SampleFiles::phoneJpeg(bench.folder(), "DOC-1.jpg", SampleFiles::halves({300, 400}));
        const auto record = bench.fixture.document("DOC-1", "ITEM-1", path);
        bench.present(record);
        // The editor must already show the photo upright, since the save writes what is shown.
        QCOMPARE(bench.editor->IKV()->imageSize(), QSize(300, 400));
        bench.editor->saveBtn()->click();
        QTRY_COMPARE(bench.saves, 1);
        QCOMPARE(ExifData::ofFile(path), SampleFiles::phoneExif(true, 1, {300, 400}, false));
        // QImageReader does not apply the orientation by itself unless told to, so read() gives
        // the pixels as stored. Upright pixels and an orientation that asks for no turn have to go
        // together, or viewers would turn the photo once more.
        QImageReader written(path);
        QCOMPARE(written.transformation(), QImageIOHandler::TransformationNone);
        const QImage saved = written.read();
        QCOMPARE(saved.size(), QSize(300, 400));
        // Red on the left and blue on the right rule out a mirrored or upside-down result. The
        // points keep clear of the seam in the middle, where JPEG blurs the two colours.
        QVERIFY(near(saved.pixelColor(20, 200), Qt::red, 8));
        QVERIFY(near(saved.pixelColor(280, 200), Qt::blue, 8));
    }

    // A 16-bit PNG and a 10-bit HEIC lose no depth to a turn; the HEIC keeps its Exif data.
    void deepPicturesStayDeep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("degrees");
        QTest::newRow("16-bit PNG") << "DOC-1.png" << 90;
        QTest::newRow("10-bit HEIC") << "DOC-1.heic" << 90;
        // Drawn onto the backdrop as it is turned, which must keep the depth too.
        QTest::newRow("10-bit HEIC, saved while turning") << "DOC-1.heic" << 3;
    }

    void deepPicturesStayDeep()
    {
        QFETCH(QString, name);
        QFETCH(int, degrees);
        EditorBench bench;
        QImage deep(64, 48, QImage::Format_RGBX64);
        // The values do not fit into 8 bits: cut to 8 and widened again, 0x8123 becomes 0x8181,
        // which is 94 off.
        deep.fill(QColor(QRgba64::fromRgba64(0x2345, 0x8123, 0xc567, 0xffff)));
        const QString path = bench.folder() + u'/' + name;
        const bool heic = name.endsWith(u".heic");
        if (heic)
            QVERIFY(HeifImage::write(deep, path, 90, {SampleFiles::phoneExif(false, 1, {64, 48})})
                        .isNull());
        else
            QVERIFY(QImageWriter(path, "png").write(deep));
        const auto record = bench.fixture.document("DOC-1", "ITEM-1", path);
        bench.present(record);
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(degrees * AGImageEditor::sliderStepsPerDegree);
        // Taken before confirm and save, while the turn is still pending. It is the expected size
        // for the row that saves while turning, and the size the Exif data must state in both HEIC
        // rows.
        const QSize turned = bench.editor->IKV()->editedPicture().turnedSize();
        if (degrees == 90)
            bench.editor->cropConfirmButton()->click();
        QTRY_VERIFY(!bench.editor->IKV()->isBusy());
        bench.editor->saveBtn()->click();
        QTRY_COMPARE(bench.saves, 1);
        const QImage saved = ImageFileReader::readOriginal(path);
        QCOMPARE(saved.size(), degrees == 90 ? QSize(48, 64) : turned);
        // 64 bits per pixel means 16 per channel in memory; an 8-bit picture would be read with 32
        // or fewer.
        QCOMPARE(saved.depth(), 64);
        const QRgba64 centre = saved.pixelColor(saved.width() / 2, saved.height() / 2).rgba64();
        // PNG is lossless and a quarter turn blends nothing, so its value must be exact. HEIC is
        // lossy and gets 1024 steps of 65535, about 16 steps of 10 bits.
        QVERIFY(qAbs(int(centre.green()) - 0x8123) <= (heic ? 1024 : 0));
        if (heic)
            QCOMPARE(ExifData::ofFile(path), SampleFiles::phoneExif(false, 1, turned, false));
    }

    // A PNG turned and saved keeps every pixel's colour and opacity, straight as PNG stores
    // them and as deep as it was; its thumbnail shows it over the editor's background. A
    // quarter turn moves pixels without blending them, so each must come back as it was; a
    // small turn blends neighbours, which inside a region of one colour give that colour.
    void aTurnedPngKeepsItsPixels_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<int>("degrees");
        // Pale yellow on the left, blue on the right, half and quarter opaque where
        // transparent; in 16 bits with values that 8 bits cannot hold.
        const QList<QPair<QByteArray, QImage::Format>> formats{
            {"8-bit, opaque", QImage::Format_RGB32},
            {"8-bit, transparent", QImage::Format_ARGB32},
            {"16-bit, opaque", QImage::Format_RGBX64},
            {"16-bit, transparent", QImage::Format_RGBA64}};
        // Four formats by two angles make eight rows. The quarter turn allows an exact check of
        // every pixel, the small one only of the middle of each half.
        for (const auto& [name, format] : formats) {
            QTest::addRow("%s, a small turn", name.constData()) << format << 3;
            QTest::addRow("%s, a quarter turn", name.constData()) << format << 90;
        }
    }

    void aTurnedPngKeepsItsPixels()
    {
        QFETCH(QImage::Format, format);
        QFETCH(int, degrees);
        const bool deep = format == QImage::Format_RGBX64 || format == QImage::Format_RGBA64;
        const bool transparent = format == QImage::Format_ARGB32 || format == QImage::Format_RGBA64;
        const auto colour = [&](quint16 r, quint16 g, quint16 b, quint16 a) {
            // An 8-bit value v reads back as v * 257 in 16 bits, so the expected colour is rounded
            // down to such a multiple: 0xfedc is 65244, 65244 / 257 gives 253, and 253 * 257 is
            // 0xfdfd. That lets the 8-bit rows be compared without tolerance.
            const auto cut = [&](quint16 value) {
                return deep ? value : quint16(value / 257 * 257);
            };
            return QColor(
                QRgba64::fromRgba64(cut(r), cut(g), cut(b), transparent ? cut(a) : 0xffff));
        };
        // The opacities 0x9999 and 0x4321 are 0.6 and about 0.26. In the opaque formats the lambda
        // replaces them with 0xffff.
        const QColor left = colour(0xffff, 0xfedc, 0xcba9, 0x9999);
        const QColor right = colour(0x1234, 0x5678, 0x9abc, 0x4321);
        QImage source(120, 80, format);
        source.fill(right);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width() / 2; ++x)
                source.setPixelColor(x, y, left);
        EditorBench bench;
        const QString path = bench.folder() + "/DOC-1.png";
        QVERIFY(QImageWriter(path, "png").write(source));
        // The old thumbnail is not a picture at all, so reading it as one further down works only
        // if the save replaced it.
        const QString thumbnailPath = SampleFiles::file(bench.folder(), "DOC-1_t.jpg", "old");
        const auto record = bench.fixture.document("DOC-1", "ITEM-1", path, thumbnailPath);
        bench.present(record);
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(degrees * AGImageEditor::sliderStepsPerDegree);
        bench.editor->cropConfirmButton()->click();
        QTRY_VERIFY(!bench.editor->IKV()->isBusy());
        bench.editor->saveBtn()->click();
        QTRY_COMPARE(bench.saves, 1);

        const QImage saved = ImageFileReader::readOriginal(path);
        // 32 for both 8-bit formats, with or without opacity: turning must neither widen nor
        // flatten them.
        QCOMPARE(saved.depth(), deep ? 64 : 32);
        // Qt blends 16-bit neighbours premultiplied, which rounds the colour of a faint pixel
        // by a few steps of 65535, far below one step of 8 bits (257).
        const int tolerance = deep && degrees % 90 != 0 ? 16 : 0;
        if (degrees == 90) {
            // Counter-clockwise: the source's (x, y) lands at (y, width - 1 - x).
            QCOMPARE(saved.size(), source.size().transposed());
            // With a width of 120, the source's top left (0, 0) is looked up at (0, 119) and its
            // top right (119, 0) at (0, 0). The tolerance is 0 in this branch.
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x) {
                    const QColor seen = saved.pixelColor(y, source.width() - 1 - x);
                    const QColor expected = source.pixelColor(x, y);
                    QVERIFY2(within(seen, expected, tolerance),
                             qPrintable(u"(%1, %2): %3 for %4"_s.arg(x).arg(y).arg(
                                 channels(seen), channels(expected))));
                }
        }
        // The middle of each half, turned with the picture about its centre.
        const QPointF centre = QRectF(saved.rect()).center();
        // QTransform turns clockwise for positive angles as y points down, the slider
        // counter-clockwise, hence the minus. At 90 degrees the saved picture is 80 x 120 with its
        // centre at (40, 60), so (-30, 0) becomes (0, 30) and the left half is probed at (40, 90).
        const QTransform turn = QTransform().rotate(-degrees);
        const QPoint inLeft = (centre + turn.map(QPointF(-30, 0))).toPoint();
        const QPoint inRight = (centre + turn.map(QPointF(30, 0))).toPoint();
        QVERIFY2(within(saved.pixelColor(inLeft), left, tolerance),
                 qPrintable(channels(saved.pixelColor(inLeft))));
        QVERIFY2(within(saved.pixelColor(inRight), right, tolerance),
                 qPrintable(channels(saved.pixelColor(inRight))));

        const QColor backdrop = bench.editor->palette().color(QPalette::Window);
        const QImage thumbnail(thumbnailPath);
        // The turned picture fits into 229 x 280 and is not scaled, so the same two points can be
        // used in the thumbnail.
        QCOMPARE(thumbnail.size(), saved.size());
        // The thumbnail holds no opacity, so the expected colour is blended first; 6 steps allow
        // for JPEG loss.
        QVERIFY2(near(thumbnail.pixelColor(inLeft), over(left, backdrop), 6),
                 qPrintable(thumbnail.pixelColor(inLeft).name()));
        QVERIFY2(near(thumbnail.pixelColor(inRight), over(right, backdrop), 6),
                 qPrintable(thumbnail.pixelColor(inRight).name()));
    }

    // The file keeps its colour profile; the thumbnail is made in the screen's colours.
    void aProfileIsKeptAndTheThumbnailIsInSrgb()
    {
        EditorBench bench;
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(200, 50, 50));
        // Only labels the pixels as Display P3; their numbers stay 200, 50, 50.
        picture.setColorSpace(QColorSpace::DisplayP3);
        const QString path = bench.folder() + "/DOC-1.jpg";
        QVERIFY(picture.save(path, "jpeg", 95));
        const QString thumbnailPath = SampleFiles::file(bench.folder(), "DOC-1_t.jpg", "old");
        const auto record = bench.fixture.document("DOC-1", "ITEM-1", path, thumbnailPath);
        bench.present(record);
        bench.editor->saveBtn()->click();
        QTRY_COMPARE(bench.saves, 1);
        const QImage saved(path);
        QVERIFY(saved.colorSpace() == QColorSpace::DisplayP3);
        // The numbers must be unchanged along with the profile. Converting the pixels but keeping
        // the label, or the reverse, would shift the colour.
        QVERIFY(near(saved.pixelColor(200, 150), QColor(200, 50, 50)));
        const QImage thumbnail(thumbnailPath);
        // Converting to sRGB raises the red by more than 10 steps, so a thumbnail made from the
        // unconverted numbers falls outside the tolerance of 6.
        const QColor inScreen = picture.convertedToColorSpace(QColorSpace::SRgb).pixelColor(0, 0);
        QVERIFY2(near(thumbnail.pixelColor(114, 140), inScreen, 6),
                 qPrintable(thumbnail.pixelColor(114, 140).name()));
    }

    void noFileAppearsBesideTheInventory()
    {
        EditorBench bench;
        const auto record = bench.document("DOC-1.jpg", {400, 300}, "jpeg");
        // The parent of the inventory folder, where a temporary file put next to the folder would
        // show up. It is listed once the sample is in place and again after the save.
        const QString beside = QFileInfo(bench.folder()).path();
        const QStringList files = FolderSnapshot::files(beside);
        bench.present(record);
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(450);
        bench.editor->cropConfirmButton()->click();
        QTRY_VERIFY(!bench.editor->IKV()->isBusy());
        bench.editor->saveBtn()->click();
        QTRY_COMPARE(bench.saves, 1);
        QCOMPARE(FolderSnapshot::files(beside), files);
    }

    void withoutAThumbnailOnlyThePictureIsWritten()
    {
        EditorBench bench;
        const auto record = bench.document("DOC-1.jpg", {400, 300}, "jpeg");
        // Both the file and the path in the record go, so nothing is left that names a thumbnail.
        QFile::remove(*record->thumbnail);
        record->thumbnail.reset();
        bench.present(record);
        bench.editor->saveBtn()->click();
        QTRY_COMPARE(bench.saves, 1);
        // The list must hold the picture alone, which excludes a new thumbnail as well as a
        // leftover temporary file.
        QCOMPARE(FolderSnapshot::files(bench.folder()), QStringList{"DOC-1.jpg"});
        QVERIFY(!record->thumbnail);
    }

    void refusedSavesChangeNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a kind of picture that is not written") << "tiff";
        QTest::newRow("a thumbnail whose folder is a file") << "blocked thumbnail";
        QTest::newRow("a thumbnail outside the inventory") << "thumbnail outside";
        QTest::newRow("a file outside the inventory") << "outside";
        QTest::newRow("a link out of the inventory") << "link";
    }

    void refusedSavesChangeNothing()
    {
        QFETCH(QString, kind);
        EditorBench bench;
        QTemporaryDir elsewhere;
        std::shared_ptr<QNP_InventoryDocument> record;
        // Each kind spoils one thing: the format, the place of the picture, the place of the
        // thumbnail, or where the path really leads. The rest stays valid, so the refusal can be
        // put down to that one cause.
        if (kind == u"tiff") {
            record = bench.document("DOC-1.tiff", {40, 30}, "tiff");
        } else if (kind == u"outside") {
            record = bench.fixture.document(
                "DOC-1", "ITEM-1",
                SampleFiles::picture(elsewhere.path(), "DOC-1.jpg", {40, 30}, Qt::red, "jpeg"));
        } else {
            record = bench.document("DOC-1.jpg", {40, 30}, "jpeg");
        }
        if (kind == u"blocked thumbnail") {
            SampleFiles::file(bench.folder(), "blocker", "a file, not a folder");
            // No file can be made below a path that is itself a file. The picture could still be
            // written here, so this row demands that picture and thumbnail are saved together or
            // not at all.
            record->thumbnail = bench.folder() + "/blocker/DOC-1_t.jpg";
        } else if (kind == u"thumbnail outside") {
            record->thumbnail = elsewhere.filePath("DOC-1_t.jpg");
        } else if (kind == u"link") {
            const QString target =
                SampleFiles::picture(elsewhere.path(), "target.jpg", {40, 30}, Qt::red, "jpeg");
            // The old file has to go first, as QFile::link does not replace an existing one. The
            // path then lies inside the inventory by name, but its target does not.
            QFile::remove(*record->path);
            QVERIFY(QFile::link(target, *record->path));
        }
        // Taken after the blocker or link is set up, so that the later comparison shows only what
        // the save did.
        const QStringList inside = FolderSnapshot::of(bench.folder());
        const QStringList outside = FolderSnapshot::of(elsewhere.path());
        bench.present(record);
        // The picture does load and show, so it is the save that is refused and not the opening.
        QVERIFY(!bench.showsPlaceholder());
        bench.editor->cropConfirmAction();
        // Must exist before the click, so that it is there to receive the error alert.
        ScriptedDialogs dialogs;
        bench.editor->saveBtn()->click();
        QTRY_VERIFY(!dialogs.requests().isEmpty());
        expectSaveError(dialogs);
        QCOMPARE(FolderSnapshot::of(bench.folder()), inside);
        QCOMPARE(FolderSnapshot::of(elsewhere.path()), outside);
        QCOMPARE(bench.saves, 0);
        // After a refusal the editor stays open with the picture and still counts it as changed,
        // so the user's edits are not lost.
        QVERIFY(bench.presented());
        QVERIFY(bench.editor->imageChanged());
        QVERIFY(!bench.showsPlaceholder());
    }
};

// Starts the tests inside a QApplication, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestImageEditorSave)
#include "tst_imageeditorsave.moc"
