#include "ReportPrinting.h"

#include "ReportViewer.h"

#include "platform/PrintQueue.h"
#include "reports/core/PdfPageSelection.h"
#include "ui/common/Dialogs.h"
#include "ui/common/PrintSettings.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/SaveRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QPdfDocument>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(ReportPrinting)
};

struct Job {
    // Opened when the user confirms the print: what was shown is what prints, whatever
    // becomes of its file meanwhile.
    QFile report;
    QList<int> pages;
    // A print into a file is written beside it first and goes on only when whole.
    QString file;
    QString spool;
    // Any other goes to this queue as it is, the queue picking out the pages asked for.
    PrintQueue::Job queued;
    std::atomic_bool stop = false;
};

struct Result {
    QString error; // null unless the print failed
    bool delivered = false;
};

// A new empty file beside the chosen one, so that it can take that file's place at once. Empty
// when none can be made.
QString newSpool(const QString& file)
{
    QTemporaryFile spool(file + QStringLiteral(".XXXXXX"));
    spool.setAutoRemove(false);
    return spool.open() ? spool.fileName() : QString();
}

Result toQueue(Job& job, const PrintQueue::Progress& progress)
{
    const PrintQueue::Result sent = PrintQueue::submit(job.queued, job.report, progress, &job.stop);
    if (sent.outcome == PrintQueue::Outcome::Refused)
        return {Messages::tr("The print queue took no job: %1").arg(sent.reason)};
    return {{}, sent.outcome == PrintQueue::Outcome::Queued};
}

Result toFile(Job& job, const PdfPageSelection::Progress& progress)
{
    const PdfPageSelection::Result written =
        PdfPageSelection::write(job.report, job.pages, job.spool, progress, &job.stop);
    if (written.outcome == PdfPageSelection::Outcome::Stopped)
        return {};
    if (written.outcome == PdfPageSelection::Outcome::Failed)
        return {Messages::tr("The pages could not be written: %1").arg(written.reason)};
    std::error_code failed;
    std::filesystem::rename(job.spool.toStdString(), job.file.toStdString(), failed);
    if (failed)
        return {Messages::tr("The file could not be written: %1")
                    .arg(QString::fromLocal8Bit(failed.message()))};
    return {{}, true};
}

// The queue's own page selection for pages (from 0) of a report of pageCount pages: none for
// all of them, else their ranges ("2-3,5", from 1), and the order reversed when they go last
// page first.
PrintQueue::Options pageOptions(QList<int> pages, int pageCount)
{
    PrintQueue::Options options;
    if (pages.size() > 1 && pages.first() > pages.last()) {
        options.append({QStringLiteral("outputorder"), QStringLiteral("reverse")});
        std::reverse(pages.begin(), pages.end());
    }
    if (pages.size() == pageCount)
        return options;
    QPageRanges ranges;
    for (const int page : pages)
        ranges.addPage(page + 1);
    options.append({QStringLiteral("page-ranges"), ranges.toString()});
    return options;
}

QList<int> pagesOf(const QPageRanges& ranges, int pageCount)
{
    QList<int> pages;
    for (const QPageRanges::Range& range : ranges.toRangeList())
        for (int page = std::max(range.from, 1); page <= std::min(range.to, pageCount); ++page)
            pages.append(page - 1);
    return pages;
}

std::optional<QString> valueOf(const PrintQueue::Options& options, const QString& name)
{
    for (const auto& [key, value] : options)
        if (key == name)
            return value;
    return std::nullopt;
}

void removeOption(PrintQueue::Options& options, const QString& name)
{
    options.removeIf(
        [&name](const QPair<QString, QString>& option) { return option.first == name; });
}

// Keeps the odd or even ones (counted from 1) of pages when set says so; counted among the
// pages as they stand (position) or by their page numbers.
void keepSet(QList<int>& pages, const QString& set, bool byPosition)
{
    if (set != QLatin1String("odd") && set != QLatin1String("even"))
        return;
    const bool odd = set == QLatin1String("odd");
    QList<int> kept;
    for (qsizetype index = 0; index < pages.size(); ++index)
        if (((byPosition ? index : pages.at(index)) % 2 == 0) == odd)
            kept.append(pages.at(index));
    pages = kept;
}

// The pages a queue's own range names ("2-3,5", typed into the print panel's page list), only
// the odd or even page numbers among them when its page set says so, taken out of the options:
// the pages to print are chosen in one place. Nothing without such a range.
std::optional<QList<int>> takeQueueRange(PrintQueue::Options& options, int pageCount)
{
    const std::optional<QString> ranges = valueOf(options, QStringLiteral("page-ranges"));
    if (!ranges)
        return std::nullopt;
    QList<int> pages = pagesOf(QPageRanges::fromString(*ranges), pageCount);
    keepSet(pages, valueOf(options, QStringLiteral("page-set")).value_or(QString()), false);
    removeOption(options, QStringLiteral("page-ranges"));
    removeOption(options, QStringLiteral("page-set"));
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
    } else if (printer.printRange() == QPrinter::PageRange) {
        pages = pagesOf(printer.pageRanges(), pageCount);
        // The panel counts a page set among the pages of a range, as if only those were sent.
        if (queueOptions) {
            keepSet(pages, valueOf(*queueOptions, QStringLiteral("page-set")).value_or(QString()),
                    true);
            removeOption(*queueOptions, QStringLiteral("page-set"));
        }
    } else
        for (int page = 0; page < pageCount; ++page)
            pages.append(page);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

namespace {

// The print the user asks for in the print panel, with its report open; null, once the user is
// told why where that needs telling, when nothing is to print.
std::shared_ptr<Job> askForJob(QWidget* target, const ReportViewer& viewer, const QString& path)
{
    const std::unique_ptr<QPrinter> printer = PrintSettings::jobPrinter();
    // The print queue, and a print to a file, carry the report's own job title.
    printer->setDocName(viewer.document()->metaData(QPdfDocument::MetaDataField::Title).toString());
    const int count = viewer.pageCount();
    const int current = viewer.currentPage();
    if (!Dialogs::print(target, printer.get(), Messages::tr("Print Report"),
                        {1, count, current + 1}))
        return nullptr;
    PrintSettings::keep(*printer);
    auto job = std::make_shared<Job>();
    // A printer given a file writes into it; any other prints on its queue.
    job->file = printer->outputFileName();
    PrintQueue::Options options;
    if (job->file.isEmpty())
        options = PrintSettings::queueOptions(*printer);
    job->pages = ReportPrinting::chosenPages(*printer, count, current,
                                             job->file.isEmpty() ? &options : nullptr);
    if (job->pages.isEmpty()) {
        Dialogs::warning(target, Messages::tr("The report has none of the pages asked for."),
                         Messages::tr("It has pages 1 to %1.").arg(count));
        return nullptr;
    }
    job->report.setFileName(path);
    if (!job->report.open(QIODevice::ReadOnly)) {
        Dialogs::warning(target, Messages::tr("The report could not be printed."),
                         Messages::tr("The report file could not be read."));
        return nullptr;
    }
    if (job->file.isEmpty()) {
        options.append(pageOptions(job->pages, count));
        job->queued = {printer->printerName(), printer->docName(), options};
        return job;
    }
    job->spool = newSpool(job->file);
    if (job->spool.isEmpty()) {
        Dialogs::warning(target, Messages::tr("The report could not be printed."),
                         Messages::tr("No file could be made for the print in %1.")
                             .arg(QDir::toNativeSeparators(QFileInfo(job->file).absolutePath())));
        return nullptr;
    }
    return job;
}

} // namespace

void ReportPrinting::print(QWidget* target, const ReportViewer& viewer, const QString& path,
                           Finished finished)
{
    const auto finish = [finished](Outcome outcome) {
        if (finished)
            finished(outcome);
    };
    const std::shared_ptr<Job> job = askForJob(target, viewer, path);
    if (!job) {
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
    std::function<Result()> work = [job, progress] {
        return job->file.isEmpty() ? toQueue(*job, progress) : toFile(*job, progress);
    };
    SaveRunner::run<Result>(target, Messages::tr("Printing ..."), std::move(work),
                            [screen, job, finish](const Result& result) {
                                job->report.close();
                                // What was not put in place goes, and with it all of a cancelled
                                // print.
                                if (!job->spool.isEmpty())
                                    QFile::remove(job->spool);
                                if (!result.error.isNull() && screen)
                                    Dialogs::warning(
                                        screen, Messages::tr("The report could not be printed."),
                                        result.error);
                                finish(!result.error.isNull() ? Outcome::Failed
                                       : result.delivered     ? Outcome::Printed
                                                              : Outcome::Cancelled);
                            });
    if (ProgressHud* hud = newestHud(target)) {
        hud->setProgress(0);
        hud->offerCancel([job] { job->stop.store(true); });
    }
}
