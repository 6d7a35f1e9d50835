#include "app/AppDelegate.h"
#include "app/ShellServices.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ashgrove"));
    QApplication::setApplicationName(QStringLiteral("Stowbook"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("stowbook"));

    AppDelegate delegate(standardSections());
    ShellServices services(delegate);
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    return app.exec();
}
