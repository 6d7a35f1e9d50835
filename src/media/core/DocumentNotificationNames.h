#pragma once

#include <QLatin1String>

// The notifications that follow a change of a document's record or file, beside the others of
// platform/NotificationNames.h. Posted with no object.
namespace NotificationNames {

inline constexpr QLatin1String DocRecordSave("DocRecordSave");
inline constexpr QLatin1String LocDocRecordSave("LocDocRecordSave");

} // namespace NotificationNames
