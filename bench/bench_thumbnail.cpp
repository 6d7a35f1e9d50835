// A 160-point thumbnail of a 4000 x 3000 camera JPEG: decoded straight at a reduced size beside
// a full decode followed by the scaling, which is what a thumbnail cost before.

#include "support/NoisyPhoto.h"
#include "util/ImageUtils.h"

#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QSize thumbnail(160, 160);

const QString& photoPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QImage photo =
            NoisyPhoto::make(QSize(4000, 3000), QColor(30, 90, 160), QColor(220, 180, 90), 7, 20);
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        QImageWriter writer(file, "jpeg");
        writer.setQuality(90);
        writer.write(photo);
        return file;
    }();
    return path;
}

void BM_ThumbnailByScaledDecode(benchmark::State& state)
{
    const QString& path = photoPath();
    for (auto _ : state) {
        const QImage small = ImageUtils::imageWithContentsOfFile(path, thumbnail);
        benchmark::DoNotOptimize(ImageUtils::imageByScalingProportionallyToSize(small, thumbnail));
    }
}

void BM_ThumbnailByFullDecode(benchmark::State& state)
{
    const QString& path = photoPath();
    for (auto _ : state) {
        const QImage full = ImageUtils::imageWithContentsOfFile(path);
        benchmark::DoNotOptimize(ImageUtils::imageByScalingProportionallyToSize(full, thumbnail));
    }
}

} // namespace

BENCHMARK(BM_ThumbnailByScaledDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailByFullDecode)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
