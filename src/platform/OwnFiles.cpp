#include "OwnFiles.h"

#include <QLatin1String>

namespace {

// The file itself, or one made beside it under its name with a further extension.
bool isOrBeside(QStringView name, QLatin1String file)
{
    return name.startsWith(file) && (name.size() == file.size() || name.at(file.size()) == u'.');
}

} // namespace

bool OwnFiles::isOwnName(QStringView name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return true;
    for (const char* file : {DataFileName, InventoryListFileName, CloudBackupTemporaryName})
        if (isOrBeside(name, QLatin1String(file)))
            return true;
    if (name.startsWith(QLatin1String(VersionBackupPrefix)) ||
        name == QLatin1String(MergeStagingFolderName) ||
        name == QLatin1String(DeleteStagingFolderName))
        return true;
    return name.startsWith(u'.') && name.contains(QLatin1String(UnpackStagingInfix));
}

bool OwnFiles::isStagedFile(QStringView name)
{
    const QLatin1String staged(StagedCopyPrefix);
    // QTemporaryFile's six characters in place of the template's "XXXXXX".
    if (name.startsWith(staged))
        return name.size() == staged.size() + 6;
    return name.startsWith(QLatin1String(BulkThumbnailPrefix)) && name.endsWith(u"_t.jpg");
}
