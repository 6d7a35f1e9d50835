/*
 * Runs the application shell through start-up, inventory switches, locking and quitting, and
 * checks what the user would see at each stage. A test usually sets up a temporary inventory,
 * scripted dialog answers and stored settings, then starts an AppDelegate over them. It then reads
 * the delegate's window, menus, timers and companion server, and counts the dialogs asked.
 * Settings and data files must be in place before the delegate starts, because start-up is what
 * reads them. Several alerts open only from the event loop, so the tests turn it before counting
 * dialogs.
 */
#include "ShellTesting.h"
#include "support/BackupTesting.h"
#include "support/RefetchCounter.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppBackupCommands.h"
#include "app/AppDataCommands.h"
#include "app/AppMenus.h"
#include "app/AppPreferences.h"
#include "app/Appearance.h"
#include "app/MainWindow.h"
#include "app/PrefGeneric_SBVC.h"
#include "app/PreferencesWindowController.h"
#include "app/Sidebar.h"
#include "app/TitleBar.h"
#include "app/UsageReporter.h"
#include "app/WindowButton.h"
#include "app/WindowFrame.h"
#include "companion/SBBonjourServer.h"
#include "lists/editors/EditJournalCtl.h"
#include "platform/AppPaths.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Model.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds the bytes by serialising a model with allocated but empty arrays, so the fixture follows
// the format the model itself writes instead of a hand-written copy of it.
QByteArray emptyInventory()
{
    QNP_Model model;
    model.allocateEmptyArrays();
    QString error;
    return model.toData(&error);
}

// The inventory list with the primary inventory and a second one, the primary one open.
void writeTwoInventories(const TempInventory& home, const QByteArray& secondData)
{
    // The first entry's data file lies in the root of the inventory folder, the second's in a
    // subfolder named after its id. The ids here and the paths written below must therefore stay
    // in step.
    const QJsonArray files = {
        QJsonObject{{"id", "1"}, {"name", "Primary Inventory"}, {"notes", ""}},
        QJsonObject{{"id", "SECOND-1"}, {"name", "Holiday Home"}, {"notes", ""}}};
    home.write(
        QStringLiteral("sbFiles.json"),
        QJsonDocument(QJsonObject{{"version", "1"}, {"file_list", files}, {"last_file", "1"}})
            .toJson());
    home.write(QStringLiteral("Stowbook.json"), emptyInventory());
    // The caller chooses these bytes: a valid inventory for a switch that succeeds, or garbage for
    // one that fails.
    home.write(QStringLiteral("SECOND-1/Stowbook.json"), secondData);
}

// Switches inventory in two steps: the id is stored as LastFile and saved to the list, and only
// then is the notification posted. The list already names the new inventory when the observers
// react.
void openSecondInventory()
{
    FileModelStore::shared()->filesModel()->LastFile = QStringLiteral("SECOND-1");
    FileModelStore::shared()->saveWithModel(FileModelStore::shared()->filesModel());
    NotificationCenter::defaultCenter()->post(NotificationNames::openInventoryFile,
                                              QStringLiteral("SECOND-1"));
}

// How many dialogs had been asked when "firstRecordSelect" arrived; -1 before it did.
class FirstRecordSelect : public QObject {
public:
    // Records the dialog count at the moment the notification arrives, so a test can prove order
    // and not just occurrence: 1 means the alert had already been asked, 0 that the notification
    // came first. The lambda holds a reference to the dialogs, so they must outlive this object;
    // the tests declare them earlier for that reason.
    explicit FirstRecordSelect(const ScriptedDialogs& dialogs)
    {
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::firstRecordSelect, this,
            [this, &dialogs](const NotificationCenter::Notification&) {
                // A second notification would overwrite the count, so the value belongs to the
                // latest one received.
                dialogsBefore = int(dialogs.requests().size());
            });
    }
    // A count can't be negative, so -1 stays distinct from "arrived with no dialog asked", and
    // waiting for a value of 0 or more waits for the notification itself.
    int dialogsBefore = -1;
};

} // namespace

// Each slot is a test of its own, and a slot ending in _data supplies the rows for the slot of the
// same name. Locals are destroyed in reverse order, so a delegate goes before the dialogs and the
// temporary inventory it was started with. Tests that look at screens pass the registry of
// FakeSections; the others make do with an empty SectionRegistry.
class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An invalid QVariant stands for a setting that was never stored. It gives the same screen as
    // 1, while 0 and 3 both lead to the dashboard, so a missing value must not be read as 0.
    void startScreenFollowsTheStartupForm_data()
    {
        QTest::addColumn<QVariant>("startupForm");
        QTest::addColumn<bool>("items");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("3") << QVariant(3) << false;
    }
    void startScreenFollowsTheStartupForm()
    {
        QFETCH(QVariant, startupForm);
        QFETCH(bool, items);
        TempInventory home;
        ScriptedDialogs dialogs;
        // The absent row writes nothing at all; storing an invalid value instead would not test a
        // missing key.
        if (startupForm.isValid())
            UserDefaults::setValue(QStringLiteral("StartupForm"), startupForm);
        FakeSections sections;
        AppDelegate delegate(sections.registry());
        launch(delegate);

        const Section start = items ? Section::InventoryItems : Section::Dashboard;
        QCOMPARE(delegate.currentView(), delegate.screen(start));
        // Comparing the whole list, not just looking for one entry, also proves that no second
        // sidebar button is on.
        QCOMPARE(buttonsOn(delegate), QList<int>{int(start)});
        QVERIFY(delegate.window()->mainView()->isVisible());
        QVERIFY(delegate.initializedAfterPwd());
        QVERIFY(!delegate.usePasswords());
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("(Primary Inventory)"));
        // An ordinary start must not ask or tell the user anything.
        QVERIFY(dialogs.requests().isEmpty());
    }

    // A restore that the end of the last run cut off is finished before the inventory is read,
    // and the user is told once the window is up.
    void anInterruptedRestoreIsToldAfterStart()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        QTemporaryDir backups;
        const QString archive = backups.filePath(QStringLiteral("backup.zip"));
        // The archive is made from an inventory with Sofa and its photo; afterwards both files are
        // overwritten with Lamp and another photo. Whatever is found after the start therefore
        // shows which side won: Sofa means the restore was completed, Lamp that it was not.
        home.write(QStringLiteral("Stowbook.json"),
                   BackupTesting::inventoryWithPhotos(QStringLiteral("Sofa"), {"D1.jpg"}));
        home.write(QStringLiteral("D1.jpg"), "the backup's photo");
        QNData::BackupError error;
        QNData::shared()->backupToFilePath(archive, &error);
        QVERIFY(!error.isSet());
        home.write(QStringLiteral("Stowbook.json"),
                   BackupTesting::inventoryNamed(QStringLiteral("Lamp")));
        home.write(QStringLiteral("D1.jpg"), "the photo before");
        // The restore runs in a separate process because it has to die halfway, which would end
        // the test run if it happened here. The application name is passed along with the archive
        // path.
        QProcess restore;
        restore.start(QStringLiteral(RESTORE_INTERRUPTER),
                      {"--test-mode", QCoreApplication::applicationName(), "move", "1", archive});
        QVERIFY(restore.waitForFinished(60000));
        // The crash is the precondition of this test: a helper that exited normally would have
        // left no interrupted restore to finish.
        QCOMPARE(restore.exitStatus(), QProcess::CrashExit);

        FakeSections sections;
        AppDelegate delegate(sections.registry());
        launch(delegate);
        // The message comes after the window is up, so the test waits for it instead of counting
        // straight after the launch.
        QTRY_COMPARE(dialogs.requests().size(), 1);
        const Dialogs::Request told = dialogs.requests().first();
        QCOMPARE(told.kind, Dialogs::Kind::Information);
        QCOMPARE(told.text, QStringLiteral("Interrupted restore"));
        QVERIFY2(told.informativeText.contains(QLatin1String("finished")),
                 qPrintable(told.informativeText));
        // Records and photo are checked separately, since a restore that replaced only one of them
        // would leave an inventory that doesn't match its pictures.
        QCOMPARE(BackupTesting::itemNames(), QStringLiteral("Sofa"));
        QCOMPARE(home.read(QStringLiteral("D1.jpg")), QByteArray("the backup's photo"));
    }

    // A data file that can't be parsed costs the user a warning but not the session: the title,
    // timers, companion service and navigation must work as after a good load, and the unreadable
    // bytes must survive the next save.
    void failedLoadIsShownAndStartUpGoesOn()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        home.write(QStringLiteral("Stowbook.json"), "{ not an inventory");
        FakeSections sections;
        AppDelegate delegate(sections.registry());
        launch(delegate);
        QApplication::processEvents();

        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().kind, Dialogs::Kind::Warning);
        QCOMPARE(dialogs.requests().first().text, QStringLiteral("Error opening inventory file"));
        QVERIFY(!dialogs.requests().first().informativeText.isEmpty());
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("(Primary Inventory)"));
        // The next save keeps the file that could not be read.
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")), QByteArray("{ not an inventory"));
        QVERIFY(QNData::shared()->saveData(false).isNull());
        // The name ends in a part that this test doesn't fix, so the file is found by pattern.
        // Exactly one match shows that a single save makes a single copy.
        const QStringList kept =
            QDir(home.documentsFolder()).entryList({QStringLiteral("Stowbook.json.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(home.read(kept.first()), QByteArray("{ not an inventory"));
        QVERIFY(delegate.timers().repeatingTimer().isActive());
        QVERIFY(delegate.timers().backupTimer().isActive());
        QVERIFY(delegate.bonjourServer() && delegate.bonjourServer()->isBroadcasting());
        QVERIFY(delegate.bonjourServer()->commLogArray());
        QVERIFY(delegate.menus()->action(AppMenus::Command::CommunicationLog)->isVisible());
        QVERIFY(delegate.menus()->communicationLogSeparator()->isVisible());

        // Leaves the item screen first; it may already be the current one after start-up, and the
        // jump would then prove nothing.
        delegate.showDashboardView();
        NotificationCenter::defaultCenter()->post(NotificationNames::JumpToItem,
                                                  QStringLiteral("ITEM"));
        QCOMPARE(delegate.currentView(), delegate.screen(Section::InventoryItems));
    }

    // The window is up while the data file is read; the title, the update check, the timers
    // and the companion service, which read the records, wait for the install, and so does a
    // switch of inventory.
    void slowLoadShowsTheWindowAndTheHudBeforeTheInventory()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        home.write(QStringLiteral("Stowbook.json"), emptyInventory());
        FakeSections sections;
        AppDelegate delegate(sections.registry());
        // Has to exist before the launch steps run, so that the first read of the data file is
        // already held when it begins.
        HeldLoad held(delegate);
        RefetchCounter refetches;
        // The two launch steps are called directly because the test has to stop between the end of
        // launching and the install of the records, and look at the state there.
        delegate.applicationWillFinishLaunching();
        delegate.applicationDidFinishLaunching();
        QVERIFY(held.waitUntilReading());
        QApplication::processEvents();
        // Asks for a switch while the first read is still held. The events are then processed so
        // that a switch wrongly carried out at once would show up in the checks below.
        NotificationCenter::defaultCenter()->post(NotificationNames::openInventoryFile);
        QApplication::processEvents();

        QVERIFY(delegate.isStartupLoadRunning());
        QVERIFY(delegate.window()->isVisible());
        QVERIFY(delegate.window()->mainView()->isVisible());
        QCOMPARE(delegate.currentView(), delegate.screen(Section::InventoryItems));
        QCOMPARE(delegate.window()->findChildren<ProgressHud*>().size(), 1);
        // No records and no base path yet: the load has not installed anything, so whatever reads
        // them must still be idle.
        QVERIFY(!QNData::shared()->appData());
        QVERIFY(!QNData::shared()->BASE_PATH());
        QVERIFY(!delegate.timers().repeatingTimer().isActive());
        QVERIFY(!delegate.timers().backupTimer().isActive());
        QVERIFY(!delegate.isUpdateCheckScheduled());
        QVERIFY(!delegate.bonjourServer()->isBroadcasting());
        QCOMPARE(refetches.count, 0);

        held.release();
        QTRY_VERIFY(!delegate.isStartupLoadRunning());
        QVERIFY(QNData::shared()->appData());
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("(Primary Inventory)"));
        QVERIFY(delegate.timers().repeatingTimer().isActive());
        QVERIFY(delegate.timers().backupTimer().isActive());
        QVERIFY(delegate.isUpdateCheckScheduled());
        QVERIFY(delegate.bonjourServer()->isBroadcasting());
        // Then the switch asked for during the load: each install is followed by its refetch.
        QVERIFY(held.waitUntilReading());
        QTRY_COMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().text, QStringLiteral("Inventory File Opened:"));
        // Two refetches: one for the start-up install and one for the switch that waited. A count
        // of 1 would mean that the screens still show the earlier records after one of the
        // installs.
        QTRY_COMPARE(refetches.count, 2);
        QVERIFY(!delegate.window()->findChild<ProgressHud*>());
    }

    // The alert opens from the event loop, not from inside the server's signal.
    void failedCompanionSaveIsShown()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        home.write(QStringLiteral("Stowbook.json"), emptyInventory());
        FakeSections sections;
        AppDelegate delegate(sections.registry());
        launch(delegate);
        QApplication::processEvents();
        // The events have been processed once already, so the alert counted below can't be left
        // over from the start.
        QVERIFY(dialogs.requests().isEmpty());

        // The signal is emitted by hand, which tests the delegate's handling without a real failed
        // save. The dialog count must still be 0 right after the emit and 1 once the event loop
        // has run.
        emit delegate.bonjourServer()->saveFailed(QStringLiteral("Disk full"));
        QVERIFY(dialogs.requests().isEmpty());
        QApplication::processEvents();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().kind, Dialogs::Kind::Warning);
        QCOMPARE(dialogs.requests().first().text, QStringLiteral("ERROR: Disk full"));
    }

    // A new device is asked about without blocking the window; the General pane's switch
    // closes the listener at once and keeps it closed until switched on again.
    void companionApprovalAndSwitch()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        home.write(QStringLiteral("Stowbook.json"), emptyInventory());
        FakeSections sections;
        AppDelegate delegate(sections.registry());
        launch(delegate);
        SBBonjourServer* server = delegate.bonjourServer();
        QVERIFY(server->isBroadcasting());

        // The answer is queued before the phone connects, because the question may come up at any
        // turn of the event loop while the test waits for data.
        dialogs.answerButton(QMessageBox::Yes);
        QTcpSocket phone;
        phone.connectToHost(QHostAddress::LocalHost, server->port());
        // Bytes arriving at the phone are the sign that the approval went through, and waiting for
        // them also gives the server time to accept the connection and ask.
        QTRY_VERIFY(phone.bytesAvailable() >= 8);
        QCOMPARE(dialogs.requests().size(), 1);
        const Dialogs::Request asked = dialogs.requests().first();
        QCOMPARE(asked.kind, Dialogs::Kind::Question);
        QCOMPARE(asked.text, QStringLiteral("Allow the device at 127.0.0.1 to exchange inventory "
                                            "data with this computer?"));
        QCOMPARE(asked.buttonTexts.value(QMessageBox::Yes), QStringLiteral("Allow"));
        QCOMPARE(asked.buttonTexts.value(QMessageBox::No), QStringLiteral("Deny"));

        AppPreferences preferences(&delegate);
        preferences.showPreferences();
        // Keeps the first pane of the wanted type: once it is set, the conditional returns it
        // unchanged for the remaining panes. It stays null if there is none, which the next check
        // catches before it is used.
        PrefGeneric_SBVC* general = nullptr;
        for (PreferencePane* pane : preferences.preferencesWindowController()->panes())
            general = general ? general : dynamic_cast<PrefGeneric_SBVC*>(pane);
        QVERIFY(general && general->companionExchange()->isChecked());
        // The box starts checked, so this click switches the exchange off; the second click
        // further down switches it on again.
        general->companionExchange()->click();
        QVERIFY(!server->isBroadcasting());
        QCOMPARE(UserDefaults::value(QStringLiteral("companionExchangeEnabled")), QVariant(false));
        // A start request must respect the stored switch. Otherwise unlocking the application
        // would reopen a listener that the user had closed.
        delegate.startCompanionService(); // as an unlock does
        QVERIFY(!server->isBroadcasting());
        general->companionExchange()->click();
        QVERIFY(server->isBroadcasting());
    }

    // With a password set, the launch loads the data and starts the repeating timer but builds no
    // item screen and shows no content. The unlock, made here by calling initAfterPwdCompleted,
    // does that part.
    void storedPasswordLeavesTheWindowForTheUnlock()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        FakeSections sections;
        AppDelegate delegate(sections.registry());
        // Commands without a handler are disabled anyway, so each data item gets an empty one. Its
        // disabled state then comes from the lock and not from a missing handler.
        for (AppMenus::Command command : AppMenus::dataItems())
            delegate.menus()->setHandler(command, [] {});
        int lockShown = 0;
        // The hooks take the place of the real password check and window, and must be set before
        // the launch asks them. The counter proves that the lock is shown once.
        delegate.hooks().passwordIsSet = [] { return true; };
        delegate.hooks().showPwdWindow = [&] { ++lockShown; };
        launch(delegate);

        QCOMPARE(lockShown, 1);
        QVERIFY(delegate.usePasswords());
        QVERIFY(!delegate.initializedAfterPwd());
        QVERIFY(!delegate.window()->mainView()->isVisible());
        // The screen doesn't exist at all while locked; it is not merely hidden.
        QVERIFY(!delegate.screen(Section::InventoryItems));
        QVERIFY(!delegate.window()->titleBar()->titleImageSet());
        for (AppMenus::Command command : AppMenus::dataItems())
            QVERIFY(!delegate.menus()->action(command)->isEnabled());
        // The lock holds back the view, not the load: records and title are already in place when
        // the user unlocks.
        QVERIFY(QNData::shared()->appData());
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("(Primary Inventory)"));
        QVERIFY(delegate.timers().repeatingTimer().isActive());
        // Nothing is handed to a companion device while locked.
        QVERIFY(delegate.bonjourServer());
        QVERIFY(!delegate.bonjourServer()->isBroadcasting());

        // Created after the launch, so it counts only what the unlock posts.
        RefetchCounter refetches;
        delegate.initAfterPwdCompleted();
        QCOMPARE(refetches.count, 1);
        QVERIFY(delegate.initializedAfterPwd());
        QVERIFY(delegate.window()->mainView()->isVisible());
        QCOMPARE(delegate.currentView(), delegate.screen(Section::InventoryItems));
    }

    // The welcome sheet takes precedence: in the first two rows the news is due as well, yet only
    // the welcome may appear. A missing hideOnboarding counts as false.
    void welcomeOrWhatsNewSheet_data()
    {
        QTest::addColumn<QVariant>("hideOnboarding");
        QTest::addColumn<bool>("whatsNewDue");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first launch") << QVariant() << true << "welcome";
        QTest::newRow("welcome kept on") << QVariant(false) << true << "welcome";
        QTest::newRow("what's new due") << QVariant(true) << true << "what's new";
        QTest::newRow("nothing new") << QVariant(true) << false << "";
    }
    void welcomeOrWhatsNewSheet()
    {
        QFETCH(QVariant, hideOnboarding);
        QFETCH(bool, whatsNewDue);
        QFETCH(QString, shown);
        TempInventory home;
        ScriptedDialogs dialogs;
        if (hideOnboarding.isValid())
            UserDefaults::setValue(QStringLiteral("hideOnboarding"), hideOnboarding);
        AppDelegate delegate(SectionRegistry{});
        QStringList sheets;
        delegate.hooks().whatsNewNeedsDisplay = [&] { return whatsNewDue; };
        delegate.hooks().showOnboardingView = [&] { sheets << "welcome"; };
        delegate.hooks().showWhatsNewView = [&] { sheets << "what's new"; };
        launch(delegate);
        // Joining the names also catches two sheets at once: that would give "welcome,what's new",
        // which matches no row.
        QCOMPARE(sheets.join(','), shown);
        QVERIFY(delegate.menus()->action(AppMenus::Command::Welcome)->isVisible());
    }

    // The setting is a negative one, so a missing value means that the check is scheduled; only a
    // stored true stops it.
    void updateCheckIsScheduledUnlessSwitchedOff_data()
    {
        QTest::addColumn<QVariant>("dontNotify");
        QTest::addColumn<bool>("scheduled");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("no") << QVariant(false) << true;
        QTest::newRow("yes") << QVariant(true) << false;
    }
    void updateCheckIsScheduledUnlessSwitchedOff()
    {
        QFETCH(QVariant, dontNotify);
        QFETCH(bool, scheduled);
        TempInventory home;
        ScriptedDialogs dialogs;
        if (dontNotify.isValid())
            UserDefaults::setValue(QStringLiteral("dontNotifyOnUpdate"), dontNotify);
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        QCOMPARE(delegate.isUpdateCheckScheduled(), scheduled);
    }

    // Also a negative setting, but with the opposite default to the update check: a missing value
    // counts as switched off, and only a stored false enables the services.
    void reporterFollowsTheUsersSwitch_data()
    {
        QTest::addColumn<QVariant>("dontUse");
        QTest::addColumn<bool>("enabled");
        // A first start sends nothing until the user allows it.
        QTest::newRow("absent") << QVariant() << false;
        QTest::newRow("no") << QVariant(false) << true;
        QTest::newRow("yes") << QVariant(true) << false;
    }
    void reporterFollowsTheUsersSwitch()
    {
        QFETCH(QVariant, dontUse);
        QFETCH(bool, enabled);
        TempInventory home;
        ScriptedDialogs dialogs;
        if (dontUse.isValid())
            UserDefaults::setValue(QStringLiteral("dontUseHockeyApp"), dontUse);
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        // The reporter is started in every row, even where its services stay off; the switch
        // governs the services and not the start.
        QVERIFY(UsageReporter::shared().isStarted());
        QCOMPARE(UsageReporter::shared().servicesEnabled(), enabled);
    }

    // Disabling and enabling must reach the data items and the Settings button, and leave the
    // other commands alone. Those are checked after both calls.
    void menuEnablingTogglesExactlyTheNineDataItems()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        AppMenus* menus = delegate.menus();
        const QList<AppMenus::Command> others = {AppMenus::Command::Lock, AppMenus::Command::About,
                                                 AppMenus::Command::CommunicationLog,
                                                 AppMenus::Command::Help, AppMenus::Command::Quit};
        // Both groups need handlers, since a command without one stays disabled and would blur the
        // difference between them.
        for (AppMenus::Command command : AppMenus::dataItems() + others)
            menus->setHandler(command, [] {});
        QCOMPARE(AppMenus::dataItems().size(), 10);

        delegate.disableManuItems();
        for (AppMenus::Command command : AppMenus::dataItems())
            QVERIFY(!menus->action(command)->isEnabled());
        for (AppMenus::Command command : others)
            QVERIFY(menus->action(command)->isEnabled());
        QVERIFY(!delegate.window()->titleBar()->button(TitleBar::Button::Settings)->isEnabled());

        delegate.enableManuItems();
        for (AppMenus::Command command : AppMenus::dataItems() + others)
            QVERIFY(menus->action(command)->isEnabled());
        QVERIFY(delegate.window()->titleBar()->button(TitleBar::Button::Settings)->isEnabled());

        // Lower layers reach the same operation through the installed delegate.
        delegate.disableManuItems();
        // Goes through the shared application delegate instead of the local variable. Backup is
        // one of the items just disabled, so its being enabled again proves that both are the same
        // object.
        ApplicationDelegate::shared()->enableManuItems();
        QVERIFY(menus->action(AppMenus::Command::Backup)->isEnabled());
    }

    // enableManuItems is no blanket switch: a command is enabled only if something is there to
    // carry it out. Here the data and backup commands are plugged in and the preferences are not,
    // so Preferences stays disabled although the items are enabled.
    void commandsWithoutAHandlerStayDisabled()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(SectionRegistry{});
        new AppBackupCommands(&delegate, new AppDataCommands(&delegate));
        launch(delegate);
        delegate.enableManuItems();
        // The preferences are plugged in apart; every other data command has its handler.
        for (AppMenus::Command command : AppMenus::dataItems())
            QCOMPARE(delegate.menus()->action(command)->isEnabled(),
                     command != AppMenus::Command::Preferences);
        // Nothing handles locking in this test, so the title bar button follows the same rule as
        // the menu commands.
        QVERIFY(!delegate.window()->titleBar()->button(TitleBar::Button::Lock)->isEnabled());
        QVERIFY(delegate.menus()->action(AppMenus::Command::ReportAnIssue)->isEnabled());
        QVERIFY(delegate.menus()->action(AppMenus::Command::Quit)->isEnabled());
    }

    // The same file names are created in the reports folder and in the current folder, so a
    // clean-up that used relative names would delete the user's own files and be caught here.
    void reportFilesAreRemovedFromTheReportsFolderOnly()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        QTemporaryDir workingFolder;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(workingFolder.path());
        const QString reports = AppPaths::reportsFolder();
        // Begins like a report name but goes on after it, so it survives only if the clean-up
        // compares whole names and not beginnings.
        const QStringList kept = {QStringLiteral("ItemListReport.pdf.txt")};
        for (const QString& name : AppPaths::reportFileNames() + kept) {
            // Opening for writing creates an empty file, and the temporary QFile closes it at the
            // end of the statement. The second line uses a relative name and so lands in the
            // working folder.
            QFile(reports + '/' + name).open(QIODevice::WriteOnly);
            QFile(name).open(QIODevice::WriteOnly);
        }
        const QString mailed = AppPaths::reportMailFolder();
        QFile(mailed + "/StowbookReport_Inventory.pdf").open(QIODevice::WriteOnly);
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        // Put back before the checks, because a failed check returns from the test at once and
        // would leave the later tests in a temporary folder that is about to be deleted.
        QDir::setCurrent(previous);

        for (const QString& name : AppPaths::reportFileNames()) {
            QVERIFY(!QFile::exists(reports + '/' + name));
            QVERIFY(QFile::exists(workingFolder.filePath(name)));
        }
        for (const QString& name : kept)
            QVERIFY(QFile::exists(reports + '/' + name));
        // The copies handed to mail go with the reports they were made of.
        QVERIFY(!QFileInfo::exists(mailed));
    }

    void frameRoundTripsThroughTheSetting()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        const QRect frame(20, 30, 1000, 700);
        {
            // The block ends the first run completely, delegate included, before the second one
            // starts. The frame can then only have travelled through the stored setting.
            AppDelegate delegate(SectionRegistry{});
            launch(delegate);
            delegate.window()->setGeometry(frame);
            delegate.applicationShouldTerminate();
            delegate.applicationWillTerminate();
            // Ending the application must also close the listener and stop the timer, while the
            // delegate itself still exists.
            QVERIFY(!delegate.bonjourServer()->isBroadcasting());
            QVERIFY(!delegate.timers().repeatingTimer().isActive());
        }
        // Checks the stored text on its own, so a failure tells whether the writing or the reading
        // of the frame is at fault.
        QCOMPARE(UserDefaults::stringForKey(QStringLiteral("mcmain")),
                 WindowFrame::toString(frame));
        AppDelegate next(SectionRegistry{});
        launch(next);
        QCOMPARE(next.window()->geometry(), frame);
    }

    // A window maximised at the end comes back maximised; one that was not, not.
    void aMaximisedWindowComesBackMaximised()
    {
        TempInventory home;
        // Three runs in a row share one set of settings: the first ends maximised, the second must
        // start so and ends normal, the third must start normal. The third proves that the stored
        // state is cleared again and not just set.
        ScriptedDialogs dialogs;
        {
            AppDelegate delegate(SectionRegistry{});
            launch(delegate);
            delegate.window()->showMaximized();
            QTRY_VERIFY(delegate.window()->isMaximized());
            delegate.applicationShouldTerminate();
            delegate.applicationWillTerminate();
        }
        {
            AppDelegate next(SectionRegistry{});
            launch(next);
            QTRY_VERIFY(next.window()->isMaximized());
            next.window()->showNormal();
            QTRY_VERIFY(!next.window()->isMaximized());
            next.applicationWillTerminate();
        }
        AppDelegate third(SectionRegistry{});
        launch(third);
        QVERIFY(!third.window()->isMaximized());
    }

    // The stored text has letters in place of numbers and lacks its last brace. It must be ignored
    // as a whole: using the readable half, {1, 2}, would give a window too small to work with.
    void garbledFrameOpensTheDefaultFrame()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        UserDefaults::setValue(QStringLiteral("mcmain"), QStringLiteral("{{x, y}, {1, 2}"));
        AppDelegate delegate(SectionRegistry{});
        // As the frame is given, before the window system may keep a wide window on screen.
        delegate.applicationWillFinishLaunching();
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect expected = WindowFrame::defaultFrame({screen->availableGeometry()},
                                                         WindowFrame::assumedDecoration());
        // Only the corner is compared, so the test doesn't depend on a size that the window may
        // adjust to its contents.
        QCOMPARE(delegate.window()->geometry().topLeft(), expected.topLeft());
    }

    void openingAnotherInventoryRetitlesAndTellsTheUser()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        writeTwoInventories(home, emptyInventory());
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("(Primary Inventory)"));
        // Both observers are created after the launch, so the notifications of the first load are
        // not counted among those of the switch.
        FirstRecordSelect select(dialogs);
        RefetchCounter refetches;

        openSecondInventory();
        QTRY_VERIFY(select.dialogsBefore >= 0);
        // The alert comes before the record selection; 0 here would mean that the selection was
        // announced first.
        QCOMPARE(select.dialogsBefore, 1);
        const Dialogs::Request alert = dialogs.requests().first();
        QCOMPARE(alert.kind, Dialogs::Kind::Information);
        QCOMPARE(alert.text, QStringLiteral("Inventory File Opened:"));
        QCOMPARE(alert.informativeText, QStringLiteral("\"Holiday Home\""));
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("(Holiday Home)"));
        // The base path must move along with the title, or photos and later saves would go to the
        // folder of the previous inventory.
        QCOMPARE(*QNData::shared()->BASE_PATH(), home.path(QStringLiteral("SECOND-1")));
        QTRY_COMPARE(refetches.count, 1);
    }

    // When the second data file can't be read, the title keeps naming the inventory that is still
    // open, although the list was already saved with the other id. The record selection is
    // announced all the same, after the error alert.
    void failedInventorySwitchKeepsTheTitle()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        writeTwoInventories(home, "garbage");
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        FirstRecordSelect select(dialogs);

        openSecondInventory();
        QTRY_VERIFY(select.dialogsBefore >= 0);
        QCOMPARE(select.dialogsBefore, 1);
        const Dialogs::Request alert = dialogs.requests().first();
        QCOMPARE(alert.text, QStringLiteral("Error opening inventory file"));
        QVERIFY(!alert.informativeText.isEmpty());
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("(Primary Inventory)"));
    }

    // The backup carries the inventory's name. The name is changed after the archive is made, so
    // the title can read "(Before the Move)" only if the restore brought the old list back and the
    // window took its title from it.
    void restoredInventoryRetitlesTheWindow()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        const auto rename = [](const QString& name) {
            FileModelStore::shared()->filesModel()->FileList.first()->Name = name;
            QVERIFY(FileModelStore::shared()
                        ->saveWithModel(FileModelStore::shared()->filesModel())
                        .isNull());
        };
        rename(QStringLiteral("Before the Move"));
        QTemporaryDir backups;
        const QString archive = backups.filePath(QStringLiteral("backup.zip"));
        QNData::BackupError error;
        QNData::shared()->backupToFilePath(archive, &error);
        QVERIFY(!error.isSet());
        rename(QStringLiteral("After the Move"));

        QVERIFY(QNData::shared()->restoreFromFilePath(archive).isNull());
        QApplication::processEvents();
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("(Before the Move)"));
    }

    // After a save that failed, closing the window asks first, and Cancel keeps it open; once
    // a save succeeds again, it closes without a question.
    void closingAfterAFailedSaveAsksFirst()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        delegate.window()->show();
        {
            // The seam lives only in this block, so the saves after it write normally again. The
            // warning has to be announced before the save that logs it.
            WriteSeam seam;
            seam.failWith(QStringLiteral("disk full"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("disk full"));
            QVERIFY(!QNData::shared()->saveData(false).isNull());
        }
        dialogs.answerButton(QMessageBox::Cancel);
        // close() returning false means that the window refused the event, so Cancel really
        // stopped it.
        QVERIFY(!delegate.window()->close());
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().kind, Dialogs::Kind::Warning);
        QVERIFY(delegate.window()->isVisible());
        // A good save clears the memory of the failed one: mayQuit agrees and the dialog count
        // stays at 1. Without that, the user would be asked about data already on disk.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        QVERIFY(delegate.mayQuit());
        QCOMPARE(dialogs.requests().size(), 1);
        {
            // The failure is made a second time because the save above cleared the first; Discard
            // can only be tested while a question is due.
            WriteSeam seam;
            seam.failWith(QStringLiteral("disk full"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("disk full"));
            QVERIFY(!QNData::shared()->saveData(false).isNull());
        }
        dialogs.answerButton(QMessageBox::Discard);
        QVERIFY(delegate.window()->close());
        QCOMPARE(dialogs.requests().size(), 2);
    }

    // An editor holding typing: quitting and closing the window ask "Discard your changes?";
    // Keep Editing keeps the application and the typing, Discard closes the editor and goes on.
    void leavingWithTypingInAnEditorAsksFirst_data()
    {
        QTest::addColumn<bool>("byMenu"); // Quit, or closing the window
        QTest::newRow("quit") << true;
        QTest::newRow("window closed") << false;
    }
    void leavingWithTypingInAnEditorAsksFirst()
    {
        QFETCH(bool, byMenu);
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        delegate.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));
        // Without animation the popover opens and closes at once, so the checks on isShown don't
        // depend on timing.
        Popover::setAnimationDuration(0);
        EditorOpener opener(delegate.window());
        auto* editor = opener.open<EditJournalCtl>(delegate.window()->centralWidget(), {},
                                                   std::shared_ptr<QNP_Journal>(), {});
        QTRY_VERIFY(opener.isShown());
        // Real key events make the editor hold a change by the user; without one there would be
        // nothing to ask about.
        QTest::keyClicks(editor->categoryNameCtl(), QStringLiteral("Oil change"));
        // Both ways out run through the same steps below, so Quit and the window's close button
        // are held to the same question and the same answers.
        const auto leave = [&] {
            if (byMenu)
                delegate.menus()->action(AppMenus::Command::Quit)->trigger();
            else
                delegate.window()->close();
        };

        dialogs.answerButton(QMessageBox::Cancel);
        leave();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().text, QStringLiteral("Discard your changes?"));
        QCOMPARE(dialogs.requests().first().buttonTexts.value(QMessageBox::Cancel),
                 QStringLiteral("Keep Editing"));
        QVERIFY(delegate.window()->isVisible());
        QVERIFY(opener.isShown());
        // Keep Editing must keep the typed text as well as the editor; an editor reopened empty
        // would lose the user's work.
        QCOMPARE(editor->categoryNameCtl()->text(), QStringLiteral("Oil change"));

        dialogs.answerButton(QMessageBox::Discard);
        if (byMenu) {
            leave();
            // No event loop of the application is running here, so whatever quitting has posted is
            // delivered by hand before the editor is checked.
            QCoreApplication::sendPostedEvents();
            QVERIFY(!opener.isShown());
        } else {
            // Calls close() directly instead of leave(), because its result is needed to show that
            // the window agreed to go.
            QVERIFY(delegate.window()->close());
            QVERIFY(!opener.isShown());
        }
        QCOMPARE(dialogs.requests().size(), 2);
    }

    // A list cut off mid-write: the user is told at start which inventories were found, and
    // the title names the one whose records are shown.
    void aDamagedListIsToldAtStart()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        writeTwoInventories(home, emptyInventory());
        const QByteArray list = home.read("sbFiles.json");
        // Cuts the list inside the second id, keeping "SEC" as its last three bytes. QJsonObject
        // writes its keys in sorted order, so last_file comes after file_list and is lost too.
        home.write("sbFiles.json", list.first(list.indexOf("SECOND-1") + 3));
        AppDelegate delegate(SectionRegistry{});
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("inventory list"));
        launch(delegate);
        QApplication::processEvents();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().kind, Dialogs::Kind::Warning);
        // The damaged list holds only "SEC", so the full id in the message must come from
        // somewhere else than the list. Both inventories are listed again afterwards.
        QVERIFY2(dialogs.requests().first().informativeText.contains("SECOND-1"),
                 qPrintable(dialogs.requests().first().informativeText));
        QCOMPARE(delegate.window()->windowTitle(), QStringLiteral("(Primary Inventory)"));
        QCOMPARE(FileModelStore::shared()->filesModel()->FileList.size(), 2);
    }

    void unreadableDataFileKeptIsToldWithItsPath()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(SectionRegistry{});
        launch(delegate);
        const QString kept = home.path(QStringLiteral("Stowbook.json.unreadable-1"));
        // The file itself is never created: the alert takes its path from the notification alone.
        // The count is 0 straight after the post, because the alert waits for the event loop.
        NotificationCenter::defaultCenter()->post(NotificationNames::unreadableDataFileKept, kept);
        QVERIFY(dialogs.requests().isEmpty());
        QApplication::processEvents();
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().kind, Dialogs::Kind::Warning);
        QVERIFY(dialogs.requests().first().informativeText.contains(kept));
    }

    // Only 2 selects the dark palette. A missing setting gives the same result as 0, and both rows
    // start from the style's standard palette.
    void selectedAppearanceIsAppliedOnActivation_data()
    {
        QTest::addColumn<QVariant>("selected");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << QVariant(2) << true;
        QTest::newRow("light") << QVariant(1) << false;
        QTest::newRow("system") << QVariant(0) << false;
        QTest::newRow("absent") << QVariant() << false;
    }
    void selectedAppearanceIsAppliedOnActivation()
    {
        QFETCH(QVariant, selected);
        QFETCH(bool, dark);
        TempInventory home;
        // The palette belongs to the whole process, so every row starts from the standard one.
        // This also covers a failed row before it, which returns without reaching the reset at the
        // end.
        QApplication::setPalette(QApplication::style()->standardPalette());
        if (selected.isValid())
            UserDefaults::setValue(QStringLiteral("SelectedAppearance"), selected);
        AppDelegate delegate(SectionRegistry{});
        // No launch is needed: activation alone reads the setting and applies the palette.
        delegate.applicationWillBecomeActive();
        const QColor window = QApplication::palette().color(QPalette::Window);
        // Compares two booleans, so the rows that expect no dark palette need not know the exact
        // colour of the one in use.
        QCOMPARE(window == Appearance::darkPalette().color(QPalette::Window), dark);
        QApplication::setPalette(QApplication::style()->standardPalette());
    }
};

// Supplies a main() that creates the QApplication and runs the slots above. The moc file has to be
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
