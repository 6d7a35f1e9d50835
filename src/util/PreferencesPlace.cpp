#include "util/PreferencesPlace.h"

#include <QCoreApplication>
#include <QStringList>

namespace PreferencesPlace {

QString of(Pane pane)
{
    // The texts as the menu (AppMenus) and the panes (their toolbarItemLabel()) look them up;
    // a menu's shortcut marker is not read.
    const auto shown = [](const char* context, const char* text) {
        return QCoreApplication::translate(context, text).remove(QLatin1Char('&'));
    };
    const QString paneTitle = pane == Pane::Security ? shown("PrefSecurity_SBVC", "Security")
                                                     : shown("Backup_SBVC", "Backup");
    return QStringList{shown("AppMenus", "&Edit"), shown("AppMenus", "Preferences..."), paneTitle}
        .join(QStringLiteral(" > "));
}

} // namespace PreferencesPlace
