#include "ReportPrinting.h"

#include "ReportViewer.h"

#include "ui/common/Dialogs.h"
#include "ui/common/PrintSettings.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/SaveRunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageRanges>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrinter>

#include <algorithm>
#include <atomic>

namespace {

// Pages are rendered at the printer's resolution up to this, which bounds a page's image to
// some 35 MB whatever the printer claims.
constexpr int kMaxRenderDpi = 300;

QString tr(const char* text)
{
    return QCoreApplication::translate("ReportPrinting", text);
}

void printPage(QPainter& painter, QPdfDocument& document, int page, const QRectF& target, int dpi)
{
    const QSizeF points = document.pagePointSize(page);
    // Automatic rotation: a landscape page on portrait paper, and the other way round.
    const bool rotate = (points.width() > points.height()) != (target.width() > target.height());
    const QSizeF upright = rotate ? points.transposed() : points;
    const double fit =
        std::min(target.width() / upright.width(), target.height() / upright.height());
    const QSizeF placed = upright * fit;
    const QSize pixels = (points * (dpi / 72.0)).toSize();
    const QImage image = document.render(page, pixels);
    painter.save();
    painter.translate(target.center());
    if (rotate)
        painter.rotate(90);
    const QSizeF drawn = rotate ? placed.transposed() : placed;
    painter.drawImage(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), image);
    painter.restore();
}

struct Job {
    std::unique_ptr<QPrinter> printer;
    QString path;
    QList<int> pages;
    std::atomic_bool stop = false;
};

// On the worker: the job's own document and printer, nothing of the GUI thread's. Answers a
// failure's reason, or null.
QString run(Job& job, const std::function<void(double)>& progress)
{
    QPdfDocument document;
    if (document.load(job.path) != QPdfDocument::Error::None)
        return tr("The report file could not be read.");
    QPrinter& printer = *job.printer;
    QPainter painter;
    if (!painter.begin(&printer))
        return tr("The printer could not be started.");
    const QRectF target(QPointF(0, 0),
                        printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const int dpi = std::min(printer.resolution(), kMaxRenderDpi);
    for (qsizetype index = 0; index < job.pages.size() && !job.stop.load(); ++index) {
        if (index > 0 && !printer.newPage())
            return tr("The printer took no further page.");
        printPage(painter, document, job.pages.at(index), target, dpi);
        progress(double(index + 1) / double(job.pages.size()));
    }
    // The printer takes no page after Cancel; what it has taken already ends its job.
    painter.end();
    return printer.printerState() == QPrinter::Error ? tr("The printer reported an error.")
                                                     : QString();
}

ProgressHud* newestHud(QWidget* target)
{
    const QList<ProgressHud*> huds =
        target->findChildren<ProgressHud*>(QString(), Qt::FindDirectChildrenOnly);
    return huds.isEmpty() ? nullptr : huds.last();
}

} // namespace

QList<int> ReportPrinting::chosenPages(const QPrinter& printer, int pageCount, int currentPage)
{
    QList<int> pages;
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        if (currentPage >= 0 && currentPage < pageCount)
            pages.append(currentPage);
        break;
    case QPrinter::PageRange:
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            for (int page = std::max(range.from, 1); page <= std::min(range.to, pageCount); ++page)
                pages.append(page - 1);
        break;
    default:
        for (int page = 0; page < pageCount; ++page)
            pages.append(page);
        break;
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

void ReportPrinting::print(QWidget* target, const ReportViewer& viewer, const QString& path,
                           Finished finished)
{
    const auto finish = [finished](Outcome outcome) {
        if (finished)
            finished(outcome);
    };
    auto job = std::make_shared<Job>();
    job->printer = PrintSettings::jobPrinter();
    job->path = path;
    QPrinter& printer = *job->printer;
    // The print queue, and a print to a file, carry the report's own job title.
    printer.setDocName(viewer.document()->metaData(QPdfDocument::MetaDataField::Title).toString());
    const int count = viewer.pageCount();
    const int current = viewer.currentPage();
    if (!Dialogs::print(target, &printer, tr("Print Report"), {1, count, current + 1})) {
        finish(Outcome::NotStarted);
        return;
    }
    PrintSettings::keep(printer);
    job->pages = chosenPages(printer, count, current);
    if (job->pages.isEmpty()) {
        Dialogs::warning(target, tr("The report has none of the pages asked for."),
                         tr("It has pages 1 to %1.").arg(count));
        finish(Outcome::NotStarted);
        return;
    }
    QPointer<QWidget> screen(target);
    auto shown = std::make_shared<int>(-1);
    const auto progress = [screen, shown](double done) {
        // Only a change the bar shows goes to the GUI thread.
        const int step = qRound(done * ProgressHud::kSteps);
        if (step == *shown)
            return;
        *shown = step;
        QMetaObject::invokeMethod(
            screen,
            [screen, done] {
                if (ProgressHud* hud = newestHud(screen))
                    hud->setProgress(done);
            },
            Qt::QueuedConnection);
    };
    std::function<QString()> work = [job, progress] { return run(*job, progress); };
    SaveRunner::run<QString>(
        target, tr("Printing ..."), std::move(work), [screen, job, finish](const QString& error) {
            const bool cancelled = job->stop.load();
            // A file cut short by Cancel is no copy of the report.
            if (cancelled && !job->printer->outputFileName().isEmpty())
                QFile::remove(job->printer->outputFileName());
            // The printer goes with the job, on the GUI thread.
            job->printer.reset();
            if (!error.isNull() && screen)
                Dialogs::warning(screen, tr("The report could not be printed."), error);
            finish(!error.isNull() ? Outcome::Failed
                   : cancelled     ? Outcome::Cancelled
                                   : Outcome::Printed);
        });
    if (ProgressHud* hud = newestHud(target)) {
        hud->setProgress(0);
        hud->offerCancel([job] { job->stop.store(true); });
    }
}
