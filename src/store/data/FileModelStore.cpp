/*
 * Reads and writes the inventory list as JSON and keeps, beside the live list, a copy of what the
 * file last held and a fingerprint of that file. Loading and each successful save renew that pair
 * through remember(); saveWithModel() uses it to notice a file changed elsewhere and to merge
 * before writing. readModel() ends with a new default list, the list as read, or one made by
 * InventoryListRepair. The static functions use no member, so they can run before a result is
 * installed with setFilesModel().
 */
#include "FileModelStore.h"

#include "DocumentsInventories.h"
#include "InventoryListRepair.h"
#include "SBFileInfo.h"
#include "SBFilesModel.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFileWriter.h"
#include "platform/SafePath.h"
#include "platform/TraceLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(FileModelStore)
};

QString listPath(const QString& documentsFolder)
{
    return documentsFolder + QLatin1Char('/') +
           QLatin1String(FileModelStore::applicationModelFileName);
}

// One copy of the list per application version, in case a newer version changes it badly.
void keepVersionCopy(const QString& file, const QString& documentsFolder)
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty() || !QFileInfo::exists(file))
        return;
    const QString copy = documentsFolder + QLatin1Char('/') +
                         QLatin1String(OwnFiles::VersionBackupPrefix) + version +
                         QStringLiteral(".json");
    // A copy already there is kept, so it shows the list as it was when first read whole under
    // that version. A failed copy is only logged and does not stop the load.
    if (!QFileInfo::exists(copy) && !QFile::copy(file, copy))
        qWarning("Couldn't create app version backup for the file list model");
}

std::shared_ptr<SBFilesModel> defaultList()
{
    auto list = std::make_shared<SBFilesModel>();
    auto primary = std::make_shared<SBFileInfo>();
    // openFileID() treats this ID as the primary inventory and returns an empty file ID for it.
    primary->ID = QStringLiteral("1");
    primary->Name = SBFileInfo::defaultPrimaryName();
    list->FileList.append(primary);
    list->LastFile = primary->ID;
    return list;
}

} // namespace

FileModelStore::FileModelStore()
    : m_filesModel(std::make_shared<SBFilesModel>()), m_read(std::make_shared<SBFilesModel>())
{
}

FileModelStore* FileModelStore::shared()
{
    static FileModelStore store;
    return &store;
}

void FileModelStore::setFilesModel(std::shared_ptr<SBFilesModel> model, const FileFingerprint& read)
{
    // A null model becomes an empty list, which keeps filesModel() from returning null.
    m_filesModel = model ? std::move(model) : std::make_shared<SBFilesModel>();
    remember(*m_filesModel, read);
}

void FileModelStore::remember(const SBFilesModel& list, const FileFingerprint& fingerprint)
{
    // A copy, because callers change the live list in place: a shared pointer would change along
    // with it, and the merge could no longer tell what was changed here.
    m_read = list.copy();
    m_fingerprint = fingerprint;
}

QString FileModelStore::loadModel(QStringList* notes)
{
    ReadResult result = readModel(AppPaths::documentsFolder());
    if (notes)
        notes->append(result.notes);
    // Model and error are independent: a default list that could not be written is installed, and
    // the reason is still returned.
    if (result.model)
        setFilesModel(std::move(result.model), result.fingerprint);
    return result.error;
}

QString FileModelStore::saveWithModel(const std::shared_ptr<SBFilesModel>& model)
{
    if (!model)
        return {};
    const QString documents = AppPaths::documentsFolder();
    const QString path = listPath(documents);
    // A list removed meanwhile holds nothing to keep; one never read here may hold anything.
    if ((!m_fingerprint.isKnown() || !m_fingerprint.matches(path)) && QFileInfo::exists(path)) {
        const ReadResult theirs = readListFile(path);
        if (!theirs.model)
            return Messages::tr(
                       "The inventory list was changed by another program and cannot be read, "
                       "so it was not overwritten: %1")
                .arg(theirs.error);
        // Merges three lists: m_read is the common base, theirs the file as it is now, and model
        // holds the changes made here and receives the result.
        model->mergeOnto(*m_read, *theirs.model);
    }
    FileFingerprint written;
    const QString error = writeModel(*model, documents, &written);
    // After a failed write the old pair stays, so the next save again compares with the file as
    // last read or written.
    if (error.isNull())
        remember(*model, written);
    return error;
}

QString FileModelStore::currentFileName() const
{
    for (const auto& entry : std::as_const(m_filesModel->FileList))
        if (entry->ID == m_filesModel->LastFile)
            return entry->Name;
    return QString(QLatin1String(""));
}

QString FileModelStore::currentFileDisplayName() const
{
    for (const auto& entry : std::as_const(m_filesModel->FileList))
        if (entry->ID == m_filesModel->LastFile)
            return entry->displayName();
    return QString(QLatin1String(""));
}

bool FileModelStore::hasOnlyPrimaryModel() const
{
    // An empty list, as before the first load, also counts as primary only.
    return m_filesModel->FileList.size() < 2;
}

FileModelStore::ReadResult FileModelStore::readModel(const QString& documentsFolder)
{
    const QString path = listPath(documentsFolder);
    // A default list is made only when no other inventory has a folder; otherwise it would leave
    // those inventories unlisted, so a missing list then goes to the repair below.
    if (!QFileInfo::exists(path) && DocumentsInventories::folders(documentsFolder).isEmpty()) {
        ReadResult result;
        result.model = defaultList();
        result.error = writeModel(*result.model, documentsFolder, &result.fingerprint);
        return result;
    }
    QByteArray bytes;
    ReadResult read = QFileInfo::exists(path) ? readListFile(path, &bytes) : ReadResult{};
    // Any note counts as a loss: a list that parsed but has notes is repaired too, and does not
    // become the version copy.
    if (read.model && read.notes.isEmpty()) {
        keepVersionCopy(path, documentsFolder);
        return read;
    }
    // For a missing list both are empty, so the repair gets no reason and no bytes. Two notes "a"
    // and "b" give "a; b".
    const QString reason = read.error.isNull() ? read.notes.join(QStringLiteral("; ")) : read.error;
    InventoryListRepair::Outcome repaired =
        InventoryListRepair::repair(documentsFolder, path, bytes, reason);
    // The error stays null even if the read failed, since the repaired list takes its place; the
    // reason has gone to the repair.
    ReadResult result;
    result.model = std::move(repaired.list);
    result.fingerprint = repaired.written;
    result.notes = read.notes;
    result.repaired = repaired.note;
    return result;
}

FileModelStore::ReadResult FileModelStore::readListFile(const QString& path, QByteArray* read)
{
    ReadResult result;
    // Has to come before the read. Taken afterwards, it could pair the status of a newer file with
    // the hash of older bytes, and matches() would accept that status without reading the file.
    const FileFingerprint::Status before = FileFingerprint::statusOf(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error =
            Messages::tr("Unable to read the inventory list: %1").arg(file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    // Handed out before parsing, so that the repair also gets the bytes of a list that is not
    // valid JSON.
    if (read)
        *read = bytes;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error = Messages::tr("The inventory list is not valid JSON (%1 at offset %2).")
                           .arg(parseError.errorString())
                           .arg(parseError.offset);
        return result;
    }
    // An array such as [] parses without error but is no list.
    if (!document.isObject()) {
        result.error = Messages::tr("The inventory list does not hold a JSON object.");
        return result;
    }
    result.model = SBFilesModel::fromJson(document.object(), &result.notes);
    result.fingerprint = FileFingerprint::of(before, bytes);
    for (const QString& note : std::as_const(result.notes))
        qWarning("%s", qPrintable(note));
    return result;
}

QString FileModelStore::writeModel(const SBFilesModel& model, const QString& documentsFolder,
                                   FileFingerprint* written)
{
    const QString path = listPath(documentsFolder);
    const QByteArray bytes = QJsonDocument(model.toJson()).toJson(QJsonDocument::Compact);
    const QString error = AtomicFileWriter::write(path, bytes);
    if (error.isNull()) {
        qCDebug(traceLog, "Model saved to : %s", qPrintable(path));
        // Set only on success; after a failure the caller's fingerprint stays as passed in.
        if (written)
            *written = FileFingerprint::of(FileFingerprint::statusOf(path), bytes);
    }
    return error;
}

QString FileModelStore::openFileID(const SBFilesModel& list, QString* note)
{
    const QString& id = list.LastFile;
    const bool listed = std::any_of(list.FileList.cbegin(), list.FileList.cend(),
                                    [&](const auto& entry) { return entry && entry->ID == id; });
    // With "7" listed and last opened the result is "7"; for "1", or an ID that no entry has, it
    // is empty and no note is given.
    if (!listed || id == QLatin1String("1"))
        return {};
    // An empty ID skips this check and is returned as it is, which already means the primary
    // inventory.
    if (!id.isEmpty() && !SafePath::isPlainName(id)) {
        if (note)
            *note = Messages::tr(
                        "The inventory list names the folder \"%1\", which is not a plain folder "
                        "name; the primary inventory is opened instead.")
                        .arg(id);
        return {};
    }
    return id;
}
