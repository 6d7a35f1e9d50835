#pragma once

#include "BulkImportItem.h"

#include <QSize>
#include <QString>

// The image files of a folder and its subfolders, each with its picture for the list. Hidden
// files and folders are left out, symbolic links to folders are not followed, and an entry that
// is not a readable regular file (a FIFO, a device, a dangling link) is passed over unopened.
// A file counts as an image by its extension; it is listed only when it gives a picture, decoded
// straight to the thumbnail size. Any thread.
class BulkImportListing {
public:
    static BulkImportItemList list(const QString& folder, const QSize& thumbnailSize);
    // Whether the entry is a file the listing may open.
    static bool isListable(const QString& path);
};
