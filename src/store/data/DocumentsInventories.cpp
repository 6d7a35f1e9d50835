/*
 * Finds inventories from the folders on disk alone. folders() picks the subfolders that hold a
 * data file, and itemCount() parses the primary file and each of theirs and adds up the asset
 * lists.
 */
#include "DocumentsInventories.h"

#include "platform/OwnFiles.h"
#include "platform/SafePath.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString dataFileIn(const QString& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(OwnFiles::DataFileName);
}

// Parses the whole file; one without an asset list counts 0, like one that fails to open or parse.
qint64 itemsIn(const QString& dataFile)
{
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QString error;
    const auto model = QNP_Model::fromData(file.readAll(), &error);
    return model && model->assetscat ? model->assetscat->size() : 0;
}

} // namespace

QStringList DocumentsInventories::folders(const QString& documentsFolder)
{
    QStringList found;
    const QFileInfoList children =
        QDir(documentsFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& child : children) {
        const QFileInfo data(dataFileIn(child.filePath()));
        // isFile() follows links, so the data file needs its own link test beside the folder's.
        if (!child.isSymLink() && SafePath::isPlainName(child.fileName()) && data.isFile() &&
            !data.isSymLink())
            found.append(child.fileName());
    }
    return found;
}

qint64 DocumentsInventories::itemCount(const QString& documentsFolder)
{
    qint64 items = itemsIn(dataFileIn(documentsFolder));
    for (const QString& folder : folders(documentsFolder))
        items += itemsIn(dataFileIn(documentsFolder + QLatin1Char('/') + folder));
    return items;
}
