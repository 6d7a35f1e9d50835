/*
 * Works out the value rows of a monthly snapshot, sums them and writes them into the store's
 * record. With a record set, rebuild() reads the rows from its entries; without one, it proposes
 * values from the previous snapshot or the purchase price, less depreciation. Both paths fill
 * m_rows and m_rowIndex, which finds a row by the address of its item, so rows must be rebuilt
 * after the item list changes. setPreviousEntry() and setRecord() only store their input and leave
 * the rows alone, so they belong before rebuild(). write() takes the rows as they stand and keeps
 * the written record as the edited one.
 */
#include "SnapshotRows.h"

#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "util/NSDate.h"
#include "util/QNCurrencyFormatter.h"
#include "util/TextFold.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The first entry of each item, as the lookups of a snapshot find it: filled from the last
// entry back, so that an earlier entry of the same item takes the place of a later one.
QHash<QString, const QNP_CategoryLog*> entriesOf(const RecordList<QNP_CategoryLog>& list)
{
    // The pointers are borrowed from the list's entries, so the map may be used only while those
    // entries live.
    QHash<QString, const QNP_CategoryLog*> entries;
    if (!list)
        return entries;
    entries.reserve(list->size());
    for (auto it = list->crbegin(); it != list->crend(); ++it) {
        if (*it && (*it)->categoryID)
            entries.insert(*(*it)->categoryID, it->get());
    }
    return entries;
}

QDateTime monthStart(const QNP_QNLog& snapshot)
{
    return NSDate::dateWithYearMonth(RecordScan::wholeNumber(snapshot.year),
                                     RecordScan::wholeNumber(snapshot.month));
}

// A missing quantity gives the row 0 units, while units() counts it as 1 when it works out a
// purchase value. An item without an ID gets an empty categoryID.
EntryCategoryValue rowOf(const SB_InventoryItem& item, double value, bool prePopulated)
{
    EntryCategoryValue row = EntryCategoryValue::initWithName(
        ShownName::of(item.Name), value, prePopulated, item.ID.value_or(QString()), false,
        std::nullopt, std::nullopt, std::nullopt);
    row.numUnits = qint32(item.quantity.value_or(0));
    row.archivedItem = item.archived;
    row.trackableItem = item.trackValues;
    return row;
}

} // namespace

SnapshotRows::SnapshotRows(std::shared_ptr<QNP_Model> model) : m_model(std::move(model)) {}

void SnapshotRows::setPreviousEntry(std::shared_ptr<QNP_QNLog> previous)
{
    m_previous = std::move(previous);
}

void SnapshotRows::setRecord(std::shared_ptr<QNP_QNLog> record)
{
    m_record = std::move(record);
    // Emptied before the check, so that setting no record also forgets the IDs of the last one.
    // total() and listedItems() rely on this set matching the record's entries.
    m_recordEntries.clear();
    if (m_record && m_record->assetLogs) {
        for (const auto& entry : *m_record->assetLogs)
            if (entry && entry->categoryID)
                m_recordEntries.insert(*entry->categoryID);
    }
}

void SnapshotRows::rebuild(int year, int month)
{
    if (isEditing())
        rebuildFromRecord();
    else
        rebuildProposals(year, month);
}

void SnapshotRows::rebuildProposals(int year, int month)
{
    m_rows.clear();
    m_rowIndex.clear();
    m_deletedItemCount = 0;
    // Indexed again only when the previous snapshot's list of entries has changed: the copy
    // kept here shares the list's data until either changes. The values are read from the
    // entries themselves.
    const RecordList<QNP_CategoryLog> list = m_previous ? m_previous->assetLogs : nullptr;
    if (list != m_previousList || (list && list->constData() != m_previousCopy.constData())) {
        // Holding the list keeps its address from being reused by another list, which the pointer
        // comparison above would take for the same one. The copy also keeps the entries alive that
        // m_previousEntries points to.
        m_previousList = list;
        m_previousCopy = list ? *list : QList<std::shared_ptr<QNP_CategoryLog>>();
        m_previousEntries = entriesOf(list);
    }
    const QHash<QString, const QNP_CategoryLog*>& previous = m_previousEntries;
    const QDateTime target = NSDate::dateWithYearMonth(year, month);
    const QDateTime previousMonth = m_previous ? monthStart(*m_previous) : QDateTime();
    // The years count from the first day of a month, so one count serves every start in that
    // month; each count costs local-time conversions.
    QHash<int, double> yearsFromMonth;
    const auto years = [&](const QDateTime& from) {
        const QDate day = from.date();
        // A number of its own for every month: December 2023 gives 2023 * 12 + 12 = 24288 and
        // January 2024 gives 24289.
        const int key = day.year() * 12 + day.month();
        auto found = yearsFromMonth.constFind(key);
        if (found == yearsFromMonth.cend())
            found = yearsFromMonth.insert(key, NSDate::yearsAfterDate(target, from));
        return *found;
    };
    if (m_model && m_model->assetscat) {
        m_rows.reserve(m_model->assetscat->size());
        m_rowIndex.reserve(m_model->assetscat->size());
        for (const auto& item : *m_model->assetscat) {
            if (!item || !takesPart(*item))
                continue;
            const QNP_CategoryLog* entry = previous.value(item->ID.value_or(QString()));
            // The last recorded value is the base when there is one, even if it is 0; the purchase
            // value stands in only for an item without an entry.
            const double start = entry ? entry->value.value_or(0) : purchaseValue(*item);
            // The day depreciation counts from must match the start value: a recorded value is as
            // old as the previous snapshot, a purchase value as old as the purchase. Without a
            // purchase date the previous snapshot's month serves, and with neither the date stays
            // invalid and nothing is deducted.
            QDateTime from;
            if (entry)
                from = previousMonth;
            else if (item->purchaseTS)
                from = *item->purchaseTS;
            else if (m_previous)
                from = previousMonth;
            double deduction = 0;
            double value = start;
            const double rate = item->depreciationRate.value_or(0);
            // Only depreciation stops at 0: a value the user recorded below it stays as it is.
            if (item->isDepreciable && rate != 0 && start > 0.01 && from.isValid()) {
                // The rate is a fraction of the start value per year, taken linearly: 1200 at a
                // rate of 0.2 loses 0.2 * 0.5 * 1200 = 120 in half a year and becomes 1080. After
                // six years the deduction would be 1440, so the value stops at 0.
                deduction = rate * years(from) * start;
                value = std::max(start - deduction, 0.0);
            }
            EntryCategoryValue row = rowOf(*item, value, true);
            // A deduction of at least one whole unit means the value is no longer the one carried
            // over, so the row loses its mark: 0.9 keeps it, 1.5 clears it. Without a previous
            // snapshot the mark stays.
            if (m_previous && std::trunc(deduction) != 0)
                row.prePopulated = false;
            append(*item, std::move(row));
        }
    }
}

void SnapshotRows::rebuildFromRecord()
{
    m_rows.clear();
    m_rowIndex.clear();
    // Indexed afresh on each call and dropped at the end, unlike the previous snapshot's entries,
    // so the borrowed pointers cannot outlive the record's list.
    const QHash<QString, const QNP_CategoryLog*> entries =
        entriesOf(m_record ? m_record->assetLogs : nullptr);
    if (m_model && m_model->assetscat) {
        for (const auto& item : *m_model->assetscat) {
            if (!item)
                continue;
            // An entry is enough for a row, even if the item has since been archived or is no
            // longer tracked; otherwise write() would drop its value from the snapshot.
            if (const QNP_CategoryLog* entry = entries.value(item->ID.value_or(QString()))) {
                EntryCategoryValue row = rowOf(*item, entry->value.value_or(0), false);
                row.foreignValue = entry->foreignValue;
                row.exchangeRate = entry->exchangeRate;
                append(*item, std::move(row));
            } else if (takesPart(*item)) {
                // The row says 0 rather than the purchase value, because the snapshot holds
                // nothing for this item. Having a row also keeps total() from falling back to
                // units × purchase price.
                append(*item, rowOf(*item, 0, false));
            }
        }
    }
    appendDeletedItems(entries);
}

void SnapshotRows::appendDeletedItems(const QHash<QString, const QNP_CategoryLog*>& entries)
{
    // The snapshot's history of an item deleted since stays as recorded: its entry is
    // written back unchanged and counts in the total, as an untracked item of the snapshot.
    m_deletedItemCount = 0;
    if (!m_record || !m_record->assetLogs)
        return;
    // Holds archived and untracked items too: those with an entry already got their row in
    // rebuildFromRecord() and must not appear a second time.
    QSet<QString> present;
    if (m_model && m_model->assetscat) {
        for (const auto& item : *m_model->assetscat)
            if (item && item->ID)
                present.insert(*item->ID);
    }
    for (const auto& entry : *m_record->assetLogs) {
        // The pointer comparison lets through only the first entry of an ID, so a duplicate
        // further down the list adds no second row.
        if (!entry || !entry->categoryID || present.contains(*entry->categoryID) ||
            entries.value(*entry->categoryID) != entry.get())
            continue;
        EntryCategoryValue row = EntryCategoryValue::initWithName(
            QString(), entry->value.value_or(0), false, *entry->categoryID, false, std::nullopt,
            entry->foreignValue, entry->exchangeRate);
        // Appended without an entry in m_rowIndex, since there is no item to key it by. rowFor()
        // therefore cannot find this row, and total() reaches it only through its loop over
        // m_rows.
        m_rows.append(std::move(row));
        ++m_deletedItemCount;
    }
}

// The pointer leads into m_rows and holds only until the rows are next rebuilt or appended to.
EntryCategoryValue* SnapshotRows::rowFor(const SB_InventoryItem& item)
{
    const auto found = m_rowIndex.constFind(&item);
    return found == m_rowIndex.cend() ? nullptr : &m_rows[*found];
}

const EntryCategoryValue* SnapshotRows::rowFor(const SB_InventoryItem& item) const
{
    const auto found = m_rowIndex.constFind(&item);
    return found == m_rowIndex.cend() ? nullptr : &m_rows.at(*found);
}

double SnapshotRows::total() const
{
    // Each tracked, active item counts once: its row's value, or units × purchase price when
    // it has no row; while editing, so do the rows of the snapshot's other items.
    double sum = 0;
    if (m_model && m_model->assetscat) {
        for (const auto& item : *m_model->assetscat) {
            if (!item || !takesPart(*item))
                continue;
            const EntryCategoryValue* row = rowFor(*item);
            sum += row ? row->categoryValue : purchaseValue(*item);
        }
    }
    // The first loop has counted the tracked, active items, so this one takes just the rows it
    // passed over. Tracked rows of 100 and 50 with an archived row of 30 from the snapshot make
    // 180.
    if (isEditing()) {
        for (const EntryCategoryValue& row : m_rows) {
            if ((!row.trackableItem || row.archivedItem) &&
                m_recordEntries.contains(row.categoryID))
                sum += row.categoryValue;
        }
    }
    return sum;
}

QList<std::shared_ptr<SB_InventoryItem>> SnapshotRows::listedItems(const QString& searchText) const
{
    QList<std::shared_ptr<SB_InventoryItem>> listed;
    if (!m_model || !m_model->assetscat)
        return listed;
    const QString needle = TextFold::folded(searchText);
    for (const auto& item : *m_model->assetscat) {
        if (!item)
            continue;
        // While editing, an archived or untracked item is listed as well if the snapshot has an
        // entry for it, because its row counts in the total and has to be reachable.
        const bool shown = takesPart(*item) ||
                           (isEditing() && m_recordEntries.contains(item->ID.value_or(QString())));
        if (shown &&
            (needle.isEmpty() || TextFold::containsFolded(item->Name.value_or(QString()), needle) ||
             TextFold::containsFolded(item->desc.value_or(QString()), needle)))
            listed.append(item);
    }
    return listed;
}

std::optional<double> SnapshotRows::readAmount(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    // Money text is tried first; the plain number in the default locale is only the fallback for
    // what the formatter does not take.
    std::optional<double> amount = QNCurrencyFormatter().numberFromString(trimmed);
    if (!amount) {
        bool ok = false;
        const double plain = QLocale().toDouble(trimmed, &ok);
        if (ok)
            amount = plain;
    }
    // An infinite value or NaN is refused like unreadable text, as a single one would spoil the
    // whole sum in total().
    if (!amount || !std::isfinite(*amount))
        return std::nullopt;
    return amount;
}

void SnapshotRows::setTypedValue(EntryCategoryValue& row, double value)
{
    // Compared before the old value is overwritten. Typing 1200 over 1200.40 leaves the whole part
    // at 1200 and the row a proposal; typing 1201 makes it the user's own value.
    row.prePopulated = std::trunc(value) == std::trunc(row.categoryValue);
    row.categoryValue = value;
    // The foreign amount belonged to the replaced value, so it goes; the exchange rate stays.
    row.foreignValue.reset();
}

qint64 SnapshotRows::dayNumber(const QDateTime& startDate, int year, int month)
{
    const QDateTime first = NSDate::dateWithYearMonthDay(year, month, 1);
    // The division cuts toward zero, so 45 days and 12 hours give 45. A month before the start
    // date gives a negative number.
    return qint64(double(startDate.secsTo(first)) / 86400.0);
}

QString SnapshotRows::refusal(const QNData& store, std::optional<int> year,
                              std::optional<int> month) const
{
    if (!year || !month || *year < 1 || *month < 1 || *month > 12)
        return unchosenMessage();
    // The store already holds the edited snapshot under its own month, so saving it there again
    // must not count as taken. Moving a March snapshot to an April that has one is still refused.
    const bool ownMonth = isEditing() && RecordScan::wholeNumber(m_record->year) == *year &&
                          RecordScan::wholeNumber(m_record->month) == *month;
    if (!ownMonth && store.haveQNLogWithYear(*year, *month))
        return takenMessage();
    return {};
}

void SnapshotRows::write(QNData& store, const QString& note, int year, int month)
{
    if (!m_record)
        m_record = store.insertNewQNLog();
    QNP_QNLog& record = *m_record;
    // Summed before setRecord() below renews the set of entry IDs. For a new snapshot that set is
    // still empty, so total() adds no untracked rows although isEditing() is already true.
    const double assets = total();
    record.note = note;
    record.month = month;
    record.year = year;
    record.TS = double(dayNumber(store.startDate, year, month));
    record.assets = assets;
    record.liabilities = 0.0;
    // Equal to the assets, because the liabilities are written as 0.
    record.qn = assets;
    if (!record.liabilityLogs)
        record.liabilityLogs = makeRecordList<QNP_CategoryLog>();
    // A new list instead of the old one emptied: whoever holds the old list keeps its entries, and
    // rebuildProposals() notices the change by the list's address.
    record.assetLogs = makeRecordList<QNP_CategoryLog>();
    record.assetLogs->reserve(m_rows.size());
    for (const EntryCategoryValue& row : std::as_const(m_rows)) {
        auto entry = std::make_shared<QNP_CategoryLog>();
        entry->month = month;
        entry->year = year;
        entry->value = row.categoryValue;
        entry->foreignValue = row.foreignValue;
        entry->exchangeRate = row.exchangeRate;
        entry->categoryID = row.categoryID;
        record.assetLogs->append(entry);
    }
    // The store sorts its snapshots only once the file is written; sorting now puts the new
    // month in its place in the file as well.
    if (store.appData() && store.appData()->qnLogArray)
        store.sortQNArray(store.appData()->qnLogArray);
    // The record is the same, but its entries are new, so the set of item IDs has to be gathered
    // again.
    setRecord(m_record);
}

QString SnapshotRows::takenMessage()
{
    return QCoreApplication::translate("SnapshotRows",
                                       "ERROR: A total value record for this period already "
                                       "exists.");
}

QString SnapshotRows::unchosenMessage()
{
    return QCoreApplication::translate("SnapshotRows",
                                       "ERROR: Choose the month and the year of this record.");
}

double SnapshotRows::units(const SB_InventoryItem& item) const
{
    // With unit prices on, 3 units at 50 are worth 150; with them off, the price stands for the
    // whole item and gives 50. A missing quantity counts as one unit.
    return m_model && m_model->unitPrice ? item.quantity.value_or(1) : 1;
}

double SnapshotRows::purchaseValue(const SB_InventoryItem& item) const
{
    return units(item) * item.purchasePrice.value_or(0);
}

bool SnapshotRows::takesPart(const SB_InventoryItem& item)
{
    return item.trackValues && !item.archived;
}

void SnapshotRows::append(const SB_InventoryItem& item, EntryCategoryValue row)
{
    // The size before the append is the position the new row will take, so the index has to be
    // written first.
    m_rowIndex.insert(&item, m_rows.size());
    m_rows.append(std::move(row));
}
