#include "BulkImportListing.h"

#include "media/core/DocumentImages.h"
#include "media/core/FilePreview.h"
#include "media/core/TypeIcon.h"
#include "util/NameOrder.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

QStringList imageFiles(const QString& folder)
{
    // Without QDir::System the iterator leaves out FIFOs, sockets, devices and dangling links;
    // without QDir::Hidden hidden files and folders; without FollowSymlinks a link to a folder,
    // so a loop of links ends.
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) {
        const QString path = it.next();
        if (BulkImportListing::isListable(path) &&
            DocumentImages::isAnImageAtPath(path, std::nullopt))
            files << path;
    }
    // The file system's order is no order for the user: as a file manager sorts them.
    std::sort(files.begin(), files.end(), NameOrder::lessThan);
    return files;
}

} // namespace

bool BulkImportListing::isListable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

BulkImportItemList BulkImportListing::list(const QString& folder, const QSize& thumbnailSize)
{
    BulkImportItemList items;
    for (const QString& path : imageFiles(folder)) {
        BulkImportItem item;
        item.imagePath = path;
        item.imageURL = QUrl::fromLocalFile(path);
        item.imageThumbnail = FilePreview::of(path, thumbnailSize);
        items << item;
    }
    return items;
}

void BulkImportListing::addTypeIcons(BulkImportItemList& items, const QSize& thumbnailSize)
{
    for (BulkImportItem& item : items)
        if (item.imageThumbnail.isNull())
            item.imageThumbnail = TypeIcon::ofAnyFile(item.imagePath, thumbnailSize);
}
