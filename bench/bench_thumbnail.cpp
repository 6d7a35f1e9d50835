// A 160-point thumbnail of a 4000 x 3000 camera JPEG: decoded straight at a reduced size beside
// a full decode followed by the scaling, which is what a thumbnail cost before.

#include "util/ImageUtils.h"

#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QSize thumbnail(160, 160);

// Gradients with noise, so the JPEG holds about as much detail as a photo.
const QString& photoPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, QColor(30, 90, 160));
        gradient.setColorAt(1, QColor(220, 180, 90));
        QPainter(&photo).fillRect(photo.rect(), gradient);
        QRandomGenerator noise(7);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const int n = int(noise.bounded(40)) - 20;
                const QRgb p = line[x];
                line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                               qBound(0, qBlue(p) + n, 255));
            }
        }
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
