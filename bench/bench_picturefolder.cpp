// The scan of a picture folder of 5,000 files (half of them pictures) beside a bare listing
// with the same type checks, and the part of a scan the GUI thread runs: applying its findings
// to an empty collection.

#include "media/core/AAPLImageCollection.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times three things on one generated folder: a plain directory walk, the collection's own scan,
// and the step that hands a finished scan to a collection. The benchmarks share the folder, which
// the first call to folder() fills and later calls only look up. Each benchmark calls it before
// its timed loop, so writing the files stays out of the figures. The walk serves as the floor
// against which the scan is read.
constexpr int fileCount = 5000;

QString folder()
{
    static QTemporaryDir dir;
    // Initialising a static runs the lambda once per process, after dir exists, since it writes
    // into dir. Even numbers become pictures: file-0.jpg, file-1.txt, file-2.jpg, so 2,500 of
    // each.
    static const bool made = [] {
        QImage picture(16, 12, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(dir.filePath(QStringLiteral("seed.jpg")), "jpeg");
        QFile seed(dir.filePath(QStringLiteral("seed.jpg")));
        seed.open(QIODevice::ReadOnly);
        const QByteArray bytes = seed.readAll();
        for (int i = 0; i < fileCount; ++i) {
            const bool image = i % 2 == 0;
            QFile file(
                dir.filePath(QStringLiteral("file-%1.%2").arg(i).arg(image ? "jpg" : "txt")));
            file.open(QIODevice::WriteOnly);
            file.write(image ? bytes : QByteArray("plain text"));
        }
        // The seed must go, or the folder would hold 5,001 files.
        return QFile::remove(dir.filePath(QStringLiteral("seed.jpg")));
    }();
    Q_UNUSED(made);
    return dir.path();
}

void BM_BareListingWithTypeChecks(benchmark::State& state)
{
    const QString path = folder();
    const QMimeDatabase types;
    for (auto _ : state) {
        int images = 0;
        QDirIterator entries(path,
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            const QFileInfo entry = entries.fileInfo();
            // isFile() follows links, so links need their own test. The type lookup comes last
            // because it costs the most and may read the file.
            if (!entry.isSymLink() && entry.isFile() &&
                types.mimeTypeForFile(entry).name().startsWith(QLatin1String("image/")))
                ++images;
        }
        benchmark::DoNotOptimize(images);
    }
}

void BM_CollectionScan(benchmark::State& state)
{
    const QString path = folder();
    for (auto _ : state)
        benchmark::DoNotOptimize(AAPLImageCollection::scanFolder(path));
}

void BM_ApplyScanOnTheGuiThread(benchmark::State& state)
{
    const QList<AAPLImageFile::FileFacts> found = AAPLImageCollection::scanFolder(folder());
    for (auto _ : state) {
        // Making and destroying the collection are kept off the clock, and each round gets a new
        // one so that no findings carry over from the round before.
        state.PauseTiming();
        auto collection = std::make_unique<AAPLImageCollection>(QUrl::fromLocalFile(folder()));
        state.ResumeTiming();
        collection->applyScan(found);
        state.PauseTiming();
        collection.reset();
        state.ResumeTiming();
    }
    state.counters["files"] = double(found.size());
}

} // namespace

BENCHMARK(BM_BareListingWithTypeChecks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectionScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyScanOnTheGuiThread)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
