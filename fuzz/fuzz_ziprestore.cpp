// A backup archive merged into an open inventory and restored over the documents folder, in a
// temporary home. Whatever the archive holds, nothing may be written outside the documents
// folder and the merge's staging folder (which stays until the next merge): a restore's staging
// folder beside them is gone afterwards, a sentinel folder beside them stays empty, the
// archive's own folder holds only the archive, and no link appears in the home. A merge that
// fails leaves the documents folder as it was.
#include "FuzzApp.h"

#include "platform/AppPaths.h"
#include "platform/OwnFiles.h"
#include "store/data/QNData.h"
#include "support/FolderSnapshot.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QString kSentinel = QStringLiteral("sentinel");

// The entries of the folder that holds the documents folder, without those of the documents
// folder and of the merge's staging folder.
QStringList besideDocuments(const QString& parent)
{
    const QString staging = QLatin1String(OwnFiles::MergeStagingFolderName);
    QStringList entries = FolderSnapshot::of(parent, false);
    entries.removeIf([&](const QString& line) {
        return line.startsWith(u"Documents/") || line.startsWith(staging + u'/') ||
               line.startsWith(staging + u':');
    });
    return entries;
}

void checkNoLinks(const QString& home)
{
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.nextFileInfo().isSymLink())
            FuzzApp::fail(QStringLiteral("a link was written: %1").arg(it.filePath()));
}

void checkConfined(const QString& step, const QString& parent, const QStringList& before,
                   const QTemporaryDir& archiveFolder)
{
    if (!QDir(parent + u'/' + kSentinel).isEmpty())
        FuzzApp::fail(step + QStringLiteral(" wrote into the folder beside the documents"));
    const QStringList after = besideDocuments(parent);
    if (after != before)
        FuzzApp::fail(step +
                      QStringLiteral(" left beside the documents folder:\n%1\nwhere was:\n%2")
                          .arg(after.join(u'\n'), before.join(u'\n')));
    if (QDir(archiveFolder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) !=
        QStringList{"backup.zip"})
        FuzzApp::fail(step + QStringLiteral(" wrote beside the archive"));
    checkNoLinks(QDir::homePath());
}

QString writeArchive(const QTemporaryDir& folder, const uint8_t* data, size_t size)
{
    const QString path = folder.filePath(QStringLiteral("backup.zip"));
    FuzzApp::writeInput(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                        QStringLiteral("archive"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzApp::start(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TempInventory home;
    StoreFixture store;
    store.item(QStringLiteral("ITEM-1"), QStringLiteral("Lamp"));
    if (!QNData::shared()->saveData(false).isNull())
        FuzzApp::fail(QStringLiteral("cannot save the open inventory"));
    const QString documents = AppPaths::documentsFolder();
    const QString parent = QFileInfo(documents).absolutePath();
    QDir(parent).mkdir(kSentinel);
    // Made by the restore's reload, which empties it; it must stay empty.
    (void)AppPaths::reportsFolder();
    const QTemporaryDir archiveFolder;
    const QString archive = writeArchive(archiveFolder, data, size);
    const QStringList before = besideDocuments(parent);

    const QStringList documentsBefore = FolderSnapshot::of(documents);
    if (!QNData::shared()->importFromFilePath(archive).isNull() &&
        FolderSnapshot::of(documents) != documentsBefore)
        FuzzApp::fail(QStringLiteral("a failed merge changed the documents folder"));
    checkConfined(QStringLiteral("The merge"), parent, before, archiveFolder);

    (void)QNData::shared()->restoreFromFilePath(archive);
    checkConfined(QStringLiteral("The restore"), parent, before, archiveFolder);
    return 0;
}
