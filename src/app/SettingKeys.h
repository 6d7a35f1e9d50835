#pragma once

#include <QString>

// The user settings the shell reads in more than one place, spelt as stored.
namespace SettingKeys {
inline const QString StartupForm = QStringLiteral("StartupForm");
inline const QString SelectedAppearance = QStringLiteral("SelectedAppearance");
inline const QString HideOnboarding = QStringLiteral("hideOnboarding");
inline const QString DontNotifyOnUpdate = QStringLiteral("dontNotifyOnUpdate");
inline const QString DontUseReporter = QStringLiteral("dontUseHockeyApp");
// The exchange with the companion application; on when absent.
inline const QString CompanionExchange = QStringLiteral("companionExchangeEnabled");
} // namespace SettingKeys
