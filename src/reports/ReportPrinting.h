#pragma once

#include "platform/PrintQueue.h"

#include <QList>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;
class ReportViewer;

// Prints a shown report on a printer set up as the application's print settings (the report
// page set-up once a report was made): the print panel offers the report's pages, then the
// pages chosen are rendered for the printer, each turned to fit the paper, on a worker under the
// progress overlay, whose Cancel stops the job before its next page. The print is drawn into a
// file of its own first and goes on only when whole: over the chosen file, or to the printer's
// queue; a cancelled or failed print leaves the chosen file as it was and sends nothing.
class ReportPrinting {
public:
    enum class Outcome { NotStarted, Printed, Cancelled, Failed };
    using Finished = std::function<void(Outcome)>;

    // The pages the printer's range asks for, from 0, in the order they print, within the
    // report's pageCount; currentPage (from 0) for the current page. With queueOptions, a page
    // list the queue would pick out of the pages sent is taken out of them and chosen here.
    static QList<int> chosenPages(const QPrinter& printer, int pageCount, int currentPage,
                                  PrintQueue::Options* queueOptions = nullptr);

    // The report file shown in the viewer: the panel over target, then the job under the
    // overlay over it; returns at once. finished, when given, runs on the GUI thread at the end
    // (at once when the user cancels the panel). A failure is shown.
    static void print(QWidget* target, const ReportViewer& viewer, const QString& path,
                      Finished finished = {});
};
