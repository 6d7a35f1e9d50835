/*
 * Runs SaveRunner against a temporary inventory: work goes to a worker while a ProgressHud covers
 * the widget and its input is swallowed, then a callback reports the outcome. WriteSeam and
 * ConversionSeam halt a save at its write or while it reads the records, or make the write fail,
 * so that the state in between can be checked. ScriptedDialogs answers the questions and records
 * them, which shows what the user was asked or told. Tests that save set up the TempInventory and
 * its one lamp record before the save starts.
 */
#include "support/ConversionSeam.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/InventoryHold.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/SaveRunner.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <limits>

namespace {

// An editor as the screens build them: a field, a save button and a hidden error label.
struct Editor : QWidget {
    Editor()
    {
        // The member initialisers have already created the three widgets; adding them to the
        // layout makes them children of the editor, which then deletes them.
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(button);
        layout->addWidget(error);
        // Hidden explicitly, so that isHidden() stays true until a failed save shows the label.
        error->hide();
        resize(320, 200);
    }
    QLineEdit* field = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("Save"));
    QLabel* error = new QLabel;
};

void loadInventory()
{
    // These calls return an error text; a null string means success.
    QVERIFY(QNData::shared()->getApplicationData().isNull());
    // Delivers what the load has posted, so that it cannot arrive later at an observer with which
    // a test counts notifications.
    QCoreApplication::sendPostedEvents();
    auto item = std::make_shared<SB_InventoryItem>();
    item->ID = QStringLiteral("ITEM-1");
    item->Name = QStringLiteral("Lamp");
    // Added to the records in memory. A test that needs the lamp in the data file has to save
    // first.
    QNData::shared()->appData()->assetscat->append(item);
}

// An editor holding typing, shown in a popover.
struct TypingEditor : Editor, PopoverContent {
    // Refuses to be closed, yet aReloadAsksAboutTypingInAnotherEditorFirst expects the popover to
    // be gone after a reload: the reload does not depend on this answer.
    bool popoverShouldClose(Popover*) override { return false; }
    bool hasUnsavedChanges() const override { return true; }
};

// Null when no HUD is up, which the tests use as the sign that the work is over.
ProgressHud* hudOn(QWidget* widget)
{
    return widget->findChild<ProgressHud*>();
}

} // namespace

// The callbacks capture a slot's locals by reference, so a slot has to wait for the outcome before
// it returns.
class TestSaveRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hudCoversTheTargetAndSwallowsInputWhileWriting()
    {
        TempInventory home;
        loadInventory();
        Editor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The field already has the focus when the save starts, as it does for a user who has just
        // been typing.
        editor.field->setFocus();
        QSignalSpy clicked(editor.button, &QPushButton::clicked);
        bool saved = false;
        bool failed = false;

        WriteSeam seam;
        // Armed before the save starts; otherwise the worker could get past the write before the
        // seam stops it.
        seam.hold();
        SaveRunner::saveEditor(
            &editor, editor.error, [&] { saved = true; }, [&] { failed = true; });
        // From here the worker stands still at the write, so the checks below do not race with the
        // end of the save.
        QVERIFY(seam.waitUntilHeld());

        ProgressHud* hud = hudOn(&editor);
        QVERIFY(hud && hud->isVisible());
        QCOMPARE(hud->geometry(), editor.rect());
        QCOMPARE(hud->labelText(), QStringLiteral("Saving ..."));
        // The events are sent straight to the covered widgets, not to the HUD on top of them, so
        // lying over them is not enough: the input itself has to be stopped.
        QTest::mouseClick(editor.button, Qt::LeftButton);
        QTest::keyClicks(editor.field, QStringLiteral("typed"));
        QTest::keyClick(&editor, Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(editor.field->text(), QString());
        // A resize during the save must take the HUD along, or part of the editor would be
        // uncovered.
        editor.resize(400, 260);
        QCOMPARE(hud->geometry(), editor.rect());
        QVERIFY(!saved);

        seam.release();
        QTRY_VERIFY(saved);
        QVERIFY(!failed);
        QVERIFY(!hudOn(&editor));
        QVERIFY(editor.error->isHidden());
        // The same click and typing as before, now let through: the block must end together with
        // the save.
        QTest::mouseClick(editor.button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QTest::keyClicks(editor.field, QStringLiteral("ok"));
        QCOMPARE(editor.field->text(), QStringLiteral("ok"));
    }

    // While a save's worker reads the records, no window takes input, not only the one under
    // the HUD, and a change under another HUD waits until the records are free; then both
    // windows take input again and the change is saved.
    void whileASaveReadsTheRecordsNoWindowTakesInputAndChangesWait()
    {
        TempInventory home;
        loadInventory();
        Editor saving, other;
        saving.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QSignalSpy clicked(other.button, &QPushButton::clicked);
        // The command changes this same record object, so its name tells whether the change has
        // run.
        const auto lamp = QNData::shared()->appData()->assetscat->first();
        bool firstSaved = false;
        // Starts as true, so the check at the end fails if the change never sets it.
        bool heldWhenChanged = true;
        bool secondSaved = false;
        {
            // Stops the worker while it reads the records. Leaving this block destroys the seam
            // and lets the worker go on.
            ConversionSeam converting;
            SaveRunner::saveScreen(&saving, [&] { firstSaved = true; });
            QVERIFY(converting.waitUntilHeld());
            QVERIFY(QNData::shared()->recordsHeld());
            QTest::mouseClick(other.button, Qt::LeftButton);
            QTest::keyClicks(other.field, QStringLiteral("typed"));
            QCOMPARE(clicked.count(), 0);
            QCOMPARE(other.field->text(), QString());
            // Asked for while the records are held, so the command must put off its change instead
            // of altering a record the worker is reading.
            SaveRunner::saveCommand(
                &other,
                [&] {
                    heldWhenChanged = QNData::shared()->recordsHeld();
                    lamp->Name = QStringLiteral("Changed");
                },
                [&] { secondSaved = true; });
            // Gives the event loop time to run a change that wrongly does not wait.
            QTest::qWait(50);
            QCOMPARE(lamp->Name, QStringLiteral("Lamp"));
        }
        // The seam is gone: the first save ends, the change runs, and the second save writes it.
        QTRY_VERIFY(firstSaved && secondSaved);
        QVERIFY(!heldWhenChanged);
        QVERIFY(home.read(QStringLiteral("Stowbook.json")).contains("Changed"));
        QTest::mouseClick(other.button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    // The checkpoint of tens of thousands of records takes a while: a worker keeps it while the
    // records are held and the window goes on; the command's change comes next, before a step
    // that waited for the records, and the save after it.
    void commandChangesOnceItsCheckpointIsKeptOnAWorker()
    {
        TempInventory home;
        loadInventory();
        Editor screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const auto lamp = QNData::shared()->appData()->assetscat->first();
        QStringList steps;
        {
            // No save is running yet, so what this seam stops is the command's checkpoint.
            ConversionSeam keeping;
            SaveRunner::saveCommand(
                &screen,
                [&] {
                    steps << QStringLiteral("change");
                    lamp->Name = QStringLiteral("Changed");
                },
                [&] { steps << QStringLiteral("saved"); });
            QVERIFY(keeping.waitUntilHeld());
            QVERIFY(QNData::shared()->recordsHeld());
            // Waits for the same release as the command's change, but must run after it: a step in
            // between would see records that the checkpoint covers and the change has not reached.
            QNData::shared()->whenRecordsFree(&screen, [&] { steps << QStringLiteral("waited"); });
            QTest::qWait(30);
            QVERIFY(steps.isEmpty());
            // The HUD is up during the checkpoint already, not just for the save that follows.
            QVERIFY(hudOn(&screen));
        }
        QTRY_VERIFY(steps.contains(QStringLiteral("saved")));
        // Fixes the change as the first step; whether "waited" or "saved" comes next is left open.
        QCOMPARE(steps.first(), QStringLiteral("change"));
        QVERIFY(steps.contains(QStringLiteral("waited")));
        QVERIFY(home.read(QStringLiteral("Stowbook.json")).contains("Changed"));
    }

    void failedEditorStaysOpenWithTheReasonAndPostsNothing_data()
    {
        QTest::addColumn<bool>("conversionFails");
        // Text the error label must contain: the message of the failed write, or the name of the
        // field that could not be converted.
        QTest::addColumn<QString>("reason");
        QTest::newRow("write error") << false << "No space left on device";
        QTest::newRow("not a number") << true << "purchasePrice";
    }
    void failedEditorStaysOpenWithTheReasonAndPostsNothing()
    {
        QFETCH(bool, conversionFails);
        QFETCH(QString, reason);
        TempInventory home;
        loadInventory();
        WriteSeam seam;
        // JSON has no NaN, so this save fails on converting the record, before there is anything
        // to write. The seam is not armed in that case.
        if (conversionFails)
            QNData::shared()->appData()->assetscat->first()->purchasePrice =
                std::numeric_limits<double>::quiet_NaN();
        else
            seam.failWith(reason);
        Editor editor;
        editor.show();
        int posted = 0;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::dataReFetched, &editor,
            [&](const NotificationCenter::Notification&) { ++posted; });
        bool saved = false;
        bool failed = false;

        SaveRunner::saveEditor(
            &editor, editor.error,
            [&] {
                // Does what an editor does after a save: posts and closes. Were it called on a
                // failure, the counter and the closed window would both show it.
                saved = true;
                NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
                editor.close();
            },
            [&] {
                failed = true;
                // The label must be visible by the time the failure callback runs, so that the
                // callback can rely on it.
                QVERIFY(editor.error->isVisible());
            });
        QTRY_VERIFY(!hudOn(&editor));
        QVERIFY(!saved);
        QVERIFY(failed);
        QVERIFY(editor.isVisible());
        QVERIFY(editor.error->isVisible());
        QVERIFY2(editor.error->text().contains(reason), qPrintable(editor.error->text()));
        // Delivers notifications still in the queue, so that a late one would be counted.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(posted, 0);
    }

    void failedScreenSaveShowsAnAlertAndGoesOn()
    {
        TempInventory home;
        loadInventory();
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        ScriptedDialogs dialogs;
        QWidget screen;
        screen.resize(500, 400);
        screen.show();
        bool followedUp = false;
        // One callback is given, and it runs after a failed save too: a screen goes on either way.
        SaveRunner::saveScreen(&screen, [&] { followedUp = true; });
        QTRY_VERIFY(followedUp);
        // The alert has been asked for by the time the follow-up has run, and just once.
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests()[0].text.startsWith(QStringLiteral("ERROR: ")));
        QVERIFY(dialogs.requests()[0].text.contains(QStringLiteral("No space left on device")));
        QVERIFY(!hudOn(&screen));
    }

    // A command deletes the item; its save fails: the item is back, every screen hears to
    // reload, and the next save writes it. A successful one keeps the delete.
    void aCommandIsTakenBackWholeWhenItsSaveFails_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("fails");
        QTest::newRow("screen, failed") << false << true;
        QTest::newRow("editor, failed") << true << true;
        QTest::newRow("screen, saved") << false << false;
        QTest::newRow("editor, saved") << true << false;
    }
    void aCommandIsTakenBackWholeWhenItsSaveFails()
    {
        QFETCH(bool, editor);
        QFETCH(bool, fails);
        TempInventory home;
        loadInventory();
        // Puts the lamp into the data file before the seam exists, so this save cannot be made to
        // fail. The bytes read next are the state a failed command must return to.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        const QByteArray before = home.read(QStringLiteral("Stowbook.json"));
        // Held by pointer, so that the failure can be ended before the last save.
        auto seam = std::make_unique<WriteSeam>();
        if (fails)
            seam->failWith(QStringLiteral("No space left on device"));
        ScriptedDialogs dialogs;
        Editor widget;
        widget.show();
        int refetches = 0;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::dataReFetched, &widget,
            [&](const NotificationCenter::Notification&) { ++refetches; });
        // Looks the item up when the command runs, not when it is handed over.
        const auto deleteLamp = [] {
            QNData* store = QNData::shared();
            store->deleteInventoryItem(store->appData()->assetscat->first());
        };
        bool saved = false;
        bool failed = false;
        if (editor)
            SaveRunner::saveEditorCommand(
                &widget, widget.error, deleteLamp, [&] { saved = true; }, [&] { failed = true; });
        else
            SaveRunner::saveCommand(
                &widget, deleteLamp, [&] { saved = true; }, [&] { failed = true; });
        QTRY_VERIFY(saved || failed);
        QCOMPARE(failed, fails);
        // Taking the command back replaces what the screens show, so they are told once to reload.
        // After a success the runner posts nothing itself.
        QCOMPARE(refetches, fails ? 1 : 0);
        QCOMPARE(QNData::shared()->appData()->assetscat->size(), fails ? 1 : 0);
        // A failure is reported in one place: a screen gets an alert, an editor its error label.
        QCOMPARE(dialogs.requests().size(), fails && !editor ? 1 : 0);
        QCOMPARE(!widget.error->isHidden(), fails && editor);

        // Ends the forced failure, so that the next save shows what the records in memory now
        // hold.
        seam.reset();
        QVERIFY(QNData::shared()->saveData(false).isNull());
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")).contains("Lamp"), fails);
        // Compared byte for byte: the records taken back must be written exactly as before the
        // command, not merely contain the lamp again.
        if (fails)
            QCOMPARE(home.read(QStringLiteral("Stowbook.json")), before);
    }

    void successfulScreenSaveShowsNoAlert()
    {
        TempInventory home;
        loadInventory();
        ScriptedDialogs dialogs;
        QWidget screen;
        screen.show();
        bool followedUp = false;
        SaveRunner::saveScreen(&screen, [&] { followedUp = true; });
        QTRY_VERIFY(followedUp);
        QVERIFY(dialogs.requests().isEmpty());
        // The file exists once the follow-up runs, so the callback comes after the write and not
        // just after its start.
        QVERIFY(home.exists(QStringLiteral("Stowbook.json")));
    }

    void windowVariantCoversTheWholeWindow()
    {
        TempInventory home;
        loadInventory();
        QMainWindow window;
        window.setCentralWidget(new QPushButton(QStringLiteral("Items")));
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WriteSeam seam;
        seam.hold();
        bool followedUp = false;
        SaveRunner::saveScreen(&window, [&] { followedUp = true; });
        QVERIFY(seam.waitUntilHeld());
        // window.rect() is the whole window, so the HUD is not limited to the central widget.
        QCOMPARE(hudOn(&window)->geometry(), window.rect());
        QSignalSpy clicked(qobject_cast<QPushButton*>(window.centralWidget()),
                           &QPushButton::clicked);
        QTest::mouseClick(window.centralWidget(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 0);
        seam.release();
        QTRY_VERIFY(followedUp);
        QVERIFY(!hudOn(&window));
    }

    void otherWorkRunsUnderTheHudAndHandsBackItsResult()
    {
        QWidget target;
        target.show();
        QString result;
        // Runs without an inventory: run() takes arbitrary work. The first callable's return value
        // goes to the second one.
        SaveRunner::run<QString>(
            &target, QStringLiteral("Restoring ..."), [] { return QStringLiteral("restored"); },
            [&](QString r) { result = r; });
        // Checked with no wait after run(): the HUD is up as soon as the call returns, while the
        // result needs the event loop.
        QCOMPARE(hudOn(&target)->labelText(), QStringLiteral("Restoring ..."));
        QTRY_COMPARE(result, QStringLiteral("restored"));
        QVERIFY(!hudOn(&target));
    }

    // A sheet opened while the work ran, such as the welcome window at start, keeps the keyboard.
    void aSheetShownMeanwhileKeepsTheKeyboard()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QDialog sheet(&window);
        std::atomic<bool> go = false;
        // If a check fails and the test returns early, this still ends the worker's loop. Declared
        // after go, it runs before go is destroyed.
        const auto release = qScopeGuard([&go] { go = true; });
        bool done = false;
        // The work lasts until go is set, so the sheet opens for certain while the window is still
        // under its HUD.
        SaveRunner::run(
            &window, QString(),
            [&go] {
                while (!go)
                    QThread::msleep(5);
            },
            [&done] { done = true; });
        sheet.open();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        go = true;
        QTRY_VERIFY(done);
        // Removing the HUD gives the window its input back, but must not activate it over the
        // sheet.
        QCOMPARE(QApplication::activeWindow(), &sheet);
    }

    // Work that can stop early: its Cancel takes the click, everything else stays swallowed.
    void anOfferedCancelIsTheOneControlThatTakesInput()
    {
        Editor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Shared by the worker and the Cancel callback, so the flag lives as long as either of
        // them needs it.
        auto stop = std::make_shared<std::atomic_bool>(false);
        bool done = false;
        // Without a stop the work ends after 2000 waits of 5 ms, about 10 seconds.
        SaveRunner::run(
            &editor, QStringLiteral("Making ..."),
            [stop] {
                // Bounded, so that a test that fails still ends.
                for (int wait = 0; wait < 2000 && !stop->load(); ++wait)
                    QThread::msleep(5);
            },
            [&] { done = true; });
        ProgressHud* hud = hudOn(&editor);
        // Work has no Cancel until one is offered.
        QVERIFY(!hud->cancelButton());
        hud->offerCancel([stop] { stop->store(true); });
        QVERIFY(hud->cancelButton()->isVisible());
        QSignalSpy clicked(editor.button, &QPushButton::clicked);
        QTest::mouseClick(editor.button, Qt::LeftButton);
        QTest::keyClicks(editor.field, QStringLiteral("typed"));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(editor.field->text(), QString());
        // Long enough for the worker to look at its flag several times: the swallowed click and
        // typing must not have stopped it.
        QTest::qWait(50);
        QVERIFY(!done);

        QTest::mouseClick(hud->cancelButton(), Qt::LeftButton);
        // Disabled by its first click. The work goes on until it next reads the flag, so the HUD
        // is still there at this point.
        QVERIFY(!hud->cancelButton()->isEnabled());
        QTRY_VERIFY(done);
        QVERIFY(!hudOn(&editor));
    }

    // Another program wrote the data file after the load; the save is refused and the user asked.
    void aRefusedSaveAsksWhichVersionToGoOnWith_data()
    {
        QTest::addColumn<bool>("editor");
        // Discard means Reload and Save means Keep My Version, as the button texts checked below
        // show; Cancel leaves the question for later.
        QTest::addColumn<int>("answer"); // a QMessageBox::StandardButton
        QTest::addColumn<bool>("held");  // a report is being made
        QTest::addColumn<bool>("reloads");
        QTest::newRow("editor, reload") << true << int(QMessageBox::Discard) << false << true;
        QTest::newRow("editor, later") << true << int(QMessageBox::Cancel) << false << false;
        QTest::newRow("screen, reload") << false << int(QMessageBox::Discard) << false << true;
        // The user picks Reload, but the hold prevents it, so no reload is asked for.
        QTest::newRow("screen, reload while held")
            << false << int(QMessageBox::Discard) << true << false;
        QTest::newRow("screen, later") << false << int(QMessageBox::Cancel) << false << false;
    }
    void aRefusedSaveAsksWhichVersionToGoOnWith()
    {
        QFETCH(bool, editor);
        QFETCH(int, answer);
        QFETCH(bool, held);
        QFETCH(bool, reloads);
        TempInventory home;
        loadInventory();
        // Written after the load, so the file no longer matches what was loaded and the save must
        // be refused.
        home.write(QStringLiteral("Stowbook.json"), R"({"a_cat":[{"ID":"B","name":"Bench"}]})");
        ScriptedDialogs dialogs;
        // Set before the save, since the question comes up while the save is being finished.
        dialogs.answerButton(QMessageBox::StandardButton(answer));
        // A default InventoryHold holds nothing. One that was taken lasts until the end of the
        // test, so it covers the answer to the question.
        InventoryHold hold = held ? InventoryHold::take() : InventoryHold();
        Editor widget;
        widget.show();
        int reloadsAsked = 0;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::openInventoryFile, &widget,
            [&](const NotificationCenter::Notification&) { ++reloadsAsked; });
        bool saved = false;
        bool failed = false;
        if (editor)
            SaveRunner::saveEditor(
                &widget, widget.error, [&] { saved = true; }, [&] { failed = true; });
        else
            SaveRunner::saveCommand(
                &widget, [] {}, [&] { saved = true; }, [&] { failed = true; });
        // Reload and later both end in the failure callback: in neither case was the user's
        // version saved as the data file.
        QTRY_VERIFY(failed);
        QVERIFY(!saved);

        const Dialogs::Request& question = dialogs.requests().at(0);
        QCOMPARE(question.kind, Dialogs::Kind::Warning);
        QVERIFY(question.text.contains(QStringLiteral("changed by another program")));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Discard), QStringLiteral("Reload"));
        QCOMPARE(question.buttonTexts.value(QMessageBox::Save), QStringLiteral("Keep My Version"));
        QVERIFY(question.buttons.testFlag(QMessageBox::Cancel));
        // The refused records are kept in a file of their own, and the question has to name it so
        // that the user can find it.
        const QString own = QNData::shared()->dataFileConflict()->ownVersionFile;
        QVERIFY(question.informativeText.contains(own));
        QVERIFY(QFileInfo::exists(own));
        // A screen shows no error alert after the question; a report being made stops a reload.
        QCOMPARE(dialogs.requests().size(), held ? 2 : 1);
        QCOMPARE(reloadsAsked, reloads ? 1 : 0);
        // An editor closes when its inventory is about to be replaced; a screen stays, and so does
        // an editor whose question is put off.
        QCOMPARE(widget.isVisible(), !(editor && reloads));
        // With the question put off, the label keeps the reason in view.
        if (editor && !reloads)
            QVERIFY(widget.error->text().contains(QStringLiteral("changed by another program")));
        // The other program's file must be untouched, byte for byte, whatever was answered.
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")),
                 QByteArray(R"({"a_cat":[{"ID":"B","name":"Bench"}]})"));
    }

    // Keeping their version makes it the data file: the follow-up is a successful save's, the
    // user is told where each version went, and the next save goes through unasked.
    void keepingMyVersionSavesItAsTheDataFile_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("removed"); // the other program removed the data file
        QTest::newRow("editor") << true << false;
        QTest::newRow("screen") << false << false;
        QTest::newRow("screen, data file removed") << false << true;
    }
    void keepingMyVersionSavesItAsTheDataFile()
    {
        QFETCH(bool, editor);
        QFETCH(bool, removed);
        TempInventory home;
        // The file must exist before the load, so that its removal further down counts as a change
        // by another program.
        home.write(QStringLiteral("Stowbook.json"), R"({"a_cat":[]})");
        loadInventory();
        const QByteArray bench = R"({"a_cat":[{"ID":"B","name":"Bench"}]})";
        if (removed)
            QVERIFY(QFile::remove(home.dataFile()));
        else
            home.write(QStringLiteral("Stowbook.json"), bench);
        ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::Save);
        Editor widget;
        widget.show();
        bool saved = false;
        bool failed = false;
        if (editor)
            SaveRunner::saveEditor(
                &widget, widget.error, [&] { saved = true; }, [&] { failed = true; });
        else
            SaveRunner::saveCommand(
                &widget, [] {}, [&] { saved = true; }, [&] { failed = true; });
        // Waits for either outcome, so that a wrong one shows up in the next checks instead of as
        // a timeout.
        QTRY_VERIFY(saved || failed);
        QVERIFY(saved);
        QVERIFY(!failed);
        QVERIFY(!hudOn(&widget));
        QVERIFY(widget.error->isHidden());

        QVERIFY(!QNData::shared()->dataFileConflict());
        QVERIFY(home.read(QStringLiteral("Stowbook.json")).contains("Lamp"));
        // The other program's version is set aside under a name of its own. No own-version file
        // may remain, because that version is now the data file.
        const QStringList others =
            QDir(home.documentsFolder()).entryList({QStringLiteral("Stowbook (other program*")});
        const QStringList owns =
            QDir(home.documentsFolder()).entryList({QStringLiteral("Stowbook (own version*")});
        QCOMPARE(owns, QStringList());
        // With the data file removed there is no other version to set aside.
        QCOMPARE(others.size(), removed ? 0 : 1);
        if (!removed)
            QCOMPARE(home.read(others[0]), bench);

        // Two dialogs: the question, then the message that tells where the versions went.
        QCOMPARE(dialogs.requests().size(), 2);
        const Dialogs::Request& told = dialogs.requests().at(1);
        QCOMPARE(told.kind, Dialogs::Kind::Information);
        // The message shows the path with the platform's separators, so the expected path is
        // converted in the same way.
        QVERIFY2(told.informativeText.contains(QDir::toNativeSeparators(home.dataFile())),
                 qPrintable(told.informativeText));
        if (!removed)
            QVERIFY2(told.informativeText.contains(others[0]), qPrintable(told.informativeText));

        bool again = false;
        SaveRunner::saveCommand(
            &widget, [] {}, [&] { again = true; });
        QTRY_VERIFY(again);
        // Still two: the version just kept now counts as the known state of the file, so no new
        // question comes up.
        QCOMPARE(dialogs.requests().size(), 2);
    }

    // Reload replaces the inventory: another editor's typing is asked about first, as at every
    // way out, and Keep Editing keeps it and the inventory as they are. The editor whose own
    // save met the question holds what the user chose to drop; it is not asked about again.
    void aReloadAsksAboutTypingInAnotherEditorFirst_data()
    {
        QTest::addColumn<bool>("ownSave");
        QTest::addColumn<int>("answer"); // to "Discard your changes?"
        QTest::addColumn<bool>("reloads");
        QTest::newRow("a screen's save, Keep Editing")
            << false << int(QMessageBox::Cancel) << false;
        QTest::newRow("a screen's save, Discard") << false << int(QMessageBox::Discard) << true;
        // NoButton is a placeholder: this case adds no second answer to the script, since a second
        // question must not come.
        QTest::newRow("the editor's own save") << true << int(QMessageBox::NoButton) << true;
    }
    void aReloadAsksAboutTypingInAnotherEditorFirst()
    {
        QFETCH(bool, ownSave);
        QFETCH(int, answer);
        QFETCH(bool, reloads);
        // With no animation the popover closes without a delay, so isShown() soon tells the
        // outcome.
        Popover::setAnimationDuration(0);
        TempInventory home;
        loadInventory();
        home.write(QStringLiteral("Stowbook.json"), R"({"a_cat":[{"ID":"B","name":"Bench"}]})");
        QMainWindow window;
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* editor = new TypingEditor;
        Popover popover(&window);
        popover.setContentWidget(editor);
        popover.showRelativeTo({}, &window, Qt::BottomEdge);
        QVERIFY(popover.isShown());
        ScriptedDialogs dialogs;
        // Answers are used in the order they are added: this one is for the question about the
        // changed file, the next for the one about the typing.
        dialogs.answerButton(QMessageBox::Discard); // Reload
        if (!ownSave)
            dialogs.answerButton(QMessageBox::StandardButton(answer));
        int reloadsAsked = 0;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::openInventoryFile, &window,
            [&](const NotificationCenter::Notification&) { ++reloadsAsked; });
        bool failed = false;
        // The success callback is left empty in both calls; a refused save must end in the failure
        // callback.
        if (ownSave)
            SaveRunner::saveEditor(editor, editor->error, {}, [&] { failed = true; });
        else
            SaveRunner::saveCommand(
                &window, [] {}, {}, [&] { failed = true; });
        QTRY_VERIFY(failed);

        QStringList asked;
        for (const Dialogs::Request& request : dialogs.requests())
            asked.append(request.text);
        QCOMPARE(asked.size(), ownSave ? 1 : 2);
        QVERIFY(asked.at(0).contains(QStringLiteral("changed by another program")));
        // The typing is asked about after Reload has been chosen, with its Cancel button worded as
        // Keep Editing.
        if (!ownSave) {
            QCOMPARE(asked.at(1), QStringLiteral("Discard your changes?"));
            QCOMPARE(dialogs.requests().at(1).buttonTexts.value(QMessageBox::Cancel),
                     QStringLiteral("Keep Editing"));
        }
        QCOMPARE(reloadsAsked, reloads ? 1 : 0);
        // Retried, as the popover may close after the failure callback has run. Without a reload
        // it must still be open.
        QTRY_COMPARE(popover.isShown(), !reloads);
    }

    void anOwnVersionThatCouldNotBeKeptOffersNoReload()
    {
        TempInventory home;
        loadInventory();
        home.write(QStringLiteral("Stowbook.json"), R"({"a_cat":[]})");
        WriteSeam seam;
        // The changed file makes the save refuse, and this makes the write of the user's own
        // version fail as well.
        seam.failWith(QStringLiteral("No space left on device"));
        ScriptedDialogs dialogs;
        QWidget screen;
        screen.show();
        int reloadsAsked = 0;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::openInventoryFile, &screen,
            [&](const NotificationCenter::Notification&) { ++reloadsAsked; });
        bool followedUp = false;
        SaveRunner::saveScreen(&screen, [&] { followedUp = true; });
        QTRY_VERIFY(followedUp);
        QCOMPARE(dialogs.requests().size(), 1);
        // An error instead of the usual Warning question: the user's version exists in memory
        // alone, and a reload would lose it.
        QCOMPARE(dialogs.requests()[0].kind, Dialogs::Kind::Critical);
        QVERIFY(dialogs.requests()[0].informativeText.contains("No space left on device"));
        QCOMPARE(reloadsAsked, 0);
    }
};

QTEST_MAIN(TestSaveRunner)
#include "tst_saverunner.moc"
