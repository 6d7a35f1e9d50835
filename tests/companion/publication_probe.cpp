// Runs the companion service for a few seconds and prints its log and port, for the
// publication test.
#include "companion/SBBonjourServer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SBBonjourServer server;
    server.startBroadCasting();
    std::printf("port %d\n", int(server.port()));
    std::fflush(stdout);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    QTimer::singleShot(seconds * 1000, &app, [&] {
        server.stopBroadcasting();
        for (const QString& line : *server.commLogArray())
            std::printf("%s", qPrintable(line));
        app.quit();
    });
    return app.exec();
}
