// A report being made keeps its inventory in place: every way of opening another inventory,
// restoring over, merging into or emptying the open one is refused while the report's file is
// written, with the inventory and its file list as they were, and works once the report is
// shown.
#include "ShellTesting.h"
#include "support/BackupTesting.h"
#include "support/HeldReportRun.h"
#include "support/TempInventory.h"
#include "support/TextPagesView.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppBackupCommands.h"
#include "app/AppDataCommands.h"
#include "app/AppMenus.h"
#include "files/Backup_SBVC.h"
#include "files/FileManagerVC.h"
#include "files/core/ArchiveGuard.h"
#include "platform/CloudDrive.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "reports/ReportViewer.h"
#include "reports/ReportsViewController.h"
#include "store/data/FileModelStore.h"
#include "store/data/InventoryHold.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "ui/common/AskDeleteAllData.h"
#include "ui/common/ConfirmationVC.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

using BackupTesting::inventoryNamed;
using BackupTesting::itemNames;

namespace {

using Command = AppMenus::Command;

const QString kSecond = QStringLiteral("5B1E0A9C-2F3D-4E6A-8B7C-1D2E3F4A5B6C");
const QString kCloudBackup = QStringLiteral("stowbookBackup_5_3_2021.zip");

// The started application on the primary inventory "Lamp", with a second inventory "Flat"
// (one item, "Sofa") in its list, and a backup of an inventory of one other item, "Sofa", in
// a file and in the cloud drive's folder.
struct Shell {
    Shell()
    {
        home.write(QStringLiteral("Stowbook.json"), R"({"a_cat":[{"ID":"ITEM-2","name":"Sofa"}]})");
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        // The automatic backup a shell before this one started may still be writing.
        QTRY_VERIFY_WITH_TIMEOUT(!ArchiveGuard::isRunning(), 20'000);
        QNData::BackupError error;
        QNData::shared()->backupToFilePath(archive(), &error);
        QVERIFY2(!error.isSet(), qPrintable(error.description));
        CloudDrive::setFolder(drive.path());
        const QString backups = drive.path() + QStringLiteral("/Documents/Backups");
        QVERIFY(QDir().mkpath(backups));
        QVERIFY(QFile::copy(archive(), backups + QLatin1Char('/') + kCloudBackup));

        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Lamp")));
        auto second = std::make_shared<SBFileInfo>();
        second->ID = kSecond;
        second->Name = QStringLiteral("Flat");
        const std::shared_ptr<SBFilesModel> list = FileModelStore::shared()->filesModel();
        list->FileList.append(second);
        list->LastFile = QStringLiteral("1");
        QVERIFY(FileModelStore::shared()->saveWithModel(list).isNull());
        home.write(kSecond + QStringLiteral("/Stowbook.json"),
                   inventoryNamed(QStringLiteral("Sofa")));

        data = new AppDataCommands(&delegate);
        commands = new AppBackupCommands(&delegate, data);
        launch(delegate);
        QTest::mouseClick(delegate.window()->sidebar()->button(Section::Reports), Qt::LeftButton);
        reports = qobject_cast<ReportsViewController*>(delegate.currentContentViewController());
        QVERIFY(reports);
        QTRY_VERIFY(reports->tile(1)->isVisible());
    }
    QString archive() const { return out.filePath(QStringLiteral("backup.zip")); }
    void trigger(Command command) { delegate.menus()->action(command)->trigger(); }
    void confirm(Command command, Popover* (AppBackupCommands::*popover)() const)
    {
        trigger(command);
        Popover* shown = (commands->*popover)();
        QVERIFY(shown && shown->isShown());
        static_cast<ConfirmationVC*>(shown->contentWidget())->okButtonClick();
    }
    void generate()
    {
        reports->generateReport(
            1, [](const QPageLayout& setup) { return std::make_unique<TextPagesView>(setup, 1); });
    }
    QString lastFile() const { return FileModelStore::shared()->filesModel()->LastFile; }
    // Whether the user was told, in any dialog so far, that a report is being made.
    bool toldOfTheReport() const
    {
        for (const Dialogs::Request& request : dialogs.requests())
            if (request.text.contains(InventoryHold::busyText()) ||
                request.informativeText.contains(InventoryHold::busyText()))
                return true;
        return false;
    }

    TempInventory home;
    QTemporaryDir out;
    QTemporaryDir drive;
    ScriptedDialogs dialogs;
    AppDelegate delegate{standardSections()};
    AppDataCommands* data = nullptr;
    AppBackupCommands* commands = nullptr;
    ReportsViewController* reports = nullptr;
    std::unique_ptr<Backup_SBVC> pane;
};

// One way of replacing or changing the open inventory, as the user takes it; held tells
// whether a report is being made, so that no file panel is answered that is never shown.
using Attempt = std::function<void(Shell&, bool held)>;
using Outcome = std::function<bool()>;

void openFlat(Shell& shell, bool)
{
    QPointer<FileManagerVC> sheet = shell.delegate.fileOpenMenuHandler();
    QVERIFY(sheet);
    QTest::qWait(FileManagerVC::SelectionDelayMs + 20);
    sheet->tableView()->selectRow(1);
    sheet->openSelected();
    if (sheet)
        sheet->close();
}

// The archive is chosen first and its question names what it holds; while a report is made the
// command goes no further than telling so.
void restore(Shell& shell, bool held)
{
    if (held) {
        shell.trigger(Command::Restore);
        return;
    }
    shell.dialogs.answerPaths({shell.archive()});
    shell.confirm(Command::Restore, &AppBackupCommands::DeleteAllPopover);
}

void merge(Shell& shell, bool held)
{
    if (!held)
        shell.dialogs.answerPaths({shell.archive()});
    shell.confirm(Command::Import, &AppBackupCommands::ImportNewPopover);
}

void deleteAll(Shell& shell, bool)
{
    shell.confirm(Command::DeleteAll, &AppBackupCommands::DeleteAllPopover);
}

void cloudRestore(Shell& shell, bool)
{
    shell.pane = std::make_unique<Backup_SBVC>();
    shell.pane->resize(600, 400);
    shell.pane->show();
    shell.pane->viewWillAppear();
    shell.pane->mainTableView()->selectRow(0);
    shell.pane->restoreClick();
    QVERIFY(shell.pane->askRestore());
    shell.pane->askRestore()->okActionClick();
}

void loadSampleData(Shell&, bool)
{
    NotificationCenter::defaultCenter()->post(NotificationNames::LoadSampleData);
}

} // namespace

class TestInventoryHold : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Popover::setAnimationDuration(0); }

    void refusedWhileAReportIsMade_data()
    {
        QTest::addColumn<Attempt>("attempt");
        QTest::addColumn<Outcome>("done");
        // Another inventory installed removes the report files, and the viewer's report.
        QTest::addColumn<bool>("installs");
        QTest::newRow("File > Open") << Attempt(openFlat) << Outcome([] {
            return itemNames() == "Sofa" &&
                   FileModelStore::shared()->filesModel()->LastFile == kSecond;
        }) << true;
        QTest::newRow("restore") << Attempt(restore)
                                 << Outcome([] { return itemNames() == "Sofa"; }) << true;
        QTest::newRow("cloud restore")
            << Attempt(cloudRestore) << Outcome([] { return itemNames() == "Sofa"; }) << true;
        QTest::newRow("merge") << Attempt(merge) << Outcome([] {
            return itemNames().split(',').size() == 2 && itemNames().contains("Sofa");
        }) << false;
        QTest::newRow("delete all")
            << Attempt(deleteAll) << Outcome([] { return itemNames().isEmpty(); }) << false;
        QTest::newRow("sample data")
            << Attempt(loadSampleData)
            << Outcome([] { return !itemNames().isEmpty() && itemNames() != "Lamp"; }) << true;
    }
    void refusedWhileAReportIsMade()
    {
        QFETCH(Attempt, attempt);
        QFETCH(Outcome, done);
        QFETCH(bool, installs);
        Shell shell;
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
        HeldReportRun held;
        shell.generate();
        QVERIFY(held.waitUntilWriting());

        attempt(shell, true);
        QTRY_VERIFY(shell.toldOfTheReport());
        // Whatever the command started has had its turn.
        QTest::qWait(50);
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
        QCOMPARE(shell.lastFile(), QStringLiteral("1"));
        QVERIFY(shell.reports->isGenerating());

        held.release();
        QTRY_VERIFY(!shell.reports->isGenerating());
        ReportViewer* viewer = shell.reports->pdfViewer();
        QVERIFY(!viewer->isPlaceholder());
        attempt(shell, false);
        QTRY_VERIFY2(done(), qPrintable(itemNames()));
        QTRY_COMPARE(viewer->isPlaceholder(), installs);
    }
};

QTEST_MAIN(TestInventoryHold)
#include "tst_inventoryhold.moc"
