/*
 * Holds one root record behind a mutex and writes it to a file on request. flushToDisk() fetches
 * the record through archive(), stamps it, converts it and writes the bytes; a missing record or a
 * failed conversion ends it before the path is touched. getSuggestedPath() needs no record, only
 * the settings.
 */
#include "ModelExport.h"

#include "platform/AtomicFileWriter.h"
#include "platform/UserDefaults.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ModelExport)
};

} // namespace

std::shared_ptr<QNP_Model> ModelExport::archive() const
{
    QMutexLocker lock(&m_mutex);
    return m_archive;
}

void ModelExport::setArchive(std::shared_ptr<QNP_Model> record)
{
    QMutexLocker lock(&m_mutex);
    m_archive = std::move(record);
}

QString ModelExport::flushToDisk(const QString& path)
{
    // The lock covers only the pointer, not the conversion or the write; this reference keeps the
    // record alive if setArchive() replaces it meanwhile.
    const std::shared_ptr<QNP_Model> record = archive();
    if (!record)
        return Messages::tr("There is no record to export.");
    record->version = QCoreApplication::applicationVersion();
    QString error;
    const QByteArray bytes = record->toData(&error);
    if (!error.isNull())
        return error;
    return AtomicFileWriter::write(path, bytes);
}

QUrl ModelExport::getSuggestedPath()
{
    const QString path = UserDefaults::stringForKey(QStringLiteral("exportPath"));
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (!file.exists() && !file.absoluteDir().exists())
        return {};
    return QUrl::fromLocalFile(file.absoluteFilePath());
}
