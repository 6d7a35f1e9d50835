#include "UsageReporter.h"

UsageReporter& UsageReporter::shared()
{
    static UsageReporter reporter;
    return reporter;
}

void UsageReporter::start()
{
    m_started = true;
}

void UsageReporter::setServicesEnabled(bool enabled)
{
    m_enabled = enabled;
}
