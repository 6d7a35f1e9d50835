/*
 * Takes the item count and the total from the inventory and formats the total as money.
 */
#include "DashboardTotals.h"

#include "TotalTerms.h"
#include "store/records/QNP_Model.h"
#include "util/QNCurrencyFormatter.h"

DashboardTotals DashboardTotals::of(const QNP_Model* model)
{
    DashboardTotals totals;
    if (!model)
        return totals;
    // The count includes archived items, which add nothing to the total.
    if (model->assetscat)
        totals.totalItems = int(model->assetscat->size());
    totals.totalAssets = TotalTerms::totalOf(*model);
    return totals;
}

QString DashboardTotals::amountText() const
{
    return QNCurrencyFormatter(0, QNCurrencyFormatter::parenthesesFormat.toString())
        .stringFromNumber(totalAssets);
}
