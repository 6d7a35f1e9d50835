// The merge import of a backup of 10,000 items with 30,000 documents (a photo and its thumbnail
// each, small files of their own, so that the copies count) into an open inventory of 10,000
// other items, beside the restore of the same backup over the same inventory, in one run: the
// time of each and their ratio. Every merge and every restore starts from the open inventory
// alone in its documents folder, with no staging folder left by an earlier run; the backup is
// made once, by the store's own zip backup of a documents folder holding it. The homes are made
// under TMPDIR; on a disk mounted with discard, removing the 180,000 files a run leaves takes
// longer than the run, so point TMPDIR at a tmpfs there.

#include "support/GeneratedInventory.h"
#include "support/RandomBytes.h"
#include "support/TempInventory.h"

#include "store/data/MergeJob.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kItems = 10000;
constexpr int kDocumentsPerItem = 3;
constexpr int kPhotoBytes = 2048;
constexpr int kThumbnailBytes = 512;

QNData* store()
{
    return QNData::shared();
}

QByteArray bytesOf(const QNP_Model& model)
{
    QString error;
    const QByteArray bytes = model.toData(&error);
    if (!error.isNull())
        qFatal("cannot map the inventory: %s", qPrintable(error));
    return bytes;
}

// Generated items whose documents are replaced by three photos per item, each with its two
// files written into the documents folder under the names the store gives them.
QByteArray writeBackupInventory(const TempInventory& home)
{
    const auto model = GeneratedInventory::make(kItems, 1);
    model->documents->clear();
    quint32 seed = 0;
    for (const auto& item : std::as_const(*model->assetscat)) {
        for (int i = 0; i < kDocumentsPerItem; ++i) {
            auto document = std::make_shared<QNP_InventoryDocument>();
            document->ID = QStringLiteral("%1-D%2").arg(*item->ID).arg(i);
            document->itemID = item->ID;
            document->name = QStringLiteral("Photo %1").arg(i + 1);
            document->path = home.path(*document->ID + QStringLiteral(".jpg"));
            document->thumbnail = home.path(*document->ID + QStringLiteral("_t.jpg"));
            document->dateAdded = item->purchaseTS;
            document->type = 0;
            home.write(*document->ID + QStringLiteral(".jpg"), randomBytes(kPhotoBytes, ++seed));
            home.write(*document->ID + QStringLiteral("_t.jpg"),
                       randomBytes(kThumbnailBytes, ++seed));
            model->documents->append(document);
        }
        item->PrimaryDocumentID = model->documents->constLast()->ID;
    }
    return bytesOf(*model);
}

// The documents folder and the merge's staging folder beside it, removed whole.
void clearDocuments(const TempInventory& home)
{
    const QString documents = home.documentsFolder();
    QDir(QFileInfo(documents).absolutePath() + QLatin1Char('/') +
         QLatin1String(MergeJob::StagingFolderName))
        .removeRecursively();
    QDir(documents).removeRecursively();
    QDir().mkpath(documents);
}

// The home of the run: the backup archive, made once, and the open inventory's data file.
struct Fixture {
    TempInventory home;
    QTemporaryDir out;
    QString archive = out.filePath(QStringLiteral("backup.zip"));
    QByteArray openInventory = bytesOf(*GeneratedInventory::make(kItems, 2));

    Fixture()
    {
        home.write(QLatin1String(QNData::DataFileName), writeBackupInventory(home));
        QNData::BackupError error;
        store()->backupToFilePath(archive, &error);
        if (error.isSet())
            qFatal("cannot make the backup: %s", qPrintable(error.description));
    }

    // The open inventory alone in its folder, loaded.
    bool reopen() const
    {
        clearDocuments(home);
        home.write(QLatin1String(QNData::DataFileName), openInventory);
        const bool opened = store()->getApplicationData().isNull();
        QCoreApplication::sendPostedEvents();
        return opened;
    }

    qsizetype itemCount() const
    {
        const auto model = store()->appData();
        return model && model->assetscat ? model->assetscat->size() : 0;
    }
};

// Seconds of one call made on the freshly reopened inventory; the error text goes to *error.
template <class Work> double timed(const Fixture& fixture, Work work, QString* error)
{
    if (!fixture.reopen()) {
        *error = QStringLiteral("the open inventory did not load");
        return 0;
    }
    QElapsedTimer timer;
    timer.start();
    *error = work();
    QCoreApplication::sendPostedEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_MergeBesideRestore(benchmark::State& state)
{
    const Fixture fixture;
    double mergeSeconds = 0, restoreSeconds = 0;
    qsizetype mergedItems = 0, restoredItems = 0;
    for (auto _ : state) {
        QString error;
        mergeSeconds += timed(
            fixture, [&] { return store()->importFromFilePath(fixture.archive); }, &error);
        mergedItems = fixture.itemCount();
        if (!error.isNull())
            return state.SkipWithError(qPrintable(QStringLiteral("merge: ") + error));
        restoreSeconds += timed(
            fixture, [&] { return store()->restoreFromFilePath(fixture.archive); }, &error);
        restoredItems = fixture.itemCount();
        if (!error.isNull())
            return state.SkipWithError(qPrintable(QStringLiteral("restore: ") + error));
    }
    if (mergedItems != 2 * kItems || restoredItems != kItems)
        return state.SkipWithError("the merge or the restore left the wrong number of items");
    const double runs = double(state.iterations());
    state.counters["merge_ms"] = mergeSeconds / runs * 1000;
    state.counters["restore_ms"] = restoreSeconds / runs * 1000;
    state.counters["time_ratio"] = mergeSeconds / restoreSeconds;
    state.counters["archive_MiB"] = double(QFileInfo(fixture.archive).size()) / (1024 * 1024);
}

} // namespace

BENCHMARK(BM_MergeBesideRestore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
