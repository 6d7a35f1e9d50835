#include "QNData.h"

#include "ModelCheckpoint.h"
#include "QNDataSaveQueue.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/mapping/StoreThreads.h"
#include "store/mapping/TextBuffers.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QThreadPool>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

// Moves the file to "<name>.unreadable-<yyyyMMdd-HHmmss>", never over an earlier one.
QString keepAside(const QString& path, QString* error)
{
    const QString base = path + QStringLiteral(".unreadable-") +
                         Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = base + QStringLiteral("-%1").arg(n);
    QFile file(path);
    if (!file.rename(target)) {
        *error = Messages::tr("The data file that could not be read cannot be kept as \"%1\": %2")
                     .arg(QDir::toNativeSeparators(target), file.errorString());
        return {};
    }
    return target;
}

// A new file beside the data file, named by the pattern ("Stowbook (own version %1).json" and
// the like) with the time for %1, e.g. "2026-12-17 10-15": no attachment has such a name
// (theirs are record IDs), and none of an earlier refused save is written over.
QString newVersionPath(const QString& dataFile, const QString& pattern)
{
    const QString folder = QFileInfo(dataFile).absolutePath() + QLatin1Char('/');
    const QString stamp = Clock::now().toString(QStringLiteral("yyyy-MM-dd HH-mm"));
    QString name = pattern.arg(stamp);
    for (int n = 2; QFileInfo::exists(folder + name); ++n)
        name = pattern.arg(stamp + QStringLiteral(", %1").arg(n));
    return folder + name;
}

QString changedElsewhereText(const QString& dataFile, const QString& ownVersionFile,
                             const QString& ownVersionError)
{
    const QString changed = Messages::tr("The data file \"%1\" was changed by another program "
                                         "since it was opened, so it was not overwritten.")
                                .arg(QDir::toNativeSeparators(dataFile));
    if (ownVersionFile.isEmpty())
        return changed + QLatin1Char(' ') +
               Messages::tr("Your version could not be saved beside it either: %1")
                   .arg(ownVersionError);
    return changed + QLatin1Char(' ') +
           Messages::tr("Your version is saved beside it as \"%1\".")
               .arg(QFileInfo(ownVersionFile).fileName());
}

QMutex conversionHookMutex;
std::function<void()>& conversionHook()
{
    static std::function<void()> hook;
    return hook;
}

void runConversionHook()
{
    std::function<void()> hook;
    {
        QMutexLocker lock(&conversionHookMutex);
        hook = conversionHook();
    }
    if (hook)
        hook();
}

} // namespace

QNData::SaveQueue::SaveQueue()
{
    if (QCoreApplication::instance())
        context.moveToThread(QCoreApplication::instance()->thread());
}

QString QNData::saveData(bool notify)
{
    assertGuiThread();
    drainSaves();
    const SaveJob job = beginSave();
    if (!job.error.isNull())
        return job.error;
    const WriteOutcome outcome = convertAndWrite(job, [] {});
    if (!outcome.conversionError.isNull())
        return outcome.conversionError;
    return endSave(job, outcome, notify).error;
}

QFuture<QString> QNData::saveDataInBackground(bool notify)
{
    return saveInBackground(notify).then([](const SaveResult& result) { return result.error; });
}

QFuture<QNData::SaveResult> QNData::saveInBackground(bool notify)
{
    return queueSave(notify, false);
}

QFuture<QNData::SaveResult> QNData::saveOverChangedDataFile(bool notify)
{
    return queueSave(notify, true);
}

QFuture<QNData::SaveResult> QNData::queueSave(bool notify, bool overrule)
{
    assertGuiThread();
    auto promise = std::make_shared<QPromise<SaveResult>>();
    promise->start();
    QFuture<SaveResult> future = promise->future();
    m_saves->pending.append(SaveQueue::Pending{notify, std::move(promise), overrule});
    startNextSave();
    return future;
}

QNData::SaveJob QNData::beginSave(bool overrule)
{
    SaveJob job;
    job.path = dataFilePath();
    {
        QMutexLocker lock(&m_logMutex);
        m_saveLog = QStringList{QStringLiteral("Save data START\n"),
                                QStringLiteral("appFilePath = %1\n").arg(job.path)};
    }
    if (!m_appData) {
        job.error = Messages::tr("There is no open inventory to save.");
        return job;
    }
    job.error = refusalWhileRestoring();
    if (!job.error.isNull())
        return job;
    job.model = m_appData;
    job.staged = m_staged->entries();
    if (!m_unreadableFile.isEmpty() &&
        QDir::cleanPath(m_unreadableFile) == QDir::cleanPath(job.path))
        job.protect = m_unreadableFile;
    // Only a file the store loaded or wrote is checked: one it never saw it cannot know.
    if (QDir::cleanPath(m_dataFilePath) == QDir::cleanPath(job.path))
        job.expected = m_dataFileFingerprint;
    if (m_conflict && m_conflict->dataFile == job.path)
        job.ownVersionFile = m_conflict->ownVersionFile;
    job.overrule = overrule;
    return job;
}

QNData::WriteOutcome QNData::convertAndWrite(const SaveJob& job,
                                             const std::function<void()>& converted)
{
    WriteOutcome outcome;
    QByteArray bytes = job.model->toData(&outcome.conversionError);
    if (outcome.conversionError.isNull() && !job.staged.isEmpty())
        outcome.named = StagedRemovals::namedFiles(*job.model);
    converted();
    if (outcome.conversionError.isNull())
        writeSave(job, bytes, outcome);
    TextBuffers::giveBack(std::move(bytes));
    return outcome;
}

void QNData::writeSave(const SaveJob& job, const QByteArray& bytes, WriteOutcome& outcome)
{
    outcome.written = job.expected;
    // Checked right before the write, on the worker, to leave another program the least time.
    if (!job.expected.matches(job.path)) {
        if (!job.overrule) {
            keepOwnVersion(job, bytes, outcome);
            return;
        }
        if (!putOtherVersionAside(job, outcome))
            return;
    }
    if (!job.protect.isEmpty() && QFileInfo::exists(job.protect)) {
        outcome.keptAs = keepAside(job.protect, &outcome.error);
        if (!outcome.error.isNull())
            return;
        outcome.written = FileFingerprint::absent();
    }
    outcome.error = AtomicFileWriter::write(job.path, bytes);
    if (outcome.error.isNull())
        outcome.written = FileFingerprint::of(FileFingerprint::statusOf(job.path), bytes);
    // The data file holds the user's version now.
    if (outcome.error.isNull() && job.overrule && !job.ownVersionFile.isEmpty())
        QFile::remove(job.ownVersionFile);
}

// The other program's version of the data file goes beside it; the data file is then absent,
// ours to write. When it cannot be moved, the conflict stays as it was.
bool QNData::putOtherVersionAside(const SaveJob& job, WriteOutcome& outcome)
{
    outcome.written = FileFingerprint::absent();
    if (!QFileInfo::exists(job.path))
        return true;
    const QString target =
        newVersionPath(job.path, Messages::tr("Stowbook (other program's version %1).json"));
    QFile file(job.path);
    if (file.rename(target)) {
        outcome.otherVersionFile = target;
        return true;
    }
    outcome.changedElsewhere = true;
    outcome.ownVersionFile = job.ownVersionFile;
    outcome.error =
        Messages::tr("The other program's version of the data file cannot be kept as \"%1\", so "
                     "nothing was written over it: %2")
            .arg(QDir::toNativeSeparators(target), file.errorString());
    return false;
}

// The data file is not ours to write any more; the user's version goes beside it.
void QNData::keepOwnVersion(const SaveJob& job, const QByteArray& bytes, WriteOutcome& outcome)
{
    outcome.changedElsewhere = true;
    const QString target =
        job.ownVersionFile.isEmpty()
            ? newVersionPath(job.path, Messages::tr("Stowbook (own version %1).json"))
            : job.ownVersionFile;
    outcome.ownVersionError = AtomicFileWriter::write(target, bytes);
    if (outcome.ownVersionError.isNull())
        outcome.ownVersionFile = target;
    outcome.error = changedElsewhereText(job.path, outcome.ownVersionFile, outcome.ownVersionError);
}

QNData::SaveResult QNData::endSave(const SaveJob& job, const WriteOutcome& outcome, bool notify)
{
    {
        QMutexLocker lock(&m_logMutex);
        if (!outcome.error.isNull())
            m_saveLog.append(QStringLiteral("Error: %1\n").arg(outcome.error));
        m_saveLog.append(QStringLiteral("Save data DONE\n\n"));
    }
    if (!outcome.error.isNull())
        qWarning("%s", qPrintable(outcome.error));
    if (outcome.changedElsewhere) {
        m_conflict = DataFileConflict{job.path, outcome.ownVersionFile, outcome.ownVersionError};
    } else {
        m_dataFilePath = job.path;
        m_dataFileFingerprint = outcome.written;
        m_conflict.reset();
    }
    m_lastSaveFailed = !outcome.error.isNull();
    // The data file no longer names what the deletes took: now their files may go.
    if (outcome.error.isNull())
        m_staged->settle(job.staged, outcome.named);
    // Once the file is kept aside, or a good file stands in its place, there is nothing left
    // to protect.
    if (!job.protect.isEmpty() && (!outcome.keptAs.isEmpty() || outcome.error.isNull()))
        m_unreadableFile.clear();
    if (!outcome.keptAs.isEmpty())
        NotificationCenter::defaultCenter()->post(NotificationNames::unreadableDataFileKept,
                                                  outcome.keptAs);
    if (m_appData)
        sortQNArray(m_appData->qnLogArray);
    if (notify)
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
    SaveResult result{outcome.error, {}, outcome.otherVersionFile};
    if (outcome.changedElsewhere)
        result.conflict = m_conflict;
    return result;
}

void QNData::startNextSave()
{
    while (!m_saves->inFlight && !m_saves->pending.isEmpty()) {
        SaveQueue::Pending next = m_saves->pending.takeFirst();
        SaveJob job = beginSave(next.overrule);
        if (!job.error.isNull()) {
            next.promise->addResult(SaveResult{job.error, {}, {}});
            next.promise->finish();
            continue;
        }
        auto write = std::make_shared<QPromise<WriteOutcome>>();
        write->start();
        const quint64 generation = m_saves->nextGeneration++;
        m_saves->inFlight = SaveQueue::InFlight{generation, job, next.notify,
                                                std::move(next.promise), write->future()};

        m_saves->recordsHeldBy = generation;

        auto* watcher = new QFutureWatcher<WriteOutcome>(&m_saves->context);
        QObject::connect(watcher, &QFutureWatcherBase::finished, &m_saves->context,
                         [this, watcher, generation] {
                             watcher->deleteLater();
                             completeSaveInFlight(generation);
                         });
        watcher->setFuture(write->future());
        // The store outlives the worker: its destructor waits for the save in flight.
        QThreadPool::globalInstance()->start([this, job = std::move(job), write, generation] {
            runConversionHook();
            write->addResult(convertAndWrite(job, [this, generation] {
                QMetaObject::invokeMethod(
                    &m_saves->context, [this, generation] { releaseRecords(generation); },
                    Qt::QueuedConnection);
            }));
            write->finish();
        });
    }
}

void QNData::completeSaveInFlight(quint64 generation)
{
    // A save that saveData() already completed by waiting for it reports nothing more.
    if (!m_saves->inFlight || m_saves->inFlight->generation != generation)
        return;
    SaveQueue::InFlight done = std::move(*m_saves->inFlight);
    m_saves->inFlight.reset();
    releaseRecords(generation);
    const WriteOutcome outcome = done.write.result();
    // A conversion that failed ends the save there, as a direct save's does.
    done.promise->addResult(outcome.conversionError.isNull()
                                ? endSave(done.job, outcome, done.notify)
                                : SaveResult{outcome.conversionError, {}, {}});
    done.promise->finish();
    startNextSave();
}

void QNData::drainSaves()
{
    while (m_saves->inFlight) {
        m_saves->inFlight->write.waitForFinished();
        completeSaveInFlight(m_saves->inFlight->generation);
    }
}

bool QNData::recordsHeld() const
{
    return m_saves->recordsHeldBy.has_value();
}

void QNData::whenRecordsFree(QObject* context, std::function<void()> then)
{
    assertGuiThread();
    if (!recordsHeld() && m_saves->whenFree.isEmpty()) {
        then();
        return;
    }
    m_saves->whenFree.append(SaveQueue::Waiting{context, std::move(then)});
}

void QNData::checkpointInBackground(QObject* context,
                                    std::function<void(std::function<void()>)> then)
{
    whenRecordsFree(context, [this, context = QPointer<QObject>(context), then = std::move(then)] {
        if (!m_appData) {
            then([] {});
            return;
        }
        const quint64 generation = m_saves->nextGeneration++;
        m_saves->recordsHeldBy = generation;
        auto kept = std::make_shared<std::shared_ptr<const ModelCheckpoint>>();
        auto done = std::make_shared<QPromise<void>>();
        done->start();
        m_saves->checkpointing = done->future();
        auto* watcher = new QFutureWatcher<void>(&m_saves->context);
        QObject::connect(watcher, &QFutureWatcherBase::finished, &m_saves->context,
                         [this, watcher, generation, kept, context, then] {
                             watcher->deleteLater();
                             // The command the records were kept for comes first: what
                             // waited runs from the event loop.
                             releaseRecords(generation);
                             if (context)
                                 then(takingBackTo(std::move(*kept)));
                         });
        watcher->setFuture(done->future());
        StoreThreads::pool().start([this, model = m_appData, kept, done] {
            runConversionHook();
            *kept = keptModel(model);
            done->finish();
        });
    });
}

// What waits runs from the event loop, never inside the save that let go of the records.
void QNData::releaseRecords(quint64 generation)
{
    if (m_saves->recordsHeldBy != generation)
        return;
    m_saves->recordsHeldBy.reset();
    QMetaObject::invokeMethod(
        &m_saves->context, [this] { runWhenRecordsFree(); }, Qt::QueuedConnection);
}

// Each waiting step may start another save, which holds the records again: the rest then wait
// for that one.
void QNData::runWhenRecordsFree()
{
    while (!recordsHeld() && !m_saves->whenFree.isEmpty()) {
        const SaveQueue::Waiting next = m_saves->whenFree.takeFirst();
        if (next.context)
            next.then();
    }
}

void QNData::setConversionHook(std::function<void()> hook)
{
    QMutexLocker lock(&conversionHookMutex);
    conversionHook() = std::move(hook);
}
