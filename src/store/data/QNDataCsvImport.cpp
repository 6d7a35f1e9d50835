/*
 * Reads a CSV file into lines of cells and imports such lines into the inventory. An import has
 * three steps: beginCsvImport checks the request and makes a job, the job runs, and
 * finishCsvImport brings its records into the model and saves; importFromCSV does them in a row.
 * The first and last steps belong to the GUI thread. The job remembers the model it began with, so
 * the last step can refuse if another was opened meanwhile. A failed save takes back the records
 * and the copied files. The find functions read one cell of a line by its mapped title.
 */
#include "QNData.h"

#include "CsvImportJob.h"
#include "RecordIndexes.h"
#include "exchange/core/CSVParseDelegate.h"
#include "exchange/core/CsvCells.h"
#include "exchange/core/CsvColumns.h"
#include "exchange/core/CsvFieldNames.h"
#include "exchange/core/CsvParser.h"
#include "exchange/core/CsvText.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// Gives the free functions below a tr() with the class's own translation context.
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(QNData)
};

// Every line of a file is held in memory, and so is the whole file while it is read.
constexpr qint64 kLargestFile = 256 * 1024 * 1024;

QString nothingToImport()
{
    return Messages::tr(
        "Warning: Nothing to import - first line of the CSV file should describe data fields.");
}

QString titleLineOnly()
{
    return Messages::tr("The file holds only its title line and no rows to import.");
}

// The name field as the import panel shows it.
QString noNameColumn()
{
    return Messages::tr("No column is imported into the field \"%1\", so the import would make "
                        "no item. Choose \"%1\" for the column that holds the names of the "
                        "items.")
        .arg(CsvFieldNames::displayName(QStringLiteral("SB_Name")));
}

// The root record's lists that an import adds to.
template <class F> void forEachImportedList(F&& each)
{
    // An import that adds brings over only the lists named here, so a further list the job fills
    // must be named too. One that replaces takes the job's whole root record. The lists differ in
    // record type, so the callback has to be generic.
    each(&QNP_Model::tags);
    each(&QNP_Model::rooms);
    each(&QNP_Model::locationsArray);
    each(&QNP_Model::collections);
    each(&QNP_Model::contacts);
    each(&QNP_Model::assetscat);
    each(&QNP_Model::documents);
}

// Turns the name in a cell into a record's ID through byName. When byName finds no record, the ID
// is absent.
template <class ByName>
QNData::Text recordColumn(const QString& title, const QStringList& line,
                          const QStringList& mappedColumns, const ByName& byName)
{
    return CsvColumns::reference(CsvColumns(mappedColumns).cell(title, line),
                                 [&byName](const QString& name) -> QNData::Text {
                                     const auto record = byName(name);
                                     return record ? record->ID : std::nullopt;
                                 });
}

} // namespace

// Returns a null string on success and otherwise a message for the user. The lines are appended
// only after the whole file has been parsed, so a failure leaves lineArray as it was.
QString QNData::importCSVFromFilePath(const QString& path, QList<QStringList>* lineArray,
                                      qsizetype* droppedNuls)
{
    const QFileInfo info(path);
    // Reading a folder, device or FIFO would fail or block.
    if (!info.isFile())
        return Messages::tr("Unable to open selected file!");
    // Checked before anything is read. A file of exactly 268,435,456 bytes still passes.
    if (info.size() > kLargestFile)
        return Messages::tr("The file is too large to import (%1; at most %2).")
            .arg(QLocale().formattedDataSize(info.size()),
                 QLocale().formattedDataSize(kLargestFile));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QByteArray bytes = file.readAll();
    // readAll() has no way to report an error itself; without this check a partly read file would
    // be parsed as if it were whole.
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    CSVParseDelegate delegate;
    const QString error =
        CsvParser::parse(CsvText::toUtf8(std::move(bytes), droppedNuls), delegate);
    if (!error.isNull())
        return error;
    lineArray->append(delegate.takeLines());
    return {};
}

QNData::CsvImportResult QNData::importFromCSV(const QList<QStringList>& lines,
                                              const QStringList& fromColumns,
                                              const QStringList& toColumns,
                                              const QString& imageFolder, const QString& dateFormat,
                                              bool overwriteOld, const CsvImportPictures& pictures)
{
    CsvImportResult refused;
    const std::shared_ptr<CsvImportJob> job = beginCsvImport(
        {lines, fromColumns, toColumns, imageFolder, dateFormat, overwriteOld, pictures, QChar()},
        &refused);
    if (!job)
        return refused;
    job->run();
    return finishCsvImport(job);
}

// A null return means refused, with the reason in refused->message, so refused must point to a
// result.
std::shared_ptr<CsvImportJob> QNData::beginCsvImport(CsvImportRequest request,
                                                     CsvImportResult* refused)
{
    assertGuiThread();
    // The first line holds the titles, so an import needs two: no lines and a lone title line get
    // different messages.
    if (request.lines.size() < 2) {
        refused->message = request.lines.isEmpty() ? nothingToImport() : titleLineOnly();
        return nullptr;
    }
    // Without a name no line makes an item, and the import would only add the records the
    // lines name.
    if (!request.toColumns.contains(QStringLiteral("SB_Name"))) {
        refused->message = noNameColumn();
        return nullptr;
    }
    // Replacing everything with nothing would only wipe the inventory.
    const bool replacing = request.overwriteOld || !m_appData;
    // With no inventory open there is nothing to add to, so that counts as replacing. This must
    // read the request before it is moved into the job below.
    if (replacing && !CsvImportJob::namesAnItem(request)) {
        refused->message = nothingToImport();
        return nullptr;
    }
    return std::shared_ptr<CsvImportJob>(
        new CsvImportJob(std::move(request), m_appData, inventoryFolder()));
}

QNData::CsvImportResult QNData::finishCsvImport(const std::shared_ptr<CsvImportJob>& job)
{
    assertGuiThread();
    // importFromCSV has already run the job by now, so run() has to put up with a second call.
    job->run();
    CsvImportResult result;
    // Compares the objects, not their contents. The job shares ownership of its root, so a later
    // model cannot turn up at the same address.
    if (m_appData != job->m_root) {
        job->removeCopies();
        result.message =
            Messages::tr("Another inventory was opened during the import; nothing was imported.");
        return result;
    }
    // From here on, each way out that fails has to call removeCopies().
    result.filesLeftOut = job->placeFiles();
    result.valuesLeftOut = job->m_valuesLeftOut;
    // Counts the job's own records before they are merged: 20 items added to an inventory of 500
    // give 20.
    result.items = int(job->m_records->assetscat->size());

    // Keeps the replaced inventory alive, so that a failed save can put it back.
    std::shared_ptr<QNP_Model> previous = m_appData;
    std::function<void()> takeBack;
    if (job->m_replacing) {
        // What the import replaces stays on the disk beside it.
        if (QFileInfo(dataFilePath()).size() > 0) {
            QString error;
            result.keptAs = keepDataFileBeside(dataFilePath(), BeforeImportInfix, &error);
            // Without the kept copy the import stops here, before the model has been touched.
            if (!error.isNull()) {
                job->removeCopies();
                result.message = error;
                return result;
            }
        }
        setAppData(job->m_records);
    } else {
        // Must be taken before the first record is appended, or taking back would keep part of the
        // import.
        takeBack = checkpoint();
        forEachImportedList([&](auto member) {
            for (const auto& record : std::as_const(*((*job->m_records).*member)))
                m_indexes->append(*m_appData, member, record);
        });
    }
    // Runs after the change and again after it is undone. Added lists hold no events, and takeBack
    // rebuilds the reminders itself, so only replacing needs that here. The model can be null
    // again when no inventory was open before.
    const auto refresh = [this, &job] {
        updateMakeAndPurchaseFromSets();
        if (job->m_replacing && m_appData)
            rebuildReminders();
    };
    refresh();
    result.message = saveData(false);
    if (result.message.isNull()) {
        if (job->m_replacing) {
            // The job would otherwise free the replaced inventory when it goes.
            job->m_root.reset();
            releaseOffTheGuiThread(std::move(previous));
        }
        return result;
    }

    // A failed import leaves the inventory as it was.
    if (job->m_replacing)
        setAppData(previous);
    else
        takeBack();
    // The files go after the records, so that no record in the model names a file already removed.
    job->removeCopies();
    refresh();
    // The data file kept beside is not needed when nothing was replaced; the exchange also clears
    // its name from the result.
    if (!result.keptAs.isEmpty())
        QFile::remove(std::exchange(result.keptAs, {}));
    // Only the error message is left in the result, so that it does not report items that were
    // taken back.
    result.items = 0;
    result.filesLeftOut.clear();
    result.valuesLeftOut = {};
    return result;
}

// A missing cell and an empty one both give an empty string here; the number and date variants
// return an optional instead.
QString QNData::findCSVStringColumn(const QString& title, const QStringList& line,
                                    const QStringList& mappedColumns)
{
    return CsvColumns(mappedColumns).cell(title, line).value_or(QString());
}

std::optional<double> QNData::findCSVNumberColumn(const QString& title, const QStringList& line,
                                                  const QStringList& mappedColumns)
{
    return CsvCells::wholeNumber(CsvColumns(mappedColumns).cell(title, line));
}

std::optional<double> QNData::findCSVDecimalColumn(const QString& title, const QStringList& line,
                                                   const QStringList& mappedColumns)
{
    return CsvCells::decimalNumber(CsvColumns(mappedColumns).cell(title, line));
}

std::optional<double> QNData::findCSVMoneyColumn(const QString& title, const QStringList& line,
                                                 const QStringList& mappedColumns)
{
    return CsvCells::money(CsvColumns(mappedColumns).cell(title, line));
}

std::optional<QDateTime> QNData::findCSVDateColumn(const QString& title, const QStringList& line,
                                                   const QStringList& mappedColumns,
                                                   const QString& dateFormat)
{
    return CsvCells::date(CsvColumns(mappedColumns).cell(title, line), dateFormat);
}

// This and the four lookups below search the loaded inventory only and make no record for an
// unknown name.
QNData::Text QNData::findCSVTagColumn(const QString& title, const QStringList& line,
                                      const QStringList& mappedColumns) const
{
    return recordColumn(title, line, mappedColumns,
                        [this](const QString& name) { return getTagFromName(name); });
}

QNData::Text QNData::findCSVRoomColumn(const QString& title, const QStringList& line,
                                       const QStringList& mappedColumns) const
{
    return recordColumn(title, line, mappedColumns,
                        [this](const QString& name) { return getRoomFromName(name); });
}

QNData::Text QNData::findCSVLocationColumn(const QString& title, const QStringList& line,
                                           const QStringList& mappedColumns) const
{
    return recordColumn(title, line, mappedColumns,
                        [this](const QString& name) { return getLocationFromName(name); });
}

QNData::Text QNData::findCSVCollectionColumn(const QString& title, const QStringList& line,
                                             const QStringList& mappedColumns) const
{
    return recordColumn(title, line, mappedColumns,
                        [this](const QString& name) { return getCollectionFromName(name); });
}

QNData::Text QNData::findCSVHeirColumn(const QString& title, const QStringList& line,
                                       const QStringList& mappedColumns) const
{
    return recordColumn(title, line, mappedColumns,
                        [this](const QString& name) { return getHeirFromName(name); });
}
