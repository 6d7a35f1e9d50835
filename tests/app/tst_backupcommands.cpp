/*
 * Drives backup, restore, import and delete-all from the menu, through questions and file panels,
 * to the result shown. Shell holds a launched application: trigger() works the menu, confirm()
 * answers the question and the panel, result() reads the result popover, and the scripted dialogs
 * keep a log of what was asked. Commands can finish after the call that starts them has returned,
 * so tests wait before they read an outcome. QNData, UserDefaults and the backup history are
 * shared by the whole process; tests that count history entries clear it first.
 */
#include "ShellTesting.h"
#include "support/FakeClock.h"
#include "support/Fixture.h"
#include "support/RandomBytes.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppBackupCommands.h"
#include "app/AppDataCommands.h"
#include "app/AppLanguage.h"
#include "app/AppMenus.h"
#include "app/TitleBar.h"
#include "app/WindowButton.h"
#include "files/core/ArchiveGuard.h"
#include "files/core/QNBackupInfoManager.h"
#include "platform/CloudDrive.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/AskDeleteAllData.h"
#include "ui/common/ConfirmationVC.h"
#include "ui/common/Popover.h"
#include "ui/common/SimpleAlertViewController.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

using Command = AppMenus::Command;

// Takes the German texts away again. This class has no cleanup(), so tests that install German
// call it through a scope guard, which also runs when a check returns early.
void removeTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// Counts how often one notification is posted. The callback keeps a pointer to this object; its
// QObject member rules out copying, so the count cannot end up in a copy. Create it before the
// action, or posts are missed.
struct Posts {
    explicit Posts(const QString& name)
    {
        NotificationCenter::defaultCenter()->observe(name, &context,
                                                     [this](const auto&) { ++count; });
    }
    QObject context;
    int count = 0;
};

// A started shell with the data and backup commands, over an inventory of one saved item.
struct Shell {
    // The command objects are there before launch(), and the item is added after it. Saving leaves
    // the same single Lamp in memory and on disk, which is where the item counts in the tests
    // start from. A failed QVERIFY marks the test as failed but returns from this constructor
    // only, so the test body still runs.
    Shell()
    {
        data = new AppDataCommands(&delegate);
        commands = new AppBackupCommands(&delegate, data);
        launch(delegate);
        addItem(QStringLiteral("Lamp"));
        QVERIFY(QNData::shared()->saveData(false).isNull());
    }
    static void addItem(const QString& name) { QNData::shared()->insertNewAssetCategory(name, {}); }
    void trigger(Command command) { delegate.menus()->action(command)->trigger(); }
    bool enabled(Command command) const { return delegate.menus()->action(command)->isEnabled(); }
    // Empty as long as there is no result view. Tests use this both to wait for a result and to
    // show that none appeared.
    QString result() const
    {
        return data->resultView() ? data->resultView()->alertCtl()->text() : QString();
    }
    WindowButton* dataButton() const
    {
        return delegate.window()->titleBar()->button(TitleBar::Button::InventoryData);
    }
    // The confirmation of the command answered OK, and its file panel with the path: a
    // restore asks for the backup before its question, a merge after it.
    void confirm(Command command, Popover* (AppBackupCommands::*popover)() const,
                 const QString& path)
    {
        const bool fileFirst = command == Command::Restore;
        // The panel of a restore opens inside trigger(), so its answer has to be queued before
        // that. For the other commands the path is queued once the question is seen to be shown,
        // just before OK.
        if (fileFirst)
            dialogs.answerPaths({path});
        trigger(command);
        // The caller says which popover belongs to the command, since restore and delete-all share
        // DeleteAllPopover().
        Popover* shown = (commands->*popover)();
        QVERIFY(shown && shown->isShown());
        if (!fileFirst)
            dialogs.answerPaths({path});
        // The cast is unchecked: the content of whichever popover is passed has to be a
        // ConfirmationVC.
        static_cast<ConfirmationVC*>(shown->contentWidget())->okButtonClick();
    }
    // The restore question about the backup at path, shown; none when the backup is refused.
    QString restoreQuestion(const QString& path)
    {
        // The question is left open on return. Triggering Restore again closes it without
        // restoring.
        dialogs.answerPaths({path});
        trigger(Command::Restore);
        Popover* shown = commands->DeleteAllPopover();
        if (!shown || !shown->isShown())
            return {};
        return static_cast<AskDeleteAllData*>(shown->contentWidget())->messageCtl()->text();
    }
    QString backUp(const QString& path)
    {
        dialogs.answerPaths({path});
        trigger(Command::Backup);
        // Keeps the event loop going until the job is over. If that takes too long, the text
        // returned makes the caller's comparison fail readably. A backup that is refused never
        // starts, so the wait ends at once.
        if (!QTest::qWaitFor([this] { return !commands->isRunning(); }))
            return QStringLiteral("still running");
        return result();
    }
    // Needs at least one request in the log, as last() on an empty list is undefined.
    const Dialogs::Request& lastRequest() const { return dialogs.requests().last(); }
    int itemCount() const { return QNData::shared()->appData()->assetscat->size(); }

    // Members are built in this order and destroyed in reverse, so the inventory and the dialogs
    // are in place before the delegate exists and remain until it is gone.
    TempInventory home;
    ScriptedDialogs dialogs;
    AppDelegate delegate{SectionRegistry{}};
    AppDataCommands* data;
    AppBackupCommands* commands;
};

} // namespace

class TestBackupCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode moves Qt's standard places for settings and data away from the user's own.
        // With no animation time, popovers open and close without a delay the tests would have to
        // sit out.
        QStandardPaths::setTestModeEnabled(true);
        Popover::setAnimationDuration(0);
    }

    void backupRestoreAndMergeThroughTheMenu()
    {
        Shell shell;
        // Set after the launch and before the backup, so the stored backup time is known to the
        // second.
        FakeClock clock(QDateTime(QDate(2021, 3, 5), QTime(14, 5, 9)));
        // The archive needs a folder outside the inventory, because a destination inside it is
        // refused.
        QTemporaryDir out;
        const QString archive = out.filePath(QStringLiteral("backup.zip"));

        QCOMPARE(shell.backUp(archive),
                 QStringLiteral("Stowbook data successfully saved to a file."));
        QCOMPARE(shell.dialogs.requests().first().text,
                 QStringLiteral("Backup all records to a file"));
        QCOMPARE(UserDefaults::stringForKey(AppBackupCommands::LastBackupTimeKey),
                 QStringLiteral("Mar 05, 2021 14:05:09"));
        QCOMPARE(UserDefaults::stringForKey(AppBackupCommands::ExportPathKey), archive);

        // This item is in memory and not in the archive; a count of 1 after the restore shows that
        // the contents were replaced and not merged.
        shell.addItem(QStringLiteral("Added later"));
        Posts reloads(NotificationNames::dataReFetched);
        shell.confirm(Command::Restore, &AppBackupCommands::DeleteAllPopover, archive);
        QTRY_VERIFY(shell.result().startsWith(
            QStringLiteral("Stowbook data successfully restored from the selected file.")));
        QCOMPARE(shell.lastRequest().text, QStringLiteral("Restore all records from a file"));
        // Restores start where the last backup went, and offer archives first.
        QCOMPARE(shell.lastRequest().directory, out.path());
        QCOMPARE(shell.lastRequest().filter, QStringLiteral("Zip archives (*.zip);;All files (*)"));
        QCOMPARE(shell.itemCount(), 1);
        QTRY_VERIFY(reloads.count >= 1);

        // Now there are two items. The backup holds just the Lamp, which is here already, so the
        // import has nothing to add and the count stays at 2.
        shell.addItem(QStringLiteral("Kept"));
        shell.confirm(Command::Import, &AppBackupCommands::ImportNewPopover, archive);
        QTRY_COMPARE(shell.result(), QStringLiteral("The backup holds no records that this "
                                                    "inventory lacks; nothing was imported."));
        QCOMPARE(shell.lastRequest().text, QStringLiteral("Import records from a file"));
        QCOMPARE(shell.lastRequest().directory, out.path());
        QCOMPARE(shell.itemCount(), 2);
        QTRY_VERIFY(reloads.count >= 2);

        QNData::shared()->appData()->assetscat->removeFirst(); // the backup's item is new again
        shell.confirm(Command::Import, &AppBackupCommands::ImportNewPopover, archive);
        QTRY_COMPARE(shell.result(),
                     QStringLiteral("New Inventory data imported from the selected file."));
        // Kept was left alone after the removal, and the import brought the Lamp back: 1 + 1 = 2.
        QCOMPARE(shell.itemCount(), 2);
    }

    // OK in the import question closes it before the backup to import from is asked, as the
    // restore asks for its file before its question: the file dialog is the only step open.
    void theImportQuestionClosesBeforeItsFileIsAsked()
    {
        Shell shell;
        QTemporaryDir out;
        const QString archive = out.filePath(QStringLiteral("backup.zip"));
        QCOMPARE(shell.backUp(archive),
                 QStringLiteral("Stowbook data successfully saved to a file."));
        QNData::shared()->appData()->assetscat->removeFirst(); // the backup's item is new again
        shell.trigger(Command::Import);
        // A QPointer, because the popover may be destroyed when it closes; null then counts as
        // closed.
        QPointer<Popover> question = shell.commands->ImportNewPopover();
        QVERIFY(question && question->isShown());
        // Starts as true, so the test also fails if the file is never asked for and the callback
        // never runs.
        bool askedBeside = true;
        shell.dialogs.whileAsked(
            [&](const Dialogs::Request&) { askedBeside = question && question->isShown(); });
        shell.dialogs.answerPaths({archive});
        static_cast<ConfirmationVC*>(question->contentWidget())->okButtonClick();
        QTRY_COMPARE(shell.result(),
                     QStringLiteral("New Inventory data imported from the selected file."));
        QVERIFY(!askedBeside);
    }

    // File > New "Keller" after the backup: the restore leaves its folder, so File > Open
    // still lists it, and the confirmation names what the backup held.
    void restoreKeepsAnInventoryMadeAfterTheBackup()
    {
        Shell shell;
        QTemporaryDir out;
        const QString archive = out.filePath(QStringLiteral("backup.zip"));
        QCOMPARE(shell.backUp(archive),
                 QStringLiteral("Stowbook data successfully saved to a file."));
        // Builds the second inventory by hand: a folder with one item, and a list that names it as
        // the last file. Reading the data again then opens Keller instead of the primary
        // inventory.
        shell.home.write(QStringLiteral("KELLER-1/Stowbook.json"),
                         R"({"a_cat":[{"ID":"K1","name":"Shelf"}]})");
        shell.home.write(QStringLiteral("sbFiles.json"),
                         R"({"file_list":[{"id":"1","name":"Primary Inventory"},)"
                         R"({"id":"KELLER-1","name":"Keller"}],"last_file":"KELLER-1"})");
        QVERIFY(QNData::shared()->getApplicationData().isNull());

        // The question names the backup's inventories, and that the window leaves Keller.
        const QLocale locale;
        // The names are quoted with the locale's own marks, so the expected text is built with
        // QLocale and not with fixed quotes.
        const QString question = shell.restoreQuestion(archive);
        QVERIFY2(question.contains("Inventories in the backup: " +
                                   locale.quoteString("Primary Inventory") + ".") &&
                     question.contains("The open inventory " + locale.quoteString("Keller") +
                                       " is not in the backup and stays as it is; the window "
                                       "then opens " +
                                       locale.quoteString("Primary Inventory") + "."),
                 qPrintable(question));
        // Asking the question must not touch the open inventory: Shelf is still the one item.
        QCOMPARE(shell.itemCount(), 1);
        QCOMPARE(QNData::shared()->appData()->assetscat->first()->Name, "Shelf");
        shell.trigger(Command::Restore); // closes the question: nothing is restored
        QTRY_VERIFY(!shell.commands->DeleteAllPopover());
        QCOMPARE(QNData::shared()->appData()->assetscat->first()->Name, "Shelf");

        // The question was closed above, so this starts over: it asks for the file again, shows
        // the question and answers OK.
        shell.confirm(Command::Restore, &AppBackupCommands::DeleteAllPopover, archive);
        QTRY_VERIFY(
            shell.result().startsWith(QStringLiteral("Stowbook data successfully restored")));
        const QString result = shell.result();
        QVERIFY2(result.startsWith(QStringLiteral(
                     "Stowbook data successfully restored from the selected file. Inventories "
                     "in the backup: ")),
                 qPrintable(result));
        QVERIFY(result.contains(QStringLiteral("Primary Inventory")));
        QVERIFY(!result.contains(QStringLiteral("Keller")));
        const auto list = FileModelStore::shared()->filesModel();
        // The archive knew one inventory, and the list on disk two. The restored list has to keep
        // the entry made later, or the folder would remain without a way to open it.
        QCOMPARE(list->FileList.size(), 2);
        QCOMPARE(list->FileList.at(1)->ID, QStringLiteral("KELLER-1"));
        QCOMPARE(list->FileList.at(1)->Name, QStringLiteral("Keller"));
        // Keller was open before. The window has moved to the restored inventory, whose single
        // item is counted next.
        QCOMPARE(list->LastFile, QStringLiteral("1"));
        QCOMPARE(shell.itemCount(), 1);
        // Byte for byte what the test wrote, so the folder was neither replaced nor saved anew.
        QCOMPARE(shell.home.read(QStringLiteral("KELLER-1/Stowbook.json")),
                 QByteArray(R"({"a_cat":[{"ID":"K1","name":"Shelf"}]})"));
    }

    void destinationsInTheDataFolderAreRefused_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("the data folder") << "backup.zip";
        QTest::newRow("a subfolder of it") << "sub/backup.zip";
    }

    void destinationsInTheDataFolderAreRefused()
    {
        QFETCH(QString, relative);
        Shell shell;
        // Creates the subfolder, so that the refusal in the second row is about the place and not
        // about a folder that does not exist.
        shell.home.write(QStringLiteral("sub/keep"), "x");
        shell.backUp(shell.home.path(relative));
        QCOMPARE(shell.lastRequest().kind, Dialogs::Kind::Critical);
        QCOMPARE(shell.lastRequest().text, QStringLiteral("Error - Invalid destination"));
        QCOMPARE(shell.lastRequest().informativeText,
                 QStringLiteral("You cannot create a backup file to application's data folder!!"));
        // A refused destination leaves no file and is not remembered as the folder to start from
        // next time.
        QVERIFY(!shell.home.exists(relative));
        QVERIFY(!UserDefaults::contains(AppBackupCommands::ExportPathKey));
    }

    void defaultNames_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("name");
        // Day, month and year without leading zeros: 5_3_2021 and not 05_03_2021. The December row
        // has two digits in both places and shows that nothing is cut.
        QTest::newRow("5 March") << QDate(2021, 3, 5) << "stowbookBackup_5_3_2021.zip";
        QTest::newRow("15 December") << QDate(2021, 12, 15) << "stowbookBackup_15_12_2021.zip";
    }

    void defaultNames()
    {
        QFETCH(QDate, day);
        QFETCH(QString, name);
        Shell shell;
        FakeClock clock(QDateTime(day, QTime(9, 0)));
        // No path was queued, so the panel counts as cancelled. The proposed name can be read from
        // the request all the same, and neither the path nor the time may be stored.
        shell.trigger(Command::Backup); // cancelled
        QCOMPARE(shell.lastRequest().directory,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                     QLatin1Char('/') + name);
        QCOMPARE(shell.lastRequest().filter, QStringLiteral("Zip archives (*.zip);;All files (*)"));
        QVERIFY(!UserDefaults::contains(AppBackupCommands::ExportPathKey));
        QVERIFY(!UserDefaults::contains(AppBackupCommands::LastBackupTimeKey));
    }

    // A backup that leaves out a link is written, noted and shown as a warning, in every
    // language.
    void backupWithWarningsShowsTheWholeReason_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("English") << false;
        QTest::newRow("German") << true;
    }
    void backupWithWarningsShowsTheWholeReason()
    {
        QFETCH(bool, german);
        Shell shell;
        if (german) {
            UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
            QVERIFY(AppLanguage::install(qApp));
        }
        const auto english = qScopeGuard(removeTranslators);
        // A link in the data folder whose target does not exist. It cannot go into the archive,
        // which turns a plain success into one with warnings.
        QVERIFY(QFile::link(shell.home.path(QStringLiteral("nowhere")),
                            shell.home.path(QStringLiteral("gone.jpg"))));
        QTemporaryDir out;
        shell.backUp(out.filePath(QStringLiteral("backup.zip")));
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("backup.zip"))).isFile());
        QCOMPARE(shell.lastRequest().kind, Dialogs::Kind::Warning);
        QCOMPARE(shell.lastRequest().text,
                 german ? QStringLiteral("Warnung") : QStringLiteral("Warning"));
        QCOMPARE(shell.lastRequest().informativeText,
                 german ? QStringLiteral("Die Sicherung wurde mit Warnungen abgeschlossen; "
                                         "Einzelheiten stehen im Sicherungsprotokoll.")
                        : QStringLiteral("Backup completed with warnings, backup log contains "
                                         "more details."));
        // The time is noted as after a full success, since the archive was written.
        QVERIFY(UserDefaults::contains(AppBackupCommands::LastBackupTimeKey));
    }

    // The cloud-drive backup, now and automatic, in German, of a folder holding a link: the
    // archive is stored and recorded, and the warning shown as one (the automatic one's once a
    // run).
    void cloudBackupWithALinkInGerman_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::newRow("now") << false;
        QTest::newRow("automatic") << true;
    }
    void cloudBackupWithALinkInGerman()
    {
        QFETCH(bool, automatic);
        Shell shell;
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
        QVERIFY(AppLanguage::install(qApp));
        const auto english = qScopeGuard(removeTranslators);
        QTemporaryDir drive;
        CloudDrive::setFolder(drive.path());
        // Switches the automatic backup on; the timer handler is called by hand further down.
        UserDefaults::setValue(QLatin1String(QNBackupInfoManager::EnabledKey), true);
        // The history outlives a single test, so it is emptied to make the later count of 1 mean
        // this backup.
        QNBackupInfoManager::shared()->setBackupHistory({});
        QVERIFY(QFile::link(shell.home.path(QStringLiteral("nowhere")),
                            shell.home.path(QStringLiteral("gone.jpg"))));
        // Runs one backup and waits for its end in either mode. The spy is made before the handler
        // is called, and wait() is satisfied by a signal that comes after the waiting began, not
        // by one sent while the handler was still running.
        const auto backUp = [&] {
            if (automatic) {
                QSignalSpy running(&shell.delegate.timers(),
                                   &ApplicationTimers::automatedBackupRunning);
                shell.delegate.timers().backupTimerHandler();
                QVERIFY(running.wait());
            } else {
                shell.trigger(Command::BackupNow);
                QTRY_VERIFY(!shell.commands->isRunning());
            }
        };
        backUp();

        // Archives go into Documents/Backups below the chosen folder.
        QCOMPARE(QDir(drive.filePath(QStringLiteral("Documents/Backups")))
                     .entryList({QStringLiteral("*.zip")})
                     .size(),
                 1);
        QCOMPARE(QNBackupInfoManager::shared()->backupHistory().size(), 1);
        QCOMPARE(shell.dialogs.requests().size(), 1);
        QCOMPARE(shell.lastRequest().kind, Dialogs::Kind::Warning);
        QVERIFY2(shell.lastRequest().informativeText.contains(
                     QStringLiteral("Die Sicherung wurde mit Warnungen abgeschlossen")),
                 qPrintable(shell.lastRequest().informativeText));
        if (!automatic)
            return;
        // With an empty history the second automatic run has to add its own entry. The entry shows
        // that it ran, and the request count of still 1 shows that the warning was not repeated.
        QNBackupInfoManager::shared()->setBackupHistory({});
        backUp();
        QCOMPARE(QNBackupInfoManager::shared()->backupHistory().size(), 1);
        QCOMPARE(shell.dialogs.requests().size(), 1);
    }

    void cloudBackupNow_data()
    {
        QTest::addColumn<int>("outcome"); // a BackupResult::Kind
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<int>("shown"); // a Dialogs::Kind, or -1 for none
        // A backup with warnings is recorded like a clean one and differs by the dialog. A failed
        // one leaves no history entry, and a clean one shows no dialog.
        QTest::newRow("done") << int(BackupResult::Kind::Done) << true << -1;
        QTest::newRow("with warnings")
            << int(BackupResult::Kind::DoneWithWarnings) << true << int(Dialogs::Kind::Warning);
        QTest::newRow("failed") << int(BackupResult::Kind::Failed) << false
                                << int(Dialogs::Kind::Critical);
    }

    // While it runs, the button says so and the other archive commands are off or refused.
    void cloudBackupNow()
    {
        QFETCH(int, outcome);
        QFETCH(bool, recorded);
        QFETCH(int, shown);
        const BackupResult result{BackupResult::Kind(outcome), QStringLiteral("reason")};
        Shell shell;
        QNBackupInfoManager::shared()->setBackupHistory({});
        // Two semaphores hold the job at a known point: it reports that it has started, then waits
        // until the test lets it go. The checks in between see a running backup without depending
        // on timing.
        QSemaphore started, release;
        shell.commands->setCloudBackup([&, result] {
            started.release();
            release.acquire();
            return result;
        });
        shell.trigger(Command::BackupNow);
        // This blocks the main thread without handling events, so it can succeed only because the
        // job runs on a thread of its own. After five seconds it gives up.
        QVERIFY(started.tryAcquire(1, 5000));
        QCOMPARE(shell.dataButton()->toolTip(),
                 QStringLiteral("Inventory data - backup in progress ..."));
        QCOMPARE(shell.dataButton()->imageName(WindowButton::State::Normal),
                 QStringLiteral("DocumentR"));
        for (Command command : {Command::Backup, Command::Restore, Command::Import,
                                Command::DeleteAll, Command::BackupNow})
            QVERIFY(!shell.enabled(command));
        // Called directly, because the disabled menu action would do nothing. The command itself
        // has to refuse and show the busy text.
        shell.commands->backupClick();
        QCOMPARE(shell.lastRequest().text, ArchiveGuard::busyText());

        release.release();
        // The result comes back through the event loop, which QTRY keeps running.
        QTRY_VERIFY(!shell.commands->isRunning());
        QCOMPARE(shell.dataButton()->toolTip(), QStringLiteral("Inventory data"));
        QCOMPARE(shell.dataButton()->imageName(WindowButton::State::Normal),
                 QStringLiteral("DocumentN"));
        QCOMPARE(shell.dataButton()->imageName(WindowButton::State::Pressed),
                 QStringLiteral("DocumentH"));
        QVERIFY(shell.enabled(Command::Backup));
        // The history was emptied at the start, so the size is 1 exactly when this outcome is
        // recorded.
        QCOMPARE(QNBackupInfoManager::shared()->backupHistory().size(), recorded ? 1 : 0);
        // The busy text of the backup click before, and the outcome's, if any.
        QCOMPARE(shell.dialogs.requests().size(), shown < 0 ? 1 : 2);
        if (shown >= 0) {
            QCOMPARE(shell.lastRequest().kind, Dialogs::Kind(shown));
            QCOMPARE(shell.lastRequest().text, shown == int(Dialogs::Kind::Warning)
                                                   ? QStringLiteral("Warning")
                                                   : QStringLiteral("Error - Backup failed"));
            QCOMPARE(shell.lastRequest().informativeText, result.text);
        }
    }

    void aRunningArchiveJobRefusesTheCommands()
    {
        Shell shell;
        // Holds the guard as another archive job would, until the test ends.
        const ArchiveGuard other = ArchiveGuard::tryAcquire();
        QVERIFY(other.isHeld());
        const int asked = shell.dialogs.requests().size();
        // These call the commands past the menu. Three more requests with the busy text show that
        // each was refused before it asked anything of its own.
        shell.commands->restoreClick();
        shell.commands->qnImportNewData();
        shell.commands->qnDeleteAllData();
        QCOMPARE(shell.dialogs.requests().size(), asked + 3);
        for (qsizetype i = asked; i < asked + 3; ++i)
            QCOMPARE(shell.dialogs.requests().at(i).text, ArchiveGuard::busyText());
        QCOMPARE(shell.itemCount(), 1);
    }

    void theCommandAgainClosesItsConfirmation_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        // The name is that of the notification which goes with the command. The test listens for
        // it to show that closing a question is not taken as consent.
        QTest::newRow("import") << int(Command::Import)
                                << QString(NotificationNames::ImportNewDOZAZData);
        QTest::newRow("restore") << int(Command::Restore)
                                 << QString(NotificationNames::RestoreAllDOZAZData);
        QTest::newRow("delete all")
            << int(Command::DeleteAll) << QString(NotificationNames::DeleteAllDOZAZData);
    }

    void theCommandAgainClosesItsConfirmation()
    {
        QFETCH(int, command);
        QFETCH(QString, name);
        Shell shell;
        QTemporaryDir out;
        // A restore checks the backup before it asks, so it needs a good archive to get as far as
        // its question. The other two ask straight away.
        if (command == int(Command::Restore)) {
            const QString archive = out.filePath(QStringLiteral("backup.zip"));
            QCOMPARE(shell.backUp(archive),
                     QStringLiteral("Stowbook data successfully saved to a file."));
            shell.dialogs.answerPaths({archive});
        }
        Posts posts(name);
        shell.trigger(Command(command));
        Popover* shown = command == int(Command::Import) ? shell.commands->ImportNewPopover()
                                                         : shell.commands->DeleteAllPopover();
        QVERIFY(shown && shown->isShown());
        // From the menu bar: a sheet over the window, pointing at nothing.
        QVERIFY(shown->isSheet() && !shown->arrowShown());
        // The sheet has to lie wholly inside the window.
        QVERIFY(shell.delegate.window()->geometry().contains(shown->frameGeometry()));
        shell.trigger(Command(command));
        QTRY_VERIFY(!shown || !shown->isShown());
        QCOMPARE(posts.count, 0);
        QCOMPARE(shell.itemCount(), 1);
    }

    void failuresAreShownAndTheScreensReload()
    {
        Shell shell;
        QTemporaryDir out;
        const QString notAnArchive = out.filePath(QStringLiteral("notes.zip"));
        QFile file(notAnArchive);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a zip") > 0);
        file.close();
        Posts reloads(NotificationNames::dataReFetched);

        // Refused before the question: nothing was touched, so nothing reloads.
        QCOMPARE(shell.restoreQuestion(notAnArchive), QString());
        QTRY_VERIFY(shell.result().startsWith(QStringLiteral("Restore failed: ")));
        QCOMPARE(shell.itemCount(), 1);
        QCOMPARE(reloads.count, 0);

        const QString archive = out.filePath(QStringLiteral("backup.zip"));
        QCOMPARE(shell.backUp(archive),
                 QStringLiteral("Stowbook data successfully saved to a file."));
        // In memory there is now just this item; with the Lamp removed below, the import has
        // something new and must save, which is the step that is made to fail.
        shell.addItem(QStringLiteral("Only here"));
        QNData::shared()->appData()->assetscat->removeFirst(); // the backup's item is new again
        {
            // Writing fails while the seam lives. The QTRY stays inside the braces so that the
            // import is over before writing works again.
            WriteSeam seam;
            seam.failWith(QStringLiteral("No space left on device"));
            shell.confirm(Command::Import, &AppBackupCommands::ImportNewPopover, archive);
            QTRY_VERIFY(shell.result().startsWith(QStringLiteral("Import failed: ")));
        }
        // A failed import still reloads the screens, and exactly once. The count of 1 after it
        // shows that the Lamp was taken out again.
        QTRY_COMPARE(reloads.count, 1);
        QCOMPARE(shell.itemCount(), 1);
    }

    // The German reasons run long; each reaches the user whole, in lines that fit the result
    // popover, so that a foreign archive and a damaged backup read apart.
    void aFailedRestoreShowsItsWholeReason_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("reason");
        // The reasons must stay distinct: the first file is an archive without inventory data, the
        // second an archive that cannot be read to its end.
        QTest::newRow("a zip that is no backup")
            << "zip/foreign.zip"
            << "Das Archiv ist keine Sicherung eines Inventars: Es enthält weder „Stowbook.json“ "
               "noch „sbFiles.json“.";
        QTest::newRow("a damaged backup") << "zip/truncated.zip"
                                          << "Das Archiv ist beschädigt oder unvollständig.";
    }
    // Known before the question is asked, so the question is not asked.
    void aFailedRestoreShowsItsWholeReason()
    {
        QFETCH(QString, archive);
        QFETCH(QString, reason);
        Shell shell;
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
        QVERIFY(AppLanguage::install(qApp));
        const auto english = qScopeGuard(removeTranslators);

        // An empty string means that no question was shown; the reason arrives in the result
        // popover instead.
        QCOMPARE(shell.restoreQuestion(Fixture::path(archive)), QString());
        QTRY_VERIFY(!shell.result().isEmpty());
        QCOMPARE(shell.result(), QStringLiteral("Wiederherstellung fehlgeschlagen: ") + reason);
        QCOMPARE(shell.itemCount(), 1);

        QLabel* label = shell.data->resultView()->alertCtl();
        QTRY_VERIFY(shell.data->resultPopover()->isVisible());
        // heightForWidth() is the height the wrapped text needs at the label's present width. A
        // lower label would cut off the last lines. It is measured once the popover is visible,
        // when the layout has settled.
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(label->height())
                                .arg(label->heightForWidth(label->width()))));
    }

    // A delete whose save fails is taken back whole: the next save, of anything, still holds
    // every record.
    void deleteAll()
    {
        Shell shell;
        // A second Lamp, so two items have to come back after the failed delete.
        shell.addItem(QStringLiteral("Lamp"));
        QVERIFY(QNData::shared()->saveData(false).isNull());
        const int items = shell.itemCount();
        {
            WriteSeam seam;
            seam.failWith(QStringLiteral("No space left on device"));
            // The path is empty because delete-all asks for no file.
            shell.confirm(Command::DeleteAll, &AppBackupCommands::DeleteAllPopover, {});
            // No panel was used so far in this test, so the first request to appear is the error.
            // The result popover stays empty, as a failed save is reported in a dialog.
            QTRY_VERIFY(!shell.dialogs.requests().isEmpty());
            QCOMPARE(shell.lastRequest().kind, Dialogs::Kind::Critical);
            QVERIFY(shell.lastRequest().text.startsWith(QStringLiteral("ERROR: ")));
            QVERIFY(shell.result().isEmpty());
            QCOMPARE(shell.itemCount(), items);
        }
        // Saves something unrelated. Had the failed delete left the memory empty, this save would
        // write a file without the Lamp.
        shell.addItem(QStringLiteral("Chair"));
        QVERIFY(QNData::shared()->saveData(false).isNull());
        QVERIFY(shell.home.read(QStringLiteral("Stowbook.json")).contains("Lamp"));

        shell.confirm(Command::DeleteAll, &AppBackupCommands::DeleteAllPopover, {});
        QTRY_COMPARE(shell.result(), QStringLiteral("All Stowbook data successfully deleted."));
        QCOMPARE(shell.itemCount(), 0);
        // The records have to be gone from the file too, not just from memory, or the next start
        // would bring them back.
        QVERIFY(!shell.home.read(QStringLiteral("Stowbook.json")).contains("Lamp"));
    }
};

QTEST_MAIN(TestBackupCommands)
#include "tst_backupcommands.moc"
