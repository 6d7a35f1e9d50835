/*
 * Checks the picture widgets: how they stack and clip pictures, take drops, write dragged-out
 * files and report clicks. Painting is tested by rendering a view into an image and reading single
 * pixels, and signals are counted with spies. Mouse and drop events are built by hand where a test
 * needs exact timestamps or mime data. The views under test are created anew in each slot, so no
 * picture or click count carries over.
 */
#include "ui/common/AGAvatarImageView.h"
#include "ui/common/AGClickableImageLocView.h"
#include "ui/common/AGNSImageView.h"
#include "ui/common/NamedImages.h"

#include "RenderedWidget.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Uses a format with an alpha channel, because a test fills an image with a half-clear colour.
QImage filled(const QColor& color, QSize size = QSize(40, 40))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// True only if the file opened and took every byte. The file is closed on return, so the caller
// can read it back at once.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Sends a press or double click at the given time, as the window system would.
void press(QWidget& widget, QEvent::Type type, quint64 timestamp)
{
    // The position is fixed at (5, 5), so the widget must be larger than that for the press to
    // fall inside.
    QMouseEvent event(type, QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The time comes from the caller, so tests can place presses inside or outside the
    // double-click interval without waiting.
    event.setTimestamp(timestamp);
    QApplication::sendEvent(&widget, &event);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5),
                        widget.mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    release.setTimestamp(timestamp + 1);
    QApplication::sendEvent(&widget, &release);
}

// Drags mime over the view and drops it; returns whether the view took the drag.
bool drop(AGAvatarImageView& view, QMimeData* mime)
{
    const QPoint at(10, 10);
    // The enter event comes first, as in a real drag, and a view that does not accept it gets no
    // drop. The events only borrow mime; the caller keeps it.
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropEvent(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &dropEvent);
    return true;
}

} // namespace

// Qt Test calls initTestCase() once before the other slots, and runs a slot once per row where a
// _data slot of the same name exists.
class TestImageViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode moves the standard folders to separate test locations, so the run leaves the
    // user's own files alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void laterPicturesLieOnTop();
    void clearDecidesOnlyWhatIsKept();
    void borderIsDrawnInsideTheCircle();

    void clickIsAReleaseInside_data();
    void clickIsAReleaseInside();

    void drops_data();
    void drops();
    void dropsAreRefusedWhenNotAllowed();

    void dragOutNeverOverwritesAFile();
    void dragOutFailsCleanly();

    void doubleClicksAreCountedPerPress();
    void theLocationImageHasARoundedBorderOverItsImage();
    void pressesAreReported();
};

void TestImageViews::laterPicturesLieOnTop()
{
    AGAvatarImageView view;
    view.resize(40, 40);
    view.setAVImage(filled(Qt::red), false);
    // Alpha 128 is about half, so blue over red gives roughly 127 red and 128 blue, both above the
    // 100 tested below. Both layers must stay, since the lower one shows through.
    view.setAVImage(filled(QColor(0, 0, 255, 128)), false);
    QCOMPARE(view.layers().size(), 2);
    const QColor centre = rendered(view).pixelColor(20, 20);
    QVERIFY(centre.red() > 100 && centre.blue() > 100); // the half-clear blue over the red

    // An opaque picture hides everything below it, which goes.
    view.setAVImage(filled(Qt::green), false);
    QCOMPARE(view.layers().size(), 1);
    QCOMPARE(rendered(view).pixelColor(20, 20), QColor(Qt::green));
    // Clipped to a circle: the corners stay clear.
    QCOMPARE(rendered(view).pixelColor(0, 0).alpha(), 0);
}

// The second argument of setAVImage() does not affect what is shown: the picture becomes the top
// layer either way. With true avImage() stays null, with false it returns the picture.
void TestImageViews::clearDecidesOnlyWhatIsKept()
{
    AGAvatarImageView view;
    view.resize(40, 40);
    const QImage photo = filled(Qt::red);
    view.setAVImage(photo, true);
    QVERIFY(view.avImage().isNull());
    QCOMPARE(view.layers().last(), photo);
    view.setAVImage(photo, false);
    QCOMPARE(view.avImage(), photo);
    // No picture shows the empty picture.
    view.setAVImage(QImage(), true);
    QVERIFY(view.avImage().isNull());
    QCOMPARE(view.layers().last(), NamedImages::image("EmptyImage", view.size()));
    // Two null images would compare equal above, so this makes sure that there is a picture at
    // all.
    QVERIFY(!view.layers().last().isNull());
}

void TestImageViews::borderIsDrawnInsideTheCircle()
{
    AGAvatarImageView view;
    view.resize(40, 40);
    view.setAVImage(filled(Qt::white), false);
    view.setBorderColor(Qt::black);
    view.setBorderWidth(2);
    const QImage image = rendered(view);
    // black() runs from 0 for white to 255 for black. The limit of 100 leaves room for softened
    // pixels at the edge of the circle.
    QVERIFY(image.pixelColor(20, 0).black() > 100); // the top of the circle
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
}

void TestImageViews::clickIsAReleaseInside_data()
{
    QTest::addColumn<bool>("allowDrag");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");

    // One pixel each way from the press at (5, 5) is too short to start a drag, so it still counts
    // as a click with dragging allowed.
    QTest::newRow("inside") << true << QPoint(6, 6) << 1;
    QTest::newRow("outside") << false << QPoint(80, 20) << 0;
    // (35, 35) is about 21 pixels from the centre, outside the circle of radius 20 but inside the
    // widget. The rectangle decides, not the visible circle.
    QTest::newRow("moved inside without dragging") << false << QPoint(35, 35) << 1;
}

void TestImageViews::clickIsAReleaseInside()
{
    QFETCH(bool, allowDrag);
    QFETCH(QPoint, release);
    QFETCH(int, clicks);

    AGAvatarImageView view;
    view.resize(40, 40);
    view.setAllowDrag(allowDrag);
    view.setAVImage(filled(Qt::red), false);
    view.show();
    QSignalSpy clicked(&view, &AGAvatarImageView::clicked);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
    // The move comes before the release, so a view that allows dragging has the chance to start a
    // drag.
    QTest::mouseMove(&view, release);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, release);
    QCOMPARE(clicked.count(), clicks);
    // Another button is no click.
    QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(20, 20));
    QCOMPARE(clicked.count(), clicks);
}

void TestImageViews::drops_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<bool>("reportsPath");

    // The sizes show which picture was taken: 30 by 20 is the dropped one, 128 by 128 the file
    // icon.
    QTest::newRow("picture file") << "png" << QSize(30, 20) << true;
    QTest::newRow("other file gets its icon") << "txt" << QSize(128, 128) << true;
    // The ending alone must not decide: when the contents cannot be decoded, the file is treated
    // like any other and gets its icon.
    QTest::newRow("file that only looks like a picture") << "broken" << QSize(128, 128) << true;
    // Bare image data has no file behind it, so the signal carries an empty path.
    QTest::newRow("image data") << "data" << QSize(30, 20) << false;
}

void TestImageViews::drops()
{
    QFETCH(QString, kind);
    QFETCH(QSize, imageSize);
    QFETCH(bool, reportsPath);

    QTemporaryDir dir;
    auto* mime = new QMimeData;
    // The drop events do not take ownership, so the mime data is freed here. It is declared before
    // the view and so outlives it.
    const std::unique_ptr<QMimeData> owner(mime);
    QString path;
    const QImage picture = filled(Qt::blue, QSize(30, 20));
    if (kind == "png") {
        path = dir.filePath("photo.png");
        QVERIFY(picture.save(path));
    } else if (kind == "txt") {
        path = dir.filePath("notes.txt");
        QVERIFY(writeFile(path, "not a picture"));
    } else if (kind == "broken") {
        path = dir.filePath("photo.jpg");
        QVERIFY(writeFile(path, "\xff\xd8\xff garbage"));
    } else {
        mime->setImageData(picture);
    }
    if (!path.isEmpty())
        mime->setUrls({QUrl::fromLocalFile(path)});

    AGAvatarImageView view;
    view.resize(60, 60);
    QSignalSpy dropped(&view, &AGAvatarImageView::dropComplete);
    QVERIFY(drop(view, mime));
    // image() keeps the picture's own size and does not scale it to the 60 by 60 view.
    QCOMPARE(view.image().size(), imageSize);
    // The highlight belongs to the hovering drag and must be gone after the drop.
    QVERIFY(!view.highlight());
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.first().first().toString(), reportsPath ? path : QString());
}

void TestImageViews::dropsAreRefusedWhenNotAllowed()
{
    AGAvatarImageView view;
    QMimeData picture;
    picture.setImageData(filled(Qt::red));
    view.setAllowDrop(false);
    QVERIFY(!drop(view, &picture));
    // Drops are allowed again, so the refusals below can come only from the content.
    view.setAllowDrop(true);
    // Text and addresses that are not files are nothing to drop.
    QMimeData text;
    text.setText("hello");
    QVERIFY(!drop(view, &text));
    QMimeData web;
    web.setUrls({QUrl("https://example.org/a.png")});
    QVERIFY(!drop(view, &web));
    QVERIFY(view.image().isNull());
}

void TestImageViews::dragOutNeverOverwritesAFile()
{
    QTemporaryDir dir;
    // Takes the first name, so the view has to move on to a numbered one.
    QVERIFY(writeFile(dir.filePath("test.png"), "an earlier drag"));
    AGAvatarImageView view;
    // With neither a dropped nor a shown picture there is nothing to write, and the list of names
    // is empty.
    QCOMPARE(view.namesOfPromisedFilesDroppedAtDestination(dir.path()), QStringList());

    // With no dropped picture, the shown one is carried.
    view.setAVImage(filled(Qt::red, QSize(12, 10)), false);
    QCOMPARE(view.namesOfPromisedFilesDroppedAtDestination(dir.path()), QStringList{"test 2.png"});
    QCOMPARE(QImage(dir.filePath("test 2.png")).size(), QSize(12, 10));
    // A picture set through setImage() goes before the shown one: the third file is blue, although
    // the red one is still displayed.
    view.setImage(filled(Qt::blue, QSize(8, 8)));
    QCOMPARE(view.namesOfPromisedFilesDroppedAtDestination(dir.path()), QStringList{"test 3.png"});
    QCOMPARE(QImage(dir.filePath("test 3.png")).pixelColor(0, 0), QColor(Qt::blue));

    QFile earlier(dir.filePath("test.png"));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("an earlier drag"));
}

// A destination that is a plain file and one that does not exist both give an empty list, so a
// caller can tell that nothing was written.
void TestImageViews::dragOutFailsCleanly()
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath("file");
    QVERIFY(writeFile(notAFolder, "x"));
    AGAvatarImageView view;
    view.setImage(filled(Qt::red));
    QCOMPARE(view.namesOfPromisedFilesDroppedAtDestination(notAFolder), QStringList());
    QCOMPARE(view.namesOfPromisedFilesDroppedAtDestination(dir.filePath("missing")), QStringList());
}

void TestImageViews::doubleClicksAreCountedPerPress()
{
    // Taken from the platform's setting, so the last press falls outside the interval whatever its
    // length.
    const quint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    AGClickableImageView view;
    AGClickableImageLocView locationView;
    // Both views go through the same steps as their common base; the cast gives the list a single
    // element type.
    for (AGClickableImageView* v : {&view, static_cast<AGClickableImageView*>(&locationView)}) {
        v->resize(40, 40);
        QSignalSpy doubleClicks(v, &AGClickableImageView::imageDoubleClick);
        quint64 t = 1000;
        press(*v, QEvent::MouseButtonPress, t);
        QCOMPARE(doubleClicks.count(), 0);
        press(*v, QEvent::MouseButtonDblClick, t += 50);
        QCOMPARE(doubleClicks.count(), 1);
        // Arrives as a plain press at 1100, 50 after the one before, and still counts: the view
        // must go by the time between presses and not by the event type alone.
        press(*v, QEvent::MouseButtonPress, t += 50); // the third press of a triple click
        QCOMPARE(doubleClicks.count(), 2);
        // With an interval of 400, for example, this press comes at 1550, 450 after the last one,
        // and so starts anew.
        press(*v, QEvent::MouseButtonPress, t += interval + 50); // a new single click
        QCOMPARE(doubleClicks.count(), 2);
    }
}

void TestImageViews::theLocationImageHasARoundedBorderOverItsImage()
{
    AGClickableImageLocView view;
    view.resize(60, 40);
    // The picture has the size of the view, so no scaling blurs the pixels checked below.
    view.setImage(filled(Qt::red, QSize(60, 40)));
    QCOMPARE(rendered(view).pixelColor(30, 0), QColor(Qt::red)); // no border yet
    view.setBorder(Qt::blue, 1, 5);
    const QImage image = rendered(view);
    // The whole width of the line lies inside the edges, over the picture.
    for (const QPoint edge : {QPoint(30, 0), QPoint(30, 39), QPoint(0, 20), QPoint(59, 20)})
        QCOMPARE(image.pixelColor(edge), QColor(Qt::blue));
    // The line is one pixel wide and covers row 0 only, so row 1 shows the picture again.
    QCOMPARE(image.pixelColor(30, 1), QColor(Qt::red));
    QCOMPARE(image.pixelColor(30, 20), QColor(Qt::red));
    // The corners are rounded: the line leaves the corner pixel and passes further in.
    QVERIFY(image.pixelColor(0, 0) != QColor(Qt::blue));
    // An arc of radius 5 crosses the diagonal about 5 - 5 x 0.71 = 1.5 pixels in, which is inside
    // pixel (1, 1).
    QVERIFY(image.pixelColor(1, 1).blue() > 0);
}

void TestImageViews::pressesAreReported()
{
    AGNSImageView view;
    view.resize(40, 40);
    QSignalSpy clicked(&view, &AGNSImageView::imageViewMouseClicked);
    QTest::mouseClick(&view, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // The signal passes the view itself, so one receiver can serve several views.
    QCOMPARE(clicked.first().first().value<AGNSImageView*>(), &view);
}

QTEST_MAIN(TestImageViews)
#include "tst_imageviews.moc"
