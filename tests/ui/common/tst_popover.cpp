/*
 * Opens real popover windows with synthesized clicks and keys and checks when they close, where
 * the press or key ends up, which signals they send and where they are placed. Behaviour tests
 * start from a Screen, whose button opens the popover and whose event list records the signals in
 * order; placement tests use PlacedAnchor, where window, anchor and content have exact sizes.
 * Slots ending in _data supply the rows for the slot of the same name. The animation duration is
 * shared by all popovers and set to 0 before each run, so checks can directly follow the call that
 * opens or closes. The last tests take the clipping view and the hover button on their own.
 */
#include "ui/common/AGHoverButton.h"
#include "ui/common/Popover.h"
#include "ui/common/PopoverClippingView.h"

#include "RenderedWidget.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A main window with one button that opens a popover below itself, as screens do.
struct Screen {
    // Held by value, so its destructor ends the screen: the button, the field and the popover are
    // its children and go with it. The pointers below must not be deleted by a test.
    QWidget window;
    QPushButton* button;
    QLineEdit* field;
    Popover* popover;
    QLineEdit* content;
    QStringList events;

    // The lambdas capture this, so a Screen has to stay where it was built and must not be copied
    // or moved.
    Screen()
    {
        auto* layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Edit"));
        field = new QLineEdit;
        layout->addWidget(button);
        layout->addWidget(field);
        layout->addStretch();
        window.setGeometry(100, 100, 300, 300);
        // Its parent is the window, which makes the window the popover's owner; a nested popover
        // is given a widget inside another popover's content instead.
        popover = new Popover(&window);
        content = new QLineEdit;
        content->setMinimumWidth(200);
        popover->setContentWidget(content);
        // The empty rectangle means the whole button is the anchor. Clicking goes through the same
        // call as a command would, so a second call for the same anchor while the popover is shown
        // closes it.
        QObject::connect(button, &QPushButton::clicked, popover,
                         [this] { popover->showRelativeTo({}, button, Qt::BottomEdge); });
        // With the popover as context object, these connections end when it is destroyed. The four
        // handlers only append a name, which lets a test compare the complete sequence, including
        // signals that should not have come.
        QObject::connect(popover, &Popover::popoverWillShow, popover,
                         [this] { events << "willShow"; });
        QObject::connect(popover, &Popover::popoverDidShow, popover,
                         [this] { events << "didShow"; });
        QObject::connect(popover, &Popover::popoverWillClose, popover,
                         [this] { events << "willClose"; });
        QObject::connect(popover, &Popover::popoverDidClose, popover,
                         [this] { events << "didClose"; });
        window.show();
        window.activateWindow();
    }

    // Opens the popover as a user does and returns once it has the keyboard. Call it while the
    // popover is closed, since a press on the button while it is open closes it. False means that
    // a window did not become active in time or that the click did not show the popover.
    bool open()
    {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        // The state is read straight after the click, so showing must begin inside the clicked
        // handler. Only the activation needs the event loop, and the wait for it lets keys sent
        // next arrive in the popover.
        QTest::mouseClick(button, Qt::LeftButton);
        return popover->isShown() && QTest::qWaitForWindowActive(popover);
    }
};

// Ways to leave the popover without a press: the Escape key, another window becoming active, and
// the whole application becoming inactive.
enum class Trigger { Escape, Resign, Inactive };

// The point of the outline nearest to the anchor.
QPointF arrowTip(const QPainterPath& path, Qt::Edge shownEdge)
{
    // Starts from the first element, so the path must not be empty. Since y grows downwards, a
    // popover below its anchor has its tip at the smallest y: with elements at y 10, 0 and 10 the
    // middle one wins. On a tie the earlier element stays.
    QPointF tip = path.elementAt(0);
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPointF p = path.elementAt(i);
        const bool nearer = shownEdge == Qt::BottomEdge  ? p.y() < tip.y()
                            : shownEdge == Qt::TopEdge   ? p.y() > tip.y()
                            : shownEdge == Qt::RightEdge ? p.x() < tip.x()
                                                         : p.x() > tip.x();
        if (nearer)
            tip = p;
    }
    return tip;
}

} // namespace

// Test data columns keep their values as QVariant, which is why these types are declared as
// metatypes. The macro has to stand at global scope, after the unnamed namespace has been closed.
Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(Popover::Behavior)

class TestPopover : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. With no animation, opening and closing
    // finish within the call; it also undoes the longer durations that the fading tests set, as
    // the value is static and would otherwise carry over.
    void init() { Popover::setAnimationDuration(0); }

    // Qt Test calls the _data slot first and then runs the plain slot once for each row it added.
    // The pair is matched by name alone, so both have to be renamed together.
    void presetsCloseOnWhatTheySay_data();
    void presetsCloseOnWhatTheySay();
    void pressesCloseAsTheBehaviorSays_data();
    void pressesCloseAsTheBehaviorSays();
    void windowsItOwnsCountAsInside();
    void aTransientOneGoesWhenAnotherStepBegins_data();
    void aTransientOneGoesWhenAnotherStepBegins();
    void itGoesWithTheWindowItPointsInto();
    void secondPressOnTheAnchorCloses();
    void showingAgainForTheSameAnchorCloses();
    void escapeTakenByTheContentKeepsItOpen();
    void aContentMayRefuseTheClosesTheUserStarts_data();
    void aContentMayRefuseTheClosesTheUserStarts();
    void aPressOnTheOpeningControlCloses();
    void aMenuCommandTogglesItsPopover_data();
    void aMenuCommandTogglesItsPopover();
    void anEditorPointingIntoAListStaysOpenWhileTheListIsUsed_data();
    void anEditorPointingIntoAListStaysOpenWhileTheListIsUsed();
    void keepingOpenIsTold();
    void returnPressesTheDefaultButton_data();
    void returnPressesTheDefaultButton();
    void opensWithTheFocusOnTheDefaultButton_data();
    void opensWithTheFocusOnTheDefaultButton();
    void contentClosesItsWindow();
    void neverStopsTheApplicationClosingItsWindows();
    void signalsComeInOrderAlsoWhenFading();
    void hiddenFromOutsideStillReportsTheClose();
    void staysInsideItsWindowPointingAtTheAnchor_data();
    void staysInsideItsWindowPointingAtTheAnchor();
    void tooBigForEverySideCoversTheAnchor();
    void contentKeepsTheSizeItWasGiven_data();
    void contentKeepsTheSizeItWasGiven();
    void aSheetIsCentredOverItsWindow();
    void presetsFollowTheAccentColour();
    void itsFillLetsItsFieldsShowInEitherLook();

    void unsetClippingPathDrawsNothing();
    void clippingPathKeepsTheOutsideClear();

    void hoverButtonOutlinesOnlyWhenEnabledOnEntry();
    void showingAHoverButtonClearsItsOutline();
};

void TestPopover::presetsCloseOnWhatTheySay_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<bool>("closes");

    // One line for each preset, with the expected answer to the three triggers; the loop turns
    // them into 12 rows. For example "item edit" closes on Escape but stays when another window or
    // another application takes over.
    const struct {
        const char* preset;
        bool escape, resign, inactive;
    } presets[] = {{"default", true, false, false},
                   {"default resign inactive", false, true, true},
                   {"item edit", true, false, false},
                   {"item warning", true, true, true}};
    for (const auto& p : presets) {
        QTest::addRow("%s: escape", p.preset) << p.preset << Trigger::Escape << p.escape;
        QTest::addRow("%s: another window", p.preset) << p.preset << Trigger::Resign << p.resign;
        QTest::addRow("%s: application inactive", p.preset)
            << p.preset << Trigger::Inactive << p.inactive;
    }
}

void TestPopover::presetsCloseOnWhatTheySay()
{
    QFETCH(QString, preset);
    QFETCH(Trigger, trigger);
    QFETCH(bool, closes);

    Screen screen;
    // The three booleans follow the order of the table: Escape, another window, application
    // inactive. The names in these branches have to match the table's exactly, as an unknown one
    // falls through to the warning preset.
    if (preset == "default")
        screen.popover->setDefaultProperties(true, false, false);
    else if (preset == "default resign inactive")
        screen.popover->setDefaultProperties(false, true, true);
    else if (preset == "item edit")
        screen.popover->setDefaultProperties_ItemEdit();
    else
        screen.popover->setDefaultProperties_ItemWarning();
    QVERIFY(screen.open());
    // Expected of all four presets alike, whatever they close on.
    QCOMPARE(screen.popover->borderWidth(), 2.0);
    QCOMPARE(screen.popover->animationType(), Popover::FadeInOut);

    // Declared outside the switch so that it is still open, and active in the Resign case, when
    // the result is compared below.
    QWidget other;
    switch (trigger) {
    case Trigger::Escape:
        QTest::keyClick(screen.content, Qt::Key_Escape);
        break;
    case Trigger::Resign:
        other.setGeometry(500, 100, 100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        break;
    case Trigger::Inactive:
        // The signal is emitted by hand, so the outcome does not depend on the platform's window
        // system really deactivating the application.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        break;
    }
    // isShown() turns false when a close begins and isVisible() when the window is gone. With no
    // animation both must already agree here.
    QCOMPARE(!screen.popover->isShown(), closes);
    QCOMPARE(!screen.popover->isVisible(), closes);
    // Closed from the keyboard, it hands the keyboard back to the screen.
    if (closes && trigger == Trigger::Escape)
        QVERIFY(QTest::qWaitForWindowActive(&screen.window));
}

void TestPopover::pressesCloseAsTheBehaviorSays_data()
{
    // The three behaviours differ in how far a press may be from the popover and still close it:
    // Transient reacts to another window of the application too, Semitransient to the anchor's
    // window, and ApplicationDefined to neither.
    QTest::addColumn<Popover::Behavior>("behavior");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("closes");

    QTest::newRow("transient: anchor's window") << Popover::Transient << "window" << true;
    QTest::newRow("transient: another window") << Popover::Transient << "other" << true;
    QTest::newRow("transient: inside") << Popover::Transient << "inside" << false;
    QTest::newRow("semitransient: anchor's window") << Popover::Semitransient << "window" << true;
    QTest::newRow("semitransient: another window") << Popover::Semitransient << "other" << false;
    QTest::newRow("semitransient: inside") << Popover::Semitransient << "inside" << false;
    QTest::newRow("application: anchor's window")
        << Popover::ApplicationDefined << "window" << false;
    QTest::newRow("application: another window") << Popover::ApplicationDefined << "other" << false;
}

void TestPopover::pressesCloseAsTheBehaviorSays()
{
    QFETCH(Popover::Behavior, behavior);
    QFETCH(QString, where);
    QFETCH(bool, closes);

    Screen screen;
    // A top-level button of its own, so a press on it lands in a window unrelated to the anchor.
    // It is placed to the right of the screen's window, which ends at x 400.
    QPushButton other(QStringLiteral("Elsewhere"));
    other.setGeometry(500, 100, 100, 40);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    screen.popover->setBehavior(behavior);
    QVERIFY(screen.open());
    // Created after opening, so it counts nothing but the press under test.
    QSignalSpy otherClicked(&other, &QPushButton::clicked);

    if (where == "window")
        QTest::mouseClick(screen.field, Qt::LeftButton);
    else if (where == "other")
        QTest::mouseClick(&other, Qt::LeftButton);
    else
        QTest::mouseClick(screen.content, Qt::LeftButton);
    QCOMPARE(!screen.popover->isShown(), closes);
    // A press that closes the popover still reaches what was pressed.
    QCOMPARE(otherClicked.count(), where == "other" ? 1 : 0);
}

void TestPopover::windowsItOwnsCountAsInside()
{
    Screen screen;
    screen.popover->setBehavior(Popover::Transient);
    // Transient closes on presses outside, and this preset adds closing when another window
    // becomes active. The owned window below is both activated and pressed, so it has to count as
    // inside for both rules.
    screen.popover->setDefaultProperties_ItemWarning();
    QVERIFY(screen.open());
    // A window of the content, as a dialog or a nested popover is.
    auto* owned = new QPushButton(QStringLiteral("Choose"), screen.content);
    // Makes the button a top-level window while its parent stays the popover's content, and that
    // parent is the link back to the popover. Changing window flags hides a widget, so show() has
    // to come after this.
    owned->setWindowFlags(Qt::Tool);
    owned->setGeometry(500, 300, 100, 40);
    owned->show();
    owned->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(owned));
    QTest::mouseClick(owned, Qt::LeftButton);
    QVERIFY(screen.popover->isShown());
    // The search for the enclosing popover goes on past the button's own window instead of
    // stopping at it.
    QCOMPARE(Popover::enclosing(owned), screen.popover);
}

// Without a press: another popover opens from the keyboard, or a question or file dialog.
// A transient popover (a result, a notice) goes with the step it told of; one the new window
// is nested in, and one of another behaviour, stay.
void TestPopover::aTransientOneGoesWhenAnotherStepBegins_data()
{
    // The "editor" rows use ApplicationDefined, which does not close for a new step. The transient
    // rows differ in who owns the new window and from where it is opened.
    QTest::addColumn<Popover::Behavior>("behavior");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("closes");
    QTest::newRow("transient, another popover") << Popover::Transient << "popover" << true;
    QTest::newRow("transient, a nested popover") << Popover::Transient << "nested" << false;
    QTest::newRow("transient, another screen's popover")
        << Popover::Transient << "other screen" << false;
    QTest::newRow("transient, a modal dialog") << Popover::Transient << "dialog" << true;
    QTest::newRow("transient, a dialog of its own") << Popover::Transient << "own dialog" << false;
    QTest::newRow("transient, a dialog its content opens")
        << Popover::Transient << "content's dialog" << false;
    QTest::newRow("editor, another popover") << Popover::ApplicationDefined << "popover" << false;
    QTest::newRow("editor, a modal dialog") << Popover::ApplicationDefined << "dialog" << false;
}
void TestPopover::aTransientOneGoesWhenAnotherStepBegins()
{
    QFETCH(Popover::Behavior, behavior);
    QFETCH(QString, next);
    QFETCH(bool, closes);
    Screen screen;
    screen.popover->setBehavior(behavior);
    QVERIFY(screen.open());
    if (next == "popover" || next == "nested") {
        // The parent decides the outcome. With the first popover's content as parent the new one
        // is nested and both stay; with the window as parent it is a separate step that replaces
        // the first.
        auto* other =
            new Popover(next == "nested" ? static_cast<QWidget*>(screen.content) : &screen.window);
        other->setContentWidget(new QLabel(QStringLiteral("Choose a tag")));
        other->showRelativeTo(
            {}, next == "nested" ? static_cast<QWidget*>(screen.content) : screen.field,
            Qt::BottomEdge);
        QVERIFY(other->isShown());
    } else if (next == "other screen") {
        // Another screen's window asks its own question (by a key there, no press here):
        // this one's step goes on.
        Screen other;
        // This second Screen is destroyed at the end of the block, so the comparison at the end
        // also covers its popover and window going away without taking the first popover along.
        other.window.setGeometry(450, 100, 300, 300);
        other.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other.window));
        // Opened directly rather than with open(), whose click would be a press outside the first
        // popover and close it for a different reason.
        other.popover->showRelativeTo({}, other.button, Qt::BottomEdge);
        QVERIFY(other.popover->isShown());
    } else if (next == "content's dialog") {
        // OK in a question, then a file to choose over the window, before the question closes
        // itself: the popover is there all along.
        QPointer<Popover> popover = screen.popover;
        bool shownAllAlong = false;
        // Runs from the event loop while the popover is still the active window. That is what sets
        // this case apart from the "dialog" row, because here too the dialog's parent is the main
        // window. exec() blocks in its own loop until the inner timer rejects the dialog after 100
        // ms.
        QTimer::singleShot(0, screen.content, [&] {
            QDialog dialog(&screen.window);
            QTimer::singleShot(100, &dialog, &QDialog::reject);
            dialog.exec();
            shownAllAlong = popover && popover->isShown();
        });
        // Spins the event loop so that the zero timer can fire, and waits until the dialog has
        // returned. The flag turns true only if the popover still existed and was shown at that
        // moment.
        QTRY_VERIFY(shownAllAlong);
    } else {
        // Another step, begun from the window.
        screen.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen.window));
        // Going back to the anchor's own window is not enough to close the popover. This makes
        // sure that a close seen later comes from the dialog.
        QVERIFY(screen.popover->isShown());
        auto* dialog = new QDialog(next == "own dialog" ? static_cast<QWidget*>(screen.content)
                                                        : &screen.window);
        // The dialog is deleted after close(), so the pointer must not be used beyond that call.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Gives reactions queued by the dialog's activation a chance to run while it is still
        // open.
        QCoreApplication::processEvents();
        dialog->close();
    }
    QCOMPARE(screen.popover->isShown(), !closes);
}

// A popover pointing into a sheet closes with the sheet, rather than stay where nothing is.
void TestPopover::itGoesWithTheWindowItPointsInto()
{
    Screen screen;
    auto* sheet = new QDialog(&screen.window);
    auto* button = new QPushButton(QStringLiteral("Load Sample Data"), sheet);
    sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    // Belongs to the sheet, not to the main window, so the sheet is both its owner and the window
    // it points into.
    auto* question = new Popover(sheet);
    question->setContentWidget(new QLabel(QStringLiteral("Start with the sample inventory?")));
    question->setBehavior(Popover::Transient);
    question->showRelativeTo({}, button, Qt::TopEdge);
    QVERIFY(question->isShown());
    // reject() hides the sheet without deleting it. The popover object therefore still exists and
    // can be asked for its state below; the retrying check allows the close to come through the
    // event loop.
    sheet->reject();
    QTRY_VERIFY(!question->isShown());
    QVERIFY(!question->isVisible());
}

void TestPopover::secondPressOnTheAnchorCloses()
{
    // ApplicationDefined ignores presses elsewhere, yet a press on the anchor has to toggle it
    // just as it does a transient one.
    for (auto behavior : {Popover::Transient, Popover::ApplicationDefined}) {
        Screen screen;
        screen.popover->setBehavior(behavior);
        // Connected before open(), so the opening click is the first count. The closing press must
        // leave it at 1; the third press, on a closed popover, reaches the button again and opens
        // it.
        QSignalSpy clicked(screen.button, &QPushButton::clicked);
        QVERIFY(screen.open());
        QTest::mouseClick(screen.button, Qt::LeftButton);
        QVERIFY(!screen.popover->isShown());
        // The press was the popover's: the button did not reopen it.
        QCOMPARE(clicked.count(), 1);
        QTest::mouseClick(screen.button, Qt::LeftButton);
        QVERIFY(screen.popover->isShown());
    }
}

void TestPopover::showingAgainForTheSameAnchorCloses()
{
    Screen screen;
    QVERIFY(screen.open());
    // Calling for the anchor it already points at is a toggle, not a second showing, so a command
    // that makes this call needs no check of its own.
    screen.popover->showRelativeTo({}, screen.button, Qt::BottomEdge);
    QVERIFY(!screen.popover->isShown());
    // Another anchor moves it there, as a new showing.
    screen.events.clear();
    // Closed by the toggle above, so this opens it again and gives the first pair of events. The
    // next call names another anchor: the popover closes completely and then opens, in that order,
    // before the call returns.
    screen.popover->showRelativeTo({}, screen.button, Qt::BottomEdge);
    screen.popover->showRelativeTo({}, screen.field, Qt::BottomEdge);
    QVERIFY(screen.popover->isShown());
    QCOMPARE(screen.popover->anchorWidget(), screen.field);
    QCOMPARE(screen.events,
             QStringList({"willShow", "didShow", "willClose", "didClose", "willShow", "didShow"}));
}

void TestPopover::escapeTakenByTheContentKeepsItOpen()
{
    // Accepting a key event stops it from travelling on to the parents. A plain QLineEdit lets
    // Escape through, which is how Escape closes the popover with the usual content.
    struct EscapeEater : QLineEdit {
        void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    };
    Screen screen;
    auto* eater = new EscapeEater;
    // Replaces the content that Screen installed. From here on keys have to go to the new widget,
    // not to screen.content.
    screen.popover->setContentWidget(eater);
    QVERIFY(screen.open());
    QTest::keyClick(eater, Qt::Key_Escape);
    QVERIFY(screen.popover->isShown());
}

namespace {

// A content that keeps its popover open while it says so, counting the questions.
struct Guarded : QLineEdit, PopoverContent {
    // Starts out refusing, so a test has to allow closing explicitly.
    bool mayClose = false;
    int asked = 0;
    // Answers false to veto a close. Since asked goes up with every call, it also shows whether a
    // close bypassed the question, as the owner's own close() does.
    bool popoverShouldClose(Popover*) override
    {
        ++asked;
        return mayClose;
    }
};

} // namespace

void TestPopover::aContentMayRefuseTheClosesTheUserStarts_data()
{
    QTest::addColumn<QString>("close");
    QTest::addColumn<bool>("byUser");
    QTest::newRow("Escape") << "escape" << true;
    QTest::newRow("press outside") << "outside" << true;
    QTest::newRow("press on the anchor") << "anchor" << true;
    QTest::newRow("the command again") << "command" << true;
    // close() is a decision of the code that owns the popover, so it goes ahead without asking
    // even a content that would refuse.
    QTest::newRow("the owner's close") << "owner" << false;
}

void TestPopover::aContentMayRefuseTheClosesTheUserStarts()
{
    QFETCH(QString, close);
    QFETCH(bool, byUser);
    Screen screen;
    auto* guarded = new Guarded;
    screen.popover->setContentWidget(guarded);
    screen.popover->setBehavior(Popover::Transient);
    QVERIFY(screen.open());
    const auto closeIt = [&] {
        // The first four are closes that the user starts, and the command counts among them
        // although it arrives as a plain call to showRelativeTo(). close() is the fifth and is
        // carried out without a question.
        if (close == "escape")
            QTest::keyClick(guarded, Qt::Key_Escape);
        else if (close == "outside")
            QTest::mouseClick(screen.field, Qt::LeftButton);
        else if (close == "anchor")
            QTest::mouseClick(screen.button, Qt::LeftButton);
        else if (close == "command")
            screen.popover->showRelativeTo({}, screen.button, Qt::BottomEdge);
        else
            screen.popover->close();
    };
    closeIt();
    // For a user's close the guard still refuses here, so the popover stays and was asked exactly
    // once. One question for each attempt matters where the content answers by showing something
    // to the user.
    QCOMPARE(screen.popover->isShown(), byUser);
    QCOMPARE(guarded->asked, byUser ? 1 : 0);
    if (!byUser)
        return;
    // The same action again, now allowed: the count rises from 1 to 2 and the popover closes. A
    // refusal therefore does not last beyond the attempt it answered.
    guarded->mayClose = true;
    closeIt();
    QVERIFY(!screen.popover->isShown());
    QCOMPARE(guarded->asked, 2);
}

// A button beside the list whose row the popover points at opens it: its press toggles.
void TestPopover::aPressOnTheOpeningControlCloses()
{
    Screen screen;
    // Added to a window that is already shown and outside its layout, so it needs its own position
    // and its own show().
    auto* history = new QPushButton(QStringLiteral("History"), &screen.window);
    history->move(150, 200);
    history->show();
    // Opens only when closed and leaves closing to the popover. If the closing press also arrived
    // here, the popover would already be hidden and this handler would open it again.
    QObject::connect(history, &QPushButton::clicked, screen.popover, [&] {
        if (!screen.popover->isShown())
            screen.popover->showRelativeTo({}, screen.field, Qt::BottomEdge);
    });
    screen.popover->setBehavior(Popover::Transient);
    // The anchor is the field, so without this a press on the button would be an ordinary press
    // outside: it would close the transient popover and then still click the button. As opening
    // control, the button has its press swallowed like the anchor's.
    screen.popover->setOpeningControl(history);
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    QTest::mouseClick(history, Qt::LeftButton);
    QVERIFY(screen.popover->isShown());
    QTest::mouseClick(history, Qt::LeftButton);
    QVERIFY(!screen.popover->isShown());
    QTest::mouseClick(history, Qt::LeftButton);
    QVERIFY(screen.popover->isShown());
}

// A confirmation opened from the menu bar: choosing its command again closes it, for good;
// another command, or the menu closed without a choice, closes it as a press elsewhere does.
void TestPopover::aMenuCommandTogglesItsPopover_data()
{
    QTest::addColumn<QString>("choice");
    QTest::newRow("the same command") << "Delete All";
    QTest::newRow("another command") << "Export";
    QTest::newRow("none") << QString();
}

void TestPopover::aMenuCommandTogglesItsPopover()
{
    QFETCH(QString, choice);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Items")));
    window.setGeometry(100, 100, 500, 400);
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Data"));
    QAction* toggle = menu->addAction(QStringLiteral("Delete All"));
    menu->addAction(QStringLiteral("Export"));
    auto* popover = new Popover(&window);
    popover->setContentWidget(new QPushButton(QStringLiteral("OK")));
    popover->setBehavior(Popover::Transient);
    // Tells the popover that the menu bar holds the command that opened it, so it waits for the
    // choice instead of closing as soon as the menu is pressed.
    popover->setOpenedByMenuCommand(true);
    int opened = 0;
    // Closes if shown and opens otherwise. Had the press on the menu bar already closed the
    // popover, choosing "Delete All" would find it closed and open it a second time, which the
    // count of 1 at the end rules out.
    QObject::connect(toggle, &QAction::triggered, popover, [&] {
        if (popover->isShown())
            return void(popover->close());
        ++opened;
        popover->showAsSheet(&window);
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The first opening skips the menu. The check retries because the popover may appear only
    // after control is back in the event loop.
    toggle->trigger();
    QTRY_VERIFY(popover->isShown());

    QTest::mouseClick(window.menuBar(), Qt::LeftButton, {},
                      window.menuBar()->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    // With the menu up, the popover has to be open still, as the command chosen next looks at its
    // state.
    QVERIFY(popover->isShown());
    // The empty choice stands for leaving the menu with Escape, where no command is triggered and
    // the popover must still close.
    if (choice.isEmpty()) {
        QTest::keyClick(menu, Qt::Key_Escape);
    } else {
        // Found by its text, so the rows have to use the menu's exact labels; otherwise this stays
        // null and there is nothing to click.
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == choice)
                chosen = action;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    }
    QTRY_VERIFY(!menu->isVisible());
    QTRY_VERIFY(!popover->isShown());
    // A faulty second opening could come late, after the popover has been seen closed, so this
    // waits a little and looks again.
    QTest::qWait(50);
    QVERIFY(!popover->isShown());
    QCOMPARE(opened, 1);
}

void TestPopover::anEditorPointingIntoAListStaysOpenWhileTheListIsUsed_data()
{
    QTest::addColumn<Popover::Behavior>("behavior");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("editor") << Popover::ApplicationDefined << true;
    QTest::newRow("transient") << Popover::Transient << false;
}

// The popover points at a row of a table; the user presses another row.
void TestPopover::anEditorPointingIntoAListStaysOpenWhileTheListIsUsed()
{
    QFETCH(Popover::Behavior, behavior);
    QFETCH(bool, staysOpen);
    Screen screen;
    auto* list = new QTableWidget(4, 1, &screen.window);
    for (int row = 0; row < 4; ++row)
        list->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Row %1").arg(row)));
    list->setGeometry(0, 120, 300, 170);
    list->show();
    auto* guarded = new Guarded;
    // The guard allows closing from the start. It serves here as a counter that shows whether a
    // close was attempted at all.
    guarded->mayClose = true;
    screen.popover->setContentWidget(guarded);
    screen.popover->setBehavior(behavior);
    screen.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    // visualRect() gives coordinates of the viewport, so the viewport has to be the anchor widget
    // and not the table around it. The anchor is the first row alone, though the widget holds all
    // four.
    screen.popover->showRelativeTo(list->visualRect(list->model()->index(0, 0)), list->viewport(),
                                   Qt::BottomEdge);
    QVERIFY(QTest::qWaitForWindowActive(screen.popover));
    // Unsaved input in the editor, which has to survive the press on the list.
    QTest::keyClicks(guarded, "Typed");

    // Row index 2 lies in the anchor widget but outside the anchor rectangle, so pressing it is
    // not a press on the anchor row.
    const QPoint third = list->visualRect(list->model()->index(2, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    QCOMPARE(screen.popover->isShown(), staysOpen);
    // An editor is not asked: nothing closes it. A transient popover is, and closes (the guard
    // lets it) without the press being the list's.
    QCOMPARE(guarded->asked, staysOpen ? 0 : 1);
    // No row is current until one is picked. For the editor the press goes through and makes row 2
    // current; for the transient popover it is used up by closing, which leaves -1.
    QCOMPARE(list->currentRow(), staysOpen ? 2 : -1);
    if (staysOpen)
        QCOMPARE(guarded->text(), QString("Typed"));
}

void TestPopover::keepingOpenIsTold()
{
    Screen screen;
    auto* guarded = new Guarded;
    screen.popover->setContentWidget(guarded);
    QSignalSpy kept(screen.popover, &Popover::popoverKeptOpen);
    // Before the popover is shown there is nothing to keep open, so this call must not send the
    // signal.
    screen.popover->keepOpen();
    QCOMPARE(kept.count(), 0);
    QVERIFY(screen.open());
    // The guard refuses this request, so the popover stays. Together with the following call it
    // may report being kept open once, not twice.
    screen.popover->requestClose();
    screen.popover->keepOpen();
    QCOMPARE(kept.count(), 1);
    QVERIFY(screen.popover->isShown());
}

void TestPopover::returnPressesTheDefaultButton_data()
{
    // The second column names the button that should be clicked; empty means that the content used
    // the key itself. A focused button takes precedence over the default one, so Return on Cancel
    // does not save.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("in a field") << "field"
                                << "save";
    QTest::newRow("on the default button") << "save"
                                           << "save";
    QTest::newRow("on another button") << "cancel"
                                       << "cancel";
    QTest::newRow("in a field that takes Return") << "taker"
                                                  << "";
}

void TestPopover::returnPressesTheDefaultButton()
{
    QFETCH(QString, focus);
    QFETCH(QString, pressed);
    // Stands for a field that needs Return for itself. It accepts the event, so the key does not
    // travel on to the popover.
    struct ReturnTaker : QLineEdit {
        void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    };
    Screen screen;
    auto* form = new QWidget;
    auto* field = new QLineEdit;
    auto* taker = new ReturnTaker;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* save = new QPushButton(QStringLiteral("Save"));
    save->setDefault(true);
    auto* layout = new QVBoxLayout(form);
    for (QWidget* widget : std::initializer_list<QWidget*>{field, taker, cancel, save})
        layout->addWidget(widget);
    QStringList clicks;
    QObject::connect(save, &QPushButton::clicked, form, [&] { clicks << "save"; });
    QObject::connect(cancel, &QPushButton::clicked, form, [&] { clicks << "cancel"; });
    screen.popover->setContentWidget(form);
    QVERIFY(screen.open());
    QWidget* focused = focus == "field"    ? field
                       : focus == "save"   ? save
                       : focus == "cancel" ? static_cast<QWidget*>(cancel)
                                           : taker;
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Return);
    // Compares the whole list, so a single Return that clicked a button twice, once through the
    // button and once through the popover, would fail.
    QCOMPARE(clicks, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    // Enter on the keypad is a different key code and has to act the same. The form is still open
    // with the same focus, so the expected total is 2 clicks, or 0 when the field takes the key.
    QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.size(), pressed.isEmpty() ? 0 : 2);
}

// As in a dialog, a question that opens on its first button, Cancel, has the focus on its
// default button, so that Return confirms; a form keeps the focus in its first field.
void TestPopover::opensWithTheFocusOnTheDefaultButton_data()
{
    QTest::addColumn<bool>("withField");
    QTest::newRow("buttons only") << false;
    QTest::newRow("a field first") << true;
}

void TestPopover::opensWithTheFocusOnTheDefaultButton()
{
    QFETCH(bool, withField);
    Screen screen;
    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* field = new QLineEdit;
    if (withField)
        layout->addWidget(field);
    // Comes before the default button in the layout, so it would be first in line for the focus if
    // the popover did not choose.
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* ok = new QPushButton(QStringLiteral("Delete"));
    ok->setDefault(true);
    layout->addWidget(cancel);
    layout->addWidget(ok);
    QStringList clicks;
    QObject::connect(ok, &QPushButton::clicked, form, [&] { clicks << "ok"; });
    QObject::connect(cancel, &QPushButton::clicked, form, [&] { clicks << "cancel"; });
    screen.popover->setContentWidget(form);
    screen.popover->setCanBecomeKey(true);
    QVERIFY(screen.open());
    // Focus arrives with activation, through the event loop, so this waits until it is somewhere
    // inside the form before asking where exactly.
    QTRY_VERIFY(QApplication::focusWidget() && form->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(QApplication::focusWidget(), withField ? static_cast<QWidget*>(field) : ok);
    // Sent to whichever widget has the focus, so both rows end in the same click: from the field
    // by way of the default button, and on the button directly.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(clicks, QStringList{"ok"});
}

void TestPopover::contentClosesItsWindow()
{
    Screen screen;
    QVERIFY(screen.open());
    QCOMPARE(Popover::enclosing(screen.content), screen.popover);
    // Closes from the content's side, through window(), as a button in the content can do without
    // knowing the popover. The close signals have to be sent for this as well.
    screen.content->window()->close();
    QVERIFY(!screen.popover->isVisible());
    QCOMPARE(screen.events.last(), "didClose");
    QCOMPARE(Popover::enclosing(screen.field), nullptr);
}

void TestPopover::neverStopsTheApplicationClosingItsWindows()
{
    // Long enough that the fade-in is still running when the windows are closed. The next init()
    // sets the duration back to 0.
    Popover::setAnimationDuration(1000);
    Screen screen;
    QVERIFY(screen.open());
    // The popover must neither refuse nor hold things up by fading out. didShow is missing from
    // the expected list because the fade-in never finished, while willClose and didClose still
    // come as a pair, before this call returns.
    QApplication::closeAllWindows();
    QVERIFY(!screen.popover->isVisible());
    QVERIFY(!screen.window.isVisible());
    QCOMPARE(screen.events, QStringList({"willShow", "willClose", "didClose"}));
}

void TestPopover::signalsComeInOrderAlsoWhenFading()
{
    Popover::setAnimationDuration(10);
    Screen screen;
    QSignalSpy didShow(screen.popover, &Popover::popoverDidShow);
    QSignalSpy didClose(screen.popover, &Popover::popoverDidClose);
    // open() is avoided here because it runs the event loop while waiting for activation. A fade
    // of 10 ms could end in that time, and didShow.wait() would then wait for a signal already
    // sent.
    QVERIFY(QTest::qWaitForWindowActive(&screen.window));
    QTest::mouseClick(screen.button, Qt::LeftButton);
    QCOMPARE(screen.events, QStringList{"willShow"});
    QVERIFY(didShow.wait());
    QCOMPARE(screen.popover->windowOpacity(), 1.0);
    screen.popover->close();
    QCOMPARE(screen.events.last(), "willClose");
    // During the fade-out the popover already counts as closed though it can still be seen. Code
    // that decides whether to open it should ask isShown(), not isVisible().
    QVERIFY(!screen.popover->isShown());
    QVERIFY(screen.popover->isVisible());
    QVERIFY(didClose.wait());
    QVERIFY(!screen.popover->isVisible());
    QCOMPARE(screen.events, QStringList({"willShow", "didShow", "willClose", "didClose"}));
}

void TestPopover::hiddenFromOutsideStillReportsTheClose()
{
    Screen screen;
    QVERIFY(screen.open());
    // Goes around close(), yet the owner must still get both signals, willClose first, so that
    // whatever it does on closing also happens here.
    screen.popover->hide();
    QCOMPARE(screen.events, QStringList({"willShow", "didShow", "willClose", "didClose"}));
    QVERIFY(!screen.popover->isShown());
}

namespace {

// A window with one small button placed freely, and a popover of a fixed size for it.
struct PlacedAnchor {
    QWidget window;
    // Initialized in place with the window as parent, so the window has to stay declared before
    // these two members.
    QPushButton* button = new QPushButton(&window);
    Popover* popover = new Popover(&window);

    PlacedAnchor(const QPoint& windowAt, const QSize& content)
    {
        // The window is 600 by 400 and the button 30 by 20. The positions in the placement rows
        // are worked out from these sizes, so changing them changes which sides have room.
        window.setGeometry(QRect(windowAt, QSize(600, 400)));
        button->resize(30, 20);
        auto* filler = new QWidget;
        filler->setFixedSize(content);
        popover->setContentWidget(filler);
        window.show();
    }
    // In global coordinates, like the popover's frame geometry. QRect edges are inclusive: a
    // button at y 120 with height 20 has its bottom at 139.
    QRect target() const { return {button->mapToGlobal(QPoint(0, 0)), button->size()}; }
    // Where the popover may lie: its window, on the screen.
    QRect area() const { return window.geometry() & window.screen()->availableGeometry(); }
};

} // namespace

void TestPopover::staysInsideItsWindowPointingAtTheAnchor_data()
{
    QTest::addColumn<QPoint>("windowAt");
    QTest::addColumn<QPoint>("anchorAt");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("shownEdge");

    const QPoint at(100, 100);
    // The last two columns are the side asked for and the side expected. Here the button ends 40
    // pixels below the window's top, which leaves 360 pixels for a content 150 high.
    QTest::newRow("room below") << at << QPoint(285, 20) << int(Qt::BottomEdge)
                                << int(Qt::BottomEdge);
    QTest::newRow("room to the right")
        << at << QPoint(20, 190) << int(Qt::RightEdge) << int(Qt::RightEdge);
    // Just 5 pixels lie above the button, so the popover goes to the opposite side. The next three
    // rows do the same for the other edges, each time with about 5 pixels left.
    QTest::newRow("top edge turns it below")
        << at << QPoint(285, 5) << int(Qt::TopEdge) << int(Qt::BottomEdge);
    QTest::newRow("bottom edge turns it above")
        << at << QPoint(285, 375) << int(Qt::BottomEdge) << int(Qt::TopEdge);
    QTest::newRow("left edge turns it right")
        << at << QPoint(5, 190) << int(Qt::LeftEdge) << int(Qt::RightEdge);
    QTest::newRow("right edge turns it left")
        << at << QPoint(565, 190) << int(Qt::RightEdge) << int(Qt::LeftEdge);
    // Corners need two corrections. The side may have to change, and the popover also has to slide
    // along it: centred on a button at x 5 to 34, a content 240 wide would begin about 100 pixels
    // left of the window.
    QTest::newRow("top left corner")
        << at << QPoint(5, 5) << int(Qt::TopEdge) << int(Qt::BottomEdge);
    QTest::newRow("top right corner")
        << at << QPoint(565, 5) << int(Qt::BottomEdge) << int(Qt::BottomEdge);
    QTest::newRow("bottom left corner")
        << at << QPoint(5, 375) << int(Qt::BottomEdge) << int(Qt::TopEdge);
    QTest::newRow("bottom right corner")
        << at << QPoint(565, 375) << int(Qt::LeftEdge) << int(Qt::LeftEdge);
    // Too flat a window for above or below: it opens beside the anchor.
    QTest::newRow("no room above or below turns it across")
        << at << QPoint(60, 190) << int(Qt::BottomEdge) << int(Qt::RightEdge);
    // The window's left 250 pixels are off a screen that starts at x 0, so the button is at global
    // x 35. A popover centred there would start left of the screen and has to be moved to the
    // right.
    QTest::newRow("window partly off the screen")
        << QPoint(-250, 100) << QPoint(285, 20) << int(Qt::BottomEdge) << int(Qt::BottomEdge);
}

void TestPopover::staysInsideItsWindowPointingAtTheAnchor()
{
    QFETCH(QPoint, windowAt);
    QFETCH(QPoint, anchorAt);
    QFETCH(int, edge);
    QFETCH(int, shownEdge);

    const bool flat = QByteArray(QTest::currentDataTag()).contains("across");
    // For the flat case the button at y 190 leaves 190 pixels above and 190 below, too little for
    // a height of 220. To its right there are 510 pixels, enough for a width of 200.
    PlacedAnchor placed(windowAt, flat ? QSize(200, 220) : QSize(240, 150));
    QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
    placed.button->move(anchorAt);
    placed.popover->showRelativeTo({}, placed.button, Qt::Edge(edge));
    QCOMPARE(int(placed.popover->shownEdge()), shownEdge);
    QVERIFY(placed.popover->arrowShown());

    const QRect frame = placed.popover->frameGeometry();
    QVERIFY2(placed.area().contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                           .arg(frame.x())
                                                           .arg(frame.y())
                                                           .arg(frame.width())
                                                           .arg(frame.height())));
    const QRect target = placed.target();
    switch (Qt::Edge(shownEdge)) {
    case Qt::BottomEdge:
        // Inclusive edges again: with the button's bottom at 139 the frame starts at 140, so the
        // two touch without overlapping. The arrow is part of the frame, which is why no gap is
        // added.
        QCOMPARE(frame.top(), target.bottom() + 1);
        break;
    case Qt::TopEdge:
        QCOMPARE(frame.bottom(), target.top() - 1);
        break;
    case Qt::RightEdge:
        QCOMPARE(frame.left(), target.right() + 1);
        break;
    case Qt::LeftEdge:
        QCOMPARE(frame.right(), target.left() - 1);
        break;
    }
    // The arrow's tip points at the anchor, at its middle where the popover was not moved.
    const QPainterPath path = placed.popover->findChild<PopoverClippingView*>()->clippingPath();
    // The outline is in the popover's own coordinates, so the frame's top left corner is added to
    // compare it with the anchor on the screen.
    const QPointF tip = arrowTip(path, Qt::Edge(shownEdge)) + frame.topLeft();
    const bool across = shownEdge == Qt::BottomEdge || shownEdge == Qt::TopEdge;
    const qreal along = across ? tip.x() : tip.y();
    QVERIFY(along >= (across ? target.left() : target.top()));
    QVERIFY(along <= (across ? target.right() : target.bottom()));
    // Rows whose name starts with "room" need no sliding, so the tip must be at the anchor's
    // middle, give or take one pixel of rounding. In the other rows it is enough that it lies
    // within the anchor's extent. The row names are therefore part of the test.
    if (QByteArray(QTest::currentDataTag()).startsWith("room"))
        QVERIFY(qAbs(along - (across ? target.center().x() : target.center().y())) <= 1);
}

// Taller than the room above and below, wider than the room beside: it covers its anchor
// rather than leave the window, and shows no arrow pointing nowhere.
void TestPopover::tooBigForEverySideCoversTheAnchor()
{
    PlacedAnchor placed({100, 100}, QSize(260, 300));
    QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
    // Leaves 190 pixels above and below for a content 300 high, and 20 on the left and right for
    // one 260 wide, so no side can take it.
    placed.button->setGeometry(20, 190, 560, 20);
    placed.popover->showRelativeTo({}, placed.button, Qt::BottomEdge);
    QVERIFY(placed.area().contains(placed.popover->frameGeometry()));
    QVERIFY(!placed.popover->arrowShown());
}

void TestPopover::contentKeepsTheSizeItWasGiven_data()
{
    // An invalid QSize means that the test gives no size, in which case the size hint is expected.
    QTest::addColumn<QSize>("given");
    QTest::addColumn<bool>("laidOutBefore");
    QTest::newRow("a size of its own") << QSize(260, 150) << false;
    QTest::newRow("none: its size hint") << QSize() << false;
    QTest::newRow("a size from another layout: its size hint") << QSize() << true;
}

void TestPopover::contentKeepsTheSizeItWasGiven()
{
    QFETCH(QSize, given);
    QFETCH(bool, laidOutBefore);
    Screen screen;
    auto* content = new QLabel(QStringLiteral("Some text"));
    // Taken before anything lays the label out, as the reference for the two rows without a size.
    const QSize hint = content->sizeHint();
    if (given.isValid())
        content->resize(given);
    QWidget elsewhere;
    if (laidOutBefore) {
        (new QVBoxLayout(&elsewhere))->addWidget(content);
        elsewhere.resize(260, 150);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        // Makes sure that the other layout really stretched the label; otherwise the row would
        // pass without testing anything.
        QVERIFY(content->size() != hint);
    }
    screen.popover->setContentWidget(content);
    QVERIFY(screen.open());
    // A size set with resize() is kept, while one left over from a former layout is not taken for
    // a wish of the content.
    QCOMPARE(content->size(), given.isValid() ? given : hint);
}

void TestPopover::aSheetIsCentredOverItsWindow()
{
    PlacedAnchor placed({100, 100}, QSize(240, 150));
    // This behaviour ignores presses in the window, so if the press further down closed the
    // popover, it could only be because the window was treated as an anchor.
    placed.popover->setBehavior(Popover::ApplicationDefined);
    QVERIFY(QTest::qWaitForWindowExposed(&placed.window));
    placed.popover->showAsSheet(&placed.window);
    QVERIFY(placed.popover->isShown() && placed.popover->isSheet());
    QVERIFY(!placed.popover->arrowShown());
    const QPoint offset =
        placed.popover->frameGeometry().center() - placed.window.geometry().center();
    // Each centre is rounded to whole pixels, so a difference of up to about one pixel in each
    // direction is accepted.
    QVERIFY(offset.manhattanLength() <= 2);

    // The window is no anchor that a press on it would toggle.
    QTest::mouseClick(&placed.window, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(placed.popover->isShown());

    // Being a sheet belongs to one showing. Used with an anchor afterwards, the same popover has
    // its arrow back.
    placed.popover->close();
    placed.popover->showRelativeTo({}, placed.button, Qt::BottomEdge);
    QVERIFY(!placed.popover->isSheet() && placed.popover->arrowShown());
}

void TestPopover::presetsFollowTheAccentColour()
{
    Popover popover;
    QPalette palette = popover.palette();
    // Highlight is the expected source of the border colour and Base that of the fill. Unusual
    // values are used so that a match with a fixed colour cannot happen by chance.
    palette.setColor(QPalette::Highlight, QColor(10, 20, 200));
    palette.setColor(QPalette::Base, QColor(250, 250, 240));
    popover.setPalette(palette);
    const struct {
        void (Popover::*preset)();
        qreal alpha;
    } presets[] = {{&Popover::setDefaultProperties_ItemEdit, 0.5},
                   {&Popover::setDefaultProperties_ItemWarning, 0.7}};
    for (const auto& p : presets) {
        (popover.*p.preset)();
        // Built the same way as the colour under test, so both go through the same rounding of the
        // alpha value and can be compared exactly.
        QColor expected(10, 20, 200);
        expected.setAlphaF(p.alpha);
        QCOMPARE(popover.borderColor(), expected);
        QCOMPARE(popover.color(), QColor(250, 250, 240));
    }
    // A colour set by hand replaces the one from the preset, until the next preset call sets it
    // anew, this time with an alpha of 0.4.
    popover.setBorderColor(Qt::red);
    QCOMPARE(popover.borderColor(), QColor(Qt::red));
    popover.setDefaultProperties(true, false, false);
    QCOMPARE(popover.borderColor().alphaF(), 0.4f);
}

void TestPopover::itsFillLetsItsFieldsShowInEitherLook()
{
    const QColor window(0x2d, 0x2f, 0x33);
    const QColor base(0x1f, 0x21, 0x24);
    Popover popover;
    QPalette dark = popover.palette();
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::Base, base);
    popover.setPalette(dark);
    // The fill has to be the colour that fields, drawn in Base, stand out from. In the dark
    // palette Window is the lighter of the two and is used; in the light one below it is Base,
    // white against a light grey.
    QCOMPARE(popover.color(), window);

    QPalette light = dark;
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    light.setColor(QPalette::Base, Qt::white);
    popover.setPalette(light);
    QCOMPARE(popover.color(), QColor(Qt::white));
}

void TestPopover::unsetClippingPathDrawsNothing()
{
    // The view has a size, a fill and a border but no clipping path. It must not fall back to its
    // rectangle, so every pixel stays fully transparent.
    PopoverClippingView view;
    view.resize(60, 40);
    view.setBackground(Qt::white);
    view.setBorder(Qt::black, 2);
    const QImage image = rendered(view);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(qAlpha(image.pixel(x, y)), 0);
}

void TestPopover::clippingPathKeepsTheOutsideClear()
{
    PopoverClippingView view;
    view.resize(100, 80);
    view.setBackground(Qt::white);
    view.setBorder(Qt::black, 2);
    // The body reaches from x 1 to 99 and from y 11 to 79 in a view of 100 by 80. The pixel left
    // free at the sides and the bottom holds the outer half of the 2 pixel line. The space above y
    // 11 is for the arrow, at x 50.
    const QPainterPath path =
        PopoverClippingView::outline(QRectF(1, 11, 98, 68), Qt::TopEdge, 50, 10, 10, 6);
    view.setClippingPath(path);
    const QImage image = rendered(view);
    // Points at y 8 and y 4 both lie above the body, so the first is filled only because the arrow
    // is there and the second is clear because the arrow is not. The line along y 79 is 2 wide and
    // covers row 78.
    QCOMPARE(image.pixel(50, 45), QColor(Qt::white).rgba()); // inside the body
    QCOMPARE(image.pixel(50, 8), QColor(Qt::white).rgba());  // inside the arrow
    QCOMPARE(qAlpha(image.pixel(10, 4)), 0);                 // beside the arrow
    QCOMPARE(qAlpha(image.pixel(0, 79)), 0);                 // a rounded corner
    QVERIFY(qAlpha(image.pixel(50, 78)) > 0);                // the frame line
}

void TestPopover::hoverButtonOutlinesOnlyWhenEnabledOnEntry()
{
    AGHoverButton button(QStringLiteral("Filter"));
    button.setLineColor(Qt::red);
    button.setLineWidth(2);
    button.resize(100, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    auto enter = [&] {
        // Enter and leave events are made by hand and delivered at once by sendEvent(), so the
        // test does not move the real pointer.
        QEnterEvent event(QPointF(10, 10), QPointF(10, 10), button.mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(&button, &event);
    };
    auto leave = [&] {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&button, &event);
    };
    // Row 1 lies within a 2 pixel line along the top edge, and x 50 is the middle of it, away from
    // the corners.
    const auto outlined = [&] { return rendered(button).pixel(50, 1) == QColor(Qt::red).rgba(); };

    leave(); // the window may have opened under the pointer
    button.setEnabled(false);
    enter();
    QVERIFY(!button.hovered());
    // Enabling the button while the pointer is already over it does not start the hover. The state
    // is decided on entry, so the pointer has to leave and come in again.
    button.setEnabled(true);
    QVERIFY(!button.hovered());
    QVERIFY(!outlined());
    leave();
    enter();
    QVERIFY(button.hovered());
    QVERIFY(outlined());
    leave();
    QVERIFY(!button.hovered());
    QVERIFY(!outlined());
}

void TestPopover::showingAHoverButtonClearsItsOutline()
{
    AGHoverButton button(QStringLiteral("Source"));
    button.show();
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &event);
    QVERIFY(button.hovered());
    // No leave event is sent before hiding, as can happen when a click closes the window under the
    // pointer. Showing the button again has to clear the state by itself.
    button.hide();
    button.show();
    QVERIFY(!button.hovered());
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a source file, so its generated moc code has to be included at the end.
QTEST_MAIN(TestPopover)
#include "tst_popover.moc"
