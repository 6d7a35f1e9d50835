/*
 * Sets up the store and gives access to its root record, data file path and logs. The constructor
 * makes the helper objects and then calls initialise(), which reset() runs again after draining
 * the saves. setAppData() swaps the root record: it posts the change, clears the indexes and has
 * the snapshot index follow the new root. The four logs share m_logMutex and are reached through
 * append(), clear() and copyOf(), so that other threads may use them.
 */
#include "QNData.h"

#include "CsvColumns.h"
#include "QNDataSaveQueue.h"
#include "RecordIndexes.h"
#include "SnapshotIndex.h"
#include "StagedRemovals.h"
#include "platform/AppPaths.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"

#include <QCoreApplication>
#include <QThread>
#include <QUrl>

namespace {

// name is the stem of three keys in makeTagColours(): RED gives RED, RED_LINE and RED_TEXT, the
// last one from text.
struct TagColour {
    const char* name;
    float r, g, b;
    QColor text;
};

// Line colours are two thirds of the base colour.
const TagColour kTagColours[] = {
    {"BLUE", 0.29f, 0.75f, 0.97f, Qt::white},
    {"RED", 0.99f, 0.38f, 0.36f, Qt::white},
    {"YELLOW", 1.0f, 0.83f, 0.32f, QColor::fromRgbF(0.3f, 0.3f, 0.3f)},
    {"ORANGE", 1.0f, 0.66f, 0.29f, Qt::white},
    {"GREEN", 0.53f, 0.87f, 0.41f, QColor::fromRgbF(0.3f, 0.3f, 0.3f)},
    {"PINK", 0.83f, 0.57f, 0.90f, Qt::black},
    {"GRAY", 0.64f, 0.64f, 0.65f, Qt::white},
    {"WHITE", 0.90f, 0.90f, 0.90f, QColor::fromRgbF(0.56f, 0.56f, 0.57f)},
};

QHash<QString, QColor> makeTagColours()
{
    QHash<QString, QColor> colours;
    for (const TagColour& c : kTagColours) {
        const QString name = QLatin1String(c.name);
        constexpr float third = 2.0f / 3.0f;
        colours.insert(name, QColor::fromRgbF(c.r, c.g, c.b));
        colours.insert(name + QStringLiteral("_LINE"),
                       QColor::fromRgbF(c.r * third, c.g * third, c.b * third));
        colours.insert(name + QStringLiteral("_TEXT"), c.text);
    }
    return colours;
}

const QStringList kCsvColumns =
    CsvColumns::itemFields() + CsvColumns::placesAndTags() + QStringList{"Image name"};

void append(QMutex& mutex, QStringList& log, const QString& line)
{
    QMutexLocker lock(&mutex);
    log.append(line);
}

void clear(QMutex& mutex, QStringList& log)
{
    QMutexLocker lock(&mutex);
    log.clear();
}

// The returned copy is made before the lock is released, so no other thread can change the list
// while it is copied.
QStringList copyOf(QMutex& mutex, const QStringList& log)
{
    QMutexLocker lock(&mutex);
    return log;
}

} // namespace

QNData* QNData::shared()
{
    // Built on the first call, once even if several threads make it together, and destroyed at
    // process exit, where the destructor waits for running saves.
    static QNData store;
    return &store;
}

// initialise() uses m_indexes and m_staged, so both must exist before the body runs.
QNData::QNData()
    : m_indexes(std::make_unique<RecordIndexes>()), m_staged(std::make_unique<StagedRemovals>()),
      m_saves(std::make_unique<SaveQueue>())
{
    initialise();
}

// The save in flight reports to the save queue, which goes with the store.
QNData::~QNData()
{
    if (m_saves->inFlight)
        m_saves->inFlight->write.waitForFinished();
    m_saves->checkpointing.waitForFinished();
}

void QNData::initialise()
{
    m_appData.reset();
    m_indexes->clear();
    m_basePath.reset();
    m_unreadableFile.clear();
    m_dataFilePath.clear();
    m_dataFileFingerprint = {};
    m_conflict.reset();
    m_lastSaveFailed = false;
    m_staged->forget();
    m_interruptedRestoreChecked = false;
    m_interruptedRestore = {};
    m_loadNotices.clear();
    m_readingNote.clear();
    {
        // The logs are cleared directly because clearOpenLog() and its like take this same mutex,
        // which is not recursive: calling them here would deadlock.
        QMutexLocker lock(&m_logMutex);
        m_openLog.clear();
        m_saveLog.clear();
        m_backupLog.clear();
        m_restoreLog.clear();
    }
    startDate = QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::LocalTime);
    tagColors = makeTagColours();
    // Read from the user defaults on a reset too, so a stored filter outlives it.
    selectedTagIDs = UserDefaults::contains(QStringLiteral("QNFilterIDArrayKey"))
                         ? UserDefaults::stringListForKey(QStringLiteral("QNFilterIDArrayKey"))
                         : QStringList();
    sbColumns = kCsvColumns;
    supportsForeignCurrencies = false;
    exchangeRateIsUpToDate = false;
    exchangeRates.clear();
    chartQnLogArray.reset();
    purchaseFromList.clear();
    makeList.clear();
}

void QNData::assertGuiThread()
{
    Q_ASSERT(!QCoreApplication::instance() ||
             QThread::currentThread() == QCoreApplication::instance()->thread());
}

void QNData::reset()
{
    // Has to come before initialise(), which clears the save log and the conflict state that a
    // save's follow-up still writes to.
    drainSaves();
    initialise();
}

void QNData::setAppData(std::shared_ptr<QNP_Model> model)
{
    // Setting the same root again, or the first one, posts nothing; replacing an open root with
    // null does. Receivers called during the post still get the old root from appData(), as
    // m_appData changes only afterwards.
    if (m_appData && model != m_appData)
        announceInventoryChange();
    m_appData = std::move(model);
    m_indexes->clear();
    // Else the snapshots of the inventory replaced stay indexed, and held, until the next
    // request.
    if (m_appData)
        SnapshotIndex::shared().follow(*m_appData);
}

void QNData::announceInventoryChange()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::inventoryWillChange);
}

QString QNData::inventoryFolder() const
{
    return m_basePath ? *m_basePath : AppPaths::documentsFolder();
}

// Worked out anew on each call, so it follows m_basePath; m_dataFilePath instead keeps the path
// last loaded or written.
QString QNData::dataFilePath() const
{
    return inventoryFolder() + QLatin1Char('/') + QLatin1String(DataFileName);
}

void QNData::appendOpenLog(const QString& line)
{
    append(m_logMutex, m_openLog, line);
}

void QNData::clearOpenLog()
{
    clear(m_logMutex, m_openLog);
}

QStringList QNData::lastOpenLog() const
{
    return copyOf(m_logMutex, m_openLog);
}

QStringList QNData::lastSaveLog() const
{
    return copyOf(m_logMutex, m_saveLog);
}

void QNData::appendBackupLog(const QString& line)
{
    append(m_logMutex, m_backupLog, line);
}

void QNData::clearSaveLog()
{
    clear(m_logMutex, m_saveLog);
}

void QNData::clearBackupLog()
{
    clear(m_logMutex, m_backupLog);
}

QStringList QNData::backupLogArray() const
{
    return copyOf(m_logMutex, m_backupLog);
}

void QNData::appendRestoreLog(const QString& line)
{
    append(m_logMutex, m_restoreLog, line);
}

void QNData::clearRestoreLog()
{
    clear(m_logMutex, m_restoreLog);
}

QStringList QNData::restoreLogArray() const
{
    return copyOf(m_logMutex, m_restoreLog);
}

QUrl QNData::UrlFromPath(const QString& text)
{
    // A path is never parsed as a URL: "#", "?" and "%" in folder names would change it.
    if (text.startsWith(QLatin1String("file:")) && !text.startsWith(QLatin1String("file://")))
        return QUrl::fromLocalFile(text.mid(5));
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}
