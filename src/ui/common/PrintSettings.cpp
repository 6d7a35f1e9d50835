#include "PrintSettings.h"

#include <QPrinter>

namespace {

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
