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

    // The ID of the open inventory: "" and "1" both name the primary one.
    QString openID() const;
    // An independent list: every entry is copied too.
    std::shared_ptr<SBFilesModel> copy() const;
    QJsonObject toJson() const;
    // Keys that are missing or of another kind keep their defaults. An element of "file_list"
    // that is not an object with a text "id" is dropped alone, with a line in notes, and so is
    // a "file_list" that is not a list.
    static std::shared_ptr<SBFilesModel> fromJson(const QJsonObject& object, QStringList* notes);

    // This list was base, as read, when another program wrote theirs over it: it becomes theirs
    // with this list's own changes made again on top, entry by entry (by ID). Entries added here
    // are appended; entries removed here, or there, are gone; an entry renamed here keeps the
    // name given here; LastFile and Version are this list's where changed here. The entries
    // kept here stay the same objects, so that a holder of one still edits the list.
    void mergeOnto(const SBFilesModel& base, const SBFilesModel& theirs);
};
