/*
 * Exercises the picture editor's view: fitting, cropping, turning, adjusting and the crop frame's
 * mouse handling. A crop or a confirmed turn runs on a worker and keeps the view busy until its
 * result arrives as one undo step, so the tests settle before they check it. The crop frame is
 * measured in view coordinates but image sizes and pixels in those of the picture, so the expected
 * numbers follow from the zoom. Adjustments and an unconfirmed angle are held beside the picture:
 * image() has the adjustments in it, editedPicture().picture() does not.
 */
#include "media/core/SampleFiles.h"

#include "media/core/LatestImageJob.h"
#include "media/editors/QNEditorImageView.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QUndoStack>

#include <numbers>

namespace {

// A 200 x 200 view showing a 400 x 200 picture: scale 0.5, the picture from y 50 to 150.
struct View {
    QNEditorImageView view;

    View()
    {
        // Size and picture come before the fit, which is worked out from both: the smaller of
        // 200/400 and 200/200 gives 0.5, and the 100 pixels of height left over are split into 50
        // above and 50 below.
        view.resize(200, 200);
        // The sample is red on the left and blue on the right, which the pixel checks in the tests
        // rely on.
        view.setImage(SampleFiles::halves({400, 200}));
        view.zoomImageToFit();
    }

    void mouse(QEvent::Type type, const QPointF& at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Follows Qt's convention: a release no longer lists its button as held, and a move names
        // no button of its own but lists the one held down.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, view.mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    }
    // Crops and confirmed turns are made on a worker.
    void settle() { QTRY_VERIFY(!view.isBusy()); }
    // One move covers the whole way, and the release repeats its end point, so the result depends
    // only on the two points given.
    void drag(const QPointF& from, const QPointF& to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
};

} // namespace

class TestEditorImageView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cropMarkerDefaults()
    {
        QNEditorImageView view;
        const SCSelectionBorder& frame = view.cropMarker();
        // There is no picture yet: the frame's starting place does not depend on one.
        QCOMPARE(frame.selectedRect(), QRectF(10, 10, 200, 200));
        QCOMPARE(frame.borderPen().dashPattern(), QList<qreal>({5, 5}));
        QCOMPARE(frame.borderWidth(), 1.0);
        QCOMPARE(frame.fillColor().alphaF(), 0.2f);
        QVERIFY(frame.isDrawingHandles() && !frame.canLockAspectRatio());
        QCOMPARE(view.currentToolMode(), QNEditorImageView::IKToolModeNone);
    }

    void fitsTheTurnedPicture()
    {
        View v;
        QCOMPARE(v.view.zoomFactor(), 0.5);
        QCOMPARE(v.view.pictureRect(), QRectF(0, 50, 200, 100));
        v.view.setRotationAngle(std::numbers::pi / 2);
        v.view.zoomImageToFit();
        // Turned, the picture measures 200 x 400. The scale stays 0.5, giving 100 x 200 with 50
        // pixels free on either side.
        QCOMPARE(v.view.pictureRect(), QRectF(50, 0, 100, 200));
        // A hidden widget hears of its new size only when shown.
        v.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v.view));
        v.view.resize(400, 400);
        // The view fits the picture again by itself on a resize: the smaller of 400/200 and
        // 400/400 is 1.
        QCOMPARE(v.view.zoomFactor(), 1.0);
    }

    void cropCutsThePartUnderTheFrame()
    {
        View v;
        QSignalSpy changes(&v.view, &AGImageView::pictureChanged);
        v.view.cropMarker().setSelectedRect(QRectF(0, 50, 100, 100)); // the left half
        v.view.crop();
        v.settle();
        // The frame's 100 x 100 view pixels at scale 0.5 are 200 x 200 of the picture.
        QCOMPARE(v.view.imageSize(), QSize(200, 200));
        // Column 199 is the last one kept. Red there means that the cut did not run over into the
        // blue half.
        QCOMPARE(v.view.image().pixelColor(199, 100), QColor(Qt::red));
        QCOMPARE(changes.count(), 1);
        v.view.undoStack()->undo();
        QCOMPARE(v.view.imageSize(), QSize(400, 200));
        v.view.undoStack()->redo();
        QCOMPARE(v.view.imageSize(), QSize(200, 200));
        // The crop, the undo and the redo each announce a change once.
        QCOMPARE(changes.count(), 3);
    }

    void cropKeepsTheTurnAndTheAdjustments()
    {
        View v;
        // The third value at -100 takes all colour out of what is shown, which the comparison of
        // red and blue at the end depends on.
        v.view.setAdjustments({0, 0, -100});
        v.view.setRotationAngle(std::numbers::pi / 2);
        v.view.zoomImageToFit();                                       // 100 x 200 at x 50
        // The frame is wider than the picture, so only x 50 to 150 counts: 100 x 100 view pixels,
        // or 200 x 200 of the picture.
        v.view.cropMarker().setSelectedRect(QRectF(0, 100, 200, 100)); // the lower half
        v.view.crop();
        v.settle();
        // The turn is now part of the pixels. An angle left standing would turn the picture a
        // second time.
        QCOMPARE(v.view.rotationAngle(), 0.0);
        QCOMPARE(v.view.imageSize(), QSize(200, 200));
        // The red half went to the bottom; the picture itself stays in colour.
        QCOMPARE(v.view.editedPicture().picture().pixelColor(100, 100), QColor(Qt::red));
        const QColor shown = v.view.image().pixelColor(100, 100);
        QCOMPARE(shown.red(), shown.blue());
    }

    // Larger than the screen, so that the view draws a reduced copy of it.
    void showsADeepTransparentPictureInItsColours()
    {
        const auto shown = [](QImage::Format format) {
            QImage picture(4000, 2000, format);
            picture.fill(QColor::fromRgbF(1, 1, 0.8f, 0.6f));
            QNEditorImageView view;
            view.resize(200, 200);
            view.setImage(picture);
            view.zoomImageToFit();
            return view.grab().toImage().pixelColor(100, 100);
        };
        // The 8-bit rendering serves as the reference, since the colour on screen also depends on
        // the background showing through the 0.6 opacity. A difference of 1 per channel is allowed
        // for rounding.
        const QColor eightBits = shown(QImage::Format_ARGB32);
        const QColor sixteenBits = shown(QImage::Format_RGBA64);
        QVERIFY2(qAbs(eightBits.red() - sixteenBits.red()) <= 1 &&
                     qAbs(eightBits.green() - sixteenBits.green()) <= 1 &&
                     qAbs(eightBits.blue() - sixteenBits.blue()) <= 1,
                 qPrintable(sixteenBits.name() + QStringLiteral(" for ") + eightBits.name()));
    }

    // The frame ends at y 40 and the picture begins at y 50, so there is no overlap to cut and no
    // empty undo step may appear.
    void cropBesideThePictureDoesNothing()
    {
        View v;
        v.view.cropMarker().setSelectedRect(QRectF(0, 0, 200, 40)); // above the picture
        v.view.crop();
        QCOMPARE(v.view.imageSize(), QSize(400, 200));
        QCOMPARE(v.view.undoStack()->count(), 0);
    }

    void confirmedTurnIsUndoable()
    {
        View v;
        v.view.setRotationAngle(std::numbers::pi / 2);
        v.view.applyRotation();
        v.settle();
        QCOMPARE(v.view.imageSize(), QSize(200, 400));
        // Confirming moves the turn into the picture, 400 x 200 becoming 200 x 400, and sets the
        // angle back to zero.
        QCOMPARE(v.view.rotationAngle(), 0.0);
        v.view.undoStack()->undo();
        QCOMPARE(v.view.imageSize(), QSize(400, 200));
    }

    void showingAPictureStartsAfresh()
    {
        View v;
        v.view.setAdjustments({30, 0, 0});
        v.view.setRotationAngle(1);
        v.view.cropMarker().setSelectedRect(QRectF(0, 50, 100, 100));
        v.view.crop();
        v.view.setImage(SampleFiles::halves({10, 10}));
        // The view is free at once, even if the worker has not finished the abandoned crop.
        QVERIFY(!v.view.isBusy());
        // The crop of the picture before, still being made, never arrives.
        LatestImageJob::pool()->waitForDone();
        // Delivers any late result, so that a crop wrongly let through would show in the checks
        // below.
        QCoreApplication::processEvents();
        QCOMPARE(v.view.imageSize(), QSize(10, 10));
        QCOMPARE(v.view.undoStack()->count(), 0);
        QCOMPARE(v.view.rotationAngle(), 0.0);
        QVERIFY(v.view.adjustments().isIdentity());
    }

    // While a step is being made, another one is not started: it would begin from the picture
    // before the first.
    void oneStepAtATime()
    {
        View v;
        v.view.cropMarker().setSelectedRect(QRectF(0, 50, 100, 100));
        v.view.crop();
        QVERIFY(v.view.isBusy());
        v.view.crop();
        v.view.setRotationAngle(std::numbers::pi / 2);
        v.view.applyRotation();
        v.settle();
        // The size alone would not prove it, since a 200 x 200 crop keeps its size when turned.
        // The single undo step shows that the second crop and the turn were dropped, not queued.
        QCOMPARE(v.view.undoStack()->count(), 1);
        QCOMPARE(v.view.imageSize(), QSize(200, 200));
    }

    void adjustmentsChangeWhatIsShownOnly()
    {
        View v;
        QSignalSpy adjusted(&v.view, &AGImageView::adjustmentsChanged);
        v.view.setAdjustments({-100, 0, 0});
        QCOMPARE(adjusted.count(), 1);
        QCOMPARE(v.view.editedPicture().picture().pixelColor(300, 100), QColor(Qt::blue));
        // The first value at -100 halves the blue from 255 to 128, while the picture underneath
        // keeps its full blue.
        QCOMPARE(v.view.image().pixelColor(300, 100).blue(), 128);
    }

    void theFrameTakesDragsInCropModeOnly()
    {
        View v;
        v.drag(QPointF(100, 100), QPointF(120, 130));
        QCOMPARE(v.view.cropMarker().selectedRect(), QRectF(10, 10, 200, 200));
        // Makes room for the frame and for the drag to 300, 260, which would lie outside a 200 x
        // 200 view.
        v.view.resize(400, 400);
        v.view.setCurrentToolMode(QNEditorImageView::IKToolModeCrop);
        v.drag(QPointF(100, 100), QPointF(120, 130)); // inside: moves
        QCOMPARE(v.view.cropMarker().selectedRect(), QRectF(30, 40, 200, 200));
        // The moved frame has its lower right corner at 30 + 200, 40 + 200, which is where this
        // drag takes hold. Going 70 right and 20 down makes it 270 x 220.
        v.drag(QPointF(230, 240), QPointF(300, 260)); // handle 8: resizes
        QCOMPARE(v.view.cropMarker().selectedRect(), QRectF(30, 40, 270, 220));
        // The point lies inside the frame, so it is the right button that keeps a drag from
        // starting.
        v.mouse(QEvent::MouseButtonPress, QPointF(100, 100), Qt::RightButton);
        QVERIFY(!v.view.cropMarker().isTracking());
    }

    void takesTheColourOfAColourWell()
    {
        QNEditorImageView view;
        view.takeColorFrom(QColor(10, 20, 30));
        QCOMPARE(view.cropMarker().borderColor(), QColor(10, 20, 30));
        // Alpha 51 is 0.2 of 255: the fill takes on the colour but keeps the default opacity,
        // while the border is opaque.
        QCOMPARE(view.cropMarker().fillColor(), QColor(10, 20, 30, 51));
    }

    void pinchAndRotateGesturesAreIgnored_data()
    {
        QTest::addColumn<Qt::NativeGestureType>("type");
        QTest::newRow("pinch") << Qt::ZoomNativeGesture;
        QTest::newRow("rotate") << Qt::RotateNativeGesture;
        QTest::newRow("smart zoom") << Qt::SmartZoomNativeGesture;
    }

    void pinchAndRotateGesturesAreIgnored()
    {
        QFETCH(Qt::NativeGestureType, type);
        View v;
        QNativeGestureEvent gesture(type, QPointingDevice::primaryPointingDevice(), 2,
                                    QPointF(100, 100), QPointF(100, 100), QPointF(100, 100), 0.5,
                                    QPointF());
        // Cleared first, so that the accepted flag checked below must have been set by the view.
        gesture.ignore();
        QVERIFY(QCoreApplication::sendEvent(&v.view, &gesture));
        QVERIFY(gesture.isAccepted()); // taken, so no parent zooms either
        QCOMPARE(v.view.zoomFactor(), 0.5);
        QCOMPARE(v.view.rotationAngle(), 0.0);
    }
};

// Supplies the main function with a QApplication, which widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestEditorImageView)
#include "tst_editorimageview.moc"
