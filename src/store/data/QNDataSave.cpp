#include "QNData.h"

#include "QNDataSaveQueue.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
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
    return endSave(job, writeSave(job), notify);
}

QFuture<QString> QNData::saveDataInBackground(bool notify)
{
    assertGuiThread();
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> future = promise->future();
    m_saves->pending.append(SaveQueue::Pending{notify, std::move(promise)});
    startNextSave();
    return future;
}

QNData::SaveJob QNData::beginSave()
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
    job.bytes = m_appData->toData(&job.error);
    if (!m_unreadableFile.isEmpty() &&
        QDir::cleanPath(m_unreadableFile) == QDir::cleanPath(job.path))
        job.protect = m_unreadableFile;
    return job;
}

QNData::WriteOutcome QNData::writeSave(const SaveJob& job)
{
    WriteOutcome outcome;
    if (!job.protect.isEmpty() && QFileInfo::exists(job.protect)) {
        outcome.keptAs = keepAside(job.protect, &outcome.error);
        if (!outcome.error.isNull())
            return outcome;
    }
    outcome.error = AtomicFileWriter::write(job.path, job.bytes);
    return outcome;
}

QString QNData::endSave(const SaveJob& job, const WriteOutcome& outcome, bool notify)
{
    {
        QMutexLocker lock(&m_logMutex);
        if (!outcome.error.isNull())
            m_saveLog.append(QStringLiteral("Error: %1\n").arg(outcome.error));
        m_saveLog.append(QStringLiteral("Save data DONE\n\n"));
    }
    if (!outcome.error.isNull())
        qWarning("%s", qPrintable(outcome.error));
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
    return outcome.error;
}

void QNData::startNextSave()
{
    while (!m_saves->inFlight && !m_saves->pending.isEmpty()) {
        SaveQueue::Pending next = m_saves->pending.takeFirst();
        SaveJob job = beginSave();
        if (!job.error.isNull()) {
            next.promise->addResult(job.error);
            next.promise->finish();
            continue;
        }
        auto write = std::make_shared<QPromise<WriteOutcome>>();
        write->start();
        const quint64 generation = m_saves->nextGeneration++;
        m_saves->inFlight = SaveQueue::InFlight{generation, job, next.notify,
                                                std::move(next.promise), write->future()};

        auto* watcher = new QFutureWatcher<WriteOutcome>(&m_saves->context);
        QObject::connect(watcher, &QFutureWatcherBase::finished, &m_saves->context,
                         [this, watcher, generation] {
                             watcher->deleteLater();
                             completeSaveInFlight(generation);
                         });
        watcher->setFuture(write->future());
        QThreadPool::globalInstance()->start([job = std::move(job), write] {
            write->addResult(writeSave(job));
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
    const QString error = endSave(done.job, done.write.result(), done.notify);
    done.promise->addResult(error);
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
