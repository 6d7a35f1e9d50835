#include "QNData.h"

#include "FileModelStore.h"
#include "InventoryHold.h"
#include "SBFilesModel.h"
#include "SampleInventory.h"
#include "StagedRemovals.h"
#include "files/core/ArchiveGuard.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/SafePath.h"
#include "store/mapping/DataDocument.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QTimer>

#include <optional>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

// The kept copy's data and records when it holds an inventory, else none with *error set.
std::optional<std::pair<QByteArray, std::shared_ptr<QNP_Model>>> readKeptCopy(const QString& path,
                                                                              QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    auto model = QNP_Model::fromData(bytes, error);
    if (!model) {
        if (error->isNull())
            *error = Messages::tr("no inventory in it");
        return std::nullopt;
    }
    return std::pair{std::move(bytes), std::move(model)};
}

// The item's flag as the store reads it: true, or a number other than 0.
bool archivedIn(const DataValue& item)
{
    bool archived = false;
    if (item.isObject())
        item.forEachMember([&archived](QByteArrayView key, const DataValue& value) {
            if (key == "archived")
                archived =
                    value.isBool() ? value.toBool() : value.isNumber() && value.toDouble() != 0;
        });
    return archived;
}

// The items of a data file, the archived ones apart, counted without making its records (a
// start may ask while the inventory loads); none when it does not read.
DeletionCounts::Inventory itemsIn(const QByteArray& bytes)
{
    DataDocument document;
    if (!document.parse(bytes)) {
        QString error;
        const auto model = QNP_Model::fromData(bytes, &error);
        return model ? DeletionCounts::ofInventory(*model) : DeletionCounts::Inventory();
    }
    DeletionCounts::Inventory counts;
    const DataValue root = document.root();
    if (root.isObject())
        root.forEachMember([&counts](QByteArrayView key, const DataValue& value) {
            if (key != "a_cat" || !value.isArray())
                return;
            counts = {};
            value.forEachElement([&counts](const DataValue& item) {
                ++(archivedIn(item) ? counts.archived : counts.items);
            });
        });
    return counts;
}

QByteArray hashOfFile(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

// A kept copy as the put-back sees it: its hash, and its items when it reads and holds the
// user's work, as keeping decides (SampleInventory::needsKeeping).
struct KeptContent {
    QByteArray hash;
    std::optional<qsizetype> items;
};

// Remembered for as long as the copy stays as it is, so that the file sheet need not read a
// large copy each time it is shown.
KeptContent contentOf(const QFileInfo& copy, const SampleInventory& sample)
{
    struct Known {
        qint64 size;
        QDateTime modified;
        KeptContent content;
    };
    static QHash<QString, Known> known;
    const auto found = known.constFind(copy.filePath());
    if (found != known.cend() && found->size == copy.size() &&
        found->modified == copy.lastModified())
        return found->content;
    QString error;
    const auto read = readKeptCopy(copy.filePath(), &error);
    KeptContent content;
    if (read) {
        content.hash = QCryptographicHash::hash(read->first, QCryptographicHash::Sha256);
        if (sample.needsKeeping(read->first))
            content.items = read->second->assetscat ? read->second->assetscat->size() : 0;
    }
    if (sample.isKnown())
        known.insert(copy.filePath(), Known{copy.size(), copy.lastModified(), content});
    return content;
}

// Whether the copy holds what the data file holds, byte for byte: putting it back would change
// nothing.
bool sameAs(const QFileInfo& copy, const KeptContent& content, const QFileInfo& dataFile)
{
    return dataFile.exists() && dataFile.size() == copy.size() &&
           hashOfFile(dataFile.filePath()) == content.hash;
}

// "<data file>.before-sample-yyyyMMdd-HHmmss[-n]": the time in its name.
QDateTime keptTime(const QFileInfo& copy)
{
    const QString name = copy.fileName();
    const qsizetype at = name.indexOf(QLatin1String(QNData::BeforeSampleInfix));
    const QString stamp =
        name.mid(at + qstrlen(QNData::BeforeSampleInfix), QStringLiteral("yyyyMMdd-HHmmss").size());
    const QDateTime time = QDateTime::fromString(stamp, QStringLiteral("yyyyMMdd-HHmmss"));
    return time.isValid() ? time : copy.lastModified();
}

// The sample's files in the folder that the records do not name; links are left alone.
int removeSampleFiles(const QString& folder, const SampleInventory& sample, const QNP_Model& kept)
{
    const QSet<QString> named = StagedRemovals::namedFiles(kept);
    int removed = 0;
    for (const QString& name : sample.fileNames()) {
        const QFileInfo file(folder + QLatin1Char('/') + name);
        if (named.contains(name) || file.isSymLink() || !file.isFile())
            continue;
        if (QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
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

QString QNData::keepDataFileBeside(const QString& dataFile, const char* infix, QString* error)
{
    const QString base =
        dataFile + QLatin1String(infix) + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = Messages::tr("The data file cannot be kept before it is replaced: %1")
                     .arg(file.errorString());
        return {};
    }
    *error = AtomicFileWriter::write(target, file.readAll());
    return error->isNull() ? target : QString();
}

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
        result.error = InventoryHold::busyText();
        return result;
    }
    if (!QFileInfo::exists(archive)) {
        result.error = Messages::tr("The sample inventory \"trial_dataset.zip\" is missing.");
        return result;
    }
    const QString primary =
        AppPaths::documentsFolder() + QLatin1Char('/') + QLatin1String(DataFileName);
    if (SampleInventory::of(archive).fileNeedsKeeping(primary)) {
        QString error;
        result.keptAs = keepDataFileBeside(primary, BeforeSampleInfix, &error);
        if (!error.isNull()) {
            result.error = error;
            return result;
        }
    }
    // The archive holds the primary inventory alone, so the restore opens it.
    const QString error = restoreFromFilePath(archive);
    if (!error.isNull())
        result.error = error;
    result.inventory = FileModelStore::shared()->currentFileDisplayName();
    return result;
}

std::optional<QNData::KeptCopy> QNData::keptBeforeSample(const QString& documentsFolder,
                                                         const QString& archive)
{
    // The names carry the time, so the newest sorts last.
    const QString prefix = QLatin1String(DataFileName) + QLatin1String(BeforeSampleInfix);
    const QFileInfoList kept =
        QDir(documentsFolder)
            .entryInfoList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    const SampleInventory& sample = SampleInventory::of(archive);
    const QFileInfo primary(documentsFolder + QLatin1Char('/') + QLatin1String(DataFileName));
    for (auto copy = kept.crbegin(); copy != kept.crend(); ++copy) {
        if (copy->isSymLink())
            continue;
        const KeptContent content = contentOf(*copy, sample);
        if (content.items && !sameAs(*copy, content, primary))
            return KeptCopy{copy->filePath(), keptTime(*copy), *content.items};
    }
    return std::nullopt;
}

DeletionCounts::Inventory QNData::primaryItemCounts() const
{
    const QString primary =
        AppPaths::documentsFolder() + QLatin1Char('/') + QLatin1String(DataFileName);
    if (m_appData && QDir::cleanPath(dataFilePath()) == QDir::cleanPath(primary))
        return DeletionCounts::ofInventory(*m_appData);
    QFile file(primary);
    return file.open(QIODevice::ReadOnly) ? itemsIn(file.readAll()) : DeletionCounts::Inventory();
}

QNData::PutBackResult QNData::putBackBeforeSample(const QString& archive)
{
    assertGuiThread();
    PutBackResult result;
    if (InventoryHold::isHeld()) {
        result.error = InventoryHold::busyText();
        return result;
    }
    const QString documents = AppPaths::documentsFolder();
    // Before the guard, which reading the sample's archive takes.
    const SampleInventory& sample = SampleInventory::of(archive);
    const std::optional<KeptCopy> kept = keptBeforeSample(documents, archive);
    // No backup may take the folder half way, nor a restore replace it meanwhile.
    const ArchiveGuard guard = ArchiveGuard::tryAcquire();
    if (!guard.isHeld()) {
        result.error = ArchiveGuard::busyText();
        return result;
    }
    if (!kept) {
        result.error = Messages::tr("No primary inventory from before the sample data is kept.");
        return result;
    }
    QString reason;
    const auto read = readKeptCopy(kept->path, &reason);
    if (!read) {
        result.error = Messages::tr("The kept copy \"%1\" cannot be read: %2")
                           .arg(QDir::toNativeSeparators(kept->path), reason);
        return result;
    }
    drainSaves();
    const QString primary = documents + QLatin1Char('/') + QLatin1String(DataFileName);
    const bool primaryHoldsOwn = sample.fileNeedsKeeping(primary);
    if (primaryHoldsOwn) {
        result.keptAs = keepDataFileBeside(primary, BeforePutBackInfix, &result.error);
        if (!result.error.isNull())
            return result;
    }
    reason = AtomicFileWriter::write(primary, read->first);
    if (!reason.isNull()) {
        result.error = Messages::tr("The primary data file cannot be written: %1").arg(reason);
        return result;
    }
    // Its data is the primary inventory's now.
    QFile::remove(kept->path);
    result.items = kept->items;
    // The sample's files stay while a kept copy of the sample and the user's records names them.
    if (!primaryHoldsOwn)
        result.sampleFilesRemoved = removeSampleFiles(documents, sample, *read->second);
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
