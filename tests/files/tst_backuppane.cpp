/*
 * Clicks through the backup preferences pane and checks its rows, its alerts, the settings it
 * stores and the files it leaves on the drive. As a rule a case sets up its TempInventory, then a
 * Drive and the history, and afterwards makes a ShownPane, which reads all of it when it appears.
 * Scripted dialogs record the alerts instead of waiting for a user. Restore runs in steps: a
 * selected row, a confirmation popover, its OK, then a result alert. Back Up Now and a confirmed
 * restore may finish after the click returns, so those cases wait with QTRY_COMPARE.
 */
#include "support/BackupTesting.h"
#include "support/FakeClock.h"
#include "support/RefusingUrlOpener.h"
#include "support/TempInventory.h"
#include "support/ui/EnglishPlurals.h"
#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "files/Backup_SBVC.h"
#include "files/QNBackupCellView.h"
#include "files/core/ArchiveGuard.h"
#include "files/core/QNBackupInfoManager.h"
#include "platform/CloudDrive.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "ui/common/AskDeleteAllData.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using BackupTesting::inventoryNamed;
using BackupTesting::itemNames;

namespace {

// The setting names are spelled out, so a renamed key that lost users' stored choices would fail
// these cases.
const QString kEnabled = QStringLiteral("enableAutomatedBackups");
const QString kFrequency = QStringLiteral("autoBackupFrequency");
// A day and month below ten show that file names carry them without padding:
// stowbookBackup_5_3_2021.zip.
const QDateTime kFifthOfMarch(QDate(2021, 3, 5), QTime(9, 15));

using HistoryEntry = QPair<QDateTime, qint64>;

// A folder standing for the cloud drive, chosen in the settings of the TempInventory made
// before it.
class Drive {
public:
    // Choosing the folder does not make Documents/Backups in it; switching backups on, a backup or
    // put() does that, and showFilesOpensTheBackupsFolder() checks that it is still missing.
    Drive() { CloudDrive::setFolder(m_dir.path()); }
    QString path() const { return m_dir.path(); }
    // Without a name, the folder itself with no trailing slash, which is the form compared with
    // the URL the pane opens.
    QString backups(const QString& name = {}) const
    {
        return m_dir.path() + QStringLiteral("/Documents/Backups") +
               (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }
    // The default bytes are no archive: enough for a row, which comes from the file's name, but a
    // restore would refuse them.
    void put(const QString& name, const QByteArray& bytes = "zip") const
    {
        QDir().mkpath(backups());
        QFile file(backups(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }

private:
    QTemporaryDir m_dir;
};

// Takes the folders the pane hands to the file manager.
class FileCatcher : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by its method name, so open() has to stay a slot that takes one QUrl.
    FileCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is registered for the whole process; left in place it would outlive this object.
    ~FileCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

// The pane as the preferences window shows it.
struct ShownPane {
    // viewWillAppear() is what loads settings and rows, and the preferences window is not here to
    // call it. Anything the first display should show must be in place before this object is made.
    ShownPane()
    {
        pane.resize(600, 400);
        pane.show();
        pane.viewWillAppear();
    }
    Backup_SBVC pane;
};

// Each row becomes its name, a bar and its count, such as "Mar 5, 2021 9:15 AM|1 item". A backup
// without a known count ends in the bar.
QStringList rowsOf(const Backup_SBVC& pane)
{
    QStringList rows;
    const QAbstractItemModel* model = pane.mainTableView()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        rows << index.data(QNBackupCellView::NameFieldRole).toString() + QLatin1Char('|') +
                    index.data(QNBackupCellView::CountFieldRole).toString();
    }
    return rows;
}

void selectRow(const Backup_SBVC& pane, int row)
{
    pane.mainTableView()->selectRow(row);
}

// The rows' dates as en_US writes them, the tests' locale.
QString day(const QDateTime& ts)
{
    return QLocale().toString(ts.date(), QStringLiteral("MMM d, yyyy"));
}

// For days the history knows; a file without a record has no time to show and reads as day()
// alone.
QString moment(const QDateTime& ts)
{
    return day(ts) + QLatin1Char(' ') + QLocale().toString(ts.time(), QStringLiteral("h:mm AP"));
}

// A real backup of one item in the drive's backups folder, as Back Up Now makes it on the
// fifth of March.
void backUpLamp(const TempInventory& home)
{
    FakeClock clock(kFifthOfMarch);
    home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Lamp")));
    // Loads the file just written, so the lamp is the open inventory when the backup is made; a
    // null result means no error.
    QVERIFY(QNData::shared()->getApplicationData().isNull());
    QCOMPARE(QNData::shared()->backupToICloudDriveFolder(), BackupResult::done());
}

// Fills memory and then the settings, in the order given: store() writes what setBackupHistory()
// has just put in memory. No sorting happens here, so a case can hand in the older record first.
void storeHistory(const QList<HistoryEntry>& records)
{
    QList<QNBackupInfo> history;
    for (const HistoryEntry& record : records)
        history.append(QNBackupInfo(record.first, record.second));
    QNBackupInfoManager::shared()->setBackupHistory(history);
    QNBackupInfoManager::shared()->store();
}

void checkAlert(const Dialogs::Request& request, Dialogs::Kind kind, const QString& title,
                const QString& text, const QString& informativeText)
{
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.windowTitle, title);
    QCOMPARE(request.text, text);
    QCOMPARE(request.informativeText, informativeText);
}

} // namespace

class TestBackupPane : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without animation a popover is open or closed as soon as the click returns, and the
        // cases check it at once.
        Popover::setAnimationDuration(0);
        QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0"));
        // Expected rows and texts are written for en_US with English plurals, "1 item" and "12
        // items", whatever the machine's own locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(EnglishPlurals::install());
    }
    // The history lives for the process; an earlier case's must not show in the next.
    void init() { QNBackupInfoManager::shared()->setBackupHistory({}); }

    // With nothing stored the pane falls back to 30 days, which is entry 3, and Restore stays off
    // until a row is selected.
    void fieldsWithoutSettings()
    {
        TempInventory home;
        ShownPane shown;
        QVERIFY(!shown.pane.enableBackups()->isChecked());
        QVERIFY(!shown.pane.frequencyCombo()->isEnabled());
        QCOMPARE(shown.pane.frequencyCombo()->currentIndex(), 3);
        QCOMPARE(shown.pane.backupFrequencyInDays(), 30);
        QVERIFY(!shown.pane.restoreBtn()->isEnabled());
        QCOMPARE(shown.pane.identifier(), QStringLiteral("Backup_SBVC"));
        QCOMPARE(shown.pane.toolbarItemImage(), QStringLiteral("BackupPref"));
    }

    // 45 days match no entry. The list shows entry 3, the 30-day one, while
    // backupFrequencyInDays() still answers 45; writing the shown entry back would lose the user's
    // value.
    void storedFrequencyOutsideTheEntriesStaysUntilOneIsPicked()
    {
        TempInventory home;
        UserDefaults::setValue(kFrequency, 45);
        UserDefaults::setValue(kEnabled, true);
        ShownPane shown;
        QVERIFY(shown.pane.enableBackups()->isChecked());
        QVERIFY(shown.pane.frequencyCombo()->isEnabled());
        QCOMPARE(shown.pane.frequencyCombo()->currentIndex(), 3);
        QCOMPARE(shown.pane.backupFrequencyInDays(), 45);
        // Appearing again must not store the fallback entry.
        shown.pane.viewWillAppear();
        QCOMPARE(UserDefaults::integerForKey(kFrequency), 45);
        // A change made by code does not emit activated(), the signal the pane stores on.
        shown.pane.frequencyCombo()->setCurrentIndex(1);
        QCOMPARE(UserDefaults::integerForKey(kFrequency), 45); // only a pick stores
    }

    void pickingAnEntryStoresItsDays_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("days");
        QTest::newRow("day") << 0 << 1;
        QTest::newRow("week") << 1 << 7;
        QTest::newRow("two weeks") << 2 << 14;
        QTest::newRow("month, the entry already shown") << 3 << 30;
        QTest::newRow("three months") << 4 << 90;
    }

    // Starts from 45 so that each row has something to change. That matters for the month: entry 3
    // is shown already, currentIndexChanged() would not fire, and 45 must still become 30.
    void pickingAnEntryStoresItsDays()
    {
        QFETCH(int, entry);
        QFETCH(int, days);
        TempInventory home;
        UserDefaults::setValue(kFrequency, 45);
        ShownPane shown;
        shown.pane.frequencyCombo()->setCurrentIndex(entry);
        // Stands for the user's pick, since setCurrentIndex() alone does not emit it.
        emit shown.pane.frequencyCombo()->activated(entry);
        QCOMPARE(UserDefaults::integerForKey(kFrequency), days);
        QCOMPARE(shown.pane.backupFrequencyInDays(), days);
        // A second pane starts from the settings, so its entry shows what was stored.
        Backup_SBVC again;
        again.viewWillAppear();
        QCOMPARE(again.frequencyCombo()->currentIndex(), entry);
    }

    // The click has already ticked the box when the pane finds no folder, so the pane must untick
    // it and also store the refusal: the key exists and holds false.
    void switchingOnWithoutAFolderIsRefused()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        ShownPane shown;
        shown.pane.enableBackups()->click();
        QCOMPARE(dialogs.requests().size(), 1);
        checkAlert(dialogs.requests().first(), Dialogs::Kind::Information, "Error",
                   "Cloud Drive Status",
                   "Error creating or accessing the cloud drive backup folder. Choose the cloud "
                   "drive folder with \"Choose folder…\".");
        QVERIFY(!shown.pane.enableBackups()->isChecked());
        QVERIFY(!shown.pane.frequencyCombo()->isEnabled());
        QVERIFY(UserDefaults::contains(kEnabled));
        QVERIFY(!UserDefaults::boolForKey(kEnabled));
    }

    // Switching on prepares Documents/Backups but makes no backup: the folder is empty and so is
    // the history. A second click switches off.
    void switchingOnWithAFolderMakesItsBackupsFolderOnly()
    {
        TempInventory home;
        Drive drive;
        ScriptedDialogs dialogs;
        ShownPane shown;
        shown.pane.enableBackups()->click();
        QVERIFY(dialogs.requests().isEmpty());
        QVERIFY(UserDefaults::boolForKey(kEnabled));
        QVERIFY(shown.pane.frequencyCombo()->isEnabled());
        QVERIFY(QFileInfo(drive.backups()).isDir());
        QCOMPARE(QDir(drive.backups()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
        QCOMPARE(QNBackupInfoManager::shared()->backupHistory().size(), 0);

        shown.pane.enableBackups()->click();
        QVERIFY(!UserDefaults::boolForKey(kEnabled));
        QVERIFY(!shown.pane.frequencyCombo()->isEnabled());
    }

    // The files decide which rows there are, and the history adds time and count. A file without a
    // record is taken into the history in memory, so 0 records and 1 file give 1; a record without
    // its file gives no row but stays, so 2 remain with 1 row.
    void rowsComeFromTheFolderAndTheHistory_data()
    {
        const QDateTime sixth(QDate(2021, 3, 6), QTime(10, 30, 5));
        const QDateTime first(QDate(2021, 3, 1), QTime(8, 0));
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QList<HistoryEntry>>("history");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("historyInMemory");

        QTest::newRow("a file only the folder knows")
            << QStringList{"stowbookBackup_5_3_2021.zip"} << QList<HistoryEntry>()
            << QStringList{day(QDateTime(QDate(2021, 3, 5), QTime(0, 0))) + "|"} << 1;
        // Stored oldest first, shown newest first.
        QTest::newRow("history record with items, newest first")
            << QStringList{"stowbookBackup_1_3_2021.zip", "stowbookBackup_6_3_2021.zip"}
            << QList<HistoryEntry>{{first, 3}, {sixth, 12}}
            << QStringList{moment(sixth) + "|12 items", moment(first) + "|3 items"} << 2;
        QTest::newRow("a record whose file is gone")
            << QStringList{"stowbookBackup_6_3_2021.zip"}
            << QList<HistoryEntry>{{sixth, 12}, {first, 3}}
            << QStringList{moment(sixth) + "|12 items"} << 2;
        // No date, no numbers, the 31st of February, another extension, and a missing dot: each
        // alone keeps a file from giving a row.
        QTest::newRow("names that add nothing")
            << QStringList{"stowbookBackup.zip", "stowbookBackup_notadate.zip",
                           "stowbookBackup_31_2_2021.zip", "stowbookBackup_5_3_2021.txt",
                           "stowbookBackup_5_3_2021zip"}
            << QList<HistoryEntry>() << QStringList() << 0;
        QTest::newRow("the folder's file and the history's record of one day")
            << QStringList{"stowbookBackup_6_3_2021.zip"} << QList<HistoryEntry>{{sixth, 12}}
            << QStringList{moment(sixth) + "|12 items"} << 1;
    }

    void rowsComeFromTheFolderAndTheHistory()
    {
        QFETCH(QStringList, files);
        QFETCH(QList<HistoryEntry>, history);
        QFETCH(QStringList, rows);
        QFETCH(int, historyInMemory);
        TempInventory home;
        Drive drive;
        for (const QString& name : files)
            drive.put(name);
        storeHistory(history);
        // Taken before the pane exists, to show that listing the folder leaves the stored history
        // as it was, even where memory gains a record.
        const QByteArray stored = UserDefaults::value("backupHistory").toByteArray();

        ShownPane shown;
        QCOMPARE(rowsOf(shown.pane), rows);
        QCOMPARE(QNBackupInfoManager::shared()->backupHistory().size(), historyInMemory);
        QCOMPARE(UserDefaults::value("backupHistory").toByteArray(), stored);
    }

    // The date in the locale's medium form, as the screens write dates, and the count with
    // its separators and its plural.
    void theRowsReadInTheUsersLanguage_data()
    {
        // The three rows cover a count with a separator, the singular, and a day known from its
        // file alone, which has neither time nor count. They also show the order: the 5th and 1st
        // of March, then the 27th of February.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("en_US") << "en_US"
                               << QStringList{"Mar 5, 2021 9:15 AM|50,002 items",
                                              "Mar 1, 2021 8:00 AM|1 item", "Feb 27, 2021|"};
        QTest::newRow("en_GB") << "en_GB"
                               << QStringList{"5 Mar 2021 09:15|50,002 items",
                                              "1 Mar 2021 08:00|1 item", "27 Feb 2021|"};
        QTest::newRow("de_DE") << "de_DE"
                               << QStringList{"5. März 2021 09:15|50.002 Gegenstände",
                                              "1. März 2021 08:00|1 Gegenstand", "27. Feb. 2021|"};
    }
    void theRowsReadInTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, rows);
        TempInventory home;
        Drive drive;
        for (const char* name : {"stowbookBackup_5_3_2021.zip", "stowbookBackup_1_3_2021.zip",
                                 "stowbookBackup_27_2_2021.zip"})
            drive.put(QLatin1String(name));
        storeHistory({{kFifthOfMarch, 50002}, {QDateTime(QDate(2021, 3, 1), QTime(8, 0)), 1}});
        QLocale::setDefault(QLocale(locale));
        // Runs when the case ends, a failed QCOMPARE included, so the later cases find en_US
        // again. Declared before the translation and the pane, it is destroyed after them.
        const auto english = qScopeGuard(
            [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        // Filled for the German row alone, and declared outside the if so that the translation
        // lasts as long as the pane.
        std::optional<GermanTranslation> german;
        if (locale == "de_DE")
            QVERIFY(german.emplace().installed());
        ShownPane shown;
        QCOMPARE(rowsOf(shown.pane), rows);
    }

    // A record is not enough for a row: with no drive chosen there is no file to go with it.
    void withoutADriveThereAreNoRows()
    {
        TempInventory home;
        storeHistory({{kFifthOfMarch, 4}});
        ShownPane shown;
        QCOMPARE(rowsOf(shown.pane), QStringList());
    }

    void backUpNowRecordsAndListsTheBackup()
    {
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Lamp")));
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        ScriptedDialogs dialogs;
        ShownPane shown;
        shown.pane.backupBtn()->click();
        // The result may arrive after click() has returned, so the check keeps the event loop
        // running until the alert is there.
        QTRY_COMPARE(dialogs.requests().size(), 1);
        checkAlert(dialogs.requests().first(), Dialogs::Kind::Information, "Success",
                   "Backup Status", "Backup successfully created");
        QVERIFY(QFileInfo(drive.backups("stowbookBackup_5_3_2021.zip")).isFile());
        QCOMPARE(rowsOf(shown.pane), QStringList{moment(kFifthOfMarch) + "|1 item"});
        QNBackupInfoManager::shared()->loadAll();
        QCOMPARE(QNBackupInfoManager::shared()->backupHistory().size(), 1);
    }

    // A backup holds every inventory of the documents folder: its row counts them all, not
    // the one that happens to be open.
    void backUpNowCountsEveryInventoryItHolds()
    {
        // Three items in the primary inventory and one in KELLER-1 make 4. last_file opens
        // KELLER-1, so itemNames() gives Shelf alone, and a count of the open inventory would be
        // 1.
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        home.write(QStringLiteral("Stowbook.json"),
                   R"({"a_cat":[{"ID":"A1","name":"Lamp"},{"ID":"A2","name":"Sofa"},)"
                   R"({"ID":"A3","name":"Desk"}]})");
        home.write(QStringLiteral("KELLER-1/Stowbook.json"), inventoryNamed("Shelf"));
        home.write(QStringLiteral("sbFiles.json"),
                   R"({"file_list":[{"id":"1","name":"Primary Inventory"},)"
                   R"({"id":"KELLER-1","name":"Keller"}],"last_file":"KELLER-1"})");
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        QCOMPARE(itemNames(), QStringLiteral("Shelf"));
        ScriptedDialogs dialogs;
        ShownPane shown;
        shown.pane.backupBtn()->click();
        QTRY_COMPARE(dialogs.requests().size(), 1);
        QCOMPARE(rowsOf(shown.pane), QStringList{moment(kFifthOfMarch) + "|4 items"});
        QNBackupInfoManager::shared()->loadAll();
        QCOMPARE(QNBackupInfoManager::shared()->backupHistory().first().items, 4);
    }

    void backupResultsAreShown_data()
    {
        const QString warning = QStringLiteral("Backup completed with warnings: 2 files skipped");
        // 300 UTF-16 units: 255 x, an e with a combining accent, 43 y. A cut after 256 units would
        // part the accent from its letter, and the alert has to show the text whole.
        const QString longError = QString(255, QLatin1Char('x')) + QStringLiteral("e\u0301") +
                                  QString(43, QLatin1Char('y'));
        QTest::addColumn<int>("outcome"); // a BackupResult::Kind
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("informative");
        // Whether the backup enters the history: a finished one does, with warnings or without; a
        // failed one does not.
        QTest::addColumn<bool>("recorded");
        QTest::newRow("success") << int(BackupResult::Kind::Done) << QString()
                                 << int(Dialogs::Kind::Information) << "Success"
                                 << "Backup successfully created" << true;
        QTest::newRow("warnings") << int(BackupResult::Kind::DoneWithWarnings) << warning
                                  << int(Dialogs::Kind::Warning) << "Warning" << warning << true;
        // Whatever the words: the outcome, not its text, tells a warning.
        QTest::newRow("warnings in other words")
            << int(BackupResult::Kind::DoneWithWarnings) << "Sicherung mit Warnungen abgeschlossen"
            << int(Dialogs::Kind::Warning) << "Warning"
            << "Sicherung mit Warnungen abgeschlossen" << true;
        QTest::newRow("error") << int(BackupResult::Kind::Failed) << "Disk full"
                               << int(Dialogs::Kind::Critical) << "Error"
                               << "Error creating backup: Disk full" << false;
        QTest::newRow("long error shown whole") << int(BackupResult::Kind::Failed) << longError
                                                << int(Dialogs::Kind::Critical) << "Error"
                                                << "Error creating backup: " + longError << false;
        // A failure without a text still needs words, so the alert fills in "(unknown error)".
        QTest::newRow("no result") << int(BackupResult::Kind::Failed) << QString()
                                   << int(Dialogs::Kind::Critical) << "Error"
                                   << "Error creating backup: (unknown error)" << false;
    }

    // Hands the pane a result directly, with a count of 1, so no backup runs. The file put there
    // beforehand gives a row in any case, and its form tells the outcome: with time and "1 item"
    // when recorded, the bare date when not.
    void backupResultsAreShown()
    {
        QFETCH(int, outcome);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, informative);
        QFETCH(bool, recorded);
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        drive.put("stowbookBackup_5_3_2021.zip");
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Lamp")));
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        ScriptedDialogs dialogs;
        ShownPane shown;
        shown.pane.backupFinished({BackupResult::Kind(outcome), text}, 1);
        QCOMPARE(dialogs.requests().size(), 1);
        checkAlert(dialogs.requests().first(), Dialogs::Kind(kind), title, "Backup Status",
                   informative);
        const QString onlyInTheFolder = day(QDateTime(QDate(2021, 3, 5), QTime(0, 0))) + "|";
        QCOMPARE(rowsOf(shown.pane),
                 QStringList{recorded ? moment(kFifthOfMarch) + "|1 item" : onlyInTheFolder});
        // The folder's file enters the history in memory, yet a failed backup must not store it.
        QCOMPARE(UserDefaults::contains(QStringLiteral("backupHistory")), recorded);
    }

    void backUpNowDuringAnotherBackupShowsTheGuardsText()
    {
        TempInventory home;
        Drive drive;
        ScriptedDialogs dialogs;
        ShownPane shown;
        // Held until the case ends, so the backup started by the click finds the guard taken and
        // reports busyText() as its error.
        ArchiveGuard held = ArchiveGuard::tryAcquire();
        QVERIFY(held.isHeld());
        shown.pane.backupBtn()->click();
        QTRY_COMPARE(dialogs.requests().size(), 1);
        checkAlert(dialogs.requests().first(), Dialogs::Kind::Critical, "Error", "Backup Status",
                   "Error creating backup: " + ArchiveGuard::busyText());
        QVERIFY(!QFileInfo::exists(drive.backups("stowbookBackup_5_3_2021.zip")));
    }

    // The lamp is backed up and then replaced by the sofa, so the name itemNames() gives tells
    // whether the restore has happened.
    void confirmedRestoreBringsTheBackupBack()
    {
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Lamp")));
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        QCOMPARE(QNData::shared()->backupToICloudDriveFolder(), BackupResult::done());
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Sofa")));
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        QCOMPARE(itemNames(), QStringLiteral("Sofa"));

        ScriptedDialogs dialogs;
        ShownPane shown;
        QVERIFY(!shown.pane.restoreBtn()->isEnabled());
        selectRow(shown.pane, 0);
        QVERIFY(shown.pane.restoreBtn()->isEnabled());
        // The archive is read before the question, whose text names the inventory found in it.
        shown.pane.restoreClick();
        QVERIFY(shown.pane.deleteAllPopover()->isShown());
        QVERIFY(shown.pane.askRestore()->showRestoreWarning());
        QCOMPARE(shown.pane.askRestore()->notificationName(),
                 QStringLiteral("ProceedWithCloudDriveRestoreNotification"));
        QCOMPARE(shown.pane.askRestore()->messageCtl()->text(),
                 "Restoring replaces the records of the backup's inventories with those saved in "
                 "it. Inventories in the backup: " +
                     QLocale().quoteString(QStringLiteral("Primary Inventory")) + ".");
        // Asking alone changes nothing; the data is replaced after the OK.
        QCOMPARE(itemNames(), QStringLiteral("Sofa"));
        shown.pane.askRestore()->okActionClick();
        QTRY_COMPARE(dialogs.requests().size(), 1);
        checkAlert(dialogs.requests().first(), Dialogs::Kind::Information, "Success",
                   "Backup restored successfully",
                   "Your stowbook data has been restored from the backup file. Inventories in the "
                   "backup: " +
                       QLocale().quoteString(QStringLiteral("Primary Inventory")) + ".");
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
    }

    // Another machine's archive holds the day's name: the day's row restores the one this
    // installation made.
    void theDaysRowRestoresThisInstallationsArchive()
    {
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        // Three names tell the outcomes apart: Kayak would come from the other machine's archive,
        // Lamp from ours, and Sofa would mean nothing was restored.
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Kayak")));
        QTemporaryDir elsewhere;
        QNData::BackupError error;
        QNData::shared()->backupToFilePath(elsewhere.filePath("theirs.zip"), &error);
        QVERIFY(!error.isSet());
        QVERIFY(QDir().mkpath(drive.backups()));
        // The foreign archive has to be there before our backup, which then finds the day's name
        // taken and goes under another.
        QVERIFY(QFile::copy(elsewhere.filePath("theirs.zip"),
                            drive.backups("stowbookBackup_5_3_2021.zip")));
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Lamp")));
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        QCOMPARE(QNData::shared()->backupToICloudDriveFolder(), BackupResult::done());
        // Gives the day its record, so the row shows the time and the count.
        QNBackupInfoManager::shared()->update(kFifthOfMarch, 1);
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Sofa")));
        QVERIFY(QNData::shared()->getApplicationData().isNull());

        ScriptedDialogs dialogs;
        ShownPane shown;
        QCOMPARE(rowsOf(shown.pane), QStringList{moment(kFifthOfMarch) + "|1 item"});
        selectRow(shown.pane, 0);
        shown.pane.restoreClick();
        // Ours is known by not having the plain name; the case does not fix what it is called
        // instead.
        QVERIFY(shown.pane.selectedBackupFilePath() !=
                drive.backups("stowbookBackup_5_3_2021.zip"));
        shown.pane.askRestore()->okActionClick();
        QTRY_COMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().windowTitle, QStringLiteral("Success"));
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
    }

    // An archive that is no backup is refused before the question, which could not say what
    // it would bring.
    void aFailedRestoreShowsWhy()
    {
        TempInventory home;
        Drive drive;
        drive.put("stowbookBackup_5_3_2021.zip", "not a zip archive");
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Sofa")));
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        ScriptedDialogs dialogs;
        ShownPane shown;
        selectRow(shown.pane, 0);
        shown.pane.restoreClick();
        // Refused inside the click: no popover was made, and the alert is there without waiting.
        QVERIFY(!shown.pane.deleteAllPopover());
        QCOMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().windowTitle, QStringLiteral("Error"));
        QCOMPARE(dialogs.requests().first().kind, Dialogs::Kind::Critical);
        QCOMPARE(dialogs.requests().first().text, QStringLiteral("Unable to restore the backup"));
        QCOMPARE(dialogs.requests().first().informativeText,
                 QStringLiteral("The archive is damaged or incomplete."));
        QCOMPARE(itemNames(), QStringLiteral("Sofa"));
    }

    // Gone before the question or while it is asked: the file is named either way.
    void aBackupDeletedMeanwhileIsNamed()
    {
        TempInventory home;
        Drive drive;
        backUpLamp(home);
        const QString archive = drive.backups("stowbookBackup_5_3_2021.zip");
        ScriptedDialogs dialogs;
        ShownPane shown;
        selectRow(shown.pane, 0);
        shown.pane.restoreClick();
        QVERIFY(shown.pane.deleteAllPopover()->isShown());
        // The question was asked while the file existed; OK has to look again before it restores.
        QFile::remove(archive);
        shown.pane.askRestore()->okActionClick();
        QCOMPARE(dialogs.requests().size(), 1);
        checkAlert(dialogs.requests().first(), Dialogs::Kind::Information, "Error",
                   "Selected backup file doesn't exist anymore!",
                   QDir::toNativeSeparators(archive));
        // The row is still selected, so this time the file is missed before the question and no
        // popover opens.
        shown.pane.restoreClick();
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests().last().text, dialogs.requests().first().text);
        QVERIFY(!shown.pane.deleteAllPopover());
    }

    void restoreAgainWhileAskingClosesTheConfirmation()
    {
        TempInventory home;
        Drive drive;
        backUpLamp(home);
        ScriptedDialogs dialogs;
        ShownPane shown;
        selectRow(shown.pane, 0);
        shown.pane.restoreClick();
        // A QPointer turns null when the popover is destroyed. The pane lets go of it at once, but
        // the destruction may come later, hence the wait.
        QPointer<Popover> first = shown.pane.deleteAllPopover();
        QVERIFY(first->isShown());
        shown.pane.restoreClick();
        QVERIFY(!shown.pane.deleteAllPopover());
        QTRY_VERIFY(!first);
        QVERIFY(dialogs.requests().isEmpty());
    }

    void anotherPanesConfirmationStartsNoRestore()
    {
        TempInventory home;
        Drive drive;
        drive.put("stowbookBackup_5_3_2021.zip");
        ScriptedDialogs dialogs;
        ShownPane shown;
        // The notification goes out by name through the shared centre, so a pane can hear one
        // meant for another. This pane has asked nothing and must ignore it, though a file is
        // there to restore.
        NotificationCenter::defaultCenter()->post(
            NotificationNames::ProceedWithCloudDriveRestoreNotification);
        // Lets a restore queued by the post start, so its absence means something.
        QCoreApplication::processEvents();
        QVERIFY(dialogs.requests().isEmpty());
    }

    void showFilesOpensTheBackupsFolder()
    {
        TempInventory home;
        FileCatcher catcher;
        ScriptedDialogs dialogs;
        ShownPane shown;
        shown.pane.showFilesClick();
        QCOMPARE(dialogs.requests().size(), 1);
        checkAlert(dialogs.requests().first(), Dialogs::Kind::Information, "Error",
                   "Unable to open the cloud drive folder",
                   "Please choose the cloud drive folder with \"Choose folder…\".");

        // The folder is chosen after the pane was shown: the click reads the setting anew.
        Drive drive;
        shown.pane.showFilesClick();
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(drive.backups())});
        // Showing the folder does not create it; the URL is handed over all the same.
        QVERIFY(!QFileInfo::exists(drive.backups()));
        QCOMPARE(dialogs.requests().size(), 1);
    }

    // No program takes the folder: the message names it, to be opened by hand.
    void showFilesWithNothingToOpenItNamesTheFolder()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        ShownPane shown;
        Drive drive;
        // Turns the URL down and keeps it, so the case can see that opening was tried before the
        // message is checked.
        RefusingUrlOpener desktop;
        shown.pane.showFilesClick();
        QCOMPARE(desktop.refused, QList<QUrl>{QUrl::fromLocalFile(drive.backups())});
        QCOMPARE(dialogs.requests().size(), 1);
        const Dialogs::Request told = dialogs.requests().first();
        QCOMPARE(told.kind, Dialogs::Kind::Warning);
        QCOMPARE(told.text, QStringLiteral("No file manager could show the folder."));
        QCOMPARE(told.informativeText, QStringLiteral("Open this folder in your file manager:\n") +
                                           QDir::toNativeSeparators(drive.backups()));
    }

    void chosenFolderBecomesTheDrive()
    {
        TempInventory home;
        QTemporaryDir chosen;
        ScriptedDialogs dialogs;
        ShownPane shown;
        // The answer has to be queued before the click, which asks for the folder and uses the
        // reply at once.
        dialogs.answerPaths({chosen.path()});
        shown.pane.chooseFolderBtn()->click();
        // Without a folder chosen yet, the chooser starts in the Documents folder.
        QCOMPARE(dialogs.requests().first().directory,
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(CloudDrive::folder(), chosen.path());
        QCOMPARE(shown.pane.folderLabel()->text(), QDir::toNativeSeparators(chosen.path()));

        // A folder within the application's own data is turned down: the second chooser and the
        // error alert bring the requests to 3, and the earlier choice stays.
        const QString inside =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/drive";
        QDir().mkpath(inside);
        dialogs.answerPaths({inside});
        shown.pane.chooseFolderBtn()->click();
        QCOMPARE(dialogs.requests().at(1).directory, chosen.path());
        QCOMPARE(dialogs.requests().size(), 3);
        QCOMPARE(dialogs.requests().last().windowTitle, QStringLiteral("Error"));
        QCOMPARE(dialogs.requests().last().text,
                 QStringLiteral("This folder cannot be the cloud drive folder"));
        QCOMPARE(CloudDrive::folder(), chosen.path());
    }
};

// The pane is made of widgets, so the run needs a QApplication, which QTEST_MAIN supplies when Qt
// Widgets is in use.
QTEST_MAIN(TestBackupPane)
#include "tst_backuppane.moc"
