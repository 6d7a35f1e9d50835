// Attaching files: a 12-megapixel camera JPEG beside its two parts measured bare (the file copy
// and the scaled-decode thumbnail of bench_thumbnail), the peak memory that attaching a 200 MB
// file adds, and 500 album previews beside 500 bare scaled decodes on a pool of the same size.

#include "media/core/AAPLImageFile.h"
#include "media/core/DocumentAttach.h"
#include "media/core/ImageFileReader.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "support/NoisyPhoto.h"
#include "support/PeakMemory.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "util/ImageUtils.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

// The two bare decode benchmarks ask for this size, while attaching and the album previews are not
// given it here, so the comparison assumes that they decode to a similar size.
const QSize thumbnail(160, 160);
const QString itemID = QStringLiteral("ITEM-1");

// The folder is made on the first call and deleted with its contents at exit, so a source file
// written once serves later benchmarks and iterations.
QTemporaryDir& sources()
{
    static QTemporaryDir dir;
    return dir;
}

// Any write error ends the process through qFatal, so no benchmark goes on to measure a missing
// photo.
QString writePhoto(const QString& name, const QSize& size, quint32 seed)
{
    const QString file = sources().filePath(name);
    QImageWriter writer(file, "jpeg");
    writer.setQuality(90);
    if (!writer.write(NoisyPhoto::make(size, QColor(30, 90, 160), QColor(220, 180, 90), seed, 20)))
        qFatal("cannot write %s", qPrintable(file));
    return file;
}

// The photo of bench_thumbnail: 4000 x 3000.
const QString& cameraPhoto()
{
    static const QString path = writePhoto(QStringLiteral("photo.jpg"), QSize(4000, 3000), 7);
    return path;
}

// Building the file takes one 1 MiB buffer, written 200 times, rather than 200 MB in memory. The
// fixed seed gives the same bytes on each run.
const QString& largeFile()
{
    static const QString path = [] {
        const QString file = sources().filePath(QStringLiteral("video.mov"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file));
        QByteArray chunk(1024 * 1024, Qt::Uninitialized);
        QRandomGenerator random(3);
        for (int i = 0; i < 200; ++i) {
            // The buffer starts uninitialized, and 1,048,576 / 4 = 262,144 words fill it exactly.
            random.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
            out.write(chunk);
        }
        return file;
    }();
    return path;
}

// An inventory with one item whose folder is emptied between iterations.
struct Inventory {
    // Members are built in this order and destroyed in reverse, so the fixture lives entirely
    // within the lifetime of the temporary home.
    TempInventory home;
    StoreFixture fixture;
    Inventory() { fixture.item(itemID, QStringLiteral("Camera")); }
    // Drops the document records together with the files, so that each attach starts from the same
    // state; the item stays. Removing the folder recursively deletes the folder itself too, hence
    // the mkpath.
    void clear()
    {
        fixture.model().documents->clear();
        QDir folder(QNData::shared()->inventoryFolder());
        folder.removeRecursively();
        QDir().mkpath(folder.path());
    }
};

void BM_FileCopy(benchmark::State& state)
{
    Inventory inventory;
    inventory.clear();
    const QString target = QDir(QNData::shared()->inventoryFolder()).filePath("copy.jpg");
    for (auto _ : state) {
        QFile::copy(cameraPhoto(), target);
        // QFile::copy refuses to overwrite an existing file, so the copy has to go before the next
        // iteration, and its removal is kept out of the time.
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
}

void BM_ThumbnailByScaledDecode(benchmark::State& state)
{
    for (auto _ : state) {
        const QImage small = ImageUtils::imageWithContentsOfFile(cameraPhoto(), thumbnail);
        benchmark::DoNotOptimize(ImageUtils::imageByScalingProportionallyToSize(small, thumbnail));
    }
}

void BM_AttachCameraPhoto(benchmark::State& state)
{
    Inventory inventory;
    for (auto _ : state) {
        state.PauseTiming();
        inventory.clear();
        state.ResumeTiming();
        const AttachResult result =
            DocumentAttach::attach(AttachRequest::itemDrop(itemID, {cameraPhoto()}));
        // An attach that failed early would look fast, so a result without its document or
        // thumbnail is reported as an error instead of a time.
        if (result.documents.size() != 1 || !result.documents.first()->thumbnail)
            state.SkipWithError("not attached with a thumbnail");
    }
}

void BM_AttachLargeFilePeakMemory(benchmark::State& state)
{
    Inventory inventory;
    // Called ahead of the loop so that generating the file counts neither as time nor as memory of
    // the attach.
    largeFile();
    double added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        inventory.clear();
        // Without the reset, a higher peak reached earlier in the process could hide what this
        // attach adds.
        PeakMemory::reset();
        const qint64 before = PeakMemory::peakKiB();
        state.ResumeTiming();
        const AttachResult result =
            DocumentAttach::attach(AttachRequest::itemDrop(itemID, {largeFile()}));
        state.PauseTiming();
        // Keeps the worst iteration. The figures are in KiB, so a peak 2048 KiB above the starting
        // one counts as 2 MiB.
        added = std::max(added, double(PeakMemory::peakKiB() - before) / 1024);
        if (result.documents.size() != 1)
            state.SkipWithError("not attached");
        state.ResumeTiming();
    }
    state.counters["peak_added_MiB"] = added;
}

// Twenty photos with seeds 0 to 19; 500 previews cycle through them, so each is decoded 25 times
// per iteration.
const QStringList& albumPhotos()
{
    static const QStringList paths = [] {
        QStringList made;
        for (int i = 0; i < 20; ++i)
            made << writePhoto(QStringLiteral("album%1.jpg").arg(i), QSize(1600, 1200), quint32(i));
        return made;
    }();
    return paths;
}

constexpr int kPreviews = 500;

void BM_AlbumPreviews(benchmark::State& state)
{
    const QStringList& paths = albumPhotos();
    for (auto _ : state) {
        std::vector<std::unique_ptr<AAPLImageFile>> files;
        int arrived = 0;
        // Declared after the files and the counter, so it is destroyed first and its connections
        // end while the counter still exists. As the receiver, it also has signals from other
        // threads delivered on this one, which keeps the plain int sufficient.
        QObject context;
        for (int i = 0; i < kPreviews; ++i) {
            files.push_back(
                std::make_unique<AAPLImageFile>(QUrl::fromLocalFile(paths.at(i % paths.size()))));
            // Connected before the request, so that a signal sent straight away is counted too.
            QObject::connect(files.back().get(), &AAPLImageFile::previewImageChanged, &context,
                             [&arrived] { ++arrived; });
            files.back()->requestPreviewImage();
        }
        // Delivers queued signals and sleeps between them. The count relies on one signal per
        // request.
        while (arrived < kPreviews)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void BM_BareScaledDecodes(benchmark::State& state)
{
    const QStringList& paths = albumPhotos();
    QThreadPool pool;
    pool.setMaxThreadCount(AAPLImageFile::previewLoadingOperationQueue()->maxThreadCount());
    for (auto _ : state) {
        for (int i = 0; i < kPreviews; ++i) {
            const QString path = paths.at(i % paths.size());
            // The path is captured by value because the task may run after this loop step has
            // ended.
            pool.start(
                [path] { benchmark::DoNotOptimize(ImageFileReader::read(path, thumbnail)); });
        }
        // Inside the timed part, since starting the tasks only queues them; the decodes are over
        // when this returns.
        pool.waitForDone();
    }
}

} // namespace

BENCHMARK(BM_FileCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailByScaledDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachCameraPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttachLargeFilePeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);
// Wall time is used here and for the bare decodes, because the work is done on pool threads while
// this thread mostly waits.
BENCHMARK(BM_AlbumPreviews)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareScaledDecodes)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Set before the application object is made, which picks its platform plugin then; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
