/*
 * Checks the camera sheet against a scripted capture session, so that no real camera is needed. A
 * bench installs a factory that builds and prepares a fake, and a sheet created afterwards takes
 * its session from there, so the bench has to come first. The test then plays the camera by
 * emitting the fake's signals, calls the sheet's actions directly, and reads back what the fake
 * recorded and which notifications the bench collected. A second sheet under the same bench gets a
 * session of its own, and the bench's pointer then moves on to that one.
 */
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "media/editors/CameraCaptureVC.h"
#include "platform/CaptureSession.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "ui/common/Popover.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Cameras as a test describes them; a still is handed over when the test says so.
class FakeCaptureSession : public CaptureSession {
public:
    // Filled in by the test before the sheet sees the session; the members from input onwards
    // record what the sheet did with it.
    QList<Device> cameras;
    QByteArray defaultId;
    // Cameras that are listed by devices() but refused by setInput(), like one that cannot be
    // opened.
    QList<QByteArray> failingIds;
    // The ID of the camera in use; empty means that no input is set, which is also how a released
    // camera is recognised.
    QByteArray input;
    QSize preset;
    bool running = false;
    bool outputSet = false;
    int starts = 0;
    int captures = 0;

    QList<Device> devices() const override { return cameras; }
    QByteArray defaultDeviceId() const override { return defaultId; }
    bool setInput(const QByteArray& id) override
    {
        // A refusal leaves the earlier input in place. After "cam-b", a refused "cam-a" still
        // reads "cam-b" unless the sheet has called removeInput() first.
        if (failingIds.contains(id))
            return false;
        input = id;
        return true;
    }
    void removeInput() override { input.clear(); }
    bool setSessionPreset(const QSize& resolution) override
    {
        preset = resolution;
        return true;
    }
    void setVideoOutput(QObject* output) override { outputSet = output != nullptr; }
    void startRunning() override
    {
        // Like a real session, it does not run without an input. The call is counted even then, so
        // starts tells how often a start was asked for and not how often one succeeded.
        running = !input.isEmpty();
        ++starts;
    }
    void stopRunning() override { running = false; }
    bool isRunning() const override { return running; }
    // Only counts the request and delivers nothing; the test emits stillCaptured() or
    // captureFailed() itself when it wants the answer to come.
    void captureStillImage() override { ++captures; }
};

// The next sessions made are fakes set up by the test.
struct CameraBench {
    TempInventory home;
    ScriptedDialogs dialogs;
    // Not owned: the session belongs to whoever called the factory, so the pointer is good only
    // while that sheet keeps it. It is null until a sheet has been made.
    FakeCaptureSession* fake = nullptr;
    std::function<void(FakeCaptureSession&)> setUp;
    QStringList posted;
    QImage postedImage;

    explicit CameraBench(std::function<void(FakeCaptureSession&)> prepare)
        : setUp(std::move(prepare))
    {
        // From here on a session asked for is a fake. The factory holds a pointer to this bench,
        // so it must not outlive it.
        CaptureSession::setFactory([this] {
            auto session = std::make_unique<FakeCaptureSession>();
            // The fake is prepared before it is handed over, because the sheet picks its camera
            // and starts while it is being constructed.
            setUp(*session);
            fake = session.get();
            return session;
        });
        auto* center = NotificationCenter::defaultCenter();
        // Listens to all four names a finished picture can be posted under, so a test sees a wrong
        // name as well as a missing one. The loop's name is captured by value, since the variable
        // is gone when the handler runs.
        for (const QLatin1String name :
             {NotificationNames::imageCaptureDone, NotificationNames::imageCaptureModifyDone,
              NotificationNames::imageLocCaptureDone, NotificationNames::imageLocCaptureModifyDone})
            center->observe(name, &observer,
                            [this, name](const NotificationCenter::Notification& n) {
                                posted.append(name);
                                postedImage = n.object.value<QImage>();
                            });
    }
    // Takes the factory away again; it would otherwise keep pointing at a destroyed bench when the
    // next session is asked for.
    ~CameraBench() { CaptureSession::setFactory({}); }

    // Declared last and so destroyed first, before the lists that the handlers write to.
    QObject observer;
};

// The default is the second camera on purpose: a sheet that simply took the first one would show
// index 0 and fail.
void twoCameras(FakeCaptureSession& session)
{
    session.cameras = {{"cam-a", "Built-in"}, {"cam-b", "USB camera"}};
    session.defaultId = "cam-b";
}

// Wider than the 4:3 sizes of the sheet, so that scaling to them has to leave margins.
QImage shot(const QSize& size = {1280, 720})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

} // namespace

class TestCameraCaptureVC : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The alert comes over the sheet, and the sheet goes with it.
    void withoutACameraTheAlertIsShownAndNothingStarts()
    {
        CameraBench bench([](FakeCaptureSession&) {});
        QWidget window;
        window.resize(600, 500);
        window.show();
        // Without the animation the popover's state can be checked without waiting for it to slide
        // in or out.
        Popover::setAnimationDuration(0);
        auto* popover = new Popover(&window);
        auto* camera = new CameraCaptureVC;
        CameraCaptureVC& sheet = *camera;
        popover->setContentWidget(camera);
        popover->setBehavior(Popover::ApplicationDefined);
        popover->showRelativeTo(QRect(10, 10, 20, 20), &window, Qt::BottomEdge);
        QVERIFY(popover->isShown());
        // Already disabled before the alert has come up. The alert arrives later through the event
        // loop, hence the QTRY checks below, which keep it running while they wait.
        QVERIFY(!sheet.takeSnapBtn()->isEnabled());
        QTRY_COMPARE(bench.dialogs.requests().size(), 1);
        QTRY_VERIFY(!popover->isShown());
        QCOMPARE(bench.dialogs.requests().first().text, QStringLiteral("Camera not found"));
        QCOMPARE(bench.dialogs.requests().first().informativeText,
                 QStringLiteral("The application wasn't able to detect a valid device. Please "
                                "make sure your computer has a valid camera attached to it."));
        // A session was made, or fake would be null here, but the sheet gave it neither an output
        // nor a resolution.
        QVERIFY(!bench.fake->outputSet);
        QVERIFY(!bench.fake->running);
        QVERIFY(bench.fake->preset.isEmpty());
        // Calling the action directly gets round the disabled button, so the action itself has to
        // refuse too.
        sheet.takeSnapAction();
        QCOMPARE(bench.fake->captures, 0);
        QVERIFY(!sheet.useImageBtn()->isEnabled());
    }

    void theDefaultCameraStartsWithItsPreview()
    {
        CameraBench bench(twoCameras);
        CameraCaptureVC sheet;
        QCOMPARE(sheet.cameraCombo()->count(), 2);
        QCOMPARE(sheet.cameraCombo()->itemText(1), QStringLiteral("USB camera"));
        // Index 1 is "cam-b", the default device, and the input below has to name the same camera.
        QCOMPARE(sheet.cameraCombo()->currentIndex(), 1);
        QCOMPARE(bench.fake->input, QByteArray("cam-b"));
        // The size that belongs to index 0 of the resolution list, checked a few lines further
        // down.
        QCOMPARE(bench.fake->preset, QSize(320, 240));
        QVERIFY(bench.fake->outputSet);
        QVERIFY(bench.fake->running);
        QCOMPARE(sheet.resolutionCombo()->currentIndex(), 0);
        QVERIFY(!sheet.useImageBtn()->isEnabled());
        QVERIFY(bench.dialogs.requests().isEmpty());
    }

    void aFailingInputIsToldAndTheSessionStaysStopped()
    {
        CameraBench bench([](FakeCaptureSession& session) {
            twoCameras(session);
            // Refuses the default camera, so the sheet meets the error while it is being
            // constructed and not after a choice by the user.
            session.failingIds = {"cam-b"};
        });
        CameraCaptureVC sheet;
        QCOMPARE(sheet.errorStringCtl()->text(),
                 QStringLiteral("Error: Couldn't initialize the capture input"));
        QVERIFY(!bench.fake->running);
        // The other camera works.
        sheet.cameraCombo()->setCurrentIndex(0);
        // The test calls the action itself after moving the selection. A working camera must also
        // clear the message left by the failed one.
        sheet.cameraChangeAction();
        QVERIFY(bench.fake->running);
        QCOMPARE(bench.fake->input, QByteArray("cam-a"));
        QVERIFY(sheet.errorStringCtl()->text().isEmpty());
    }

    void aCameraChangeRestartsTheSession()
    {
        CameraBench bench([](FakeCaptureSession& session) {
            twoCameras(session);
            session.failingIds = {"cam-a"};
        });
        CameraCaptureVC sheet;
        // The one start comes from the construction of the sheet with "cam-b".
        QCOMPARE(bench.fake->starts, 1);
        // Index 1 is the camera already in use, yet the action still restarts the session: the
        // count goes from 1 to 2.
        sheet.cameraCombo()->setCurrentIndex(1);
        sheet.cameraChangeAction();
        QCOMPARE(bench.fake->starts, 2);
        QVERIFY(bench.fake->running);
        // Now the refused "cam-a": the running session has to stop, and the earlier "cam-b" must
        // not go on showing its picture under the other camera's name.
        sheet.cameraCombo()->setCurrentIndex(0);
        sheet.cameraChangeAction();
        QVERIFY(!bench.fake->running);
        QCOMPARE(sheet.errorStringCtl()->text(),
                 QStringLiteral("Error: Couldn't initialize the capture input"));
    }

    // The first two choices force a fixed size; the third leaves the 1280 x 720 of the test
    // picture alone.
    void theResolutionSizesTheSnapshot_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("320 x 240") << 0 << QSize(320, 240);
        QTest::newRow("640 x 480") << 1 << QSize(640, 480);
        QTest::newRow("own size") << 2 << QSize(1280, 720);
    }
    void theResolutionSizesTheSnapshot()
    {
        QFETCH(int, resolution);
        QFETCH(QSize, expected);
        CameraBench bench(twoCameras);
        CameraCaptureVC sheet;
        sheet.resolutionCombo()->setCurrentIndex(resolution);
        sheet.resolutionChangeAction();
        QCOMPARE(UserDefaults::integerForKey("captureImageSize"), resolution);
        sheet.takeSnapAction();
        QCOMPARE(bench.fake->captures, 1);
        // The fake only counted the request above, so the picture is handed over here in its full
        // size, and the sheet does the sizing.
        emit bench.fake->stillCaptured(shot());
        QCOMPARE(sheet.snapshot().size(), expected);
        QVERIFY(sheet.useImageBtn()->isEnabled());
        QVERIFY(!sheet.snapImageView()->pixmap().isNull());
        // The choice is kept for the next sheet.
        CameraCaptureVC next;
        QCOMPARE(next.resolutionCombo()->currentIndex(), resolution);
    }

    void theSmallSizeCentresAWidePicture()
    {
        const QImage small = CameraCaptureVC::sizedSnapshot(shot(), 0);
        QCOMPARE(small.size(), QSize(320, 240));
        // 320 x 180 of picture, with 30 clear rows above and below.
        QCOMPARE(qAlpha(small.pixel(160, 10)), 0);
        QCOMPARE(qAlpha(small.pixel(160, 229)), 0);
        QCOMPARE(small.pixel(160, 120), QColor(Qt::darkGreen).rgb());
        // The scale is 320 / 1280 = 0.25, so 720 rows become 180, with (240 - 180) / 2 = 30 left
        // on either side. The picture fills rows 30 to 209; rows 31 and 208 lie one inside, clear
        // of any blending at the edge.
        QCOMPARE(small.pixel(160, 31), QColor(Qt::darkGreen).rgb());
        QCOMPARE(small.pixel(160, 208), QColor(Qt::darkGreen).rgb());
    }

    void aFailedOrUndecodedCaptureChangesNothing()
    {
        CameraBench bench(twoCameras);
        CameraCaptureVC sheet;
        // A null image stands for a still that could not be decoded; captureFailed() is the
        // separate signal for no still at all. Neither may enable the button.
        emit bench.fake->stillCaptured(QImage());
        emit bench.fake->captureFailed();
        QVERIFY(!sheet.useImageBtn()->isEnabled());
        QVERIFY(sheet.snapshot().isNull());
        // The same null image once more, now with a good snapshot in place: it must neither
        // replace the picture nor disable its use.
        emit bench.fake->stillCaptured(shot({640, 480}));
        const QImage first = sheet.snapshot();
        emit bench.fake->stillCaptured(QImage());
        QCOMPARE(sheet.snapshot(), first);
        QVERIFY(sheet.useImageBtn()->isEnabled());
    }

    void useImagePostsByTheFlags_data()
    {
        QTest::addColumn<bool>("updating");
        QTest::addColumn<bool>("location");
        QTest::addColumn<QString>("name");
        // The rows cover each combination of the two flags, and each has a notification name of
        // its own.
        QTest::newRow("new item document") << false << false << "imageCaptureDone";
        QTest::newRow("item retake") << true << false << "imageCaptureModifyDone";
        QTest::newRow("new location document") << false << true << "imageLocCaptureDone";
        QTest::newRow("location retake") << true << true << "imageLocCaptureModifyDone";
    }
    void useImagePostsByTheFlags()
    {
        QFETCH(bool, updating);
        QFETCH(bool, location);
        QFETCH(QString, name);
        CameraBench bench(twoCameras);
        CameraCaptureVC sheet;
        // Set after construction, so the sheet has to read the flags when the picture is used and
        // not earlier.
        sheet.IsUpdatingExistingImage = updating;
        sheet.IsForLocationImages = location;
        emit bench.fake->stillCaptured(shot());
        sheet.useImageAction();
        // Compares the whole list, so a second post or one under another of the four names fails
        // as well.
        QCOMPARE(bench.posted, QStringList{name});
        // What is posted is the sized snapshot at the first resolution, not the 1280 x 720 still
        // that came in.
        QCOMPARE(bench.postedImage.size(), QSize(320, 240));
        QCOMPARE(bench.postedImage, sheet.snapshot());
        // Using the picture also stops the session and lets go of the input, so the camera is free
        // again.
        QVERIFY(!bench.fake->running);
        QVERIFY(bench.fake->input.isEmpty());
    }

    void cancelPostsNothing()
    {
        CameraBench bench(twoCameras);
        QWidget window;
        auto* sheet = new CameraCaptureVC(&window);
        window.show();
        // A snapshot is ready for use, so cancelling has something it could wrongly post.
        emit bench.fake->stillCaptured(shot());
        sheet->cancelAction();
        QVERIFY(bench.posted.isEmpty());
        QVERIFY(!bench.fake->running);
        QVERIFY(bench.fake->input.isEmpty());
        // The sheet is a child of this window, and cancelling takes the whole window down with it.
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestCameraCaptureVC)
#include "tst_cameracapturevc.moc"
