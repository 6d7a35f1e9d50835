#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Ashgrove"));
    QApplication::setApplicationName(QStringLiteral("Stowbook"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Stowbook"));
    window.setCentralWidget(new QLabel(QObject::tr("Stowbook")));
    window.resize(1100, 720);
    window.show();
    return app.exec();
}
