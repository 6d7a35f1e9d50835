// A backup of a folder of 300 photos: the zip engine beside Info-ZIP's
// `zip -r -q -n .jpg:.jpeg:.png:.heic:.pdf` of the same folder, and the cloud-drive backup of
// it (the folder is the documents folder, the drive a folder on the same file system, so that
// the archive is renamed into place), in one run. All store the photos as they are, since they
// do not shrink; wall time, since zip runs in a process of its own.

#include "files/core/ZipBackups.h"
#include "platform/AppPaths.h"
#include "platform/CloudDrive.h"
#include "store/data/QNData.h"
#include "support/NoisyPhoto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPhotos = 300;

QImage photo(int index)
{
    return NoisyPhoto::make(QSize(800, 600), QColor::fromHsv(index * 37 % 360, 120, 200),
                            QColor::fromHsv(index * 91 % 360, 160, 120), quint32(index), 15);
}

// The documents folder of a home of its own, holding the photos.
QString photoFolder()
{
    static QTemporaryDir home;
    static const QString folder = [] {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("HOME", QFile::encodeName(home.path()));
        const QString documents = AppPaths::documentsFolder();
        for (int i = 0; i < kPhotos; ++i) {
            QImageWriter writer(
                documents + QStringLiteral("/%1.jpg").arg(i, 4, 10, QLatin1Char('0')), "jpeg");
            writer.setQuality(85);
            if (!writer.write(photo(i)))
                qFatal("cannot write a photo");
        }
        return documents;
    }();
    return folder;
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
    const QString folder = photoFolder();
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
    const QString folder = photoFolder();
    const QString archive = archivePath();
    for (auto _ : state) {
        QFile::remove(archive);
        QProcess zip;
        zip.setWorkingDirectory(folder);
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-n"),
                   QStringLiteral(".jpg:.jpeg:.png:.heic:.pdf"), archive, QStringLiteral(".")});
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("zip failed");
    }
    reportSize(state, archive);
}

void BM_CloudBackup(benchmark::State& state)
{
    photoFolder();
    static QTemporaryDir drive;
    CloudDrive::setFolder(drive.path());
    for (auto _ : state) {
        const BackupResult result = QNData::shared()->backupToICloudDriveFolder();
        if (result.kind != BackupResult::Kind::Done)
            state.SkipWithError(qPrintable(result.text));
    }
    const QStringList files = QNData::shared()->getAlliCloudBackupFiles().value_or(QStringList());
    if (!files.isEmpty())
        reportSize(state, files.first());
}

} // namespace

BENCHMARK(BM_ZipBackups)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_InfoZip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CloudBackup)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_MAIN();
