#include "ListScreenSettings.h"

#include "platform/UserDefaults.h"

ListScreenSettings::ListScreenSettings(const QString& className)
    : vcSortOrderKey(QStringLiteral("%1_vcSortOrderKey").arg(className)),
      vcSearchAllKey(QStringLiteral("%1_vcSearchAllKey").arg(className))
{
}

void ListScreenSettings::load(bool canSort)
{
    if (canSort)
        sortOrderAscending = UserDefaults::boolForKeyOrWrite(vcSortOrderKey, sortOrderAscending);
    searchAllIsON = UserDefaults::boolForKeyOrWrite(vcSearchAllKey, searchAllIsON);
}

void ListScreenSettings::setAscending(bool ascending)
{
    sortOrderAscending = ascending;
    UserDefaults::setValue(vcSortOrderKey, ascending);
}

void ListScreenSettings::setSearchAll(bool on)
{
    searchAllIsON = on;
    UserDefaults::setValue(vcSearchAllKey, on);
}
