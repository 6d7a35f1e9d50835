#include "app/AppDataCommands.h"
#include "app/AppDelegate.h"
#include "app/AppLanguage.h"
#include "app/AppPreferences.h"
#include "app/PasswordLock.h"
#include "app/ShellServices.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ashgrove"));
    QApplication::setApplicationName(QStringLiteral("Stowbook"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("stowbook"));
    AppLanguage::install(&app);

    AppDelegate delegate(standardSections());
    auto* preferences = new AppPreferences(&delegate);
    new AppDataCommands(&delegate);
    new PasswordLock(&delegate, preferences);
    ShellServices services(delegate);
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    return app.exec();
}
