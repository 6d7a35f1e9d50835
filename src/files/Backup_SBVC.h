#pragma once

#include "files/core/QNBackupInfo.h"
#include "store/data/QNData.h"
#include "ui/common/PreferencePane.h"

#include <QList>
#include <QPointer>

#include <optional>

class AskDeleteAllData;
class HoverTableView;
class Popover;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;

// The Backup pane of the preferences: switches the automatic cloud-drive backups on and off and
// sets how often they run, chooses the folder that stands for the cloud drive, makes a backup at
// once, lists the backups in the drive and restores one after a confirmation, and opens the
// backup folder in the file manager.
class Backup_SBVC : public PreferencePane {
    Q_OBJECT

public:
    explicit Backup_SBVC(QWidget* parent = nullptr);

    QString identifier() const override { return QStringLiteral("Backup_SBVC"); }
    QString toolbarItemImage() const override { return QStringLiteral("BackupPref"); }
    QString toolbarItemLabel() const override { return tr("Backup"); }

    void viewWillAppear() override;

    // The actions of the controls.
    void enableBackupsChanged();
    void frequencyChanged();
    void chooseFolderClick();
    void backupClick();
    void restoreClick();
    void qnRestoreAllData();
    void showFilesClick();

    // Whether the drive is there; makes its Backups folder when missing (a failure to make it
    // goes to *error but not into the answer).
    bool createICloudDriveFolder(QNData::BackupError* error);
    // The record of the selected row, if any.
    std::optional<QNBackupInfo> getSelectedItem() const;
    // Re-reads the history and rebuilds the list.
    void reloadData();

    // The number of days between automatic backups in force.
    int backupFrequencyInDays() const { return m_backupFrequencyInDays; }
    const QList<QNBackupInfo>& backupInfoArray() const { return m_backupInfoArray; }
    QString selectedBackupFilePath() const { return m_selectedBackupFilePath; }

    QCheckBox* enableBackups() const { return m_enableBackups; }
    QComboBox* frequencyCombo() const { return m_frequencyCombo; }
    QLabel* folderLabel() const { return m_folderLabel; }
    QPushButton* chooseFolderBtn() const { return m_chooseFolderBtn; }
    HoverTableView* mainTableView() const { return m_mainTableView; }
    QPushButton* backupBtn() const { return m_backupBtn; }
    QPushButton* restoreBtn() const { return m_restoreBtn; }
    QPushButton* showFilesBtn() const { return m_showFilesBtn; }
    Popover* deleteAllPopover() const;
    AskDeleteAllData* askRestore() const;

    // Shows what a backup gave and records a stored one in the history, with the items it
    // stored over all its inventories.
    void backupFinished(const BackupResult& result, qint64 items);

private:
    void setUpFields();
    void showFolder();
    void rebuildRows();
    QList<QNBackupInfo> recordsOnlyTheFolderKnows(const QStringList& files) const;
    static std::optional<QNBackupInfo> recordFromFileName(const QString& path);
    static QString archiveOf(const QNBackupInfo& record, const QString& container);
    void tableViewSelectionDidChange();
    void restoreFinished(const QString& error, const QString& inventories = {});
    // Whether the selected backup's archive is still a file; if not, says so.
    bool selectedBackupIsThere();

    QCheckBox* m_enableBackups;
    QComboBox* m_frequencyCombo;
    QLabel* m_folderLabel;
    QPushButton* m_chooseFolderBtn;
    HoverTableView* m_mainTableView;
    QStandardItemModel* m_model;
    QPushButton* m_backupBtn;
    QPushButton* m_restoreBtn;
    QPushButton* m_showFilesBtn;
    QPointer<Popover> m_deleteAllPopover;
    QPointer<AskDeleteAllData> m_askRestore;

    QList<QNBackupInfo> m_backupInfoArray;
    bool m_uiInitDone = false;
    bool m_hasSelectedRecord = false;
    std::optional<QNBackupInfo> m_selectedBackupInfo;
    QString m_selectedBackupFilePath;
    bool m_enableAutoBackups = false;
    int m_backupFrequencyInDays = 30;
};
