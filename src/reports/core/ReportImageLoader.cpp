/*
 * Finds the file of a document and decodes it for a box on the page. load() opens the path it is
 * given without checking where it lies, so that path has to come from resolvedPath() or
 * resolvedDocumentPath().
 */
#include "ReportImageLoader.h"

#include "media/core/FilePreview.h"
#include "media/core/ImageFileReader.h"
#include "platform/SafePath.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"

#include <cmath>

QString ReportImageLoader::resolvedDocumentPath(const std::optional<QString>& documentID)
{
    if (!documentID || documentID->isEmpty())
        return {};
    QNData* store = QNData::shared();
    const std::shared_ptr<QNP_InventoryDocument> document = store->getDocumentfromID(documentID);
    if (!document || !document->path || document->path->isEmpty())
        return {};
    return resolvedPath(*document->path, store->inventoryFolder());
}

QString ReportImageLoader::resolvedPath(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return {};
    const QString resolved = SafePath::regularFileInside(path, folder);
    if (resolved.isEmpty())
        qWarning("Report: a photo outside the inventory's folder or not a file is left out");
    return resolved;
}

QImage ReportImageLoader::load(const QString& resolvedPath, const QSizeF& box)
{
    if (resolvedPath.isEmpty())
        return {};
    // Rounded up, so that a fraction never costs a pixel: a box of 100.5 by 50 points gives 302 by
    // 150 pixels.
    const QSize fit(int(std::ceil(box.width() * kOversampling)),
                    int(std::ceil(box.height() * kOversampling)));
    // HEIC too: Qt has no reader of its own for it.
    const QSize stored = ImageFileReader::size(resolvedPath);
    // A PDF has no picture size either, so it is told apart here, before the file is given up.
    if (!stored.isValid()) {
        // A receipt a shop sent as a PDF shows its first page.
        if (FilePreview::isPdf(resolvedPath)) {
            QImage page = FilePreview::firstPdfPage(resolvedPath, fit);
            if (page.isNull())
                qWarning("Report: a PDF document could not be read; left out");
            return page;
        }
        qWarning("Report: a photo file is missing or not a picture; left out");
        return {};
    }
    // Widened before multiplying, as 50,000 by 50,000 would overflow an int. A picture of exactly
    // the limit, such as 10,000 by 10,000, still passes.
    if (qint64(stored.width()) * stored.height() > kMaxPixels) {
        qWarning("Report: a photo of %dx%d pixels is too large; left out", stored.width(),
                 stored.height());
        return {};
    }
    QImage image = ImageFileReader::read(resolvedPath, fit);
    if (image.isNull())
        qWarning("Report: a photo file could not be read; left out");
    return image;
}
