#include "SBFileInfo.h"

#include <QJsonObject>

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
