#pragma once

#include "platform/PrintQueue.h"

#include <memory>

class QPrinter;

// The print settings every print of the application starts from: one printer with its page
// layout for the process, made on first use (after the application object). What a print sets
// in it (margins, orientation) stays for whatever prints next. GUI thread only.
class PrintSettings {
public:
    static QPrinter& shared();
    // A printer of its own for one print job, set up as the shared one (its printer or file,
    // paper, margins, orientation, copies), so that a job printed on a worker shares nothing.
    static std::unique_ptr<QPrinter> jobPrinter();
    // Keeps what the user chose for a job (the printer or file, the paper and its layout) for
    // the prints after it.
    static void keep(const QPrinter& job);
    // The job options a print queue takes to print a file as the printer is set up: its paper,
    // copies, sides and orientation, then what the print panel set for the queue.
    static PrintQueue::Options queueOptions(const QPrinter& printer);
};
