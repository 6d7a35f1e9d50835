/*
 * Keeps two flags in one shared object and reads the user's consent from the stored defaults,
 * where a missing key counts as a refusal.
 */
#include "UsageReporter.h"

#include "SettingKeys.h"
#include "platform/UserDefaults.h"

UsageReporter& UsageReporter::shared()
{
    static UsageReporter reporter;
    return reporter;
}

bool UsageReporter::allowedByUser()
{
    return UserDefaults::contains(SettingKeys::DontUseReporter) &&
           !UserDefaults::boolForKey(SettingKeys::DontUseReporter);
}

void UsageReporter::start()
{
    m_started = true;
}

void UsageReporter::setServicesEnabled(bool enabled)
{
    m_enabled = enabled;
}
