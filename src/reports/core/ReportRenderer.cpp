/*
 * Draws a view's pages through QPdfWriter and reports failure as a text, a null string meaning
 * success. render() prepares the view, then draws straight onto the device, or into memory first
 * when pages of other documents must be inserted. renderToFile() wraps this in a QSaveFile and
 * commits only after success. Callers must test with isNull(), as the code here does.
 */
#include "ReportRenderer.h"

#include "PdfInserter.h"
#include "ReportPrintView.h"
#include "WriteGuardDevice.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ReportRenderer)
};

} // namespace

QString ReportRenderer::cancelledText()
{
    return Messages::tr("The report was cancelled.");
}

namespace {

// The view's pages drawn as a PDF document onto the device; null on success.
QString drawPages(ReportPrintView& view, const QString& title, QIODevice& device,
                  const ReportRenderer::Progress& progress, const std::atomic_bool* stop)
{
    const auto stopped = [stop] { return stop && stop->load(); };
    // The writer draws onto this guard instead of the device, and the guard's failure() is what
    // ends the page loop and becomes the result.
    WriteGuardDevice guard(device);
    guard.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QPdfWriter writer(&guard);
    writer.setResolution(72);
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
    // Paper and margins are set before the painter begins, because begin() opens the first page
    // with the layout then in force.
    if (!writer.setPageLayout(view.pageLayout()))
        return Messages::tr("The report's paper or margins cannot be used.");
    QPainter painter;
    if (!painter.begin(&writer))
        return guard.failure().isNull() ? Messages::tr("The PDF document could not be started.")
                                        : guard.failure();
    const int pages = view.totalPages();
    for (int index = 0; index < pages && guard.failure().isNull() && !stopped(); ++index) {
        // begin() has already opened the first page; a new page here for index 0 would put a blank
        // one in front.
        if (index > 0)
            writer.newPage();
        // Keeps the pen, font and transform one page sets from reaching the next.
        painter.save();
        view.drawPage(painter, index);
        painter.restore();
        if (progress)
            progress(view.progressAfterPage(index));
    }
    // end() writes the closing parts of the PDF, so the guard is asked for a failure only
    // afterwards.
    painter.end();
    // A write failure outranks a cancellation. A stop set during the last page still counts as
    // cancelled, although each page was drawn.
    if (guard.failure().isNull() && stopped())
        return ReportRenderer::cancelledText();
    return guard.failure();
}

} // namespace

QString ReportRenderer::render(ReportPrintView& view, const QString& title, QIODevice& device,
                               const Progress& progress, const std::atomic_bool* stop)
{
    // Must come first: the page count and the inserts are valid only once the view is prepared.
    view.prepare(progress, stop);
    if (stop && stop->load())
        return cancelledText();
    const QList<PdfInsert> inserts = view.pdfInserts();
    if (inserts.isEmpty())
        return drawPages(view, title, device, progress, stop);
    // Pages of other documents go in once the report's own drawing is whole.
    QByteArray drawn;
    // Takes the whole document in memory, as the inserter needs it complete; the device gets
    // nothing if drawing fails or is cancelled.
    QBuffer buffer(&drawn);
    buffer.open(QIODevice::WriteOnly);
    if (const QString failure = drawPages(view, title, buffer, progress, stop); !failure.isNull())
        return failure;
    WriteGuardDevice guard(device);
    guard.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    const QString failure = PdfInserter::insert(drawn, inserts, view.pageLayout(), guard);
    // The guard's reason comes before the inserter's when both report one.
    return guard.failure().isNull() ? failure : guard.failure();
}

QString ReportRenderer::renderToFile(ReportPrintView& view, const QString& title, QSaveFile& file,
                                     const Progress& progress, const std::atomic_bool* stop)
{
    if (!file.isOpen() && !file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QString failure = render(view, title, file, progress, stop);
    if (!failure.isNull()) {
        file.cancelWriting(); // the temporary file goes with the QSaveFile
        return failure;
    }
    // Committing can fail too, for instance when the finished file cannot take the old one's
    // place, so its result decides success.
    if (!file.commit())
        return file.errorString();
    return {};
}
