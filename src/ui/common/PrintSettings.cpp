#include "PrintSettings.h"

#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>

namespace {

// The print panel's settings for a CUPS queue, name and value in turn, kept by the printer's
// engine under this key (Qt's own CUPS option key since Qt 4.2).
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QString sides(const QPrinter& printer)
{
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return QStringLiteral("one-sided");
    case QPrinter::DuplexAuto:
        return printer.pageLayout().orientation() == QPageLayout::Portrait
                   ? QStringLiteral("two-sided-long-edge")
                   : QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    }
    return QStringLiteral("one-sided");
}

// The destination first: choosing a printer gives the paper that printer's own page layout.
void copyDestination(const QPrinter& from, QPrinter& to)
{
    // An empty file name turns a printer back to the native format, so the name goes first.
    to.setOutputFileName(from.outputFileName());
    if (from.outputFormat() == QPrinter::PdfFormat) {
        to.setOutputFormat(QPrinter::PdfFormat);
        return;
    }
    to.setOutputFormat(QPrinter::NativeFormat);
    if (!from.printerName().isEmpty())
        to.setPrinterName(from.printerName());
}

} // namespace

QPrinter& PrintSettings::shared()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

std::unique_ptr<QPrinter> PrintSettings::jobPrinter()
{
    const QPrinter& from = shared();
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    copyDestination(from, *job);
    job->setFullPage(from.fullPage());
    job->setPageLayout(from.pageLayout());
    job->setDocName(from.docName());
    job->setCopyCount(from.copyCount());
    job->setCollateCopies(from.collateCopies());
    job->setDuplex(from.duplex());
    job->setColorMode(from.colorMode());
    job->setPageOrder(from.pageOrder());
    return job;
}

void PrintSettings::keep(const QPrinter& job)
{
    QPrinter& to = shared();
    copyDestination(job, to);
    to.setFullPage(job.fullPage());
    to.setPageLayout(job.pageLayout());
}

PrintQueue::Options PrintSettings::queueOptions(const QPrinter& printer)
{
    PrintQueue::Options options;
    options.append({QStringLiteral("media"), printer.pageLayout().pageSize().key()});
    if (printer.copyCount() > 1) {
        options.append({QStringLiteral("copies"), QString::number(printer.copyCount())});
        if (printer.collateCopies())
            options.append({QStringLiteral("Collate"), QStringLiteral("True")});
    }
    options.append({QStringLiteral("sides"), sides(printer)});
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        options.append({QStringLiteral("landscape"), QString()});
    const QStringList panel = printer.printEngine()->property(kCupsOptions).toStringList();
    for (qsizetype index = 0; index + 1 < panel.size(); index += 2)
        options.append({panel.at(index), panel.at(index + 1)});
    return options;
}
