/*
 * Sets the application's identity, claims the documents folder, then builds the window with its
 * commands and runs the event loop. The claim comes before the delegate, so a start that hands
 * over ends without building a window.
 */
#include "app/AppBackupCommands.h"
#include "app/AppDataCommands.h"
#include "app/AppDelegate.h"
#include "app/AppLanguage.h"
#include "app/AppPreferences.h"
#include "app/MainWindow.h"
#include "app/PasswordLock.h"
#include "app/SecondStart.h"
#include "app/ShellServices.h"
#include "platform/AppPaths.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Qt derives its AppDataLocation from these two names, and the guard may fall back to that
    // folder, so they are set before it is made.
    QApplication::setOrganizationName(QStringLiteral("Ashgrove"));
    QApplication::setApplicationName(QStringLiteral("Stowbook"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("stowbook"));
    AppLanguage::install(&app);
    // Held until the window is gone, so that no other start opens the inventory before then.
    InstanceGuard guard(AppPaths::documentsFolder());
    if (const auto exitCode = SecondStart::handOver(guard))
        return *exitCode;

    AppDelegate delegate(standardSections());
    SecondStart::raiseOnRequest(guard, delegate.window());
    auto* preferences = new AppPreferences(&delegate);
    new AppBackupCommands(&delegate, new AppDataCommands(&delegate));
    new PasswordLock(&delegate, preferences);
    // Declared after the delegate it works on, so it is destroyed first.
    ShellServices services(delegate);
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    return app.exec();
}
