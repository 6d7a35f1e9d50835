/*
 * Presents an image editor over a test screen, works its buttons, slider and panel as a user
 * would, and reads the result from the picture view, the undo stack and the document folder. A
 * typical test builds a bench, makes a sample document, presents it, performs one edit and then
 * confirms, cancels or closes. Confirmed turns and crops finish on a worker, so those tests wait
 * until the view is no longer busy before they look at the picture. Snapshots of the folder and a
 * count of saves show that editing and closing leave the stored document alone.
 */
#include "EditorBench.h"

#include "support/FolderSnapshot.h"
#include "support/ui/ScriptedDialogs.h"

#include "media/editors/BackgroundView.h"
#include "media/editors/ImageEditAskClose.h"
#include "media/editors/ImageEditPanel.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QUndoStack>
#include <QtMath>

namespace {

// Turns the view's radians into degrees, the unit the tests reckon in. QCOMPARE allows a relative
// error between doubles, which shrinks to nothing at zero, so a check against 0.0 demands an exact
// zero.
double viewDegrees(const AGImageEditor* editor)
{
    return qRadiansToDegrees(editor->IKV()->rotationAngle());
}

// Counts the presses that reach a widget.
struct PressCounter : QObject {
    // Counts presses of any button; releases and moves are left out, so one click adds one.
    int presses = 0;
    // Returns false so that the watched widget still gets the event: the filter observes without
    // changing where a press ends up.
    bool eventFilter(QObject*, QEvent* event) override
    {
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

// Finds the button by its exact label and gives null when there is none. The tests click the
// result directly, so the label must stay "OK" for them to work.
QPushButton* okButton(ImageEditAskClose* confirmation)
{
    for (auto* button : confirmation->findChildren<QPushButton*>()) {
        if (button->text() == u"OK")
            return button;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// rows for the slot it is named after, which then runs once for each row. The class has no fields;
// a test builds its own widgets, so what can carry over is state held by classes, such as the
// animation duration.
class TestImageEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void presentsOverTheScreen()
    {
        EditorBench bench;
        auto record = bench.document("DOC-1.jpg", {400, 300}, "jpeg");
        // The markup in the name is deliberate: with automatic text format a label would render
        // the tag instead of showing it.
        record->name = QStringLiteral("Front <b>door</b>");
        bench.present(record);
        ImageEditorAnimator* animator = ImageEditorAnimator::presenting(bench.editor);
        QVERIFY(animator);
        BackgroundView* backdrop = animator->backgroundView();
        QCOMPARE(backdrop->parentWidget(), &bench.screen);
        QCOMPARE(backdrop->geometry(), QRect(0, 40, 1000, 660)); // the top strip stays clear
        // The editor is 25 pixels smaller than the backdrop each way: 1000 - 25 = 975 and 660 - 25
        // = 635. Starting at 13, it leaves 12 pixels on the far side.
        QCOMPARE(bench.editor->geometry(), QRect(13, 13, 975, 635));
        QVERIFY(bench.editor->isVisible());
        QCOMPARE(backdrop->alphaValue(), 1.0);
        QCOMPARE(bench.editor->IKV()->imageSize(), QSize(400, 300));
        QCOMPARE(bench.editor->documentTitle()->text(), QStringLiteral("Front <b>door</b>"));
        QCOMPARE(bench.editor->documentTitle()->textFormat(), Qt::PlainText);

        // The layout must follow the screen without another call: the backdrop becomes 600 - 40 =
        // 560 high, and the editor 800 - 25 = 775 by 560 - 25 = 535.
        bench.screen.resize(800, 600);
        QCOMPARE(backdrop->geometry(), QRect(0, 40, 800, 560));
        QCOMPARE(bench.editor->size(), QSize(775, 535));

        PressCounter counter;
        // Qt hands a mouse press that a widget ignores on to its parent, so a filter on the screen
        // sees any press that the backdrop or the editor lets through.
        bench.screen.installEventFilter(&counter);
        // x = 4 lies in the 13 pixel margin, so this click meets the bare backdrop and the next
        // one the editor itself.
        QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(4, 300));
        QTest::mouseClick(bench.editor, Qt::RightButton, {}, QPoint(300, 5));
        QCOMPARE(counter.presses, 0);
    }

    // Unpresented, the backdrop goes with its animator; presented, both go with the screen.
    void theBackdropGoesWithItsOwner_data()
    {
        QTest::addColumn<bool>("presented");
        QTest::newRow("never presented") << false;
        QTest::newRow("presented, then the screen closes") << true;
    }
    void theBackdropGoesWithItsOwner()
    {
        QFETCH(bool, presented);
        // The duration is set on the class, not on one animator, so it is given here rather than
        // taken from whatever ran before.
        ImageEditorAnimator::setAnimationDuration(0);
        auto* screen = new QWidget;
        auto* presentedWidget = new QWidget(screen);
        screen->resize(600, 400);
        screen->show();
        // A QPointer turns null when its object is destroyed, which lets the checks at the end ask
        // about deleted objects without touching them.
        QPointer<ImageEditorAnimator> animator = new ImageEditorAnimator;
        QPointer<BackgroundView> backdrop = animator->backgroundView();
        // In the unpresented row the animator is deleted by hand and has to take the backdrop
        // along. In the presented row nothing but the screen is deleted, so both must go through
        // it.
        if (presented)
            animator->animatePresentationOfViewController(presentedWidget, screen);
        else
            delete animator.data();
        delete screen;
        QVERIFY(!animator);
        QVERIFY(!backdrop);
    }

    void fadesInThenShowsThePicture()
    {
        EditorBench bench;
        // Set before presenting, so that the fade takes long enough for its starting state to be
        // seen.
        ImageEditorAnimator::setAnimationDuration(60);
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        QPointer<BackgroundView> backdrop =
            ImageEditorAnimator::presenting(bench.editor)->backgroundView();
        // Read straight after presenting, before the event loop has run: the backdrop is still
        // fully transparent and the picture is held back until the fade is under way or done.
        QCOMPARE(backdrop->alphaValue(), 0.0);
        QVERIFY(bench.showsPlaceholder());
        QTRY_COMPARE(bench.editor->IKV()->imageSize(), QSize(400, 300));
        QCOMPARE(backdrop->alphaValue(), 1.0);

        bench.editor->closeBtn()->click();
        QVERIFY(bench.presented()); // fading out
        // The backdrop is destroyed at the end of the fade, while the editor outlives it, hidden
        // and back under the screen, ready to be presented again.
        QTRY_VERIFY(!backdrop);
        QVERIFY(!bench.editor->isVisible());
        QCOMPARE(bench.editor->parentWidget(), &bench.screen);
        QVERIFY(bench.showsPlaceholder());
    }

    // The slider counts in tenths of a degree. A step below one degree is held back but not lost:
    // 6 leaves the view at 0.0, and 12 then gives the full 1.2 rather than just the second 0.6.
    void smallTurnsAddUp()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->rotateBtn()->click();
        QVERIFY(bench.editor->isRotating());
        QVERIFY(bench.editor->sliderCtl()->isVisible());
        QVERIFY(bench.editor->cropConfirmButton()->isVisible());
        bench.editor->sliderCtl()->setValue(6); // 0.6 degrees
        QCOMPARE(viewDegrees(bench.editor), 0.0);
        QVERIFY(!bench.editor->imageChanged());
        bench.editor->sliderCtl()->setValue(12);
        QCOMPARE(viewDegrees(bench.editor), 1.2);
        QVERIFY(bench.editor->imageChanged());
    }

    void cancelTurnsBack()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(100);
        QCOMPARE(viewDegrees(bench.editor), 10.0);
        bench.editor->cropCancelButton()->click();
        QCOMPARE(viewDegrees(bench.editor), 0.0);
        QVERIFY(!bench.editor->isRotating());
        QVERIFY(!bench.editor->rotateBtn()->isChecked());
        QVERIFY(!bench.editor->sliderCtl()->isVisible());
        QVERIFY(!bench.editor->cropConfirmButton()->isVisible());
        // The slider went back too: its next turn is its own.
        QCOMPARE(bench.editor->sliderCtl()->value(), 0);
        // From 0 to 20 is a turn of 2.0 degrees. Had the slider kept its 100, the same move would
        // be a step of -8.0.
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(20);
        QCOMPARE(viewDegrees(bench.editor), 2.0);
    }

    // The rotate button works as a switch: pressed while the mode is on, it drops the running
    // turn, here -15.0 degrees, just as the cancel button does.
    void rotateButtonAgainCancels()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(-150);
        bench.editor->rotateBtn()->click();
        QCOMPARE(viewDegrees(bench.editor), 0.0);
        QVERIFY(!bench.editor->isRotating());
        QCOMPARE(bench.editor->IKV()->imageSize(), QSize(400, 300));
    }

    // Calling the cancel action directly undoes the turn and hides the slider but keeps the mode
    // on and the button checked. The cancel button, by contrast, also ends the mode.
    void runningTurnUndoneWithoutLeavingTheMode()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(100);
        bench.editor->cancelRotateAction();
        QCOMPARE(viewDegrees(bench.editor), 0.0);
        QVERIFY(bench.editor->isRotating());
        QVERIFY(bench.editor->rotateBtn()->isChecked());
        QVERIFY(!bench.editor->sliderCtl()->isVisible());
    }

    // The quick turn adds 5 degrees to the view without marking the picture as changed.
    void quickTurnIsNoChange()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->test();
        QCOMPARE(viewDegrees(bench.editor), 5.0);
        QVERIFY(!bench.editor->imageChanged());
        // With the first call this makes 73 turns of 5 degrees, 365 in all, which must be stored
        // as 5.
        for (int turn = 0; turn < 72; ++turn)
            bench.editor->test();
        QCOMPARE(bench.editor->currentRotationAngle(), 5.0); // kept below a whole turn
    }

    void confirmedTurnBecomesThePictureInMemory()
    {
        EditorBench bench;
        const auto record = bench.document("DOC-1.jpg", {400, 300}, "jpeg");
        bench.present(record);
        // The parent of the document folder is watched, so a file written next to the folder would
        // show up too.
        const QString beside = QFileInfo(bench.folder()).path();
        const QStringList before = FolderSnapshot::of(beside);
        bench.editor->rotateBtn()->click();
        // 900 is 90.0 degrees, which swaps the sides exactly: 400 x 300 becomes 300 x 400.
        bench.editor->sliderCtl()->setValue(900);
        bench.editor->cropConfirmButton()->click();
        // The turn is made on a worker; the picture cannot be saved or changed meanwhile.
        QVERIFY(bench.editor->IKV()->isBusy());
        // The element type is spelled out so that the buttons convert to one common base pointer;
        // a plain braced list needs all its elements to have the same type.
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 bench.editor->saveBtn(), bench.editor->cropButton(), bench.editor->rotateBtn()})
            QVERIFY(!control->isEnabled());
        QTRY_VERIFY(!bench.editor->IKV()->isBusy());
        QVERIFY(bench.editor->saveBtn()->isEnabled());
        QCOMPARE(bench.editor->IKV()->imageSize(), QSize(300, 400));
        // The turn is now part of the pixels, so the view, both angle counts and the slider must
        // all return to zero. A leftover 90 would be applied a second time on the next edit.
        QCOMPARE(viewDegrees(bench.editor), 0.0);
        QCOMPARE(bench.editor->currentRotationAngle(), 0.0);
        QCOMPARE(bench.editor->sliderAngle(), 0.0);
        QCOMPARE(bench.editor->sliderCtl()->value(), 0);
        QVERIFY(bench.editor->imageChanged());
        QVERIFY(!bench.editor->isRotating());
        QVERIFY(!bench.editor->sliderCtl()->isVisible());
        QCOMPARE(FolderSnapshot::of(beside), before); // nothing written anywhere

        // A new turn starts from the turned picture; the history takes the turn back.
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(50);
        QCOMPARE(viewDegrees(bench.editor), 5.0);
        bench.editor->cropCancelButton()->click();
        // The cancel before this removed just the unconfirmed 5 degrees, so the step undone here
        // is the confirmed quarter turn.
        bench.editor->IKV()->undoStack()->undo();
        QCOMPARE(bench.editor->IKV()->imageSize(), QSize(400, 300));
    }

    // One editor serves several documents in turn, so the angles of the first must not reach the
    // second. A slider turn of 30.0 degrees and a quick turn of 5 are both left open when the
    // first document is closed.
    void anglesStartAgainForEachDocument()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(300);
        bench.editor->test();
        bench.editor->closeBtn()->click();
        okButton(bench.editor->askClose())->click();
        // The dismissal after OK may come through the event loop, hence the wait before the editor
        // is presented again.
        QTRY_VERIFY(!bench.presented());
        bench.present(bench.document("DOC-2.png", {80, 60}, "png"));
        QCOMPARE(bench.editor->currentRotationAngle(), 0.0);
        QCOMPARE(bench.editor->sliderAngle(), 0.0);
        QCOMPARE(viewDegrees(bench.editor), 0.0);
        // The slider is moved without entering the rotate mode and still turns the view. Counted
        // from a leftover 300, this move would be a step of -28.0 degrees.
        bench.editor->sliderCtl()->setValue(20);
        QCOMPARE(viewDegrees(bench.editor), 2.0);
    }

    void cropPressedAgainCancels()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->cropButton()->click();
        QVERIFY(bench.editor->isCropping());
        QCOMPARE(bench.editor->IKV()->currentToolMode(), QNEditorImageView::IKToolModeCrop);
        QVERIFY(bench.editor->cropConfirmButton()->isVisible());
        QVERIFY(!bench.editor->sliderCtl()->isVisible());
        bench.editor->cropButton()->click();
        QVERIFY(!bench.editor->isCropping());
        QVERIFY(!bench.editor->cropButton()->isChecked());
        QCOMPARE(bench.editor->IKV()->currentToolMode(), QNEditorImageView::IKToolModeNone);
        QVERIFY(!bench.editor->cropConfirmButton()->isVisible());
        QCOMPARE(bench.editor->IKV()->imageSize(), QSize(400, 300));
        QVERIFY(!bench.editor->imageChanged());
    }

    // With no mode on, confirming marks the picture as changed but alters no pixels and adds no
    // undo step. Other tests use this as the shortest way to an editor with changes.
    void confirmWhileIdleOnlyCountsAsAChange()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->cropConfirmAction();
        QVERIFY(bench.editor->imageChanged());
        QCOMPARE(bench.editor->IKV()->imageSize(), QSize(400, 300));
        QCOMPARE(bench.editor->IKV()->undoStack()->count(), 0);
    }

    void cropConfirmCutsAndUndoes()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->cropButton()->click();
        QNEditorImageView* view = bench.editor->IKV();
        // The marker takes its selection in the same view coordinates as this rectangle, so half
        // of its width selects the left half of the picture at whatever scale it is shown.
        const QRectF shown = view->pictureRect();
        view->cropMarker().setSelectedRect(
            QRectF(shown.x(), shown.y(), shown.width() / 2, shown.height()));
        bench.editor->cropConfirmButton()->click();
        QTRY_VERIFY(!view->isBusy());
        // Going from view to picture coordinates can round by a pixel, so 199 to 201 is accepted
        // for half of 400.
        QVERIFY(qAbs(view->imageSize().width() - 200) <= 1);
        QVERIFY(qAbs(view->imageSize().height() - 300) <= 1);
        QVERIFY(!bench.editor->isCropping());
        QVERIFY(!bench.editor->cropButton()->isChecked());
        QVERIFY(bench.editor->imageChanged());
        // Key events need an active window and a focused view. This covers undo by keyboard, where
        // the confirmed turn test calls the undo stack itself.
        bench.screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bench.screen));
        view->setFocus();
        QTest::keySequence(view, QKeySequence::Undo);
        QCOMPARE(view->imageSize(), QSize(400, 300));
    }

    // With a turn and a crop both open, one press of confirm carries out the crop and ends that
    // mode alone; the rotate mode stays on.
    void cropGoesFirstWhenBothModesAreOn()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(900);
        bench.editor->cropButton()->click();
        QVERIFY(!bench.editor->sliderCtl()->isVisible());
        // Selecting the whole picture cuts nothing away, so the new size comes from the turn:
        // about 300 wide after 90 degrees, against 400 if the turn had been lost.
        bench.editor->IKV()->cropMarker().setSelectedRect(bench.editor->IKV()->pictureRect());
        bench.editor->cropConfirmButton()->click();
        QTRY_VERIFY(!bench.editor->IKV()->isBusy());
        QVERIFY(!bench.editor->isCropping());
        QVERIFY(bench.editor->isRotating());
        // The turn went into the cut picture, at angle 0, and the counts followed.
        QVERIFY(qAbs(bench.editor->IKV()->imageSize().width() - 300) <= 1);
        QCOMPARE(viewDegrees(bench.editor), 0.0);
        QCOMPARE(bench.editor->currentRotationAngle(), 0.0);
    }

    void adjustmentPanelFollowsItsOwnCloseBox()
    {
        EditorBench bench;
        // A flat grey makes the effect of the brightness slider readable from a single pixel.
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg", QColor(100, 100, 100)));
        bench.editor->editPanelButton()->click();
        ImageEditPanel* panel = ImageEditPanel::existingPanel();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->dataSource(), bench.editor->IKV());
        QVERIFY(bench.editor->editPanelButton()->isChecked());
        QVERIFY(bench.editor->editPanelDisplayed());
        QVERIFY(bench.editor->imageChanged()); // opening it is a change
        QCOMPARE(bench.editor->editViewTimer()->interval(), 400);

        panel->brightnessSlider()->setValue(50);
        QCOMPARE(bench.editor->IKV()->adjustments().brightness, 50);
        // The pixel is the middle of the picture. It starts near 100, so a bound of 150 leaves
        // plenty of room for JPEG rounding.
        QVERIFY(bench.editor->IKV()->image().pixelColor(200, 150).red() > 150);

        panel->close(); // its own close box
        // The button is not required to follow at once; 2000 ms leaves room for several of the
        // timer's 400 ms intervals.
        QTRY_VERIFY_WITH_TIMEOUT(!bench.editor->editPanelButton()->isChecked(), 2000);
        QVERIFY(!bench.editor->editPanelDisplayed());
        // Closing the panel does not take the change back, so the editor still has to ask.
        bench.editor->closeBtn()->click();
        QVERIFY(bench.editor->RBLAskClosePopover()->isShown());
    }

    // Closing through the editor's own button updates the panel and the button within the click,
    // so nothing is waited for here, unlike with the panel's close box.
    void panelButtonTogglesThePanel()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->editPanelButton()->click();
        QVERIFY(ImageEditPanel::existingPanel()->isVisible());
        bench.editor->editPanelButton()->click();
        QVERIFY(!ImageEditPanel::existingPanel()->isVisible());
        QVERIFY(!bench.editor->editPanelDisplayed());
        QVERIFY(!bench.editor->editPanelButton()->isChecked());
    }

    void aNewPictureClearsThePanelsSliders()
    {
        EditorBench bench;
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        bench.editor->editPanelButton()->click();
        ImageEditPanel* panel = ImageEditPanel::existingPanel();
        panel->saturationSlider()->setValue(-60);
        // The pixels are left uninitialised, since it is the arrival of a new picture that resets
        // the sliders, whatever it shows.
        bench.editor->IKV()->setImage(QImage(10, 10, QImage::Format_RGB32));
        QCOMPARE(panel->saturationSlider()->value(), 0);
    }

    void closingUnchangedDismissesAtOnce()
    {
        EditorBench bench;
        const auto record = bench.document("DOC-1.jpg", {400, 300}, "jpeg");
        const QByteArray original = EditorBench::bytes(*record->path);
        bench.present(record);
        bench.editor->closeBtn()->click();
        // Checked without waiting: with nothing changed, the dismissal has to be complete when the
        // click returns.
        QVERIFY(!bench.presented());
        QVERIFY(!bench.editor->RBLAskClosePopover()->isShown());
        QVERIFY(bench.showsPlaceholder());
        QCOMPARE(EditorBench::bytes(*record->path), original);
        QCOMPARE(bench.saves, 0);
    }

    void closingWithChangesAsksFirst()
    {
        EditorBench bench;
        const auto record = bench.document("DOC-1.jpg", {400, 300}, "jpeg");
        const QStringList before = FolderSnapshot::of(bench.folder());
        bench.present(record);
        bench.editor->rotateBtn()->click();
        bench.editor->sliderCtl()->setValue(200);
        bench.editor->closeBtn()->click();
        Popover* popover = bench.editor->RBLAskClosePopover();
        QVERIFY(popover->isShown());
        QCOMPARE(popover->behavior(), Popover::ApplicationDefined);
        QCOMPARE(popover->anchorWidget(), bench.editor->closeBtn());
        QVERIFY(bench.presented());
        bench.editor->closeButtonHandler(); // a second press takes the question back
        QVERIFY(!popover->isShown());
        QVERIFY(bench.presented());

        bench.editor->closeBtn()->click();
        okButton(bench.editor->askClose())->click();
        // OK drops the changed mark at once, while the dismissal itself may follow later.
        QVERIFY(!bench.editor->imageChanged());
        QTRY_VERIFY(!bench.presented());
        QVERIFY(!popover->isShown());
        QVERIFY(bench.showsPlaceholder());
        QCOMPARE(FolderSnapshot::of(bench.folder()), before);
        QCOMPARE(bench.saves, 0);
    }

    // The notification centre is shared by all editors, so an editor must react just to the
    // confirmation it owns. Two editors on separate screens, both changed and both asking, show
    // whether an answer to one leaks to the other.
    void eachEditorActsOnItsOwnConfirmation()
    {
        EditorBench bench;
        QWidget otherScreen;
        otherScreen.resize(900, 600);
        auto* other = new AGImageEditor(&otherScreen);
        otherScreen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&otherScreen));
        bench.present(bench.document("DOC-1.jpg", {400, 300}, "jpeg"));
        EditorBench::present(other, &otherScreen, bench.document("DOC-2.jpg", {300, 300}, "jpeg"));
        for (AGImageEditor* editor : {bench.editor, other}) {
            editor->cropConfirmAction();
            editor->closeBtn()->click();
            QVERIFY(editor->RBLAskClosePopover()->isShown());
        }
        // A post from elsewhere, without a confirmation, dismisses nobody.
        NotificationCenter::defaultCenter()->post(NotificationNames::ImageCLoseConfirm);
        // Gives a delayed reaction time to arrive; without the pause the next check could pass
        // before anything had a chance to go wrong.
        QTest::qWait(20);
        QVERIFY(bench.presented());

        okButton(bench.editor->askClose())->click();
        QTRY_VERIFY(!bench.presented());
        QVERIFY(ImageEditorAnimator::presenting(other));
        QVERIFY(other->imageChanged());
        QVERIFY(other->RBLAskClosePopover()->isShown());
        QCOMPARE(other->IKV()->imageSize(), QSize(300, 300));
    }

    void eachDocumentShowsItsOwnTitle()
    {
        EditorBench bench;
        const auto front = bench.document("DOC-1.jpg", {400, 300}, "jpeg");
        const auto receipt = bench.document("DOC-2.png", {120, 200}, "png");
        front->name = QStringLiteral("Front");
        receipt->name = QStringLiteral("Receipt");
        bench.present(front);
        QCOMPARE(bench.editor->documentTitle()->text(), QStringLiteral("Front"));
        // Nothing was changed, so the editor is free again as soon as the click returns and can
        // take the next document.
        bench.editor->closeBtn()->click();
        bench.present(receipt);
        QCOMPARE(bench.editor->documentTitle()->text(), QStringLiteral("Receipt"));
        QCOMPARE(bench.editor->IKV()->imageSize(), QSize(120, 200));
    }

    void withoutAFileThePlaceholderStays()
    {
        EditorBench bench;
        auto record = bench.document("DOC-1.jpg", {400, 300}, "jpeg");
        // The record stays valid but has no path, so there is nothing to load and nowhere to save.
        record->path.reset();
        bench.present(record);
        QVERIFY(bench.showsPlaceholder());
        // Set up before the click so that the error dialog is recorded here. One request means the
        // failure is reported once, and the editor stays open afterwards.
        ScriptedDialogs dialogs;
        bench.editor->saveBtn()->click();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].text, QStringLiteral("Error saving the file."));
        QVERIFY(bench.presented());
    }

    // A photo that needs more memory than Qt's own allocation limit of 128 MB.
    void aLargePhotoIsEdited()
    {
        EditorBench bench;
        // At 4 bytes per pixel, 6000 x 6000 needs 144,000,000 bytes, about 137 MB when counted as
        // the limit is.
        const auto record = bench.document("DOC-1.jpg", {6000, 6000}, "jpeg");
        bench.present(record);
        QVERIFY(!bench.showsPlaceholder());
        QCOMPARE(bench.editor->IKV()->imageSize(), QSize(6000, 6000));
        bench.editor->cropButton()->click();
        QNEditorImageView* view = bench.editor->IKV();
        const QRectF shown = view->pictureRect();
        view->cropMarker().setSelectedRect(
            QRectF(shown.x(), shown.y(), shown.width() / 2, shown.height()));
        bench.editor->cropConfirmButton()->click();
        QTRY_VERIFY(!view->isBusy());
        // Scaled to an editor 635 pixels high, one view pixel covers more than 9 picture pixels,
        // so the cut edge may be off by up to 10. The height was selected in full and must stay
        // exact.
        QVERIFY(qAbs(view->imageSize().width() - 3000) <= 10);
        QCOMPARE(view->imageSize().height(), 6000);
        QVERIFY(bench.editor->saveBtn()->isEnabled());
    }

    void picturesThatDoNotDecodeCannotBeSaved_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cut short") << "corrupt";
        QTest::newRow("past the allocation limit") << "huge";
        QTest::newRow("missing") << "missing";
    }

    void picturesThatDoNotDecodeCannotBeSaved()
    {
        QFETCH(QString, kind);
        EditorBench bench;
        // The "missing" row keeps this path, at which no file is created; the other two rows
        // replace it with a sample written to disk.
        QString path = bench.folder() + "/DOC-1.png";
        if (kind == u"corrupt")
            path = SampleFiles::corruptJpeg(bench.folder(), "DOC-1.jpg");
        else if (kind == u"huge")
            path = SampleFiles::hugePng(bench.folder(), "DOC-1.png");
        auto record = bench.fixture.document("DOC-1", "ITEM-1", path);
        record->name = QStringLiteral("Broken");
        // Taken after the sample is written, or the sample itself would count as a difference.
        const QStringList before = FolderSnapshot::of(bench.folder());
        bench.present(record);
        QVERIFY(bench.showsPlaceholder());
        QCOMPARE(bench.editor->documentTitle()->text(), QStringLiteral("Broken"));
        ScriptedDialogs dialogs;
        // Marks the picture as changed first, so the save cannot be turned away merely because
        // there was nothing to save.
        bench.editor->cropConfirmAction();
        bench.editor->saveBtn()->click();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests()[0].kind, Dialogs::Kind::Critical);
        // Leaves time for a late write to show in the folder before it is compared.
        QTest::qWait(20);
        QCOMPARE(FolderSnapshot::of(bench.folder()), before);
        QCOMPARE(bench.saves, 0);
        QVERIFY(bench.presented());
    }
};

// Supplies a main function that creates the application and runs the slots. The moc output
// included after it needs the complete class, because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestImageEditor)
#include "tst_imageeditor.moc"
