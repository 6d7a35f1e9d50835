#pragma once

#include "BulkImportItem.h"

#include <QSize>
#include <QString>

// The image files of a folder and its subfolders, each with its picture for the list. Hidden
// files and folders are left out, symbolic links to folders are not followed, and an entry that
// is not a readable regular file (a FIFO, a device, a dangling link) is passed over unopened.
// A file counts as an image by its extension alone and is listed whatever its content: a
// camera's raw file or a kind of TIFF that does not decode is imported all the same.
class BulkImportListing {
public:
    // Each file with its picture decoded straight to the size, else the desktop's preview of
    // it; no picture when neither reads (addTypeIcons fills those in). Any thread.
    static BulkImportItemList list(const QString& folder, const QSize& thumbnailSize);
    // Gives every row without a picture the icon of its file's type. GUI thread, as the icon
    // theme is.
    static void addTypeIcons(BulkImportItemList& items, const QSize& thumbnailSize);
    // Whether the entry is a file the listing may open.
    static bool isListable(const QString& path);
};
