#include "QNData.h"

#include "InventoryHold.h"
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

// Copies the data file to "<name>.before-sample-<yyyyMMdd-HHmmss>", never over an earlier copy.
QString keepBeforeSample(const QString& dataFile, QString* error)
{
    const QString base = dataFile + QStringLiteral(".before-sample-") +
                         Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            Messages::tr("The primary data file cannot be kept before the sample replaces it: %1")
                .arg(file.errorString());
        return {};
    }
    *error = AtomicFileWriter::write(target, file.readAll());
    return error->isNull() ? target : QString();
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
    QString text = error;
    if (!keptAs.isEmpty()) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += Messages::tr("Your earlier primary inventory was kept as \"%1\".")
                    .arg(QDir::toNativeSeparators(keptAs));
    }
    return text;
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
        result.keptAs = keepBeforeSample(primary, &error);
        if (!error.isNull()) {
            result.error = Messages::tr("Restore failed: %1").arg(error);
            return result;
        }
    }
    const QString error = restoreFromFilePath(archive);
    if (!error.isNull())
        result.error = Messages::tr("Restore failed: %1").arg(error);
    return result;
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
