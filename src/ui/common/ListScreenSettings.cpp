/*
 * Keeps a screen's sort direction and search-all switch in UserDefaults, under keys prefixed with
 * the class name so that screens do not share them. The setters update the member and the stored
 * value together.
 */
#include "ListScreenSettings.h"

#include "platform/UserDefaults.h"

namespace {

bool readOrWrite(const QString& key, bool initial)
{
    // A missing key is written with the initial value, so it exists after the first load.
    if (UserDefaults::contains(key))
        return UserDefaults::boolForKey(key);
    UserDefaults::setValue(key, initial);
    return initial;
}

} // namespace

ListScreenSettings::ListScreenSettings(const QString& className)
    : vcSortOrderKey(QStringLiteral("%1_vcSortOrderKey").arg(className)),
      vcSearchAllKey(QStringLiteral("%1_vcSearchAllKey").arg(className))
{
}

void ListScreenSettings::load(bool canSort)
{
    // Without sorting, the direction keeps its current value and its key is neither read nor
    // created.
    if (canSort)
        sortOrderAscending = readOrWrite(vcSortOrderKey, sortOrderAscending);
    searchAllIsON = readOrWrite(vcSearchAllKey, searchAllIsON);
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
