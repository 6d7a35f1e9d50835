/*
 * Supplies the version set on QCoreApplication and the build number compiled in.
 */
#include "BundleInfo.h"

#include <QCoreApplication>

QString BundleInfo::shortVersion()
{
    return QCoreApplication::applicationVersion();
}

QString BundleInfo::buildNumber()
{
    return QStringLiteral(SB_BUILD_NUMBER);
}
