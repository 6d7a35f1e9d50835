#pragma once

#include <QString>

#include <memory>

class QJsonObject;

// One inventory of the inventory list "sbFiles.json".
class SBFileInfo {
public:
    // "1" for the primary inventory, whose data file lies directly in the documents folder;
    // otherwise the name of the inventory's folder inside it.
    QString ID;
    QString Name;
    QString Notes;

    std::shared_ptr<SBFileInfo> copy() const;
    QJsonObject toJson() const;
    // A missing key, null or a value of another kind keeps the empty default.
    static std::shared_ptr<SBFileInfo> fromJson(const QJsonObject& object);
};
