#include "QNData.h"

#include "FileModelStore.h"
#include "InventoryHold.h"
#include "SBFilesModel.h"
#include "files/core/ArchiveGuard.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/SafePath.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

#include <optional>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

template <class List> bool holds(const List& list)
{
    return list && !list->isEmpty();
}

// Whether the data file holds anything a user would miss; one that cannot be read counts.
bool holdsRecords(const QString& dataFile)
{
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty())
        return false;
    QString error;
    const auto m = QNP_Model::fromData(bytes, &error);
    if (!m)
        return true;
    return holds(m->assetscat) || holds(m->liabilitycat) || holds(m->qnLogArray) ||
           holds(m->tags) || holds(m->rooms) || holds(m->locationsArray) ||
           holds(m->documentsArray) || holds(m->journal) || holds(m->events) ||
           holds(m->documents) || holds(m->locdocs) || holds(m->collections) ||
           holds(m->contacts) || holds(m->insurance) || holds(m->claims) || holds(m->loans) ||
           holds(m->trips) || holds(m->packing);
}

// Copies the data file to "<name><infix><yyyyMMdd-HHmmss>", never over an earlier copy.
QString keepBeside(const QString& dataFile, const char* infix, QString* error)
{
    const QString base =
        dataFile + QLatin1String(infix) + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = Messages::tr("The primary data file cannot be kept before it is replaced: %1")
                     .arg(file.errorString());
        return {};
    }
    *error = AtomicFileWriter::write(target, file.readAll());
    return error->isNull() ? target : QString();
}

// The kept copy's data when it holds an inventory, else none with *error set.
std::optional<QByteArray> readKeptCopy(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (!QNP_Model::fromData(bytes, error)) {
        if (error->isNull())
            *error = Messages::tr("no inventory in it");
        return std::nullopt;
    }
    return bytes;
}

// Streams the file to a new target; an existing target, even a link, is never written.
bool copyToNewFile(const QString& source, const QString& target)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    QByteArray buffer(65536, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read == 0 && out.flush())
            return true;
        if (read < 0 || out.write(buffer.constData(), read) != read)
            break;
    }
    out.close();
    out.remove();
    return false;
}

} // namespace

QString QNData::SampleDataResult::message() const
{
    QStringList lines;
    if (!error.isEmpty())
        lines.append(error);
    else
        lines.append(Messages::tr("The sample inventory is now the primary inventory \"%1\", "
                                  "which is open.")
                         .arg(inventory));
    if (!keptAs.isEmpty())
        lines.append(Messages::tr("Your earlier primary inventory was kept as \"%1\".")
                         .arg(QDir::toNativeSeparators(keptAs)));
    return lines.join(QLatin1Char('\n'));
}

QNData::SampleDataResult QNData::getTrialApplicationData(const QString& archive)
{
    assertGuiThread();
    SampleDataResult result;
    const auto reload = qScopeGuard(
        [] { NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched); });
    // Before the primary data file is copied aside.
    if (InventoryHold::isHeld()) {
        result.error = Messages::tr("Restore failed: %1").arg(InventoryHold::busyText());
        return result;
    }
    if (!QFileInfo::exists(archive)) {
        result.error =
            Messages::tr("Restore failed: %1")
                .arg(Messages::tr("the sample inventory \"trial_dataset.zip\" is missing."));
        return result;
    }
    const QString primary =
        AppPaths::documentsFolder() + QLatin1Char('/') + QLatin1String(DataFileName);
    if (holdsRecords(primary)) {
        QString error;
        result.keptAs = keepBeside(primary, BeforeSampleInfix, &error);
        if (!error.isNull()) {
            result.error = Messages::tr("Restore failed: %1").arg(error);
            return result;
        }
    }
    // The archive holds the primary inventory alone, so the restore opens it.
    const QString error = restoreFromFilePath(archive);
    if (!error.isNull())
        result.error = Messages::tr("Restore failed: %1").arg(error);
    result.inventory = FileModelStore::shared()->currentFileDisplayName();
    return result;
}

QString QNData::keptBeforeSample(const QString& documentsFolder)
{
    // The names carry the time, so the newest sorts last.
    const QString prefix = QLatin1String(DataFileName) + QLatin1String(BeforeSampleInfix);
    const QFileInfoList kept =
        QDir(documentsFolder)
            .entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    for (auto copy = kept.crbegin(); copy != kept.crend(); ++copy)
        if (!copy->isSymLink())
            return copy->filePath();
    return {};
}

QNData::PutBackResult QNData::putBackBeforeSample()
{
    assertGuiThread();
    PutBackResult result;
    if (InventoryHold::isHeld()) {
        result.error = InventoryHold::busyText();
        return result;
    }
    // No backup may take the folder half way, nor a restore replace it meanwhile.
    const ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld()) {
        result.error = ArchiveGuard::busyText();
        return result;
    }
    const QString documents = AppPaths::documentsFolder();
    const QString kept = keptBeforeSample(documents);
    if (kept.isEmpty()) {
        result.error = Messages::tr("No primary inventory from before the sample data is kept.");
        return result;
    }
    QString reason;
    const std::optional<QByteArray> bytes = readKeptCopy(kept, &reason);
    if (!bytes) {
        result.error = Messages::tr("The kept copy \"%1\" cannot be read: %2")
                           .arg(QDir::toNativeSeparators(kept), reason);
        return result;
    }
    drainSaves();
    const QString primary = documents + QLatin1Char('/') + QLatin1String(DataFileName);
    if (holdsRecords(primary)) {
        result.keptAs = keepBeside(primary, BeforePutBackInfix, &result.error);
        if (!result.error.isNull())
            return result;
    }
    reason = AtomicFileWriter::write(primary, *bytes);
    if (!reason.isNull()) {
        result.error = Messages::tr("The primary data file cannot be written: %1").arg(reason);
        return result;
    }
    // Its data is the primary inventory's now.
    QFile::remove(kept);
    result.error = openPrimaryInventory();
    return result;
}

QString QNData::openPrimaryInventory()
{
    const std::shared_ptr<SBFilesModel> list = FileModelStore::shared()->filesModel();
    list->LastFile = QStringLiteral("1");
    QString error = FileModelStore::shared()->saveWithModel(list);
    if (error.isNull())
        error = getApplicationData();
    if (m_windowTitleRefresh)
        QTimer::singleShot(0, QCoreApplication::instance(), m_windowTitleRefresh);
    return error;
}

int QNData::exportDocumentsToFolder(const QList<std::shared_ptr<QNP_InventoryDocument>>& documents,
                                    const QString& folder) const
{
    const QString inventory = inventoryFolder();
    int notExported = 0;
    for (const auto& document : documents) {
        const QString path = document ? document->path.value_or(QString()) : QString();
        const QString source = SafePath::regularFileInside(path, inventory);
        const QString target = folder + QLatin1Char('/') + QFileInfo(path).fileName();
        const bool exported = !source.isEmpty() && SafePath::isInside(target, folder) &&
                              copyToNewFile(source, target);
        notExported += exported ? 0 : 1;
    }
    return notExported;
}
