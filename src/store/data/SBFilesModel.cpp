/*
 * Reads, writes, copies and merges the list of inventories. The entries are shared objects, so it
 * matters which operations clone them: copy() clones each one, while mergeOnto() keeps this list's
 * own objects and clones those it takes over. The merge compares three states by ID: the common
 * base, the other program's list and this one.
 */
#include "SBFilesModel.h"

#include "SBFileInfo.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace {

using Entries = QHash<QString, std::shared_ptr<SBFileInfo>>;

Entries byID(const QList<std::shared_ptr<SBFileInfo>>& list)
{
    // When an ID occurs twice, the later entry replaces the earlier one in the table.
    Entries entries;
    for (const auto& entry : list)
        entries.insert(entry->ID, entry);
    return entries;
}

bool sameTexts(const SBFileInfo& a, const SBFileInfo& b)
{
    return a.Name == b.Name && a.Notes == b.Notes;
}

} // namespace

QString SBFilesModel::openID() const
{
    return LastFile.isEmpty() ? QStringLiteral("1") : LastFile;
}

std::shared_ptr<SBFilesModel> SBFilesModel::copy() const
{
    // The copy constructor copies pointers only, so until the loop has replaced them both lists
    // share their entries.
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
    const QJsonValue fileList = object.value(QStringLiteral("file_list"));
    // A missing key passes without a note; toArray() yields an empty array for both cases.
    if (!fileList.isUndefined() && !fileList.isArray() && notes)
        notes->append(QStringLiteral("sbFiles.json: \"file_list\" is not a list"));
    const QJsonArray files = fileList.toArray();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QJsonObject entry = files.at(i).toObject();
        if (files.at(i).isObject() && entry.value(QStringLiteral("id")).isString()) {
            list->FileList.append(SBFileInfo::fromJson(entry));
        } else if (notes) {
            notes->append(QStringLiteral("sbFiles.json: element %1 of \"file_list\" is not an "
                                         "inventory entry and was dropped")
                              .arg(i));
        }
    }
    return list;
}

void SBFilesModel::mergeOnto(const SBFilesModel& base, const SBFilesModel& theirs)
{
    const Entries before = byID(base.FileList);
    const Entries there = byID(theirs.FileList);
    const Entries mine = byID(FileList);

    QList<std::shared_ptr<SBFileInfo>> merged;
    // Their order leads. With base 1, 2, here 1, 3 and there 1, 2, 4, the result is 1, 4, 3: 2 was
    // removed here, 4 was added there, 3 was added here.
    for (const auto& theirEntry : theirs.FileList) {
        const auto own = mine.value(theirEntry->ID);
        const auto old = before.value(theirEntry->ID);
        if (!own) {
            // Removed here, or added there.
            if (!old)
                merged.append(theirEntry->copy());
            continue;
        }
        // Name and notes count as one unit: changing either here keeps both as they are here. An
        // entry missing from the base keeps its own texts too.
        if (old && sameTexts(*own, *old)) {
            own->Name = theirEntry->Name;
            own->Notes = theirEntry->Notes;
        }
        merged.append(own);
    }
    // An entry that the base has but theirs lacks was removed there, and stays out even if it was
    // edited here.
    for (const auto& own : std::as_const(FileList))
        if (!before.contains(own->ID) && !there.contains(own->ID))
            merged.append(own);
    FileList = merged;
    if (LastFile == base.LastFile)
        LastFile = theirs.LastFile;
    if (Version == base.Version)
        Version = theirs.Version;
}
