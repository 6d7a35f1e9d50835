/*
 * Drives an ImageBrowserVC sheet through its public methods and controls and checks what the user
 * would see, what lands in the inventory's folder, and which records and notifications result. A
 * test builds a SheetBench, which prepares a fresh home before the sheet exists, opens the sheet
 * for an item or a location, offers a source by dialog, drop, paste or photo browser, and saves.
 * Folder scans, previews and saves finish later than the call that starts them, so the tests wait
 * for a state instead of checking at once. Dialogs are answered from a script that must be filled
 * before the click that asks.
 */
#include "media/core/SampleFiles.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "media/core/AAPLImageCollection.h"
#include "media/core/AAPLImageFile.h"
#include "media/editors/DragDropImageView.h"
#include "media/editors/ImageBrowserItem.h"
#include "media/editors/ImageBrowserVC.h"
#include "media/editors/MediaSourceButton.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/DateField.h"
#include "ui/common/MonthCalendarView.h"
#include "ui/common/Popover.h"
#include "ui/common/SegmentedControl.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace {

// Picture data as the desktop's clipboard hands it over: encoded bytes, decoded on request.
class EncodedPictureMime : public QMimeData {
public:
    // The bytes are taken as they are, without a check, so a test can also hand over data that no
    // reader decodes.
    explicit EncodedPictureMime(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    bool hasFormat(const QString& format) const override
    {
        // QMimeData::hasImage() asks for this format. No image was ever set on the base class, so
        // without this answer the data would look as if it held no picture.
        return format == QStringLiteral("application/x-qt-image") || QMimeData::hasFormat(format);
    }

protected:
    // Decodes anew at each request. Bytes that cannot be decoded, or that go beyond the reader's
    // allocation limit, give a variant holding a null QImage, so a receiver learns of the failure
    // here and not from hasFormat().
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        if (format == QStringLiteral("application/x-qt-image"))
            return QImage::fromData(m_bytes);
        return QMimeData::retrieveData(format, type);
    }

private:
    QByteArray m_bytes;
};

// One flat colour without an alpha channel, so a single pixel of a stored copy is enough to tell
// which picture was saved. QImage leaves new pixels uninitialised, which is why the fill cannot be
// dropped.
QImage filled(const QColor& colour, const QSize& size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The regions of a widget's paint events, in order.
struct PaintedRegion : QObject {
    // The length serves as a clock: a test notes it at some moment, and the entry at that index is
    // the first paint after the moment.
    QList<QRegion> regions;
    // The widget is not owned. Qt drops the filter when this object goes first, so it can live on
    // the stack of a test.
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Paint events are noted and then passed on: returning true from the filter would keep the
        // widget from painting at all.
        if (event->type() == QEvent::Paint)
            regions << static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// A file that is missing or cannot be opened gives an empty array, the same as an empty file.
// Comparing with known, non-empty content therefore also proves that the file is there.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An inventory with the item "Lamp" and the location "Flat", a sheet in a window, and the
// save notifications counted.
struct SheetBench {
    // Runs under the fresh home before the sheet is made: the photo folders and settings it
    // starts with.
    using Prepare = std::function<void()>;

    // Members are initialised in the order of declaration, and the order matters here: the home
    // first, then the preparation, then the fixture and its records, and the sheet after them.
    // Destruction runs backwards, so the window takes the sheet down while the records and the
    // home still exist.
    TempInventory home;
    // Its value is of no interest. The member exists so that its initialiser runs the preparation
    // after the home is set up and before the sheet is built.
    bool prepared;
    StoreFixture fixture;
    ScriptedDialogs dialogs;
    std::shared_ptr<SB_InventoryItem> item = fixture.item("ITEM-1", "Lamp");
    std::shared_ptr<QNPAssetLocation> location =
        fixture.add(&QNP_Model::locationsArray, "LOC-1", "Flat");
    QWidget window;
    // Owned by the window as its Qt parent, so it is not deleted by hand.
    ImageBrowserVC* sheet = new ImageBrowserVC(&window);
    // Each counter follows one notification. Tests check both that the expected one was sent once
    // and that a refused or failed save sent none.
    int docSaves = 0;
    int locationSaves = 0;

    // The comma expression calls the preparation, if there is one, and then yields true for the
    // member. The check is needed because calling an empty std::function throws.
    explicit SheetBench(const Prepare& prepare = {})
        : prepared((prepare ? prepare() : void(), true))
    {
        // Without an animation a popover's state can be checked straight after the call that opens
        // or closes it, as dateFromTheCalendar does.
        Popover::setAnimationDuration(0);
        window.resize(700, 700);
        // The window has to be shown: isVisible() is false for children of a hidden window, and
        // the browser would get no paint events.
        window.show();
        auto* center = NotificationCenter::defaultCenter();
        // The callbacks capture this bench, and the window, one of its members, is passed along as
        // the observer.
        center->observe(NotificationNames::DocRecordSave, &window,
                        [this](const NotificationCenter::Notification&) { ++docSaves; });
        center->observe(NotificationNames::LocDocRecordSave, &window,
                        [this](const NotificationCenter::Notification&) { ++locationSaves; });
    }

    QString folder() const { return home.documentsFolder(); }
    // Kept apart from folder(), because several tests list that folder and expect just the stored
    // files there. aFailedSaveKeepsNoNewRecord, for one, expects no file at all although it has
    // dropped one.
    QString sourceFolder() const { return home.path("../sources"); }

    // Opens the sheet for "Lamp": with a record it edits that document, without one it adds a new
    // document. setValues() comes last because it fills the controls from what was set before it.
    // A picture or file handed in by setImageSnapshot() or setFileURL() has to be set before this
    // call.
    void openForItem(const std::shared_ptr<QNP_InventoryDocument>& document = {})
    {
        sheet->setDocumentRecord(document);
        sheet->setInventoryItemID(item->ID);
        sheet->setInventoryItemName(item->Name);
        sheet->setValues();
    }
    // The counterpart for "Flat". The location flag sends the save to the model's locdocs and to
    // the other notification, as locationSheet checks.
    void openForLocation(const std::shared_ptr<QNP_InventoryDocument>& document = {})
    {
        sheet->setDocumentRecord(document);
        sheet->setIsLocationDocument(true);
        sheet->setLocationID(location->ID);
        sheet->setLocationName(location->name);
        sheet->setValuesForLocation();
    }
    // Clicks and waits until the sheet is no longer saving, so records and files can be checked
    // next. A refused save returns here too, so success has to be checked by the caller. If the
    // wait times out, the failure is recorded but only this helper returns; the calling test goes
    // on.
    void save()
    {
        sheet->saveClick();
        QTRY_VERIFY(!sheet->isSaving());
    }
    // Returns a copy of the list, a snapshot, while the records in it are the model's own. A
    // reference to a record therefore outlives the temporary list for as long as the model keeps
    // the record.
    QList<std::shared_ptr<QNP_InventoryDocument>> documents() const
    {
        return *fixture.model().documents;
    }
    // A stored document with a file and a thumbnail in the inventory's folder.
    std::shared_ptr<QNP_InventoryDocument> storedDocument(const QString& id, const QString& suffix)
    {
        // The names follow the scheme a save uses: "DOC-1" with "pdf" gives DOC-1.pdf and
        // DOC-1_t.jpg. The contents are plain text that no save could produce, so comparing bytes
        // shows whether a file was replaced.
        const QString path = StoreFixture::writeFile(id + u'.' + suffix, "old file bytes");
        const QString thumbnail = StoreFixture::writeFile(id + "_t.jpg", "old thumbnail");
        auto document = fixture.document(id, *item->ID, path, thumbnail);
        document->name = QStringLiteral("Manual");
        // Stands for segment 1 of the type control, which differs from the segment 0 that a sheet
        // falls back to.
        document->type = 1;
        return document;
    }
    // The picture is JPEG data whatever the name says, which lets callers use ".jpg" and ".jpeg"
    // as marks that survive in the stored name. The folder is made first because a fresh home has
    // none.
    QString source(const QString& name, const QColor& colour = Qt::red)
    {
        QDir().mkpath(sourceFolder());
        return SampleFiles::picture(sourceFolder(), name, {300, 200}, colour, "jpeg");
    }
    // A new document's file, chosen in the dialog.
    void chooseFile(const QString& name = QStringLiteral("photo.jpg"))
    {
        // The answer has to be queued before the click, since folderClick() asks the dialog during
        // the call. With no answer queued the dialog counts as cancelled.
        dialogs.answerPaths({source(name)});
        sheet->folderClick();
    }
    // Drops a local file on the well as a file manager would, by its URL and without picture data.
    // The mime object lives on this stack, so the drop has to take what it needs during the call.
    void drop(const QString& path)
    {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        sheet->imageView()->performDragOperation(&mime, nullptr);
        // What the well shows is made on a worker.
        QTRY_VERIFY(!sheet->imageView()->isLoading());
    }
};

// A phone's JPEG: an EXIF segment (big-endian, orientation 6) right after the start marker.
QByteArray phoneJpeg()
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    filled(Qt::darkRed, {300, 200}).save(&buffer, "jpeg");
    // The length is given because the data holds zero bytes; built from the bare literal, the
    // array would end at the first of them. The same goes for the six bytes of the prefix below.
    const QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    // A JPEG segment's length goes high byte first and counts its own two bytes but not the
    // marker. Here 6 + 26 = 32 bytes of content give 34, written as 0x00 0x22. A wrong length
    // would make readers look for the next marker in the wrong place.
    segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff));
    // The first two bytes are the start marker. The segment goes between them and the rest of the
    // encoded picture, which stays unchanged.
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

// A PNG of 16 bits per channel.
QByteArray deepPng()
{
    QImage image(120, 80, QImage::Format_RGBA64);
    // The two bytes of each colour value differ, as in 0x1234, so a trip through 8 bits per
    // channel could not give the same pixels back.
    image.fill(QColor::fromRgba64(0x1234, 0x5678, 0x9abc, 0xffff));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png;
}

} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the slot named like it without the ending. The class holds no data: a test's state
// lives in its own bench, and the tests that change the preview pool or the image reader's limit,
// which the whole process shares, put them back with a scope guard.
class TestImageBrowserVC : public QObject {
    Q_OBJECT

    // The photo folders of the fresh home, once TempInventory has set it.
    static QString pictures()
    {
        // Asked for at each call and not kept, because the answer depends on the current home and
        // each bench sets up its own. Called before a bench exists, it would name a folder outside
        // the test's home.
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    }
    // Lies inside the Pictures folder, yet its photos belong to the camera source alone: with one
    // picture in each folder, the first test finds one item per source.
    static QString webcam() { return pictures() + "/Webcam"; }

    // Waits until a source has files to show. It is false at once when the sheet has no collection
    // for the source, and true at once when files are already listed. Otherwise it waits up to
    // five seconds for a scan to end. Use it for folders that hold a picture: an empty folder
    // scanned before the call sends no further signal, and the wait runs out.
    static bool scanned(ImageBrowserVC* sheet, int source)
    {
        AAPLImageCollection* collection = sheet->mediaCollection(source);
        if (!collection)
            return false;
        QSignalSpy finished(collection, &AAPLImageCollection::fileTreeScanFinished);
        return !collection->imageFiles().isEmpty() || finished.wait(5000);
    }

private Q_SLOTS:
    void photoBrowserStartsOnPhotosWithTheDefaults()
    {
        // The photos are written in the preparation because the sheet begins to read the folders
        // as soon as it is built.
        SheetBench bench([] {
            SampleFiles::picture(pictures(), "sofa.jpg", {40, 30}, Qt::blue, "jpeg");
            SampleFiles::picture(webcam(), "me.jpg", {40, 30}, Qt::green, "jpeg");
        });
        QCOMPARE(ImageBrowserVC::sourceFolder(ImageBrowserVC::BoothSource), webcam());
        ImageBrowserVC* sheet = bench.sheet;
        // The slider counts in hundredths of the factor, so 0.35 stands at 35.
        QCOMPARE(sheet->zoomFactor(), 0.35);
        QCOMPARE(sheet->zoomSlider()->value(), 35);
        QVERIFY(sheet->mediaLibraryUsed());
        // The box is worded the other way round: ticked means that the library is not used.
        QVERIFY(!sheet->usePhotosLibrary()->isChecked());
        QVERIFY(sheet->photosButton()->isEnabled());
        QCOMPARE(sheet->mediaSource(), int(ImageBrowserVC::PhotosSource));
        QVERIFY(sheet->mediaLibraryInitStarted());
        // The indicator is hidden once the folders are read, so this check has to stand before the
        // waits.
        QVERIFY(!sheet->progressIndicator()->isHidden());
        QVERIFY(scanned(sheet, ImageBrowserVC::PhotosSource));
        QVERIFY(scanned(sheet, ImageBrowserVC::BoothSource));
        QTRY_VERIFY(sheet->progressIndicator()->isHidden());
        QCOMPARE(sheet->numberOfItemsInImageBrowser(), 1);
        QCOMPARE(sheet->imageBrowserItemAtIndex(0).imageTitle(), QStringLiteral("sofa.jpg"));
        // The sheet's own count and the view's model are checked side by side here and below,
        // since a browser whose model lags behind would still pass the first check.
        QCOMPARE(sheet->imageBrowserView()->model()->rowCount(), 1);
        sheet->photoBoothClick();
        QCOMPARE(sheet->imageBrowserItemAtIndex(0).imageTitle(), QStringLiteral("me.jpg"));
        // A photo added to the folder shows without asking.
        SampleFiles::picture(webcam(), "me2.jpg", {40, 30}, Qt::green, "jpeg");
        // The new file is noticed by a watcher and scanned away from this thread, hence the long
        // wait.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->numberOfItemsInImageBrowser(), 2, 5000);
        QCOMPARE(sheet->imageBrowserView()->model()->rowCount(), 2);
        // Folders that can be read raise no alert.
        QVERIFY(bench.dialogs.requests().isEmpty());
    }

    void theLibraryTurnedOffShowsNothingAndReadsNothing()
    {
        SheetBench bench([] {
            SampleFiles::picture(pictures(), "sofa.jpg", {40, 30}, Qt::blue, "jpeg");
            // Set before the sheet is made, because the sheet looks at this setting while it is
            // built.
            UserDefaults::setValue("mediaUsePhotoLibrary", false);
        });
        ImageBrowserVC* sheet = bench.sheet;
        QVERIFY(!sheet->mediaLibraryUsed());
        QVERIFY(sheet->usePhotosLibrary()->isChecked());
        QVERIFY(!sheet->photosButton()->isEnabled());
        // No collection exists at all, so no folder is scanned or watched, although a photo is
        // there.
        QVERIFY(!sheet->mediaCollection(ImageBrowserVC::PhotosSource));
        QVERIFY(!sheet->mediaLibraryInitStarted());
        QCOMPARE(sheet->numberOfItemsInImageBrowser(), 0);
        sheet->photoBoothClick();
        QCOMPARE(sheet->numberOfItemsInImageBrowser(), 0);
        // Turned on, the folders are read.
        sheet->photosClick();
        // This click unticks the box, which stores true: the box and the stored setting are
        // opposites.
        sheet->usePhotosLibrary()->click();
        QVERIFY(UserDefaults::boolForKey("mediaUsePhotoLibrary"));
        QVERIFY(sheet->photosButton()->isEnabled());
        QVERIFY(scanned(sheet, ImageBrowserVC::PhotosSource));
        QTRY_COMPARE(sheet->numberOfItemsInImageBrowser(), 1);
        sheet->usePhotosLibrary()->click();
        // Turning the library off empties the browser within the click, so no wait is needed here,
        // unlike after turning it on.
        QCOMPARE(sheet->numberOfItemsInImageBrowser(), 0);
        QCOMPARE(sheet->imageBrowserView()->model()->rowCount(), 0);
        QVERIFY(!UserDefaults::boolForKey("mediaUsePhotoLibrary"));
    }

    void theZoomIsTheSlidersPlace()
    {
        SheetBench bench;
        // The value is placed within the given range to get a factor from 0 to 1: (1.5 - 0) / (2 -
        // 0) = 0.75.
        bench.sheet->setZoomFactor(1.5, 0, 2);
        QCOMPARE(UserDefaults::value("mediaImageZoomFactor").toDouble(), 0.75);
        // The icon width at 0.75, to be compared with the one at 0.1 below.
        const int wide = bench.sheet->imageBrowserView()->iconSize().width();
        bench.sheet->zoomSlider()->setValue(10);
        QCOMPARE(UserDefaults::value("mediaImageZoomFactor").toDouble(), 0.1);
        QVERIFY(bench.sheet->imageBrowserView()->iconSize().width() < wide);
        // A second sheet, without a window, shows that the factor is read back from the settings
        // and not just kept by the first sheet.
        ImageBrowserVC again;
        QCOMPARE(again.zoomFactor(), 0.1);
        QCOMPARE(again.zoomSlider()->value(), 10);
    }

    void aChosenPhotoIsStoredAsItsFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        // The suffix in capitals is on purpose: the stored file has to keep it as it is, not in
        // lower case.
        QTest::newRow("phone JPEG with EXIF") << "IMG_2041.JPG" << phoneJpeg();
        QTest::newRow("16-bit PNG") << "scan.png" << deepPng();
    }

    // Byte for byte and under its own extension: its EXIF, colour profile and depth stay.
    void aChosenPhotoIsStoredAsItsFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QString photo;
        // The lambda runs inside the bench's constructor, so the path is set by the next line.
        SheetBench bench([&] { photo = SampleFiles::file(pictures(), name, bytes); });
        bench.openForItem();
        QVERIFY(scanned(bench.sheet, ImageBrowserVC::PhotosSource));
        QTRY_COMPARE(bench.sheet->numberOfItemsInImageBrowser(), 1);
        // A photo that is listed but not chosen does not turn Save on.
        QVERIFY(!bench.sheet->saveButton()->isEnabled());
        bench.sheet->imageBrowserView()->setCurrentIndex(
            bench.sheet->imageBrowserView()->model()->index(0, 0));
        // The choice is held as a path and not as a decoded picture. Saving can therefore copy the
        // file, while decoding and encoding it again would lose the EXIF data and the depth.
        QCOMPARE(bench.sheet->pendingSource().kind, AttachSource::Kind::File);
        QCOMPARE(bench.sheet->pendingSource().path, photo);
        QVERIFY(bench.sheet->saveButton()->isEnabled());
        // The well's preview is made on a worker.
        QTRY_VERIFY(!bench.sheet->imageView()->isLoading());
        QVERIFY(!bench.sheet->imageView()->image().isNull());
        QVERIFY(bench.sheet->dropLabel()->isHidden());
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        const auto document = bench.documents().last();
        // The stored name is the record's ID with the photo's own suffix, so "IMG_2041.JPG"
        // becomes the ID followed by ".JPG".
        QCOMPARE(QFileInfo(*document->path).fileName(),
                 *document->ID + u'.' + QFileInfo(name).suffix());
        QCOMPARE(bytesOf(*document->path), bytes);
        QVERIFY(QImageReader(*document->thumbnail).canRead());
        // The user's photo is copied, not moved or altered.
        QCOMPARE(bytesOf(photo), bytes);
        // The save stopped following both folders (the Webcam one is not there).
        const QStringList& log = bench.sheet->logArray();
        const qsizetype first = log.indexOf("    removeAllObservers:1");
        // Steps 2 and 4 are logged once for each folder followed. Only the Pictures folder exists
        // here, so they appear once; cancelStopsFollowingTheFolders has both folders and finds
        // them twice.
        QCOMPARE(log.mid(first, 5),
                 (QStringList{"    removeAllObservers:1", "    removeAllObservers:2",
                              "    removeAllObservers:4", "    removeAllObservers:6",
                              "1: removeAllObservers done"}));
        // The collection itself remains after the save; what is gone is the thread that watched
        // its folder.
        QVERIFY(
            !bench.sheet->mediaCollection(ImageBrowserVC::PhotosSource)->fileTreeWatcherThread());
    }

    // A photo's preview of another shape than its placeholder's square repaints where the
    // square and its title were: no second title is left below the picture (as a 12 MP HEIC,
    // slow to preview, showed).
    void aPreviewRepaintsWhereItsPlaceholderWas()
    {
        // The pool is shared by the whole process, so its thread count is noted for the guard
        // below.
        QThreadPool* previews = AAPLImageFile::previewLoadingOperationQueue();
        const int threads = previews->maxThreadCount();
        // With a single thread, one job waiting on the semaphore keeps any preview from loading.
        // This has to be in place before the bench is made, or previews could slip through first.
        previews->setMaxThreadCount(1);
        QSemaphore held;
        previews->start([&held] { held.acquire(); });
        // Runs on a failed check as well. A second release does no harm, while a missing one would
        // leave waitForDone() hanging. The guard is declared after the semaphore and so runs
        // before it is destroyed, which the blocked job relies on.
        const auto restore = qScopeGuard([&] {
            held.release();
            previews->waitForDone();
            previews->setMaxThreadCount(threads);
        });
        SheetBench bench([] {
            SampleFiles::picture(pictures(), "wide.jpg", {800, 300}, Qt::red, "jpeg");
        });
        bench.openForItem();
        QVERIFY(scanned(bench.sheet, ImageBrowserVC::PhotosSource));
        QListView* browser = bench.sheet->imageBrowserView();
        QTRY_COMPARE(browser->model()->rowCount(), 1);
        QVERIFY(browser->isVisible());
        const QModelIndex photo = browser->model()->index(0, 0);
        // A QListView draws its items on the viewport, so the paint events arrive there and not at
        // the view itself.
        PaintedRegion painted(browser->viewport());
        QTRY_VERIFY(!painted.regions.isEmpty());
        // Taken while the preview is still held back; afterwards the item has another shape and
        // this rectangle can no longer be asked for.
        const QRect placeholder = browser->visualRect(photo);
        // The first repaint once the preview is there, before any other step repaints the list.
        qsizetype arrived = -1;
        // Notes how many paints had happened when the preview arrived. If there were three,
        // arrived is 3 and regions.at(3) is the fourth paint, the first with the preview. The
        // connection is made before the release so that the signal cannot be missed.
        connect(bench.sheet->imageBrowserItemAtIndex(0).mediaObject(),
                &AAPLImageFile::previewImageChanged, &painted,
                [&] { arrived = painted.regions.size(); });
        held.release();
        // The first condition is needed because arrived starts at -1, and the number of paints is
        // greater than that from the start.
        QTRY_VERIFY(arrived >= 0 && painted.regions.size() > arrived);
        // Makes sure that the case is the intended one: the 800 x 300 photo takes less height than
        // the square before it.
        QVERIFY(browser->visualRect(photo).height() < placeholder.height());
        // What remains of the old rectangle after taking away the repainted region has to be
        // nothing. A rest would be a strip where the old title stays on screen.
        QVERIFY((QRegion(placeholder) - painted.regions.at(arrived)).isEmpty());
    }

    // One click chooses a photo that the browser shows only in part, also before its preview is
    // there and when its whole picture would not decode (here within a lowered limit).
    void oneClickChoosesAPartlyShownPhoto()
    {
        const int limit = QImageReader::allocationLimit();
        // The limit counts in megabytes and holds for the whole process. An 800 x 600 picture at
        // four bytes per pixel needs 1,920,000 bytes, more than one megabyte, so a full decode is
        // refused.
        QImageReader::setAllocationLimit(1);
        const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        SheetBench bench([] {
            // Forty photos are more than the window can show, so a row is cut off at the lower
            // edge. The numbers are padded to two digits, which keeps names in the order of the
            // numbers, and the hues end at 351, within the valid range.
            for (int i = 0; i < 40; ++i)
                SampleFiles::picture(pictures(),
                                     QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                                     {800, 600}, QColor::fromHsv(i * 9, 200, 200), "jpeg");
        });
        bench.openForItem();
        QVERIFY(scanned(bench.sheet, ImageBrowserVC::PhotosSource));
        QTRY_COMPARE(bench.sheet->numberOfItemsInImageBrowser(), 40);
        QListView* browser = bench.sheet->imageBrowserView();
        const QRect shown = browser->viewport()->rect();
        QModelIndex partly;
        // Stops at the first item that crosses the lower edge of the viewport.
        for (int row = 0; row < browser->model()->rowCount() && !partly.isValid(); ++row) {
            const QModelIndex index = browser->model()->index(row, 0);
            const QRect rect = browser->visualRect(index);
            // The item must begin more than four pixels above the edge, to leave room for a click,
            // and end below it. With the edge at 399, an item from 390 to 500 counts, and one
            // starting at 395 does not.
            if (rect.top() < shown.bottom() - 4 && rect.bottom() > shown.bottom())
                partly = index;
        }
        QVERIFY2(partly.isValid(), "no photo is shown in part");
        const QRect rect = browser->visualRect(partly);
        // Halfway between the item's top and the viewport's edge. An item starting at 300 with the
        // edge at 399 is clicked at 349, while the item's own centre could lie below what is
        // shown.
        const QPoint inside(rect.center().x(), (rect.top() + shown.bottom()) / 2);
        // Exactly one click, with nothing before it that selects or scrolls: a browser that first
        // scrolls the item into view and needs a second click fails here.
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, inside);
        QCOMPARE(browser->selectionModel()->selectedIndexes(), QModelIndexList{partly});
        QCOMPARE(QFileInfo(bench.sheet->pendingSource().path).fileName(),
                 partly.data(Qt::DisplayRole).toString());
        QVERIFY(bench.sheet->saveButton()->isEnabled());
    }

    // A photo left in the browser would replace the chosen file when clicked.
    void theFolderSourceShowsNoPhotos()
    {
        SheetBench bench([] {
            SampleFiles::picture(pictures(), "sofa.jpg", {40, 30}, Qt::blue, "jpeg");
        });
        bench.openForItem();
        ImageBrowserVC* sheet = bench.sheet;
        QVERIFY(scanned(sheet, ImageBrowserVC::PhotosSource));
        QTRY_COMPARE(sheet->imageBrowserView()->model()->rowCount(), 1);
        bench.dialogs.answerPaths({bench.source("chosen.jpg")});
        sheet->folderClick();
        // Choosing the folder source empties the browser within the click, though the collection
        // still has its photo.
        QCOMPARE(sheet->numberOfItemsInImageBrowser(), 0);
        QCOMPARE(sheet->imageBrowserView()->model()->rowCount(), 0);
        QCOMPARE(sheet->pendingSource().kind, AttachSource::Kind::File);
        // A new photo in the folder rescans it, and the browser stays empty. The folder's watcher
        // starts on its own thread and may not watch yet on a busy machine, so photos are added
        // until one is seen.
        AAPLImageCollection* photos = sheet->mediaCollection(ImageBrowserVC::PhotosSource);
        // Made before the first photo is added, so that a quick rescan is counted too.
        QSignalSpy rescanned(photos, &AAPLImageCollection::fileTreeScanFinished);
        int added = 0;
        // Ends at the first rescan seen, or after ten photos with up to two seconds each.
        while (rescanned.isEmpty() && added < 10) {
            SampleFiles::picture(pictures(), QStringLiteral("chair%1.jpg").arg(++added), {40, 30},
                                 Qt::green, "jpeg");
            rescanned.wait(2000);
        }
        QVERIFY(!rescanned.isEmpty());
        QCOMPARE(sheet->imageBrowserView()->model()->rowCount(), 0);
        bench.save();
        QCOMPARE(QFileInfo(*bench.documents().last()->path).suffix(), QStringLiteral("jpg"));
        // Back on Photos, its photos are offered again.
        sheet->photosClick();
        // The first photo plus those the loop had to add, whose number differs from run to run.
        QTRY_COMPARE(sheet->imageBrowserView()->model()->rowCount(), 1 + added);
    }

    void picturesThatNoReaderOpensAreNamedAndRefused_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("among the photos") << "photos";
        QTest::newRow("in the dialog") << "dialog";
        QTest::newRow("dropped") << "drop";
    }

    // A zero-byte ".jpg" is no photo: the sheet says so, and the source chosen before stays.
    void picturesThatNoReaderOpensAreNamedAndRefused()
    {
        QFETCH(QString, road);
        QString empty;
        // Written before the sheet exists, so the file is among the photos found by the first
        // scan. For the other two roads it is just a path to hand over.
        SheetBench bench([&] { empty = SampleFiles::file(pictures(), "empty.jpg", {}); });
        bench.openForItem();
        const QString chosen = bench.source("chosen.jpg");
        if (road == "photos") {
            QVERIFY(scanned(bench.sheet, ImageBrowserVC::PhotosSource));
            // The empty file is listed, so the browser goes by more than its contents; the refusal
            // comes when it is chosen.
            QTRY_COMPARE(bench.sheet->numberOfItemsInImageBrowser(), 1);
        }
        // A good file is chosen first on each road, so that there is a source which the refusal
        // could wrongly replace.
        bench.dialogs.answerPaths({chosen});
        bench.sheet->folderClick();
        if (road == "photos") {
            // The dialog switched the sheet to the folder source, which shows no photos, so the
            // browser has to be brought back before its first row can be picked.
            bench.sheet->photosClick();
            bench.sheet->imageBrowserView()->setCurrentIndex(
                bench.sheet->imageBrowserView()->model()->index(0, 0));
        } else if (road == "dialog") {
            bench.dialogs.answerPaths({empty});
            bench.sheet->folderClick();
        } else {
            bench.drop(empty);
        }
        QVERIFY(bench.sheet->errorLabel()->isVisibleTo(bench.sheet));
        QCOMPARE(bench.sheet->errorLabel()->text(),
                 QStringLiteral("\"empty.jpg\" cannot be attached: its name says it is a "
                                "picture, but no picture can be read from it"));
        QCOMPARE(bench.sheet->pendingSource().path, chosen);
        bench.save();
        // The save after the refusal stores the file chosen first, byte for byte.
        QCOMPARE(bytesOf(*bench.documents().first()->path), bytesOf(chosen));
    }

    void anUnreadableFolderIsToldAndTheOthersWork_data()
    {
        QTest::addColumn<bool>("fileInItsPlace");
        QTest::newRow("a file where the folder is") << true;
        QTest::newRow("a folder without permissions") << false;
    }
    void anUnreadableFolderIsToldAndTheOthersWork()
    {
        QFETCH(bool, fileInItsPlace);
        bool readable = false;
        SheetBench bench([fileInItsPlace, &readable] {
            SampleFiles::picture(pictures(), "sofa.jpg", {40, 30}, Qt::blue, "jpeg");
            if (fileInItsPlace) {
                SampleFiles::file(pictures(), "Webcam", "not a folder");
                return;
            }
            QDir().mkpath(webcam());
            QFile::setPermissions(webcam(), {});
            // Some users, such as root, can read a folder whatever its permissions say. The row
            // would then have nothing to show, so this is noted here and the test is skipped
            // below.
            readable = QFileInfo(webcam()).isReadable();
        });
        if (readable)
            QSKIP("this user reads every folder");
        // The alert arrives after the sheet has been built, so it has to be waited for.
        QTRY_COMPARE(bench.dialogs.requests().size(), 1);
        const Dialogs::Request alert = bench.dialogs.requests().first();
        QCOMPARE(alert.kind, Dialogs::Kind::Information);
        QVERIFY(alert.text.contains(webcam()));
        QCOMPARE(alert.informativeText,
                 QStringLiteral("To stop displaying this message, check the 'Don't use Photos "
                                "library' box of the 'Add/Edit Documents' form"));
        // The folder that cannot be read gets no collection, while the Pictures folder around it
        // is still scanned and shown.
        QVERIFY(!bench.sheet->mediaCollection(ImageBrowserVC::BoothSource));
        QVERIFY(!bench.sheet->mediaLibraryInitStarted());
        QVERIFY(scanned(bench.sheet, ImageBrowserVC::PhotosSource));
        QTRY_COMPARE(bench.sheet->numberOfItemsInImageBrowser(), 1);
        // Gives the permissions back, so that the folder can be entered and removed again after
        // the test.
        QFile::setPermissions(webcam(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void cancelStopsFollowingTheFolders()
    {
        // Making the Webcam folder also makes the Pictures folder above it, so two folders are
        // followed, both empty.
        SheetBench bench([] { QDir().mkpath(webcam()); });
        bench.sheet->cancelClick();
        // Steps 2 and 4 come twice, once for each folder. Unlike a save, cancelling adds no
        // closing "done" line, so these are the last six entries.
        QStringList expected{"    removeAllObservers:1", "    removeAllObservers:2",
                             "    removeAllObservers:2", "    removeAllObservers:4",
                             "    removeAllObservers:4", "    removeAllObservers:6"};
        QCOMPARE(bench.sheet->logArray().mid(bench.sheet->logArray().size() - 6), expected);
    }

    void names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("empty") << "" << false;
        // Blanks count only when deciding whether a name is empty. An accepted name is stored as
        // typed, with the blanks around it.
        QTest::newRow("blanks around") << "  Lamp  " << true;
    }
    void names()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        SheetBench bench;
        bench.openForItem();
        // With a file chosen, the name is the one thing left that can make the save fail.
        bench.chooseFile();
        bench.sheet->tagNameCtl()->setText(typed);
        bench.save();
        QCOMPARE(bench.docSaves, accepted ? 1 : 0);
        QCOMPARE(bench.documents().size(), accepted ? 1 : 0);
        QCOMPARE(bench.sheet->errorLabel()->isVisible(), !accepted);
        if (accepted)
            QCOMPARE(*bench.documents().first()->name, typed);
        else
            QCOMPARE(bench.sheet->errorLabel()->text(),
                     QStringLiteral("A document name cannot be empty!"));
    }

    // Save stays off until a file or picture is chosen: no document is kept without its file.
    void aNewDocumentNeedsAFile()
    {
        SheetBench bench;
        bench.openForItem();
        QCOMPARE(bench.sheet->titleLabel()->text(), QStringLiteral("Add a new document"));
        // A new document starts with the name of its item.
        QCOMPARE(bench.sheet->tagNameCtl()->text(), QStringLiteral("Lamp"));
        QVERIFY(bench.sheet->dropLabel()->isVisible());
        QVERIFY(!bench.sheet->saveButton()->isEnabled());
        // Calls the slot although the button is off: the sheet has to refuse by itself as well,
        // since a disabled button stops only the user's click.
        bench.sheet->saveClick();
        QCOMPARE(bench.sheet->errorLabel()->text(),
                 QStringLiteral("Choose a photo or a file for the new document."));
        QVERIFY(bench.documents().isEmpty());
        QCOMPARE(bench.docSaves, 0);

        bench.sheet->tagDescCtl()->setPlainText("Bought in spring");
        bench.sheet->documentTypeCtl()->setSelectedSegment(2);
        const QString chosen = bench.source("receipt.jpg");
        bench.dialogs.answerPaths({chosen});
        bench.sheet->folderClick();
        QVERIFY(bench.sheet->saveButton()->isEnabled());
        // Choosing a file also clears the message left by the refused save.
        QVERIFY(bench.sheet->errorLabel()->isHidden());
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        QCOMPARE(bench.documents().size(), 1);
        // The list is a temporary, but the model still holds the record, so the reference stays
        // good.
        const auto& document = *bench.documents().first();
        QCOMPARE(bytesOf(*document.path), bytesOf(chosen));
        QVERIFY(document.thumbnail);
        QCOMPARE(*document.itemID, *bench.item->ID);
        QCOMPARE(*document.desc, QStringLiteral("Bought in spring"));
        // The type is stored as the number of the chosen segment.
        QCOMPARE(*document.type, 2.0);
        QCOMPARE(*document.dateAdded, bench.sheet->documentTSB());
        QCOMPARE(bench.item->PrimaryDocumentID, document.ID); // the item had none
        QVERIFY(!bench.item->InvoiceDocumentID);
        QVERIFY(QFileInfo::exists(QNData::shared()->dataFilePath()));
    }

    void secondDocumentKeepsTheMainPhotoUnlessTicked_data()
    {
        QTest::addColumn<bool>("main");
        QTest::addColumn<bool>("invoice");
        QTest::newRow("nothing ticked") << false << false;
        QTest::newRow("main ticked") << true << false;
        QTest::newRow("invoice ticked") << false << true;
    }
    void secondDocumentKeepsTheMainPhotoUnlessTicked()
    {
        QFETCH(bool, main);
        QFETCH(bool, invoice);
        SheetBench bench;
        const auto first = bench.storedDocument("DOC-1", "pdf");
        // The item already has a main photo, so a new document may take its place only when the
        // box is ticked. Without one it would be taken unasked, as aNewDocumentNeedsAFile shows.
        bench.item->PrimaryDocumentID = first->ID;
        bench.openForItem();
        bench.chooseFile();
        bench.sheet->mainDocument()->setChecked(main);
        bench.sheet->purchaseInvoice()->setChecked(invoice);
        bench.save();
        QCOMPARE(bench.documents().size(), 2);
        const auto added = bench.documents().last();
        QCOMPARE(bench.item->PrimaryDocumentID, main ? added->ID : first->ID);
        // The invoice pointer, unlike the main one, stays empty unless ticked.
        QCOMPARE(bench.item->InvoiceDocumentID, invoice ? added->ID : std::nullopt);
    }

    void editWithoutSourceLeavesTheFiles()
    {
        SheetBench bench;
        const auto document = bench.storedDocument("DOC-1", "pdf");
        bench.item->PrimaryDocumentID = document->ID;
        bench.item->InvoiceDocumentID = document->ID;
        // The time catches a file that was written again with the same bytes, which the comparison
        // of contents would miss.
        const QDateTime modified = QFileInfo(*document->path).lastModified();
        bench.openForItem(document);
        QCOMPARE(bench.sheet->titleLabel()->text(), QStringLiteral("Edit document"));
        QVERIFY(bench.sheet->mainDocument()->isChecked());
        QVERIFY(bench.sheet->purchaseInvoice()->isChecked());
        QCOMPARE(bench.sheet->documentTypeCtl()->selectedSegment(), 1);
        // Unticking does not take the item's pointers away.
        bench.sheet->mainDocument()->setChecked(false);
        bench.sheet->purchaseInvoice()->setChecked(false);
        bench.sheet->tagNameCtl()->setText("Manual, second edition");
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        QCOMPARE(*document->name, QStringLiteral("Manual, second edition"));
        QCOMPARE(bytesOf(*document->path), QByteArray("old file bytes"));
        QCOMPARE(bytesOf(*document->thumbnail), QByteArray("old thumbnail"));
        QCOMPARE(QFileInfo(*document->path).lastModified(), modified);
        // The boxes can set these pointers but not clear them, so both still name the document.
        QCOMPARE(bench.item->PrimaryDocumentID, document->ID);
        QCOMPARE(bench.item->InvoiceDocumentID, document->ID);
    }

    void editReplacesThePdfWithAChosenJpeg()
    {
        SheetBench bench;
        const auto document = bench.storedDocument("DOC-1", "pdf");
        bench.openForItem(document);
        bench.dialogs.answerPaths({bench.source("scan.jpg")});
        bench.sheet->folderClick();
        QCOMPARE(bench.dialogs.requests().first().text, QStringLiteral("Add a document"));
        QCOMPARE(bench.dialogs.requests().first().kind, Dialogs::Kind::OpenFile);
        // Known as soon as the file is chosen. The stored PDF is still in place then and goes only
        // with the save.
        QVERIFY(bench.sheet->isReplacingOldFile());
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        const QDir folder(bench.folder());
        QVERIFY(!folder.exists("DOC-1.pdf"));
        QCOMPARE(*document->path, folder.filePath("DOC-1.jpg"));
        QCOMPARE(QImageReader(*document->path).size(), QSize(300, 200));
        // The thumbnail keeps its path, so its name proves nothing. Its format does: the old one
        // was plain text, in which no reader finds a JPEG.
        QCOMPARE(*document->thumbnail, folder.filePath("DOC-1_t.jpg"));
        QCOMPARE(QImageReader(*document->thumbnail).format(), QByteArray("jpeg"));
        QCOMPARE(*document->ID, QStringLiteral("DOC-1"));
    }

    // The last choice is the one saved.
    void laterSourcesReplaceEarlierOnes_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("dialog file, then a drop") << "dialog,drop";
        QTest::newRow("drop, then a dialog file") << "drop,dialog";
        QTest::newRow("handed-in picture, then a paste") << "picture,paste";
        QTest::newRow("drop, then a paste") << "drop,paste";
    }
    void laterSourcesReplaceEarlierOnes()
    {
        QFETCH(QString, order);
        SheetBench bench;
        const QStringList steps = order.split(u',');
        // A handed-in picture has to be set before the sheet is opened. The loop below has no
        // branch for this step and passes over it.
        if (steps.first() == "picture")
            bench.sheet->setImageSnapshot(filled(Qt::red));
        bench.openForItem();
        for (const QString& step : steps) {
            if (step == "dialog") {
                // The last source is blue unless it comes from the dialog, which is red. For
                // "drop,dialog" both pictures are red, and the suffix tells them apart: jpeg for
                // the drop, jpg for the dialog.
                bench.dialogs.answerPaths({bench.source("dialog.jpg", Qt::red)});
                bench.sheet->folderClick();
            } else if (step == "drop") {
                bench.drop(bench.source(steps.last() == "drop" ? "drop.jpeg" : "early.jpeg",
                                        steps.last() == "drop" ? Qt::blue : Qt::red));
            } else if (step == "paste") {
                QMimeData mime;
                mime.setImageData(filled(Qt::blue));
                QVERIFY(bench.sheet->readSelectionFromPasteboard(&mime));
            }
        }
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        const QString path = *bench.documents().first()->path;
        // A paste has no file to copy, so the picture is written as a PNG.
        const QString expected = steps.last() == "drop"     ? "jpeg"
                                 : steps.last() == "dialog" ? "jpg"
                                                            : "png";
        QCOMPARE(QFileInfo(path).suffix(), expected);
        // JPEG does not keep colours exactly, so the channel is compared with a threshold and not
        // with 255.
        const QColor colour = QImage(path).pixelColor(10, 10);
        QCOMPARE(steps.last() == "dialog" ? colour.red() > 200 : colour.blue() > 200, true);
        const QString id = *bench.documents().first()->ID;
        // One picture and one thumbnail, and nothing left over from the source that was replaced.
        QCOMPARE(QDir(bench.folder()).entryList({"*.jpg", "*.jpeg", "*.png"}, QDir::Files),
                 QStringList({id + '.' + expected, id + "_t.jpg"}));
    }

    void typesOutsideTheSegmentsOpenAsPhoto_data()
    {
        QTest::addColumn<std::optional<double>>("type");
        QTest::newRow("7") << std::optional<double>(7);
        QTest::newRow("none") << std::optional<double>();
        QTest::newRow("-1") << std::optional<double>(-1);
    }
    void typesOutsideTheSegmentsOpenAsPhoto()
    {
        QFETCH(std::optional<double>, type);
        SheetBench bench;
        const auto document = bench.storedDocument("DOC-1", "pdf");
        document->type = type;
        bench.openForItem(document);
        // The control cannot show these types, so it falls back to the first segment.
        QCOMPARE(bench.sheet->documentTypeCtl()->selectedSegment(), 0);
        bench.save();
        // Saving writes the segment shown back to the record, so a stored 7 becomes 0 even if the
        // user touched nothing.
        QCOMPARE(document->type, std::optional<double>(0));
    }

    void locationSheet()
    {
        SheetBench bench;
        // A marker value: a location's save has to leave the item's pointers alone, which is
        // checked at the end.
        bench.item->InvoiceDocumentID = QStringLiteral("INVOICE");
        bench.openForLocation();
        QVERIFY(bench.sheet->purchaseInvoice()->isHidden());
        QCOMPARE(bench.sheet->tagNameCtl()->text(), QStringLiteral("Flat"));
        bench.drop(bench.source("front.jpg"));
        bench.save();
        QCOMPARE(bench.locationSaves, 1);
        QCOMPARE(bench.docSaves, 0);
        QVERIFY(bench.documents().isEmpty());
        QCOMPARE(bench.fixture.model().locdocs->size(), 1);
        const auto& document = *bench.fixture.model().locdocs->first();
        QCOMPARE(*document.itemID, QStringLiteral("LOC-1"));
        // As with an item, the first document becomes the main one without a tick.
        QCOMPARE(bench.location->PrimaryDocumentID, document.ID);
        QCOMPARE(bench.item->InvoiceDocumentID, QStringLiteral("INVOICE"));
        QVERIFY(QFileInfo(*document.thumbnail).isFile());
    }

    void stepLogAccumulatesAndIsCopied()
    {
        SheetBench bench;
        bench.openForItem();
        QVERIFY(bench.sheet->logBtn()->isHidden());
        // A blank name makes the first save fail, which brings up the log button and leaves lines
        // that the second save has to add to, not replace.
        bench.sheet->tagNameCtl()->setText(" ");
        bench.save();
        QVERIFY(!bench.sheet->logBtn()->isHidden());
        bench.sheet->tagNameCtl()->setText("Lamp");
        bench.drop(bench.source("lamp.jpg"));
        bench.save();
        const QStringList& log = bench.sheet->logArray();
        // Compared word for word, from the sheet's creation through the refused save into the
        // second one. The blank name is logged as nothing. Later lines carry text that changes
        // from run to run, so for those the test looks at beginnings and order.
        const QStringList expected = {
            "awakeFromNib",
            "viewDidLoad",
            "------------- saveClick ----------------",
            // Without a Pictures folder nothing is followed.
            "    removeAllObservers:1",
            "    removeAllObservers:7",
            "1: removeAllObservers done",
            "2: name=",
            "2.1: error:name is empty",
            "------------- saveClick ----------------",
            "    removeAllObservers:1",
            "    removeAllObservers:7",
            "1: removeAllObservers done",
            "2: name=Lamp",
            "3: _documentRecord is nil",
        };
        QCOMPARE(log.mid(0, expected.size()), expected);
        // Index of the first line that begins with the text, or -1 if there is none.
        const auto at = [&log](const QString& start) {
            for (qsizetype i = 0; i < log.size(); ++i)
                if (log[i].startsWith(start))
                    return i;
            return qsizetype(-1);
        };
        QStringList order = {"8: fileExistsAtPath",
                             "18: inputImagePathName = ",
                             "20: savingFileURL is not nil",
                             "25: [fileManager copyItemAtURL] success.",
                             "29: thumbnail written",
                             "30: saving hud is on",
                             "31: ",
                             "32: [data saveData] completed with",
                             "33: saving hud removed",
                             "35: no error, sending QNNOTIF_DOC_RECORD_SAVE"};
        // Starting at -1 also catches a missing first line: its index is -1, which is not greater
        // than -1.
        qsizetype previous = -1;
        for (const QString& line : order) {
            const qsizetype index = at(line);
            QVERIFY2(index > previous, qPrintable(line));
            previous = index;
        }
        QCOMPARE(log.last(), QStringLiteral("35: no error, sending QNNOTIF_DOC_RECORD_SAVE"));

        bench.sheet->logBtnClick();
        // The copied text ends with a line break after the last entry too.
        QCOMPARE(QGuiApplication::clipboard()->text(), log.join(u'\n') + u'\n');
    }

    void refusedSourcesAlertAndKeepThePendingOne_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file dropped") << "missing";
        QTest::newRow("picture data without a file") << "data";
        QTest::newRow("folder from the dialog") << "folder";
        QTest::newRow("paste that does not decode") << "garbage";
        QTest::newRow("paste beyond the allocation limit") << "huge";
    }
    void refusedSourcesAlertAndKeepThePendingOne()
    {
        QFETCH(QString, kind);
        SheetBench bench;
        bench.openForItem();
        // A good source comes first, so that each refusal has something it must not take away.
        const QString chosen = bench.source("chosen.jpg");
        bench.dialogs.answerPaths({chosen});
        bench.sheet->folderClick();
        if (kind == "missing") {
            bench.drop(bench.folder() + "/gone.jpg");
        } else if (kind == "data") {
            QMimeData mime;
            // The same kind of data is accepted as a paste in laterSourcesReplaceEarlierOnes; a
            // drop on the well needs a file behind it.
            mime.setImageData(filled(Qt::blue));
            bench.sheet->imageView()->performDragOperation(&mime, nullptr);
        } else if (kind == "folder") {
            bench.dialogs.answerPaths({bench.sourceFolder()});
            bench.sheet->folderClick();
        } else {
            // One paste is a PNG too large for the reader's allocation limit, the other begins
            // like a PNG but holds no picture. Both claim to be an image and fail when they are
            // decoded.
            const QByteArray bytes =
                kind == "huge" ? bytesOf(SampleFiles::hugePng(bench.sourceFolder(), "huge.png"))
                               : QByteArray("\x89PNG\r\n\x1a\n not a picture");
            EncodedPictureMime mime(bytes);
            QVERIFY(!bench.sheet->readSelectionFromPasteboard(&mime));
        }
        // The first dialog and the alert make two requests. The folder row opens the dialog a
        // second time, which makes three.
        QTRY_COMPARE(bench.dialogs.requests().size(), kind == "folder" ? 3 : 2);
        const Dialogs::Request& alert = bench.dialogs.requests().last();
        QCOMPARE(alert.kind, Dialogs::Kind::Critical);
        QCOMPARE(alert.text, QStringLiteral("Error - Invalid image/document source"));
        QCOMPARE(
            alert.informativeText,
            QStringLiteral("A source file cannot be successfully obtained from the file drop."));
        // The well ends up empty, while the pending source is still the file chosen first.
        QVERIFY(bench.sheet->imageView()->image().isNull());
        QCOMPARE(bench.sheet->pendingSource().path, chosen);
        bench.save();
        QCOMPARE(QFileInfo(*bench.documents().first()->path).suffix(), QStringLiteral("jpg"));
        QVERIFY(QFileInfo(*bench.documents().first()->thumbnail).isFile());
    }

    void aFailedSaveKeepsNoNewRecord()
    {
        SheetBench bench;
        WriteSeam seam;
        seam.failWith("disk full");
        bench.openForItem();
        // Ticked so that a save would set the invoice pointer as well as the main one. Both then
        // have to be unset after the failure.
        bench.sheet->purchaseInvoice()->setChecked(true);
        const QString source = bench.source("lamp.jpg");
        bench.drop(source);
        bench.save();
        QCOMPARE(bench.docSaves, 0);
        QVERIFY(bench.sheet->errorLabel()->isVisible());
        QVERIFY(bench.sheet->errorLabel()->text().contains("disk full"));
        QVERIFY(bench.documents().isEmpty());
        QVERIFY(!bench.item->PrimaryDocumentID);
        QVERIFY(!bench.item->InvoiceDocumentID);
        // The sheet must not hold on to the record of the failed save, or the next attempt would
        // edit a document that the inventory does not have.
        QVERIFY(!bench.sheet->documentRecord());
        // Hidden files are listed too, so a temporary file left behind would be found.
        QCOMPARE(QDir(bench.folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // The source stays chosen, which lets the second save below work without another drop.
        QCOMPARE(bench.sheet->pendingSource().path, source);

        // Once the disk takes writes again the same sheet saves.
        seam.failWith({});
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        // Exactly one record: the failed attempt has left none behind that would now be saved
        // along with it.
        QCOMPARE(bench.documents().size(), 1);
        QVERIFY(bench.sheet->errorLabel()->isHidden());
    }

    void aFailedWriteKeepsTheReplacedFile()
    {
        SheetBench bench;
        const auto document = bench.storedDocument("DOC-1", "pdf");
        bench.openForItem(document);
        WriteSeam seam;
        seam.failWith("disk full");
        bench.drop(bench.source("new.jpg"));
        bench.save();
        QCOMPARE(bench.docSaves, 0);
        QVERIFY(bench.sheet->errorLabel()->text().contains("disk full"));
        // The inventory on disk names the old files, and they are there as they were.
        QCOMPARE(*document->path, QDir(bench.folder()).filePath("DOC-1.pdf"));
        QCOMPARE(bytesOf(*document->path), QByteArray("old file bytes"));
        QCOMPARE(bytesOf(*document->thumbnail), QByteArray("old thumbnail"));
        // The second pattern looks for hidden leftovers. The new DOC-1.jpg must be gone as well,
        // since the first pattern would match it.
        QCOMPARE(QDir(bench.folder()).entryList({"DOC-1*", ".*"}, QDir::Files | QDir::Hidden),
                 QStringList({"DOC-1.pdf", "DOC-1_t.jpg"}));

        seam.failWith({});
        bench.save();
        QCOMPARE(bench.docSaves, 1);
        QCOMPARE(*document->path, QDir(bench.folder()).filePath("DOC-1.jpg"));
        // The old PDF goes only with a save that succeeds, because until then the inventory on
        // disk still names it.
        QVERIFY(!QFileInfo::exists(QDir(bench.folder()).filePath("DOC-1.pdf")));
    }

    void aVanishedSourceKeepsTheOldFile()
    {
        SheetBench bench;
        // Stored as ".jpg", like the new source, so old and new file share the name DOC-1.jpg.
        // Clearing the old file away before the copy has worked would lose it.
        const auto document = bench.storedDocument("DOC-1", "jpg");
        bench.openForItem(document);
        const QString source = bench.source("new.jpg");
        bench.dialogs.answerPaths({source});
        bench.sheet->folderClick();
        // Removed after the choice was accepted, so that the failure comes from the save and not
        // from the dialog.
        QFile::remove(source);
        bench.save();
        QCOMPARE(bench.docSaves, 0);
        QVERIFY(bench.sheet->errorLabel()->isVisible());
        QVERIFY(bench.sheet->errorLabel()->text().contains("new.jpg"));
        QCOMPARE(bytesOf(*document->path), QByteArray("old file bytes"));
        QCOMPARE(bytesOf(*document->thumbnail), QByteArray("old thumbnail"));
        QCOMPARE(*document->name, QStringLiteral("Manual"));
    }

    void handedInSourcesAreShownAndReplace()
    {
        SheetBench bench;
        const auto document = bench.storedDocument("DOC-1", "pdf");
        // Handed in before the sheet is opened, as a caller would do it; opening then takes it up
        // as the replacement for the stored file.
        bench.sheet->setFileURL(QUrl::fromLocalFile(bench.source("replacement.jpg")));
        bench.openForItem(document);
        QVERIFY(bench.sheet->isReplacingOldFile());
        QTRY_VERIFY(!bench.sheet->imageView()->isLoading());
        QVERIFY(!bench.sheet->imageView()->image().isNull());
        QVERIFY(bench.sheet->dropLabel()->isHidden());
        bench.save();
        QCOMPARE(*document->path, QDir(bench.folder()).filePath("DOC-1.jpg"));
        QVERIFY(!QFileInfo::exists(QDir(bench.folder()).filePath("DOC-1.pdf")));
    }

    void dateFromTheCalendar()
    {
        SheetBench bench;
        const auto document = bench.storedDocument("DOC-1", "pdf");
        // The time of day is set on purpose: the calendar yields a date alone, and the time has to
        // come from the record.
        document->dateAdded = QDateTime(QDate(2021, 3, 4), QTime(10, 30));
        bench.openForItem(document);
        bench.sheet->calendarButtonClick();
        QVERIFY(bench.sheet->calendarPopover()->isShown());
        QCOMPARE(bench.sheet->calendarView()->selectedDate(), QDate(2021, 3, 4));
        QCOMPARE(bench.sheet->calendarView()->selectionColor(), QColor(0xfe, 0xa7, 0x1d, 0xc0));
        // Sends the signal in place of a click on a day, so the test does not depend on how the
        // calendar is laid out.
        emit bench.sheet->calendarView()->dateChosen(QDate(2022, 1, 2));
        QVERIFY(!bench.sheet->calendarPopover()->isShown());
        // The new date with the old time: 4 March 2021, 10:30 becomes 2 January 2022, 10:30.
        QCOMPARE(bench.sheet->documentTSB(), QDateTime(QDate(2022, 1, 2), QTime(10, 30)));
        QCOMPARE(bench.sheet->dateField()->optionalDate(), QDate(2022, 1, 2));
        bench.save();
        QCOMPARE(*document->dateAdded, QDateTime(QDate(2022, 1, 2), QTime(10, 30)));
    }

    void sourceBarSelectsOneSource()
    {
        SheetBench bench;
        bench.openForItem();
        QVERIFY(bench.sheet->iPhotoButton()->isHidden());
        QCOMPARE(bench.sheet->mediaSource(), int(ImageBrowserVC::PhotosSource));
        // The buttons change their picture some time after the click, hence the waits. The name
        // ends in E for the selected source and in D for one that is not.
        QTRY_COMPARE(bench.sheet->photosButton()->imageName(), QStringLiteral("PhotosMediaE"));
        bench.sheet->folderClick(); // cancelled dialog: only the bar changes
        QCOMPARE(bench.sheet->mediaSource(), int(ImageBrowserVC::FolderSource));
        QTRY_COMPARE(bench.sheet->folderButton()->imageName(), QStringLiteral("FolderMediaE"));
        QTRY_COMPARE(bench.sheet->photosButton()->imageName(), QStringLiteral("PhotosMediaD"));
        // The selected button is drawn enlarged and shifted, while the one left behind is back at
        // its plain size.
        QCOMPARE(bench.sheet->folderButton()->scale(), 1.6);
        QCOMPARE(bench.sheet->folderButton()->offset(), QPointF(-9, -9));
        QCOMPARE(bench.sheet->photosButton()->scale(), 1.0);
        bench.sheet->photoBoothClick();
        QCOMPARE(bench.sheet->mediaSource(), int(ImageBrowserVC::BoothSource));
        QTRY_COMPARE(bench.sheet->photoBoothButton()->imageName(), QStringLiteral("BoothMediaE"));
        QTRY_COMPARE(bench.sheet->folderButton()->imageName(), QStringLiteral("FolderMediaD"));
        // Moving along the bar alone chooses nothing to attach.
        QVERIFY(bench.sheet->pendingSource().kind == AttachSource::Kind::None);
    }

    // What the way out of the inventory and a close the user starts ask about: typing and a
    // chosen file, not a source picked in the bar; nothing once the sheet saved.
    void theSheetTellsItsUnsavedChanges_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("untouched") << "" << false;
        QTest::newRow("a source picked, no file") << "source" << false;
        QTest::newRow("a name typed") << "name" << true;
        QTest::newRow("a file chosen") << "file" << true;
        QTest::newRow("a file chosen and saved") << "saved" << false;
    }
    void theSheetTellsItsUnsavedChanges()
    {
        QFETCH(QString, step);
        QFETCH(bool, unsaved);
        SheetBench bench;
        bench.openForItem();
        if (step == "source")
            bench.sheet->photoBoothClick();
        // Typed key by key like a user's input, because QLineEdit::setText() does not send the
        // textEdited signal that typing does.
        if (step == "name")
            QTest::keyClicks(bench.sheet->tagNameCtl(), "Receipt");
        if (step == "file" || step == "saved")
            bench.chooseFile();
        if (step == "saved") {
            bench.save();
            // Makes sure that the save went through, so the row tests a saved sheet and not a
            // refused one.
            QCOMPARE(bench.docSaves, 1);
        }
        QCOMPARE(bench.sheet->hasUnsavedChanges(), unsaved);
    }

    // The camera source shows the Webcam folder, and says so: there is no Photo Booth here.
    void theCameraSourceIsNamedAfterItsFolder()
    {
        SheetBench bench;
        bench.openForItem();
        QStringList shown;
        // Collects the texts of the labels at any depth below the sheet, so the check does not
        // depend on which widget holds the name. If a check fails, the joined list is printed.
        for (const QLabel* label : bench.sheet->findChildren<QLabel*>())
            shown << label->text();
        QVERIFY2(shown.contains(QStringLiteral("Webcam")), qPrintable(shown.join('|')));
        QVERIFY2(!shown.contains(QStringLiteral("Photo Booth")), qPrintable(shown.join('|')));
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// generated meta-object code, needed here because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(TestImageBrowserVC)
#include "tst_imagebrowservc.moc"
