#include "RestoredInventoryList.h"

#include "DocumentsInventories.h"
#include "SBFileInfo.h"
#include "SBFilesModel.h"

#include <QSet>

namespace {

QSet<QString> idsOf(const SBFilesModel& list)
{
    QSet<QString> ids;
    for (const auto& entry : std::as_const(list.FileList))
        ids.insert(entry->ID);
    return ids;
}

} // namespace

RestoredInventoryList::RestoredInventoryList(std::shared_ptr<SBFilesModel> backup,
                                             std::shared_ptr<SBFilesModel> before)
    : m_before(before ? std::move(before) : std::make_shared<SBFilesModel>())
{
    m_backup = backup ? std::move(backup) : primaryOnly(*m_before);
}

std::shared_ptr<SBFilesModel> RestoredInventoryList::merged(const QString& documentsFolder) const
{
    std::shared_ptr<SBFilesModel> list = m_backup->copy();
    QSet<QString> named = idsOf(*list);
    for (const auto& entry : std::as_const(m_before->FileList)) {
        if (named.contains(entry->ID))
            continue;
        list->FileList.append(entry->copy());
        named.insert(entry->ID);
    }
    for (const QString& folder : DocumentsInventories::folders(documentsFolder)) {
        if (named.contains(folder))
            continue;
        auto found = std::make_shared<SBFileInfo>();
        found->ID = folder;
        found->Name = folder;
        list->FileList.append(found);
    }
    const QString open = m_before->openID();
    if (idsOf(*m_backup).contains(open))
        list->LastFile = open;
    return list;
}

QStringList RestoredInventoryList::backupNames() const
{
    QStringList names;
    for (const auto& entry : std::as_const(m_backup->FileList))
        names.append(entry->displayName());
    return names;
}

// An older backup holds the primary data file alone; its entry keeps the name it has here.
std::shared_ptr<SBFilesModel> RestoredInventoryList::primaryOnly(const SBFilesModel& before)
{
    auto list = std::make_shared<SBFilesModel>();
    auto primary = std::make_shared<SBFileInfo>();
    primary->ID = QStringLiteral("1");
    primary->Name = SBFileInfo::defaultPrimaryName();
    for (const auto& entry : std::as_const(before.FileList))
        if (entry->ID == primary->ID)
            primary = entry->copy();
    list->FileList.append(primary);
    list->LastFile = primary->ID;
    return list;
}
