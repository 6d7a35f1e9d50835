// A backup of a folder of 500 photos: the zip engine beside Info-ZIP's `zip -r -q` of the same
// folder, in one run. Both deflate every file at the default level; wall time, since zip runs
// in a process of its own.

#include "files/core/ZipBackups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotos = 500;

// Gradients with noise, so that each JPEG holds about as much detail as a small photo.
QImage photo(int index)
{
    QImage image(800, 600, QImage::Format_RGB32);
    QLinearGradient gradient(0, 0, 800, 600);
    gradient.setColorAt(0, QColor::fromHsv(index * 37 % 360, 120, 200));
    gradient.setColorAt(1, QColor::fromHsv(index * 91 % 360, 160, 120));
    QPainter(&image).fillRect(image.rect(), gradient);
    QRandomGenerator noise{quint32(index)};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(noise.bounded(30)) - 15;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + n, 255),
                           qBound(0, qBlue(p) + n, 255));
        }
    }
    return image;
}

const QTemporaryDir& photoFolder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        for (int i = 0; i < kPhotos; ++i) {
            QImageWriter writer(
                dir.filePath(QStringLiteral("%1.jpg").arg(i, 4, 10, QLatin1Char('0'))), "jpeg");
            writer.setQuality(85);
            if (!writer.write(photo(i)))
                qFatal("cannot write a photo");
        }
        return true;
    }();
    Q_UNUSED(made);
    return dir;
}

QString archivePath()
{
    static QTemporaryDir out;
    return out.filePath(QStringLiteral("backup.zip"));
}

void reportSize(benchmark::State& state, const QString& archive)
{
    state.counters["archive_MiB"] = double(QFileInfo(archive).size()) / (1024 * 1024);
    state.SetBytesProcessed(state.iterations() * QFileInfo(archive).size());
}

void BM_ZipBackups(benchmark::State& state)
{
    const QString folder = photoFolder().path();
    const QString archive = archivePath();
    for (auto _ : state) {
        QFile::remove(archive);
        const QString error = ZipBackups::shared()->zipWithFolderUrl(folder, archive);
        if (!error.isNull())
            state.SkipWithError(qPrintable(error));
    }
    reportSize(state, archive);
}

void BM_InfoZip(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        state.SkipWithError("Info-ZIP zip is not installed");
        return;
    }
    const QString folder = photoFolder().path();
    const QString archive = archivePath();
    for (auto _ : state) {
        QFile::remove(archive);
        QProcess zip;
        zip.setWorkingDirectory(folder);
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-r"), QStringLiteral("-q"), archive, QStringLiteral(".")});
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("zip failed");
    }
    reportSize(state, archive);
}

} // namespace

BENCHMARK(BM_ZipBackups)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_InfoZip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
