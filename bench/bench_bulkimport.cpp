// The bulk image import of 300 camera JPEGs of 4000 x 3000: the listing beside one scaled decode
// per file, and the import (copies, thumbnails, records) beside copying the files plus one
// scaled decode per file. The resident memory the listing and the import add at their peak is
// reported as "peak_MiB".

#include "support/NoisyPhoto.h"
#include "support/PeakMemory.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "exchange/BulkCellView.h"
#include "exchange/BulkImportJob.h"
#include "exchange/BulkImportListing.h"
#include "util/ImageUtils.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int photoCount = 300;

// One photo written once, copied under 300 names.
const QString& photoFolder()
{
    // Declared before the path that is built inside it; the directory and all the photos are
    // removed at exit.
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QImage photo =
            NoisyPhoto::make(QSize(4000, 3000), QColor(30, 90, 160), QColor(220, 180, 90), 7, 20);
        const QString first = dir.filePath(QStringLiteral("photo-000.jpg"));
        QImageWriter writer(first, "jpeg");
        writer.setQuality(90);
        writer.write(photo);
        // Starts at 1 because the written photo is number 0. Padding to three digits gives
        // photo-001.jpg to photo-299.jpg.
        for (int i = 1; i < photoCount; ++i)
            QFile::copy(first, dir.filePath(
                                   QStringLiteral("photo-%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
        return dir.path();
    }();
    return folder;
}

// Sorted by name, which the zero padding makes the same as sorted by number: photo-009 comes
// before photo-010.
QStringList photos()
{
    QStringList paths;
    for (const QString& name : QDir(photoFolder()).entryList(QDir::Files, QDir::Name))
        paths << photoFolder() + QLatin1Char('/') + name;
    return paths;
}

// Subtracts the resident size at the start from the peak since the reset, so the caller must reset
// the peak and take the start before its loop. A rise of 51,200 KiB is reported as 50.
void reportPeak(benchmark::State& state, qint64 startKiB)
{
    state.counters["peak_MiB"] = double(PeakMemory::peakKiB() - startKiB) / 1024.0;
}

// One iteration decodes all 300 files, so 3000 ms would mean 10 ms per file.
void BM_ScaledDecodePerFile(benchmark::State& state)
{
    const QStringList paths = photos();
    for (auto _ : state)
        for (const QString& path : paths)
            benchmark::DoNotOptimize(
                ImageUtils::imageWithContentsOfFile(path, BulkCellView::imageSize));
}

void BM_Listing(benchmark::State& state)
{
    // Makes the photos before the memory is measured; otherwise the full-size image they are
    // written from could set the peak.
    photoFolder();
    PeakMemory::reset();
    const qint64 start = PeakMemory::residentKiB();
    for (auto _ : state)
        benchmark::DoNotOptimize(BulkImportListing::list(photoFolder(), BulkCellView::imageSize));
    reportPeak(state, start);
}

void BM_CopyAndThumbnailDecode(benchmark::State& state)
{
    const QStringList paths = photos();
    for (auto _ : state) {
        // A new folder for each iteration, since QFile::copy fails when the target name exists.
        QTemporaryDir target;
        for (const QString& path : paths) {
            QFile::copy(path, target.filePath(QFileInfo(path).fileName()));
            benchmark::DoNotOptimize(
                ImageUtils::imageWithContentsOfFile(path, BulkImportJob::thumbNailDimension));
        }
    }
}

void BM_Import(benchmark::State& state)
{
    // The listing is done once, outside the time, and each row gets a name of its own, "Item 0" to
    // "Item 299". What the rows hold in memory is already part of the start figure below, so the
    // peak shows what the import adds.
    const BulkImportItemList rows = [] {
        BulkImportItemList listed = BulkImportListing::list(photoFolder(), BulkCellView::imageSize);
        for (qsizetype i = 0; i < listed.size(); ++i)
            listed[i].inventoryName = QStringLiteral("Item %1").arg(i);
        return listed;
    }();
    PeakMemory::reset();
    const qint64 start = PeakMemory::residentKiB();
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointers so that both can be torn down while the timer is paused: the store
        // first, then the home it was made in.
        auto home = std::make_unique<TempInventory>();
        auto store = std::make_unique<StoreFixture>();
        state.ResumeTiming();
        // The time covers the whole job, from its construction through run to finish.
        BulkImportJob job(rows, {});
        job.run();
        benchmark::DoNotOptimize(job.finish());
        state.PauseTiming();
        store.reset();
        home.reset();
        state.ResumeTiming();
    }
    reportPeak(state, start);
}

} // namespace

// The count is fixed because one pass is long: three iterations already make 900 decodes.
BENCHMARK(BM_ScaledDecodePerFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyAndThumbnailDecode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // Points the standard paths at test locations before anything asks for them, away from the
    // user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
