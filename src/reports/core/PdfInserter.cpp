/*
 * Puts pages of other PDF documents into a finished report held in memory and writes the result to
 * a device. insert opens the report and takes the inserts in order: placeOnPage turns a box into
 * page coordinates, and place copies the source page in as a form and appends its drawing to the
 * report's page. Failures travel as exceptions: one within a single insert is logged and skipped,
 * while one in reading the report or building the output ends the job with a message. pageCount
 * opens its document in the same way.
 */
#include "PdfInserter.h"

#include <QFile>
#include <QIODevice>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <memory>

// The library's C interface, which the page selection uses, has no forms of pages: this part
// uses its C++ interface.
namespace {

// Throws rather than returning null when the library cannot open the file, so callers need to
// catch.
std::unique_ptr<QPDF> opened(const QString& path)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processFile(QFile::encodeName(path).constData());
    return pdf;
}

// The box in the page's own coordinates: from its bottom-left corner, y up.
QPDFObjectHandle::Rectangle placeOnPage(QPDFPageObjectHelper& page, const QRectF& box,
                                        const QPageLayout& layout)
{
    const QPDFObjectHandle::Rectangle paper = page.getMediaBox().getArrayAsRectangle();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const double left = paper.llx + margins.left() + box.left();
    // With paper 842 high from 0, a top margin of 20 and a box 100 down and 200 high, top is 842 -
    // 20 - 100 = 722 and the bottom edge 522.
    const double top = paper.ury - margins.top() - box.top();
    return {left, top - box.height(), left + box.width(), top};
}

void place(QPDF& report, QPDFPageObjectHelper& page, QPDF& source, int sourcePage,
           const QPDFObjectHandle::Rectangle& rect)
{
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
    if (sourcePage < 0 || size_t(sourcePage) >= pages.size())
        throw std::runtime_error("no such page");
    QPDFObjectHandle form =
        report.copyForeignObject(pages[size_t(sourcePage)].getFormXObjectForPage());
    // True asks for a copy of a dictionary that is inherited or shared, so the name added below
    // does not appear on other pages.
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        page.getObjectHandle().replaceKey("/Resources", resources);
    }
    if (!resources.getKey("/XObject").isDictionary())
        resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    int suffix = 1;
    // A name the page's resources do not use yet; taking an existing one would replace what the
    // page already draws under it.
    const std::string name = resources.getUniqueResourceName("/Fx", suffix);
    resources.getKey("/XObject").replaceKey(name, form);
    // Whatever state the report's own drawing leaves, the form is placed in the page's plain
    // coordinates.
    page.addPageContents(QPDFObjectHandle::newStream(&report, "q\n"), true);
    // The Q closes the q put in front, restoring the graphics state before the form is drawn. The
    // three flags of placeFormXObject cancel the page's own transformations and let the form
    // shrink or grow to fit.
    page.addPageContents(
        QPDFObjectHandle::newStream(
            &report, "\nQ\n" + page.placeFormXObject(form, name, rect, true, true, true)),
        false);
}

} // namespace

int PdfInserter::pageCount(const QString& path, QString* reason)
{
    QString why;
    int count = 0;
    try {
        count = int(QPDFPageDocumentHelper(*opened(path)).getAllPages().size());
        if (count == 0)
            why = tr("the PDF document has no pages");
    } catch (const QPDFExc& failure) {
        // QPDFExc has to be caught before its base std::exception, or the password case would lose
        // its own message.
        why = failure.getErrorCode() == qpdf_e_password
                  ? tr("the PDF document is locked with a password")
                  : tr("the PDF document is damaged");
    } catch (const std::exception&) {
        why = tr("the PDF document is damaged");
    }
    if (reason)
        *reason = why;
    return why.isEmpty() ? count : 0;
}

QString PdfInserter::insert(const QByteArray& report, const QList<PdfInsert>& inserts,
                            const QPageLayout& layout, QIODevice& out)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("report", report.constData(), size_t(report.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        // Each document is read once, and kept until the report is written: what is copied
        // from it is read only then.
        std::map<QString, std::unique_ptr<QPDF>> sources;
        std::string version = pdf.getPDFVersion();
        for (const PdfInsert& insert : inserts) {
            try {
                if (insert.reportPage < 0 || size_t(insert.reportPage) >= pages.size())
                    throw std::runtime_error("no such report page");
                // A failed open leaves a null entry here, so a later insert from the same path
                // tries again.
                std::unique_ptr<QPDF>& source = sources[insert.path];
                if (!source)
                    source = opened(insert.path);
                QPDFPageObjectHelper& page = pages[size_t(insert.reportPage)];
                place(pdf, page, *source, insert.page, placeOnPage(page, insert.box, layout));
                // The output has to declare at least the highest version among its parts: a 1.4
                // report that takes in a 1.7 page is written as 1.7 or above.
                if (source->getPDFVersion() > version)
                    version = source->getPDFVersion();
            } catch (const std::exception& failure) {
                qWarning("Report: a page of a PDF document could not be inserted: %s",
                         failure.what());
            }
        }
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setMinimumPDFVersion(version);
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        const auto size = qint64(written->getSize());
        // A short write counts as a failure too.
        if (out.write(reinterpret_cast<const char*>(written->getBuffer()), size) != size)
            return out.errorString().isEmpty() ? tr("The report file could not be written.")
                                               : out.errorString();
    } catch (const std::exception& failure) {
        qWarning("Report: the PDF documents could not be inserted: %s", failure.what());
        return tr("The invoices could not be put into the report.");
    }
    return {};
}
