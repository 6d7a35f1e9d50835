#include "DashboardTotals.h"

#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"
#include "util/QNCurrencyFormatter.h"

#include <memory_resource>
#include <string_view>
#include <unordered_map>

#include <cmath>

namespace {

double priceValue(const SB_InventoryItem& item, bool unitPrice)
{
    double multiplier = 1;
    if (unitPrice && item.quantity)
        multiplier = std::trunc(*item.quantity);
    return item.purchasePrice ? multiplier * *item.purchasePrice : 0;
}

std::u16string_view idView(const std::optional<QString>& id)
{
    return id ? std::u16string_view(reinterpret_cast<const char16_t*>(id->utf16()),
                                    size_t(id->size()))
              : std::u16string_view();
}

} // namespace

DashboardTotals DashboardTotals::of(const QNP_Model* model)
{
    DashboardTotals totals;
    if (!model)
        return totals;
    // Keyed by views of the records' own IDs: the model outlives the map, and no ID is copied.
    // The standard string hash halves the time of Qt's seeded one here; the nodes come from one
    // arena, freed at once.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_map<std::u16string_view, double> values(&arena);
    if (const auto& items = model->assetscat) {
        totals.totalItems = int(items->size());
        values.reserve(items->size());
        for (const auto& item : std::as_const(*items))
            if (item && !item->archived)
                values.insert_or_assign(idView(item->ID), priceValue(*item, model->unitPrice));
    }
    const auto& logs = model->qnLogArray;
    if (logs && !logs->isEmpty() && logs->first() && logs->first()->assetLogs) {
        // An entry without an item ID names nothing whose value it could give.
        for (const auto& entry : std::as_const(*logs->first()->assetLogs))
            if (entry && entry->categoryID)
                values.insert_or_assign(idView(entry->categoryID), entry->value.value_or(0));
    }
    for (const auto& [id, value] : values)
        totals.totalAssets += value;
    return totals;
}

QString DashboardTotals::amountText() const
{
    return QNCurrencyFormatter(0, QNCurrencyFormatter::parenthesesFormat.toString())
        .stringFromNumber(totalAssets);
}
