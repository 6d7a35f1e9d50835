#include "ReportPrinting.h"

#include "ReportViewer.h"

#include "platform/PrintQueue.h"
#include "ui/common/Dialogs.h"
#include "ui/common/PrintSettings.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/SaveRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>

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
    QString report;
    QList<int> pages;
    // The printer draws into the spool file; only a whole print goes on, over the chosen file
    // or to the queue.
    QString spool;
    QString file;
    PrintQueue::Job queued;
    std::atomic_bool stop = false;
};

struct Result {
    QString error; // null unless the print failed
    bool delivered = false;
};

// A new empty file for the job to be drawn into: beside the chosen file, so that it can take
// that file's place at once, else among the temporary files. Empty when none can be made.
QString newSpool(const QString& file)
{
    QTemporaryFile spool(file.isEmpty()
                             ? QDir::temp().filePath(QStringLiteral("stowbook-print-XXXXXX.prn"))
                             : file + QStringLiteral(".XXXXXX"));
    spool.setAutoRemove(false);
    return spool.open() ? spool.fileName() : QString();
}

// The whole print where it was meant to go: over the chosen file, or to the queue.
QString deliver(const Job& job)
{
    if (job.file.isEmpty()) {
        const QString refused = PrintQueue::submit(job.queued);
        return refused.isNull() ? QString() : tr("The print queue took no job: %1").arg(refused);
    }
    std::error_code failed;
    std::filesystem::rename(job.spool.toStdString(), job.file.toStdString(), failed);
    return failed ? tr("The file could not be written: %1")
                        .arg(QString::fromLocal8Bit(failed.message()))
                  : QString();
}

// On the worker: the job's own document and printer, nothing of the GUI thread's.
Result run(Job& job, const std::function<void(double)>& progress)
{
    QPdfDocument document;
    if (document.load(job.report) != QPdfDocument::Error::None)
        return {tr("The report file could not be read.")};
    QPrinter& printer = *job.printer;
    QPainter painter;
    if (!painter.begin(&printer))
        return {tr("The printer could not be started.")};
    const QRectF target(QPointF(0, 0),
                        printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const int dpi = std::min(printer.resolution(), kMaxRenderDpi);
    for (qsizetype index = 0; index < job.pages.size() && !job.stop.load(); ++index) {
        if (index > 0 && !printer.newPage())
            return {tr("The printer took no further page.")};
        printPage(painter, document, job.pages.at(index), target, dpi);
        progress(double(index + 1) / double(job.pages.size()));
    }
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        return {tr("The printer reported an error.")};
    // A print stopped by Cancel goes nowhere: its spool is all there is of it.
    if (job.stop.load())
        return {};
    const QString error = deliver(job);
    return {error, error.isNull()};
}

QList<int> pagesOf(const QPageRanges& ranges, int pageCount)
{
    QList<int> pages;
    for (const QPageRanges::Range& range : ranges.toRangeList())
        for (int page = std::max(range.from, 1); page <= std::min(range.to, pageCount); ++page)
            pages.append(page - 1);
    return pages;
}

// The pages a queue's own range names ("2-3,5", typed into the print panel's page list, which
// the queue would pick out of every page sent), only the odd or even ones among them when its
// page set says so, taken out of the options: printed here, only those pages are drawn and
// sent. Nothing without such a range.
std::optional<QList<int>> takeQueueRange(PrintQueue::Options& options, int pageCount)
{
    const auto valueOf = [&options](const QString& name) -> std::optional<QString> {
        for (const auto& [key, value] : options)
            if (key == name)
                return value;
        return std::nullopt;
    };
    const std::optional<QString> ranges = valueOf(QStringLiteral("page-ranges"));
    if (!ranges)
        return std::nullopt;
    const QString set = valueOf(QStringLiteral("page-set")).value_or(QString());
    QList<int> pages = pagesOf(QPageRanges::fromString(*ranges), pageCount);
    // Page numbers count from 1: the odd ones stand at even indexes.
    if (set == QLatin1String("odd") || set == QLatin1String("even"))
        pages.removeIf(
            [odd = set == QLatin1String("odd")](int page) { return (page % 2 == 0) != odd; });
    options.removeIf([](const QPair<QString, QString>& option) {
        return option.first == QLatin1String("page-ranges") ||
               option.first == QLatin1String("page-set");
    });
    return pages;
}

ProgressHud* newestHud(QWidget* target)
{
    const QList<ProgressHud*> huds =
        target->findChildren<ProgressHud*>(QString(), Qt::FindDirectChildrenOnly);
    return huds.isEmpty() ? nullptr : huds.last();
}

} // namespace

QList<int> ReportPrinting::chosenPages(const QPrinter& printer, int pageCount, int currentPage,
                                       PrintQueue::Options* queueOptions)
{
    // A page list for the queue is what the print panel's page list field gives, whatever
    // range it leaves on the printer.
    const std::optional<QList<int>> queued =
        queueOptions ? takeQueueRange(*queueOptions, pageCount) : std::nullopt;
    QList<int> pages;
    if (queued)
        pages = *queued;
    else if (printer.printRange() == QPrinter::CurrentPage) {
        if (currentPage >= 0 && currentPage < pageCount)
            pages.append(currentPage);
    } else if (printer.printRange() == QPrinter::PageRange)
        pages = pagesOf(printer.pageRanges(), pageCount);
    else
        for (int page = 0; page < pageCount; ++page)
            pages.append(page);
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
    job->report = path;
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
    // A printer given a file writes into it; any other prints on its queue.
    job->file = printer.outputFileName();
    PrintQueue::Options options;
    if (job->file.isEmpty())
        options = PrintSettings::queueOptions(printer);
    job->pages = chosenPages(printer, count, current, job->file.isEmpty() ? &options : nullptr);
    if (job->pages.isEmpty()) {
        Dialogs::warning(target, tr("The report has none of the pages asked for."),
                         tr("It has pages 1 to %1.").arg(count));
        finish(Outcome::NotStarted);
        return;
    }
    job->spool = newSpool(job->file);
    if (job->spool.isEmpty()) {
        const QString folder =
            job->file.isEmpty() ? QDir::tempPath() : QFileInfo(job->file).absolutePath();
        Dialogs::warning(
            target, tr("The report could not be printed."),
            tr("No file could be made for the print in %1.").arg(QDir::toNativeSeparators(folder)));
        finish(Outcome::NotStarted);
        return;
    }
    job->queued = {printer.printerName(), job->spool, printer.docName(), options};
    printer.setOutputFileName(job->spool);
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
    std::function<Result()> work = [job, progress] { return run(*job, progress); };
    SaveRunner::run<Result>(
        target, tr("Printing ..."), std::move(work), [screen, job, finish](const Result& result) {
            // What was not delivered goes, and with it all of a cancelled print.
            QFile::remove(job->spool);
            // The printer goes with the job, on the GUI thread.
            job->printer.reset();
            if (!result.error.isNull() && screen)
                Dialogs::warning(screen, tr("The report could not be printed."), result.error);
            finish(!result.error.isNull() ? Outcome::Failed
                   : result.delivered     ? Outcome::Printed
                                          : Outcome::Cancelled);
        });
    if (ProgressHud* hud = newestHud(target)) {
        hud->setProgress(0);
        hud->offerCancel([job] { job->stop.store(true); });
    }
}
