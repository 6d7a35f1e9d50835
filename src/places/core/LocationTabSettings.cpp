/*
 * Keeps a tab's query in step with the user defaults. The constructor builds the keys and reads
 * the sort field, load reads the two flags, and each setter changes the query and stores the value
 * at once.
 */
#include "LocationTabSettings.h"

#include "platform/UserDefaults.h"

LocationTabSettings::LocationTabSettings(const char* sortByKey, const QString& className,
                                         const char* directionName, const char* searchAllName)
    : sortByKey(QLatin1String(sortByKey)),
      sortOrderKey(QStringLiteral("%1_%2").arg(className, QLatin1String(directionName))),
      searchAllKey(QStringLiteral("%1_%2").arg(className, QLatin1String(searchAllName)))
{
    // The parameter hides the member of the same name, hence this->.
    query.sortBy = UserDefaults::integerForKey(this->sortByKey);
}

void LocationTabSettings::load()
{
    // The query's present value is the fallback, false in a new query.
    query.ascending = UserDefaults::boolForKeyOrWrite(sortOrderKey, query.ascending);
    query.searchAll = UserDefaults::boolForKeyOrWrite(searchAllKey, query.searchAll);
}

void LocationTabSettings::setSortBy(qint64 sortBy)
{
    query.sortBy = sortBy;
    UserDefaults::setValue(sortByKey, sortBy);
}

void LocationTabSettings::setAscending(bool ascending)
{
    query.ascending = ascending;
    UserDefaults::setValue(sortOrderKey, ascending);
}

void LocationTabSettings::setSearchAll(bool on)
{
    query.searchAll = on;
    UserDefaults::setValue(searchAllKey, on);
}
