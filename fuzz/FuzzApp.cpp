#include "FuzzApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

void FuzzApp::start(int* argc, char*** argv, bool gui)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers warn of every input they refuse; thousands of runs a second need none of it.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/stowbook-fuzz-XXXXXX"));
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    // Kept for the whole process, which libFuzzer ends with exit().
    if (gui)
        new QGuiApplication(*argc, *argv);
    else
        new QCoreApplication(*argc, *argv);
}

void FuzzApp::writeInput(const QString& path, const QByteArray& bytes, const QString& what)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write the %1").arg(what));
}

void FuzzApp::fail(const QString& what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", qPrintable(what));
    std::abort();
}
