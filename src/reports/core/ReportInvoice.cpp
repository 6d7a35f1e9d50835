/*
 * Finds the file of an item's invoice, settles whether it prints as a picture or as PDF pages, and
 * words the lines printed with it or in its place. of() fills in the name and either a path or a
 * reason; readFile() must follow before the page count, the caption and the rest line are asked
 * for, since they depend on the kind it sets.
 */
#include "ReportInvoice.h"

#include "PdfInserter.h"
#include "ReportImageLoader.h"
#include "media/core/FilePreview.h"
#include "media/core/ImageFileReader.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"

#include <QFileInfo>

#include <algorithm>

ReportInvoice ReportInvoice::of(const std::optional<QString>& documentID, const QString& folder)
{
    ReportInvoice invoice;
    const auto document = QNData::shared()->getDocumentfromID(documentID);
    if (!document) {
        invoice.m_reason = tr("its document is no longer in the inventory");
        return invoice;
    }
    const QString stored = document->path.value_or(QString());
    // The document by the name the household gave it (its file's is made up when the document
    // is added); the file's name when it has none.
    invoice.m_name = document->name.value_or(QString()).trimmed();
    if (invoice.m_name.isEmpty())
        invoice.m_name = QFileInfo(stored).fileName();
    if (stored.isEmpty()) {
        invoice.m_reason = tr("no file is attached to it");
        return invoice;
    }
    invoice.m_path = ReportImageLoader::resolvedPath(stored, folder);
    // An empty path does not say why, so the stored one is looked at again: if a file is there,
    // its place was the trouble.
    if (invoice.m_path.isEmpty())
        invoice.m_reason = QFileInfo(stored).isFile()
                               ? tr("its file lies outside the inventory's folder")
                               : tr("its file is missing");
    return invoice;
}

void ReportInvoice::readFile()
{
    // Keeps the reason that of() has already given.
    if (m_path.isEmpty())
        return;
    const QSize size = ImageFileReader::size(m_path);
    if (size.isValid()) {
        // The same limit as in ReportImageLoader::load(), so a picture accepted here is not
        // refused there for its size.
        if (qint64(size.width()) * size.height() <= ReportImageLoader::kMaxPixels)
            m_kind = Kind::Picture;
        else
            m_reason = tr("its picture is too large to print");
    } else if (!FilePreview::isPdf(m_path)) {
        m_reason = tr("its file is neither a picture nor a PDF document");
    } else {
        m_pdfPages = PdfInserter::pageCount(m_path, &m_reason);
        if (m_pdfPages > 0)
            m_kind = Kind::Pdf;
    }
    // Without a path, a second call returns at once and the reason stays.
    if (m_kind == Kind::Unprintable)
        m_path.clear();
}

int ReportInvoice::printedPages() const
{
    return m_kind == Kind::Pdf ? std::min(m_pdfPages, kMaxPdfPages) : 1;
}

QString ReportInvoice::caption(const QString& itemName, int page) const
{
    // Pages count from 0 and the total is the whole document's, printed or not: page 0 of 3 reads
    // "page 1 of 3". One arg() call fills all the places, so a "%2" in an item's name stays as
    // typed.
    if (m_kind == Kind::Pdf && m_pdfPages > 1)
        return tr("Invoice for: %1 (page %2 of %3)")
            .arg(itemName, QString::number(page + 1), QString::number(m_pdfPages));
    return tr("Invoice for: %1").arg(itemName);
}

QString ReportInvoice::restLine() const
{
    if (m_kind != Kind::Pdf || m_pdfPages <= kMaxPdfPages)
        return {};
    // One page over the limit: its number is the page count itself, and the sentence needs the
    // singular.
    if (m_pdfPages == kMaxPdfPages + 1)
        return tr("Page %1 of the invoice is not printed; it is in the invoice's own file.")
            .arg(m_pdfPages);
    return tr("Pages %1 to %2 of the invoice are not printed; they are in the invoice's own file.")
        .arg(QString::number(kMaxPdfPages + 1), QString::number(m_pdfPages));
}

QString ReportInvoice::failureLine(const QString& itemName) const
{
    return line(itemName, m_reason);
}

QString ReportInvoice::unreadableLine(const QString& itemName) const
{
    // Worded from the kind, not from m_reason, which holds what of() and readFile() found.
    return line(itemName, m_kind == Kind::Pdf ? tr("the PDF document is damaged")
                                              : tr("its picture cannot be read"));
}

QString ReportInvoice::line(const QString& itemName, const QString& reason) const
{
    // The name is empty when the document itself is gone, as of() returns before setting it.
    if (m_name.isEmpty())
        return tr("The invoice of %1 cannot be printed: %2.").arg(itemName, reason);
    return tr("The invoice of %1, “%2”, cannot be printed: %3.").arg(itemName, m_name, reason);
}
