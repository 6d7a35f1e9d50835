/*
 * Points HOME at a temporary folder and clears the shared stores, both before and after a test.
 * The file helpers resolve relative names against the documents folder that results. Since HOME
 * and the stores belong to the whole process, two of these must not overlap in time.
 */
#include "TempInventory.h"

#include "platform/AppPaths.h"
#include "platform/AtomicFileWriter.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThreadPool>

TempInventory::TempInventory() : m_previousHome(qgetenv("HOME"))
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("HOME", QFile::encodeName(m_home.path()));
    resetStores();
}

// Pool threads finish first, as they may still be using the stores or writing under the temporary
// home. HOME is put back last, and the folder itself goes when m_home is destroyed after this
// body.
TempInventory::~TempInventory()
{
    QThreadPool::globalInstance()->waitForDone();
    resetStores();
    qputenv("HOME", m_previousHome);
}

void TempInventory::resetStores()
{
    // Notifications queued by an earlier case must not reach the next one.
    QCoreApplication::sendPostedEvents();
    AtomicFileWriter::setHook({});
    QNData::shared()->reset();
    FileModelStore::shared()->setFilesModel(nullptr);
}

QString TempInventory::documentsFolder() const
{
    return AppPaths::documentsFolder();
}

QString TempInventory::path(const QString& relative) const
{
    return documentsFolder() + QLatin1Char('/') + relative;
}

// An ID of "abc" gives abc/Stowbook.json inside the documents folder; an empty ID gives the file
// directly in it.
QString TempInventory::dataFile(const QString& fileID) const
{
    return fileID.isEmpty() ? path(QStringLiteral("Stowbook.json"))
                            : path(fileID + QStringLiteral("/Stowbook.json"));
}

void TempInventory::write(const QString& relative, const QByteArray& bytes) const
{
    const QString target = path(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(target));
}

// A file that cannot be opened reads as empty, just like one without content; exists() tells a
// missing file from an empty one.
QByteArray TempInventory::read(const QString& relative) const
{
    QFile file(path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempInventory::exists(const QString& relative) const
{
    return QFileInfo::exists(path(relative));
}
