#include "RestoreJob.h"

#include "FileModelStore.h"
#include "files/core/ZipBackups.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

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
    const ZipResult unpacked =
        ZipBackups::shared()->unzipArchive(m_archive, m_documentsFolder, verifyBackup);
    if (!unpacked.isSuccess()) {
        m_error = unpacked.localizedDescription();
        return m_error;
    }
    m_unpacked = true;
    QNData::shared()->appendRestoreLog(QStringLiteral("ZIP handling DONE\n"));
    m_load = QNData::readApplicationData(m_request);
    return m_load.error;
}

// A restore replaces the inventories' files; an archive whose data file or inventory list
// cannot be read would leave an inventory that cannot be opened, so it is refused before
// anything is moved.
QString RestoreJob::verifyBackup(const QString& unpackedFolder)
{
    const QString dataFile =
        unpackedFolder + QLatin1Char('/') + QLatin1String(QNData::DataFileName);
    const QString listFile =
        unpackedFolder + QLatin1Char('/') + QLatin1String(FileModelStore::applicationModelFileName);
    const bool hasData = QFileInfo::exists(dataFile);
    const bool hasList = QFileInfo::exists(listFile);
    if (!hasData && !hasList)
        return Messages::tr(
                   "The archive is not a backup of an inventory: it holds neither \"%1\" nor "
                   "\"%2\".")
            .arg(QLatin1String(QNData::DataFileName),
                 QLatin1String(FileModelStore::applicationModelFileName));
    QByteArray bytes;
    if (hasData) {
        QString reason = readAll(dataFile, &bytes);
        if (reason.isNull() && !QNP_Model::fromData(bytes, &reason))
            reason = reason.isNull() ? Messages::tr("no inventory in it") : reason;
        if (!reason.isNull())
            return Messages::tr("The backup's data file \"%1\" cannot be read: %2")
                .arg(QLatin1String(QNData::DataFileName), reason);
    }
    if (hasList) {
        QString reason = readAll(listFile, &bytes);
        QJsonParseError parseError{};
        if (reason.isNull() && !QJsonDocument::fromJson(bytes, &parseError).isObject())
            reason = parseError.error != QJsonParseError::NoError
                         ? parseError.errorString()
                         : Messages::tr("it does not hold a JSON object");
        if (!reason.isNull())
            return Messages::tr("The backup's inventory list \"%1\" cannot be read: %2")
                .arg(QLatin1String(FileModelStore::applicationModelFileName), reason);
    }
    return {};
}
