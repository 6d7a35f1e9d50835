// Restores a backup over the documents folder of the current home and stops part-way, as a
// crash or "kill -9" would stop the application:
//
//     HOME=/tmp/somewhere restore_interrupter move 250 backup.zip
//
// "move N" ends the process (SIGKILL) once N files are moved into place, "unpack N" at the Nth
// write of the unpacking; "hold N" stops after N moves instead, says "stopped" on its standard
// output and goes on once its standard input closes. Start the application with the same HOME
// afterwards to see what becomes of the restore. Tests put "--test-mode <application name>"
// first, so that the folders are theirs.

#include "files/core/ZipBackups.h"
#include "store/data/QNData.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>

namespace {

void stop(bool hold)
{
    if (!hold) {
        std::raise(SIGKILL);
        return;
    }
    std::fputs("stopped\n", stdout);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.value(0) == QLatin1String("--test-mode") && args.size() > 1) {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(args.at(1));
        args = args.mid(2);
    } else {
        QCoreApplication::setOrganizationName(QStringLiteral("Ashgrove"));
        QCoreApplication::setApplicationName(QStringLiteral("Stowbook"));
    }
    const QString stage = args.value(0);
    bool counted = false;
    const int count = args.value(1).toInt(&counted);
    if (args.size() != 3 || !counted || !QStringList({"move", "unpack", "hold"}).contains(stage)) {
        std::fputs("usage: restore_interrupter [--test-mode <name>] move|unpack|hold <count> "
                   "<archive>\n",
                   stderr);
        return 2;
    }
    const bool hold = stage == QLatin1String("hold");
    if (stage == QLatin1String("unpack")) {
        auto writes = std::make_shared<int>(0);
        ZipBackups::setWriteHook([=](const QString&, qint64, qint64) {
            if (++*writes == count)
                stop(false);
            return QString();
        });
    } else {
        ZipBackups::setMoveHook([=](qsizetype placed) {
            if (placed == count)
                stop(hold);
        });
    }
    const QString error = QNData::shared()->restoreFromFilePath(args.at(2));
    if (!error.isNull())
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return error.isNull() ? 0 : 1;
}
