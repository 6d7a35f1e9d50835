/*
 * Turns stored snapshots and settings into the points, title, axes and annotations of the
 * value-history chart. A mode change loads a series into qntotalLogArray with requeryData;
 * updateChartWithLogArray then picks that series or the item's own, sets the title and copies the
 * points to dataArray, from which the plots, axes and annotations read. The mode and the chosen
 * IDs come from the settings, so these must be written before a switch. Dragging changes only
 * xStartLocation, which counts in month indices.
 */
#include "LineChartModel.h"

#include "LineChartSettings.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "util/QNCurrencyFormatter.h"

#include <QCoreApplication>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(LineChartModel)
};

LineChartModel::Text textSetting(QLatin1String key)
{
    if (!UserDefaults::contains(key))
        return std::nullopt;
    return UserDefaults::stringForKey(key);
}

bool flagSetting(QLatin1String key, bool absent)
{
    return UserDefaults::contains(key) ? UserDefaults::boolForKey(key) : absent;
}

} // namespace

LineChartModel::Series LineChartModel::wholeInventorySeries()
{
    Series series;
    const auto& logs = QNData::shared()->chartQnLogArray;
    if (logs)
        for (const auto& log : std::as_const(*logs))
            if (log)
                series.append(QNChartLog::initWithQNLog(*log));
    return series;
}

// The stored mode is taken as it is. A number outside Mode falls into the default branches, which
// load the whole inventory in requeryData but leave the title and logArray alone in
// updateChartWithLogArray.
void LineChartModel::loadChartTypeSettings()
{
    chartDisplayType = WholeInventory;
    selectedAssetCategoryID.reset();
    selectedCollectionID.reset();
    selectedLocationID.reset();
    chartDisplayType = int(UserDefaults::integerForKey(LineChartSettings::chartType));
    selectedAssetCategoryID = textSetting(LineChartSettings::assetCategory);
    selectedCollectionID = textSetting(LineChartSettings::collection);
    selectedLocationID = textSetting(LineChartSettings::location);
    displayStackChart = flagSetting(LineChartSettings::stacked, false);
}

// The IDs come from the members, so they must be set before the call. OneItem has no case of its
// own: its points go to categoryLogArray, while qntotalLogArray gets the whole inventory.
void LineChartModel::requeryData(int mode)
{
    QNData* store = QNData::shared();
    switch (mode) {
    case OneLocation:
        qntotalLogArray = store->arrayOfLocationItemLogs(selectedLocationID);
        break;
    case OneCollection:
        qntotalLogArray = store->arrayOfCollectionItemLogs(selectedCollectionID);
        break;
    case Tags:
        qntotalLogArray = store->arrayOfTaggedCategoryLogs();
        break;
    default:
        qntotalLogArray = wholeInventorySeries();
    }
}

// Besides returning the name, this refreshes selectedCollection or selectedLocation from the
// store. Any mode but OneCollection is taken as a location. A record that is not found gives an
// empty name.
QString LineChartModel::groupName(int mode)
{
    QNData* store = QNData::shared();
    if (mode == OneCollection) {
        selectedCollection = store->getCollectionFromID(selectedCollectionID);
        return selectedCollection ? ShownName::of(selectedCollection->name) : QString();
    }
    selectedLocation = store->getLocationFromID(selectedLocationID);
    return selectedLocation ? ShownName::of(selectedLocation->name) : QString();
}

QString LineChartModel::itemName() const
{
    const auto item = QNData::shared()->getInventoryFromID(selectedAssetCategoryID);
    return item ? ShownName::of(item->Name) : QString();
}

// A given series replaces the stored one even when it is empty. switchChartType passes none
// without clearing, to keep what requeryData has just loaded; rebuild passes a series.
void LineChartModel::updateChartWithLogArray(const std::optional<Series>& series,
                                             bool clearForNullData)
{
    if (series)
        qntotalLogArray = *series;
    else if (clearForNullData)
        qntotalLogArray.clear();

    QNData* store = QNData::shared();
    switch (chartDisplayType) {
    case WholeInventory:
        logArray = qntotalLogArray;
        title = Messages::tr("Inventory value history");
        break;
    case OneItem:
        categoryLogArray = store->arrayOfAssetLogsFor(selectedAssetCategoryID);
        logArray = categoryLogArray;
        title = Messages::tr("Item value history- %1").arg(itemName());
        break;
    case Tags:
        logArray = qntotalLogArray;
        title = Messages::tr("Tags history: %1").arg(getTagListString(tagListLength));
        break;
    case OneCollection:
        logArray = qntotalLogArray;
        title = Messages::tr("Collection value history - %1").arg(groupName(OneCollection));
        break;
    case OneLocation:
        logArray = qntotalLogArray;
        title = Messages::tr("Location value history - %1").arg(groupName(OneLocation));
        break;
    default:
        break; // a mode the settings never write: the series and the title stay
    }
    // Set last, once logArray is settled. QList shares its data, so these copies stay cheap until
    // one of them changes.
    dataArray = logArray;
}

// The arguments choose what is loaded first and which title wins at the end, but in between
// loadChartTypeSettings replaces the mode and the IDs with the stored ones. The settings must
// therefore already hold the same values, as they do when lineChartSettingsChanged calls.
void LineChartModel::switchChartType(int mode, const Text& assetCategory,
                                     const Text& chartCollectionID, const Text& chartLocationID)
{
    switch (mode) {
    case OneCollection:
    case OneLocation:
        (mode == OneCollection ? selectedCollectionID : selectedLocationID) =
            mode == OneCollection ? chartCollectionID : chartLocationID;
        // Loads by the ID just set above; in the other order the series of the former record would
        // come back.
        requeryData(mode);
        logArray = qntotalLogArray;
        break;
    case Tags:
    case WholeInventory:
        requeryData(mode);
        logArray = qntotalLogArray;
        break;
    case OneItem:
        requeryData(mode);
        categoryLogArray = QNData::shared()->arrayOfAssetLogsFor(assetCategory);
        logArray = categoryLogArray;
        break;
    default:
        break;
    }
    loadChartTypeSettings();
    updateChartWithLogArray(std::nullopt, false);

    // The title is set a second time because a settings change words some titles differently: an
    // item reads "Inventory item history" here but "Item value history" after a rebuild.
    switch (mode) {
    case WholeInventory:
        title = Messages::tr("Inventory value history");
        break;
    case OneItem:
        title = Messages::tr("Inventory item history - %1").arg(itemName());
        break;
    case Tags:
        title = Messages::tr("Tags value history: %1").arg(getTagListString(tagListLength));
        break;
    case OneCollection:
        title = Messages::tr("Collection value history - %1").arg(groupName(OneCollection));
        break;
    case OneLocation:
        title = Messages::tr("Location value history - %1").arg(groupName(OneLocation));
        break;
    default:
        break;
    }
}

void LineChartModel::lineChartSettingsChanged()
{
    const int mode = int(UserDefaults::integerForKey(LineChartSettings::chartType));
    displayStackChart = flagSetting(LineChartSettings::stacked, false);
    const Text locationID = textSetting(LineChartSettings::location);
    selectedLocation = QNData::shared()->getLocationFromID(locationID);
    switchChartType(mode, textSetting(LineChartSettings::assetCategory),
                    textSetting(LineChartSettings::collection), locationID);
}

void LineChartModel::clearSeries()
{
    dataArray.clear();
    logArray.clear();
    qntotalLogArray.clear();
    categoryLogArray.clear();
    wasRefetchCalled = false;
}

// wasRefetchCalled is set before the check for snapshots, so it is true even when the result is
// false.
bool LineChartModel::rebuild()
{
    wasRefetchCalled = true;
    Series series;
    QNData* store = QNData::shared();
    switch (chartDisplayType) {
    case OneLocation:
        series = store->arrayOfLocationItemLogs(selectedLocationID);
        break;
    case OneCollection:
        series = store->arrayOfCollectionItemLogs(selectedCollectionID);
        break;
    case Tags:
        series = store->arrayOfTaggedCategoryLogs();
        break;
    default:
        series = wholeInventorySeries();
    }
    const auto model = store->appData();
    if (!model || !model->qnLogArray || model->qnLogArray->isEmpty())
        return false;
    requeryData(chartDisplayType);
    updateChartWithLogArray(series, true);
    return true;
}

// The cut takes the closing parenthesis with it, so the suffix brings its own. With a maximum of
// 40, a list of 40 characters stays whole and one of 50 becomes its first 40 plus " ...)", 45 in
// all.
QString LineChartModel::getTagListString(int maximum) const
{
    const QString names =
        QNData::shared()->getTagNames(UserDefaults::stringListForKey(LineChartSettings::tagFilter));
    if (names.size() <= maximum)
        return names;
    return QStringLiteral("%1 ...)").arg(names.left(maximum));
}

bool LineChartModel::stackedValues() const
{
    return chartDisplayType == WholeInventory && displayStackChart;
}

// Zero and none differ. An index out of range, Field::Other and ASSETS outside OneItem give 0,
// while QNTOTAL and the stacked plots give none when they do not apply to the mode.
std::optional<double> LineChartModel::pointValue(Plot plot, Field field, qsizetype i) const
{
    if (i < 0 || i >= dataArray.size() || field == Field::Other)
        return 0.0;
    const QNChartLog& point = dataArray.at(i);
    if (field == Field::X)
        return double(ChartAxes::monthIndex(point));
    const bool groupMode = chartDisplayType == WholeInventory || chartDisplayType == Tags ||
                           chartDisplayType == OneCollection || chartDisplayType == OneLocation;
    switch (plot) {
    case Plot::QNTOTAL:
        return groupMode ? std::optional(point.qn) : std::nullopt;
    case Plot::QNSTACKED_ASSETS:
        return stackedValues() ? std::optional(point.assets) : std::nullopt;
    case Plot::QNSTACKED_LIAB:
        // Negated so that liabilities lie below the zero line: 500 is read as -500. barAnnotation
        // shows the amount without this change of sign.
        return stackedValues() ? std::optional(-point.liabilities) : std::nullopt;
    case Plot::ASSETS:
        return chartDisplayType == OneItem ? point.qn : 0.0;
    default:
        return 0.0;
    }
}

bool LineChartModel::isPlotShown(Plot plot) const
{
    const bool total = chartDisplayType == WholeInventory || chartDisplayType == Tags ||
                       chartDisplayType == OneCollection || chartDisplayType == OneLocation;
    switch (plot) {
    case Plot::QNTOTAL:
        return total;
    case Plot::QNSTACKED_ASSETS:
    case Plot::QNSTACKED_LIAB:
        return total && displayStackChart;
    case Plot::ASSETS:
        return chartDisplayType == OneItem;
    default:
        return false;
    }
}

void LineChartModel::loadDrawingSettings()
{
    readLineWidth();
    readShowArea();
    readShowSymbols();
    timeScale = int(UserDefaults::integerForKey(LineChartSettings::dateRange));
}

// The stored number counts from 0, so 1 is added: a stored 0 gives a width of 1, a stored 4 a
// width of 5. An absent key gives 3.
void LineChartModel::readLineWidth()
{
    lineWidth = UserDefaults::contains(LineChartSettings::lineWidth)
                    ? double(UserDefaults::integerForKey(LineChartSettings::lineWidth) + 1)
                    : 3.0;
}

void LineChartModel::readShowArea()
{
    showAreaChartSymbols = flagSetting(LineChartSettings::showArea, true);
}

void LineChartModel::readShowSymbols()
{
    showPlotSymbols = flagSetting(LineChartSettings::showSymbols, true);
}

void LineChartModel::setTimeScale(int scale)
{
    timeScale = scale;
    UserDefaults::setValue(LineChartSettings::dateRange, scale);
}

ChartAxes::ValueAxis LineChartModel::valueAxis() const
{
    return ChartAxes::valueAxis(dataArray, stackedValues());
}

ChartAxes::TimeWindow LineChartModel::timeWindow() const
{
    return ChartAxes::timeWindow(dataArray, timeScale, currentMonth());
}

// timeWindow needs a point, hence the check; an empty chart keeps the last start.
void LineChartModel::updateWindow()
{
    if (!dataArray.isEmpty())
        xStartLocation = timeWindow().start;
}

int LineChartModel::symbolSize() const
{
    return ChartAxes::symbolSize(int(dataArray.size()), timeScale, currentMonth(), showPlotSymbols);
}

int LineChartModel::currentMonth()
{
    return Clock::now().date().month();
}

namespace {

const QColor netColor = QColor::fromRgbF(0.28f, 0.66f, 0.99f, 1.0f);
const QColor assetsColor = QColor::fromRgbF(0.35f, 0.75f, 0.20f, 1.0f);
const QColor liabilitiesColor = QColor::fromRgbF(1.0f, 0.15f, 0.32f, 1.0f);

} // namespace

// An index out of range gives year and month 0, while a valid point whose plot has no value here
// keeps its year and month with an amount of 0.
LineChartModel::PointAnnotation LineChartModel::symbolAnnotation(Plot plot, qsizetype i) const
{
    if (i < 0 || i >= dataArray.size())
        return {};
    const QNChartLog& point = dataArray.at(i);
    PointAnnotation shown{0, Qt::white, point.year, point.month};
    const bool groupMode = chartDisplayType == WholeInventory || chartDisplayType == Tags ||
                           chartDisplayType == OneCollection || chartDisplayType == OneLocation;
    if (plot == Plot::LIABILITIES && (groupMode || chartDisplayType == OneItem))
        shown = {point.liabilities, liabilitiesColor, point.year, point.month};
    else if (plot == Plot::ASSETS && chartDisplayType == OneItem)
        shown = {point.qn, assetsColor, point.year, point.month};
    else if (plot == Plot::ASSETS && groupMode)
        shown = {point.assets, assetsColor, point.year, point.month};
    else if (plot == Plot::QNTOTAL && groupMode)
        shown = {point.qn, netColor, point.year, point.month};
    return shown;
}

LineChartModel::PointAnnotation LineChartModel::barAnnotation(Plot plot, qsizetype i) const
{
    if (i < 0 || i >= dataArray.size())
        return {};
    const QNChartLog& point = dataArray.at(i);
    if (plot == Plot::QNSTACKED_LIAB)
        return {point.liabilities, liabilitiesColor, point.year, point.month};
    return {point.assets, plot == Plot::QNSTACKED_ASSETS ? assetsColor : netColor, point.year,
            point.month};
}

QString LineChartModel::amountText(double amount)
{
    return QStringLiteral("%1 ").arg(QNCurrencyFormatter::currencyFormattedString(amount, false));
}

// Turns the drag into months: with a view 600 points wide and a global range of 12 months, a month
// takes 50 points, so a dx of 100 moves the start 2 months earlier. When the window cannot pan,
// the result is none and the start stays.
std::optional<ChartAxes::Range> LineChartModel::pan(double dx, double viewWidth)
{
    if (dataArray.isEmpty())
        return std::nullopt;
    const ChartAxes::TimeWindow window = timeWindow();
    const double perMonth = viewWidth / window.global.length;
    if (!window.canPan || perMonth <= 0)
        return std::nullopt;
    const double first = double(ChartAxes::monthIndex(dataArray.first()));
    const double last = double(ChartAxes::monthIndex(dataArray.last()));
    const int scaleMonths = ChartAxes::windowMonths(timeScale, currentMonth());
    const double months = scaleMonths > 0 ? scaleMonths : last - first;
    double start = xStartLocation - dx / perMonth;
    // At 50 points a month the start stops 0.02 months before the first point. The end is checked
    // afterwards, so it wins if the window passes both edges.
    if (start < first)
        start = first - 1 / perMonth;
    if (start + months > last)
        start = last - months + 1 / perMonth;
    xStartLocation = start;
    // The factor goes only into the returned range; xStartLocation keeps the bare start, so
    // repeated drags do not add it up.
    return ChartAxes::Range{start, months}.expanded(1.03);
}

// Searches the inventory's own snapshots, not the charted points, and returns the stored record
// itself, so a change to it changes the inventory.
std::shared_ptr<QNP_QNLog> LineChartModel::getSelectedQNLogItemFromYear(int year, int month)
{
    const auto model = QNData::shared()->appData();
    if (!model || !model->qnLogArray)
        return nullptr;
    for (const auto& log : std::as_const(*model->qnLogArray))
        if (log && RecordScan::wholeNumber(log->year) == year &&
            RecordScan::wholeNumber(log->month) == month)
            return log;
    return nullptr;
}
