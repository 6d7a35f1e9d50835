/*
 * Runs the settings pane for backups in a cloud drive folder: it stores the folder, the on/off
 * switch and the interval, lists the backups found, and makes or restores one. The list comes from
 * the backup history merged with the archives in the folder; m_backupInfoArray and the table model
 * are filled in the same order, so a table row is also an index into the array. A restore has two
 * stages: restoreClick keeps the archive's path and opens a question, and the confirmation comes
 * back as a notification that starts qnRestoreAllData. Backup and restore run through SaveRunner,
 * whose second function reports the result and reloads the list.
 */
#include "Backup_SBVC.h"

#include "QNBackupCellView.h"
#include "files/core/CloudDriveBackup.h"
#include "files/core/QNBackupInfoManager.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/CloudDrive.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/BackupPreview.h"
#include "store/data/FileModelStore.h"
#include "store/data/RestoreJob.h"
#include "store/records/QNP_Model.h"
#include "ui/common/AskDeleteAllData.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"
#include "util/ScreenDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>

#include <array>
#include <climits>
#include <exception>

namespace {

// Days between backups, in the order of the entries of m_frequencyCombo; the index ties the two
// together, so a change to one needs the same change in the other. Index 3, "Every month", is 30
// days.
constexpr std::array<int, 5> kFrequencies{1, 7, 14, 30, 90};

QString enabledKey()
{
    return QLatin1String(QNBackupInfoManager::EnabledKey);
}

QString frequencyKey()
{
    return QLatin1String(QNBackupInfoManager::FrequencyKey);
}

QString errorTitle()
{
    return Backup_SBVC::tr("Error");
}

// The button that chooses the cloud drive folder, which the messages of this pane name.
QString chooseFolderText()
{
    return Backup_SBVC::tr("Choose folder…");
}

// Takes the title first, while Dialogs::alert takes it last; the message and the text below it
// keep their order.
void alert(QWidget* parent, Dialogs::Kind kind, const QString& title, const QString& message,
           const QString& informativeText)
{
    Dialogs::alert(parent, kind, message, informativeText, QMessageBox::Ok, QMessageBox::Ok, {},
                   title);
}

// Compares the days and ignores the time. A backup known from its file name has midnight as its
// time, so a history record of 14:05 on that day must count as the same backup.
bool sameDay(const QDateTime& a, const QDateTime& b)
{
    return a.date() == b.date();
}

// The date as the screens write it, with the time when there is one.
QString backupTime(const QDateTime& when, bool withTime)
{
    const QString date = ScreenDate::medium(when.date());
    return withTime
               ? date + QLatin1Char(' ') + QLocale().toString(when.time(), QLocale::ShortFormat)
               : date;
}

} // namespace

// The widgets are made without a parent. Adding them to the rows, and the rows to the layout of
// this pane, makes the pane their parent, so it deletes them.
Backup_SBVC::Backup_SBVC(QWidget* parent)
    : PreferencePane(parent), m_enableBackups(new QCheckBox(tr("Back up automatically"))),
      m_frequencyCombo(new QComboBox), m_folderLabel(new QLabel),
      m_chooseFolderBtn(new QPushButton(chooseFolderText())), m_mainTableView(new HoverTableView),
      m_model(new QStandardItemModel(this)), m_backupBtn(new QPushButton(tr("Back Up Now"))),
      m_restoreBtn(new QPushButton(tr("Restore"))),
      m_showFilesBtn(new QPushButton(tr("Show Files")))
{
    m_frequencyCombo->addItems({tr("Every day"), tr("Every week"), tr("Every two weeks"),
                                tr("Every month"), tr("Every three months")});
    // "Every month" stands until setUpFields puts the saved interval in its place; it also stays
    // when the saved number of days is none of the five.
    m_frequencyCombo->setCurrentIndex(3);
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folderLabel->setWordWrap(true);

    m_mainTableView->setRowViewClass(RowViewClass::AGGenericTableRowView);
    m_mainTableView->setItemDelegate(new QNBackupCellView(m_mainTableView));
    m_mainTableView->setModel(m_model);
    m_mainTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mainTableView->horizontalHeader()->hide();
    m_mainTableView->verticalHeader()->setDefaultSectionSize(QNBackupCellView::rowHeight);
    // Nothing is selected yet; tableViewSelectionDidChange enables the button from then on.
    m_restoreBtn->setEnabled(false);

    auto* frequencyRow = new QHBoxLayout;
    frequencyRow->addWidget(m_enableBackups);
    frequencyRow->addWidget(m_frequencyCombo);
    frequencyRow->addStretch();
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(tr("Cloud drive folder:")));
    // The stretch gives the spare width of the row to the path, which wraps when it is still too
    // long.
    folderRow->addWidget(m_folderLabel, 1);
    folderRow->addWidget(m_chooseFolderBtn);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_backupBtn);
    buttonRow->addStretch();
    buttonRow->addWidget(m_showFilesBtn);
    buttonRow->addWidget(m_restoreBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(frequencyRow);
    layout->addWidget(new QLabel(tr("Backups in the cloud drive folder:")));
    layout->addWidget(m_mainTableView, 1);
    layout->addLayout(buttonRow);

    // The signals clicked and activated come from the user's actions alone. The setChecked and
    // setCurrentIndex calls in this class therefore do not come back into these slots and do not
    // write the settings again.
    connect(m_enableBackups, &QCheckBox::clicked, this, &Backup_SBVC::enableBackupsChanged);
    connect(m_frequencyCombo, &QComboBox::activated, this, &Backup_SBVC::frequencyChanged);
    connect(m_chooseFolderBtn, &QPushButton::clicked, this, &Backup_SBVC::chooseFolderClick);
    connect(m_backupBtn, &QPushButton::clicked, this, &Backup_SBVC::backupClick);
    connect(m_restoreBtn, &QPushButton::clicked, this, &Backup_SBVC::restoreClick);
    connect(m_showFilesBtn, &QPushButton::clicked, this, &Backup_SBVC::showFilesClick);
    // Must come after setModel, which gives the view a new selection model; a connection made to
    // the earlier one would not hear of later selections.
    connect(m_mainTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Backup_SBVC::tableViewSelectionDidChange);
}

// The popover is made anew for each question. It is null after a click on Restore that closed the
// open question or was refused before a new one opened.
Popover* Backup_SBVC::deleteAllPopover() const
{
    return m_deleteAllPopover;
}

AskDeleteAllData* Backup_SBVC::askRestore() const
{
    return m_askRestore;
}

// The observer and the saved settings are set up at the first showing only; without the flag, each
// later showing would register the observer again. The folder and the list are read at every
// showing, since files can come and go in the folder meanwhile.
void Backup_SBVC::viewWillAppear()
{
    if (!m_uiInitDone) {
        m_uiInitDone = true;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::ProceedWithCloudDriveRestoreNotification, this,
            [this](const NotificationCenter::Notification& notification) {
                // Only this pane's own confirmation while it is shown starts a restore.
                if (m_askRestore && m_askRestore->isShownConfirmation(notification))
                    qnRestoreAllData();
            });
        m_hasSelectedRecord = false;
        setUpFields();
    }
    showFolder();
    reloadData();
}

// Reads the saved settings into the controls. A switch that was never saved counts as off, and an
// interval that was never saved takes the default of QNBackupInfoManager.
void Backup_SBVC::setUpFields()
{
    m_enableAutoBackups =
        UserDefaults::contains(enabledKey()) && UserDefaults::boolForKey(enabledKey());
    m_enableBackups->setChecked(m_enableAutoBackups);
    m_frequencyCombo->setEnabled(m_enableAutoBackups);
    m_backupFrequencyInDays = UserDefaults::contains(frequencyKey())
                                  ? int(UserDefaults::integerForKey(frequencyKey()))
                                  : int(QNBackupInfoManager::DefaultFrequencyDays);
    const auto* entry =
        std::find(kFrequencies.begin(), kFrequencies.end(), m_backupFrequencyInDays);
    // A saved 14 selects index 2. A number that is not in the table, such as 10, leaves the combo
    // box alone, and m_backupFrequencyInDays keeps the 10 until the user picks an entry.
    if (entry != kFrequencies.end())
        m_frequencyCombo->setCurrentIndex(int(entry - kFrequencies.begin()));
}

void Backup_SBVC::showFolder()
{
    const QString folder = CloudDrive::folder();
    m_folderLabel->setText(folder.isEmpty() ? tr("None chosen") : QDir::toNativeSeparators(folder));
}

// Switching off is saved at once. Switching on is saved only after createICloudDriveFolder has
// succeeded; when it fails, the setting, the combo box and the check box all go back to off, so
// that they agree, and the user is told why.
void Backup_SBVC::enableBackupsChanged()
{
    if (!m_enableBackups->isChecked()) {
        UserDefaults::setValue(enabledKey(), false);
        m_frequencyCombo->setEnabled(false);
        return;
    }
    QNData::BackupError error;
    if (createICloudDriveFolder(&error)) {
        UserDefaults::setValue(enabledKey(), true);
        m_frequencyCombo->setEnabled(true);
        return;
    }
    UserDefaults::setValue(enabledKey(), false);
    m_frequencyCombo->setEnabled(false);
    m_enableBackups->setChecked(false);
    alert(this, Dialogs::Kind::Information, errorTitle(), tr("Cloud Drive Status"),
          error.isSet() ? error.description
                        : tr("Error creating or accessing the cloud drive backup folder. Choose "
                             "the cloud drive folder with \"%1\".")
                              .arg(chooseFolderText()));
}

bool Backup_SBVC::createICloudDriveFolder(QNData::BackupError* error)
{
    try {
        const QString container = CloudDrive::container();
        // The error stays unset here; enableBackupsChanged then shows its own text, which points
        // to the button that chooses the folder.
        if (container.isEmpty())
            return false;
        const QString folder = CloudDriveBackup::backupsFolder(container);
        const QString reason = CloudDriveBackup::makeBackupsFolder(container);
        if (!reason.isNull() && error)
            *error = {QStringLiteral("POSIX"), 0,
                      tr("Unable to create the folder %1: %2")
                          .arg(QDir::toNativeSeparators(folder), reason)};
        return true;
    } catch (const std::exception& raised) {
        // An exception must not travel through the Qt slot that led here, so it ends as an error
        // value: the text of the exception becomes the reason, and the button to press the
        // suggestion.
        if (error)
            *error = {QLatin1String(QNData::ErrorDomain), QNData::CloudFolderErrorCode,
                      tr("Operation was unsuccessful."), QString::fromLocal8Bit(raised.what()),
                      tr("Choose the cloud drive folder with \"%1\".").arg(chooseFolderText())};
        return false;
    }
}

// Index 1 saves 7 days. Without a current entry the index is -1, and the interval held so far is
// saved again.
void Backup_SBVC::frequencyChanged()
{
    const int index = m_frequencyCombo->currentIndex();
    if (index >= 0 && index < int(kFrequencies.size()))
        m_backupFrequencyInDays = kFrequencies.at(std::size_t(index));
    UserDefaults::setValue(frequencyKey(), m_backupFrequencyInDays);
}

void Backup_SBVC::chooseFolderClick()
{
    // In the folder chosen before; without one where folders of this kind were last chosen,
    // the Documents folder at first, never where the program happened to be started.
    const QString title = tr("Choose the cloud drive folder");
    const QString current = CloudDrive::folder();
    const QString chosen = !current.isEmpty() && QFileInfo(current).isDir()
                               ? Dialogs::existingDirectory(this, title, current)
                               : Dialogs::chooseFolder(this, title, FileFolders::Kind::CloudFolder);
    // An empty path means that no folder was chosen; the one in use stays.
    if (chosen.isEmpty())
        return;
    // Checked before anything is saved: backups kept inside the data folder would themselves be
    // copied into the next backup.
    if (CloudDrive::isInsideDataFolder(chosen)) {
        alert(this, Dialogs::Kind::Warning, errorTitle(),
              tr("This folder cannot be the cloud drive folder"),
              tr("It lies inside the application's data folder, which every backup copies. "
                 "Choose a folder outside it."));
        return;
    }
    CloudDrive::setFolder(QDir::cleanPath(chosen));
    // Another folder holds other archives, so the list must follow the label.
    showFolder();
    reloadData();
}

// The history is loaded first, because rebuildRows compares the files of the folder with it and
// may extend it.
void Backup_SBVC::reloadData()
{
    QNBackupInfoManager::shared()->loadAll();
    rebuildRows();
}

// Works in three steps: archives that the history lacks are added to it, the records whose archive
// exists are gathered in m_backupInfoArray, and the table is filled from that array. A record
// whose archive is gone stays in the history and is just not shown.
void Backup_SBVC::rebuildRows()
{
    m_backupInfoArray.clear();
    QNBackupInfoManager* manager = QNBackupInfoManager::shared();
    if (const std::optional<QStringList> files = QNData::shared()->getAlliCloudBackupFiles()) {
        // The history is replaced and sorted only when there is something to add. A listing that
        // gives none, unlike an empty list, skips this step altogether.
        const QList<QNBackupInfo> extra = recordsOnlyTheFolderKnows(*files);
        if (!extra.isEmpty()) {
            manager->setBackupHistory(manager->backupHistory() + extra);
            manager->sortHistory();
        }
    }
    const QString container = CloudDrive::container();
    // Without a container no archive path can be formed, so the list stays empty.
    if (!container.isEmpty()) {
        for (const QNBackupInfo& record : manager->backupHistory())
            if (QFileInfo::exists(archiveOf(record, container)))
                m_backupInfoArray.append(record);
    }

    m_model->clear();
    for (const QNBackupInfo& record : std::as_const(m_backupInfoArray)) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        // A backup known only from its file name has neither a time nor a count.
        const bool counted = record.items > 0;
        item->setData(backupTime(record.ts, counted), QNBackupCellView::NameFieldRole);
        // The plural form of tr takes an int while the count is a qint64, so the count is capped
        // first: 3,000,000,000 shows as 2,147,483,647 instead of overflowing.
        item->setData(counted
                          ? tr("%Ln item(s)", nullptr, int(std::min<qint64>(record.items, INT_MAX)))
                          : QString(),
                      QNBackupCellView::CountFieldRole);
        m_model->appendRow(item);
    }
    // Clearing the model resets the selection without a selectionChanged signal. Without this
    // call, m_hasSelectedRecord and the Restore button would keep the state of the old rows.
    tableViewSelectionDidChange();
}

// Gives at most one record a day, as it compares with the history and also with the records
// gathered so far. With 3 May 2021 in the history, files for 3 May and 4 May give one record, for
// 4 May; a second file for 4 May adds nothing.
QList<QNBackupInfo> Backup_SBVC::recordsOnlyTheFolderKnows(const QStringList& files) const
{
    const QList<QNBackupInfo>& history = QNBackupInfoManager::shared()->backupHistory();
    QList<QNBackupInfo> extra;
    for (const QString& path : files) {
        const std::optional<QNBackupInfo> record = recordFromFileName(path);
        if (!record)
            continue;
        const auto known = [&](const QNBackupInfo& other) { return sameDay(other.ts, record->ts); };
        if (std::none_of(history.begin(), history.end(), known) &&
            std::none_of(extra.begin(), extra.end(), known))
            extra.append(*record);
    }
    return extra;
}

// Reads the day from what lies between the first underscore and the next dot. "x_3_5_2021.zip"
// leaves "3_5_2021", whose parts 3, 5 and 2021 make 3 May 2021; "x_03_05_2021.zip" gives the same.
// One more underscore before the day would make four parts, and the name is refused. The record
// gets midnight and zero items, which rebuildRows takes as the sign that time and count are
// unknown.
std::optional<QNBackupInfo> Backup_SBVC::recordFromFileName(const QString& path)
{
    if (!path.contains(QLatin1String(".zip")))
        return std::nullopt;
    const QString name = QFileInfo(path).fileName();
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    if (underscore < 0)
        return std::nullopt;
    const QString rest = name.mid(underscore + 1).trimmed();
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    // day_month_year, each without or with leading zeros.
    const QStringList parts = rest.left(dot).trimmed().split(QLatin1Char('_'));
    if (parts.size() != 3)
        return std::nullopt;
    bool dayRead = false;
    bool monthRead = false;
    bool yearRead = false;
    // QDate takes year, month and day, the reverse of the file name. A part that is not a number
    // reads as 0, and the flags checked next refuse it.
    const QDate date(parts.at(2).toInt(&yearRead), parts.at(1).toInt(&monthRead),
                     parts.at(0).toInt(&dayRead));
    // The length is checked because "21" would otherwise pass as the year 21. A day that does not
    // exist, such as 31_2_2021, fails at isValid.
    if (!dayRead || !monthRead || !yearRead || parts.at(2).size() != 4 || !date.isValid())
        return std::nullopt;
    return QNBackupInfo(QDateTime(date, QTime(0, 0)), 0);
}

// The path is worked out from the time stamp of the record and the container, so a record read
// from a file name is looked up in the same way as one from the history.
QString Backup_SBVC::archiveOf(const QNBackupInfo& record, const QString& container)
{
    return CloudDriveBackup::archiveOf(container, record.ts);
}

// Called by the selection model, and directly by rebuildRows after the rows have been replaced.
void Backup_SBVC::tableViewSelectionDidChange()
{
    m_hasSelectedRecord = m_mainTableView->selectionModel()->hasSelection();
    m_restoreBtn->setEnabled(m_hasSelectedRecord);
}

// Uses the table row as an index into m_backupInfoArray, which holds as long as rebuildRows is the
// one place that fills both. None when no row is selected.
std::optional<QNBackupInfo> Backup_SBVC::getSelectedItem() const
{
    const QModelIndexList rows = m_mainTableView->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    if (row < 0 || row >= m_backupInfoArray.size())
        return std::nullopt;
    return m_backupInfoArray.at(row);
}

// The first function makes the backup and uses no widget of the pane; the second receives its
// outcome and shows it.
void Backup_SBVC::backupClick()
{
    using Outcome = std::pair<BackupResult, qint64>;
    SaveRunner::run<Outcome>(
        this, tr("Saving ..."), std::function<Outcome()>([] {
            const BackupResult result = QNData::shared()->backupToICloudDriveFolder();
            // Taken right after the backup and within the same function, so that the count belongs
            // to this result.
            return Outcome{result, QNData::shared()->takeCloudBackupItemCount()};
        }),
        std::function<void(Outcome)>(
            [this](const Outcome& outcome) { backupFinished(outcome.first, outcome.second); }));
}

void Backup_SBVC::backupFinished(const BackupResult& result, qint64 items)
{
    // The history takes the backup only if it was stored, which can be so with warnings too. The
    // list is reloaded before the message, so it already shows the new backup when the message
    // appears.
    if (result.isStored()) {
        QNBackupInfoManager::shared()->update(Clock::now(), items);
        reloadData();
    }
    switch (result.kind) {
    case BackupResult::Kind::Done:
        alert(this, Dialogs::Kind::Information, tr("Success"), tr("Backup Status"),
              tr("Backup successfully created"));
        break;
    case BackupResult::Kind::DoneWithWarnings:
        alert(this, Dialogs::Kind::Warning, tr("Warning"), tr("Backup Status"), result.text);
        break;
    case BackupResult::Kind::Failed:
        alert(this, Dialogs::Kind::Critical, errorTitle(), tr("Backup Status"),
              tr("Error creating backup: %1")
                  .arg(result.text.isEmpty() ? tr("(unknown error)") : result.text));
        break;
    }
}

// Tells the user itself when the file is missing, so its callers just return. An empty path, left
// by a click without a selection or without a container, counts as missing too.
bool Backup_SBVC::selectedBackupIsThere()
{
    if (!m_selectedBackupFilePath.isEmpty() && QFileInfo(m_selectedBackupFilePath).isFile())
        return true;
    alert(this, Dialogs::Kind::Information, errorTitle(),
          tr("Selected backup file doesn't exist anymore!"),
          QDir::toNativeSeparators(m_selectedBackupFilePath));
    return false;
}

void Backup_SBVC::restoreClick()
{
    // The path is fixed at the click and kept in a member, because the restore starts later, from
    // the notification, and must take the archive the question was about.
    m_selectedBackupInfo = getSelectedItem();
    m_selectedBackupFilePath.clear();
    const QString container = CloudDrive::container();
    if (m_selectedBackupInfo && !container.isEmpty())
        m_selectedBackupFilePath = archiveOf(*m_selectedBackupInfo, container);

    // A click while the question is open closes it and asks nothing new.
    if (m_deleteAllPopover && m_deleteAllPopover->isShown()) {
        m_deleteAllPopover->close();
        m_deleteAllPopover->deleteLater();
        m_deleteAllPopover = nullptr;
        return;
    }
    // A transient popover can have closed by itself; the object is still there and makes room for
    // the next one.
    if (m_deleteAllPopover)
        m_deleteAllPopover->deleteLater();
    m_deleteAllPopover = nullptr;
    if (!selectedBackupIsThere())
        return;
    // The question says what the restore does, so the archive is read first.
    const BackupPreview preview =
        BackupPreview::of(m_selectedBackupFilePath, *FileModelStore::shared()->filesModel(),
                          AppPaths::documentsFolder());
    // A null error means that the archive could be read. Otherwise the click ends here, before the
    // user is asked to agree to a restore that cannot work.
    if (!preview.error.isNull()) {
        alert(this, Dialogs::Kind::Critical, errorTitle(), tr("Unable to restore the backup"),
              preview.error);
        return;
    }
    m_deleteAllPopover = new Popover(this);
    m_deleteAllPopover->setBehavior(Popover::Transient);
    m_deleteAllPopover->setCanBecomeKey(true);
    m_askRestore = new AskDeleteAllData;
    m_deleteAllPopover->setContentWidget(m_askRestore);
    m_askRestore->changeWarningType(true);
    m_askRestore->messageCtl()->setText(preview.question());
    // Must be the name observed in viewWillAppear; under another one, a confirmation would not
    // reach this pane.
    m_askRestore->setNotificationName(NotificationNames::ProceedWithCloudDriveRestoreNotification);
    m_deleteAllPopover->showRelativeTo({}, m_restoreBtn, Qt::BottomEdge);
}

// Runs after the confirmation, in three stages: beginCloudRestore prepares a job or refuses with a
// reason, the job runs under SaveRunner, and finishRestore completes it and gives the error, if
// there is one. Editors with unsaved changes are asked about first, and the user can stop the
// restore there.
void Backup_SBVC::qnRestoreAllData()
{
    // Checked again: the file can go while the question is open.
    if (!selectedBackupIsThere() || !UnsavedChangeQuestion::mayLeaveEditors(this))
        return;
    const QString path = m_selectedBackupFilePath;
    QString refusal;
    const std::shared_ptr<RestoreJob> job =
        QNData::shared()->beginCloudRestore(QFileInfo(path).fileName(), &refusal);
    if (!job) {
        restoreFinished(refusal);
        return;
    }
    // Both functions hold the shared pointer, so the job lives until its result and its text have
    // been read.
    SaveRunner::run(
        this, tr("Restoring ..."), [job] { job->run(); },
        [this, job] {
            restoreFinished(QNData::shared()->finishRestore(job), job->restoredText());
        });
}

// Reports the end of a restore, refused, failed or completed. The error decides by being null, not
// by being empty: an empty text that is not null still counts as a failure. The list is reloaded
// in either case, before the message.
void Backup_SBVC::restoreFinished(const QString& error, const QString& inventories)
{
    reloadData();
    if (!error.isNull()) {
        alert(this, Dialogs::Kind::Critical, errorTitle(), tr("Unable to restore the backup"),
              error);
        return;
    }
    // And what the records read keep that they could not read.
    QStringList told{tr("Your stowbook data has been restored from the backup file."), inventories,
                     QNData::shared()->takeReadingNote()};
    // Qt compares a null and an empty string as equal, so this removes both kinds, and the joined
    // text gets no stray blanks where there is nothing more to tell.
    told.removeAll(QString());
    alert(this, Dialogs::Kind::Information, tr("Success"), tr("Backup restored successfully"),
          told.join(QLatin1Char(' ')));
}

// Opens the backups folder inside the container, not the container itself. The URL serves to check
// the path; the folder is then opened by its local path.
void Backup_SBVC::showFilesClick()
{
    const QString container = CloudDrive::container();
    const QString title = tr("Unable to open the cloud drive folder");
    if (container.isEmpty()) {
        alert(this, Dialogs::Kind::Information, errorTitle(), title,
              tr("Please choose the cloud drive folder with \"%1\".").arg(chooseFolderText()));
        return;
    }
    const QUrl folder = QUrl::fromLocalFile(CloudDriveBackup::backupsFolder(container));
    if (!folder.isValid() || folder.isEmpty()) {
        alert(
            this, Dialogs::Kind::Information, errorTitle(), title,
            tr("Unable to open your cloud drive folder. Please choose the cloud drive folder with "
               "\"%1\".")
                .arg(chooseFolderText()));
        return;
    }
    DesktopLinks::openFolder(this, folder.toLocalFile());
}
