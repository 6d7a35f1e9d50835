/*
 * Finds test files by name under the data folder set at compile time, and aborts the test program
 * when one cannot be opened.
 */
#include "Fixture.h"

#include <QFile>
#include <QTest>

QString Fixture::path(const QString& name)
{
    return QStringLiteral(SB_TEST_DATA_DIR "/") + name;
}

QByteArray Fixture::read(const QString& name)
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}
