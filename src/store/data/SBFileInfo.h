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

    // The name the primary inventory is given when the list is made; it is stored in English.
    static QString defaultPrimaryName();
    // The name the user reads: the primary inventory's default name in the user's language,
    // any other name as stored.
    QString displayName() const;

    std::shared_ptr<SBFileInfo> copy() const;
    QJsonObject toJson() const;
    // A missing key, null or a value of another kind keeps the empty default.
    static std::shared_ptr<SBFileInfo> fromJson(const QJsonObject& object);
};
