#pragma once

#include <QList>
#include <QStringList>

#include <memory>

class QJsonObject;
class SBFileInfo;

// The inventory list: every inventory and the one that is open ("sbFiles.json").
class SBFilesModel {
public:
    QString Version; // carried as read
    QList<std::shared_ptr<SBFileInfo>> FileList;
    QString LastFile; // ID of the open inventory

    // An independent list: every entry is copied too.
    std::shared_ptr<SBFilesModel> copy() const;
    QJsonObject toJson() const;
    // Keys that are missing or of another kind keep their defaults. An element of "file_list"
    // that is not an object is dropped alone, with a line in notes.
    static std::shared_ptr<SBFilesModel> fromJson(const QJsonObject& object, QStringList* notes);
};
