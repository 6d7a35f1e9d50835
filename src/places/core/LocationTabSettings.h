#pragma once

#include "LocationRecordList.h"

#include <QString>

// The stored settings of one of the locations screen's record tabs: the sort field under a
// plain key, read when the screen is made; the direction and search-all under the screen's
// class name, "_" and their names, read when the view loads and written then when absent.
class LocationTabSettings {
public:
    LocationTabSettings(const char* sortByKey, const QString& className, const char* directionName,
                        const char* searchAllName);

    void load();
    void setSortBy(qint64 sortBy);
    void setAscending(bool ascending);
    void setSearchAll(bool on);

    const QString sortByKey;
    const QString sortOrderKey;
    const QString searchAllKey;
    // The search text is never stored.
    LocationRecordQuery query;
};
