#include "ItemScreenSettings.h"

#include "platform/UserDefaults.h"

#include <utility>

namespace {

QString screenKey(const QString& className, const char* name)
{
    return className + QLatin1Char('_') + QLatin1String(name);
}

std::optional<QString> textForKey(const char* key)
{
    const QString text = UserDefaults::stringForKey(QLatin1String(key));
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

void loadFlag(const QString& key, bool& flag)
{
    if (UserDefaults::contains(key))
        flag = UserDefaults::boolForKey(key);
    else
        UserDefaults::setValue(key, flag);
}

} // namespace

ItemScreenSettings::ItemScreenSettings(const QString& className)
    : itemsSortOrderKey(screenKey(className, "itemsSortOrderKey")),
      documentsSortOrderKey(screenKey(className, "socumentsSortOrderKey")),
      journalSortOrderKey(screenKey(className, "journalSortOrderKey")),
      insuranceSortOrderKey(screenKey(className, "insuranceSortOrderKey")),
      claimSortOrderKey(screenKey(className, "claimSortOrderKey")),
      eventsSortOrderKey(screenKey(className, "eventsSortOrderKey")),
      loansSortOrderKey(screenKey(className, "loansSortOrderKey")),
      journalSearchAllKey(screenKey(className, "journalSearchAllKey")),
      insuranceSearchAllKey(screenKey(className, "insuranceSearchAllKey")),
      claimSearchAllKey(screenKey(className, "claimSearchAllKey")),
      eventsSearchAllKey(screenKey(className, "eventsSearchAllKey")),
      loansSearchAllKey(screenKey(className, "loansSearchAllKey")),
      loansHideReturnedKey(screenKey(className, "loansHideReturnedKey"))
{
    sortInventoryBy = UserDefaults::integerForKey(QStringLiteral("sortInventoryBy"));
    sortDocumentBy = UserDefaults::integerForKey(QStringLiteral("sortDocumentBy"));
    sortJournalBy = UserDefaults::integerForKey(QStringLiteral("sortJournalBy"));
    sortInsuranceBy = UserDefaults::integerForKey(QStringLiteral("sortInsuranceBy"));
    sortClaimBy = UserDefaults::integerForKey(QStringLiteral("sortClaimBy"));
    sortEventBy = UserDefaults::integerForKey(QStringLiteral("sortEventBy"));
    sortLoanBy = UserDefaults::integerForKey(QStringLiteral("sortLoanBy"));
    showAllAssetsOnTheMap = UserDefaults::boolForKey(QStringLiteral("showAllAssetsOnMap"));
    filter.isTagRelationship_AND =
        UserDefaults::boolForKey(QStringLiteral("isTagRelationship_AND"));
    filter.showArchived = UserDefaults::boolForKey(QStringLiteral("showArchived"));
    filter.showFlagged = UserDefaults::boolForKey(QStringLiteral("showFlagged"));
    filter.filterLocationID = textForKey("filterLocationID");
    filter.filterRoomID = textForKey("filterRoomID");
    filter.filterTagID = textForKey("filterTagID");
}

void ItemScreenSettings::loadFlags()
{
    const std::pair<const QString*, bool*> flags[] = {
        {&journalSortOrderKey, &sortOrderAscending},
        {&loansSortOrderKey, &loanSortOrderAscending},
        {&insuranceSortOrderKey, &insuranceSortOrderAscending},
        {&claimSortOrderKey, &claimSortOrderAscending},
        {&eventsSortOrderKey, &eventSortOrderAscending},
        {&documentsSortOrderKey, &documentSortOrderAscending},
        {&itemsSortOrderKey, &itemsSortOrderAscending},
        {&journalSearchAllKey, &journalSearchAllIsON},
        {&insuranceSearchAllKey, &insuranceSearchAllIsON},
        {&claimSearchAllKey, &claimSearchAllIsON},
        {&eventsSearchAllKey, &eventsSearchAllIsON},
        {&loansSearchAllKey, &loansSearchAllIsON},
        {&loansHideReturnedKey, &loansHideReturnedIsON},
    };
    for (const auto& [key, flag] : flags)
        loadFlag(*key, *flag);
}
