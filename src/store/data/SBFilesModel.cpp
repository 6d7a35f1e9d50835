#include "SBFilesModel.h"

#include "SBFileInfo.h"

#include <QJsonArray>
#include <QJsonObject>

std::shared_ptr<SBFilesModel> SBFilesModel::copy() const
{
    auto list = std::make_shared<SBFilesModel>(*this);
    for (auto& entry : list->FileList)
        entry = entry->copy();
    return list;
}

QJsonObject SBFilesModel::toJson() const
{
    QJsonArray files;
    for (const auto& entry : FileList)
        files.append(entry->toJson());
    return QJsonObject{{QStringLiteral("version"), Version},
                       {QStringLiteral("file_list"), files},
                       {QStringLiteral("last_file"), LastFile}};
}

std::shared_ptr<SBFilesModel> SBFilesModel::fromJson(const QJsonObject& object, QStringList* notes)
{
    auto list = std::make_shared<SBFilesModel>();
    list->Version = object.value(QStringLiteral("version")).toString();
    list->LastFile = object.value(QStringLiteral("last_file")).toString();
    const QJsonArray files = object.value(QStringLiteral("file_list")).toArray();
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (files.at(i).isObject()) {
            list->FileList.append(SBFileInfo::fromJson(files.at(i).toObject()));
        } else if (notes) {
            notes->append(QStringLiteral("sbFiles.json: element %1 of \"file_list\" is not an "
                                         "inventory entry and was dropped")
                              .arg(i));
        }
    }
    return list;
}
