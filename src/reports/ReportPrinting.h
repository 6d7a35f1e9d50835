#pragma once

#include "platform/PrintQueue.h"

#include <QList>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;
class ReportViewer;

// Prints a shown report file as it is, on a printer set up as the application's print settings
// (the report page set-up once a report was made): the print panel offers the report's pages,
// then, on a worker under the progress overlay whose Cancel stops it, the file goes to the
// printer's queue as one job that names the pages asked for (the queue picks them out and fits
// them to its paper), or those pages go into the file chosen to print into, written beside it
// and put in its place only when whole. Nothing is drawn again: text prints as text. A cancelled
// or failed print leaves the chosen file as it was and leaves the queue nothing to print.
class ReportPrinting {
public:
    enum class Outcome { NotStarted, Printed, Cancelled, Failed };
    using Finished = std::function<void(Outcome)>;

    // The pages the printer's range asks for, from 0, in the order they print, within the
    // report's pageCount; currentPage (from 0) for the current page. With queueOptions, a page
    // list and a page set that the panel gave the queue are taken out of them and chosen here
    // too, so that the job names its pages once.
    static QList<int> chosenPages(const QPrinter& printer, int pageCount, int currentPage,
                                  PrintQueue::Options* queueOptions = nullptr);

    // The report file shown in the viewer: the panel over target, then the job under the
    // overlay over it; returns at once. finished, when given, runs on the GUI thread at the end
    // (at once when the user cancels the panel). A failure is shown.
    static void print(QWidget* target, const ReportViewer& viewer, const QString& path,
                      Finished finished = {});
};
