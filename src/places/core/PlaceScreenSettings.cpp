/*
 * Keeps two on/off settings per screen in the user defaults, under keys that begin with the class
 * name, so screens given different names do not share them.
 */
#include "PlaceScreenSettings.h"

#include "platform/UserDefaults.h"

PlaceScreenSettings::PlaceScreenSettings(const QString& className)
    : vcSortOrderKey(QStringLiteral("%1_vcSortOrderKey").arg(className)),
      vcSearchAllKey(QStringLiteral("%1_vcSearchAllKey").arg(className))
{
}

bool PlaceScreenSettings::readOrWrite(const QString& key, bool initial)
{
    // Presence is tested before the value, so a stored false is told apart from a missing key,
    // which is written with the initial value.
    if (UserDefaults::contains(key))
        return UserDefaults::boolForKey(key);
    UserDefaults::setValue(key, initial);
    return initial;
}

void PlaceScreenSettings::load(bool canSort)
{
    if (canSort)
        sortOrderAscending = readOrWrite(vcSortOrderKey, sortOrderAscending);
    searchAllIsON = readOrWrite(vcSearchAllKey, searchAllIsON);
}

void PlaceScreenSettings::setAscending(bool ascending)
{
    sortOrderAscending = ascending;
    UserDefaults::setValue(vcSortOrderKey, ascending);
}

void PlaceScreenSettings::setSearchAll(bool on)
{
    searchAllIsON = on;
    UserDefaults::setValue(vcSearchAllKey, on);
}
