// Takes the instance guard of a documents folder as the application's start does, and tells on
// its standard output what came of it: "serving", then "come to front" at each hand-over until
// its standard input closes (exit code 0); or "handed over" (0) or "no answer" (1).
// Arguments: the documents folder and the runtime folder.

#include "app/core/InstanceGuard.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: instance_guard_helper DOCUMENTS RUNTIME\n");
        return 2;
    }
    InstanceGuard guard(args.at(1), args.at(2));
    switch (guard.claim()) {
    case InstanceGuard::Claim::HandedOver:
        say("handed over");
        return 0;
    case InstanceGuard::Claim::NoAnswer:
        say("no answer");
        return 1;
    case InstanceGuard::Claim::Serving:
        break;
    }
    QObject::connect(&guard, &InstanceGuard::activationRequested, &app,
                     [] { say("come to front"); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QCoreApplication::quit();
    });
    say("serving");
    return QCoreApplication::exec();
}
