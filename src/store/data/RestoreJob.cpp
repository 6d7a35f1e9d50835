#include "RestoreJob.h"

#include "BackupContents.h"
#include "BackupEntryNames.h"
#include "FileModelStore.h"
#include "RestoredInventoryList.h"
#include "SBFilesModel.h"
#include "files/core/ZipBackups.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

bool isJson(const QByteArray& bytes)
{
    QJsonParseError parseError{};
    QJsonDocument::fromJson(bytes, &parseError);
    return parseError.error == QJsonParseError::NoError;
}

// A data file of another kind, or one cut short or overwritten: the reader's words would name
// the offset of a character.
QString notJson()
{
    return Messages::tr("The backup's data file \"%1\" holds no inventory records that can be "
                        "read: the backup is damaged, or a file of another kind lies under that "
                        "name. Nothing was changed.")
        .arg(QLatin1String(QNData::DataFileName));
}

QString readAll(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    *bytes = file.readAll();
    return {};
}

} // namespace

RestoreJob::RestoreJob(ArchiveGuard guard, QString archive, QString documentsFolder,
                       QNData::LoadRequest request)
    : m_guard(std::move(guard)), m_archive(std::move(archive)),
      m_documentsFolder(std::move(documentsFolder)), m_request(std::move(request))
{
}

QString RestoreJob::run()
{
    if (m_ran)
        return m_error;
    m_ran = true;
    // Only what a backup holds reaches the documents folder; the rest is named afterwards.
    const auto select = [this](const QStringList& files, const ZipBackups::EntryReader& read) {
        const QSet<QString> chosen = BackupContents::select(files, read);
        for (const QString& file : files)
            if (!chosen.contains(file))
                m_leftOut.append(file);
        m_leftOut.sort();
        return chosen;
    };
    const ZipResult unpacked = ZipBackups::shared()->unzipArchive(
        m_archive, m_documentsFolder,
        [this](const QString& folder) { return verifyBackup(folder, &m_backupList); },
        &BackupEntryNames::describe, select);
    if (!unpacked.isSuccess()) {
        m_leftOut.clear();
        m_error = unpacked.localizedDescription();
        return m_error;
    }
    m_unpacked = true;
    QNData::shared()->appendRestoreLog(QStringLiteral("ZIP handling DONE\n"));
    // The list as the user knows it, taken when the restore began: nothing is read or
    // written before the archive is known to be good.
    writeInventoryList(m_request.fileList);
    m_load = QNData::readApplicationData(m_request);
    return m_load.error.isNull() ? m_listError : m_load.error;
}

QString RestoreJob::backupInventoriesText() const
{
    return inventoriesText(m_backupNames);
}

QString RestoreJob::restoredText() const
{
    return QStringList{backupInventoriesText(), BackupContents::leftOutText(m_leftOut)}
        .join(u' ')
        .trimmed();
}

void RestoreJob::writeInventoryList(const std::shared_ptr<SBFilesModel>& before)
{
    const RestoredInventoryList restored(m_backupList, before);
    m_backupNames = restored.backupNames();
    const std::shared_ptr<SBFilesModel> merged = restored.merged(m_documentsFolder);
    // The file on disk is the archive's, or without one the list as it was: left as it is
    // when it names everything already.
    const std::shared_ptr<SBFilesModel>& onDisk = m_backupList ? m_backupList : before;
    if (onDisk && merged->toJson() == onDisk->toJson())
        return;
    const QString error = FileModelStore::writeModel(*merged, m_documentsFolder);
    if (error.isNull())
        return;
    m_listError = Messages::tr("The backup was restored, but the list of inventories could not "
                               "be written, so inventories made since the backup may be missing "
                               "from it: %1")
                      .arg(error);
    QNData::shared()->appendRestoreLog(QStringLiteral("Error: %1\n").arg(m_listError));
}

// A restore replaces the inventories' files; an archive whose data file or inventory list
// cannot be read would leave an inventory that cannot be opened, so it is refused before
// anything is moved.
QString RestoreJob::verifyBackup(const QString& unpackedFolder, std::shared_ptr<SBFilesModel>* list)
{
    const QString dataFile =
        unpackedFolder + QLatin1Char('/') + QLatin1String(QNData::DataFileName);
    const QString listFile =
        unpackedFolder + QLatin1Char('/') + QLatin1String(FileModelStore::applicationModelFileName);
    const bool hasData = QFileInfo::exists(dataFile);
    const bool hasList = QFileInfo::exists(listFile);
    if (!hasData && !hasList)
        return notABackup();
    QByteArray bytes;
    if (hasData) {
        QString reason = readAll(dataFile, &bytes);
        if (reason.isNull() && !QNP_Model::fromData(bytes, &reason)) {
            if (!isJson(bytes))
                return notJson();
            reason = reason.isNull() ? Messages::tr("no inventory in it") : reason;
        }
        if (!reason.isNull())
            return Messages::tr("The backup's data file \"%1\" cannot be read: %2")
                .arg(QLatin1String(QNData::DataFileName), reason);
    }
    if (hasList) {
        const QString reason = readAll(listFile, &bytes);
        return reason.isNull() ? readInventoryList(bytes, list) : listUnreadable(reason);
    }
    return {};
}

QString RestoreJob::notABackup()
{
    return Messages::tr(
               "The archive is not a backup of an inventory: it holds neither \"%1\" nor \"%2\".")
        .arg(QLatin1String(QNData::DataFileName),
             QLatin1String(FileModelStore::applicationModelFileName));
}

QString RestoreJob::listUnreadable(const QString& reason)
{
    return Messages::tr("The backup's inventory list \"%1\" cannot be read: %2")
        .arg(QLatin1String(FileModelStore::applicationModelFileName), reason);
}

QString RestoreJob::readInventoryList(const QByteArray& bytes, std::shared_ptr<SBFilesModel>* list)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (!document.isObject())
        return listUnreadable(parseError.error != QJsonParseError::NoError
                                  ? parseError.errorString()
                                  : Messages::tr("it does not hold a JSON object"));
    *list = SBFilesModel::fromJson(document.object(), nullptr);
    return {};
}

QString RestoreJob::inventoriesText(const QStringList& names)
{
    if (names.isEmpty())
        return {};
    QStringList quoted;
    const QLocale locale;
    for (const QString& name : names)
        quoted.append(locale.quoteString(name));
    return Messages::tr("Inventories in the backup: %1.").arg(locale.createSeparatedList(quoted));
}
