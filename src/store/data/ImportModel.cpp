#include "ImportModel.h"

#include "store/mapping/DataDocument.h"
#include "store/mapping/ReadContext.h"
#include "store/records/BACKSYNC_InventoryItem.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// The file's bytes, with the room after them that lets the parser read them in place.
QByteArray readWithPadding(QFile& file)
{
    const qint64 size = file.size();
    QByteArray bytes;
    bytes.reserve(size + DataDocument::Padding);
    bytes.resize(size);
    const qint64 read = file.read(bytes.data(), size);
    bytes.truncate(qMax<qint64>(read, 0));
    // A file that grew meanwhile, or one that tells no size.
    if (read == size)
        bytes += file.readAll();
    return bytes;
}

// The reader's reason is for the log; a value the root record refused is named in the user's
// language.
QString toldReason(const QString& reason, const ReadContext::Refusal& refusal)
{
    if (refusal.key.isNull())
        return reason;
    return QCoreApplication::translate("ImportModel", "The value %1 of \"%2\" cannot be read.")
        .arg(refusal.value, refusal.key);
}

} // namespace

ImportModel::ImportModel(QString appVersion) : m_appVersion(std::move(appVersion)) {}

bool ImportModel::dataFileExists(const QString& path)
{
    return QFileInfo::exists(path);
}

QString ImportModel::inventoryFilePath(const QString& primaryPath, const QString& fileID)
{
    if (fileID.isEmpty())
        return primaryPath;
    const QFileInfo primary(primaryPath);
    return primary.absolutePath() + QLatin1Char('/') + fileID + QLatin1Char('/') +
           primary.fileName();
}

std::shared_ptr<QNP_Model> ImportModel::openInventoryModelData(const QString& primaryPath,
                                                               const QString& fileID,
                                                               QString* error)
{
    if (error)
        error->clear();
    const QString path = inventoryFilePath(primaryPath, fileID);
    m_fingerprint = {};
    // Taken before the read: a change while reading then shows as a mismatch later.
    const FileFingerprint::Status before = FileFingerprint::statusOf(path);
    m_read = {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logError(file.errorString());
        if (error)
            *error = QStringLiteral("%1 (%2)").arg(
                QCoreApplication::translate("ImportModel", "Error opening data file."),
                file.errorString());
        return nullptr;
    }
    QByteArray bytes = readWithPadding(file);
    m_fingerprint = FileFingerprint::of(before, bytes);
    QString reason;
    QStringList notes;
    ReadContext::Refusal refusal;
    auto model = QNP_Model::fromData(std::move(bytes), &reason, &notes, &refusal, &m_read);
    if (model && !m_read.isEmpty())
        takeKeptValues(file);
    for (const QString& note : std::as_const(notes))
        m_log.append(note + QLatin1Char('\n'));
    if (!model) {
        logError(reason);
        if (error)
            *error = toldReason(reason, refusal);
        return nullptr;
    }
    if (!model->version)
        model->version = m_appVersion;
    model->allocateEmptyArrays();
    return model;
}

std::shared_ptr<QNP_Model> ImportModel::openMergeModelData(const QString& path,
                                                           const QString& fileID, QString* error)
{
    return openInventoryModelData(path, fileID, error);
}

std::shared_ptr<BACKSYNC_InventoryItem> ImportModel::openBackSyncFromData(const QByteArray& bytes,
                                                                          QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return nullptr;
    }
    const QJsonValue message =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(QJsonValue::Undefined);
    return BACKSYNC_InventoryItem::fromJson(message, ReadContext{}, error);
}

// The bytes went once parsed, so that a large file, its JSON and its records were not all alive
// at once; the text of what the records could not read is taken from the file read again, when
// it is still what was read.
void ImportModel::takeKeptValues(QFile& file)
{
    const QByteArray again = file.seek(0) ? file.readAll() : QByteArray();
    if (m_fingerprint.describes(again)) {
        m_read.resolve(again);
        return;
    }
    logError(QStringLiteral("The data file changed while it was read; the values its records "
                            "could not read are not kept."));
}

void ImportModel::logError(const QString& description)
{
    m_log.append(QStringLiteral("Error: %1\n").arg(description));
    qWarning("%s", qPrintable(description));
}
