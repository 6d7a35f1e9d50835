#pragma once

#include <QByteArray>
#include <QString>

// Small files kept under tests/data.
class Fixture {
public:
    static QString path(const QString& name);
    static QByteArray read(const QString& name);
};
