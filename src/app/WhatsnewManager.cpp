/*
 * Keeps one boolean user default per version, so a new version string starts with its own key.
 */
#include "WhatsnewManager.h"

#include "BundleInfo.h"
#include "platform/UserDefaults.h"

WhatsnewManager* WhatsnewManager::shared()
{
    static WhatsnewManager manager;
    return &manager;
}

QString WhatsnewManager::key()
{
    const QString version = BundleInfo::shortVersion();
    // Both callers take an empty key to mean there is no version.
    return version.isEmpty() ? QString() : QStringLiteral("whatsNew_") + version;
}

bool WhatsnewManager::needsDisplay() const
{
    return !key().isEmpty() && !UserDefaults::boolForKey(key());
}

void WhatsnewManager::shown()
{
    if (!key().isEmpty())
        UserDefaults::setValue(key(), true);
}
