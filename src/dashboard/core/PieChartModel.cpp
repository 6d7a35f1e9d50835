/*
 * Turns one snapshot of the inventory into the slices, colours, labels and popover texts of a pie
 * chart, with one slice per item or per group. chooseSnapshot takes the first snapshot, or builds
 * one from purchase prices, and ApplyFilter narrows it to CurrentLogItem. numberOfRecords then
 * builds the slices and their colours, so it must run before the methods that take a slice index.
 * Item lookups and item colours are kept between calls and reused while the entry list and the
 * store's inventory generation stay the same.
 */
#include "PieChartModel.h"

#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "util/ColorUtils.h"
#include "util/QNCurrencyFormatter.h"
#include "util/ReadAhead.h"

#include <QCoreApplication>
#include <QStringBuilder>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// The passes over the items ask for a later item's field ahead: the records lie apart on the
// heap, and asking early hides most of the wait for memory.
constexpr qsizetype prefetchDistance = 16;

QList<QColor> palette(const QStringList& colours, const QString& alpha)
{
    QList<QColor> result;
    result.reserve(colours.size());
    for (const QString& colour : colours)
        result << ColorUtils::colorFromHex(QStringLiteral("%1%2").arg(colour, alpha));
    return result;
}

std::optional<QString> storedID(QLatin1String key)
{
    if (!UserDefaults::contains(key))
        return std::nullopt;
    return UserDefaults::stringForKey(key);
}

// Removing the key for an absent ID lets storedID read it back as no filter; a stored empty text
// would come back as a filter that is on.
void storeID(QLatin1String key, const std::optional<QString>& id)
{
    if (id)
        UserDefaults::setValue(key, *id);
    else
        UserDefaults::removeObjectForKey(key);
}

bool matches(const std::optional<QString>& filter, const std::optional<QString>& value)
{
    return !filter || (value && *value == *filter);
}

// The percentage without decimals, as "%.0f%%" writes it: to the nearest whole number, an
// exact half to the even one (12.5 % gives "12%", 13.5 % gives "14%"). Parsing that format
// costs more than the rest of a label, so whole numbers of the usual range are written here;
// the others go to the C library's printf, which rounds the same way (Qt's own formatting
// rounds halves away from zero).
QString percentText(double value, double total)
{
    const double percent = value * 100 / total;
    // Written as a negation so that NaN, which fails every such comparison, also goes to snprintf.
    if (!(percent >= 0 && percent < 1e15)) {
        char text[400]; // the largest double has 309 digits
        std::snprintf(text, sizeof text, "%.0f%%", percent);
        return QString::fromLatin1(text);
    }
    auto whole = qint64(percent); // exact below 2^53
    const double fraction = percent - double(whole);
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0))
        ++whole;
    char16_t text[20];
    qsizetype start = std::size(text);
    text[--start] = u'%';
    // Runs at least once, so that 0 gives "0%". For 2 of 3, the 66.67 is rounded up to 67 and
    // written from the end: 7, then 6.
    do {
        text[--start] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    return QString(reinterpret_cast<const QChar*>(text + start),
                   qsizetype(std::size(text)) - start);
}

// The item that stands for the item's ID: the item itself when no two share an ID, else the
// first that holds it, which every lookup by that ID finds.
const SB_InventoryItem* recordOf(const SB_InventoryItem& item, bool idsAreUnique)
{
    return idsAreUnique ? &item : QNData::shared()->getInventoryFromID(item.ID).get();
}

// Returns a reference into the item, so buildGroupedSlices can prefetch the field by its address
// without reading it. Any grouping without a case here reads the heir.
const std::optional<QString>& groupID(const SB_InventoryItem& item, int grouping)
{
    switch (grouping) {
    case PieChartModel::ByCollection:
        return item.collectionID;
    case PieChartModel::ByLocation:
        return item.locationID;
    case PieChartModel::ByRoom:
        return item.roomID;
    default:
        return item.heirID;
    }
}

// The group record's name when the record exists.
std::optional<std::optional<QString>> groupName(const QString& id, int grouping)
{
    const QNData* store = QNData::shared();
    // The outer optional is none when the record does not exist, the inner one when the record has
    // no name. The first drops the group, the second keeps it as a nameless slice.
    const auto nameOf = [](const auto& record) -> std::optional<std::optional<QString>> {
        if (!record)
            return std::nullopt;
        return record->name;
    };
    switch (grouping) {
    case PieChartModel::ByCollection:
        return nameOf(store->getCollectionFromID(id));
    case PieChartModel::ByLocation:
        return nameOf(store->getLocationFromID(id));
    case PieChartModel::ByRoom:
        return nameOf(store->getRoomFromID(id));
    default:
        return nameOf(store->getHeirFromID(id));
    }
}

} // namespace

// Built once, on first use. setColorDictionary goes round the list, so the 31st slice takes the
// first colour again.
const QList<QColor>& PieChartModel::colorArrayA()
{
    static const QList<QColor> colours =
        palette({"ea9b2d", "face3d", "1397a9", "19c0d3", "986de4", "f3a5e3", "2ca0d7", "87ceef",
                 "f1744b", "f14810", "fbd464", "fcf2d5", "01a651", "75d04a", "0b72cc", "0ca5fe",
                 "ff0000", "fb6464", "29780a", "6ab64d", "ece018", "fcff00", "ffa800", "f8c665",
                 "c34de1", "d19fdd", "00b4ff", "ace7ff", "fa01ab", "fb59c8"},
                QStringLiteral("f7"));
    return colours;
}

const QList<QColor>& PieChartModel::colorArrayGreen()
{
    static const QList<QColor> colours =
        palette({"205207", "2c6b0d", "398115", "4a9724", "5db133", "5ec52c", "5ada1b", "57ed0e",
                 "76f835", "9dfa70", "c6fcac", "ddfbcf", "689d4e", "82b26b", "a4c793", "bad4ae"},
                QStringLiteral("df"));
    return colours;
}

void PieChartModel::loadPieChartSettings()
{
    displayCategoryNameInLabel =
        !UserDefaults::contains(nameInLabelKey) || UserDefaults::boolForKey(nameInLabelKey);
    // A value out of range falls back to the default and is not clamped: -1 for the label style
    // gives MoneyAmount. The check runs on 64 bits, before the cast could wrap a large number into
    // the range.
    const auto stored = [](QLatin1String key, qint64 absent, qint64 maximum) {
        const qint64 value =
            UserDefaults::contains(key) ? UserDefaults::integerForKey(key) : absent;
        return int(value > maximum || value < 0 ? absent : value);
    };
    pieChartLabelStyle = stored(labelTypeKey, MoneyAmount, Percentage);
    pieChartType = stored(typeModeKey, ByItem, ByHeir);
}

// Despite the key's name, a true value under showArchivedKey hides the archived items, and so does
// an absent key.
void PieChartModel::loadColorAndArchivedSettings()
{
    greenOrRedShadeColorScheme = UserDefaults::boolForKey(colorSchemeKey);
    hideArchivedItems =
        !UserDefaults::contains(showArchivedKey) || UserDefaults::boolForKey(showArchivedKey);
}

void PieChartModel::readFilter()
{
    filterLocationID = storedID(filterLocationKey);
    filterRoomID = storedID(filterRoomKey);
    filterCollectionID = storedID(filterCollectionKey);
    filterTagID = storedID(filterTagKey);
}

void PieChartModel::storeFilter() const
{
    storeID(filterTagKey, filterTagID);
    storeID(filterRoomKey, filterRoomID);
    storeID(filterCollectionKey, filterCollectionID);
    storeID(filterLocationKey, filterLocationID);
}

bool PieChartModel::filterIsOn() const
{
    return filterLocationID || filterRoomID || filterCollectionID || filterTagID;
}

// Both ways end in ApplyFilter, so the filter works on a stored snapshot and on one built from
// prices alike.
void PieChartModel::chooseSnapshot()
{
    const auto model = QNData::shared()->appData();
    if (model && model->qnLogArray && !model->qnLogArray->isEmpty()) {
        OriginalLogItem = model->qnLogArray->first();
        ApplyFilter();
        return;
    }
    CurrentLogItem = nullptr;
    handleNoQNLogsCase();
}

// Builds a snapshot outside the store, with one entry per item priced above 0.01: prices of 0.01,
// 20 and none give one entry and a sum of 20. Archived items are included here and left to
// ApplyFilter.
void PieChartModel::handleNoQNLogsCase()
{
    auto log = std::make_shared<QNP_QNLog>();
    log->assetLogs = std::make_shared<QList<std::shared_ptr<QNP_CategoryLog>>>();
    double sum = 0;
    const auto model = QNData::shared()->appData();
    if (model && model->assetscat) {
        for (const auto& item : std::as_const(*model->assetscat)) {
            if (item->purchasePrice.value_or(0) <= 0.01)
                continue;
            auto entry = std::make_shared<QNP_CategoryLog>();
            entry->categoryID = item->ID;
            entry->value = item->purchasePrice;
            log->assetLogs->append(entry);
            sum += *item->purchasePrice;
        }
    }
    log->assets = sum;
    log->qn = sum;
    OriginalLogItem = log;
    ApplyFilter();
}

// The criteria that are set must all hold, and an item without the value asked for fails.
// Archiving is not tested here: ApplyFilter does that itself, and setColorDictionary gives
// archived items a colour too.
bool PieChartModel::passesFilter(const SB_InventoryItem& item) const
{
    if (!matches(filterLocationID, item.locationID) || !matches(filterRoomID, item.roomID) ||
        !matches(filterCollectionID, item.collectionID))
        return false;
    return !filterTagID || (item.tags && item.tags->contains(*filterTagID));
}

void PieChartModel::ApplyFilter()
{
    // With nothing to leave out, the original itself is shown, including entries whose item does
    // not exist; the filtered copy drops those.
    if (!filterIsOn() && !hideArchivedItems) {
        CurrentLogItem = OriginalLogItem;
        setColorDictionary();
        return;
    }
    if (!OriginalLogItem) {
        CurrentLogItem = nullptr;
        return;
    }
    // Fills a new snapshot, so the original keeps its entries and a later filter can start from it
    // again. The sums are made anew: of 100, 250 archived and 50, hiding archived items leaves
    // 150, and the item percentages refer to that.
    auto log = std::make_shared<QNP_QNLog>();
    log->year = OriginalLogItem->year;
    log->month = OriginalLogItem->month;
    log->TS = OriginalLogItem->TS;
    log->note = OriginalLogItem->note;
    log->assetLogs = std::make_shared<QList<std::shared_ptr<QNP_CategoryLog>>>();
    double sum = 0;
    const QNData* store = QNData::shared();
    QList<std::shared_ptr<SB_InventoryItem>> items;
    if (OriginalLogItem->assetLogs) {
        for (const auto& entry : std::as_const(*OriginalLogItem->assetLogs)) {
            auto item = store->getInventoryFromID(entry->categoryID);
            if (!item || !passesFilter(*item) || (hideArchivedItems && item->archived))
                continue;
            log->assetLogs->append(entry);
            items.append(std::move(item));
            sum += entry->value.value_or(0);
        }
    }
    log->assets = sum;
    log->qn = sum;
    CurrentLogItem = log;
    // Must follow the assignment of CurrentLogItem, whose entry list keepEntryItems records. The
    // items were appended in step with that list, which spares entryItems a second lookup.
    keepEntryItems(std::move(items));
    setColorDictionary();
}

// m_entriesLookedUp shares its data with the snapshot's list. A write to that list detaches it,
// which is how entryItems and itemColoursAreCurrent notice the change. A new value inside an
// existing entry goes unnoticed.
void PieChartModel::keepEntryItems(QList<std::shared_ptr<SB_InventoryItem>> items)
{
    m_entryItems = std::move(items);
    m_entriesLookedUp =
        CurrentLogItem && CurrentLogItem->assetLogs ? *CurrentLogItem->assetLogs : Entries();
    m_lookupGeneration = QNData::shared()->inventoryGeneration();
}

// Place i holds the item of entry i, or null when the store finds none, so callers may index both
// lists alike.
const QList<std::shared_ptr<SB_InventoryItem>>& PieChartModel::entryItems()
{
    const QNData* store = QNData::shared();
    const Entries entries =
        CurrentLogItem && CurrentLogItem->assetLogs ? *CurrentLogItem->assetLogs : Entries();
    if (entries.isSharedWith(m_entriesLookedUp) &&
        store->inventoryGeneration() == m_lookupGeneration)
        return m_entryItems;
    QList<std::shared_ptr<SB_InventoryItem>> items;
    items.reserve(entries.size());
    for (const auto& entry : entries)
        items.append(store->getInventoryFromID(entry->categoryID));
    keepEntryItems(std::move(items));
    return m_entryItems;
}

// Items take colours in inventory order, so an item's colour depends neither on the snapshot nor
// on hiding archived items. Groups take them in slice order, so their slices must be built and
// sorted first.
void PieChartModel::setColorDictionary()
{
    const QList<QColor>& colours = greenOrRedShadeColorScheme ? colorArrayGreen() : colorArrayA();
    colorDictionaryA.clear();
    itemColors.clear();
    m_entryFills.clear();
    // Reset before the early return for groups, so that item colours count as missing when the
    // chart goes back to items.
    m_colourSource = {};
    qsizetype next = 0;
    const auto nextColour = [&] {
        const QColor colour = colours.at(next);
        next = (next + 1) % colours.size();
        return colour;
    };
    if (pieChartType != ByItem) {
        for (const auto& slice : std::as_const(plotObjectsArray))
            colorDictionaryA.insert(slice.objectID, nextColour());
        return;
    }
    const QNData* store = QNData::shared();
    const auto model = store->appData();
    if (model && model->assetscat) {
        // Of items sharing an ID the last one's colour is kept, as under the ID.
        const bool unique = store->inventoryIDsAreUnique();
        const auto& items = std::as_const(*model->assetscat);
        itemColors.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            ReadAhead::field(ReadAhead::ahead(items, i, prefetchDistance), &SB_InventoryItem::ID);
            const auto& item = items.at(i);
            if (item->ID && passesFilter(*item))
                itemColors.insert(recordOf(*item, unique), nextColour());
        }
    }
    const auto& entryItems = this->entryItems();
    m_entryFills.reserve(entryItems.size());
    for (const auto& item : entryItems)
        m_entryFills.append(itemColors.value(item.get(), missingColor));
    m_colourSource = {m_entriesLookedUp, store->inventoryGeneration(), greenOrRedShadeColorScheme,
                      true};
}

// The filter's IDs are not part of m_colourSource, so while a filter is on the colours always
// count as out of date.
bool PieChartModel::itemColoursAreCurrent() const
{
    const Entries entries =
        CurrentLogItem && CurrentLogItem->assetLogs ? *CurrentLogItem->assetLogs : Entries();
    return m_colourSource.made && !filterIsOn() &&
           m_colourSource.green == greenOrRedShadeColorScheme &&
           m_colourSource.generation == QNData::shared()->inventoryGeneration() &&
           entries.isSharedWith(m_colourSource.entries) && m_entryFills.size() == entries.size();
}

// Gives 0 only without a snapshot, and then leaves the old slices in place. A chart without slices
// still counts as 1 record, for which valueOfRecord, fillOfRecord and labelOfRecord return none.
int PieChartModel::numberOfRecords()
{
    if (!CurrentLogItem)
        return 0;
    plotObjectsArray.clear();
    m_itemSlices.clear();
    if (pieChartType == ByItem) {
        buildItemSlices();
        if (!itemColoursAreCurrent())
            setColorDictionary();
    } else {
        buildGroupedSlices();
        setColorDictionary();
    }
    return int(std::max<qsizetype>(1, sliceCount()));
}

// Each slice keeps its entry's place, because skipped entries shift the numbering: values of 100,
// 0 and 40 give two slices with the entries 0 and 2, and fillOfRecord looks colours up by entry.
// The item pointer owns nothing; m_entryItems holds the item.
void PieChartModel::buildItemSlices()
{
    const auto& items = entryItems();
    if (!CurrentLogItem->assetLogs)
        return;
    const Entries& entries = *CurrentLogItem->assetLogs;
    m_itemSlices.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ReadAhead::start(ReadAhead::ahead(entries, i, prefetchDistance));
        const QNP_CategoryLog& entry = *entries.at(i);
        if (entry.value.value_or(0) > 0 && entry.categoryID)
            m_itemSlices.append({i, *entry.value, items.at(i).get()});
    }
}

// Walks the inventory and not the entries, so a group appears even when its items add nothing.
// Items worth 10 and 5 in one room and 25 in another give slices of 15 and 25, smallest first.
void PieChartModel::buildGroupedSlices()
{
    const auto model = QNData::shared()->appData();
    if (!model || !model->assetscat)
        return;
    const QHash<const SB_InventoryItem*, double> values = firstPositiveValues();
    const bool unique = QNData::shared()->inventoryIDsAreUnique();
    // Group ID to its place in plotObjectsArray, or -1 when the group's record does not exist.
    QHash<QString, qsizetype> idDictionary;
    const auto& items = std::as_const(*model->assetscat);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i + prefetchDistance < items.size())
            __builtin_prefetch(&groupID(*items.at(i + prefetchDistance), pieChartType));
        const auto& item = items.at(i);
        const std::optional<QString>& id = groupID(*item, pieChartType);
        if (!id || id->isEmpty())
            continue;
        auto found = idDictionary.find(*id);
        if (found == idDictionary.end()) {
            const auto name = groupName(*id, pieChartType);
            if (name)
                plotObjectsArray.append({*id, *name, 0});
            // The -1 remembers a missing record, so later items of that group skip the lookup.
            found = idDictionary.insert(*id, name ? plotObjectsArray.size() - 1 : -1);
        }
        // An item without an ID is found under none and adds 0.
        if (*found >= 0)
            plotObjectsArray[*found].value += values.value(recordOf(*item, unique), 0);
    }
    // Sorted last, since sorting makes the places in idDictionary wrong. Groups of equal value
    // keep the order in which the inventory first names them.
    std::stable_sort(plotObjectsArray.begin(), plotObjectsArray.end(),
                     [](const auto& a, const auto& b) { return a.value < b.value; });
}

// Where an item has several entries, one value is kept: of 0, 30 and 45 the loop stores 45, then
// overwrites it with 30, as QHash::insert replaces the value of an existing key.
QHash<const SB_InventoryItem*, double> PieChartModel::firstPositiveValues()
{
    QHash<const SB_InventoryItem*, double> values;
    const auto& items = entryItems();
    if (!CurrentLogItem->assetLogs)
        return values;
    const Entries& entries = *CurrentLogItem->assetLogs;
    values.reserve(entries.size());
    // Read backwards, the first one is written last.
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        if (entries.at(i)->value.value_or(0) > 0 && entries.at(i)->categoryID && items.at(i))
            values.insert(items.at(i).get(), *entries.at(i)->value);
    return values;
}

qsizetype PieChartModel::sliceCount() const
{
    return pieChartType == ByItem ? m_itemSlices.size() : plotObjectsArray.size();
}

std::optional<double> PieChartModel::valueOfRecord(qsizetype i) const
{
    if (i < 0 || i >= sliceCount())
        return std::nullopt;
    if (pieChartType != ByItem)
        return plotObjectsArray.at(i).value;
    return m_itemSlices.at(i).value;
}

// Does not check i; the callers do so first. An item slice whose item was not found has an empty
// name.
QString PieChartModel::sliceName(qsizetype i) const
{
    if (pieChartType != ByItem)
        return ShownName::of(plotObjectsArray.at(i).name);
    const SB_InventoryItem* item = m_itemSlices.at(i).item;
    return item ? ShownName::of(item->Name) : QString();
}

// Giving none at or below minimum keeps percentText from dividing by zero. Groups use the sum of
// their slices, items the snapshot's assets, which need not equal the sum of the slices.
std::optional<double> PieChartModel::percentTotal(double minimum) const
{
    double total = 0;
    if (pieChartType != ByItem) {
        for (const auto& slice : plotObjectsArray)
            total += slice.value;
    } else if (CurrentLogItem) {
        total = CurrentLogItem->assets.value_or(0);
    }
    if (total > minimum)
        return total;
    return std::nullopt;
}

std::optional<QColor> PieChartModel::fillOfRecord(qsizetype i) const
{
    if (i < 0 || i >= sliceCount())
        return std::nullopt;
    if (pieChartType != ByItem)
        return colorDictionaryA.value(plotObjectsArray.at(i).objectID, missingColor);
    return m_entryFills.value(m_itemSlices.at(i).entry, missingColor);
}

// A cut name never outgrows the longest uncut one: with n at 15, 17 characters stay whole and 18
// become 14 plus three dots, 17 again. Without an amount the limit is 22.
QString PieChartModel::categoryNameAbbrev(const QString& name) const
{
    const qsizetype n = pieChartLabelStyle == NoAmount ? 20 : 15;
    if (name.size() <= n + 2)
        return name;
    return QStringLiteral("%1...").arg(name.left(n - 1));
}

// Changes no result, and helps when labels are asked for in ascending order: at slice 0 it asks
// for the name field of slice 32 and the name text of slice 16.
void PieChartModel::prefetchItemSlice(qsizetype i) const
{
    if (pieChartType != ByItem)
        return;
    // Two steps: the item, then its name's text once the item is at hand.
    if (i + 2 * prefetchDistance < m_itemSlices.size())
        ReadAhead::field(m_itemSlices.at(i + 2 * prefetchDistance).item, &SB_InventoryItem::Name);
    if (i + prefetchDistance < m_itemSlices.size())
        ReadAhead::text(m_itemSlices.at(i + prefetchDistance).item, &SB_InventoryItem::Name);
}

std::optional<QString> PieChartModel::labelOfRecord(qsizetype i) const
{
    if (i < 0 || i >= sliceCount())
        return std::nullopt;
    prefetchItemSlice(i);
    return labelFor(valueOfRecord(i).value_or(0), sliceName(i));
}

QString PieChartModel::labelOfOther(double value) const
{
    return labelFor(value, otherName());
}

QString PieChartModel::otherName()
{
    return QCoreApplication::translate("PieChartModel", "Other");
}

// In the percentage style, a quarter of the total named Sofa gives "25%-Sofa". Without a usable
// total the amount stays empty, and with NoAmount and names switched off the whole label is empty.
QString PieChartModel::labelFor(double value, const QString& sliceName) const
{
    QString amount;
    if (pieChartLabelStyle == MoneyAmount) {
        amount = QNCurrencyFormatter(0, QNCurrencyFormatter::parenthesesFormat.toString())
                     .stringFromNumber(value);
    } else if (pieChartLabelStyle == Percentage) {
        if (const auto total = percentTotal(0.0001))
            amount = percentText(value, *total);
    }
    if (!displayCategoryNameInLabel)
        return amount;
    const QString name = categoryNameAbbrev(sliceName);
    if (pieChartLabelStyle == NoAmount)
        return name;
    return QString(amount % QLatin1Char('-') % name);
}

PieChartModel::SliceAnnotation PieChartModel::sliceAnnotation(qsizetype i) const
{
    if (i < 0 || i >= sliceCount())
        return {};
    return annotationFor(valueOfRecord(i).value_or(0), sliceName(i));
}

PieChartModel::SliceAnnotation PieChartModel::otherAnnotation(double value) const
{
    return annotationFor(value, otherName());
}

// A name of 30 characters stays whole; one of 31 is cut to 30 plus " ...". The percentage is left
// out when the total is 0.001 or less.
PieChartModel::SliceAnnotation PieChartModel::annotationFor(double value,
                                                            const QString& sliceName) const
{
    SliceAnnotation shown;
    shown.name = sliceName;
    if (shown.name.size() >= 31)
        shown.name = QStringLiteral("%1 ...").arg(shown.name.left(30));
    shown.amount = QNCurrencyFormatter::currencyFormattedString(value, false);
    if (const auto total = percentTotal(0.001))
        shown.amount = QStringLiteral("%1 (%2)").arg(shown.amount, percentText(value, *total));
    return shown;
}
