/*
 * Converts one inventory entry to and from JSON and picks the name shown for it. The primary
 * inventory's default name stays in English in storage; displayName() translates it when asked.
 */
#include "SBFileInfo.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {

const char* const kPrimaryName = QT_TRANSLATE_NOOP("SBFileInfo", "Primary Inventory");

} // namespace

QString SBFileInfo::defaultPrimaryName()
{
    return QString::fromLatin1(kPrimaryName);
}

QString SBFileInfo::displayName() const
{
    // Both tests count: a folder inventory that is also called "Primary Inventory", or a primary
    // one that was renamed, is shown as stored.
    if (ID == QLatin1String("1") && Name == QLatin1String(kPrimaryName))
        return QCoreApplication::translate("SBFileInfo", kPrimaryName);
    return Name;
}

std::shared_ptr<SBFileInfo> SBFileInfo::copy() const
{
    return std::make_shared<SBFileInfo>(*this);
}

QJsonObject SBFileInfo::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), ID},
                       {QStringLiteral("name"), Name},
                       {QStringLiteral("notes"), Notes}};
}

std::shared_ptr<SBFileInfo> SBFileInfo::fromJson(const QJsonObject& object)
{
    auto info = std::make_shared<SBFileInfo>();
    info->ID = object.value(QStringLiteral("id")).toString();
    info->Name = object.value(QStringLiteral("name")).toString();
    info->Notes = object.value(QStringLiteral("notes")).toString();
    return info;
}
