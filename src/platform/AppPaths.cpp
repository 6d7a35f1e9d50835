#include "AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString ensured(const QString& name)
{
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + name;
    QDir().mkpath(path);
    return path;
}

} // namespace

QString AppPaths::documentsFolder()
{
    return ensured(QStringLiteral("Documents"));
}

QString AppPaths::reportsFolder()
{
    return ensured(QStringLiteral("Reports"));
}
