/*
 * Ties the item screen's settings to the user defaults. The constructor derives the per-screen
 * keys and reads the sort fields, the map flag and part of the filter; loadFlags reads the
 * remaining flags under those keys, starting from the values already in the object. readFilter and
 * writeFilterIDs carry the filter IDs through one shared table, while the tag relation, archived
 * and flagged options are only read here.
 */
#include "ItemScreenSettings.h"

#include "platform/UserDefaults.h"

namespace {

// None without a name.
QString screenKey(const QString& className, const char* name)
{
    // Class name "A" and name "b" give "A_b"; a null name gives the empty key that loadFlag skips.
    return name ? className + QLatin1Char('_') + QLatin1String(name) : QString();
}

// An empty ID names nothing and is never written: a settings file edited by hand may hold one.
std::optional<QString> textForKey(const char* key)
{
    const QString text = UserDefaults::stringForKey(QLatin1String(key));
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

struct FilterIDKey {
    const char* key;
    std::optional<QString> ItemFilter::*field;
};

// Reading and writing both walk this table, so an ID added here is covered in both directions; the
// constructor names the IDs it reads itself.
constexpr FilterIDKey kFilterIDKeys[] = {
    {"filterLocationID", &ItemFilter::filterLocationID},
    {"filterRoomID", &ItemFilter::filterRoomID},
    {"filterCollectionID", &ItemFilter::filterCollectionID},
    {"filterHeirID", &ItemFilter::filterHeirID},
    {"filterTagID", &ItemFilter::filterTagID},
};

void readFlags(ItemFilter& filter)
{
    filter.isTagRelationship_AND =
        UserDefaults::boolForKey(QStringLiteral("isTagRelationship_AND"));
    filter.showArchived = UserDefaults::boolForKey(QStringLiteral("showArchived"));
    filter.showFlagged = UserDefaults::boolForKey(QStringLiteral("showFlagged"));
}

void loadFlag(const QString& key, bool& flag)
{
    if (key.isEmpty())
        return;
    // The flag's present value goes in as the fallback, so an initial value has to be set before
    // this call.
    flag = UserDefaults::boolForKeyOrWrite(key, flag);
}

} // namespace

ItemScreenSettings::ItemScreenSettings(const QString& className)
    : itemsSortOrderKey(screenKey(className, "itemsSortOrderKey"))
{
    RecordTabs::forEach([&](Tab which, const auto& about) {
        const RecordTabKeys& keys = about.keys;
        TabSettings& settings = tab(which);
        settings.directionKey = screenKey(className, keys.direction);
        settings.searchAllKey = screenKey(className, keys.searchAll);
        settings.hideReturnedKey = screenKey(className, keys.hideReturned);
        // Has to stand before loadFlags runs, which falls back on it when no direction is stored.
        settings.ascending = keys.ascendingAtFirst;
        settings.sortBy = UserDefaults::integerForKey(QLatin1String(keys.sortField));
    });
    sortInventoryBy = UserDefaults::integerForKey(QStringLiteral("sortInventoryBy"));
    showAllAssetsOnTheMap = UserDefaults::boolForKey(QStringLiteral("showAllAssetsOnMap"));
    readFlags(filter);
    filter.filterLocationID = textForKey("filterLocationID");
    filter.filterRoomID = textForKey("filterRoomID");
    filter.filterTagID = textForKey("filterTagID");
}

void ItemScreenSettings::loadFlags()
{
    loadFlag(itemsSortOrderKey, itemsSortOrderAscending);
    for (TabSettings& settings : m_tabs) {
        loadFlag(settings.directionKey, settings.ascending);
        loadFlag(settings.searchAllKey, settings.searchAll);
        loadFlag(settings.hideReturnedKey, settings.hideReturned);
    }
}

void ItemScreenSettings::readFilter()
{
    // Assigns absent IDs too, so a filter whose key is gone is cleared in memory as well.
    for (const FilterIDKey& id : kFilterIDKeys)
        filter.*id.field = textForKey(id.key);
    readFlags(filter);
}

void ItemScreenSettings::writeFilterIDs() const
{
    for (const FilterIDKey& id : kFilterIDKeys) {
        const std::optional<QString>& value = filter.*id.field;
        if (value)
            UserDefaults::setValue(QLatin1String(id.key), *value);
        else
            UserDefaults::removeObjectForKey(QLatin1String(id.key));
    }
}
